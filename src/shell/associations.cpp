/*
 * Maintains freedesktop.org association files for one file extension at a time. registerExtension
 * normalizes the extension and takes the system's MIME type for its glob, or else writes a package
 * defining one of ours. It then adds that type to the type's desktop entry, unless a ready
 * *.desktop is given, and sets the default in mimeapps.list. unregisterExtension undoes these
 * steps, using the existence of our package to tell which MIME type was used. Paths come from the
 * XdgLocations given at construction, and notifyChanged runs the cache tools through the injected
 * runner.
 */
#include "shell/associations.h"

#include "shell/shellnames.h"

#include <QFile>
#include <QFileInfo>
#include <QMimeDatabase>
#include <QRegularExpression>

namespace {

const QString kDefaultGroup = QStringLiteral("Default Applications");
const QString kEntryGroup = QStringLiteral("Desktop Entry");

// A missing or unreadable file yields an empty array, which the callers treat as a file without
// content.
QByteArray readAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Each character other than an ASCII letter or digit, '_' or '-' becomes '_', so the length stays
// the same: "c++" gives "c__". Different inputs can map to the same name, as "a+b" and "a.b" both
// give "a_b".
QString safeName(const QString &s)
{
    QString out;
    for (const QChar c : s)
        out += (c.isLetterOrNumber() && c.unicode() < 128) || c == u'_' || c == u'-' ? c : u'_';
    return out;
}

QString mimeTypeLookup(const QString &ext)
{
    static const QMimeDatabase db;
    // The "x" prefix turns ".xyz" into the file name "x.xyz". Our own text/x-quillon-* types are
    // skipped, so an installed package of ours never counts as the system's type.
    for (const QMimeType &t : db.mimeTypesForFileName(QStringLiteral("x") + ext))
        if (!t.name().startsWith(QLatin1String("text/x-quillon-")))
            return t.name();
    return {};
}

// Needed because a valid extension may still contain '&', '<' or '>'.
QString xmlEscaped(const QString &s) { return s.toHtmlEscaped(); }

} // namespace

Associations::Associations(XdgLocations where, ToolRunner runTool)
    : systemMimeType(mimeTypeLookup), m_where(std::move(where)), m_runTool(std::move(runTool))
{
}

QString Associations::normalizedExtension(const QString &extIn)
{
    QString ext = extIn.trimmed();
    if (!ext.startsWith(u'.'))
        ext.prepend(u'.');
    // The pattern needs a dot, then one character that is not whitespace, '/', '\', '*', '?', '[',
    // ']', '"', an apostrophe, '.', ';' or '='. Later characters may also be dots. " tar.gz" gives
    // ".tar.gz", while "..x", "." and "a b" give empty. Case is kept.
    static const QRegularExpression valid(QStringLiteral("^\\.[^\\s/\\\\*?\\[\\]\"'.;=][^\\s/\\\\*?\\[\\]\"';=]*$"));
    return valid.match(ext).hasMatch() ? ext : QString();
}

QString Associations::desktopIdForType(const QString &type)
{
    return QStringLiteral("quillon-type-") + safeName(type) + QStringLiteral(".desktop");
}

QString Associations::ownMimeType(const QString &ext)
{
    // mid(1) drops the leading dot and the rest is lowercased: ".XYZ" gives "text/x-quillon-xyz".
    return QStringLiteral("text/x-quillon-") + safeName(ext.mid(1).toLower());
}

QString Associations::packagePath(const QString &ext) const
{
    return m_where.mimePackages() + QStringLiteral("/quillon-ext-") + safeName(ext.mid(1).toLower())
           + QStringLiteral(".xml");
}

QString Associations::mimeTypeFor(const QString &ext) const
{
    // Our package wins over the system lookup, so unregistering finds the type the registration
    // used even if the system later gains one for the glob.
    if (QFileInfo::exists(packagePath(ext)))
        return ownMimeType(ext);
    const QString system = systemMimeType ? systemMimeType(ext) : QString();
    return system.isEmpty() ? ownMimeType(ext) : system;
}

bool Associations::registerExtension(const QString &extIn, const QString &type, const QString &program, QString *error)
{
    const QString ext = normalizedExtension(extIn);
    if (ext.isEmpty()) {
        if (error)
            *error = QStringLiteral("\"%1\" ist keine gültige Dateierweiterung.").arg(extIn);
        return false;
    }
    // When the system knows the glob, no package is written and the association uses the system's
    // type.
    QString mime = systemMimeType ? systemMimeType(ext) : QString();
    if (mime.isEmpty()) {
        mime = ownMimeType(ext);
        const QByteArray package =
            QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                           "<mime-info xmlns=\"http://www.freedesktop.org/standards/shared-mime-info\">\n"
                           "  <mime-type type=\"%1\">\n"
                           "    <sub-class-of type=\"text/plain\"/>\n"
                           "    <comment>%2 file</comment>\n"
                           "    <comment xml:lang=\"de\">%2-Datei</comment>\n"
                           "    <glob pattern=\"*%2\"/>\n"
                           "  </mime-type>\n"
                           "</mime-info>\n")
                .arg(mime, xmlEscaped(ext))
                .toUtf8();
        // The package is written first, so a failure here leaves the entry and the default
        // untouched.
        if (!writeUserFile(packagePath(ext), package, false, error))
            return false;
    }
    QString desktopId;
    // A given *.desktop is used by its file name alone, so "/usr/share/applications/foo.desktop"
    // becomes "foo.desktop"; no entry of ours is written for it.
    if (program.endsWith(QLatin1String(".desktop"))) {
        desktopId = QFileInfo(program).fileName();
    } else {
        desktopId = desktopIdForType(type);
        if (!addMimeToEntry(type, program, mime, error))
            return false;
    }
    return addToDefaults(mime, desktopId, error);
}

