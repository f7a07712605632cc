#pragma once

#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

// One check box of the registration form: the extensions it stands for, exactly as written.
struct ExtensionBox {
    QString page;
    QString objectName;
    QString caption;
    QStringList extensions;
};

// The boxes in the order of their pages.
const QList<ExtensionBox> &extensionBoxes();
// The page captions in order (without the page for own extensions).
QStringList extensionPages();
// The extensions of the ticked boxes (by object name) in the fixed order of a batch run.
QStringList extensionsToProcess(const QSet<QString> &tickedBoxes);
