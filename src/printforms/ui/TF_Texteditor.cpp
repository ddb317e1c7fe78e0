/*
 * Edits a formatted text field in a modal rich-text dialog that first sits frameless over its
 * owner control and can switch to a framed window covering the owner's window. The text arrives
 * through the field's `read` callback as memo text and returns through `write` when the dialog is
 * done, but only if the document was modified; a failed write keeps the dialog open. Tool bar
 * actions and the context menu act on the `QTextEdit` directly, while `followFormat` keeps the
 * bold, italic, underline and alignment buttons in step with the cursor. Text blocks are RTF files
 * in the client's text block directory, inserted at the cursor or saved from the selection or the
 * whole text. When the field has a `setTarget` callback, the menu also sums the amounts in the
 * text into it.
 */
#include "printforms/ui/TF_Texteditor.h"

#include "app/AppState.h"
#include "app/AppTexts.h"
#include "app/ClientDirs.h"
#include "app/UserPrompt.h"
#include "app/ui/CommandIcons.h"
#include "app/ui/WindowPlacement.h"
#include "printforms/PrintFormsTexts.h"
#include "printforms/TextBlockFiles.h"
#include "printforms/TextCalculation.h"
#include "report/RtfText.h"

#include <QActionGroup>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontDialog>
#include <QMenu>
#include <QPrintDialog>
#include <QPrinter>
#include <QSaveFile>
#include <QTextCursor>
#include <QTextDocumentFragment>
#include <QTextEdit>
#include <QToolBar>
#include <QVBoxLayout>

namespace tekvora::printforms {

// Parented to the owner control's window, or to nothing without an owner. A field without `read`
// starts empty.
TF_Texteditor::TF_Texteditor(QWidget *ownerControl, FormattedTextField field, const app::ClientDirs &dirs,
                             app::UserPrompt &prompt, const QFont &defaultFont)
    : QDialog(ownerControl ? ownerControl->window() : nullptr, Qt::Dialog | Qt::FramelessWindowHint),
      m_ownerControl(ownerControl),
      m_field(std::move(field)),
      m_dirs(dirs),
      m_prompt(prompt),
      m_defaultFont(defaultFont),
      m_editor(new QTextEdit(this)),
      m_toolBar(new QToolBar(this))
{
    setObjectName(QStringLiteral("TF_Texteditor"));
    setWindowTitle(texts::textEditorCaption);
    m_editor->setObjectName(QStringLiteral("RichEdit1"));
    m_editor->setFont(m_defaultFont);
    m_editor->document()->setDefaultFont(m_defaultFont);
    report::memoToDocument(m_field.read ? m_field.read() : QString(), *m_editor->document());
    // Cleared after loading so that a text the user never changed is not written back.
    m_editor->document()->setModified(false);
    m_editor->setContextMenuPolicy(Qt::CustomContextMenu);
    m_toolBar->setObjectName(QStringLiteral("ToolBar1"));
    m_toolBar->setIconSize(QSize(18, 18));
    buildToolBar();
    buildMenu();

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_toolBar);
    layout->addWidget(m_editor, 1);

    // The cursor signal is connected to both slots, so the empty-document font is applied before
    // the buttons read the current format.
    connect(m_editor, &QTextEdit::cursorPositionChanged, this, &TF_Texteditor::useDefaultFontWhenEmpty);
    connect(m_editor, &QTextEdit::selectionChanged, this, &TF_Texteditor::useDefaultFontWhenEmpty);
    connect(m_editor, &QTextEdit::currentCharFormatChanged, this, &TF_Texteditor::followFormat);
    connect(m_editor, &QTextEdit::cursorPositionChanged, this, &TF_Texteditor::followFormat);
    connect(m_editor, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &position) { m_menu->exec(m_editor->viewport()->mapToGlobal(position)); });
    useDefaultFontWhenEmpty();
    followFormat();
    placeSmall();
    m_editor->setFocus();
}

