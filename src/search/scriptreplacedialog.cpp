/*
 * Drives the shared script dialog. A three-column table mirrors the private step list, and each
 * button edits, loads, saves, runs or previews that list. Steps are edited in
 * ExtendedReplaceDialog; its accepted settings are read back from the global searchRecord() and
 * stored through ReplaceScript::stored. Callers fill workText, workName, workIsSelection and the
 * allFiles and allSources callbacks before exec, and read replacements and workText afterwards.
 * Previews run ScriptPreview on copies and colour the report by line prefix.
 */
#include "search/scriptreplacedialog.h"

#include "platform/prompter.h"
#include "search/replacescript.h"
#include "search/searchbreaks.h"
#include "search/extendedreplacedialog.h"
#include "settings/folders.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileInfo>
#include <QFontDatabase>
#include <QLabel>
#include <QPlainTextEdit>
#include <QSyntaxHighlighter>
#include <QGridLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {
// The single dialog used by instance(), destroyInstance() and the destructor.
ScriptReplaceDialog *g_instance = nullptr;

// Colours the preview: documents in bold, removed lines red, added lines green, hunk heads blue.
class PreviewHighlighter : public QSyntaxHighlighter {
public:
    using QSyntaxHighlighter::QSyntaxHighlighter;

protected:
    void highlightBlock(const QString &line) override
    {
        QTextCharFormat f;
        // Order matters: the "+++" and "---" file heads are tested before a single "+" or "-", so
        // they turn bold instead of coloured.
        if (line.startsWith(QLatin1String("Dokument:")))
            f.setFontWeight(QFont::Bold);
        else if (line.startsWith(QLatin1String("@@")))
            f.setForeground(QColor(0x1f, 0x4e, 0xa8));
        else if (line.startsWith(QLatin1String("+++")) || line.startsWith(QLatin1String("---")))
            f.setFontWeight(QFont::Bold);
        else if (line.startsWith(u'+'))
            f.setForeground(QColor(0x1a, 0x7f, 0x37));
        else if (line.startsWith(u'-'))
            f.setForeground(QColor(0xb3, 0x1d, 0x28));
        else
            return;
        // The format covers the whole line; a line with no known prefix returned earlier and keeps
        // the default look.
        setFormat(0, int(line.size()), f);
    }
};
const QString ScriptFilter = QStringLiteral("Scripte (*.obj)");
} // namespace

ScriptReplaceDialog *ScriptReplaceDialog::instance()
{
    if (!g_instance)
        g_instance = new ScriptReplaceDialog;
    return g_instance;
}

void ScriptReplaceDialog::destroyInstance()
{
    delete g_instance;
    g_instance = nullptr;
}

