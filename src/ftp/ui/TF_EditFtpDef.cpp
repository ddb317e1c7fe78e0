/*
 * Edits the FTP accounts in a dialog that pairs a grid of the FtpDef table with controls for the
 * other fields. All of them rest on one record editor, m_editor, which holds the current row and
 * its pending changes. The grid model shows the stored rows with the editor's pending text laid
 * over the current row. Grid cells, line edits, check boxes and the mail memo all write into the
 * editor, and the Save button follows its changed state. Moving, inserting, deleting, saving and
 * closing go through the editor, after which showEditor may reread the model and showControls
 * refills the controls, with m_syncing keeping those refills from counting as user edits.
 */
#include "ftp/ui/TF_EditFtpDef.h"

#include "app/UserPrompt.h"
#include "app/ui/WindowPlacement.h"
#include "db/ui/SqlGridModel.h"
#include "ftp/FtpTexts.h"

#include <QApplication>
#include <QCheckBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

namespace tekvora::ftp {

namespace {

// The settings section under which the window placement is kept.
const QString kSection = QStringLiteral("EditFtpDef");

// Ties a grid column's database field to the editor's account field and to the hint shown while
// that column is current. hint is a reference, so it must refer to text that outlives the list.
struct GridField
{
    QString field;
    AccountField account;
    const QString &hint;
};

// The grid's columns in their order; the other fields are edited in the controls below.
const QList<GridField> &gridFields()
{
    // The list order must match gridColumns, because gridHint indexes this list by the view's
    // column. Ftp_SenderName maps to SenderAddress and Ftp_SenderMail to RecipientAddress, as
    // written here.
    static const QList<GridField> kFields{
        {QStringLiteral("Ftp_Description"), AccountField::Description, texts::hintDescription},
        {QStringLiteral("Ftp_SenderName"), AccountField::SenderAddress, texts::hintSender},
        {QStringLiteral("Ftp_SenderMail"), AccountField::RecipientAddress, texts::hintRecipient},
    };
    return kFields;
}

// The columns the model shows, in the same order as gridFields. buildGrid applies each column's
// width in pixels.
db::GridColumns gridColumns()
{
    return {{QStringLiteral("Ftp_Description"), texts::columnDescription, 220, db::GridDisplay::Plain, true},
            {QStringLiteral("Ftp_SenderName"), texts::columnSender, 200, db::GridDisplay::Plain, true},
            {QStringLiteral("Ftp_SenderMail"), texts::columnRecipient, 200, db::GridDisplay::Plain, true}};
}

// Looks up a grid column by database field and returns null for any other field. editGridCell
// refuses such a field, and showEditor's overlay answers it with an empty value.
const GridField *gridField(const QString &field)
{
    for (const GridField &column : gridFields()) {
        if (column.field == field)
            return &column;
    }
    return nullptr;
}

// Index of the last grid column, the recipient. Tab there leaves the grid for the host field.
constexpr int kRecipientColumn = 2;

} // namespace

// The dialog runs modally only when the editor could open the accounts for the client; otherwise
// the error has already been shown and no window appears.
void TF_EditFtpDef::edit(QSqlDatabase db, const QString &settingsFile, const QString &clientName,
                         app::UserPrompt &prompt, QWidget *parent)
{
    TF_EditFtpDef dialog(std::move(db), settingsFile, prompt, parent);
    if (dialog.open(clientName))
        dialog.exec();
}

TF_EditFtpDef::TF_EditFtpDef(QSqlDatabase db, const QString &settingsFile, app::UserPrompt &prompt, QWidget *parent)
    : QDialog(parent), m_prompt(prompt), m_editor(db, prompt)
{
    setObjectName(QStringLiteral("TF_EditFtpDef"));
    setWindowTitle(texts::editorCaption);
    // Cell edits made in the grid go to editGridCell, which applies them to the editor and decides
    // whether the model accepts them.
    m_model = new db::SqlGridModel(db, QStringLiteral("FtpDef"), QStringLiteral("Ftp_ID"), gridColumns(), {}, this);
    m_model->setEditHandler(
        [this](int row, const QString &field, const QVariant &value) { return editGridCell(row, field, value); });
    buildWindow();
    resize(720, 680);
    app::keepPlacement(*this, app::FormStorage(settingsFile, kSection), app::PlacementKind::WithoutState);
    // Every focus change in the application triggers showHint for the widget that now has focus;
    // showHint itself ignores widgets outside this dialog.
    m_focusWatch = connect(qApp, &QApplication::focusChanged, this, [this](QWidget *, QWidget *now) { showHint(now); });
}

// The base class destroys the controls, and the focus moving away from them would otherwise reach
// showHint of a window whose members are already gone.
TF_EditFtpDef::~TF_EditFtpDef()
{
    disconnect(m_focusWatch);
}

bool TF_EditFtpDef::open(const QString &clientName)
{
    if (const auto opened = m_editor.open(clientName); !opened) {
        m_prompt.error(opened.errorText());
        return false;
    }
    // A successful open rereads the rows and puts the editor's current record into the grid and
    // the controls.
    showEditor(true);
    return true;
}

void TF_EditFtpDef::buildWindow()
{
    // From top to bottom: navigator and Save button, the grid taking any spare height, server
    // fields, mail flags, mail fields and the hint box. The hint box is read-only and never takes
    // focus, so it can never replace the hint of the control being edited.
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(buildTopRow());
    buildGrid();
    layout->addWidget(m_grid, 1);
    layout->addLayout(buildServerFields());
    layout->addLayout(buildMailFlags());
    layout->addLayout(buildMailFields());
    m_hint = new QPlainTextEdit(this);
    m_hint->setObjectName(QStringLiteral("memHint"));
    m_hint->setReadOnly(true);
    m_hint->setFocusPolicy(Qt::NoFocus);
    m_hint->setMaximumHeight(80);
    layout->addWidget(m_hint);
}

QHBoxLayout *TF_EditFtpDef::buildTopRow()
{
    auto *top = new QHBoxLayout;
    // The navigator offers movement, insert and delete, and every button goes to navigate.
    m_navigator = new app::RecordNavigator(app::RecordNavigator::First | app::RecordNavigator::Prior
                                               | app::RecordNavigator::Next | app::RecordNavigator::Last
                                               | app::RecordNavigator::Insert | app::RecordNavigator::Delete,
                                           this);
    connect(m_navigator, &app::RecordNavigator::clicked, this, &TF_EditFtpDef::navigate);
    top->addWidget(m_navigator);
    top->addStretch();
    m_save = new QPushButton(texts::saveButton, this);
    m_save->setObjectName(QStringLiteral("btnSave"));
    // Save starts disabled and is enabled only while the editor reports changes.
    m_save->setEnabled(false);
    connect(m_save, &QPushButton::clicked, this, &TF_EditFtpDef::saveRecord);
    top->addWidget(m_save);
    return top;
}

void TF_EditFtpDef::buildGrid()
{
    m_grid = new QTableView(this);
    m_grid->setObjectName(QStringLiteral("gridAccounts"));
    m_grid->setModel(m_model);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grid->verticalHeader()->hide();
    for (int column = 0; column < m_model->columns().size(); ++column)
        m_grid->setColumnWidth(column, m_model->columns().at(column).width);
    // The filter lets eventFilter handle Tab, Ctrl+PageDown and Down inside the grid.
    m_grid->installEventFilter(this);
    // Only a change of row moves the editor. A change of column within the row just updates the
    // hint.
    connect(m_grid->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex &current, const QModelIndex &previous) {
                if (current.row() != previous.row())
                    gridRowChanged(current.row());
                showHint(QApplication::focusWidget());
            });
}

