/*
 * Implements the Qt prompter and its helpers. Each question first checks the flag set by
 * cancelAllDialogs and, while it is on, returns its cancel answer without showing anything.
 * Otherwise it builds a dialog parented to the active window, runs it modally with exec and maps
 * the result back to the Prompter types. Message and input boxes live on the heap behind a
 * QPointer, so if a parent is deleted during exec it takes the dialog with it, and the question is
 * then answered as cancelled. Colour values and file filters are converted between the settings'
 * forms and Qt's.
 */
#include "platform/qtprompter.h"

#include "platform/helpopener.h"

#include <QApplication>
#include <QButtonGroup>
#include <QColorDialog>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFontDialog>
#include <QInputDialog>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QStyle>
#include <QPointer>
#include <QVBoxLayout>

namespace {
// Set by cancelAllDialogs; while true, every QtPrompter method returns its cancel answer at once.
bool g_cancelled = false;

// May be null when no window of the application is active; the dialog then opens without a parent.
QWidget *dialogParent() { return QApplication::activeWindow(); }

// Dialogs are made on the heap and watched: a parent destroyed while the dialog is open (a
// window closed from a nested event loop) deletes the dialog with it, which would delete a
// dialog on the stack twice.
// A message box of our own: Qt's QMessageBox closes on every button, but "&Hilfe" must open
// the help page and leave the question open.
class MessageDialog : public QDialog {
public:
    // Puts the icon beside the text and a right-aligned row of buttons below them; SetFixedSize
    // keeps the box at the size of its content.
    MessageDialog(QWidget *parent, const QString &title, QStyle::StandardPixmap icon, const QString &text)
        : QDialog(parent)
    {
        setWindowTitle(title);
        auto *iconLabel = new QLabel(this);
        const int size = style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, this);
        iconLabel->setPixmap(style()->standardIcon(icon, nullptr, this).pixmap(size, size));
        iconLabel->setAlignment(Qt::AlignTop);
        // Messages break lines with a lone CR as well; a label breaks only at LF.
        QString shown = text;
        shown.replace(QLatin1String("\r\n"), QLatin1String("\n")).replace(u'\r', u'\n');
        auto *textLabel = new QLabel(shown, this);
        textLabel->setTextInteractionFlags(Qt::TextSelectableByMouse);
        // Short texts stay on one line; texts over 80 characters wrap, so a long message does not
        // make a very wide box.
        textLabel->setWordWrap(text.size() > 80);
        auto *top = new QHBoxLayout;
        top->addWidget(iconLabel);
        top->addWidget(textLabel, 1);
        m_buttons = new QHBoxLayout;
        // The stretch comes first so every answer button added later sits on the right.
        m_buttons->addStretch();
        auto *layout = new QVBoxLayout(this);
        layout->addLayout(top);
        layout->addLayout(m_buttons);
        layout->setSizeConstraint(QLayout::SetFixedSize);
    }

    // Each answer button stores its answer and closes the box with accept; messageDlg makes the
    // first returned button the default.
    QPushButton *addAnswer(const QString &caption, MsgAnswer answer)
    {
        auto *b = new QPushButton(caption, this);
        m_buttons->addWidget(b);
        connect(b, &QPushButton::clicked, this, [this, answer] {
            m_answer = answer;
            accept();
        });
        return b;
    }
    void addHelp(int context)
    {
        auto *b = new QPushButton(QStringLiteral("&Hilfe"), this);
        // Not auto-default, so it does not become the Enter button when it gets focus.
        b->setAutoDefault(false);
        m_buttons->addWidget(b);
        // Opening help neither closes the dialog nor changes its answer.
        connect(b, &QPushButton::clicked, this, [context] { openHelp(context); });
    }
    // Escape and the window's close button give this answer.
    void setEscapeAnswer(MsgAnswer a) { m_answer = a; }
    MsgAnswer answer() const { return m_answer; }

private:
    QHBoxLayout *m_buttons;
    // Overwritten by setEscapeAnswer; when the box closes without an answer button, for example
    // with Escape, this value stays the answer.
    MsgAnswer m_answer = MsgAnswer::Ok;
};

// German window title per message type; an out-of-range value gives an empty title.
QString messageTitle(MsgType type)
{
    switch (type) {
    case MsgType::Error: return QStringLiteral("Fehler");
    case MsgType::Information: return QStringLiteral("Information");
    case MsgType::Confirmation: return QStringLiteral("Bestätigung");
    case MsgType::Warning: return QStringLiteral("Warnung");
    }
    return {};
}

