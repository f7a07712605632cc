#include "document/livetextcounts.h"

#include <algorithm>
#include <climits>

namespace {

// The list-item count of countDelimitedItems as a machine that reads one byte at a time.
// States: before an item (A), blanks after an item (B), just after a comma (C), in a plain
// item (P), in a quoted run (Q), a quote inside a quoted run (R: closing or doubled), past a
// NUL (D: the text has ended).
enum State : std::uint8_t { A, B, C, P, Q, R, D };
enum Kind : std::uint8_t { Nul, Blank, Quote, Comma, Other };
constexpr int kKinds = 5;

constexpr std::uint8_t step(State next, int add) { return std::uint8_t(next | (add << 3)); }

// kSteps[state * kKinds + kind]: the next state in bits 0-2, the items it completes in bit 3.
constexpr std::uint8_t kSteps[7 * kKinds] = {
    // Nul          Blank         Quote         Comma         Other
    step(D, 0), step(A, 0), step(Q, 0), step(C, 1), step(P, 0), // A: a comma is an empty item
    step(D, 0), step(B, 0), step(Q, 0), step(C, 0), step(P, 0), // B
    step(D, 1), step(A, 0), step(Q, 0), step(C, 1), step(P, 0), // C: a comma at the end adds one
    step(D, 1), step(B, 1), step(P, 0), step(C, 1), step(P, 0), // P
    step(D, 1), step(Q, 0), step(R, 0), step(Q, 0), step(Q, 0), // Q
    step(D, 1), step(B, 1), step(Q, 0), step(C, 1), step(P, 1), // R: "" is a quote, else the run ends
    step(D, 0), step(D, 0), step(D, 0), step(D, 0), step(D, 0), // D
};
// Items still open when the text ends in that state.
constexpr std::uint8_t kAtEnd[7] = {0, 0, 1, 1, 1, 1, 0};

constexpr std::array<std::uint8_t, 256> kindTable()
{
    std::array<std::uint8_t, 256> t{};
    for (int c = 0; c < 256; ++c)
        t[c] = c == 0 ? Nul : c <= 32 ? Blank : c == '"' ? Quote : c == ',' ? Comma : Other;
    return t;
}
constexpr std::array<std::uint8_t, 256> kKind = kindTable();

void addBrackets(BracketCounts &to, const BracketCounts &c, int sign)
{
    for (int i = 0; i < 2; ++i) {
        to.round[i] += sign * c.round[i];
        to.curly[i] += sign * c.curly[i];
        to.square[i] += sign * c.square[i];
        to.angle[i] += sign * c.angle[i];
    }
}

} // namespace

void LiveTextCounts::reset(qsizetype length)
{
    m_pieces.clear();
    m_length = std::max<qsizetype>(length, 0);
    m_brackets = BracketCounts();
    if (m_length > 0)
        m_pieces.emplace_back().length = m_length;
    m_full = true;
    m_changed = true;
    m_firstChanged = 0;
}

std::size_t LiveTextCounts::pieceAt(qsizetype pos, qsizetype *start) const
{
    if (m_pieces.empty()) {
        *start = 0;
        return 0;
    }
    // The starts of the pieces up to the first changed one are known: search those, walk
    // the rest.
    const std::size_t known = std::min(m_firstChanged, m_pieces.size() - 1);
    const auto past = std::upper_bound(m_pieces.begin(), m_pieces.begin() + qsizetype(known) + 1, pos,
                                       [](qsizetype p, const Piece &piece) { return p < piece.start; });
    std::size_t i = past == m_pieces.begin() ? 0 : std::size_t(past - m_pieces.begin()) - 1;
    qsizetype at = m_pieces[i].start;
    for (; i + 1 < m_pieces.size() && pos >= at + m_pieces[i].length; ++i)
        at += m_pieces[i].length;
    *start = at;
    return i;
}

void LiveTextCounts::markDirty(std::size_t index)
{
    Piece &piece = m_pieces[index];
    if (!piece.dirty)
        addBrackets(m_brackets, piece.brackets, -1);
    piece.dirty = true;
    m_changed = true;
    m_firstChanged = std::min(m_firstChanged, index);
}

void LiveTextCounts::inserted(qsizetype pos, qsizetype length)
{
    if (length <= 0)
        return;
    m_length += length;
    m_changed = true;
    if (m_pieces.empty()) {
        m_pieces.emplace_back().length = length;
        m_firstChanged = 0;
        return;
    }
    qsizetype start = 0;
    const std::size_t i = pieceAt(pos, &start);
    markDirty(i);
    m_pieces[i].length += length;
}