QFormLayout *TF_EditFtpDef::buildServerFields()
{
    auto *server = new QFormLayout;
    addEdit(AccountField::HostName, QStringLiteral("edHost"), 80, texts::hintHost);
    addEdit(AccountField::UserName, QStringLiteral("edUser"), 80, texts::hintUser);
    // Password and key are always shown masked. Host and user are masked later by showControls,
    // and only for the protected account.
    addEdit(AccountField::Password, QStringLiteral("edPassword"), 20, texts::hintPassword)
        ->setEchoMode(QLineEdit::Password);
    addEdit(AccountField::UserDir, QStringLiteral("edUserDir"), 80, texts::hintUserDir);
    addEdit(AccountField::CryptKey, QStringLiteral("edKey"), 40, texts::hintKey)->setEchoMode(QLineEdit::Password);
    QLineEdit *quota = addEdit(AccountField::Quota, QStringLiteral("edQuota"), 3, texts::hintQuota);
    // The quota takes at most three digits, so 0 to 999 MB, and may be empty while the user types.
    quota->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,3}")), quota));
    quota->setMaximumWidth(60);
    auto *quotaRow = new QHBoxLayout;
    quotaRow->addWidget(quota);
    quotaRow->addWidget(new QLabel(texts::labelMegabytes, this));
    quotaRow->addStretch();
    server->addRow(texts::labelHost, m_edits.value(AccountField::HostName));
    server->addRow(texts::labelUser, m_edits.value(AccountField::UserName));
    server->addRow(texts::labelPassword, m_edits.value(AccountField::Password));
    server->addRow(texts::labelUserDir, m_edits.value(AccountField::UserDir));
    server->addRow(texts::labelKey, m_edits.value(AccountField::CryptKey));
    server->addRow(texts::labelQuota, quotaRow);
    return server;
}

