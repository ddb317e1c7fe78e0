/*
 * Manages the print-form definitions stored in the QrFrmDef table. The left grid lists protected
 * rows as base forms, and the right grid lists unprotected user forms of the selected type. Title
 * edits in the right grid are only buffered: takeTitle stores one pending row and title and shows
 * it in the model. postTitle writes that title through the register when the row changes, on F10
 * or the take-over button, and before most actions. The remaining buttons call m_register, then
 * refresh the grid and reselect the affected form.
 */
#include "printforms/ui/TF_Formedit.h"

#include "app/AppTexts.h"
#include "app/Dates.h"
#include "app/UserPrompt.h"
#include "app/ui/ChooseDirectory.h"
#include "app/ui/WindowPlacement.h"
#include "db/ui/SqlGridModel.h"
#include "printforms/FormIds.h"
#include "printforms/PrintFormsTexts.h"

#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QShortcut>
#include <QTableView>

namespace tekvora::printforms {

namespace {

const QString kTable = QStringLiteral("QrFrmDef");
const QString kKey = QStringLiteral("QF_ID");
const QString kTitleField = QStringLiteral("Q_Comment");
// Index of the title column in the user-form grid, where the key is column 0.
constexpr int kTitleColumn = 1;

// Column widths come from the model's column specs in order.
QTableView *grid(db::SqlGridModel *model, const QString &name, QWidget *parent)
{
    auto *view = new QTableView(parent);
    view->setObjectName(name);
    view->setModel(model);
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->setSelectionMode(QAbstractItemView::SingleSelection);
    view->verticalHeader()->hide();
    view->horizontalHeader()->setStretchLastSection(true);
    for (int column = 0; column < model->columns().size(); ++column)
        view->setColumnWidth(column, model->columns().at(column).width);
    return view;
}

QPushButton *button(const QString &text, const QString &name, QWidget *parent)
{
    auto *result = new QPushButton(text, parent);
    result->setObjectName(name);
    // With autoDefault off, no button becomes the dialog's default, so Enter in the grid's editor
    // does not click one.
    result->setAutoDefault(false);
    return result;
}

} // namespace

TF_Formedit::TF_Formedit(QSqlDatabase db, const app::ClientDirs &dirs, app::UserPrompt &prompt, QWidget *parent)
    : QDialog(parent), m_dirs(dirs), m_prompt(prompt), m_register(db, dirs.printFormDir())
{
    setObjectName(QStringLiteral("TF_Formedit"));
    setWindowTitle(texts::manageCaption);
    // Base forms are only protected rows, sorted by title.
    m_types = new db::SqlGridModel(db, kTable, kKey,
                                   {{kTitleField, texts::baseFormColumn, 260}, {kKey, texts::formColumn, 70}},
                                   {QStringLiteral("Q_Protect = ?"), {true}}, this);
    m_types->setSortField(kTitleField);
    // showUserForms replaces this condition with the filter for the current type's unprotected
    // forms.
    m_forms = new db::SqlGridModel(
        db, kTable, kKey,
        {{kKey, texts::formIdColumn, 60}, {kTitleField, texts::userFormsColumn, 300, db::GridDisplay::Plain, true}},
        {QStringLiteral("0")}, this);
    m_forms->setSortField(QStringLiteral("Q_FormType"));
    // Grid edits go to takeTitle, which only buffers them, so nothing is written to the table
    // here.
    m_forms->setEditHandler([this](int row, const QString &, const QVariant &value) { return takeTitle(row, value); });
    // Held as a member callable. The directory dialog starts at the path passed in, which
    // importLayouts sets to the root.
    m_chooseDirectory = [this](QString &dir) { return app::chooseDirectory(dir, m_dirs.root(), this); };
    buildWindow();
    // A failed open is reported, and the dialog is still built and shown.
    if (const app::Result<> opened = m_types->open(); !opened)
        m_prompt.error(opened.errorText());
    // Selecting the first type lets showUserForms load that type's user forms.
    m_typeGrid->setCurrentIndex(m_types->index(0, 0));
    showUserForms();
    resize(760, 480);
    app::keepPlacement(*this, app::FormStorage(m_dirs.settingsFile(), QStringLiteral("Formedit")), app::kOverMainWindow,
                       app::PlacementKind::WithoutState);
}

void TF_Formedit::buildWindow()
{
    auto *layout = new QGridLayout(this);
    m_typeGrid = grid(m_types, QStringLiteral("gridTypes"), this);
    m_formGrid = grid(m_forms, QStringLiteral("gridForms"), this);
    // Any key starts editing, so typing on a row replaces its title.
    m_formGrid->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
                                | QAbstractItemView::AnyKeyPressed);
    layout->addWidget(m_typeGrid, 0, 0, 2, 1);
    layout->addWidget(m_formGrid, 0, 1);
    connect(m_typeGrid->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this] {
        // The pending title is written first, because showUserForms discards it.
        postTitle();
        showUserForms();
    });
    connect(m_formGrid->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex &, const QModelIndex &previous) {
                // Posts only when the row being left is the one holding the pending edit.
                if (previous.row() == m_pendingRow)
                    postTitle();
                showCurrentForm();
            });

    auto *fileRow = new QHBoxLayout;
    fileRow->addWidget(new QLabel(texts::fileNameLabel, this));
    m_fileName = new QLabel(this);
    m_fileName->setObjectName(QStringLiteral("lblFileName"));
    m_fileName->setFrameShape(QFrame::StyledPanel);
    m_fileName->setMinimumWidth(140);
    fileRow->addWidget(m_fileName);
    fileRow->addStretch();
    layout->addLayout(fileRow, 1, 1);

    auto *buttons = new QGridLayout;
    QPushButton *post = button(texts::takeOverButton, QStringLiteral("btnPost"), this);
    connect(post, &QPushButton::clicked, this, &TF_Formedit::postTitle);
    connect(new QShortcut(Qt::Key_F10, this), &QShortcut::activated, this, &TF_Formedit::postTitle);
    QPushButton *cancel = button(app::texts::cancelButtonAltA, QStringLiteral("btnCancelEdit"), this);
    connect(cancel, &QPushButton::clicked, this, &TF_Formedit::cancelTitle);
    QPushButton *add = button(texts::newButton, QStringLiteral("btnNew"), this);
    connect(add, &QPushButton::clicked, this, &TF_Formedit::newForm);
    m_edit = button(texts::editButton, QStringLiteral("btnEdit"), this);
    connect(m_edit, &QPushButton::clicked, this, &TF_Formedit::editForm);
    QPushButton *copy = button(texts::copyButton, QStringLiteral("btnCopy"), this);
    connect(copy, &QPushButton::clicked, this, &TF_Formedit::copyForm);
    QPushButton *head = button(texts::headerCopyButton, QStringLiteral("btnHeadCopy"), this);
    connect(head, &QPushButton::clicked, this, &TF_Formedit::copyInvoiceHead);
    QPushButton *remove = button(app::texts::deleteButtonAltL, QStringLiteral("btnDelete"), this);
    connect(remove, &QPushButton::clicked, this, &TF_Formedit::deleteForm);
    QPushButton *backup = button(texts::saveLayoutsButton, QStringLiteral("btnBackup"), this);
    connect(backup, &QPushButton::clicked, this, &TF_Formedit::backupLayouts);
    QPushButton *import = button(texts::importButton, QStringLiteral("btnImport"), this);
    connect(import, &QPushButton::clicked, this, &TF_Formedit::importLayouts);
    QPushButton *close = button(app::texts::closeButtonAltS, QStringLiteral("btnClose"), this);
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    const QList<QPushButton *> all{add, m_edit, copy, head, remove, post, cancel, import, backup, close};
    // Laid out in two rows of five, with index i at row i / 5 and column i % 5. For example,
    // cancel at index 6 goes to row 1, column 1.
    for (int i = 0; i < all.size(); ++i)
        buttons->addWidget(all.at(i), i / 5, i % 5);
    layout->addLayout(buttons, 2, 0, 1, 2);
    layout->setColumnStretch(1, 1);
}

