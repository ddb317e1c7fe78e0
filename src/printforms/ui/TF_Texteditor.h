#pragma once

#include <QDialog>

#include <functional>

class QAction;
class QMenu;
class QTextEdit;
class QToolBar;

namespace tekvora::app {
class ClientDirs;
class UserPrompt;
} // namespace tekvora::app

namespace tekvora::printforms {

/// The formatted field of another window's record that the text editor works on.
struct FormattedTextField
{
    /// The field's stored text (RTF, or plain text in older records).
    std::function<QString()> read;
    /// Stores the edited text in the record; false after a message, and the editor stays open.
    std::function<bool(const QString &memo)> write;
    /// The number field "Berechnen" fills with the sum of the "@" amounts; none: "Berechnen" is not offered.
    std::function<bool(double sum)> setTarget = {};
};

/// "Texteditor": edits a formatted field of another window over its read-only display, with a tool bar for
/// fonts, styles, alignment, the clipboard, printing and text blocks ("Textbausteine", RTF files of the
/// client's "Tbst" directory). Opens borderless over the owner's field ("klein") and can cover the whole
/// owner window ("groß"). Leaving it stores the text.
class TF_Texteditor : public QDialog
{
    Q_OBJECT

public:
    TF_Texteditor(QWidget *ownerControl, FormattedTextField field, const app::ClientDirs &dirs, app::UserPrompt &prompt,
                  const QFont &defaultFont);

    /// Opens the editor modally over `ownerControl` with the program's default editor font.
    static void edit(QWidget *ownerControl, FormattedTextField field, const app::ClientDirs &dirs,
                     app::UserPrompt &prompt);

    QTextEdit *editor() const { return m_editor; }
    QToolBar *toolBar() const { return m_toolBar; }
    bool isLarge() const { return m_large; }
    /// "Editierfenster groß/klein".
    void toggleSize();
    /// The context menu's entries, "Berechnen" first when there is a target field.
    QMenu *contextMenu() const { return m_menu; }
    /// "Berechnen": stores the text, then the sum of its "@" amounts goes to the target field.
    void calculate();
    /// Inserts the text block of the file at the cursor; false after a message.
    bool insertTextBlock(const QString &path);
    /// Saves the selection (the whole text without one) as a text block; the name ends in ".rtf".
    bool saveTextBlock(const QString &chosenPath);

    void done(int result) override;
    void reject() override { accept(); }

private:
    void buildToolBar();
    QAction *addButton(const QString &hint, const QString &shortText, const std::function<void()> &run);
    void buildMenu();
    void placeSmall();
    void placeLarge();
    void useDefaultFontWhenEmpty();
    void followFormat();
    void chooseFont();
    void loadTextBlock();
    void storeTextBlock();
    void printText();
    bool store();

    QWidget *m_ownerControl;
    FormattedTextField m_field;
    const app::ClientDirs &m_dirs;
    app::UserPrompt &m_prompt;
    QFont m_defaultFont;
    QTextEdit *m_editor;
    QToolBar *m_toolBar;
    QMenu *m_menu = nullptr;
    QAction *m_sizeAction = nullptr;
    QAction *m_bold = nullptr;
    QAction *m_italic = nullptr;
    QAction *m_underline = nullptr;
    QList<QAction *> m_alignments;
    bool m_large = false;
};

} // namespace tekvora::printforms
