#include "insertion/htmlinsertion.h"

#include <QDir>
#include <QFileInfo>

namespace {

const QString kDots = QStringLiteral("...");
const QString kFileScheme = QStringLiteral("file://");

// The folders of an absolute path, without the root.
QStringList foldersOf(const QString &absolutePath) { return absolutePath.split(u'/', Qt::SkipEmptyParts); }

} // namespace

QString tagPair(const QString &tag, const QString &selection)
{
    return u'<' + tag + u'>' + selection + QStringLiteral("</") + tag + u'>';
}

QString linkTarget(const QString &documentFile, const QString &chosenFile, bool relative, bool forLink)
{
    const QString chosen = QFileInfo(chosenFile).absoluteFilePath();
    QString target;
    if (relative) {
        const QString folder = QFileInfo(documentFile).absolutePath();
        const QStringList from = foldersOf(folder);
        const QStringList to = foldersOf(chosen);
        // Like a file on another drive: ".." steps up to the root would say nothing useful.
        const bool onlyRootShared = !from.isEmpty() && (to.isEmpty() || from.first() != to.first());
        target = onlyRootShared ? chosen : QDir(folder).relativeFilePath(chosen);
    } else {
        target = kFileScheme + chosen;
    }
    target.replace(u'\\', u'/');
    if (forLink) {
        // The third slash of "file:///" starts the absolute path; without it the first folder
        // would be read as a host name.
        const qsizetype keep = target.startsWith(kFileScheme + u'/') ? kFileScheme.size() + 1 : 0;
        QString rest = target.mid(keep);
        while (rest.contains(QLatin1String("///")))
            rest.replace(QLatin1String("///"), QLatin1String("//"));
        target = target.left(keep) + rest;
    }
    return target;
}

QString linkText(const QString &target, const QString &selection)
{
    return QStringLiteral("<a href=\"") + target + QStringLiteral("\">") + (selection.isEmpty() ? kDots : selection) +
           QStringLiteral("</a>");
}

QString imageTagText(const QString &target, const QString &selection)
{
    return QStringLiteral("<img src=\"") + target + QStringLiteral("\" alt=\"") +
           (selection.isEmpty() ? kDots : selection) + QStringLiteral("\">");
}