QHBoxLayout *TF_EditFtpDef::buildMailFlags()
{
    auto *flags = new QHBoxLayout;
    m_sendMail = new QCheckBox(texts::labelSendMail, this);
    m_sendMail->setObjectName(QStringLiteral("cbSendMail"));
    m_authentication = new QCheckBox(texts::labelAuthentication, this);
    m_authentication->setObjectName(QStringLiteral("cbAuthentication"));
    // Both boxes report the clicked signal. Unlike toggled, clicked is not emitted by setChecked,
    // so the refills in showControls never reach flagEdited, which has no m_syncing check.
    for (auto [box, field, hint] : {std::tuple{m_sendMail, AccountField::SendMail, &texts::hintSendMail},
                                    std::tuple{m_authentication, AccountField::Authentication, &texts::hintNotUsed}}) {
        connect(box, &QCheckBox::clicked, this, [this, field](bool on) { flagEdited(field, on); });
        box->installEventFilter(this);
        m_hints.insert(box, *hint);
        flags->addWidget(box);
    }
    flags->addStretch();
    return flags;
}

QFormLayout *TF_EditFtpDef::buildMailFields()
{
    auto *mail = new QFormLayout;
    mail->addRow(texts::labelSubject,
                 addEdit(AccountField::Subject, QStringLiteral("edSubject"), 80, texts::hintNotUsed));
    mail->addRow(texts::labelMailHost,
                 addEdit(AccountField::MailHost, QStringLiteral("edMailHost"), 80, texts::hintNotUsed));
    QLineEdit *mailUser = addEdit(AccountField::MailUser, QStringLiteral("edMailUser"), 80, texts::hintNotUsed);
    mailUser->setEchoMode(QLineEdit::Password);
    mail->addRow(texts::labelMailUser, mailUser);
    QLineEdit *mailPassword =
        addEdit(AccountField::MailPassword, QStringLiteral("edMailPassword"), 40, texts::hintNotUsed);
    mailPassword->setEchoMode(QLineEdit::Password);
    mail->addRow(texts::labelMailPassword, mailPassword);
    m_mailText = new QPlainTextEdit(this);
    m_mailText->setObjectName(QStringLiteral("memMailText"));
    m_mailText->setMaximumHeight(90);
    m_mailText->installEventFilter(this);
    m_hints.insert(m_mailText, texts::hintNotUsed);
    // textChanged also fires when showControls sets the text. controlEdited ignores that case
    // because m_syncing is set at the time.
    connect(m_mailText, &QPlainTextEdit::textChanged, this, [this] {
        // The stored text keeps the line breaks of the Windows memo.
        controlEdited(AccountField::MailText, m_mailText->toPlainText().replace(u'\n', QStringLiteral("\r\n")));
    });
    mail->addRow(texts::labelMailText, m_mailText);
    return mail;
}

// Creates one line edit for an account field, limits its length, registers it for the key filter
// and the hint, and sends user edits to controlEdited. Unlike textChanged, textEdited does not
// fire for setText, so refills never count as edits.
QLineEdit *TF_EditFtpDef::addEdit(AccountField field, const QString &objectName, int maxLength, const QString &hint)
{
    auto *edit = new QLineEdit(this);
    edit->setObjectName(objectName);
    edit->setMaxLength(maxLength);
    edit->installEventFilter(this);
    connect(edit, &QLineEdit::textEdited, this, [this, field](const QString &text) { controlEdited(field, text); });
    m_edits.insert(field, edit);
    m_hints.insert(edit, hint);
    return edit;
}

