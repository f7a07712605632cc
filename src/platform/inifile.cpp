#include "platform/inifile.h"

#include "platform/codepages.h"
#include "platform/lineescape.h"

#include <QFile>
#include <QLocale>
#include <QSaveFile>

IniFile::IniFile(const QString &fileName) : m_fileName(fileName)
{
    load();
}

bool IniFile::load()
{
    clear();
    m_lastError.clear();
    m_readFailed = false;
    QFile f(m_fileName);
    if (!f.exists())
        return true;
    if (!f.open(QIODevice::ReadOnly)) {
        m_lastError = f.errorString();
        m_readFailed = true;
        return false;
    }
    loadFromData(f.readAll());
    return true;
}

void IniFile::Section::reindex()
{
    index.clear();
    for (int i = 0; i < int(lines.size()); ++i)
        if (!lines[i].key.isEmpty() && !index.contains(lines[i].key.toLower()))
            index.insert(lines[i].key.toLower(), i);
}

void IniFile::loadFromData(const QByteArray &data)
{
    clear();
    const QString text = CodePages::decodeUtf8OrAnsi(data);
    Section *current = nullptr;
    const auto rows = QStringView(text).split(u'\n');
    // Lines we write get the file's own break: the one most of the lines that will be written
    // back end in (a repeated section header is not). Lines we do not understand keep every
    // byte, a CR before the break included.
    qsizetype breaks = 0, withCr = 0;
    QString *openLastLine = nullptr; // a last line without break that we do not understand
    for (qsizetype r = 0; r < rows.size(); ++r) {
        const QStringView raw = rows[r];
        const bool last = r == rows.size() - 1;
        if (last && raw.isEmpty())
            break; // what follows the final break
        QStringView row = raw;
        if (row.endsWith(u'\r'))
            row.chop(1);
        const QStringView trimmed = row.trimmed();
        if (trimmed.startsWith(u'[') && trimmed.endsWith(u']')) {
            const QString name = trimmed.mid(1, trimmed.size() - 2).trimmed().toString();
            if (!last && findSection(name) == nullptr) {
                ++breaks;
                withCr += raw.endsWith(u'\r');
            }
            current = &sectionFor(name);
            continue;
        }
        if (!last) {
            ++breaks;
            withCr += raw.endsWith(u'\r');
        }
        Line line;
        const qsizetype eq = row.indexOf(u'=');
        // Nothing before the "=" (" =x=y") is no key: such a line stays as it was.
        if (!trimmed.startsWith(u';') && eq > 0 && !row.left(eq).trimmed().isEmpty()) {
            line.key = row.left(eq).trimmed().toString();
            QStringView value = row.mid(eq + 1);
            // A value never ends in CR: one more would be taken for part of the break on reading back.
            while (value.endsWith(u'\r'))
                value.chop(1);
            line.value = value.toString();
        } else {
            line.value = raw.toString();
        }
        if (line.key.isEmpty() && current == nullptr) {
            m_preamble << line.value;
            if (last)
                openLastLine = &m_preamble.last();
            continue;
        }
        if (current == nullptr)
            current = &sectionFor(QString());
        current->lines.push_back(line);
        if (!line.key.isEmpty() && !current->index.contains(line.key.toLower()))
            current->index.insert(line.key.toLower(), int(current->lines.size()) - 1);
        else if (line.key.isEmpty() && last)
            openLastLine = &current->lines.back().value;
    }
    // A last line we do not understand is written with a LF after it, and its own CR then makes
    // it a CR LF line: it votes as it will be read back, so that writing again keeps the choice.
    if (openLastLine) {
        ++breaks;
        withCr += openLastLine->endsWith(u'\r');
    }
    m_crlf = 2 * withCr > breaks;
    // The break a last line gets when written is the file's own, so that writing again does
    // not change the majority that chose it.
    if (openLastLine && m_crlf && !openLastLine->endsWith(u'\r'))
        *openLastLine += u'\r';
}

QByteArray IniFile::toData() const
{
    // Lines without a key hold their own CR, if they had one.
    const QString lineBreak = m_crlf ? QStringLiteral("\r\n") : QStringLiteral("\n");
    QString out;
    for (const QString &l : m_preamble)
        out += l + u'\n';
    for (const Section &s : m_sections) {
        out += u'[' + s.name + u']' + lineBreak;
        for (const Line &l : s.lines)
            out += l.key.isEmpty() ? l.value + u'\n' : l.key + u'=' + l.value + lineBreak;
    }
    // Reading takes a leading U+FEFF for the byte order mark: one that is text gets a mark before it.
    if (out.startsWith(QChar(0xFEFF)))
        out.prepend(QChar(0xFEFF));
    return out.toUtf8();
}

bool IniFile::updateFile()
{
    if (m_readFailed) {
        // Writing back only what we hold would replace the file's unread content.
        m_lastError = QStringLiteral("Die Datei %1 konnte nicht gelesen werden und wird daher nicht überschrieben.")
                          .arg(m_fileName);
        return false;
    }
    m_lastError.clear();
    QSaveFile f(m_fileName);
    if (!f.open(QIODevice::WriteOnly)) {
        m_lastError = f.errorString();
        return false;
    }
    f.write(toData());
    if (!f.commit()) {
        m_lastError = f.errorString();
        return false;
    }
    return true;
}

