/*
 * Implements the form in which a user defines a language for the general highlighter, previews it
 * on a code sample, and loads or saves it as a definition file. The dialog owns one working
 * GeneralHighlighter, m_syn, which a LexerAdapter shows in the read-only sample editor.
 * controlsToHighlighter copies the controls into m_syn on every change, and highlighterToControls
 * does the reverse after a load, guarded by m_updating. Word lists and the sample are edited in
 * the shared simple text form and stored straight into m_syn. Saving writes the controls and
 * m_syn's lists through the definition writers.
 */
#include "highlight/highlighterdefinitiondialog.h"

#include "document/textlines.h"
#include "highlight/highlighterdef.h"
#include "highlight/lexeradapter.h"
#include "highlight/generalhighlighter.h"
#include "platform/helpopener.h"
#include "platform/prompter.h"
#include "platform/simpletextdialog.h"
#include "settings/editorsettings.h"
#include "settings/folders.h"

#include <Qsci/qsciscintilla.h>
#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {
// Items of the comment list and the style each one stands for, in list order.
const struct {
    const char *caption;
    CommentStyle style;
} commentItems[] = {{"ANSI-PAscal (* *)", CsAnsiStyle}, {"Turbo Pascal { }", CsPasStyle},
                    {"C /* * /", CsCStyle},            {"C++ //", CsCPPStyle},
                    {"Assembler ;", CsAsmStyle},       {"Basic ' ", CsBasStyle}};

QPushButton *button(const QString &caption, const QString &name, QWidget *parent)
{
    auto *b = new QPushButton(caption, parent);
    b->setObjectName(name);
    // Auto-default is off so that a focused button does not become the default and catch Enter.
    b->setAutoDefault(false);
    return b;
}
} // namespace

