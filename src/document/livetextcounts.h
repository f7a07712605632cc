#pragma once

#include "document/textstats.h"

#include <QByteArrayView>
#include <array>
#include <cstdint>
#include <functional>
#include <vector>

// The list items (countDelimitedItems) and bracket counts of a whole document's UTF-8 text,
// kept up to date from its edits instead of counting everything again on every key.
//
// The text is cut into pieces of a few KiB. Each piece knows its brackets and, because an item
// can run across pieces (a quoted run can be long), what it does to the item count for every
// state the counting can be in at its start. An edit only marks the pieces it touches; the
// next query counts those again and folds the pieces' tables on from the first changed piece
// (typing at the end of a big text touches none of the pieces before it).
class LiveTextCounts {
public:
    // Bytes [from, from + length) of the document as it is now.
    using Reader = std::function<QByteArrayView(qsizetype from, qsizetype length)>;

    // The text is new (length bytes): everything is counted at the next query.
    void reset(qsizetype length);
    // Bytes were inserted at pos / bytes [pos, pos + length) are about to go. Positions are
    // those before the change.
    void inserted(qsizetype pos, qsizetype length);
    void deleted(qsizetype pos, qsizetype length);

    // Counts the marked pieces again (through read) and returns the totals.
    int items(const Reader &read);
    BracketCounts brackets(const Reader &read);

    qsizetype length() const { return m_length; }
    // Nothing counted yet since reset(): the next query reads the whole text.
    bool needsFullCount() const { return m_full; }

    static constexpr qsizetype kPieceBytes = 8 * 1024;

private:
    static constexpr int kStates = 7;
    struct Piece {
        qsizetype length = 0;
        // Where the piece starts and the count before it, kept for the pieces before
        // m_firstChanged (start also for that one).
        qsizetype start = 0;
        qint64 itemsBefore = 0;
        std::uint8_t stateBefore = 0;
        bool dirty = true;
        std::array<std::uint8_t, kStates> exit{};
        std::array<std::uint32_t, kStates> added{};
        BracketCounts brackets;
    };
    void refresh(const Reader &read);
    void countPiece(Piece &piece, QByteArrayView bytes);
    // Index of the piece that holds byte pos (the last piece for the end of the text).
    std::size_t pieceAt(qsizetype pos, qsizetype *start) const;
    void markDirty(std::size_t index);

    std::vector<Piece> m_pieces;
    qsizetype m_length = 0;
    bool m_full = true;
    bool m_changed = true;
    std::size_t m_firstChanged = 0; // pieces before it are unchanged since the last fold
    int m_items = 0;
    BracketCounts m_brackets; // of the clean pieces
};
