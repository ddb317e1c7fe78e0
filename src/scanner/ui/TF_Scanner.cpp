/*
 * Dialog with two tabs. One reads a scanner through a serial port into a scan file, and the scan
 * file is then processed or discarded. The other edits the scanner register in place. Read, clear
 * and set-clock run through ScannerOperations, which gets the dialog itself; the listing and label
 * methods at the end pump non-input events so updates show while an operation blocks. The register
 * model is refreshed when its tab is shown, and its pending row is posted on leaving the row or
 * tab, on refresh or insert, and on closing. Port and standard numbers are loaded from a settings
 * file in the scan directory and saved once when the dialog closes.
 */
#include "scanner/ui/TF_Scanner.h"

#include "app/AppTexts.h"
#include "app/ui/WindowPlacement.h"
#include "app/UserPrompt.h"
#include "app/ui/RecordNavigator.h"
#include "app/ui/WaitCursor.h"
#include "db/StorageValue.h"
#include "db/ui/SqlGridModel.h"
#include "posting/ScanProcessing.h"
#include "scanner/ScanFile.h"
#include "scanner/ScannerPort.h"
#include "scanner/ScannerRegister.h"
#include "scanner/ScannerRegisterColumns.h"
#include "scanner/ScannerTexts.h"
#include "scanner/StandardNumbers.h"
#include "scanner/ui/ScannerPortBox.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QDataWidgetMapper>
#include <QFile>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>

namespace tekvora::scanner {

namespace {

// Row filters handed to the staff and site choosers.
const QString kStaffFilter = QStringLiteral("P_Aktiv='true' AND P_OptTourplan='true'");
const QString kSiteFilter = QStringLiteral("O_Aktiv='True'");

/// Keeps the dialog disabled while processing runs, also when it leaves early.
class DisabledWhileBusy
{
public:
    // The destructor re-enables the widget on every exit from the scope, early returns and
    // exceptions included. Copying is deleted, so only one object ever re-enables the widget.
    explicit DisabledWhileBusy(QWidget *widget) : m_widget(widget) { m_widget->setEnabled(false); }
    ~DisabledWhileBusy() { m_widget->setEnabled(true); }
    DisabledWhileBusy(const DisabledWhileBusy &) = delete;
    DisabledWhileBusy &operator=(const DisabledWhileBusy &) = delete;

private:
    QWidget *m_widget;
};

QFont boldFont()
{
    QFont font;
    font.setBold(true);
    return font;
}

// Value labels of the reading tab: framed, bold and at least 150 pixels wide.
QLabel *valueLabel(const QString &objectName)
{
    auto *label = new QLabel;
    label->setObjectName(objectName);
    label->setFrameShape(QFrame::StyledPanel);
    label->setMinimumWidth(150);
    label->setFont(boldFont());
    return label;
}

} // namespace

TF_Scanner::TF_Scanner(QSqlDatabase db, const app::ClientDirs &dirs, app::UserPrompt &prompt, QWidget *parent)
    : QDialog(parent), m_db(std::move(db)), m_scanDir(dirs.scanDir()), m_prompt(prompt)
{
    setObjectName(QStringLiteral("TF_Scanner"));
    setWindowTitle(texts::scannerCaption);
    resize(760, 520);

    m_pages = new QTabWidget(this);
    m_pages->setObjectName(QStringLiteral("PageControl1"));
    auto *reading = new QWidget;
    reading->setObjectName(QStringLiteral("TabSheet1"));
    auto *registerTab = new QWidget;
    registerTab->setObjectName(QStringLiteral("TabSheet2"));
    m_pages->addTab(reading, texts::readTab);
    m_pages->addTab(registerTab, texts::registerTab);
    buildReadingTab(reading);
    buildRegisterTab(registerTab);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_pages);
    // Window position and size are kept in the client settings file under the name "Scanner".
    app::keepPlacement(*this, app::FormStorage(dirs.settingsFile(), QStringLiteral("Scanner")), {50, 100, -50, -200});