HighlighterDefinitionDialog::HighlighterDefinitionDialog(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("THighlighterDefForn"));
    setWindowTitle(QStringLiteral("Highlighter definieren"));

    auto *main = new QHBoxLayout(this);
    auto *left = new QVBoxLayout;
    main->addLayout(left, 1);

    auto *names = new QGridLayout;
    languageNameEdit = new QLineEdit(this);
    languageNameEdit->setObjectName(QStringLiteral("Sprachbezeichnung"));
    filterStringEdit = new QLineEdit(this);
    filterStringEdit->setObjectName(QStringLiteral("Filterstring"));
    defaultExtensionEdit = new QLineEdit(this);
    defaultExtensionEdit->setObjectName(QStringLiteral("Standarderweiterung"));
    names->addWidget(new QLabel(QStringLiteral("Sprachbezeichnung:"), this), 0, 0);
    names->addWidget(languageNameEdit, 0, 1);
    names->addWidget(new QLabel(QStringLiteral("Filterstring:"), this), 1, 0);
    names->addWidget(filterStringEdit, 1, 1);
    names->addWidget(new QLabel(QStringLiteral("Standarderweiterung:"), this), 2, 0);
    names->addWidget(defaultExtensionEdit, 2, 1);
    left->addLayout(names);

    auto *commentBox = new QGroupBox(QStringLiteral("Kommentare"), this);
    auto *cl = new QVBoxLayout(commentBox);
    commentStyleList = new QListWidget(commentBox);
    commentStyleList->setObjectName(QStringLiteral("Kommentare"));
    // Rows are created in commentItems order, so row i and commentItems[i] describe the same
    // style. controlsToHighlighter, highlighterToControls and save all depend on that.
    for (const auto &item : commentItems) {
        auto *it = new QListWidgetItem(QString::fromUtf8(item.caption), commentStyleList);
        it->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable | Qt::ItemIsSelectable);
        it->setCheckState(Qt::Unchecked);
    }
    cl->addWidget(commentStyleList);
    left->addWidget(commentBox);

    detectPreprocessorBox = new QCheckBox(QStringLiteral("Erkenne Preprozessor"), this);
    detectPreprocessorBox->setObjectName(QStringLiteral("ErkennePreprozessor"));
    multiLineStringsBox = new QCheckBox(QStringLiteral("Mehrzeillige Strings"), this);
    multiLineStringsBox->setObjectName(QStringLiteral("MehrzeilligeStrings"));
    left->addWidget(detectPreprocessorBox);
    left->addWidget(multiLineStringsBox);

    auto *delimBox = new QGroupBox(QStringLiteral("Stringdelimiter"), this);
    delimBox->setObjectName(QStringLiteral("Stringdelimiter"));
    auto *dl = new QVBoxLayout(delimBox);
    auto *group = new QButtonGroup(this);
    const QString delimCaptions[3] = {QStringLiteral("Einfaches Anführungszeichen"),
                                      QStringLiteral("Doppeltes Anführungszeichen"),
                                      QStringLiteral("Beide Anführungszeichen")};
    for (int i = 0; i < 3; ++i) {
        stringDelimiterButtons[i] = new QRadioButton(delimCaptions[i], delimBox);
        stringDelimiterButtons[i]->setObjectName(QStringLiteral("Stringdelimiter%1").arg(i));
        // Button id i is the stored Stringdelimiter value: 0 single, 1 double, 2 both, matching
        // the captions.
        group->addButton(stringDelimiterButtons[i], i);
        dl->addWidget(stringDelimiterButtons[i]);
    }
    left->addWidget(delimBox);

    auto *right = new QVBoxLayout;
    main->addLayout(right, 2);
    auto *lists = new QHBoxLayout;
    keywordList = button(QStringLiteral("Schlüsselworte"), QStringLiteral("Schluesselworte"), this);
    parametersButton = button(QStringLiteral("Parameter"), QStringLiteral("Parameter"), this);
    operandsEdit = button(QStringLiteral("Operanden"), QStringLiteral("Operanden"), this);
    reservedWordsEdit = button(QStringLiteral("Reservierte Worte (2)"), QStringLiteral("ReservierteWorte"), this);
    codeSample = button(QStringLiteral("Codebeispiel"), QStringLiteral("Codebeispiel"), this);
    for (QPushButton *b : {keywordList, parametersButton, operandsEdit, reservedWordsEdit, codeSample})
        lists->addWidget(b);
    right->addLayout(lists);
    sampleEditor = new QsciScintilla(this);
    sampleEditor->setObjectName(QStringLiteral("Sample"));
    sampleEditor->setReadOnly(true);
    sampleEditor->setMinimumSize(420, 260);
    right->addWidget(sampleEditor, 1);
    auto *actions = new QHBoxLayout;
    loadButton = button(QStringLiteral("&Laden"), QStringLiteral("Laden"), this);
    saveAction = button(QStringLiteral("&Speichern"), QStringLiteral("Speichern"), this);
    closeButton = button(QStringLiteral("&Schließen"), QStringLiteral("Schliessen"), this);
    helpButton = button(QStringLiteral("&Hilfe"), QStringLiteral("Hilfe"), this);
    actions->addStretch();
    for (QPushButton *b : {loadButton, saveAction, closeButton, helpButton})
        actions->addWidget(b);
    right->addLayout(actions);

    connect(keywordList, &QPushButton::clicked, this, [this] { editWordList(0); });
    connect(parametersButton, &QPushButton::clicked, this, [this] { editWordList(1); });
    connect(operandsEdit, &QPushButton::clicked, this, [this] { editWordList(2); });
    connect(reservedWordsEdit, &QPushButton::clicked, this, [this] { editWordList(3); });
    connect(codeSample, &QPushButton::clicked, this, &HighlighterDefinitionDialog::editSample);
    connect(loadButton, &QPushButton::clicked, this, &HighlighterDefinitionDialog::load);
    connect(saveAction, &QPushButton::clicked, this, &HighlighterDefinitionDialog::save);
    connect(closeButton, &QPushButton::clicked, this, &HighlighterDefinitionDialog::closeWindow);
    connect(helpButton, &QPushButton::clicked, this, [] { openHelp(2103); });

    // Every change of a control shows at once in the sample.
    connect(commentStyleList, &QListWidget::itemChanged, this, &HighlighterDefinitionDialog::controlsToHighlighter);
    for (QCheckBox *c : {detectPreprocessorBox, multiLineStringsBox})
        connect(c, &QCheckBox::toggled, this, &HighlighterDefinitionDialog::controlsToHighlighter);
    for (QLineEdit *e : {languageNameEdit, filterStringEdit})
        connect(e, &QLineEdit::textEdited, this, &HighlighterDefinitionDialog::controlsToHighlighter);
    // Switching radios fires once for the button turned off and once for the one turned on.
    // Reacting only to the second avoids a double update.
    connect(group, &QButtonGroup::idToggled, this, [this](int, bool on) {
        if (on)
            controlsToHighlighter();
    });

    // A fresh highlighter fills the controls with its defaults and an empty extension until a file
    // is loaded.
    setWorkingHighlighter(new GeneralHighlighter(this));
    highlighterToControls(QString());
}