ScriptReplaceDialog::ScriptReplaceDialog(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("SkriptErsetzenDialog"));
    setWindowTitle(QStringLiteral("Suchen und Ersetzen - Skript"));
    // The default script path in the settings folder; a successful load or save replaces it with
    // the file last used.
    scriptFile = folders().settings + QStringLiteral("SuchenErsetzen.obj");

    auto *h = new QHBoxLayout(this);
    actionTable = new QTableWidget(0, 3, this);
    actionTable->setObjectName(QStringLiteral("Aktionen"));
    actionTable->setHorizontalHeaderLabels({QStringLiteral("Nr."), QStringLiteral("Suchtext"), QStringLiteral("Ersetztext")});
    actionTable->verticalHeader()->hide();
    actionTable->setSelectionBehavior(QAbstractItemView::SelectRows);
    actionTable->setSelectionMode(QAbstractItemView::SingleSelection);
    actionTable->setEditTriggers(QAbstractItemView::NoEditTriggers);
    h->addWidget(actionTable, 1);

    auto *v = new QVBoxLayout;
    // None of these buttons becomes the default when it has focus, so pressing Enter does not
    // trigger whichever button was focused last.
    auto button = [this, v](const char *name, const QString &caption, void (ScriptReplaceDialog::*slot)()) {
        auto *b = new QPushButton(caption, this);
        b->setObjectName(QLatin1String(name));
        b->setAutoDefault(false);
        connect(b, &QPushButton::clicked, this, slot);
        v->addWidget(b);
        return b;
    };
    button("btnAnfuegen", QStringLiteral("&Anfügen"), &ScriptReplaceDialog::appendEntry);
    button("btnErsetzen", QStringLiteral("Ersetzen"), &ScriptReplaceDialog::replace);
    button("btnLoeschen", QStringLiteral("&Löschen"), &ScriptReplaceDialog::deleteEntry);
    button("btnLeeren", QStringLiteral("Leeren"), &ScriptReplaceDialog::clearScript);
    v->addSpacing(12);
    button("btnLaden", QStringLiteral("&Laden"), &ScriptReplaceDialog::load);
    button("btnSpeichern", QStringLiteral("&Speichern"), &ScriptReplaceDialog::save);
    v->addSpacing(12);
    button("btnAusfuehren", QStringLiteral("&Ausführen"), &ScriptReplaceDialog::runScript);
    button("btnAlleDateien", QStringLiteral("&Alle Dateien"), &ScriptReplaceDialog::runScriptOnAllFiles);
    v->addSpacing(12);
    button("btnVorschau", QStringLiteral("&Vorschau"), &ScriptReplaceDialog::showPreview);
    v->addStretch();
    auto *close = new QPushButton(QStringLiteral("Schließen"), this);
    close->setObjectName(QStringLiteral("btnSchliessen"));
    close->setAutoDefault(false);
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    v->addWidget(close);
    h->addLayout(v);
    resize(640, 380);
    refreshGrid();
}

ScriptReplaceDialog::~ScriptReplaceDialog()
{
    if (g_instance == this)
        g_instance = nullptr;
}

void ScriptReplaceDialog::resizeEvent(QResizeEvent *e)
{
    QDialog::resizeEvent(e);
    layoutColumns();
}

void ScriptReplaceDialog::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    // Before the first show the table has no real width yet, so the widths are set again once the
    // dialog is shown.
    layoutColumns();
}

void ScriptReplaceDialog::layoutColumns()
{
    actionTable->setColumnWidth(0, 48);
    // Each text column gets half the table width less 30 pixels, but at least 40: a 600-pixel
    // table gives 270 for each.
    const int w = qMax(40, actionTable->width() / 2 - 30);
    actionTable->setColumnWidth(1, w);
    actionTable->setColumnWidth(2, w);
}

void ScriptReplaceDialog::refreshGrid()
{
    // The selected row is read before setRowCount can drop it, and is selected again only if that
    // step still exists.
    const int keep = selectedStep();
    // setRowCount keeps the existing rows and setItem replaces their items, so the table ends with
    // exactly one row per step.
    actionTable->setRowCount(int(m_steps.size()));
    for (int i = 0; i < m_steps.size(); ++i) {
        actionTable->setItem(i, 0, new QTableWidgetItem(QStringLiteral("%1:").arg(i + 1)));
        // Breaks show as in the search fields, so that each step keeps to one row.
        actionTable->setItem(i, 1, new QTableWidgetItem(SearchBreaks::toField(m_steps[i].searchText)));
        actionTable->setItem(i, 2, new QTableWidgetItem(SearchBreaks::toField(m_steps[i].replaceText)));
    }
    if (keep >= 0 && keep < m_steps.size())
        actionTable->selectRow(keep);
}

int ScriptReplaceDialog::selectedStep() const
{
    const QList<QTableWidgetItem *> sel = actionTable->selectedItems();
    if (sel.isEmpty())
        return -1;
    // Selection is by single row, so the row of the first selected item is the step; a row past
    // the end of the list gives -1.
    const int row = sel.first()->row();
    return row < m_steps.size() ? row : -1;
}

void ScriptReplaceDialog::setSteps(const QList<SearchRecord> &steps)
{
    m_steps.clear();
    // Steps beyond MaxSteps are dropped without a message, unlike in appendStep. Each kept step
    // goes through stored, as on every other path.
    for (const SearchRecord &r : steps.mid(0, ReplaceScript::MaxSteps))
        m_steps << ReplaceScript::stored(r);
    // Without clearing the selection, refreshGrid would select the old row index in the new list.
    actionTable->clearSelection();
    refreshGrid();
}