    // Defaults if no settings are stored: no port and the standard numbers currently in use.
    const ScanSettings current{QString(), QString::number(standardNumbers().site),
                               QString::number(standardNumbers().person)};
    const app::Result<ScanSettings> loaded = loadScanSettings(scanSettingsPath(m_scanDir), current);
    // A failed load is reported but does not stop the dialog; unreadScanSettings(current) then
    // supplies the values.
    if (!loaded)
        m_prompt.error(loaded.errorText());
    const ScanSettings settings = loaded.valueOr(unreadScanSettings(current));
    // A stored port that detectedScannerPort matches to a currently detected port is replaced by
    // that match; otherwise the stored text is kept as it is.
    m_port->setPort(detectedScannerPort(settings.port, m_port->detected()).value_or(settings.port));
    m_standardSite->setText(settings.standardSite);
    m_standardPerson->setText(settings.standardPerson);
    takeStandardNumbers(settings);

    connect(m_pages, &QTabWidget::currentChanged, this, &TF_Scanner::tabChanged);
    // Enables the buttons according to whether a scan file already exists.
    setButtons();
}

TF_Scanner::~TF_Scanner()
{
    // Does nothing if closeEvent or done has already saved.
    saveSettings();
}

void TF_Scanner::buildReadingTab(QWidget *tab)
{
    m_port = new ScannerPortBox;
    m_autoSync = new QCheckBox(texts::syncClockBox);
    m_autoSync->setObjectName(QStringLiteral("cbAutoSync"));
    m_autoSync->setChecked(true);
    m_clearAfterRead = new QCheckBox(texts::clearMemoryBox);
    m_clearAfterRead->setObjectName(QStringLiteral("cbClearAfterRead"));
    m_clearAfterRead->setChecked(true);

    const auto button = [](const QString &name, const QString &text) {
        auto *b = new QPushButton(text);
        b->setObjectName(name);
        // Not auto-default, so pressing Enter in the port field does not start a scanner
        // operation.
        b->setAutoDefault(false);
        return b;
    };
    m_read = button(QStringLiteral("btnReadScanner"), texts::readButton);
    m_process = button(QStringLiteral("btnProcessImport"), texts::processButton);
    m_discard = button(QStringLiteral("btnDiscardImport"), texts::discardImport);
    m_clear = button(QStringLiteral("btnClearScan"), texts::clearScanner);
    m_setClock = button(QStringLiteral("btnSetClock"), texts::setScannerClock);
    auto *close = button(QStringLiteral("btnClose"), app::texts::closeButton);

    m_count = valueLabel(QStringLiteral("lblBarcodes"));
    m_deviceId = valueLabel(QStringLiteral("lblDeviceId"));
    m_clock = valueLabel(QStringLiteral("lblClock"));
    m_records = valueLabel(QStringLiteral("lblRecords"));
    m_listing = new QListWidget;
    m_listing->setObjectName(QStringLiteral("lbListing"));
    // Fixed-width font, with the TypeWriter hint as fallback if no Monospace family exists, so the
    // columns of the listing line up.
    QFont mono(QStringLiteral("Monospace"));
    mono.setStyleHint(QFont::TypeWriter);
    m_listing->setFont(mono);

    auto *portRow = new QHBoxLayout;
    portRow->addWidget(new QLabel(texts::portLabel));
    portRow->addWidget(m_port, 1);
    auto *left = new QVBoxLayout;
    left->addLayout(portRow);
    left->addWidget(m_read);
    left->addWidget(m_process);
    left->addWidget(m_discard);
    left->addSpacing(12);
    left->addWidget(m_clear);
    left->addWidget(m_setClock);
    left->addSpacing(12);
    left->addWidget(m_autoSync);
    left->addWidget(m_clearAfterRead);
    left->addStretch();
    left->addWidget(close);

    auto *labels = new QFormLayout;
    labels->addRow(texts::barcodesLabel, m_count);
    labels->addRow(texts::deviceIdLabel, m_deviceId);
    labels->addRow(texts::clockLabel, m_clock);
    labels->addRow(texts::recordsLabel, m_records);
    auto *right = new QVBoxLayout;
    right->addLayout(labels);
    right->addWidget(m_listing, 1);

    auto *layout = new QHBoxLayout(tab);
    layout->addLayout(left);
    layout->addLayout(right, 1);

    connect(m_read, &QPushButton::clicked, this, &TF_Scanner::btnReadScannerClick);
    connect(m_process, &QPushButton::clicked, this, &TF_Scanner::btnProcessImportClick);
    connect(m_discard, &QPushButton::clicked, this, &TF_Scanner::btnDiscardImportClick);
    connect(m_clear, &QPushButton::clicked, this, &TF_Scanner::btnClearScanClick);
    connect(m_setClock, &QPushButton::clicked, this, &TF_Scanner::btnSetClockClick);
    // Close accepts the dialog, which goes through done() and so saves the settings.
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
}