HighlighterDefinitionDialog::~HighlighterDefinitionDialog() = default;

void HighlighterDefinitionDialog::showEvent(QShowEvent *e)
{
    // The shared text form exists from the first show on and writes in the editor font.
    const EditorSettings &s = editorSettings();
    simpleTextForm().setMemoFont(s.fontName, s.fontSize);
    QDialog::showEvent(e);
}

void HighlighterDefinitionDialog::setWorkingHighlighter(GeneralHighlighter *h)
{
    // The sample's lexer refers to the highlighter: detach it before the old one goes.
    sampleEditor->setLexer(nullptr);
    // The lexer is rebuilt for every new highlighter because it is constructed around one.
    delete m_lexer;
    m_lexer = nullptr;
    // When the same highlighter is passed again, it must not be deleted before it is reused.
    if (m_syn && m_syn != h)
        delete m_syn;
    m_syn = h;
    // Reparenting ties the highlighter's lifetime to the dialog, whoever created it.
    m_syn->setParent(this);
    // Definitions carry no colours; the sample shows each word class in a colour of its own.
    m_syn->beginUpdate();
    m_syn->commentAttri()->setForeground(0x008000);
    m_syn->keyAttri()->setForeground(0x800000);
    m_syn->numberAttri()->setForeground(0x808000);
    m_syn->stringAttri()->setForeground(0x000080);
    m_syn->preprocessorAttri()->setForeground(0x008080);
    m_syn->parameterAttri()->setForeground(0x800080);
    m_syn->sysvariableAttri()->setForeground(0x000060);
    m_syn->operandsAttri()->setForeground(0x0060C0);
    m_syn->endUpdate();
    m_lexer = new LexerAdapter(m_syn, sampleEditor);
    const EditorSettings &s = editorSettings();
    // A font size of zero or less falls back to 9 points.
    QFont f(s.fontName, s.fontSize > 0 ? s.fontSize : 9);
    m_lexer->setFont(f);
    sampleEditor->setLexer(m_lexer);
    refreshSample();
}

void HighlighterDefinitionDialog::refreshSample()
{
    sampleEditor->setText(m_syn->sampleSource());
    // The text is set first so that the recolour covers the new sample.
    sampleEditor->recolor();
}