int TF_Formedit::currentType() const
{
    return m_types->keyAt(m_typeGrid->currentIndex().row()).toInt();
}

int TF_Formedit::currentForm() const
{
    const int row = m_formGrid->currentIndex().row();
    // Returns 0 when no valid row is current. Callers treat a value of 0 or less as no form.
    return row >= 0 && row < m_forms->rowCount() ? m_forms->keyAt(row).toInt() : 0;
}

void TF_Formedit::selectType(int formType)
{
    const int row = m_types->rowOfKey(formType);
    // An unknown type leaves the current selection as it is.
    if (row >= 0)
        m_typeGrid->setCurrentIndex(m_types->index(row, 0));
}

void TF_Formedit::selectForm(int formId)
{
    const int row = m_forms->rowOfKey(formId);
    // An unknown id gives -1, which falls back to the first row. The title cell is selected so it
    // can be edited.
    m_formGrid->setCurrentIndex(m_forms->index(std::max(row, 0), kTitleColumn));
}

void TF_Formedit::showUserForms()
{
    // Discards any pending title without writing it, so callers that must keep it call postTitle
    // first.
    m_pendingRow = -1;
    m_forms->dropPending();
    if (const app::Result<> read =
            m_forms->setFilter({QStringLiteral("Q_Protect = ? AND Q_FormType = ?"), {false, currentType()}});
        !read)
        m_prompt.error(read.errorText());
    m_formGrid->setCurrentIndex(m_forms->index(0, kTitleColumn));
    showCurrentForm();
}

void TF_Formedit::showCurrentForm()
{
    const int form = currentForm();
    // The file name and the edit button apply only to an existing form.
    m_fileName->setText(form > 0 ? definitionFileName(form) : QString());
    m_edit->setEnabled(form > 0);
}

