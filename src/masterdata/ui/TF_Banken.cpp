/*
 * A dialog that maintains the Banken table: a grid keyed by rowid, a record navigator, a print
 * bar, an import button and Close. Every edit, insert and delete is written to the database at
 * once through setBankField, appendBank or deleteBank. refreshRows then reads the model again and
 * selects the row again by its key. Window placement and column widths are kept through m_storage
 * in the settings file; the widths are saved in done. Import reads a chosen text file with
 * importBankList, can offer a backup first, and shows a running count below the grid.
 */
#include "masterdata/ui/TF_Banken.h"

#include "app/AppTexts.h"
#include "app/ClientDirs.h"
#include "app/Dates.h"
#include "app/ProgressSink.h"
#include "app/UserPrompt.h"
#include "app/ui/ManualPages.h"
#include "app/ui/RecordNavigator.h"
#include "app/ui/WaitCursor.h"
#include "app/ui/WindowPlacement.h"
#include "backup/ui/TF_DsSave.h"
#include "db/ui/SqlGridModel.h"
#include "masterdata/BankList.h"
#include "masterdata/EditorPrints.h"
#include "masterdata/MasterDataTexts.h"
#include "masterdata/ui/EditorPrintBar.h"
#include "masterdata/ui/EditorWindow.h"

#include <QApplication>
#include <QDate>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace tekvora::masterdata {

namespace {

// The constructor restores column widths from this key, and done saves them under it.
const QString kColumnsKey = QStringLiteral("GridBanken.Columns");

// The widths given here are defaults only; stored widths override them in the constructor.
db::GridColumns bankColumns()
{
    return {
        {QStringLiteral("BankName"), texts::bankNameColumn, 300, db::GridDisplay::Plain, true},
        {QStringLiteral("BankBLZ"), texts::bankCodeLabel, 90, db::GridDisplay::Plain, true},
    };
}

/// The running count of taken banks below the grid, right-aligned in 6 characters.
class CounterSink : public app::ProgressSink
{
public:
    explicit CounterSink(QLabel &label) : m_label(label) {}

    // With a value of 42 the label reads the counter text followed by "    42". Events are
    // processed without user input so that the label repaints during a long import while clicks
    // and keys wait.
    void setValue(qint64 value) override
    {
        m_label.setText(texts::bankCounter + QString::number(value).rightJustified(6));
        QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    }

private:
    QLabel &m_label;
};

} // namespace

TF_Banken::TF_Banken(QSqlDatabase db, app::ClientDirs &dirs, app::UserPrompt &prompt, QWidget *parent)
    : QDialog(parent),
      m_db(db),
      m_dirs(dirs),
      m_prompt(prompt),
      m_storage(dirs.settingsFile(), QStringLiteral("Banken")),
      m_model(new db::SqlGridModel(db, QStringLiteral("Banken"), QStringLiteral("rowid"), bankColumns(), {}, this)),
      m_grid(new QTableView(this)),
      m_counter(new QLabel(this)),
      m_close(new QPushButton(app::texts::closeButtonAltC, this))
{
    setObjectName(QStringLiteral("TF_Banken"));
    setWindowTitle(texts::banksCaption);
    // Grid edits go to editBank. That method writes to the database and returns false after
    // showing a message.
    m_model->setEditHandler(
        [this](int row, const QString &field, const QVariant &value) { return editBank(row, field, value); });
    buildWindow();
    resize(560, 480);
    app::placeAtMainWindow(*this, QPoint(200, 100));
    app::keepPlacement(*this, m_storage);
    // A table that cannot be read only produces a message; the dialog still opens.
    if (const app::Result<> opened = m_model->open(); !opened)
        m_prompt.error(texts::notSaved.arg(opened.errorText()));
    m_model->setSortField(QStringLiteral("BankName"));
    for (int c = 0; c < bankColumns().size(); ++c)
        m_grid->setColumnWidth(c, bankColumns()[c].width);
    restoreColumnWidths(*m_grid, m_storage, kColumnsKey);
    app::moveToRow(*m_grid, INT_MAX);
}

