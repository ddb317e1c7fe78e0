#pragma once

#include "imex/ImportKind.h"
#include "stats/ui/StatsPrinting.h"

#include <QMainWindow>
#include <QSqlDatabase>

#include <functional>
#include <optional>

class QAction;
class QLabel;
class QMenu;
class QToolBar;

namespace tekvora::stats {
class StartHint;
class StatsPanel;
} // namespace tekvora::stats

namespace tekvora::app {

struct AppState;
class UserPrompt;

/// The main window: the statistics of the chosen period and the hub every other window opens
/// from (menu and toolbar, see TF_TekvoraEntries.cpp). Created at the screen origin with
/// 1024 × 800, it carries out pending settings markers and keeps its placement and active tab
/// in section "Tekvora" of "TV9001.ini".
class TF_Tekvora : public QMainWindow
{
    Q_OBJECT

public:
    /// Reads the company's internal name; nullopt while there is no database to read it from.
    using ClientNameReader = std::function<std::optional<QString>()>;

    TF_Tekvora(AppState &state, UserPrompt &prompt, QWidget *parent = nullptr);

    static QString captionFor(const QString &programVersion, const QString &clientName, bool demo = false);

    void setClientNameReader(ClientNameReader reader);
    /// Reads the client name again and shows it in the caption.
    void refreshCaption();

    stats::StatsPanel *statsPanel() const { return m_panel; }
    /// The dialogs "Drucken" and "Druckvorschau" ask through.
    void setPrintDialogs(stats::StatsPrintDialogs dialogs) { m_printDialogs = std::move(dialogs); }

protected:
    void changeEvent(QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    // Every activation, also when a dialog closes.
    void activated();
    void updateStartHint();
    /// "3 kritische Prüfpunkte im Dezember" for the month the statistics show.
    void updateCheckStatus();

    // Menu and toolbar (TF_TekvoraEntries.cpp).
    void buildMenus();
    void buildToolBar();
    QAction *addItem(QMenu *menu, const QString &text, const std::function<void()> &open);
    QAction *addButton(QToolBar *bar, const QString &hint, const std::function<void()> &open);
    void openImport(imex::ImportKind kind);
    void openExport();
    void openMonthClose();
    void openScanner();
    void openPosting();
    void openFreeEditing();
    void openCheckList();
    void openCheckRules();
    void openBackup();
    void openRestore();
    void openBackupDeletion();
    void openPrintForms();
    void emptyTables();
    void printView(bool preview);

    AppState &m_state;
    UserPrompt &m_prompt;
    QSqlDatabase m_store; ///< opened before the window; a restore reopens it in place
    ClientNameReader m_readClientName;
    stats::StatsPanel *m_panel;
    stats::StatsPrintDialogs m_printDialogs;
    stats::StartHint *m_startHint = nullptr;
    QLabel *m_checkStatus = nullptr;
    QList<QAction *> m_firstSteps; ///< what a new client does first: sites, staff, the scanner
    QAction *m_editMenuItem = nullptr;
    QAction *m_editButton = nullptr;
    QAction *m_emptyTablesButton = nullptr;
};

} // namespace tekvora::app
