/*
 * Registers the structuring commands in a document window and hooks indentation on Enter.
 * structureCommands is a static table that ties each objectName, caption and menu list to a
 * handler, and each handler only passes the window's editor (and, for rule structuring, its
 * language) on to the structurecommands functions. installStructureCommands builds the actions
 * once per window; the child object named kRuleSet both marks the window as done and holds the
 * WindowRuleSet that the key-release hook passes on at each Enter. loadStructureTables reads the
 * program-wide operator switches and token table.
 */
#include "structure/structureinstall.h"

#include "document/documenthost.h"
#include "document/documentwindownames.h"
#include "document/sourceedit.h"
#include "document/documentwindow.h"
#include "platform/statusline.h"
#include "settings/editorsettings.h"
#include "structure/operatorformat.h"
#include "structure/pascalstructurer.h"
#include "structure/codelinecountdialog.h"
#include "structure/structurecommands.h"
#include "structure/structurenames.h"

#include <QAction>
#include <QMenu>
#include <QPointer>

using namespace DocumentWindowNames;
using namespace StructureNames;

namespace {

// The window's own copy of the rule set for indentation on Enter.
class RuleSetHolder : public QObject {
public:
    using QObject::QObject;
    // Starts unloaded and is filled by structureIndent at the first Enter; as a child of the
    // window it lives as long as the window.
    WindowRuleSet set;
};

// The lambdas capture the host pointer and ask it at each call, so the count dialog always sees
// the windows open at that moment; host must outlive them.
CodeCountDocuments hostDocuments(const DocumentHost *host)
{
    CodeCountDocuments d;
    d.active = [host]() -> SourceEdit * {
        // No active document window gives a null editor.
        DocumentWindow *f = host->activeDocumentWindow();
        return f ? f->editor : nullptr;
    };
    d.all = [host] {
        QList<SourceEdit *> list;
        for (DocumentWindow *f : host->documentWindows())
            list << f->editor;
        return list;
    };
    d.childWindowCount = [host] { return int(host->documentWindows().size()); };
    return d;
}

// The handlers run on the window's editor with the window's language.
void structureByRules(DocumentWindow *f) { structureEditorByRules(f->editor, f->language); }
void structurePascal(DocumentWindow *f) { structureEditorPascal(f->editor); }
void spaceOutPascalOperators(DocumentWindow *f) { spaceOutEditorPascalOperators(f->editor); }
void indentBraces(DocumentWindow *f) { indentEditorBraces(f->editor); }
void bracesOnOwnLines(DocumentWindow *f) { splitEditorBraces(f->editor); }
void formatCOperators(DocumentWindow *f) { formatEditorCOperators(f->editor); }
void structureAssembler(DocumentWindow *f) { structureEditorAssembler(f->editor); }
void countLinesOfCode(DocumentWindow *f) { countCodeLines(hostDocuments(f->host()), f->window()); }

} // namespace

CommandTable<DocumentWindow> structureCommands()
{
    // The array is static, so the rows are built once for all windows.
    static const Command<CommandHandler<DocumentWindow>> rows[] = {
        {kStructureByRules, "Strukturieren", {},
         {kSpecialMenu, kCJavaPopup, kPascalPopup, kHtmlPopup, kXmlPopup, kOthersPopup}, structureByRules},
        {kStructurePascal, "Pascal Strukturieren", {}, {kPascalPopup}, structurePascal},
        {kSpaceOutPascalOperators, "Operatoren in Leerzeichen einbetten", {}, {kPascalPopup}, spaceOutPascalOperators},
        {kIndentBraces, "Quelltext einrücken", {}, {kCJavaPopup}, indentBraces,
         "Rückt den Quelltext zwischen Braces {} ein."},
        {kBracesOnOwnLines, "Klammern in eine Zeile", {}, {kCJavaPopup}, bracesOnOwnLines,
         "Fügt Zeilenumbrüche ein, so dass Braces {} in einer  Zeile sind."},
        {kFormatCOperators, "Formatiere Operatoren", {}, {kCJavaPopup}, formatCOperators},
        {kStructureAssembler, "Assembler Strukturieren", {}, {kAssemblerPopup}, structureAssembler},
        {kCountCodeLines, "Zähle Quelltextzeilen ...", {}, {kSpecialMenu}, countLinesOfCode},
    };
    return rows;
}

void installStructureCommands(DocumentWindow *form)
{
    // The rule-set holder doubles as the installed marker, so a second call adds no duplicate
    // actions or Enter hooks.
    if (form->findChild<QObject *>(QLatin1String(kRuleSet), Qt::FindDirectChildrenOnly))
        return; // installed already
    buildCommands(form, structureCommands(), form);

    // Indentation on Enter, with the window's own rule set loaded at the first Enter.
    QPointer<DocumentWindow> f(form);
    auto *holder = new RuleSetHolder(form);
    holder->setObjectName(QLatin1String(kRuleSet));
    // With holder as the context object, the connection ends when the holder is destroyed.
    QObject::connect(form->editor, &SourceEdit::keyReleased, holder,
                     [f, holder](int key, Qt::KeyboardModifiers, quint32) {
                         // Only Return and Enter count, and only while the setting is on at the
                         // moment of the key release.
                         if ((key == Qt::Key_Return || key == Qt::Key_Enter) && editorSettings().structureIndent && f)
                             structureIndent(f->editor, f->language, holder->set);
                     });
}

void loadStructureTables()
{
    loadOperatorSwitches();
    // A non-empty notice, such as a cut table, is shown in the status line.
    const QString notice = loadTokenTable();
    if (!notice.isEmpty())
        showStatus(notice);
}
