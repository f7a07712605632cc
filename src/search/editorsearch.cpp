#include "search/editorsearch.h"

#include "document/sourceedit.h"

#include <algorithm>

int searchReplace(SourceEdit *ed, const QString &search, const QString &replace, SearchOptions options, bool regex,
                  const ReplacePrompt &prompt, QString *error, bool *found)
{
    if (found)
        *found = false;
    if (!ed || search.isEmpty())
        return 0;
    TextSearcher searcher(search, regex, options);
    if (!searcher.isValid()) {
        if (error)
            *error = searcher.errorText();
        return 0;
    }
    QString text = ed->wholeText();
    const bool backwards = options & ssoBackwards;
    const bool replacing = options & (ssoReplace | ssoReplaceAll);
    bool replaceAll = options & ssoReplaceAll;
    bool prompting = (options & ssoPrompt) && prompt;

    qsizetype rangeStart = 0, rangeEnd = text.size();
    if ((options & ssoSelectedOnly) && ed->hasSelection()) {
        rangeStart = ed->selStart();
        rangeEnd = ed->selEnd();
    }
    qsizetype cur;
    // Searching on from the caret, an empty selection counts as the last (empty) match, so
    // that repeating the search steps on instead of finding the same empty match again.
    bool afterEmpty = false;
    if (options & ssoEntireScope) {
        cur = backwards ? rangeEnd : rangeStart;
    } else {
        cur = backwards ? ed->selStart() : ed->selEnd();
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
            ed->select(m.pos, m.pos + m.len);
            return count;
        }
        const QString repl = searcher.replacementFor(text, m, replace);
        ReplaceAction action = ReplaceAction::Replace;
        if (prompting) {
            ed->select(m.pos, m.pos + m.len);
            action = prompt(text.mid(m.pos, m.len), repl);
            if (action == ReplaceAction::Cancel)
                return count - 1;
        }
        if (action == ReplaceAction::Skip) {
            --count;
            ed->select(m.pos, m.pos + m.len);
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
            // The rest without questions: collect every further match and write the
            // changed part of the scope back in one edit.
            QList<std::pair<TextMatch, QString>> todo{{m, repl}};
            const qsizetype c = backwards ? m.pos : m.pos + m.len;
            const QList<TextMatch> rest = backwards ? searcher.backwardMatches(text, c, rangeStart, rangeEnd)
                                                    : searcher.forwardMatches(text, c, rangeStart, rangeEnd, m.len == 0);
            if (!searcher.limitMessage().isEmpty()) {
                if (error)
                    *error = searcher.limitMessage();
                return count - 1;
            }
            for (const TextMatch &n : rest)
                todo.append({n, searcher.replacementFor(text, n, replace)});
            if (backwards)
                std::reverse(todo.begin(), todo.end());
            const qsizetype from = todo.first().first.pos;
            const qsizetype to = todo.last().first.pos + todo.last().first.len;
            QString out;
            qsizetype copied = from;
            for (const auto &[match, r] : todo) {
                out += QStringView(text).mid(copied, match.pos - copied);
                out += r;
                copied = match.pos + match.len;
            }
            out += QStringView(text).mid(copied, to - copied);
            ed->select(from, to);
            ed->setSelText(out);
            // Select the last replacement, where the editor would have left it.
            const auto &lastDone = backwards ? todo.first() : todo.last();
            qsizetype shift = 0;
            if (!backwards)
                shift = out.size() - (to - from) - (lastDone.second.size() - lastDone.first.len);
            const qsizetype lp = lastDone.first.pos + shift;
            ed->select(lp, lp + lastDone.second.size());
            return count - 1 + int(todo.size());
        }
        ed->select(m.pos, m.pos + m.len);
        ed->setSelText(repl);
        text.replace(m.pos, m.len, repl);
        rangeEnd += repl.size() - m.len;
        ed->select(m.pos, m.pos + repl.size());
        if (!replaceAll)
            return count;
        cur = backwards ? m.pos : m.pos + repl.size();
        afterEmpty = m.len == 0;
    }
    return count;
}
