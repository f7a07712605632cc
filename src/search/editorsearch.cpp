#include "search/editorsearch.h"

#include "document/sourceedit.h"
#include "search/bytesearch.h"

#include <algorithm>
#include <cstring>
#include <functional>

namespace {
// The new bytes for [matches.first().pos, end of matches.last()) of the document, the
// matches (ascending) replaced by replacementOf(k), and where replacement `marked` lies in them.
QByteArray replacedRegion(const SourceEdit *ed, QByteArrayView text, const QList<TextMatch> &matches,
                          const std::function<QString(qsizetype)> &replacementOf, qsizetype marked,
                          qsizetype *markedStart, qsizetype *markedLength)
{
    const qsizetype from = matches.first().pos;
    const qsizetype to = matches.last().pos + matches.last().len;
    if (hasOnlyLineBreaks(text.sliced(from, to - from), ed->lineBreak())) {
        // The usual case: the runs between matches are copied as they are.
        QByteArray out;
        out.reserve(to - from + matches.size() * 8);
        QString lastText;
        QByteArray lastBytes;
        qsizetype copied = from;
        bool plain = true;
        for (qsizetype k = 0; k < matches.size() && plain; ++k) {
            const TextMatch &m = matches[k];
            out.append(text.data() + copied, m.pos - copied);
            const QString r = replacementOf(k);
            if (k == 0 || r != lastText) {
                plain = !r.contains(u'\r') && !r.contains(u'\n');
                lastText = r;
                lastBytes = r.toUtf8();
            }
            if (k == marked) {
                *markedStart = out.size();
                *markedLength = lastBytes.size();
            }
            out.append(lastBytes);
            copied = m.pos + m.len;
        }
        if (plain) {
            out.append(text.data() + copied, to - copied);
            return out;
        }
    }
    // Stray breaks in the region or breaks in a replacement: every break of the changed part
    // becomes a document break, as writing the whole part back as text does.
    QString changed;
    QString markedText;
    qsizetype copied = from, markedAt = 0;
    for (qsizetype k = 0; k < matches.size(); ++k) {
        const TextMatch &m = matches[k];
        changed += ed->textOfBytes(copied, m.pos);
        const QString r = replacementOf(k);
        if (k == marked) {
            markedAt = changed.size();
            markedText = r;
        }
        changed += r;
        copied = m.pos + m.len;
    }
    changed += ed->textOfBytes(copied, to);
    *markedStart = ed->documentBytes(changed.left(markedAt)).size();
    *markedLength = ed->documentBytes(markedText).size();
    return ed->documentBytes(changed);
}

// Replaces first and every match after it up to rangeEnd while finding them, when no
// replacement holds a line break: *out gets the new bytes from first.pos to *to, and where
// the last replacement lies in them. The number of matches replaced; 0 when a replacement
// holds a break (the caller then takes the way over the whole text) or a limit stopped it.
int replaceForward(ByteSearcher &searcher, QByteArrayView text, const TextMatch &first, const QString &firstText,
                   const QString &replace, qsizetype rangeStart, qsizetype rangeEnd, QByteArray *out, qsizetype *to,
                   qsizetype *lastStart, qsizetype *lastLength)
{
    QString lastText;
    QByteArray lastBytes;
    qsizetype copied = first.pos;
    int replaced = 0;
    // Written through a pointer: appending piece by piece costs more than the copying.
    out->resize(rangeEnd - first.pos + 4096);
    char *w = out->data();
    auto room = [&](qsizetype bytes) {
        const qsizetype used = w - out->constData();
        if (used + bytes > out->size()) {
            out->resize(2 * (used + bytes));
            w = out->data() + used;
        }
    };
    auto add = [&](const TextMatch &m, const QString &r) {
        if (replaced == 0 || r != lastText) {
            if (r.contains(u'\r') || r.contains(u'\n'))
                return false;
            lastText = r;
            lastBytes = r.toUtf8();
        }
        room(m.pos - copied + lastBytes.size());
        std::memcpy(w, text.data() + copied, size_t(m.pos - copied));
        w += m.pos - copied;
        *lastStart = w - out->constData();
        *lastLength = lastBytes.size();
        std::memcpy(w, lastBytes.constData(), size_t(lastBytes.size()));
        w += lastBytes.size();
        copied = m.pos + m.len;
        ++replaced;
        return true;
    };
    if (!add(first, firstText))
        return 0;
    const bool complete = searcher.eachForward(text, first.pos + first.len, rangeStart, rangeEnd, first.len == 0,
                                               [&](const TextMatch &m) {
                                                   return add(m, searcher.replacementFor(text, m, replace));
                                               });
    if (!complete || !searcher.limitMessage().isEmpty())
        return 0;
    out->truncate(w - out->constData());
    *to = copied;
    return replaced;
}
} // namespace

