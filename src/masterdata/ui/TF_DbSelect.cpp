/*
 * Shows a modal grid over one table so the user can pick a row by its key. The static choose
 * builds the dialog, runs it only when the table could be opened, and hands back the chosen key
 * and the sort field in use. The constructor opens the model before building the window, then
 * sorts the grid, moves to the preselected key and sizes the window from the grid's designed width
 * and the requested grid height. One event filter watches the grid, the search box and both
 * buttons: arrow and page keys in the search box move to the grid, and a plain letter or digit
 * anywhere else starts a search with that character.
 */
#include "masterdata/ui/TF_DbSelect.h"

#include "app/AppTexts.h"
#include "app/ui/DialogButtons.h"
#include "app/UserPrompt.h"
#include "app/ui/RecordNavigator.h"
#include "db/ui/SortGridView.h"
#include "db/ui/SqlGridModel.h"
#include "app/ui/WindowPlacement.h"
#include "masterdata/MasterDataTexts.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace tekvora::masterdata {

namespace {

// A key starts a search when it is 0–9 or A–Z, neither Ctrl nor Alt is held, and it yields exactly
// one character of text. Shift is allowed, so an upper-case letter also starts a search; Ctrl+F,
// for example, returns false.
bool startsSearch(const QKeyEvent *event)
{
    const int key = event->key();
    const bool digitOrLetter = (key >= Qt::Key_0 && key <= Qt::Key_9) || (key >= Qt::Key_A && key <= Qt::Key_Z);
    return digitOrLetter && !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier))
           && event->text().size() == 1;
}

// Only these four keys leave the search box for the grid; Home, End, Left and Right stay with the
// line edit.
bool movesToGrid(const QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_Up:
    case Qt::Key_Down:
        return true;
    default:
        return false;
    }
}

} // namespace

bool TF_DbSelect::choose(const DbSelectRequest &request, QVariant &key, QString &sortField, app::UserPrompt &prompt,
                         QWidget *parent)
{
    // The caller's key is passed as the preselected row, so the grid opens on the row chosen last
    // time.
    TF_DbSelect dialog(request, key, sortField, prompt, parent);
    // The user has already been told that the table could not be opened; key and sortField are
    // left unchanged.
    if (!dialog.isReady())
        return false;
    // Accepting with no current row, as in an empty table, counts as no choice, and key keeps its
    // old value.
    const bool chosen = dialog.exec() == QDialog::Accepted && dialog.currentKey().isValid();
    if (chosen)
        key = dialog.currentKey();
    // The sort field is written back even after Cancel, so the next call opens with the sorting
    // that was last in use.
    sortField = dialog.sortField();
    return chosen;
}

TF_DbSelect::TF_DbSelect(const DbSelectRequest &request, const QVariant &preselected, const QString &sortField,
                         app::UserPrompt &prompt, QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("TF_DbSelect"));
    setWindowTitle(request.caption.isEmpty() ? texts::databaseChoiceCaption : request.caption);
    m_model = new db::SqlGridModel(request.db, request.table, request.keyField, request.columns, request.filter, this);
    // The window is built whether or not the table opened, so an unready dialog still has its
    // widgets; only the sorting, preselection and sizing are skipped on failure.
    const app::Result<> opened = m_model->open();
    buildWindow(request, prompt);
    if (!opened) {
        prompt.error(app::texts::tableNotOpened(request.table, opened.errorText()));
        return;
    }
    m_ready = true;
    // The sort is applied before goToKey, so the cursor lands on the preselected row in the order
    // that is shown.
    m_grid->sortGridByField(sortField.isEmpty() ? request.keyField : sortField);
    m_grid->goToKey(preselected);
    // Everything above and below the grid: with a layout hint of 300 and a grid hint of 200, bars
    // is 100, and a gridHeight of 200 then makes the window 300 tall.
    const int bars = layout()->sizeHint().height() - m_grid->sizeHint().height();
    resize(m_grid->designedWidth(), bars + request.gridHeight);
    app::placeAt(*this, request.topLeft);
}