QStyle::StandardPixmap messageIcon(MsgType type)
{
    switch (type) {
    case MsgType::Error: return QStyle::SP_MessageBoxCritical;
    case MsgType::Information: return QStyle::SP_MessageBoxInformation;
    case MsgType::Confirmation: return QStyle::SP_MessageBoxQuestion;
    case MsgType::Warning: return QStyle::SP_MessageBoxWarning;
    }
    return QStyle::SP_MessageBoxInformation;
}

// Converts each filter with qtFileFilter and keeps their order, so indices still match
// FileDialogRequest::filterIndex.
QStringList qtFilters(const QStringList &filters)
{
    QStringList out;
    for (const QString &f : filters)
        out << qtFileFilter(f);
    return out;
}

void prepareFileDialog(QFileDialog &dlg, const FileDialogRequest &r)
{
    dlg.setWindowTitle(r.title);
    const QStringList filters = qtFilters(r.filters);
    if (!filters.isEmpty()) {
        dlg.setNameFilters(filters);
        // filterIndex is clamped into the list: with three filters, 5 selects the third and -1 the
        // first.
        dlg.selectNameFilter(filters.value(qBound(0, r.filterIndex, int(filters.size()) - 1)));
    }
    if (!r.directory.isEmpty())
        dlg.setDirectory(r.directory);
    if (!r.fileName.isEmpty())
        dlg.selectFile(r.fileName);
    // An empty defaultSuffix clears it, so Qt appends no suffix.
    dlg.setDefaultSuffix(r.defaultSuffix);
}

void readBackFilter(const QFileDialog &dlg, FileDialogRequest &r)
{
    // Finds the chosen Qt filter's index by converting the request's filters again; a filter not
    // found leaves filterIndex as it was.
    const int i = qtFilters(r.filters).indexOf(dlg.selectedNameFilter());
    if (i >= 0)
        r.filterIndex = i;
}

// Maps the low byte of a system colour value to a palette role; unlisted indices fall back to
// Window.
QPalette::ColorRole systemColorRole(quint32 index)
{
    switch (index) {
    case 4: return QPalette::Window;           // menu
    case 5: return QPalette::Base;             // window background
    case 7: return QPalette::WindowText;       // menu text
    case 8: return QPalette::Text;             // window text
    case 13: return QPalette::Highlight;
    case 14: return QPalette::HighlightedText;
    case 15: return QPalette::Button;
    case 16: return QPalette::Mid;             // button shadow
    case 18: return QPalette::ButtonText;
    case 20: return QPalette::Light;           // button highlight
    case 21: return QPalette::Shadow;
    case 22: return QPalette::Midlight;
    case 23: return QPalette::ToolTipText;
    case 24: return QPalette::ToolTipBase;
    default: return QPalette::Window;
    }
}
} // namespace

QColor colorFromValue(quint32 value)
{
    // A top byte of 0xFF marks a system colour, so 0xFF00000D takes the palette's Highlight.
    // Otherwise the bytes are red, green and blue from the low end: 0x00336699 gives red 0x99,
    // green 0x66, blue 0x33.
    if ((value & 0xFF000000u) == 0xFF000000u)
        return QApplication::palette().color(systemColorRole(value & 0xFFu));
    return QColor(int(value & 0xFF), int((value >> 8) & 0xFF), int((value >> 16) & 0xFF));
}

quint32 valueFromColor(const QColor &c)
{
    // The inverse of the RGB branch of colorFromValue: alpha is dropped and the top byte is always
    // 0, so a system colour value is never produced.
    return quint32(c.red()) | (quint32(c.green()) << 8) | (quint32(c.blue()) << 16);
}

QString qtFileFilter(const QString &filter)
{
    QString name = filter;
    QString patterns;
    // A '|' separates name and patterns. Without one, the patterns must be inside the last
    // parentheses, which end the text; otherwise the filter is returned unchanged.
    const qsizetype bar = filter.indexOf(u'|');
    if (bar >= 0) {
        name = filter.left(bar).trimmed();
        patterns = filter.mid(bar + 1);
    } else {
        const qsizetype open = filter.lastIndexOf(u'(');
        if (open < 0 || !filter.endsWith(u')'))
            return filter;
        name = filter.left(open).trimmed();
        // From "Pascal (*.pas;*.pp)", open is 7, which gives the name "Pascal" and the patterns
        // "*.pas;*.pp".
        patterns = filter.mid(open + 1, filter.size() - open - 2);
    }
    // Semicolons and whitespace both separate patterns and empty pieces are dropped; "*.*" becomes
    // "*" so that files without a dot match as well.
    QStringList list = patterns.split(QRegularExpression(QStringLiteral("[;\\s]+")), Qt::SkipEmptyParts);
    for (QString &p : list)
        if (p == QLatin1String("*.*"))
            p = QStringLiteral("*");
    return name + QStringLiteral(" (") + list.join(u' ') + u')';
}