void HighlighterDefinitionDialog::controlsToHighlighter()
{
    // This is ignored while highlighterToControls fills the controls. Otherwise their itemChanged
    // and toggled signals would write half-updated values back.
    if (m_updating)
        return;
    m_syn->beginUpdate();
    CommentStyles styles = 0;
    for (int i = 0; i < commentStyleList->count(); ++i)
        if (commentStyleList->item(i)->checkState() == Qt::Checked)
            styles |= commentBit(commentItems[i].style);
    m_syn->setComments(styles);
    m_syn->setDetectPreprocessor(detectPreprocessorBox->isChecked());
    m_syn->stringMultiLine = multiLineStringsBox->isChecked();
    for (int i = 0; i < 3; ++i)
        if (stringDelimiterButtons[i]->isChecked())
            m_syn->setStringDelim(StringDelimiter(i));
    m_syn->setLanguageName(languageNameEdit->text());
    m_syn->setFilter(filterStringEdit->text());
    m_syn->notifyChanged(); // the string delimiter changes no state that repaints by itself
    m_syn->endUpdate();
}

void HighlighterDefinitionDialog::highlighterToControls(const QString &extension)
{
    // The flag stays set until every control is written; after that controlsToHighlighter works
    // again.
    m_updating = true;
    // All rows are cleared before the set bits are checked again, so styles missing from the
    // loaded highlighter do not stay ticked.
    for (int i = 0; i < commentStyleList->count(); ++i)
        commentStyleList->item(i)->setCheckState(Qt::Unchecked);
    for (int i = 0; i < commentStyleList->count(); ++i)
        if (m_syn->comments() & commentBit(commentItems[i].style))
            commentStyleList->item(i)->setCheckState(Qt::Checked);
    languageNameEdit->setText(m_syn->languageName());
    filterStringEdit->setText(m_syn->filter());
    defaultExtensionEdit->setText(extension);
    detectPreprocessorBox->setChecked(m_syn->detectPreprocessor());
    multiLineStringsBox->setChecked(m_syn->stringMultiLine);
    // The delimiter value is used as an index into the three radio buttons.
    stringDelimiterButtons[int(m_syn->stringDelim())]->setChecked(true);
    m_updating = false;
}

void HighlighterDefinitionDialog::editWordList(int which)
{
    static const char *const captions[] = {"Schlüsselwort eingeben", "Parameter eingeben", "Operanden eingeben",
                                           "Reservierte Wörter eingeben"};
    // which indexes captions, current and the switch below in the same order: 0 keywords, 1
    // parameters, 2 operands, 3 reserved words.
    const QStringList *current[] = {&m_syn->keyWords(), &m_syn->parameters(), &m_syn->operands(),
                                    &m_syn->sysvariables()};
    SimpleTextDialog &form = simpleTextForm();
    form.setWindowTitle(QString::fromUtf8(captions[which]));
    form.setLines(*current[which]);
    // Cancelling leaves the highlighter's list untouched.
    if (form.exec() != QDialog::Accepted)
        return;
    QStringList lines = form.lines();
    // Entries are split at blanks and commas, and empty ones are dropped, before the highlighter
    // sees them.
    splitWordList(lines);
    switch (which) {
    case 0: m_syn->setKeyWords(&lines); break;
    case 1: m_syn->setParameter(&lines); break;
    case 2: m_syn->setOperands(&lines); break;
    default: m_syn->setSysvariables(&lines); break;
    }
    // The shared form is given back the normalised lines that were stored.
    form.setLines(lines);
}

void HighlighterDefinitionDialog::editSample()
{
    SimpleTextDialog &form = simpleTextForm();
    form.setWindowTitle(QStringLiteral("Codebeispiel eingeben"));
    form.setText(m_syn->sampleSource());
    if (form.exec() != QDialog::Accepted)
        return;
    // Only the text is stored here; refreshSample then pushes it into the preview.
    m_syn->setSampleSource(form.text());
    refreshSample();
}