TF_DbSelect::~TF_DbSelect() = default;

QVariant TF_DbSelect::currentKey() const
{
    return m_grid->currentKey();
}

QString TF_DbSelect::sortField() const
{
    return m_model->sortField();
}

void TF_DbSelect::buildWindow(const DbSelectRequest &request, app::UserPrompt &prompt)
{
    auto *topBar = new QHBoxLayout;
    topBar->setContentsMargins(4, 4, 4, 4);
    auto *navigator = new app::RecordNavigator(app::RecordNavigator::First | app::RecordNavigator::Prior
                                                   | app::RecordNavigator::Next | app::RecordNavigator::Last,
                                               this);
    topBar->addWidget(navigator);
    topBar->addStretch();
    auto *label = new QLabel(texts::searchLabel, this);
    label->setObjectName(QStringLiteral("lblSearch"));
    m_search = new QLineEdit(this);
    m_search->setObjectName(QStringLiteral("edSearch"));
    label->setBuddy(m_search);
    topBar->addWidget(label);
    topBar->addWidget(m_search);

    m_grid = new db::SortGridView(this);
    m_grid->setObjectName(QStringLiteral("grid"));
    m_grid->setGridModel(m_model);
    // The minimum height is capped at 60, so a request of 200 still lets the window shrink to a
    // 60-pixel grid, while a request of 40 keeps 40.
    m_grid->setMinimumHeight(std::min(request.gridHeight, 60));
    m_grid->attachSearchBox(m_search, prompt);

    auto *bottomBar = new QHBoxLayout;
    bottomBar->setContentsMargins(4, 4, 4, 4);
    bottomBar->addStretch();
    QDialogButtonBox *okCancel =
        app::makeOkCancelButtons(*this, app::texts::okButtonAltO, app::texts::cancelButtonAltA);
    // The buttons are looked up by the object names that makeOkCancelButtons gives them. OK
    // becomes the default, so Enter that the focused widget leaves to the dialog accepts the
    // choice.
    m_ok = okCancel->findChild<QPushButton *>(QStringLiteral("btnOK"));
    m_ok->setDefault(true);
    m_cancel = okCancel->findChild<QPushButton *>(QStringLiteral("btnCancel"));
    bottomBar->addWidget(okCancel);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addLayout(topBar);
    layout->addWidget(m_grid, 1);
    layout->addLayout(bottomBar);

    setTabOrder(m_grid, m_search);
    setTabOrder(m_search, m_ok);
    setTabOrder(m_ok, m_cancel);
    // All four widgets report their key presses to eventFilter below.
    for (QWidget *widget : {static_cast<QWidget *>(m_grid), static_cast<QWidget *>(m_ok),
                            static_cast<QWidget *>(m_cancel), static_cast<QWidget *>(m_search)})
        widget->installEventFilter(this);

    navigator->bindTo(m_grid, {});
    // A double click accepts with the clicked row current, so currentKey returns that row.
    connect(m_grid, &QAbstractItemView::doubleClicked, this, &QDialog::accept);
}

void TF_DbSelect::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // The search box takes the focus each time the dialog is shown, so typing starts a search at
    // once.
    m_search->setFocus();
}

bool TF_DbSelect::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::KeyPress)
        return QDialog::eventFilter(watched, event);
    auto *keyEvent = static_cast<QKeyEvent *>(event);
    if (watched == m_search) {
        // Any other key is left to the line edit itself.
        if (!movesToGrid(keyEvent))
            return false;
        // The grid takes the focus first, then receives a copy of the key, because the original is
        // consumed by returning true.
        m_grid->setFocus();
        QKeyEvent forwarded(QEvent::KeyPress, keyEvent->key(), keyEvent->modifiers());
        QCoreApplication::sendEvent(m_grid, &forwarded);
        return true;
    }
    if (!startsSearch(keyEvent))
        return false;
    // The event is consumed, so the widget's own handling of the key does not also run.
    m_grid->startSearchWith(keyEvent->text().front());
    return true;
}

} // namespace tekvora::masterdata
