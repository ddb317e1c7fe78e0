/*
 * Dialog for the raw scan records whose tour type is outside the plan: a grid edits them in place,
 * a navigator moves through them, and buttons check, post or delete them all. Every change to a
 * record first asks for the origin of the correction and is dropped when that question is
 * cancelled. reloadKeeping is the common way back after any action: it rereads the model and
 * selects again the record with the given key, falling back to the first row. The Post button
 * starts disabled and is enabled by the first Check run in this dialog, whatever that run returns.
 */
#include "posting/ui/TF_ScanImp.h"

#include "app/AppState.h"
#include "app/AppTexts.h"
#include "app/ClientDirs.h"
#include "app/ui/ManualPages.h"
#include "app/ui/ProgressBarSink.h"
#include "app/ui/WindowPlacement.h"
#include "app/ProgressSink.h"
#include "app/UserPrompt.h"
#include "db/ui/SqlGridModel.h"
#include "posting/PostingActions.h"
#include "posting/PostingTexts.h"
#include "posting/RawScanRecord.h"
#include "posting/ScanCorrections.h"
#include "posting/ui/ScanImpGrid.h"
#include "app/ui/RecordNavigator.h"
#include "app/ui/WaitCursor.h"
#include "scanner/ScanSettings.h"
#include "scanner/StandardNumbers.h"

#include <QApplication>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace tekvora::posting {

// The database handle is moved into m_db; dirs and prompt are held by reference, so both must
// outlive the dialog.
TF_ScanImp::TF_ScanImp(QSqlDatabase db, const app::ClientDirs &dirs, app::UserPrompt &prompt, QWidget *parent)
    : QDialog(parent), m_db(std::move(db)), m_dirs(dirs), m_prompt(prompt)
{
    setObjectName(QStringLiteral("TF_ScanImp"));
    setWindowTitle(texts::postingCaption);
    buildControls();

    // "100 lower" shrinks the dialog as the scanner dialog's "200 lower" does, so it fits a 1024 x 800 screen.
    app::keepPlacement(*this, app::FormStorage(m_dirs.settingsFile(), QStringLiteral("ScanImp")), {100, 64, -75, -100});

    // The current settings offered to the loader: an empty first field plus the standard site and
    // person numbers as decimal text.
    const scanner::ScanSettings current{QString(), QString::number(scanner::standardNumbers().site),
                                        QString::number(scanner::standardNumbers().person)};
    // When the settings file cannot be read, the error is shown and the numbers taken below come
    // from unreadScanSettings(current) instead.
    const app::Result<scanner::ScanSettings> loaded =
        scanner::loadScanSettings(scanner::scanSettingsPath(m_dirs.scanDir()), current);
    if (!loaded)
        m_prompt.error(loaded.errorText());
    // Adopts the loaded (or fallback) numbers as the standard numbers before the first read of the
    // grid.
    scanner::takeStandardNumbers(loaded.valueOr(scanner::unreadScanSettings(current)));

    // An empty key matches no record in practice, so the grid opens on its first row.
    reloadKeeping({});
}

TF_ScanImp::~TF_ScanImp() = default;

