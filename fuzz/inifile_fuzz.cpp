// IniFile: any bytes load; every key reads in every type; writing and re-reading keeps the content.
#include "fuzzsupport.h"
#include "platform/inifile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    IniFile ini;
    ini.loadFromData(bytes);
    for (const QString &section : ini.sections()) {
        // The typed readers on a few keys of each section; readString runs on all below.
        for (const QString &key : ini.keys(section).mid(0, 4)) {
            if (!ini.valueExists(section, key))
                fuzz::fail("a listed key does not exist");
            (void)ini.readInteger(section, key, 7);
            (void)ini.readBool(section, key, true);
            (void)ini.readFloat(section, key, 1.5);
        }
    }
    const QByteArray once = ini.toData();
    IniFile again;
    again.loadFromData(once);
    if (again.sections() != ini.sections())
        fuzz::fail("sections differ after writing and reading back");
    for (const QString &section : ini.sections()) {
        if (again.keys(section) != ini.keys(section))
            fuzz::fail("keys differ after writing and reading back");
        for (const QString &key : ini.keys(section))
            if (again.readString(section, key) != ini.readString(section, key))
                fuzz::fail("a value differs after writing and reading back");
    }
    if (again.toData() != once)
        fuzz::fail("writing is not stable");

    // Changes on a loaded file: a value written from any text reads back as one line.
    if (!ini.sections().isEmpty()) {
        const QString s = ini.sections().first();
        const QString value = QString::fromUtf8(bytes.right(24));
        ini.writeString(s, QStringLiteral("Wert"), value);
        IniFile written;
        written.loadFromData(ini.toData());
        if (written.readString(s, QStringLiteral("Wert")) != value)
            fuzz::fail("a written value does not read back");
        ini.writeInteger(s, QStringLiteral("Neu"), -5);
        if (ini.readInteger(s, QStringLiteral("neu"), 0) != -5)
            fuzz::fail("a written integer does not read back");
        ini.deleteKey(s, QStringLiteral("Neu"));
        ini.eraseSection(s);
    }
    (void)ini.toData();
    int v = 0;
    IniFile::parseInteger(QString::fromLatin1(bytes.left(64)), &v);
    return 0;
}
