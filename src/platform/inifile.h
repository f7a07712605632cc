#pragma once

#include <QHash>
#include <QString>
#include <QStringList>
#include <vector>

// An INI file held whole in memory and written back whole.
// Sections and keys are looked up without regard to case; the order of sections, keys,
// comments and blank lines of the file is kept. Booleans are written as 1/0 and any
// non-zero integer reads as true; floats use the user's locale. A file that is not valid
// UTF-8 is read as windows-1252; it is always written as UTF-8.
class IniFile {
public:
    IniFile() = default;
    // Reads the file when it exists. A read failure is kept in lastError().
    explicit IniFile(const QString &fileName);

    QString fileName() const { return m_fileName; }
    bool load();                               // re-reads from fileName()
    void loadFromData(const QByteArray &data);
    QByteArray toData() const;
    // Writes the whole file through a temporary file and a rename; false on failure, and
    // always false for a file that exists but could not be read (its content would be lost).
    bool updateFile();
    QString lastError() const { return m_lastError; }

    bool sectionExists(const QString &section) const;
    bool valueExists(const QString &section, const QString &key) const;
    QStringList sections() const;
    QStringList keys(const QString &section) const;

    QString readString(const QString &section, const QString &key, const QString &def = {}) const;
    int readInteger(const QString &section, const QString &key, int def) const;
    bool readBool(const QString &section, const QString &key, bool def) const;
    double readFloat(const QString &section, const QString &key, double def) const;

    // Line breaks in the value are written as blanks: a value is one line.
    void writeString(const QString &section, const QString &key, const QString &value);
    void writeInteger(const QString &section, const QString &key, int value);
    void writeBool(const QString &section, const QString &key, bool value);
    void writeFloat(const QString &section, const QString &key, double value);

    void deleteKey(const QString &section, const QString &key);
    void eraseSection(const QString &section);
    void clear();

    // Integer parsing as the settings files use it: decimal, "$hex" or "0xhex"; values
    // beyond 32 bits wrap like the colour values of older files.
    static bool parseInteger(const QString &text, int *value);

private:
    struct Line {
        QString key;   // empty for a comment or blank line
        QString value; // the value, or the raw text of a line without key (with its CR)
    };
    struct Section {
        QString name;
        std::vector<Line> lines;
        QHash<QString, int> index; // lower-cased key -> line
        void reindex();
    };

    const Section *findSection(const QString &name) const;
    Section &sectionFor(const QString &name);
    const QString *findValue(const QString &section, const QString &key) const;

    QString m_fileName;
    QString m_lastError;
    bool m_readFailed = false;
    bool m_crlf = false; // the file's lines end in CR LF
    QStringList m_preamble; // lines before the first section
    std::vector<Section> m_sections;
    QHash<QString, int> m_sectionIndex; // lower-cased name -> position
};