int searchReplace(SourceEdit *ed, const QString &search, const QString &replace, SearchOptions options, bool regex,
                  const ReplacePrompt &prompt, QString *error, bool *found)
{
    if (found)
        *found = false;
    if (!ed || search.isEmpty())
        return 0;
    // The search runs on the editor's own bytes; positions are byte positions of the editor.
    ByteSearcher searcher(search, regex, options, ed->lineBreak());
    if (!searcher.isValid()) {
        if (error)
            *error = searcher.errorText();
        return 0;
    }
    QByteArrayView text = ed->utf8View();
    const bool backwards = options & ssoBackwards;
    const bool replacing = options & (ssoReplace | ssoReplaceAll);
    bool replaceAll = options & ssoReplaceAll;
    bool prompting = (options & ssoPrompt) && prompt;

    qsizetype rangeStart = 0, rangeEnd = text.size();
    if ((options & ssoSelectedOnly) && ed->hasSelection()) {
        rangeStart = ed->selStartByte();
        rangeEnd = ed->selEndByte();
    }
    qsizetype cur;
    // Searching on from the caret, an empty selection counts as the last (empty) match, so
    // that repeating the search steps on instead of finding the same empty match again.
    bool afterEmpty = false;
    if (options & ssoEntireScope) {
        cur = backwards ? rangeEnd : rangeStart;
    } else {
        cur = backwards ? ed->selStartByte() : ed->selEndByte();
        afterEmpty = !backwards && !ed->hasSelection();
    }

    int count = 0;
    while (true) {
        const TextMatch m = backwards ? searcher.findBackward(text, cur, rangeStart, rangeEnd)
                                      : searcher.findForward(text, cur, rangeStart, rangeEnd, afterEmpty);
        if (!searcher.limitMessage().isEmpty()) {
            if (error)
                *error = searcher.limitMessage();
            return replacing ? count : 0;
        }
        if (m.pos < 0)
            break;
        if (found)
            *found = true;
        ++count;
        if (!replacing) {
            ed->selectBytes(m.pos, m.pos + m.len);
            return count;
        }
        const QString repl = searcher.replacementFor(text, m, replace);
        ReplaceAction action = ReplaceAction::Replace;
        if (prompting) {
            ed->selectBytes(m.pos, m.pos + m.len);
            action = prompt(ed->textOfBytes(m.pos, m.pos + m.len), repl);
            if (action == ReplaceAction::Cancel)
                return count - 1;
        }
        if (action == ReplaceAction::Skip) {
            --count;
            ed->selectBytes(m.pos, m.pos + m.len);
            if (!replaceAll)
                return count;
            cur = backwards ? m.pos : m.pos + m.len;
            afterEmpty = m.len == 0;
            continue;
        }
        if (action == ReplaceAction::All) {
            replaceAll = true;
            prompting = false;
        }
        if (!prompting && replaceAll) {
            // The rest without questions: every further match, and the changed part of the
            // scope written back in one edit.
            const qsizetype c = backwards ? m.pos : m.pos + m.len;
            QByteArray out;
            qsizetype from = m.pos, to = m.pos + m.len, lastStart = 0, lastLength = 0;
            int replaced = 0;
            if (!backwards && hasOnlyLineBreaks(text.sliced(m.pos, rangeEnd - m.pos), ed->lineBreak()))
                replaced = replaceForward(searcher, text, m, repl, replace, rangeStart, rangeEnd, &out, &to,
                                          &lastStart, &lastLength);
            if (replaced == 0 && searcher.limitMessage().isEmpty()) {
                QList<TextMatch> todo = backwards ? searcher.backwardMatches(text, c, rangeStart, rangeEnd)
                                                  : searcher.forwardMatches(text, c, rangeStart, rangeEnd, m.len == 0);
                todo.prepend(m);
                if (backwards)
                    std::reverse(todo.begin(), todo.end());
                const qsizetype first = backwards ? todo.size() - 1 : 0; // the match found above
                auto replacementOf = [&](qsizetype k) {
                    return k == first ? repl : searcher.replacementFor(text, todo[k], replace);
                };
                from = todo.first().pos;
                to = todo.last().pos + todo.last().len;
                out = replacedRegion(ed, text, todo, replacementOf, backwards ? 0 : todo.size() - 1, &lastStart,
                                     &lastLength);
                replaced = int(todo.size());
            }
            if (!searcher.limitMessage().isEmpty()) {
                if (error)
                    *error = searcher.limitMessage();
                return count - 1;
            }
            ed->replaceBytes(from, to, out);
            // Select the last replacement, where the editor would have left it.
            ed->selectBytes(from + lastStart, from + lastStart + lastLength);
            return count - 1 + replaced;
        }
        const QByteArray bytes = ed->documentBytes(repl);
        ed->replaceBytes(m.pos, m.pos + m.len, bytes);
        text = ed->utf8View();
        rangeEnd += bytes.size() - m.len;
        ed->selectBytes(m.pos, m.pos + bytes.size());
        if (!replaceAll)
            return count;
        cur = backwards ? m.pos : m.pos + bytes.size();
        afterEmpty = m.len == 0;
    }
    return count;
}