void TF_ScanImp::buildControls()
{
    auto *layout = new QVBoxLayout(this);

    auto *buttons = new QHBoxLayout;
    auto *btnCheck = new QPushButton(texts::checkButton, this);
    btnCheck->setObjectName(QStringLiteral("btnCheck"));
    m_btnPost = new QPushButton(texts::postButton, this);
    m_btnPost->setObjectName(QStringLiteral("btnPost"));
    // Stays disabled until btnCheckClick has run once.
    m_btnPost->setEnabled(false);
    auto *btnDeleteAll = new QPushButton(texts::deleteAllButton, this);
    btnDeleteAll->setObjectName(QStringLiteral("btnDeleteAll"));
    auto *btnPrint = new QPushButton(app::texts::printButton, this);
    btnPrint->setObjectName(QStringLiteral("btnPrint"));
    auto *btnPreview = new QPushButton(app::texts::previewButton, this);
    btnPreview->setObjectName(QStringLiteral("btnPreview"));
    m_hourFormat = new QCheckBox(app::texts::hoursFormat, this);
    m_hourFormat->setObjectName(QStringLiteral("chkHourFormat"));
    // The checkbox starts from the shared application state, which its toggled handler writes
    // back.
    m_hourFormat->setChecked(app::appState().hourMinuteFormat);
    auto *btnInfo = new QPushButton(texts::infoButtonAlt, this);
    btnInfo->setObjectName(QStringLiteral("btnInfo"));
    // Buttons in this order from the left; the stretch then pushes the info button to the right
    // edge.
    for (QWidget *widget :
         {static_cast<QWidget *>(btnCheck), static_cast<QWidget *>(m_btnPost), static_cast<QWidget *>(btnDeleteAll),
          static_cast<QWidget *>(btnPrint), static_cast<QWidget *>(btnPreview), static_cast<QWidget *>(m_hourFormat)})
        buttons->addWidget(widget);
    buttons->addStretch();
    buttons->addWidget(btnInfo);
    layout->addLayout(buttons);

    auto *navigator = new app::RecordNavigator(app::RecordNavigator::First | app::RecordNavigator::Prior
                                                   | app::RecordNavigator::Next | app::RecordNavigator::Last
                                                   | app::RecordNavigator::Delete | app::RecordNavigator::Post
                                                   | app::RecordNavigator::Cancel | app::RecordNavigator::Refresh,
                                               this);
    navigator->setObjectName(QStringLiteral("DBNavigator"));
    layout->addWidget(navigator);

    // Rows of table Scanimp keyed by SC_ID, limited to SC_TourType equal to kTourTypeOutsidePlan,
    // which is bound to the single placeholder.
    m_model = new db::SqlGridModel(m_db, QStringLiteral("Scanimp"), QStringLiteral("SC_ID"), scanImpColumns(),
                                   {QStringLiteral("SC_TourType = ?"), {kTourTypeOutsidePlan}}, this);
    m_model->setExtraFields(scanImpExtraFields());
    m_model->setCellBackground(scanImpBackground);
    m_model->setTitlesAlignedAsValues(true);
    m_model->setHourMinuteFormat(app::appState().hourMinuteFormat);
    m_model->editInPlace();
    // Every edit is saved at once.
    connect(m_model, &db::SqlGridModel::edited, this, &TF_ScanImp::saveEdit);
    // Input the model refuses (for example an unreadable value) is shown as an error and not
    // saved.
    connect(m_model, &db::SqlGridModel::inputRejected, this, [this](const QString &text) { m_prompt.error(text); });
    m_grid = new QTableView(this);
    m_grid->setObjectName(QStringLiteral("grdScanImp"));
    m_grid->setModel(m_model);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    // Any key typed into a cell starts editing it, besides a double click or the edit key.
    m_grid->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
                            | QAbstractItemView::AnyKeyPressed);
    // Rows are six pixels taller than one line of the grid's font.
    m_grid->verticalHeader()->setDefaultSectionSize(m_grid->fontMetrics().height() + 6);
    // Right clicks open mnuGrid at the mouse position; see the customContextMenuRequested
    // connection below.
    m_grid->setContextMenuPolicy(Qt::CustomContextMenu);
    layout->addWidget(m_grid, 1);

    m_progress = new QProgressBar(this);
    m_progress->setObjectName(QStringLiteral("ProgressBar1"));
    m_progress->setValue(0);
    layout->addWidget(m_progress);

    auto *menu = new QMenu(this);
    menu->setObjectName(QStringLiteral("mnuGrid"));
    QAction *recalculate = menu->addAction(texts::recalculateDuration);
    recalculate->setObjectName(QStringLiteral("mnuRecalcDuration"));
    QAction *cancel = menu->addAction(app::texts::cancelButton);
    cancel->setObjectName(QStringLiteral("mnuCancel"));

    connect(btnCheck, &QPushButton::clicked, this, &TF_ScanImp::btnCheckClick);
    connect(m_btnPost, &QPushButton::clicked, this, &TF_ScanImp::btnPostClick);
    connect(btnDeleteAll, &QPushButton::clicked, this, &TF_ScanImp::btnDeleteAllClick);
    // Writes the setting to the application state as well as the model, so the choice outlives
    // this dialog.
    connect(m_hourFormat, &QCheckBox::toggled, this, [this](bool on) {
        app::appState().hourMinuteFormat = on;
        m_model->setHourMinuteFormat(on);
    });
    connect(btnInfo, &QPushButton::clicked, this,
            [this] { app::openManualPage(m_dirs.manualPage(QLatin1String(app::kManualPageScanImport)), this); });
    connect(m_grid, &QTableView::customContextMenuRequested, this,
            [this, menu](const QPoint &pos) { menu->popup(m_grid->viewport()->mapToGlobal(pos)); });
    connect(recalculate, &QAction::triggered, this, &TF_ScanImp::recalculateDurationClick);
    // "Post" needs nothing more: a cell being typed into hands its value to the model, which has it saved, when
    // the navigator gives the grid the focus.
    navigator->bindTo(m_grid, {.remove = [this] { deleteCurrent(); },
                               .cancel = [this] { reloadKeeping(m_model->keyAt(currentRow())); },
                               .refresh = [this] { reloadKeeping(m_model->keyAt(currentRow())); }});
}