void TF_Scanner::buildRegisterTab(QWidget *tab)
{
    // Edits stay pending in this model (pendingRow, pendingChanges) until postScanners writes them
    // through ScandevRegister.
    m_model = new db::SqlGridModel(m_db, ScandevRegister::kTable, ScandevRegister::kKey, registerColumns(), {}, this);
    m_model->editInPlace();
    m_model->setBoldTitles(true);
    // Input the model rejects is shown as an error.
    connect(m_model, &db::SqlGridModel::inputRejected, this, [this](const QString &text) { m_prompt.error(text); });
    m_grid = new QTableView;
    m_grid->setObjectName(QStringLiteral("grdScanner"));
    m_grid->setModel(m_model);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectItems);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grid->verticalHeader()->setDefaultSectionSize(22);
    // Editing starts on a key press or on a click into an already selected cell; double-click is
    // left out, because gridDoubleClick handles it.
    m_grid->setEditTriggers(QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed
                            | QAbstractItemView::SelectedClicked);
    // The comment has its own edit below the grid.
    m_grid->setColumnHidden(m_model->columnOf(QStringLiteral("SV_Kommentar")), true);
    m_grid->horizontalHeader()->setStretchLastSection(true);

    auto *navigator = new app::RecordNavigator(
        app::RecordNavigator::First | app::RecordNavigator::Prior | app::RecordNavigator::Next
            | app::RecordNavigator::Last | app::RecordNavigator::Insert | app::RecordNavigator::Delete
            | app::RecordNavigator::Post | app::RecordNavigator::Cancel | app::RecordNavigator::Refresh,
        tab);
    // Navigator actions are routed to this dialog. Refresh reloads only after a successful post,
    // so a failed save keeps the user's edit on screen.
    navigator->bindTo(m_grid, {.insert = [this] { insertScanner(); },
                               .remove = [this] { deleteScanner(); },
                               .post = [this] { postScanners(); },
                               .cancel = [this] { m_model->dropPending(); },
                               .refresh =
                                   [this] {
                                       if (postScanners())
                                           reloadRegister();
                                   }});

    m_comment = new QLineEdit;
    m_comment->setObjectName(QStringLiteral("edKommentar"));
    m_comment->setMaxLength(40);
    // The filter shows the comment's hint when the edit gets focus.
    m_comment->installEventFilter(this);
    m_mapper = new QDataWidgetMapper(this);
    m_mapper->setModel(m_model);
    // AutoSubmit writes the comment into the model when the edit loses focus. The mapper follows
    // the grid's current row once tabChanged connects it.
    m_mapper->setSubmitPolicy(QDataWidgetMapper::AutoSubmit);
    m_mapper->addMapping(m_comment, m_model->columnOf(QStringLiteral("SV_Kommentar")));

    m_hint = new QLabel;
    m_hint->setObjectName(QStringLiteral("lblHinweise"));
    m_hint->setWordWrap(true);
    m_hint->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    auto *hints = new QGroupBox(texts::hintsTitle);
    hints->setObjectName(QStringLiteral("gbHinweise"));
    (new QVBoxLayout(hints))->addWidget(m_hint);

    // Shown until the constructor fills in the loaded settings.
    m_standardSite = new QLineEdit(QStringLiteral("999999"));
    m_standardSite->setObjectName(QStringLiteral("edStandardObjekt"));
    m_standardPerson = new QLineEdit(QStringLiteral("999999"));
    m_standardPerson->setObjectName(QStringLiteral("edStandardPerson"));
    for (QLineEdit *edit : {m_standardSite, m_standardPerson}) {
        edit->setFont(boldFont());
        // Read-only: the value changes only through a chooser opened by double-click, which
        // eventFilter catches.
        edit->setReadOnly(true);
        edit->setToolTip(texts::doubleClickHint);
        edit->installEventFilter(this);
    }

    auto *bottom = new QGridLayout;
    bottom->addWidget(new QLabel(texts::commentColumn), 0, 0);
    bottom->addWidget(m_comment, 0, 1);
    bottom->addWidget(new QLabel(texts::standardSiteLabel), 1, 0);
    bottom->addWidget(m_standardSite, 1, 1);
    bottom->addWidget(new QLabel(texts::standardPersonLabel), 2, 0);
    bottom->addWidget(m_standardPerson, 2, 1);
    // The hints box spans all three rows of column 2.
    bottom->addWidget(hints, 0, 2, 3, 1);
    bottom->setColumnStretch(1, 1);
    bottom->setColumnStretch(2, 2);

    auto *layout = new QVBoxLayout(tab);
    layout->addWidget(navigator);
    layout->addWidget(m_grid, 1);
    layout->addLayout(bottom);

    connect(m_grid, &QTableView::doubleClicked, this, &TF_Scanner::gridDoubleClick);
}