// Turning it on rejects or closes the modal widgets one after another, topmost first; turning it
// off only clears the flag, so later questions are shown again.
void cancelAllDialogs(bool on)
{
    g_cancelled = on;
    if (!on)
        return;
    while (QWidget *modal = QApplication::activeModalWidget()) {
        if (auto *dlg = qobject_cast<QDialog *>(modal))
            dlg->reject();
        else
            modal->close();
        // Stops when a widget is still the active modal one after reject or close, so a widget
        // that refuses to close cannot make this loop forever.
        if (QApplication::activeModalWidget() == modal)
            break;
    }
}

bool dialogsCancelled() { return g_cancelled; }

namespace {
// The answer for Escape and for questions skipped while dialogs are cancelled; it is the same as
// the base Prompter's answers.
MsgAnswer escapeAnswer(MsgButtons buttons)
{
    switch (buttons) {
    case MsgButtons::Ok: return MsgAnswer::Ok;
    case MsgButtons::YesNo: return MsgAnswer::No;
    case MsgButtons::YesNoCancel: return MsgAnswer::Cancel;
    case MsgButtons::YesNoAbort: return MsgAnswer::Abort;
    }
    return MsgAnswer::Cancel;
}
} // namespace

MsgAnswer QtPrompter::messageDlg(const QString &text, MsgType type, MsgButtons buttons, int helpContext)
{
    const MsgAnswer cancel = escapeAnswer(buttons);
    if (g_cancelled)
        return cancel;
    // Made on the heap and watched by the guard below, because the parent may be destroyed during
    // exec.
    auto *box = new MessageDialog(dialogParent(), messageTitle(type), messageIcon(type), text);
    QPushButton *first = nullptr;
    switch (buttons) {
    case MsgButtons::Ok:
        first = box->addAnswer(QStringLiteral("OK"), MsgAnswer::Ok);
        break;
    case MsgButtons::YesNo:
        first = box->addAnswer(QStringLiteral("&Ja"), MsgAnswer::Yes);
        box->addAnswer(QStringLiteral("&Nein"), MsgAnswer::No);
        break;
    case MsgButtons::YesNoCancel:
        first = box->addAnswer(QStringLiteral("&Ja"), MsgAnswer::Yes);
        box->addAnswer(QStringLiteral("&Nein"), MsgAnswer::No);
        box->addAnswer(QStringLiteral("Abbrechen"), MsgAnswer::Cancel);
        break;
    case MsgButtons::YesNoAbort:
        first = box->addAnswer(QStringLiteral("&Ja"), MsgAnswer::Yes);
        box->addAnswer(QStringLiteral("&Nein"), MsgAnswer::No);
        box->addAnswer(QStringLiteral("&Abbrechen"), MsgAnswer::Abort);
        break;
    }
    box->setEscapeAnswer(cancel);
    // Every case sets first, so the first answer button ("OK" or "&Ja") is the default and has
    // focus.
    first->setDefault(true);
    first->setFocus();
    // A help context of 0 means no help button.
    if (helpContext != 0)
        box->addHelp(helpContext);
    QPointer<MessageDialog> guard(box);
    box->exec();
    // The dialog was deleted with its parent during exec, so its answer is gone and the cancel
    // answer is returned.
    if (!guard)
        return cancel;
    const MsgAnswer answer = box->answer();
    delete box;
    return answer;
}

std::optional<QString> QtPrompter::inputBox(const QString &caption, const QString &prompt, const QString &value)
{
    if (g_cancelled)
        return std::nullopt;
    auto *dlg = new QInputDialog(dialogParent());
    dlg->setWindowTitle(caption);
    dlg->setLabelText(prompt);
    dlg->setTextValue(value);
    dlg->setOkButtonText(QStringLiteral("OK"));
    dlg->setCancelButtonText(QStringLiteral("Abbrechen"));
    QPointer<QInputDialog> guard(dlg);
    const bool accepted = dlg->exec() == QDialog::Accepted;
    // Same guard as in messageDlg: a dialog destroyed during exec counts as cancelled.
    if (!guard)
        return std::nullopt;
    // The text is read before the delete and returned only if the dialog was accepted.
    const QString text = dlg->textValue();
    delete dlg;
    if (!accepted)
        return std::nullopt;
    return text;
}