// Prior and Next can produce -1 or rowCount, and Last with no rows produces -1. moveTo ignores
// rows out of range, so those buttons do nothing at the ends. Focus returns to the grid after
// every button.
void TF_EditFtpDef::navigate(app::RecordNavigator::Button which)
{
    const int row = m_editor.currentRow();
    switch (which) {
    case app::RecordNavigator::First:
        moveTo(0);
        break;
    case app::RecordNavigator::Prior:
        moveTo(row - 1);
        break;
    case app::RecordNavigator::Next:
        moveTo(row + 1);
        break;
    case app::RecordNavigator::Last:
        moveTo(m_editor.rowCount() - 1);
        break;
    case app::RecordNavigator::Insert:
        insertRecord();
        break;
    case app::RecordNavigator::Delete:
        deleteRecord();
        break;
    default:
        break;
    }
    m_grid->setFocus();
}

void TF_EditFtpDef::gridRowChanged(int row)
{
    // m_syncing covers the current-index changes that showEditor makes itself, and a row the
    // editor is already on needs no move.
    if (m_syncing || row < 0 || row == m_editor.currentRow())
        return;
    // Leaving may ask questions and read the rows again: not inside the view's own signal.
    QMetaObject::invokeMethod(
        this, [this, row] { moveTo(row); }, Qt::QueuedConnection);
}

// Example: with a changed record on row 2, a move to row 4 calls showEditor(true) to reread the
// model. With nothing pending it calls showEditor(false), and the model stays as it is.
void TF_EditFtpDef::moveTo(int row)
{
    if (row < 0 || row >= m_editor.rowCount())
        return;
    // A changed or new record is stored or dropped on the way, which changes the stored rows.
    const bool leavesChanges = m_editor.isChanged() || m_editor.isInserting();
    // A failed move is reported, but the editor is shown either way, so the grid and controls
    // match whatever row it ends up on.
    if (const app::Result<bool> moved = m_editor.moveTo(row); !moved)
        m_prompt.error(moved.errorText());
    showEditor(leavesChanges);
}

void TF_EditFtpDef::insertRecord()
{
    if (const app::Result<> inserted = m_editor.insert(); !inserted)
        m_prompt.error(inserted.errorText());
    showEditor(true);
    // The grid's current index follows the new row, which is the editor's current row after the
    // insert.
    m_grid->setCurrentIndex(m_model->index(m_editor.currentRow(), 0));
}

void TF_EditFtpDef::saveRecord()
{
    // The rows are reread even when saving failed, so the grid shows the stored state with the
    // editor's pending values laid over it.
    if (const app::Result<> saved = m_editor.save(); !saved)
        m_prompt.error(saved.errorText());
    showEditor(true);
}

void TF_EditFtpDef::deleteRecord()
{
    // remove's value says whether a row was removed, and only then is the view refreshed. An error
    // is reported and leaves the view as it was.
    const app::Result<bool> removed = m_editor.remove();
    if (!removed)
        m_prompt.error(removed.errorText());
    else if (removed.value())
        showEditor(true);
}

// Refreshes the model when asked, then lays the editor's pending text over its current row, or
// drops any overlay when there is no current row. m_syncing is held throughout, so the
// current-index change made here does not come back through gridRowChanged as a move.
void TF_EditFtpDef::showEditor(bool reread)
{
    m_syncing = true;
    if (const app::Result<> read = reread ? m_model->refresh() : app::Result<>(); !read)
        m_prompt.error(texts::tableNotReadable.arg(read.errorText()));
    const int row = m_editor.currentRow();
    if (row >= 0) {
        m_model->showPending(row, [this](const QString &field) {
            const GridField *column = gridField(field);
            return column ? QVariant(m_editor.text(column->account)) : QVariant();
        });
        // The current column is kept. When no cell is current, column -1 becomes the first column.
        m_grid->setCurrentIndex(m_model->index(row, qMax(0, m_grid->currentIndex().column())));
    } else {
        m_model->dropPending();
    }
    m_syncing = false;
    showControls();
}