void TF_Scanner::insertScanner()
{
    // Pending edits are posted first, and a failed save cancels the insert.
    if (!postScanners())
        return;
    // The row is appended in the database first; the model is then reloaded and the cursor put on
    // the last row.
    if (const app::Result<int> appended = ScandevRegister(m_db).appendScanner(); !appended) {
        m_prompt.error(texts::error + QLatin1Char(' ') + appended.errorText());
        return;
    }
    reloadRegister();
    app::moveToRow(*m_grid, m_model->rowCount() - 1);
}

void TF_Scanner::deleteScanner()
{
    const int row = m_grid->currentIndex().row();
    // If there is no current row (-1) or the user declines (default answer No), nothing happens.
    if (row < 0 || !m_prompt.confirm(app::texts::deleteRecord, app::UserPrompt::Preset::No))
        return;
    // Pending edits are dropped, not posted, before the row is deleted by its key.
    m_model->dropPending();
    const auto removed = ScandevRegister(m_db).removeRow(m_model->keyAt(row).toInt());
    if (!removed)
        m_prompt.error(texts::error + QLatin1Char(' ') + removed.errorText());
    reloadRegister();
    app::moveToRow(*m_grid, row);
}

bool TF_Scanner::postScanners()
{
    const int row = m_model->pendingRow();
    // With nothing pending this counts as success, so callers can chain on it.
    if (row < 0)
        return true;
    // Only the changed fields of the one pending row are written, found by that row's key.
    const auto saved = ScandevRegister(m_db).updateRow(m_model->keyAt(row).toInt(), m_model->pendingChanges());
    if (!saved) {
        m_prompt.error(texts::error + QLatin1Char(' ') + saved.errorText());
        return false;
    }
    // After a successful save the model rereads its values, so the grid shows what was stored.
    m_model->rereadValues();
    return true;
}

void TF_Scanner::reloadRegister()
{
    // The current cell is restored after the refresh, clamped to the new row count. For example,
    // row 7 with 5 rows left goes to row 4, and an invalid index (row -1) becomes row 0, column 0.
    const QModelIndex current = m_grid->currentIndex();
    if (const app::Result<> read = m_model->refresh(); !read)
        m_prompt.error(read.errorText());
    if (m_model->rowCount() > 0)
        m_grid->setCurrentIndex(m_model->index(std::clamp(current.row(), 0, m_model->rowCount() - 1),
                                               current.isValid() ? current.column() : 0));
}

void TF_Scanner::showTab(int index)
{
    m_pages->setCurrentIndex(index);
    tabChanged(index);
}

