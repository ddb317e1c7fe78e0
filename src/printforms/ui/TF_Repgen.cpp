/*
 * Builds the print-form designer window around a `FormDesign`, which holds the form's elements,
 * the selection, the drag state and the undo history, and routes every user action into it. The
 * `DesignPage` (band panels with one design control per element) and the `ElementListModel` table
 * both show that same design. Handlers call a `FormDesign` setter first, then refresh the page
 * control, the list row, the geometry fields and the undo button, through `elementChanged` or a
 * full page rebuild. Mouse input arrives through the callback bundles handed to `DesignPage`; keys
 * arrive through an application-wide event filter that the constructor installs last and the
 * destructor removes. The window's placement and vertical scroll position are kept in the designer
 * settings file under the "Repgen" section.
 */
#include "printforms/ui/TF_Repgen.h"

#include "app/AppTexts.h"
#include "app/ChoicePrompt.h"
#include "app/ClientDirs.h"
#include "app/UserPrompt.h"
#include "app/ui/WindowPlacement.h"
#include "printforms/FormDesign.h"
#include "printforms/PrintFormsTexts.h"
#include "printforms/ui/DesignPage.h"
#include "printforms/ui/ElementDialogs.h"
#include "printforms/ui/ElementListModel.h"
#include "report/ReportLayout.h"
#include "report/ui/ReportPreview.h"

#include <QApplication>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QDir>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPrinterInfo>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QShortcut>
#include <QSpinBox>
#include <QSplitter>
#include <QStatusBar>
#include <QTableView>
#include <QTimer>