// Copies the editor's state into every control and makes each one read-only or disabled where the
// editor forbids editing. Delete is disabled for the protected record and when there is no row.
void TF_EditFtpDef::showControls()
{
    m_syncing = true;
    for (auto it = m_edits.cbegin(); it != m_edits.cend(); ++it) {
        it.value()->setText(m_editor.text(it.key()));
        it.value()->setReadOnly(!m_editor.isEditable(it.key()));
    }
    // The service account's server and login stay hidden from whoever sits at the desk.
    const QLineEdit::EchoMode loginEcho = m_editor.isProtected() ? QLineEdit::Password : QLineEdit::Normal;
    m_edits.value(AccountField::HostName)->setEchoMode(loginEcho);
    m_edits.value(AccountField::UserName)->setEchoMode(loginEcho);
    m_sendMail->setChecked(m_editor.flag(AccountField::SendMail));
    m_sendMail->setEnabled(m_editor.isEditable(AccountField::SendMail));
    m_authentication->setChecked(m_editor.flag(AccountField::Authentication));
    m_authentication->setEnabled(m_editor.isEditable(AccountField::Authentication));
    // The memo shows LF breaks, the reverse of the conversion in its textChanged handler, so
    // stored CRLF text passes through the memo unchanged.
    m_mailText->setPlainText(
        m_editor.text(AccountField::MailText).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    m_mailText->setReadOnly(!m_editor.isEditable(AccountField::MailText));
    m_navigator->button(app::RecordNavigator::Delete)
        ->setEnabled(m_editor.currentRow() >= 0 && !m_editor.isProtected());
    m_save->setEnabled(m_editor.isChanged());
    m_syncing = false;
}

// Accepts a grid edit only for a grid column in the editor's current row, and only when the editor
// takes the value. It then shows the result without rereading, since nothing has been stored yet.
bool TF_EditFtpDef::editGridCell(int row, const QString &field, const QVariant &value)
{
    const GridField *column = gridField(field);
    if (!column || row != m_editor.currentRow() || !m_editor.setText(column->account, value.toString()))
        return false;
    showEditor(false);
    return true;
}

void TF_EditFtpDef::controlEdited(AccountField field, const QString &text)
{
    // Refills made while m_syncing is set are not user edits and are ignored.
    if (m_syncing)
        return;
    m_editor.setText(field, text);
    m_save->setEnabled(m_editor.isChanged());
}

void TF_EditFtpDef::flagEdited(AccountField field, bool on)
{
    m_editor.setFlag(field, on);
    m_save->setEnabled(m_editor.isChanged());
}

void TF_EditFtpDef::showHint(QWidget *focused)
{
    // focusChanged is connected application-wide, so focus outside this dialog has to be ignored
    // here.
    if (!focused || !isAncestorOf(focused))
        return;
    const bool inGrid = focused == m_grid || m_grid->isAncestorOf(focused);
    // Inside the grid the hint follows the current column. Other controls get the hint registered
    // for them, or empty text when none was registered.
    m_hint->setPlainText(inGrid ? gridHint() : m_hints.value(focused));
}

QString TF_EditFtpDef::gridHint() const
{
    const int column = m_grid->currentIndex().column();
    // A column outside the list, such as -1 when no cell is current, falls back to the description
    // hint.
    return column >= 0 && column < gridFields().size() ? gridFields().at(column).hint : gridFields().first().hint;
}

// Moves the keyboard between grid and controls. Tab in the recipient column or Ctrl+PageDown jumps
// from the grid to the host field. Ctrl+PageUp jumps from any filtered control back to the grid.
// Plain Down on the last grid row inserts a record. Handled keys are consumed; all others go on to
// the dialog.
bool TF_EditFtpDef::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::KeyPress)
        return QDialog::eventFilter(watched, event);
    const auto *key = static_cast<QKeyEvent *>(event);
    const bool ctrl = key->modifiers() & Qt::ControlModifier;
    if (watched == m_grid) {
        const QModelIndex current = m_grid->currentIndex();
        if ((key->key() == Qt::Key_Tab && current.column() == kRecipientColumn)
            || (ctrl && key->key() == Qt::Key_PageDown)) {
            m_edits.value(AccountField::HostName)->setFocus();
            return true;
        }
        if (key->key() == Qt::Key_Down && key->modifiers() == Qt::NoModifier
            && current.row() == m_model->rowCount() - 1) {
            insertRecord();
            return true;
        }
    } else if (ctrl && key->key() == Qt::Key_PageUp) {
        m_grid->setFocus();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void TF_EditFtpDef::reject()
{
    // Closing goes through the editor first. If that fails, the error is shown, the dialog stays
    // open and the view is refreshed without a reread.
    if (const app::Result<> closed = m_editor.close(); !closed) {
        m_prompt.error(closed.errorText());
        showEditor(false);
        return;
    }
    QDialog::reject();
}

} // namespace tekvora::ftp