bool ScriptReplaceDialog::appendStep(const SearchRecord &rec)
{
    if (m_steps.size() >= ReplaceScript::MaxSteps) {
        prompter().messageDlg(
            QStringLiteral("%1 Einträge erreicht. Keine weiteren Einträge können hinzugefügt werden.")
                .arg(ReplaceScript::MaxSteps),
            MsgType::Error, MsgButtons::Ok);
        return false;
    }
    m_steps << ReplaceScript::stored(rec);
    refreshGrid();
    return true;
}

void ScriptReplaceDialog::appendEntry()
{
    if (m_steps.size() >= ReplaceScript::MaxSteps) {
        // The list is full, so appendStep with an empty record only shows the limit message. The
        // check comes before the editing dialog opens, so no one fills in fields that cannot be
        // stored.
        appendStep({}); // shows the error
        return;
    }
    // execute(true) edits the global search record, and that record is appended only when the
    // dialog is accepted.
    if (ExtendedReplaceDialog::instance()->execute(true))
        appendStep(searchRecord());
}

void ScriptReplaceDialog::replace()
{
    const int i = selectedStep();
    if (i < 0) {
        prompter().messageDlg(QStringLiteral("Bitte zuerst einen Eintrag markieren den sie ändern wollen!"),
                              MsgType::Error, MsgButtons::Ok);
        return;
    }
    ExtendedReplaceDialog *d = ExtendedReplaceDialog::instance();
    // The editing dialog starts from the chosen step. On acceptance, the global record replaces
    // that step in place.
    d->loadRecord(m_steps[i]);
    if (d->execute(true)) {
        m_steps[i] = ReplaceScript::stored(searchRecord());
        refreshGrid();
    }
}

void ScriptReplaceDialog::deleteEntry()
{
    const int i = selectedStep();
    if (i < 0) {
        prompter().messageDlg(QStringLiteral("Es muss eine Zeile mit Daten markiert sein!"), MsgType::Error,
                              MsgButtons::Ok);
        return;
    }
    m_steps.removeAt(i);
    // Otherwise the step that moved up into the deleted row would be left selected.
    actionTable->clearSelection();
    refreshGrid();
}

void ScriptReplaceDialog::clearScript()
{
    m_steps.clear();
    refreshGrid();
}

void ScriptReplaceDialog::load()
{
    FileDialogRequest req;
    req.title = QStringLiteral("Skript laden");
    req.filters = {ScriptFilter};
    req.directory = folders().settings;
    req.fileName = scriptFile;
    req.mustExist = true;
    const QStringList files = prompter().openFiles(req);
    if (files.isEmpty())
        return;
    const auto res = ReplaceScript::load(files.first());
    // On failure the current steps and script path stay as they were.
    if (!res.ok) {
        prompter().messageDlg(res.error, MsgType::Error, MsgButtons::Ok);
        return;
    }
    m_steps = res.steps;
    scriptFile = files.first();
    actionTable->clearSelection();
    refreshGrid();
    // The notice comes after the grid, so the shortened list is already on screen.
    if (res.truncated)
        prompter().messageDlg(
            QStringLiteral("Das Skript enthält mehr als %1 Einträge. Nur die ersten %1 wurden geladen.")
                .arg(ReplaceScript::MaxSteps),
            MsgType::Information, MsgButtons::Ok);
}

void ScriptReplaceDialog::save()
{
    FileDialogRequest req;
    req.title = QStringLiteral("Skript speichern");
    req.filters = {ScriptFilter};
    req.directory = folders().settings;
    req.fileName = scriptFile;
    req.defaultSuffix = QStringLiteral("obj");
    req.mustExist = false;
    QString name = prompter().saveFile(req);
    if (name.isEmpty())
        return;
    // A name without a suffix gets .obj even when the file dialog did not add defaultSuffix.
    if (QFileInfo(name).suffix().isEmpty())
        name += QStringLiteral(".obj");
    const QString error = ReplaceScript::save(name, m_steps);
    if (!error.isEmpty()) {
        prompter().messageDlg(error, MsgType::Error, MsgButtons::Ok);
        return;
    }
    // The path is remembered only after the save succeeded.
    scriptFile = name;
}