void TF_Texteditor::edit(QWidget *ownerControl, FormattedTextField field, const app::ClientDirs &dirs,
                         app::UserPrompt &prompt)
{
    // The font comes from the application's startup state; the dialog runs modally and is gone
    // when this returns.
    const app::EditorFont &font = app::appState().startup.defaultEditorFont;
    TF_Texteditor editor(ownerControl, std::move(field), dirs, prompt, QFont(font.family, font.pointSize));
    editor.exec();
}

// The object name is "btn" plus the hint with spaces and slashes removed; a hint "Cut / Copy"
// would give "btnCutCopy". An empty `run` connects nothing, which the style buttons rely on to
// connect their own handler.
QAction *TF_Texteditor::addButton(const QString &hint, const QString &shortText, const std::function<void()> &run)
{
    QAction *action = m_toolBar->addAction(app::commandIcon(hint, *style()), shortText);
    action->setToolTip(hint);
    action->setObjectName(QStringLiteral("btn") + QString(hint).remove(u' ').remove(u'/'));
    if (run)
        connect(action, &QAction::triggered, this, run);
    return action;
}

void TF_Texteditor::buildToolBar()
{
    addButton(texts::endEditing, app::texts::okButton, [this] { accept(); });
    m_sizeAction = addButton(texts::toggleEditorSize, QStringLiteral("⇱"), [this] { toggleSize(); });
    m_toolBar->addSeparator();
    addButton(texts::loadBlockHint, texts::loadShort, [this] { loadTextBlock(); });
    addButton(texts::saveBlockHint, texts::saveButton, [this] { storeTextBlock(); });
    addButton(texts::printText, texts::printShort, [this] { printText(); });
    m_toolBar->addSeparator();
    addButton(texts::chooseFont, texts::fontShort, [this] { chooseFont(); });
    // Makes the action checkable and, on each toggle, merges just the one property into the
    // current character format, so the other formatting stays.
    const auto style = [this](QAction *action, auto apply) {
        action->setCheckable(true);
        connect(action, &QAction::triggered, this, [this, apply](bool on) {
            QTextCharFormat format;
            apply(format, on);
            m_editor->mergeCurrentCharFormat(format);
        });
    };
    m_bold = addButton(texts::bold, QStringLiteral("F"), {});
    style(m_bold, [](QTextCharFormat &f, bool on) { f.setFontWeight(on ? QFont::Bold : QFont::Normal); });
    m_italic = addButton(texts::italic, QStringLiteral("K"), {});
    style(m_italic, [](QTextCharFormat &f, bool on) { f.setFontItalic(on); });
    m_underline = addButton(texts::underline, QStringLiteral("U"), {});
    style(m_underline, [](QTextCharFormat &f, bool on) { f.setFontUnderline(on); });
    m_toolBar->addSeparator();
    // The group makes the three alignment buttons exclusive. Each keeps its alignment as an int in
    // its data for `followFormat` to compare.
    auto *alignments = new QActionGroup(this);
    const QList<std::tuple<QString, QString, Qt::Alignment>> kinds{
        {texts::alignLeft, QStringLiteral("⯇"), Qt::AlignLeft},
        {texts::alignCenter, QStringLiteral("≡"), Qt::AlignHCenter},
        {texts::alignRight, QStringLiteral("⯈"), Qt::AlignRight}};
    for (const auto &[hint, shortText, alignment] : kinds) {
        QAction *action = addButton(hint, shortText, [this, alignment] { m_editor->setAlignment(alignment); });
        action->setCheckable(true);
        action->setData(int(alignment));
        alignments->addAction(action);
        m_alignments << action;
    }
    m_toolBar->addSeparator();
    addButton(texts::cutSelection, QStringLiteral("✂"), [this] { m_editor->cut(); });
    addButton(texts::copySelection, QStringLiteral("⧉"), [this] { m_editor->copy(); });
    addButton(texts::pasteClipboard, QStringLiteral("📋"), [this] { m_editor->paste(); });
    addButton(texts::undo, QStringLiteral("↶"), [this] { m_editor->undo(); });
}