const IniFile::Section *IniFile::findSection(const QString &name) const
{
    const auto it = m_sectionIndex.constFind(name.toLower());
    return it == m_sectionIndex.cend() ? nullptr : &m_sections[*it];
}

IniFile::Section &IniFile::sectionFor(const QString &name)
{
    const auto it = m_sectionIndex.constFind(name.toLower());
    if (it != m_sectionIndex.cend())
        return m_sections[*it];
    m_sections.push_back(Section{name, {}, {}});
    m_sectionIndex.insert(name.toLower(), int(m_sections.size()) - 1);
    return m_sections.back();
}

const QString *IniFile::findValue(const QString &section, const QString &key) const
{
    const Section *s = findSection(section);
    if (!s)
        return nullptr;
    const auto it = s->index.constFind(key.toLower());
    return it == s->index.cend() ? nullptr : &s->lines[*it].value;
}

bool IniFile::sectionExists(const QString &section) const { return findSection(section) != nullptr; }

bool IniFile::valueExists(const QString &section, const QString &key) const
{
    return findValue(section, key) != nullptr;
}

QStringList IniFile::sections() const
{
    QStringList out;
    for (const Section &s : m_sections)
        out << s.name;
    return out;
}

QStringList IniFile::keys(const QString &section) const
{
    QStringList out;
    if (const Section *s = findSection(section))
        for (const Line &l : s->lines)
            if (!l.key.isEmpty())
                out << l.key;
    return out;
}

QString IniFile::readString(const QString &section, const QString &key, const QString &def) const
{
    const QString *v = findValue(section, key);
    return v ? LineEscape::unescape(*v) : def;
}

bool IniFile::parseInteger(const QString &text, int *value)
{
    QString t = text.trimmed();
    bool negative = false;
    if (t.startsWith(u'-')) {
        negative = true;
        t.remove(0, 1);
    }
    bool ok = false;
    qulonglong v = 0;
    if (t.startsWith(u'$'))
        v = t.mid(1).toULongLong(&ok, 16);
    else if (t.startsWith(QLatin1String("0x"), Qt::CaseInsensitive))
        v = t.mid(2).toULongLong(&ok, 16);
    else
        v = t.toULongLong(&ok, 10);
    if (!ok)
        return false;
    quint32 bits = quint32(v);
    if (negative)
        bits = quint32(0) - bits;
    *value = qint32(bits);
    return true;
}

int IniFile::readInteger(const QString &section, const QString &key, int def) const
{
    const QString *v = findValue(section, key);
    int out = def;
    if (v && parseInteger(*v, &out))
        return out;
    return def;
}

bool IniFile::readBool(const QString &section, const QString &key, bool def) const
{
    return readInteger(section, key, def ? 1 : 0) != 0;
}

double IniFile::readFloat(const QString &section, const QString &key, double def) const
{
    const QString *v = findValue(section, key);
    if (!v)
        return def;
    bool ok = false;
    double d = QLocale::system().toDouble(v->trimmed(), &ok);
    if (!ok)
        d = QLocale::c().toDouble(v->trimmed(), &ok);
    return ok ? d : def;
}

void IniFile::writeString(const QString &section, const QString &key, const QString &rawValue)
{
    const QString value = LineEscape::escape(rawValue);
    Section &s = sectionFor(section);
    const auto it = s.index.constFind(key.toLower());
    if (it != s.index.cend()) {
        s.lines[*it].value = value;
        return;
    }
    // New keys go after the section's last key, before trailing blank lines.
    int pos = int(s.lines.size());
    while (pos > 0 && s.lines[pos - 1].key.isEmpty() && s.lines[pos - 1].value.trimmed().isEmpty())
        --pos;
    s.lines.insert(s.lines.begin() + pos, Line{key, value});
    if (pos == int(s.lines.size()) - 1)
        s.index.insert(key.toLower(), pos);
    else
        s.reindex();
}

void IniFile::writeInteger(const QString &section, const QString &key, int value)
{
    writeString(section, key, QString::number(value));
}

void IniFile::writeBool(const QString &section, const QString &key, bool value)
{
    writeString(section, key, value ? QStringLiteral("1") : QStringLiteral("0"));
}

void IniFile::writeFloat(const QString &section, const QString &key, double value)
{
    writeString(section, key, QLocale::system().toString(value, 'g', 15));
}

void IniFile::deleteKey(const QString &section, const QString &key)
{
    const auto sit = m_sectionIndex.constFind(section.toLower());
    if (sit == m_sectionIndex.cend())
        return;
    Section &s = m_sections[*sit];
    const auto it = s.index.constFind(key.toLower());
    if (it == s.index.cend())
        return;
    s.lines.erase(s.lines.begin() + *it);
    s.reindex();
}

void IniFile::eraseSection(const QString &section)
{
    const auto sit = m_sectionIndex.constFind(section.toLower());
    if (sit == m_sectionIndex.cend())
        return;
    m_sections.erase(m_sections.begin() + *sit);
    m_sectionIndex.clear();
    for (int i = 0; i < int(m_sections.size()); ++i)
        m_sectionIndex.insert(m_sections[i].name.toLower(), i);
}

void IniFile::clear()
{
    m_crlf = false;
    m_preamble.clear();
    m_sections.clear();
    m_sectionIndex.clear();
}
