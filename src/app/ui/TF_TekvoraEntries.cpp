// The main window's menu and toolbar. Every window the main window opens is hooked in here:
// an open function, then a line in buildMenus() and/or buildToolBar().

#include "app/ui/TF_Tekvora.h"

#include "app/AppState.h"
#include "app/AppTexts.h"
#include "app/Dates.h"
#include "app/SettingsMarkers.h"
#include "app/UserPrompt.h"
#include "app/ui/CommandIcons.h"
#include "backup/AutoBackup.h"
#include "backup/BackupTexts.h"
#include "backup/ConnectionSession.h"
#include "backup/ui/TF_DsDelete.h"
#include "backup/ui/TF_DsRest.h"
#include "backup/ui/TF_DsSave.h"
#include "checks/ChecksTexts.h"
#include "checks/MonthCloseCheck.h"
#include "checks/ui/TF_Pruefliste.h"
#include "checks/ui/TF_Pruefregeln.h"
#include "ftp/RemoteService.h"
#include "ftp/ui/TF_EditFtpDef.h"
#include "help/ui/TF_About.h"
#include "help/ui/TF_Hilfe.h"
#include "imex/ImportKind.h"
#include "imex/ui/ImportFunctions.h"
#include "imex/ui/TF_SqlView.h"
#include "masterdata/ui/TF_Banken.h"
#include "masterdata/ui/TF_Firmen.h"
#include "masterdata/ui/TF_Objekt.h"
#include "masterdata/ui/TF_Personal.h"
#include "masterdata/ui/TF_Taetig.h"
#include "posting/ui/TF_ScanImp.h"
#include "printforms/ui/TF_Formedit.h"
#include "printforms/ui/TF_Repgen.h"
#include "scanner/ui/TF_Scanner.h"
#include "stats/StatsQuery.h"
#include "records/RecordsTexts.h"
#include "records/Retention.h"
#include "records/ui/MonthCloseDialog.h"
#include "stats/StatsTables.h"
#include "stats/StatsTexts.h"
#include "stats/ui/MasterDataChoices.h"
#include "stats/ui/StatsPanel.h"
#include "stats/ui/TF_EditMdeFrei.h"
#include "stats/ui/TF_Kalender.h"

#include <QAction>
#include <QMenuBar>
#include <QStyle>
#include <QToolBar>