// -1 when the grid has no current cell, which every caller treats as "no record".
int TF_ScanImp::currentRow() const
{
    return m_grid->currentIndex().isValid() ? m_grid->currentIndex().row() : -1;
}

// Does nothing on an empty model; otherwise the row is clamped into range (7 with five rows
// selects row 4) and the current column is kept, or column 0 when there is none.
void TF_ScanImp::navigate(int row)
{
    if (m_model->rowCount() == 0)
        return;
    row = std::clamp(row, 0, m_model->rowCount() - 1);
    const int column = m_grid->currentIndex().isValid() ? m_grid->currentIndex().column() : 0;
    m_grid->setCurrentIndex(m_model->index(row, column));
}

// A failed read is reported but the columns are still resized and a row selected, from whatever
// the model holds.
void TF_ScanImp::reloadKeeping(const QVariant &recordId)
{
    if (const app::Result<> read = m_model->refresh(); !read)
        m_prompt.error(read.errorText());
    m_grid->resizeColumnsToContents();
    const int row = m_model->rowOfKey(recordId);
    navigate(row < 0 ? 0 : row);
}

std::optional<records::CorrectionOrigin> TF_ScanImp::askOrigin()
{
    return records::askCorrectionOrigin(m_db, m_prompt, objectName());
}

// Called for each edit; without an origin (cancelled) nothing is written, and a failed write is
// reported.
void TF_ScanImp::saveEdit(int row)
{
    const std::optional<records::CorrectionOrigin> origin = askOrigin();
    if (origin) {
        if (const auto saved = saveScanCorrection(m_db, m_model->keyAt(row), m_model->pendingChanges(), *origin);
            !saved)
            m_prompt.error(saved.errorText());
    }
    // Runs in every case, so the grid shows the stored values again even after a cancel or a
    // failed save.
    m_model->rereadValues();
}

// Asks for confirmation with No preset, then for the origin; declining either leaves the record.
void TF_ScanImp::deleteCurrent()
{
    const int row = currentRow();
    if (row < 0 || !m_prompt.confirm(app::texts::deleteRecord, app::UserPrompt::Preset::No))
        return;
    if (const std::optional<records::CorrectionOrigin> origin = askOrigin()) {
        if (const auto removed = deleteScanRecord(m_db, m_model->keyAt(row), *origin); !removed)
            m_prompt.error(removed.errorText());
    }
    // Refreshes directly instead of through reloadKeeping, so the row position, not the key, is
    // kept: deleting the last row selects the new last one via the clamp in navigate.
    if (const app::Result<> read = m_model->refresh(); !read)
        m_prompt.error(read.errorText());
    navigate(row);
}

void TF_ScanImp::btnCheckClick()
{
    // Taken before the check, since the reload afterwards may move rows.
    const QVariant remembered = m_model->keyAt(currentRow());
    {
        // The wait cursor and progress sink live only in this block, so both end before the grid
        // reloads.
        app::WaitCursor wait;
        app::ProgressBarSink progress(*m_progress);
        if (const app::Result<> checked = runScanCheck(m_db, m_prompt, progress); !checked)
            m_prompt.error(checked.errorText());
    }
    reloadKeeping(remembered);
    // Enabled even when the check reported an error.
    m_btnPost->setEnabled(true);
}

void TF_ScanImp::btnPostClick()
{
    {
        app::WaitCursor wait;
        app::ProgressBarSink progress(*m_progress);
        // m_beforePosting is handed over to run before posting; it is whatever setBeforePosting
        // last set, default-constructed otherwise.
        if (const app::Result<> posted = runScanPosting(m_db, m_prompt, progress, m_beforePosting); !posted)
            m_prompt.error(posted.errorText());
    }
    // Posted records are expected to leave the grid, so the reload starts on the first row.
    reloadKeeping({});
}

void TF_ScanImp::btnDeleteAllClick()
{
    // A false value without an error means nothing was deleted, and then the grid is not reloaded.
    const app::Result<bool> deleted = deleteAllRawScans(m_db, m_prompt, objectName());
    if (!deleted)
        m_prompt.error(deleted.errorText());
    else if (deleted.value())
        reloadKeeping({});
}

void TF_ScanImp::recalculateDurationClick()
{
    const int row = currentRow();
    if (row < 0)
        return;
    // Writes SC_Dauer computed from the row's start and end times; with no current row nothing
    // happens.
    m_model->setFieldValue(row, QStringLiteral("SC_Dauer"),
                           recalculatedDuration(m_model->fieldValue(row, QStringLiteral("SC_StartTime")),
                                                m_model->fieldValue(row, QStringLiteral("SC_EndTime"))));
}

} // namespace tekvora::posting