void LiveTextCounts::deleted(qsizetype pos, qsizetype length)
{
    if (length <= 0 || m_pieces.empty())
        return;
    qsizetype start = 0;
    const std::size_t first = pieceAt(pos, &start);
    qsizetype left = length;
    std::size_t i = first;
    for (; left > 0 && i < m_pieces.size(); ++i) {
        Piece &p = m_pieces[i];
        const qsizetype from = std::max<qsizetype>(pos - start, 0);
        const qsizetype gone = std::min(left, p.length - from);
        start += p.length;
        if (gone > 0) {
            markDirty(i);
            p.length -= gone;
            left -= gone;
            m_length -= gone;
        }
    }
    // Only the pieces just shortened can have become empty.
    m_pieces.erase(std::remove_if(m_pieces.begin() + qsizetype(first), m_pieces.begin() + qsizetype(i),
                                  [](const Piece &p) { return p.length == 0; }),
                   m_pieces.begin() + qsizetype(i));
    m_changed = true;
}

void LiveTextCounts::countPiece(Piece &piece, QByteArrayView bytes)
{
    // All seven starting states run side by side; those that have come to the same state
    // go on as one, so most of the piece is read by two of them (inside quotes or not).
    std::uint8_t state[kStates];
    std::uint32_t added[kStates] = {};
    int groupOf[kStates];
    std::uint32_t offset[kStates] = {};
    int groups = kStates;
    for (int s = 0; s < kStates; ++s) {
        state[s] = std::uint8_t(s);
        groupOf[s] = s;
    }
    auto merge = [&] {
        for (int g = 0; g < groups; ++g)
            for (int h = g + 1; h < groups; ++h) {
                if (state[h] != state[g])
                    continue;
                // Group h joins g: its members keep their counts through their offsets.
                for (int s = 0; s < kStates; ++s) {
                    if (groupOf[s] == h) {
                        groupOf[s] = g;
                        offset[s] += added[h] - added[g];
                    } else if (groupOf[s] == groups - 1) {
                        groupOf[s] = h;
                    }
                }
                state[h] = state[groups - 1];
                added[h] = added[groups - 1];
                --groups;
                --h;
            }
    };
    BracketCounts br;
    const auto *p = reinterpret_cast<const unsigned char *>(bytes.data());
    const qsizetype n = bytes.size();
    for (qsizetype i = 0; i < n;) {
        const qsizetype end = std::min(n, i + 64);
        for (qsizetype k = i; k < end; ++k) {
            const unsigned char c = p[k];
            const std::uint8_t kind = kKind[c];
            for (int g = 0; g < groups; ++g) {
                const std::uint8_t t = kSteps[state[g] * kKinds + kind];
                state[g] = t & 7;
                added[g] += t >> 3;
            }
            countBracket(br, c);
        }
        i = end;
        if (groups > 1)
            merge();
    }
    for (int s = 0; s < kStates; ++s) {
        piece.exit[s] = state[groupOf[s]];
        piece.added[s] = offset[s] + added[groupOf[s]];
    }
    piece.brackets = br;
    piece.dirty = false;
    addBrackets(m_brackets, br, 1);
}

void LiveTextCounts::refresh(const Reader &read)
{
    if (!m_changed)
        return;
    // The pieces before the first changed one are clean and folded: go on from there.
    const std::size_t first = std::min(m_firstChanged, m_pieces.size());
    qsizetype at = 0;
    std::uint8_t state = A;
    qint64 items = 0;
    if (first > 0) {
        const Piece &q = m_pieces[first - 1];
        at = q.start + q.length;
        state = q.exit[q.stateBefore];
        items = q.itemsBefore + q.added[q.stateBefore];
    }
    bool grown = false;
    qsizetype from = at;
    for (std::size_t i = first; i < m_pieces.size(); ++i) {
        Piece &p = m_pieces[i];
        if (p.dirty) {
            if (p.length > 2 * kPieceBytes)
                grown = true;
            else
                countPiece(p, read(from, p.length));
        }
        from += p.length;
    }
    if (grown) {
        // A piece that has grown (or a new text) is cut again, so that an edit never reads much.
        std::vector<Piece> next(m_pieces.begin(), m_pieces.begin() + qsizetype(first));
        next.reserve(m_pieces.size() + std::size_t(m_length / kPieceBytes) + 1);
        from = at;
        for (std::size_t i = first; i < m_pieces.size(); ++i) {
            const Piece &p = m_pieces[i];
            if (!p.dirty) {
                next.push_back(p);
            } else {
                for (qsizetype done = 0; done < p.length; done += kPieceBytes) {
                    Piece piece;
                    piece.length = std::min(kPieceBytes, p.length - done);
                    countPiece(piece, read(from + done, piece.length));
                    next.push_back(piece);
                }
            }
            from += p.length;
        }
        m_pieces = std::move(next);
    }
    for (std::size_t i = first; i < m_pieces.size(); ++i) {
        Piece &p = m_pieces[i];
        p.start = at;
        p.stateBefore = state;
        p.itemsBefore = items;
        at += p.length;
        items += p.added[state];
        state = p.exit[state];
    }
    items += kAtEnd[state];
    m_items = int(std::min<qint64>(items, INT_MAX));
    m_full = false;
    m_changed = false;
    m_firstChanged = m_pieces.size();
}

int LiveTextCounts::items(const Reader &read)
{
    refresh(read);
    return m_items;
}

BracketCounts LiveTextCounts::brackets(const Reader &read)
{
    refresh(read);
    return m_brackets;
}