bool Associations::unregisterExtension(const QString &extIn, const QString &type, QString *error)
{
    const QString ext = normalizedExtension(extIn);
    if (ext.isEmpty())
        return true; // nothing of ours can exist for it
    const QString mime = mimeTypeFor(ext);
    const QString desktopId = desktopIdForType(type);
    // Defaults are handled before the entry. A default set from a *.desktop program carries
    // another id, so it is left as it is.
    if (!removeFromDefaults(mime, desktopId, error) || !removeMimeFromEntry(type, mime, error))
        return false;
    const QString package = packagePath(ext);
    if (QFileInfo::exists(package) && !QFile::remove(package)) {
        if (error)
            *error = QStringLiteral("%1 kann nicht gelöscht werden.").arg(package);
        return false;
    }
    return true;
}

void Associations::notifyChanged()
{
    if (!m_runTool)
        return;
    // Each tool runs only when its folder exists.
    if (QFileInfo::exists(m_where.mimePackages()))
        m_runTool(QStringLiteral("update-mime-database"), {m_where.dataHome + QStringLiteral("/mime")});
    if (QFileInfo::exists(m_where.applications()))
        m_runTool(QStringLiteral("update-desktop-database"), {m_where.applications()});
}

bool Associations::addToDefaults(const QString &mime, const QString &desktopId, QString *error)
{
    const QString path = m_where.mimeAppsList();
    const QByteArray text = readAll(path);
    return writeUserFile(path, setDesktopValue(text, kDefaultGroup, mime, desktopId + u';'), false, error);
}

bool Associations::removeFromDefaults(const QString &mime, const QString &desktopId, QString *error)
{
    const QString path = m_where.mimeAppsList();
    const QByteArray text = readAll(path);
    // Example: "a.desktop;quillon-type-X.desktop;" with our id removed is written back as
    // "a.desktop;". removeAll returning 0 means our id is not listed.
    QStringList ids = desktopValue(text, kDefaultGroup, mime).split(u';', Qt::SkipEmptyParts);
    if (!ids.removeAll(desktopId))
        return true; // another program's default, or none
    const QString value = ids.isEmpty() ? QString() : ids.join(u';') + u';';
    return writeUserFile(path, setDesktopValue(text, kDefaultGroup, mime, value), false, error);
}

bool Associations::addMimeToEntry(const QString &type, const QString &program, const QString &mime, QString *error)
{
    const QString path = m_where.applications() + u'/' + desktopIdForType(type);
    QByteArray text = readAll(path);
    const bool ours = type == QLatin1String(ShellNames::kProgramTypeName);
    // A fresh entry is built only when the file is missing or empty; an existing entry keeps its
    // Name, NoDisplay and Icon.
    if (text.isEmpty()) {
        text = "[Desktop Entry]\nType=Application\n";
        text = setDesktopValue(text, kEntryGroup, QStringLiteral("Name"), type);
        text = setDesktopValue(text, kEntryGroup, QStringLiteral("NoDisplay"), QStringLiteral("true"));
        if (ours)
            text = setDesktopValue(text, kEntryGroup, QStringLiteral("Icon"), QStringLiteral("quillon"));
    }
    // The program may have moved since the entry was written.
    text = setDesktopValue(text, kEntryGroup, QStringLiteral("Exec"), desktopExecLine(program, QStringLiteral("%F")));
    QStringList mimes = desktopValue(text, kEntryGroup, QStringLiteral("MimeType")).split(u';', Qt::SkipEmptyParts);
    // Registering the same extension twice lists its MIME type only once.
    if (!mimes.contains(mime))
        mimes << mime;
    text = setDesktopValue(text, kEntryGroup, QStringLiteral("MimeType"), mimes.join(u';') + u';');
    return writeUserFile(path, text, false, error);
}

bool Associations::removeMimeFromEntry(const QString &type, const QString &mime, QString *error)
{
    const QString path = m_where.applications() + u'/' + desktopIdForType(type);
    const QByteArray text = readAll(path);
    if (text.isEmpty())
        return true;
    QStringList mimes = desktopValue(text, kEntryGroup, QStringLiteral("MimeType")).split(u';', Qt::SkipEmptyParts);
    if (!mimes.removeAll(mime))
        return true;
    // Removing the last MIME type deletes the whole entry file instead of writing it back with an
    // empty list.
    if (mimes.isEmpty()) {
        if (!QFile::remove(path)) {
            if (error)
                *error = QStringLiteral("%1 kann nicht gelöscht werden.").arg(path);
            return false;
        }
        return true;
    }
    return writeUserFile(path, setDesktopValue(text, kEntryGroup, QStringLiteral("MimeType"), mimes.join(u';') + u';'),
                         false, error);
}