QStringList QtPrompter::openFiles(FileDialogRequest &request)
{
    if (g_cancelled)
        return {};
    QFileDialog dlg(dialogParent());
    dlg.setAcceptMode(QFileDialog::AcceptOpen);
    // Choosing several files always requires existing files; mustExist matters only for a single
    // file.
    if (request.multiple)
        dlg.setFileMode(QFileDialog::ExistingFiles);
    else
        dlg.setFileMode(request.mustExist ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    prepareFileDialog(dlg, request);
    if (dlg.exec() != QDialog::Accepted)
        return {};
    // The filter the user chose is written back into the request only when the dialog was
    // accepted.
    readBackFilter(dlg, request);
    return dlg.selectedFiles();
}

QString QtPrompter::saveFile(FileDialogRequest &request)
{
    if (g_cancelled)
        return {};
    QFileDialog dlg(dialogParent());
    dlg.setAcceptMode(QFileDialog::AcceptSave);
    dlg.setFileMode(QFileDialog::AnyFile);
    // The program asks about overwriting itself, depending on its settings.
    dlg.setOption(QFileDialog::DontConfirmOverwrite);
    prepareFileDialog(dlg, request);
    if (dlg.exec() != QDialog::Accepted)
        return {};
    readBackFilter(dlg, request);
    // Only the first selected file is returned.
    return dlg.selectedFiles().value(0);
}

TaskDialogResult QtPrompter::taskDialog(const TaskDialogRequest &request)
{
    if (g_cancelled)
        return {false, request.defaultRadio};
    QDialog dlg(dialogParent());
    dlg.setWindowTitle(request.title);
    auto *layout = new QVBoxLayout(&dlg);
    auto *instruction = new QLabel(request.instruction, &dlg);
    QFont f = instruction->font();
    f.setBold(true);
    // The instruction is shown bold at 1.2 times the label's point size, like a heading.
    f.setPointSizeF(f.pointSizeF() * 1.2);
    instruction->setFont(f);
    instruction->setWordWrap(true);
    layout->addWidget(instruction);
    if (!request.content.isEmpty()) {
        auto *content = new QLabel(request.content, &dlg);
        content->setWordWrap(true);
        layout->addWidget(content);
    }
    auto *group = new QButtonGroup(&dlg);
    for (int i = 0; i < request.radioButtons.size(); ++i) {
        auto *rb = new QRadioButton(request.radioButtons[i], &dlg);
        group->addButton(rb, i);
        layout->addWidget(rb);
        // A defaultRadio outside the list checks no button.
        if (i == request.defaultRadio)
            rb->setChecked(true);
    }
    auto *box = new QDialogButtonBox(&dlg);
    box->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
    box->addButton(QStringLiteral("Abbrechen"), QDialogButtonBox::RejectRole);
    QObject::connect(box, &QDialogButtonBox::accepted, &dlg, &QDialog::accept);
    QObject::connect(box, &QDialogButtonBox::rejected, &dlg, &QDialog::reject);
    layout->addWidget(box);
    TaskDialogResult result;
    result.accepted = dlg.exec() == QDialog::Accepted;
    // With no button checked (no radio buttons, or defaultRadio out of range) defaultRadio is
    // returned; the choice is reported even when the dialog was cancelled.
    result.radio = group->checkedId() >= 0 ? group->checkedId() : request.defaultRadio;
    return result;
}

std::optional<quint32> QtPrompter::chooseColor(quint32 initial)
{
    if (g_cancelled)
        return std::nullopt;
    const QColor c = QColorDialog::getColor(colorFromValue(initial), dialogParent(), QStringLiteral("Farbe"));
    // getColor returns an invalid colour when the user cancels.
    if (!c.isValid())
        return std::nullopt;
    return valueFromColor(c);
}

std::optional<FontChoice> QtPrompter::chooseFont(const FontChoice &initial)
{
    if (g_cancelled)
        return std::nullopt;
    QFont font(initial.family, initial.size);
    font.setBold(initial.bold);
    font.setItalic(initial.italic);
    font.setUnderline(initial.underline);
    font.setStrikeOut(initial.strikeOut);
    bool ok = false;
    const QFont chosen = QFontDialog::getFont(&ok, font, dialogParent(), QStringLiteral("Schriftart"));
    if (!ok)
        return std::nullopt;
    FontChoice out;
    out.family = chosen.family();
    // A font sized in pixels has no point size, so the initial size is kept.
    out.size = chosen.pointSize() > 0 ? chosen.pointSize() : initial.size;
    out.bold = chosen.bold();
    out.italic = chosen.italic();
    out.underline = chosen.underline();
    out.strikeOut = chosen.strikeOut();
    return out;
}

// Function-local static: the QtPrompter is made on the first call and lives until the program
// ends; later calls install the same instance again.
void installQtPrompter()
{
    static QtPrompter instance;
    setPrompter(&instance);
}