void TF_Banken::buildWindow()
{
    m_grid->setObjectName(QStringLiteral("DBGrid1"));
    m_grid->setModel(m_model);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grid->verticalHeader()->setDefaultSectionSize(m_grid->fontMetrics().height() + 6);
    m_grid->horizontalHeader()->setStretchLastSection(true);

    auto *navigator = new app::RecordNavigator(app::RecordNavigator::First | app::RecordNavigator::Prior
                                                   | app::RecordNavigator::Next | app::RecordNavigator::Last
                                                   | app::RecordNavigator::Insert | app::RecordNavigator::Delete
                                                   | app::RecordNavigator::Edit | app::RecordNavigator::Post
                                                   | app::RecordNavigator::Cancel | app::RecordNavigator::Refresh,
                                               this);
    navigator->setObjectName(QStringLiteral("DBNavigator1"));
    // editBank stores edits as they are made. So cancel, like refresh, only reads the rows again
    // and stays on the current row's key.
    navigator->bindTo(m_grid, {.insert = [this] { insertBank(); },
                               .remove = [this] { deleteCurrentBank(); },
                               .edit = [this] { m_grid->edit(m_grid->currentIndex()); },
                               .cancel = [this] { refreshRows(m_model->keyAt(m_grid->currentIndex().row())); },
                               .refresh = [this] { refreshRows(m_model->keyAt(m_grid->currentIndex().row())); }});
    auto *top = new QHBoxLayout;
    top->addWidget(navigator, 1);
    top->addWidget(app::makeInfoButton(m_dirs.manualPage(QLatin1String(app::kManualPageBanks)), this));

    m_counter->setObjectName(QStringLiteral("LabelZaehler"));
    m_counter->setFont(QFont(QStringLiteral("Courier New")));
    m_counter->hide();
    auto *gridColumn = new QVBoxLayout;
    gridColumn->addWidget(m_grid, 1);
    gridColumn->addWidget(m_counter);

    m_close->setObjectName(QStringLiteral("btnSchliessen"));
    // Neither button becomes the dialog's default, so Enter does not close the dialog or start an
    // import.
    m_close->setAutoDefault(false);
    connect(m_close, &QPushButton::clicked, this, &QDialog::accept);
    auto *import = new QPushButton(texts::importButton, this);
    import->setObjectName(QStringLiteral("btnImport"));
    import->setAutoDefault(false);
    connect(import, &QPushButton::clicked, this, &TF_Banken::importBanks);
    QVBoxLayout *right =
        makePrintBar(m_db, app::texts::previewButtonAltH,
                     {[] { return 45000; }, &bankPrintArguments, app::texts::printButtonAltU, m_close}, m_prompt, this);
    // The import button, a stretch and Close are placed below the print bar's own buttons.
    right->addWidget(import);
    right->addStretch();
    right->addWidget(m_close);

    auto *middle = new QHBoxLayout;
    middle->addLayout(gridColumn, 1);
    middle->addLayout(right);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(middle, 1);
}

bool TF_Banken::editBank(int row, const QString &field, const QVariant &value)
{
    // Rereading after a successful write shows the stored value and finds the row again by key,
    // even if sorting by BankName moved it.
    const app::Result<> set = setBankField(m_model->keyAt(row).toLongLong(), field, value.toString(), m_db);
    if (!set) {
        m_prompt.error(set.errorText());
        return false;
    }
    refreshRows(m_model->keyAt(row));
    return true;
}

void TF_Banken::insertBank()
{
    const app::Result<qint64> added = appendBank(m_db);
    if (!added) {
        m_prompt.error(added.errorText());
        return;
    }
    refreshRows(added.value());
    // refreshRows has put the current row on the new bank; column 0 (BankName) is chosen so that
    // typing begins with the name.
    m_grid->setCurrentIndex(m_model->index(m_grid->currentIndex().row(), 0));
    m_grid->edit(m_grid->currentIndex());
}

void TF_Banken::deleteCurrentBank()
{
    const int row = m_grid->currentIndex().row();
    // A row below 0 means there is no current record. The question defaults to No.
    if (row < 0 || !m_prompt.confirm(texts::deleteBankQuestion, app::UserPrompt::Preset::No))
        return;
    if (const app::Result<> deleted = deleteBank(m_model->keyAt(row).toLongLong(), m_db); !deleted)
        m_prompt.error(deleted.errorText());
    // The rows are read again even after a failed delete. The grid returns to the same row index,
    // so the following bank takes the deleted one's place.
    refreshRows({});
    app::moveToRow(*m_grid, row);
}

void TF_Banken::refreshRows(const QVariant &keyToShow)
{
    // The current column is kept; an invalid index gives -1, which max turns into 0.
    const int column = std::max(0, m_grid->currentIndex().column());
    if (const app::Result<> read = m_model->refresh(); !read)
        m_prompt.error(texts::notSaved.arg(read.errorText()));
    // An invalid key, as after a delete or an import, reads the rows without choosing a row.
    const int row = keyToShow.isValid() ? m_model->rowOfKey(keyToShow) : -1;
    if (row >= 0)
        m_grid->setCurrentIndex(m_model->index(row, column));
}

void TF_Banken::importBanks()
{
    if (!m_prompt.confirm(texts::bankImportQuestion, app::UserPrompt::Preset::No))
        return;
    const QString path =
        QFileDialog::getOpenFileName(this, texts::bankFileCaption, m_dirs.imexDir() + "*.txt", texts::bankFileFilter);
    // A cancelled file dialog returns an empty path; the isFile check also turns away directories.
    if (path.isEmpty() || !QFileInfo(path).isFile())
        return;
    // The backup is offered only when the user answers yes.
    if (m_prompt.confirm(texts::backupBeforeBankImport))
        offerBackup();
    // The result is initialised with an empty failure so that it has a value before the import
    // block assigns it.
    app::Result<int> imported = app::failure(QString());
    {
        const app::WaitCursor wait;
        m_counter->show();
        CounterSink counter(*m_counter);
        imported = importBankList(path, m_db, counter);
        m_counter->hide();
    }
    // The rows are read again whether the import succeeded or not.
    refreshRows({});
    app::moveToRow(*m_grid, INT_MAX);
    if (imported)
        m_prompt.inform(app::texts::recordsTransferred(imported.value()));
    else
        m_prompt.error(imported.errorText());
}

void TF_Banken::offerBackup()
{
    backup::TF_DsSave backup(m_dirs, m_prompt, this);
    backup.prepare(0, 0, texts::backupBeforeImportDescription(app::dateText(QDate::currentDate())));
    backup.exec();
}

// accept, reject and closing all pass through done, so the column widths are saved however the
// dialog ends.
void TF_Banken::done(int result)
{
    saveColumnWidths(*m_grid, m_storage, kColumnsKey);
    QDialog::done(result);
}

} // namespace tekvora::masterdata
