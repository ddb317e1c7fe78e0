#pragma once

#include "app/Result.h"

#include <QDate>
#include <QList>
#include <QSqlDatabase>
#include <QString>

#include <optional>

namespace tekvora::checks {
struct CheckInput;
}

namespace tekvora::plan {

/// A planned activity of a site against the minutes posted for it.
struct ActivityPlanVsActual
{
    int activityNr = 0;          ///< `TS_Taetigkeit`; rows of the same activity count together
    int occurrences = 0;         ///< how often it was due
    double plannedMinutes = 0.0; ///< `TS_Dauer` summed over the occurrences
    double actualMinutes = 0.0;  ///< `SC_DauerJob` of the site's person records with this `SC_TaetigNr`

    bool operator==(const ActivityPlanVsActual &) const = default;
};

/// Planned against actual ("Soll/Ist") of one site over a period.
struct SitePlanVsActual
{
    int siteNr = 0;
    QString siteName;                       ///< `O_Match`
    int plannedDays = 0;                    ///< days with at least one activity due
    int visitedDays = 0;                    ///< days the site was served
    int missedDays = 0;                     ///< planned days not served, counted as the exception list counts them
    int extraDays = 0;                      ///< days served without a plan
    double plannedMinutes = 0.0;            ///< `TS_Dauer` summed over the occurrences
    double actualMinutes = 0.0;             ///< `SC_DauerPers` of the person records starting in the period
    QList<ActivityPlanVsActual> activities; ///< the planned activities by number

    double deviationHours() const { return (actualMinutes - plannedMinutes) / 60.0; }
    /// The deviation against the plan in per cent; none without planned minutes.
    std::optional<double> deviationPercent() const;
};

/// Every site with an active plan or a posted visit in the input's period, by site number; `site` keeps one.
/// The input must have its working days computed.
QList<SitePlanVsActual> planVsActual(const checks::CheckInput &input, std::optional<int> site = std::nullopt);

/// Reads the plan and the posted records of the period as the exception list reads them and compares them.
app::Result<QList<SitePlanVsActual>> loadPlanVsActual(QSqlDatabase db, const QDate &from, const QDate &to,
                                                      const QDate &today, std::optional<int> site = std::nullopt);

} // namespace tekvora::plan