void TF_Texteditor::buildMenu()
{
    m_menu = new QMenu(this);
    m_menu->setObjectName(QStringLiteral("PopupMenu1"));
    // Calculating is only offered when the field has a target for the sum.
    if (m_field.setTarget)
        connect(m_menu->addAction(texts::calculate), &QAction::triggered, this, &TF_Texteditor::calculate);
    connect(m_menu->addAction(texts::loadBlock), &QAction::triggered, this, &TF_Texteditor::loadTextBlock);
    connect(m_menu->addAction(texts::saveBlock), &QAction::triggered, this, &TF_Texteditor::storeTextBlock);
    // Has no handler; choosing it only closes the menu.
    m_menu->addAction(app::texts::cancelButton);
}

void TF_Texteditor::placeSmall()
{
    if (!m_ownerControl)
        return;
    // The toolbar is placed above the owner's top edge so the text area lines up with the control.
    // An owner of 300×100 at (50, 200) with a 26-pixel toolbar gives the geometry (50, 175, 297,
    // 120).
    const int toolBarHeight = m_toolBar->sizeHint().height();
    const QPoint corner = m_ownerControl->mapToGlobal(QPoint(0, 0));
    setGeometry(corner.x(), corner.y() - toolBarHeight + 1, m_ownerControl->width() - 3,
                m_ownerControl->height() + toolBarHeight - 6);
}

void TF_Texteditor::placeLarge()
{
    if (m_ownerControl)
        app::setFrameRect(*this, app::frameRect(*m_ownerControl->window()));
}

void TF_Texteditor::toggleSize()
{
    const bool visible = isVisible();
    m_large = !m_large;
    // Changing the window flags hides a visible window, so it is shown again below when it was
    // visible before.
    setWindowFlags(m_large ? Qt::Dialog : Qt::Dialog | Qt::FramelessWindowHint);
    m_sizeAction->setIcon(app::commandIcon(m_large ? texts::shrinkEditorIcon : texts::toggleEditorSize, *style()));
    if (m_large)
        placeLarge();
    else
        placeSmall();
    if (visible)
        show();
    m_editor->setFocus();
}

void TF_Texteditor::useDefaultFontWhenEmpty()
{
    // In an empty document, typing starts in the default font rather than in a format left over
    // from deleted text.
    if (!m_editor->document()->isEmpty())
        return;
    QTextCharFormat format;
    format.setFont(m_defaultFont);
    m_editor->setCurrentCharFormat(format);
}

void TF_Texteditor::followFormat()
{
    const QTextCharFormat format = m_editor->currentCharFormat();
    // A weight of Bold or heavier checks the bold button.
    m_bold->setChecked(format.fontWeight() >= QFont::Bold);
    m_italic->setChecked(format.fontItalic());
    m_underline->setChecked(format.fontUnderline());
    // Only the horizontal alignment bits are compared with the buttons' stored alignments.
    const Qt::Alignment alignment = m_editor->alignment() & Qt::AlignHorizontal_Mask;
    for (QAction *action : std::as_const(m_alignments))
        action->setChecked(Qt::Alignment(action->data().toInt()) == alignment
                           || (alignment == Qt::AlignLeading && action->data().toInt() == Qt::AlignLeft));
}

void TF_Texteditor::chooseFont()
{
    bool ok = false;
    const QFont font = QFontDialog::getFont(&ok, m_editor->currentFont(), this, texts::chooseFont);
    // Cancelling the font dialog leaves the text as it is; a chosen font is merged into the
    // current character format.
    if (!ok)
        return;
    QTextCharFormat format;
    format.setFont(font);
    m_editor->mergeCurrentCharFormat(format);
}