QString TF_Formedit::titleOf(int row) const
{
    return m_forms->data(m_forms->index(row, kTitleColumn)).toString();
}

bool TF_Formedit::takeTitle(int row, const QVariant &title)
{
    // Only one edit is buffered. A row change posts it first, so a second row never silently
    // replaces it.
    m_pendingRow = row;
    m_pendingTitle = title.toString();
    m_forms->showPending(
        row, [this](const QString &field) { return field == kTitleField ? QVariant(m_pendingTitle) : QVariant(); });
    return true;
}

void TF_Formedit::postTitle()
{
    // Does nothing when no edit is pending.
    if (m_pendingRow < 0)
        return;
    const int form = m_forms->keyAt(m_pendingRow).toInt();
    const app::Result<void> set = m_register.setTitle(form, m_pendingTitle);
    // The pending state is cleared before the error is shown, so a failed write is not retried.
    // The grid is then reloaded from the table.
    m_pendingRow = -1;
    m_forms->dropPending();
    if (!set)
        m_prompt.error(set.errorText());
    refreshForms(form);
}

void TF_Formedit::refreshForms(int currentForm)
{
    // Reloads from the table, then reselects the form by key and updates the file name and edit
    // button.
    if (const app::Result<> read = m_forms->refresh(); !read)
        m_prompt.error(read.errorText());
    selectForm(currentForm);
    showCurrentForm();
}

void TF_Formedit::cancelTitle()
{
    m_pendingRow = -1;
    m_forms->dropPending();
}

// The current title is posted first, and a new form is added only for a valid type. Editing then
// opens on the new row's title, so it can be named at once.
void TF_Formedit::newForm()
{
    postTitle();
    if (currentType() <= 0)
        return;
    const app::Result<int> added = m_register.addForm(currentType());
    if (!added) {
        m_prompt.error(added.errorText());
        return;
    }
    refreshForms(added.value());
    m_formGrid->setFocus();
    m_formGrid->edit(m_formGrid->currentIndex());
}

void TF_Formedit::editForm()
{
    postTitle();
    const int form = currentForm();
    // The designer opens only if the owner has set m_openDesigner. It receives the type, title and
    // definition file path.
    if (form <= 0 || !m_openDesigner)
        return;
    m_openDesigner(formType(form), titleOf(m_formGrid->currentIndex().row()), m_register.filePath(form));
}

void TF_Formedit::copyForm()
{
    postTitle();
    if (currentForm() <= 0)
        return;
    const app::Result<int> copied = m_register.copyForm(currentForm());
    if (!copied) {
        m_prompt.error(copied.errorText());
        return;
    }
    refreshForms(copied.value());
}

void TF_Formedit::copyInvoiceHead()
{
    // With no user form selected, the base form's id is used. Only a true result shows the done
    // message.
    const int form = currentForm() > 0 ? currentForm() : currentType();
    const app::Result<bool> copied = m_register.copyInvoiceHead(form, m_prompt);
    if (!copied)
        m_prompt.error(copied.errorText());
    else if (copied.value())
        m_prompt.inform(texts::invoiceHeadDone);
}

void TF_Formedit::deleteForm()
{
    const int form = currentForm();
    // The confirmation defaults to No. The pending edit is dropped before deleting, and the list
    // is reloaded afterwards.
    if (form <= 0 || !m_prompt.confirm(app::texts::deleteRecord, app::UserPrompt::Preset::No))
        return;
    m_pendingRow = -1;
    m_forms->dropPending();
    if (const app::Result<void> deleted = m_register.deleteForm(form); !deleted)
        m_prompt.error(deleted.errorText());
    showUserForms();
}

void TF_Formedit::backupLayouts()
{
    postTitle();
    // The backup description carries today's date text, and the backup runs only if the owner set
    // m_openBackup.
    if (m_openBackup)
        m_openBackup(texts::backupDescription(app::todayText()));
}

void TF_Formedit::importLayouts()
{
    postTitle();
    // Runs in order: confirm, choose a directory starting at the root, import, report the count,
    // ask whether titles are replaced, register the files, then reload. Cancelling either question
    // or the directory stops the import before it starts.
    if (!m_prompt.confirm(texts::importQuestion, app::UserPrompt::Preset::No))
        return;
    QString dir = m_dirs.root();
    if (!m_chooseDirectory(dir))
        return;
    const app::Result<int> imported = m_register.importFiles(dir);
    if (!imported) {
        m_prompt.error(imported.errorText());
        return;
    }
    m_prompt.inform(texts::importedCount(imported.value()));
    const bool replace = m_prompt.confirm(texts::replaceTitlesQuestion, app::UserPrompt::Preset::No);
    if (const app::Result<int> registered = m_register.registerFiles(replace); !registered)
        m_prompt.error(registered.errorText());
    showUserForms();
}

} // namespace tekvora::printforms