namespace tekvora::printforms {

namespace {

using report::ElementKind;

// Section in the designer settings file that holds this window's placement and its scroll
// position.
const QString kSection = QStringLiteral("Repgen");
// Holds the vertical scroll bar value. It is written when the dialog finishes and read back once
// the constructor's event-loop turn has passed.
const QString kScrollKey = QStringLiteral("VertScrollPos");
/// Where the attribute dialogs open, from the designer's top left corner.
constexpr QPoint kDialogOffset(120, 120);

// Kinds that carry text and so get the font entry in the attribute menu. Images have their own
// branch, and any other kind gets no menu at all.
bool isTextKind(ElementKind kind)
{
    return kind == ElementKind::TextLabel || kind == ElementKind::DataField || kind == ElementKind::RichText
           || kind == ElementKind::RichTextField || kind == ElementKind::SystemData || kind == ElementKind::Expression;
}

// With auto-default off, no button becomes the dialog's default. Enter typed in a margin edit
// therefore presses no button.
QPushButton *button(const QString &text, const QString &name, QWidget *parent)
{
    auto *result = new QPushButton(text, parent);
    result->setObjectName(name);
    result->setAutoDefault(false);
    return result;
}

// Read-only geometry fields are 50 pixels wide and the editable margin fields are 80.
QLineEdit *lineEdit(const QString &name, bool readOnly, QWidget *parent)
{
    auto *edit = new QLineEdit(parent);
    edit->setObjectName(name);
    edit->setReadOnly(readOnly);
    edit->setMaximumWidth(readOnly ? 50 : 80);
    return edit;
}

// Any key other than the four arrows yields `nullopt`, and `handleKey` then leaves the event
// alone.
std::optional<ArrowKey> arrowOf(int key)
{
    switch (key) {
    case Qt::Key_Left:
        return ArrowKey::Left;
    case Qt::Key_Right:
        return ArrowKey::Right;
    case Qt::Key_Up:
        return ArrowKey::Up;
    case Qt::Key_Down:
        return ArrowKey::Down;
    default:
        return std::nullopt;
    }
}

} // namespace

// The window lives on the stack and `exec` blocks until it closes, so the design it owns is
// destroyed when this returns. If opening fails, only the error text is shown.
void TF_Repgen::edit(QSqlDatabase db, int formType, const QString &title, const QString &path,
                     const app::ClientDirs &dirs, app::UserPrompt &prompt, QWidget *parent)
{
    auto design = FormDesign::open(formType, title, path, {std::move(db), dirs, {}}, prompt);
    if (!design) {
        prompt.error(design.errorText());
        return;
    }
    TF_Repgen window(std::move(design).value(), dirs, prompt, parent);
    window.exec();
}

TF_Repgen::TF_Repgen(std::unique_ptr<FormDesign> design, const app::ClientDirs &dirs, app::UserPrompt &prompt,
                     QWidget *parent)
    : QDialog(parent),
      m_design(std::move(design)),
      m_prompt(prompt),
      m_storage(dirs.designerSettingsFile(), kSection),
      m_settingsFile(dirs.settingsFile())
{
    setObjectName(QStringLiteral("TF_Repgen"));
    setWindowTitle(texts::designerCaption + QStringLiteral(" - ") + m_design->title());
    setWindowFlag(Qt::WindowMaximizeButtonHint);
    buildWindow();
    showMargins();

    // At the main window's left edge, 64 pixels below its top, as high as the screen allows; as wide as the page.
    const int pageWidth = m_page->width() + m_list->width() + 80;
    // These offsets are relative to the main window's frame. `dw` is the extra width: a 1120 page
    // over a 1000-wide frame gives 120. `dh` is the screen bottom minus the frame bottom minus the
    // 64-pixel drop, for example 1040 − 900 − 64 = 76.
    app::MainWindowOffsets offsets{0, 64, 0, 0};
    if (const QWidget *main = app::mainWindow()) {
        const QRect frame = app::frameRect(*main);
        const QRect screen = main->screen()->availableGeometry();
        offsets.dw = pageWidth - frame.width();
        offsets.dh = screen.bottom() - frame.bottom() - 64;
    } else {
        // Without a main window no offsets are computed, and the window starts at the page width
        // and a fixed height of 700.
        resize(pageWidth, 700);
    }
    app::keepPlacement(*this, m_storage, offsets, app::PlacementKind::WithoutState);
    const int scroll = m_storage.value(kScrollKey, 0).toInt();
    // Deferred to the event loop so the scroll area has been laid out and has a real range before
    // the stored value is applied.
    QTimer::singleShot(0, this, [this, scroll] { m_scroll->verticalScrollBar()->setValue(scroll); });
    // `finished` fires on accept and on reject alike, so the scroll position is saved however the
    // designer closes.
    connect(this, &QDialog::finished, this,
            [this] { m_storage.setValue(kScrollKey, m_scroll->verticalScrollBar()->value()); });
    // Installed on the whole application so arrow keys reach `handleKey` from whichever child has
    // focus. `eventFilter` ignores keys aimed at other windows.
    qApp->installEventFilter(this);
}

// The filter sees the whole application's keys; none may reach a window whose members are going.
TF_Repgen::~TF_Repgen()
{
    qApp->removeEventFilter(this);
}

// Stacks the tool row, a splitter holding the scrolled page and the side panel, and the status
// bar, top to bottom.
void TF_Repgen::buildWindow()
{
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(buildToolRow());

    auto *splitter = new QSplitter(Qt::Horizontal, this);
    m_scroll = new QScrollArea(splitter);
    m_scroll->setObjectName(QStringLiteral("ScrollBox1"));
    m_scroll->setBackgroundRole(QPalette::Dark);
    // Callbacks for a press, a drag and a release on an element's design control. The release ends
    // the drag in the design and re-reads whether undo is possible, since a finished drag may have
    // left something to undo.
    DesignControlEvents controlEvents{[this](int row, Qt::MouseButton button, QPoint point, QPoint global) {
                                          controlPressed(row, button, point, global);
                                      },
                                      [this](QPoint bandPoint) { controlDragged(bandPoint); },
                                      [this] {
                                          m_design->endDrag();
                                          m_undo->setEnabled(m_design->canUndo());
                                      }};
    // Callbacks for a click on a band and for a band resized to a new height.
    BandEvents bandEvents{[this](int row, Qt::MouseButton button) { bandClicked(row, button); },
                          [this](int row, int height) {
                              m_design->setBandHeight(row, height);
                              m_undo->setEnabled(m_design->canUndo());
                              // Not from within the splitter's own event: the rebuild replaces it.
                              QTimer::singleShot(0, m_page, [this] { m_page->rebuild(); });
                          }};
    // Created without a parent; `setWidget` on the scroll area takes ownership of it.
    m_page = new DesignPage(*m_design, std::move(controlEvents), std::move(bandEvents));
    m_scroll->setWidget(m_page);

    auto *side = new QWidget(splitter);
    auto *sideLayout = new QVBoxLayout(side);
    sideLayout->setContentsMargins(0, 0, 0, 0);
    // Parented to the dialog, so it is deleted with the dialog; the design it refers to is also
    // owned by the dialog.
    m_model = new ElementListModel(*m_design, this);
    m_list = new QTableView(side);
    m_list->setObjectName(QStringLiteral("gridElements"));
    m_list->setModel(m_model);
    m_list->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    m_list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_list->verticalHeader()->hide();
    m_list->setColumnWidth(0, 170);
    m_list->setColumnWidth(1, 45);
    m_list->setMinimumWidth(240);
    // A single click selects the row on the page too; a double click switches the element's active
    // state.
    connect(m_list, &QTableView::clicked, this, [this](const QModelIndex &index) { selectRow(index.row()); });
    connect(m_list, &QTableView::doubleClicked, this, [this](const QModelIndex &index) { toggleActive(index.row()); });
    // Lets `eventFilter` recognise Space pressed on the list as toggling the current row.
    m_list->installEventFilter(this);
    sideLayout->addWidget(m_list, 1);
    sideLayout->addWidget(buildMargins());
    // Only the page side grows when the window is resized; the side panel keeps its width.
    splitter->setStretchFactor(0, 1);
    layout->addWidget(splitter, 1);
    m_status = new QStatusBar(this);
    m_status->setObjectName(QStringLiteral("StatusBar"));
    m_status->setSizeGripEnabled(false);
    layout->addWidget(m_status);
}

QWidget *TF_Repgen::buildToolRow()
{
    auto *row = new QWidget(this);
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    QPushButton *save = button(texts::saveButton, QStringLiteral("btnSave"), row);
    connect(save, &QPushButton::clicked, this, &TF_Repgen::save);
    QPushButton *preview = button(app::texts::previewButton, QStringLiteral("btnPreview"), row);
    connect(preview, &QPushButton::clicked, this, &TF_Repgen::preview);
    m_undo = button(texts::undoButton, QStringLiteral("btnUndo"), row);
    m_undo->setToolTip(texts::undoHint);
    m_undo->setEnabled(false);
    connect(m_undo, &QPushButton::clicked, this, &TF_Repgen::undo);
    // Ctrl+Z also calls `undo`, which does nothing when the design has nothing to undo.
    connect(new QShortcut(QKeySequence::Undo, this), &QShortcut::activated, this, &TF_Repgen::undo);
    QPushButton *options = button(texts::optionsButton, QStringLiteral("btnOptions"), row);
    connect(options, &QPushButton::clicked, this, &TF_Repgen::chooseOptions);
    QPushButton *close = button(app::texts::closeButton, QStringLiteral("btnClose"), row);
    // Closing goes through the overridden `reject`, so unsaved changes are asked about.
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    for (QPushButton *b : {save, preview, m_undo, options})
        layout->addWidget(b);
    layout->addSpacing(12);
    layout->addWidget(new QLabel(texts::gridBox, row));
    m_raster = new QSpinBox(row);
    m_raster->setObjectName(QStringLiteral("spRaster"));
    m_raster->setRange(kMinRaster, kMaxRaster);
    m_raster->setValue(m_design->raster());
    // Each raster change goes straight into the design. It does not touch the undo button.
    connect(m_raster, &QSpinBox::valueChanged, this, [this](int value) { m_design->setRaster(value); });
    layout->addWidget(m_raster);
    layout->addSpacing(12);
    // Read-only fields that `showGeometry` fills from the selected element.
    m_width = lineEdit(QStringLiteral("edBreite"), true, row);
    m_height = lineEdit(QStringLiteral("edHoehe"), true, row);
    m_left = lineEdit(QStringLiteral("edLinks"), true, row);
    m_top = lineEdit(QStringLiteral("edOben"), true, row);
    const QList<std::pair<QString, QLineEdit *>> edits{{texts::widthLabel, m_width},
                                                       {texts::heightLabel, m_height},
                                                       {texts::leftLabel, m_left},
                                                       {texts::topLabel, m_top}};
    for (const auto &[caption, edit] : edits) {
        layout->addWidget(new QLabel(caption, row));
        layout->addWidget(edit);
    }
    layout->addStretch();
    layout->addWidget(close);
    return row;
}

// The margin edits can be typed in. OK hands them to the design, and Cancel reloads them from the
// design, dropping the typed values.
QWidget *TF_Repgen::buildMargins()
{
    auto *group = new QGroupBox(texts::marginsGroup, this);
    group->setObjectName(QStringLiteral("gbMargins"));
    auto *layout = new QGridLayout(group);
    m_marginTop = lineEdit(QStringLiteral("edRandOben"), false, group);
    m_marginLeft = lineEdit(QStringLiteral("edRandLinks"), false, group);
    m_marginRight = lineEdit(QStringLiteral("edRandRechts"), false, group);
    m_marginBottom = lineEdit(QStringLiteral("edRandUnten"), false, group);
    layout->addWidget(new QLabel(texts::topLabel, group), 0, 0);
    layout->addWidget(m_marginTop, 0, 1);
    layout->addWidget(new QLabel(texts::leftLabel, group), 1, 0);
    layout->addWidget(m_marginLeft, 1, 1);
    layout->addWidget(new QLabel(texts::rightLabel, group), 2, 0);
    layout->addWidget(m_marginRight, 2, 1);
    layout->addWidget(new QLabel(texts::bottomLabel, group), 3, 0);
    layout->addWidget(m_marginBottom, 3, 1);
    QPushButton *ok = button(app::texts::okButton, QStringLiteral("btnMarginsOk"), group);
    QPushButton *cancel = button(app::texts::cancelButton, QStringLiteral("btnMarginsCancel"), group);
    connect(ok, &QPushButton::clicked, this, &TF_Repgen::applyMargins);
    connect(cancel, &QPushButton::clicked, this, &TF_Repgen::showMargins);
    layout->addWidget(ok, 0, 2);
    layout->addWidget(cancel, 1, 2);
    return group;
}

// Overwrites whatever is in the four edits with the design's current margins, formatted by
// `marginText`.
void TF_Repgen::showMargins()
{
    m_marginTop->setText(marginText(m_design->marginTop()));
    m_marginLeft->setText(marginText(m_design->marginLeft()));
    m_marginRight->setText(marginText(m_design->marginRight()));
    m_marginBottom->setText(marginText(m_design->marginBottom()));
}

// Passes the texts in the order left, top, right, bottom. On failure the error is shown, but the
// fields are still reloaded, so they show the margins the design actually holds. The page is then
// rebuilt.
void TF_Repgen::applyMargins()
{
    const app::Result<void> set =
        m_design->setMargins(m_marginLeft->text(), m_marginTop->text(), m_marginRight->text(), m_marginBottom->text());
    if (!set)
        m_prompt.error(set.errorText());
    showMargins();
    m_page->rebuild();
    m_undo->setEnabled(m_design->canUndo());
}

// The design is told first. A band row highlights no control on the page (-1). The list's current
// index is only changed when it differs, which covers calls that came from the page. The view
// scrolls only to a control that exists and is visible.
void TF_Repgen::selectRow(int row)
{
    m_design->select(row);
    m_page->setSelected(m_design->isBandRow(row) ? -1 : row);
    if (m_list->currentIndex().row() != row)
        m_list->setCurrentIndex(m_model->index(row, 0));
    if (QWidget *control = m_page->control(row); control && control->isVisible())
        m_scroll->ensureWidgetVisible(control);
    showGeometry();
}

// With no selected row (negative), all four geometry fields are emptied.
void TF_Repgen::showGeometry()
{
    const int row = m_design->selectedRow();
    const bool any = row >= 0;
    const report::Element *element = any ? &m_design->element(row) : nullptr;
    m_width->setText(any ? QString::number(element->width) : QString());
    m_height->setText(any ? QString::number(element->height) : QString());
    m_left->setText(any ? QString::number(element->left) : QString());
    m_top->setText(any ? QString::number(element->top) : QString());
}

// A left press starts the drag before the row is selected. A right press selects the row and then
// opens the attribute menu for it.
void TF_Repgen::controlPressed(int row, Qt::MouseButton button, QPoint point, QPoint globalPoint)
{
    if (button == Qt::LeftButton)
        m_design->beginDrag(row, point);
    selectRow(row);
    if (button == Qt::RightButton)
        openAttributeMenu(row, globalPoint);
}

void TF_Repgen::controlDragged(QPoint bandPoint)
{
    // A drag that moved nothing needs no refresh.
    if (!m_design->dragTo(bandPoint))
        return;
    m_page->showElement(m_design->selectedRow());
    showGeometry();
}

void TF_Repgen::bandClicked(int row, Qt::MouseButton button)
{
    selectRow(row);
    // A right click on a band opens the frame dialog for that band.
    if (button == Qt::RightButton)
        editFrameOf(row);
}

void TF_Repgen::toggleActive(int row)
{
    if (!m_design->toggleActive(row))
        return;
    elementChanged(row);
}

// The common refresh after one element changed: its control on the page, its list row, the undo
// button and the geometry fields.
void TF_Repgen::elementChanged(int row)
{
    m_page->showElement(row);
    m_model->rowChanged(row);
    m_undo->setEnabled(m_design->canUndo());
    showGeometry();
}

// Attribute dialogs open 120 pixels right of and below the designer frame's top left corner.
QPoint TF_Repgen::dialogPosition() const
{
    return app::frameRect(*this).topLeft() + kDialogOffset;
}

void TF_Repgen::editFrameOf(int row)
{
    // The dialog edits a copy, which is written to the design only when the dialog is confirmed.
    report::ElementFrame frame = m_design->element(row).frame;
    if (editFrame(this, dialogPosition(), frame)) {
        m_design->setFrame(row, frame);
        elementChanged(row);
    }
}

// Each action reads the element again when it runs rather than using the reference taken here.
// Images get format (stretch, center) and frame entries. Text kinds get font and frame entries,
// caption or mask for labels and data fields, and alignment except for the rich text kinds. Any
// other kind returns before a menu appears.
void TF_Repgen::openAttributeMenu(int row, QPoint globalPoint)
{
    const report::Element &element = m_design->element(row);
    QMenu menu(this);
    menu.setObjectName(QStringLiteral("AttributeMenu"));
    if (element.kind == ElementKind::Image) {
        menu.addAction(texts::formatMenu, this, [this, row] {
            bool stretch = m_design->element(row).stretch;
            bool center = m_design->element(row).center;
            if (editImage(this, dialogPosition(), stretch, center)) {
                m_design->setImageOptions(row, stretch, center);
                elementChanged(row);
            }
        });
        menu.addAction(texts::frameMenu, this, [this, row] { editFrameOf(row); });
    } else if (isTextKind(element.kind)) {
        menu.addAction(texts::fontCaption, this, [this, row] {
            report::ElementFont font = m_design->element(row).font;
            if (editFont(this, dialogPosition(), font)) {
                m_design->setFont(row, font);
                elementChanged(row);
            }
        });
        menu.addAction(texts::frameMenu, this, [this, row] { editFrameOf(row); });
        if (element.kind == ElementKind::TextLabel || element.kind == ElementKind::DataField) {
            // One entry serves both kinds: a text label edits its caption, a data field its mask,
            // and both are written back through `setCaptionOrMask`.
            const bool label = element.kind == ElementKind::TextLabel;
            const QString caption = label ? texts::captionMenu : texts::maskMenu;
            menu.addAction(caption, this, [this, row, label, caption] {
                QString text = label ? m_design->element(row).caption : m_design->element(row).mask;
                if (editText(this, dialogPosition(), caption, text)) {
                    m_design->setCaptionOrMask(row, text);
                    elementChanged(row);
                }
            });
        }
        if (element.kind != ElementKind::RichText && element.kind != ElementKind::RichTextField) {
            menu.addAction(texts::alignmentCaption, this, [this, row] {
                report::Alignment alignment = m_design->element(row).alignment;
                if (editAlignment(this, dialogPosition(), alignment)) {
                    m_design->setAlignment(row, alignment);
                    elementChanged(row);
                }
            });
        }
    } else {
        return;
    }
    // The trailing cancel entry has no handler; choosing it only closes the menu.
    menu.addAction(app::texts::cancelButton);
    menu.exec(globalPoint);
}

void TF_Repgen::chooseOptions()
{
    // Works on the page's printer and first paper bin, and offers the names of the printers
    // installed on this machine.
    int printer = m_design->report().page().printer;
    int bin = m_design->report().page().binFirst;
    if (editPrintOptions(this, dialogPosition(), QPrinterInfo::availablePrinterNames(), printer, bin)) {
        m_design->setPrintOptions(printer, bin);
        m_undo->setEnabled(m_design->canUndo());
    }
}

bool TF_Repgen::save()
{
    if (const app::Result<void> saved = m_design->save(); !saved) {
        m_prompt.error(saved.errorText());
        return false;
    }
    // The path in the status message uses the platform's native separators.
    m_status->showMessage(texts::formSaved(QDir::toNativeSeparators(m_design->path())));
    return true;
}

// Yes saves first, and a failed save keeps the designer open; No closes and drops the changes.
void TF_Repgen::reject()
{
    if (m_design->hasUnsavedChanges()) {
        switch (app::confirmOrCancel(m_prompt, texts::saveChangesQuestion)) {
        case app::Choice::Cancel:
            return;
        case app::Choice::Yes:
            if (!save())
                return;
            break;
        case app::Choice::No:
            break;
        }
    }
    QDialog::reject();
}

void TF_Repgen::preview()
{
    auto report = m_design->previewReport();
    if (!report) {
        m_prompt.error(report.errorText());
        return;
    }
    // The layout and the preview window are both on the stack, and the preview is modal, so the
    // layout outlives it.
    report::ReportLayout layout(*report.value());
    report::ReportPreview window(layout, m_settingsFile, this);
    window.exec();
}

void TF_Repgen::undo()
{
    if (!m_design->canUndo())
        return;
    // `undo` returns the affected row. A negative row or a band row rebuilds the whole page and
    // reloads the margin fields; an element row refreshes only that control and its list row.
    const int row = m_design->undo();
    if (row < 0 || m_design->isBandRow(row)) {
        m_page->rebuild();
        showMargins();
    } else {
        m_page->showElement(row);
        m_model->rowChanged(row);
    }
    m_undo->setEnabled(m_design->canUndo());
    showGeometry();
}

// Ctrl+arrow moves the selection and Shift+arrow resizes it; neither or both modifiers (for
// example Ctrl+Shift+Left) leave the key unhandled. The key counts as handled whenever a row is
// selected, even if nothing changed.
bool TF_Repgen::handleKey(QKeyEvent *event)
{
    const std::optional<ArrowKey> arrow = arrowOf(event->key());
    const Qt::KeyboardModifiers modifiers = event->modifiers() & (Qt::ControlModifier | Qt::ShiftModifier);
    if (!arrow || (modifiers != Qt::ControlModifier && modifiers != Qt::ShiftModifier))
        return false;
    // Typing in an edit keeps its own keys.
    if (qobject_cast<QLineEdit *>(QApplication::focusWidget()) || qobject_cast<QSpinBox *>(QApplication::focusWidget()))
        return false;
    const int row = m_design->selectedRow();
    const bool changed = modifiers == Qt::ControlModifier ? m_design->moveByKey(*arrow) : m_design->resizeByKey(*arrow);
    if (changed)
        elementChanged(row);
    return row >= 0;
}

// Only key presses are handled, and only for widgets inside this window. Arrows go to `handleKey`
// first; Space with no modifiers on the element list toggles its current row.
bool TF_Repgen::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::KeyPress)
        return QDialog::eventFilter(watched, event);
    auto *widget = qobject_cast<QWidget *>(watched);
    if (!widget || widget->window() != this)
        return QDialog::eventFilter(watched, event);
    auto *key = static_cast<QKeyEvent *>(event);
    if (handleKey(key))
        return true;
    if (watched == m_list && key->key() == Qt::Key_Space && key->modifiers() == Qt::NoModifier) {
        toggleActive(m_list->currentIndex().row());
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace tekvora::printforms