bool TF_Texteditor::store()
{
    // An unmodified document counts as stored without calling `write`. A missing `write` callback
    // or a failed write returns false.
    if (!m_editor->document()->isModified())
        return true;
    if (!m_field.write || !m_field.write(report::documentToMemo(*m_editor->document())))
        return false;
    m_editor->document()->setModified(false);
    return true;
}

void TF_Texteditor::calculate()
{
    // Stores first, so the text being summed is the saved one. An error is shown, an empty result
    // sets nothing, and a value goes to the target.
    if (!m_field.setTarget || !store())
        return;
    const app::Result<std::optional<double>> sum = sumOfAmounts(m_editor->toPlainText());
    if (!sum)
        m_prompt.error(sum.errorText());
    else if (sum.value())
        m_field.setTarget(*sum.value());
}

bool TF_Texteditor::insertTextBlock(const QString &path)
{
    const app::Result<QByteArray> bytes = app::readInputFile(path, textBlockFileKind());
    if (!bytes) {
        m_prompt.error(bytes.errorText());
        return false;
    }
    // The RTF is read into a separate document that uses the editor's default font, then inserted
    // at the cursor as a fragment.
    QTextDocument block;
    block.setDefaultFont(m_defaultFont);
    report::rtfToDocument(bytes.value(), block);
    m_editor->textCursor().insertFragment(QTextDocumentFragment(&block));
    return true;
}

bool TF_Texteditor::saveTextBlock(const QString &chosenPath)
{
    // `textBlockFileName` may alter the chosen path. Only then, and only if that altered file
    // exists, is overwriting confirmed, with No as the preset.
    const QString path = textBlockFileName(chosenPath);
    if (path != chosenPath && QFileInfo::exists(path)
        && !m_prompt.confirm(texts::overwriteTextBlock(path), app::UserPrompt::Preset::No))
        return false;
    QTextCursor cursor = m_editor->textCursor();
    // Saves the selection when there is one, otherwise the whole text.
    const QTextDocumentFragment fragment =
        cursor.hasSelection() ? cursor.selection() : QTextDocumentFragment(m_editor->document());
    QTextDocument block;
    block.setDefaultFont(m_defaultFont);
    QTextCursor(&block).insertFragment(fragment);
    // `QSaveFile` replaces the target only on a successful `commit`, so a failed write leaves any
    // earlier file in place.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(report::documentToRtf(block)) < 0 || !file.commit()) {
        m_prompt.error(texts::fileNotCreated(path));
        return false;
    }
    return true;
}

void TF_Texteditor::loadTextBlock()
{
    // Creates the text block directory so the file dialog can open in it. A cancelled dialog
    // returns an empty path, and nothing is inserted.
    QDir().mkpath(m_dirs.textBlockDir());
    const QString path = QFileDialog::getOpenFileName(this, texts::loadBlock, m_dirs.textBlockDir() + "*.rtf",
                                                      texts::textBlockOpenFilter);
    if (!path.isEmpty())
        insertTextBlock(path);
    m_editor->setFocus();
}

void TF_Texteditor::storeTextBlock()
{
    // A cancelled save dialog returns an empty path and nothing is written; focus goes back to the
    // editor either way.
    QDir().mkpath(m_dirs.textBlockDir());
    const QString path =
        QFileDialog::getSaveFileName(this, texts::saveBlock, m_dirs.textBlockDir(), texts::textBlockSaveFilter);
    if (!path.isEmpty())
        saveTextBlock(path);
    m_editor->setFocus();
}

void TF_Texteditor::printText()
{
    QPrinter printer;
    QPrintDialog dialog(&printer, this);
    // Prints the whole document, not only the selection.
    if (dialog.exec() == QDialog::Accepted)
        m_editor->document()->print(&printer);
    m_editor->setFocus();
}

// Every way of closing (OK, Escape, reject) ends here, so the text is stored first; a failed store
// keeps the dialog open.
void TF_Texteditor::done(int result)
{
    if (!store())
        return;
    QDialog::done(result);
}

} // namespace tekvora::printforms