namespace tekvora::app {

namespace {

/// A master-data editor, modal, created for this one use, with the calendar for its date fields.
template<typename Editor>
void openEditor(QSqlDatabase store, const ClientDirs &dirs, UserPrompt &prompt, QWidget *parent)
{
    // The store handle is moved into the editor; the dialog lives on the stack, so it is destroyed
    // as soon as exec() returns.
    Editor dialog(std::move(store), dirs, prompt, parent);
    dialog.setDatePicker(&stats::TF_Kalender::pick);
    dialog.exec();
}

} // namespace

// Builds five menus with fixed object names. An entry given an empty function gets no connection,
// so choosing it only closes the menu.
void TF_Tekvora::buildMenus()
{
    QMenu *file = menuBar()->addMenu(texts::fileMenu);
    file->setObjectName(QStringLiteral("mnuDatei"));
    addItem(file, texts::sitesEntry,
            [this] { openEditor<masterdata::TF_Objekt>(m_store, m_state.dirs, m_prompt, this); });
    addItem(file, texts::staffEntry, {}); // the staff editor opens from the toolbar only
    addItem(file, texts::activitiesEntry,
            [this] { openEditor<masterdata::TF_Taetig>(m_store, m_state.dirs, m_prompt, this); });
    // Shown, unlike in older versions: otherwise nobody could keep the bank list.
    addItem(file, texts::banksEntry, [this] {
        masterdata::TF_Banken dialog(m_store, m_state.dirs, m_prompt, this);
        dialog.exec();
    });
    file->addSeparator();
    addItem(file, app::texts::abortButton, {});

    QMenu *settings = menuBar()->addMenu(texts::settingsMenu);
    settings->setObjectName(QStringLiteral("mnuEinstellungen"));
    addItem(settings, texts::companyEntry,
            [this] { openEditor<masterdata::TF_Firmen>(m_store, m_state.dirs, m_prompt, this); });
    addItem(settings, texts::printFormsEntry, [this] { openPrintForms(); });
    addItem(settings, checks::texts::rulesCaption, [this] { openCheckRules(); });
    // One import entry per kind; the kind is captured by value, so each entry keeps its own.
    for (const imex::ImportKind kind : {imex::ImportKind::Sites, imex::ImportKind::Staff, imex::ImportKind::Activities})
        addItem(settings, imex::importKindInfo(kind).menuEntry, [this, kind] { openImport(kind); });

    QMenu *functions = menuBar()->addMenu(texts::functionsMenu);
    functions->setObjectName(QStringLiteral("mnuFunktionen"));
    addItem(functions, texts::readScannerEntry, [this] { openScanner(); });
    addItem(functions, texts::postScansEntry, [this] { openPosting(); });
    // Kept so the constructor can disable this entry while the panel's sites have no rows.
    m_editMenuItem = addItem(functions, texts::editStatsEntry, [this] { openFreeEditing(); });
    addItem(functions, checks::texts::listCaption, [this] { openCheckList(); });
    addItem(functions, texts::exportEntry, [this] { openExport(); });
    addItem(functions, records::texts::monthCloseCaption, [this] { openMonthClose(); });
    addItem(functions, texts::resetWindowsEntry, [this] { app::resetWindowSettings(m_state.dirs, true); });
    functions->addSeparator();
    addItem(functions, app::texts::cancelButton, {});

    QMenu *backups = menuBar()->addMenu(texts::backupMenu);
    backups->setObjectName(QStringLiteral("mnuDatensicherung"));
    addItem(backups, texts::backupEntry, [this] { openBackup(); });
    addItem(backups, texts::restoreEntry, [this] { openRestore(); });
    addItem(backups, texts::deleteBackupsEntry, [this] { openBackupDeletion(); });
    addItem(backups, texts::ftpAccountsEntry, [this] {
        ftp::TF_EditFtpDef::edit(m_store, m_state.dirs.settingsFile(), m_state.startup.clientName, m_prompt, this);
    });
    addItem(backups, texts::remoteServiceEntry, [this] {
        // A failed start is reported through the prompt; success shows nothing here.
        if (const auto started = ftp::startRemoteService(m_state.dirs.root()); !started)
            m_prompt.error(started.errorText());
    });

    QMenu *help = menuBar()->addMenu(texts::helpMenu);
    help->setObjectName(QStringLiteral("mnuHilfe"));
    addItem(help, texts::aboutTekvora, [this] {
        help::TF_About about(m_state.dirs, m_state.startup.programVersion, this);
        about.exec();
    });
    addItem(help, texts::showHelpEntry,
            [this] { help::TF_Hilfe::showHelp(m_state.dirs.helpDir(), m_state.dirs.settingsFile(), this); });
}

// A fixed toolbar with 24 × 24 icons; each button's tooltip is its text.
void TF_Tekvora::buildToolBar()
{
    QToolBar *bar = addToolBar(texts::toolBarTitle);
    bar->setObjectName(QStringLiteral("ToolBar1"));
    bar->setMovable(false);
    bar->setIconSize(QSize(24, 24));
    QAction *scanner = addButton(bar, texts::readScannerButton, [this] { openScanner(); });
    addButton(bar, texts::postScansEntry, [this] { openPosting(); });
    QAction *sites = addButton(bar, texts::editSitesButton,
                               [this] { openEditor<masterdata::TF_Objekt>(m_store, m_state.dirs, m_prompt, this); });
    QAction *staff = addButton(bar, texts::editStaffButton,
                               [this] { openEditor<masterdata::TF_Personal>(m_store, m_state.dirs, m_prompt, this); });
    // The constructor hands this list to the start hint and connects each action's triggered to
    // updateStartHint. That connection is made after addButton's, so it runs after the modal
    // window opened by the step has closed.
    m_firstSteps = {sites, staff, scanner};
    addButton(bar, texts::editActivitiesButton,
              [this] { openEditor<masterdata::TF_Taetig>(m_store, m_state.dirs, m_prompt, this); });
    addButton(bar, app::texts::printButton, [this] { printView(false); });
    addButton(bar, texts::previewPrintButton, [this] { printView(true); });
    m_editButton = addButton(bar, texts::editStatsButton, [this] { openFreeEditing(); });
    addButton(bar, checks::texts::listCaption, [this] { openCheckList(); });
    addButton(bar, texts::exportEntry, [this] { openExport(); });
    bar->addSeparator();
    // Created with an empty hint, so its object name and icon are set right after. Its visibility
    // follows service mode on each activation.
    m_emptyTablesButton = addButton(bar, QString(), [this] { emptyTables(); });
    m_emptyTablesButton->setObjectName(QStringLiteral("btnEmptyTables"));
    m_emptyTablesButton->setIcon(app::emptyTablesIcon(*style()));
}

// The icon is chosen from the text, and the object name is "mnu" plus the text without spaces:
// "Edit Sites" gives "mnuEditSites", so two entries with the same text share a name.
QAction *TF_Tekvora::addItem(QMenu *menu, const QString &text, const std::function<void()> &open)
{
    QAction *action = menu->addAction(app::commandIcon(text, *style()), text);
    action->setObjectName(QStringLiteral("mnu") + QString(text).remove(QLatin1Char(' ')));
    if (open)
        connect(action, &QAction::triggered, this, open);
    return action;
}

QAction *TF_Tekvora::addButton(QToolBar *bar, const QString &hint, const std::function<void()> &open)
{
    // Same naming as addItem with "btn", but the open function is connected whatever it holds.
    QAction *action = bar->addAction(app::commandIcon(hint, *style()), hint);
    action->setToolTip(hint);
    action->setObjectName(QStringLiteral("btn") + QString(hint).remove(QLatin1Char(' ')));
    connect(action, &QAction::triggered, this, open);
    return action;
}

void TF_Tekvora::openImport(imex::ImportKind kind)
{
    // Without a choice nothing happens.
    const std::optional<imex::ImportFunction> function = imex::chooseImportFunction(kind, this);
    if (!function)
        return;
    switch (*function) {
    case imex::ImportFunction::Run:
        m_panel->closeCurrentView(); // the backup offered first copies the store
        imex::runImportWithBackupOffer(kind, m_store, m_state.dirs, m_prompt, this);
        // Refreshed after the import, whatever it did.
        m_panel->refresh();
        return;
    // Defining a definition or setting a path changes no data, so the panel's view stays open.
    case imex::ImportFunction::Define:
        imex::editImportDefinition(kind, m_state.dirs, m_prompt, this);
        return;
    case imex::ImportFunction::SetPath:
        imex::setImportPath(kind, m_state.dirs, m_prompt, this);
        return;
    }
}

void TF_Tekvora::openExport()
{
    imex::TF_SqlView view(m_state.dirs, m_store, m_prompt, this);
    view.exec();
}

void TF_Tekvora::openMonthClose()
{
    records::MonthCloseDialog dialog(m_store, m_state.dirs.settingsFile(), m_prompt,
                                     checks::noCriticalFindings(QDate::currentDate()), this);
    dialog.exec();
    // The panel is refreshed whatever the dialog did.
    m_panel->refresh();
}

void TF_Tekvora::openScanner()
{
    scanner::TF_Scanner dialog(m_store, m_state.dirs, m_prompt, this);
    dialog.setChoices(stats::scannerChoices(m_store, m_prompt));
    dialog.exec();
}

void TF_Tekvora::openPosting()
{
    // The view is closed before posting and the dialog is kept in its own block, so it is
    // destroyed before the planner statistics and the panel are refreshed.
    m_panel->closeCurrentView();
    {
        posting::TF_ScanImp dialog(m_store, m_state.dirs, m_prompt, this);
        dialog.setBeforePosting([this] {
            // The current time is read when the callback runs, just before posting, not when it is
            // set.
            return backup::autoBackupBeforePosting(m_store, m_state.dirs, m_prompt, QDateTime::currentDateTime());
        });
        dialog.exec();
    }
    stats::refreshPlannerStatistics(m_store);
    m_panel->refresh(); // the posting brought new visits
}

void TF_Tekvora::openFreeEditing()
{
    // Nothing to edit without site rows, matching the disabled entry and button.
    if (!m_panel->sitesHaveRows())
        return;
    // Read before the view closes, so the panel can reopen at the same visit afterwards.
    const qint64 visit = m_panel->currentVisitId();
    m_panel->closeCurrentView();
    {
        stats::TF_EditMdeFrei dialog(m_store, m_state.dirs.settingsFile(), m_prompt, visit, m_panel->period(), this);
        dialog.setChoices(stats::editChoices(m_store, m_prompt));
        dialog.exec();
    }
    m_panel->reopenAtVisit(visit);
}

void TF_Tekvora::openCheckList()
{
    m_panel->closeCurrentView();
    {
        checks::TF_Pruefliste dialog(m_store, m_state.dirs, m_prompt, m_panel->period(), this);
        dialog.setEditVisit([this, &dialog](qint64 visit, const stats::StatsPeriod &period) {
            // The editor is parented to the check list, so it opens over that dialog, not over the
            // main window.
            stats::TF_EditMdeFrei editing(m_store, m_state.dirs.settingsFile(), m_prompt, visit, period, &dialog);
            editing.setChoices(stats::editChoices(m_store, m_prompt));
            editing.exec();
        });
        dialog.exec();
    }
    m_panel->refresh();
}

void TF_Tekvora::openCheckRules()
{
    checks::TF_Pruefregeln dialog(m_store, m_state.dirs, m_prompt, this);
    dialog.exec();
}

void TF_Tekvora::printView(bool preview)
{
    stats::printStatsView(*m_panel, preview, m_printDialogs, m_prompt);
}

void TF_Tekvora::openBackup()
{
    m_panel->closeCurrentView(); // no table of the store stays open while it is copied
    {
        backup::TF_DsSave dialog(m_state.dirs, m_prompt, this);
        dialog.prepare(0, 0, backup::texts::manualBackupDescription(app::todayText(), app::timeNowText()));
        dialog.exec();
    }
    m_panel->refresh();
}

void TF_Tekvora::openRestore()
{
    // When the restore may not open, returns before any view is closed.
    if (!backup::TF_DsRest::mayOpen(m_state.dirs, m_prompt))
        return;
    m_panel->closeCurrentView();
    {
        // The restore dialog works on the store through this session; the block ends it before the
        // statistics are refreshed from the restored data.
        backup::ConnectionSession store(m_store);
        backup::TF_DsRest dialog(m_state.dirs, m_prompt, &store, this);
        dialog.exec();
    }
    stats::refreshPlannerStatistics(m_store);
    // The restored data can carry another client name, so the caption is read again.
    refreshCaption();
    m_panel->refresh(); // the restored data
}

void TF_Tekvora::openBackupDeletion()
{
    backup::TF_DsDelete dialog(m_state.dirs, m_prompt, this);
    dialog.exec();
}

void TF_Tekvora::openPrintForms()
{
    printforms::TF_Formedit dialog(m_store, m_state.dirs, m_prompt, this);
    dialog.setDesignerOpener([this, &dialog](int formType, const QString &title, const QString &path) {
        // The designer opens over the form editor, with the store and the form's type, title and
        // path.
        printforms::TF_Repgen::edit(m_store, formType, title, path, m_state.dirs, m_prompt, &dialog);
    });
    dialog.setBackupOpener([this, &dialog](const QString &description) {
        // A backup started from the form editor closes and refreshes the main panel just as the
        // menu's backup does.
        m_panel->closeCurrentView(); // no table of the store stays open while it is copied
        {
            backup::TF_DsSave backup(m_state.dirs, m_prompt, &dialog);
            // Only the auxiliary scope is saved, with the description the form editor supplies.
            backup.prepare(int(app::BackupScope::Auxiliary), 0, description);
            backup.exec();
        }
        m_panel->refresh();
    });
    dialog.exec();
}

void TF_Tekvora::emptyTables()
{
    const QDate today = QDate::currentDate();
    // The confirmation names the date from which records are kept; Preset::No makes Enter decline.
    if (!m_prompt.confirm(stats::texts::emptyTablesKeeping(records::retainedFrom(today)), app::UserPrompt::Preset::No))
        return;
    const std::optional<records::CorrectionOrigin> origin =
        records::askCorrectionOrigin(m_store, m_prompt, stats::texts::emptyTables.chopped(1));
    // When no origin is chosen, returns before the view is closed and nothing is emptied.
    if (!origin)
        return;
    m_panel->closeCurrentView();
    // On success, the number returned is the count the confirmation message shows.
    if (const app::Result<int> emptied = stats::emptyStatisticsTables(m_store, *origin, today); !emptied)
        m_prompt.error(emptied.errorText());
    else
        m_prompt.inform(stats::texts::tablesEmptied(emptied.value()));
    // Refreshed after success and after failure alike.
    m_panel->refresh();
}

} // namespace tekvora::app