void TF_Scanner::tabChanged(int index)
{
    // The register is read when its tab is shown and its edit saved when the tab is left.
    if (index == 1) {
        // Index 1 is the register tab.
        if (const app::Result<> read = m_model->refresh(); !read)
            m_prompt.error(read.errorText());
        m_grid->resizeColumnsToContents();
        // The selection model exists only after setModel; UniqueConnection keeps repeated visits
        // to the tab from adding these member connections again.
        connect(m_grid->selectionModel(), &QItemSelectionModel::currentChanged, this, &TF_Scanner::gridCellEntered,
                Qt::UniqueConnection);
        connect(m_grid->selectionModel(), &QItemSelectionModel::currentRowChanged, m_mapper,
                &QDataWidgetMapper::setCurrentModelIndex, Qt::UniqueConnection);
        // Edits are saved when their row is left.
        connect(
            m_grid->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex &current, const QModelIndex &previous) {
                // Posts only when the cursor leaves the row that holds pending changes for a
                // different row; moving between cells of one row keeps the edit pending.
                if (previous.isValid() && previous.row() == m_model->pendingRow() && current.row() != previous.row())
                    postScanners();
            },
            Qt::UniqueConnection);
        // The cursor starts on the SV_Type column of the first row.
        if (m_model->rowCount() > 0)
            m_grid->setCurrentIndex(m_model->index(0, m_model->columnOf(QStringLiteral("SV_Type"))));
    } else {
        // Leaving the register tab saves its pending row.
        postScanners();
    }
}

void TF_Scanner::gridCellEntered(const QModelIndex &current)
{
    // value() yields a default column with an empty field for an out-of-range index.
    m_hint->setText(registerHint(m_model->columns().value(current.column()).field));
}

void TF_Scanner::gridDoubleClick(const QModelIndex &index)
{
    const QString field = m_model->columns().value(index.column()).field;
    const QVariant current = m_model->fieldValue(index.row(), field);
    // SV_Pers and SV_ErhaltenAm are chosen through a chooser when one is set; other columns, or a
    // missing chooser, open the inline editor.
    if (field == QLatin1String("SV_Pers") && m_choices.chooseStaff) {
        const auto staff = m_choices.chooseStaff(this, kStaffFilter);
        // A cancelled choice, 0 or the current person leaves the row untouched; any other choice
        // is saved at once.
        if (staff && *staff != 0 && *staff != current.toLongLong()) {
            m_model->setFieldValue(index.row(), field, *staff);
            postScanners();
        }
    } else if (field == QLatin1String("SV_ErhaltenAm") && m_choices.chooseDate) {
        // The stored value is converted to a date so the chooser opens on it.
        if (const auto date = m_choices.chooseDate(this, db::fromStorage(current, db::FieldType::Date).toDate())) {
            m_model->setFieldValue(index.row(), field, *date);
            postScanners();
        }
    } else {
        m_grid->edit(index);
    }
}

void TF_Scanner::standardSiteDoubleClick()
{
    if (!m_choices.chooseSite)
        return;
    if (const auto site = m_choices.chooseSite(this, kSiteFilter)) {
        // The number also goes into the shared standardNumbers(), so it is used before the
        // settings are saved.
        standardNumbers().site = *site;
        m_standardSite->setText(QString::number(*site));
    }
}

void TF_Scanner::standardPersonDoubleClick()
{
    if (!m_choices.chooseStaff)
        return;
    if (const auto person = m_choices.chooseStaff(this, kStaffFilter)) {
        standardNumbers().person = *person;
        m_standardPerson->setText(QString::number(*person));
    }
}

bool TF_Scanner::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonDblClick) {
        if (watched == m_standardSite)
            standardSiteDoubleClick();
        else if (watched == m_standardPerson)
            standardPersonDoubleClick();
    } else if (event->type() == QEvent::FocusIn && watched == m_comment) {
        m_hint->setText(registerHint(QStringLiteral("SV_Kommentar")));
    }
    // Events are never consumed, so the edits still get their normal handling.
    return QDialog::eventFilter(watched, event);
}

ScannerSetup TF_Scanner::setup() const
{
    // The port as typed, the scan file in the scan directory and a default third member.
    return {m_port->port(), scanFilePath(m_scanDir), {}};
}

void TF_Scanner::setButtons()
{
    // Whether a scan file exists decides the state: while it exists it must be processed or
    // discarded before another read, and focus moves to that next step.
    const bool fileExists = QFile::exists(scanFilePath(m_scanDir));
    m_process->setEnabled(fileExists);
    m_discard->setEnabled(fileExists);
    m_read->setEnabled(!fileExists);
    (fileExists ? m_process : m_read)->setFocus();
}

