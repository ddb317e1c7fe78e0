#pragma once

#include <QSqlDatabase>
#include <QStringList>
#include <QVariantMap>

#include <functional>

class QWidget;

namespace tekvora::app {
class UserPrompt;
}

namespace tekvora::stats {

class StatsPanel;

/// The dialogs printing a statistics view asks through; tests put their own answers in.
struct StatsPrintDialogs
{
    /// The print-form choice for the group; 0 when cancelled.
    std::function<int(int group)> choosePrintForm;
    /// "Sortierung wählen" for the activity statistics: the chosen index, -1 when cancelled.
    std::function<int()> chooseActivityOrder;
    /// The employee for the daily list of `date` among several `entries`; empty when cancelled.
    std::function<QString(const QStringList &entries, const QString &date)> chooseEmployee;
    /// Prints the form or shows it in the preview.
    std::function<void(int formId, bool preview, const QVariantMap &arguments)> print;
};

/// The print-form choice, the radio-button and string choices and the printing of the program,
/// placed against `window`.
StatsPrintDialogs statsPrintDialogs(QSqlDatabase db, QWidget *window, app::UserPrompt &prompt);

/// "Drucken" (or with `preview` "Druckvorschau") for the view the panel shows: the print form of
/// the view's group picks the report; the rows the grid shows, with its period and filter, are
/// marked and printed. Meanwhile the view is detached; afterwards it is reopened on its row.
void printStatsView(StatsPanel &panel, bool preview, const StatsPrintDialogs &dialogs, app::UserPrompt &prompt);

} // namespace tekvora::stats
