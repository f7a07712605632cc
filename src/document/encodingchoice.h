#pragma once

#include "document/textfile.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace EncodingChoiceNames {
constexpr char kDialog[] = "KodierungWaehlen";
constexpr char kFilter[] = "KodierungFilter";
constexpr char kList[] = "Kodierungen";
constexpr char kLineBreak[] = "Zeilenumbruch";
constexpr char kBom[] = "MitBOM";
constexpr char kReloadButton[] = "NeuLaden";
constexpr char kSaveButton[] = "SpeichernMit";
constexpr char kCancelButton[] = "Abbrechen";
} // namespace EncodingChoiceNames

// The list of every encoding ICU offers (common ones first, a filter field above), with the
// line-break style and BOM for writing. "Neu laden" re-reads the file in the chosen encoding,
// "Speichern" writes the text in it; the window decides which of the two are offered.
class EncodingChoiceDialog : public QDialog {
    Q_OBJECT
public:
    enum class Action { None, Reload, Save };
    EncodingChoiceDialog(const TextFormat &current, bool offerReload, bool offerSave, QWidget *parent = nullptr);

    Action chosenAction() const { return m_action; }
    QString codec() const;
    TextFormat::LineBreak lineBreak() const;
    bool bom() const;
    // Chooses an encoding by any of its names, as a click in the list would; false when absent.
    bool selectCodec(const QString &name);

private:
    void applyFilter(const QString &text);
    void finish(Action action);

    Action m_action = Action::None;
    QLineEdit *m_filter = nullptr;
    QListWidget *m_list = nullptr;
    QComboBox *m_lineBreak = nullptr;
    QCheckBox *m_bom = nullptr;
    QPushButton *m_reload = nullptr;
    QPushButton *m_save = nullptr;
};