void TF_Scanner::runOperation(const std::function<app::Result<>(ScannerOperations &)> &operation)
{
    // Wait cursor, register and operations live only in the inner scope, so the cursor is restored
    // before an error is shown.
    app::Result<> done;
    {
        app::WaitCursor wait;
        ScandevRegister scanners(m_db);
        ScannerOperations operations(m_link, scanners, m_prompt, *this);
        done = operation(operations);
    }
    if (!done)
        m_prompt.error(done.errorText());
}

void TF_Scanner::btnReadScannerClick()
{
    const ReadOptions options{m_autoSync->isChecked(), m_clearAfterRead->isChecked()};
    runOperation([&](ScannerOperations &operations) -> app::Result<> {
        // Only readScanner's error is used here, not its bool value.
        if (const app::Result<bool> read = operations.readScanner(setup(), options); !read)
            return read.error();
        return {};
    });
    // A read may create the scan file, so the buttons are updated.
    setButtons();
}

void TF_Scanner::btnClearScanClick()
{
    runOperation([&](ScannerOperations &operations) { return operations.clearMemory(setup()); });
}

void TF_Scanner::btnSetClockClick()
{
    runOperation([&](ScannerOperations &operations) { return operations.setClock(setup()); });
}

void TF_Scanner::btnDiscardImportClick()
{
    // discardScanFile asks through the prompt; any error is shown, and the buttons are updated
    // either way.
    if (const app::Result<bool> discarded = discardScanFile(scanFilePath(m_scanDir), m_prompt); !discarded)
        m_prompt.error(discarded.errorText());
    setButtons();
}

void TF_Scanner::btnProcessImportClick()
{
    {
        app::WaitCursor wait;
        // The dialog stays disabled with the wait cursor until the result is shown and its
        // messages answered; both end with the scope, before setButtons.
        DisabledWhileBusy busy(this);
        const posting::ScanProcessingRequest request{m_db, scanFilePath(m_scanDir), standardNumbers(),
                                                     QDateTime::currentDateTime()};
        const posting::ScanProcessingResult result = posting::processScanFile(request, m_prompt);
        m_listing->clear();
        m_listing->addItems(result.listing);
        m_deviceId->setText(result.deviceId);
        m_count->setText(QString::number(result.barcodeCount));
        m_records->setText(QString::number(result.recordCount));
        // Problems are shown as errors first, then notes as information.
        for (const QString &problem : result.problems)
            m_prompt.error(problem);
        for (const QString &note : result.notes)
            m_prompt.inform(note);
    }
    setButtons();
}

void TF_Scanner::saveSettings()
{
    // Guards the three callers, closeEvent, done and the destructor, so the settings are written
    // only once.
    if (m_settingsSaved)
        return;
    m_settingsSaved = true;
    if (const app::Result<> saved = saveScanSettings(
            scanSettingsPath(m_scanDir), {m_port->port(), m_standardSite->text(), m_standardPerson->text()});
        !saved)
        m_prompt.error(saved.errorText());
    // Pending register edits are posted as part of closing.
    if (m_model)
        postScanners();
}

void TF_Scanner::closeEvent(QCloseEvent *event)
{
    saveSettings();
    QDialog::closeEvent(event);
}

void TF_Scanner::done(int result)
{
    saveSettings();
    QDialog::done(result);
}

void TF_Scanner::clearListing()
{
    m_listing->clear();
}

void TF_Scanner::addListingLine(const QString &line)
{
    m_listing->addItem(line);
    m_listing->scrollToBottom();
    // Pending events other than user input are processed, so the line is drawn during a blocking
    // operation without clicks starting anything new.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void TF_Scanner::showBarcodeCount(const QString &text)
{
    m_count->setText(text);
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void TF_Scanner::showDeviceId(const QString &text)
{
    m_deviceId->setText(text);
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void TF_Scanner::showClock(const QString &text)
{
    m_clock->setText(text);
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

} // namespace tekvora::scanner
