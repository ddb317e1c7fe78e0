/*
 * The dialog drives a VaultTransfer and serves as its TransferView. The static upload and download
 * build a dialog, hand it the archive or the kind letter, run it modally and read the outcome from
 * the transfer. The first show queues firstRun, which starts the upload or the listing; in
 * download mode the user toggles rows and Start fetches the marked ones. The transfer reports back
 * through the view methods, and those it may call from a worker are moved onto the window's
 * thread. runStarted and runEnded bracket every run: m_running blocks closing, and m_closes turns
 * Start into a close button.
 */
#include "ftp/ui/TF_FtpTransfer.h"

#include "app/AppTexts.h"
#include "app/UserPrompt.h"
#include "app/ui/WindowPlacement.h"
#include "ftp/FtpTexts.h"
#include "ftp/ui/BlockingStep.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTableWidget>
#include <QTextEdit>
#include <QThread>
#include <QTimer>
#include <QVBoxLayout>

namespace tekvora::ftp {

namespace {

// Column 2 of the three-column grid holds each row's choice text, which setChoice rewrites in
// place.
constexpr int kChoiceColumn = 2;

// Progress bars count in int; files may be larger.
int barUnits(qint64 bytes)
{
    // Counts in kilobytes: a 5 GiB file (5,368,709,120 bytes) gives 5,242,880 units, and only
    // sizes beyond about 2 TiB hit the int ceiling.
    return static_cast<int>(qMin<qint64>(bytes / 1024, std::numeric_limits<int>::max()));
}

} // namespace

bool TF_FtpTransfer::upload(const TFtpInfoRec &account, const QString &archivePath, const VaultPaths &paths,
                            const QString &settingsFile, app::UserPrompt &prompt, QWidget *parent)
{
    // exec blocks until the dialog closes; the result is read from its transfer before the stack
    // object is destroyed.
    TF_FtpTransfer dialog(Mode::Upload, account, paths, settingsFile, prompt, parent);
    dialog.setArchive(archivePath);
    dialog.exec();
    return dialog.transfer().succeeded();
}

QString TF_FtpTransfer::download(const TFtpInfoRec &account, QChar kindLetter, const VaultPaths &paths,
                                 const QString &settingsFile, app::UserPrompt &prompt, QWidget *parent,
                                 ArchiveCheck check)
{
    TF_FtpTransfer dialog(Mode::Download, account, paths, settingsFile, prompt, parent);
    dialog.setKindLetter(kindLetter);
    // An empty check is not passed on, so the transfer keeps its own check.
    if (check)
        dialog.transfer().setArchiveCheck(std::move(check));
    dialog.exec();
    return dialog.transfer().firstDownloaded();
}

TF_FtpTransfer::TF_FtpTransfer(Mode mode, const TFtpInfoRec &account, const VaultPaths &paths,
                               const QString &settingsFile, app::UserPrompt &prompt, QWidget *parent,
                               const FtpSessionOptions &sessionBase)
    : QDialog(parent),
      m_mode(mode),
      m_prompt(prompt),
      m_transfer(std::make_unique<VaultTransfer>(account, paths, prompt, *this, sessionBase))
{
    setObjectName(QStringLiteral("TF_FtpTransfer"));
    setWindowTitle(texts::transferCaption);
    m_transfer->setBlockingRunner(&runKeepingEventsFlowing);
    buildWindow();
    // 100 pixels right of and below the main window's corner; at 150, 150 without one.
    app::placeAt(*this, QPoint(150, 150));
    app::placeAtMainWindow(*this, QPoint(100, 100));
    app::keepPlacement(*this, app::FormStorage(settingsFile, QStringLiteral("FtpTransfer")));
}

TF_FtpTransfer::~TF_FtpTransfer() = default;

void TF_FtpTransfer::buildWindow()
{
    resize(640, 480);
    auto *layout = new QVBoxLayout(this);

    m_heading = new QLabel(this);
    m_heading->setObjectName(QStringLiteral("lblHeading"));
    layout->addWidget(m_heading);

    m_grid = new QTableWidget(0, 3, this);
    m_grid->setObjectName(QStringLiteral("gridFiles"));
    m_grid->setHorizontalHeaderLabels({texts::columnFileName, texts::columnComment, texts::columnChoice});
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grid->verticalHeader()->hide();
    m_grid->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    m_grid->setColumnWidth(0, 170);
    m_grid->setColumnWidth(kChoiceColumn, 70);
    // A click in any column of a row toggles that row's choice.
    connect(m_grid, &QTableWidget::cellClicked, this, [this](int row, int) { rowClicked(row); });
    layout->addWidget(m_grid, 2);

    m_deleteAfter = new QCheckBox(texts::deleteAfterDownload, this);
    m_deleteAfter->setObjectName(QStringLiteral("cbDeleteAfterDownload"));
    // The delete-after-download box means nothing in upload mode and stays hidden there.
    m_deleteAfter->setVisible(m_mode == Mode::Download);
    layout->addWidget(m_deleteAfter);

    auto *protocolBox = new QGroupBox(texts::protocolTitle, this);
    auto *protocolLayout = new QVBoxLayout(protocolBox);
    m_protocol = new QTextEdit(protocolBox);
    m_protocol->setObjectName(QStringLiteral("memProtocol"));
    m_protocol->setReadOnly(true);
    protocolLayout->addWidget(m_protocol);
    layout->addWidget(protocolBox, 3);

    auto *buttons = new QHBoxLayout;
    m_progress = new QProgressBar(this);
    m_progress->setObjectName(QStringLiteral("progressBar"));
    // A 0..1 range shows an empty bar until the transfer sends its real range.
    m_progress->setRange(0, 1);
    m_progress->setValue(0);
    buttons->addWidget(m_progress, 1);
    m_start = new QPushButton(texts::startButton, this);
    m_start->setObjectName(QStringLiteral("btnStart"));
    // Start stays disabled until runEnded enables it.
    m_start->setEnabled(false);
    connect(m_start, &QPushButton::clicked, this, &TF_FtpTransfer::startClicked);
    buttons->addWidget(m_start);
    m_abort = new QPushButton(texts::abortButton, this);
    m_abort->setObjectName(QStringLiteral("btnAbort"));
    connect(m_abort, &QPushButton::clicked, this, &TF_FtpTransfer::abortClicked);
    buttons->addWidget(m_abort);
    layout->addLayout(buttons);

    m_status = new QLabel(this);
    m_status->setObjectName(QStringLiteral("StatusBar1"));
    m_status->setFrameShape(QFrame::StyledPanel);
    layout->addWidget(m_status);
}

void TF_FtpTransfer::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // m_started makes the run begin only on the first show. The zero-delay timer lets showEvent
    // return so the window appears before the run starts.
    if (!m_started) {
        m_started = true;
        QTimer::singleShot(0, this, &TF_FtpTransfer::firstRun);
    }
}

