#pragma once

#include <QDialog>

class QCheckBox;
class QLineEdit;
class ColorButton;
class RadioGroup;

// "Editor Einstellungen": the editor settings of section "Editor". Not modal; deletes itself
// when closed. "OK" stores every control in editorSettings() and emits applied().
class EditorSettingsDialog : public QDialog {
    Q_OBJECT
public:
    explicit EditorSettingsDialog(QWidget *parent = nullptr);

    static constexpr int HelpContext = 500;

signals:
    // The settings were stored: show or hide the main tool bar and re-apply every editor.
    void applied();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildForm();
    void applyAndClose();
    void clampTabWidthField();

    QLineEdit *tabWidthEdit, *rand, *autosave, *extraLineSpacingEdit;
    RadioGroup *backup, *highlighterMode;
    ColorButton *backgroundColour, *caretLineButton;
    QCheckBox *horizScrollbarBox, *vertScrollbarBox, *wordWrapBox, *readOnlyBox, *askOverwriteBox, *helpAtStartBox, *hideGutterBox,
        *selectionAsSearchBox, *indentCommentsBox, *splitBracesBox, *parenthesesBox, *mainToolBarBox, *editorToolBarBox,
        *noExtensionBox, *highlighterSearchBarBox, *structureIndentBox;
};