void ScriptReplaceDialog::runScript()
{
    QString error;
    // The script changes workText in place with an empty file name; a count above zero tells the
    // caller to write workText back into the editor.
    replacements = ReplaceScript::run(m_steps, workText, QString(), &error);
    if (!error.isEmpty())
        prompter().messageDlg(error, MsgType::Error, MsgButtons::Ok);
    prompter().messageDlg(QStringLiteral("%1 Ersetzungen durchgeführt.").arg(replacements), MsgType::Information,
                          MsgButtons::Ok);
}

void ScriptReplaceDialog::runScriptOnAllFiles()
{
    // allFiles is set by the caller only while the dialog runs; without it nothing runs and 0 is
    // reported.
    const int total = allFiles ? allFiles(m_steps) : 0;
    // Every window, this one included, has been written already: Zeile must not overwrite it.
    replacements = 0;
    prompter().messageDlg(QStringLiteral("%1 Ersetzungen durchgeführt.").arg(total), MsgType::Information,
                          MsgButtons::Ok);
    // Closes the dialog after a run over all files.
    accept();
}

QString ScriptReplaceDialog::previewReport(bool allDocuments) const
{
    QList<ScriptPreview::Source> sources;
    // The all-documents scope works only when allSources is set; otherwise, and for the
    // current-document scope, the single document built from workText is previewed.
    if (allDocuments && allSources)
        sources = allSources();
    else
        sources << ScriptPreview::Source{workName, workText, workIsSelection};
    QList<ScriptPreview::Result> results;
    for (const ScriptPreview::Source &src : sources)
        results << ScriptPreview::preview(m_steps, src);
    // Reached only when allSources returned no document.
    if (results.isEmpty())
        return QStringLiteral("Keine offenen Dokumente.\n");
    return ScriptPreview::report(m_steps, results);
}

void ScriptReplaceDialog::showPreview()
{
    // A new modal dialog on the stack each time, so the view and its highlighter go with it when
    // exec returns.
    QDialog dlg(this);
    dlg.setObjectName(QStringLiteral("SkriptVorschau"));
    dlg.setWindowTitle(QStringLiteral("Vorschau - Suchen und Ersetzen - Skript"));
    auto *v = new QVBoxLayout(&dlg);
    auto *row = new QHBoxLayout;
    auto *scopeLabel = new QLabel(QStringLiteral("&Bereich:"), &dlg);
    auto *scope = new QComboBox(&dlg);
    scope->setObjectName(QStringLiteral("cbBereich"));
    scope->addItem(QStringLiteral("Aktuelles Dokument"));
    // The second entry exists only when allSources is set, so index 1 always means all open files.
    if (allSources)
        scope->addItem(QStringLiteral("Alle offenen Dateien"));
    scopeLabel->setBuddy(scope);
    row->addWidget(scopeLabel);
    row->addWidget(scope);
    row->addStretch();
    v->addLayout(row);
    auto *view = new QPlainTextEdit(&dlg);
    view->setObjectName(QStringLiteral("vorschau"));
    view->setReadOnly(true);
    view->setLineWrapMode(QPlainTextEdit::NoWrap);
    view->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    // The highlighter is a child of the view's document and is destroyed with it.
    new PreviewHighlighter(view->document());
    v->addWidget(view, 1);
    auto *buttons = new QDialogButtonBox(&dlg);
    auto *close = buttons->addButton(QStringLiteral("Schließen"), QDialogButtonBox::RejectRole);
    close->setObjectName(QStringLiteral("btnSchliessen"));
    connect(buttons, &QDialogButtonBox::rejected, &dlg, &QDialog::reject);
    v->addWidget(buttons);
    // The report is rebuilt from the current steps each time the scope changes, and once right
    // away.
    auto refresh = [this, view, scope] { view->setPlainText(previewReport(scope->currentIndex() == 1)); };
    connect(scope, &QComboBox::currentIndexChanged, &dlg, refresh);
    refresh();
    dlg.resize(720, 480);
    dlg.exec();
}