void TF_FtpTransfer::firstRun()
{
    tellFailure(m_mode == Mode::Upload ? m_transfer->upload(m_archivePath) : m_transfer->listDownloads(m_kindLetter));
}

void TF_FtpTransfer::tellFailure(const app::Result<bool> &run)
{
    // Only a failed result opens a box; success stays silent here.
    if (!run)
        m_prompt.error(run.errorText());
}

void TF_FtpTransfer::startClicked()
{
    // After a closing run Start only accepts the dialog. Otherwise it starts a fetch only in
    // download mode and only when no run is active; in upload mode it does nothing more.
    if (m_closes) {
        accept();
        return;
    }
    if (m_mode == Mode::Download && !m_running)
        tellFailure(m_transfer->download(m_deleteAfter->isChecked()));
}

void TF_FtpTransfer::abortClicked()
{
    // During a run Abort only raises the flag the worker polls through cancelRequested. Between
    // runs the transfer is told to abort. Once the dialog is in its closing state Abort does
    // nothing.
    if (m_running)
        m_cancel = true;
    else if (!m_closes)
        m_transfer->abortBetweenRuns();
}

void TF_FtpTransfer::rowClicked(int row)
{
    // Choices change only in download mode, while idle and before the closing state.
    if (m_mode == Mode::Download && !m_running && !m_closes)
        m_transfer->toggleChoice(row);
}