void HighlighterDefinitionDialog::load()
{
    FileDialogRequest r;
    r.title = QStringLiteral("Highlighterdefinition laden");
    r.directory = folders().highlighters;
    r.defaultSuffix = QStringLiteral("def");
    r.filters = QStringList{QStringLiteral("Highlighterdefinitionen (*.def)")};
    r.mustExist = true;
    const QStringList files = prompter().openFiles(r);
    // An empty list leaves the dialog as it was.
    if (files.isEmpty())
        return;
    // Only the first chosen file is loaded, and save offers its name again.
    m_saveFileName = files.first();
    QString extension;
    // The new highlighter replaces and deletes the previous working one. The controls are then
    // refilled, including the extension read from the file.
    setWorkingHighlighter(readHighlighterDefinition(m_saveFileName, this, &extension));
    highlighterToControls(extension);
}

void HighlighterDefinitionDialog::save()
{
    FileDialogRequest r;
    r.title = QStringLiteral("Speichern");
    r.directory = folders().highlighters;
    r.defaultSuffix = QStringLiteral("def");
    r.filters = QStringList{QStringLiteral("Highlighter (*.def)")};
    r.fileName = m_saveFileName;
    r.mustExist = false;
    const QString file = prompter().saveFile(r);
    if (file.isEmpty())
        return;
    m_saveFileName = file;

    // The sample is split into lines to become the Example list. Header, options and comments come
    // from the controls, and the word lists come from m_syn.
    const QStringList sample = TextLines::split(m_syn->sampleSource());
    auto checked = [this](CommentStyle s) {
        for (int i = 0; i < commentStyleList->count(); ++i)
            if (commentItems[i].style == s)
                return commentStyleList->item(i)->checkState() == Qt::Checked;
        return false;
    };
    // With no radio checked, the file gets 2, which is read back as both quote kinds.
    int delim = 2;
    for (int i = 0; i < 3; ++i)
        if (stringDelimiterButtons[i]->isChecked())
            delim = i;
    QString error;
    // The header must go first because it sets the current definition file that every later writer
    // opens. The chain stops at the first failure, whose reason is then in error.
    const bool ok =
        writeDefinitionHeader(file, languageNameEdit->text(), filterStringEdit->text(), defaultExtensionEdit->text(), &error)
        && writeDefinitionOptions(detectPreprocessorBox->isChecked(), multiLineStringsBox->isChecked(), delim, &error)
        && writeDefinitionList(QStringLiteral("Example"), sample, &error)
        && writeDefinitionList(QStringLiteral("Keywords"), m_syn->keyWords(), &error)
        && writeDefinitionList(QStringLiteral("Operanden"), m_syn->operands(), &error)
        && writeDefinitionList(QStringLiteral("Parameter"), m_syn->parameters(), &error)
        && writeDefinitionList(QStringLiteral("Reserved"), m_syn->sysvariables(), &error)
        && writeDefinitionComments(checked(CsAnsiStyle), checked(CsCStyle), checked(CsCPPStyle),
                                   checked(CsBasStyle), checked(CsPasStyle), checked(CsAsmStyle), &error);
    if (!ok)
        prompter().showMessage(error, MsgType::Error);
}

void HighlighterDefinitionDialog::closeWindow()
{
    // The callback handed to showHighlighterDefinitionForm runs before accept, and only when one
    // was set.
    if (onRebuildAssignments)
        onRebuildAssignments();
    accept();
}

void showHighlighterDefinitionForm(QWidget *parent, const std::function<void()> &rebuildAssignments)
{
    // One form is kept across calls. The QPointer becomes null if the form is destroyed, for
    // example together with its first parent, and the next call then builds a new one.
    static QPointer<HighlighterDefinitionDialog> form;
    if (!form) {
        form = new HighlighterDefinitionDialog(parent);
        // Closing hides the form instead of deleting it, so its loaded definition and file name
        // survive to the next call.
        form->setAttribute(Qt::WA_DeleteOnClose, false);
    }
    // The callback is replaced on each call, and a parent passed later is ignored while the form
    // exists.
    form->onRebuildAssignments = rebuildAssignments;
    form->exec();
}