// A run in progress is stopped with Abort, not by closing the window under it.
void TF_FtpTransfer::closeEvent(QCloseEvent *event)
{
    if (m_running)
        event->ignore();
    else
        QDialog::closeEvent(event);
}

void TF_FtpTransfer::reject()
{
    // Escape is ignored during a run, like closing the window.
    if (!m_running)
        QDialog::reject();
}

void TF_FtpTransfer::onWindowThread(std::function<void()> change)
{
    // On the window's thread the change runs at once; from any other thread it is queued to this
    // object's thread, so widgets are touched only there. Callers capture their values by copy for
    // this reason.
    if (QThread::currentThread() == thread())
        change();
    else
        QMetaObject::invokeMethod(this, std::move(change), Qt::QueuedConnection);
}

void TF_FtpTransfer::setText(const QString &text)
{
    onWindowThread([this, text] { m_protocol->append(text); });
}

void TF_FtpTransfer::setRange(qint64 minimum, qint64 maximum)
{
    onWindowThread([this, minimum, maximum] {
        // The maximum is at least 1 so the range never collapses: a range of 0..500 bytes gives
        // 0..0 units and becomes 0..1.
        m_progress->setRange(barUnits(minimum), qMax(1, barUnits(maximum)));
        m_progress->setValue(barUnits(minimum));
    });
}

// Bytes come in far more often than a bar can show them: one update waits in the queue at most.
void TF_FtpTransfer::setValue(qint64 value)
{
    // The newest value is always stored. exchange returns the previous flag, so while an update is
    // queued further calls only overwrite m_pendingValue. Values of 100, 200 and 300 KB arriving
    // before the queue runs give one update showing 300.
    m_pendingValue = value;
    if (m_valuePosted.exchange(true))
        return;
    onWindowThread([this] {
        // The flag is cleared before the value is read, so a value arriving after the read posts a
        // new update. The clamp keeps counts past the expected size at the bar's maximum.
        m_valuePosted = false;
        m_progress->setValue(qMin(barUnits(m_pendingValue), m_progress->maximum()));
    });
}

void TF_FtpTransfer::clearProtocol()
{
    // This method and the ones below change widgets directly, without onWindowThread.
    m_protocol->clear();
}

void TF_FtpTransfer::setStatus(const QString &text)
{
    m_status->setText(text);
}

void TF_FtpTransfer::setHeading(const QString &text)
{
    m_heading->setText(text);
}

void TF_FtpTransfer::showRows(const QList<TransferRow> &rows)
{
    // Every call replaces the grid's whole contents with the given rows.
    m_grid->setRowCount(static_cast<int>(rows.size()));
    for (int i = 0; i < rows.size(); ++i) {
        m_grid->setItem(i, 0, new QTableWidgetItem(rows.at(i).name));
        m_grid->setItem(i, 1, new QTableWidgetItem(rows.at(i).comment));
        m_grid->setItem(i, kChoiceColumn, new QTableWidgetItem(rows.at(i).choice));
    }
}

void TF_FtpTransfer::setChoice(int row, const QString &choice)
{
    // A row with no item, such as one out of range, is ignored.
    if (QTableWidgetItem *item = m_grid->item(row, kChoiceColumn))
        item->setText(choice);
}

void TF_FtpTransfer::selectRow(int row)
{
    m_grid->selectRow(row);
}

void TF_FtpTransfer::setAbortEnabled(bool enabled)
{
    m_abort->setEnabled(enabled);
}

void TF_FtpTransfer::runStarted()
{
    // The cancel flag is cleared here so that an Abort from an earlier run does not stop this one.
    m_cancel = false;
    m_running = true;
    m_start->setEnabled(false);
}

void TF_FtpTransfer::runEnded(bool closes)
{
    m_running = false;
    // When closes is false Start is enabled again for another fetch and Abort keeps its state.
    m_closes = closes;
    m_start->setEnabled(true);
    if (closes) {
        m_start->setText(app::texts::closeButton);
        m_abort->setEnabled(false);
    }
}

} // namespace tekvora::ftp
