#pragma once

#include "app/Result.h"
#include "demo/DemoRoot.h"

#include <QDate>

namespace tekvora::app {
class ClientDirs;
class PrivateDir;
class ProgressSink;
class UserPrompt;
} // namespace tekvora::app

namespace tekvora::db {
class UpgradeProgress;
}

namespace tekvora::demo {

struct DemoCatalog;

/// The days the demo client holds scans of; days already filled are never filled again.
struct DemoRequest
{
    QDate firstDay;
    QDate lastDay; ///< normally yesterday

    /// The `months` before and up to `lastDay`.
    static DemoRequest monthsUpTo(int months, const QDate &lastDay)
    {
        return {lastDay.addDays(1).addMonths(-months), lastDay};
    }
};

/// What the demo client holds afterwards.
struct DemoSummary
{
    QDate from;            ///< the first day filled by this call (invalid when nothing was missing)
    QDate to;              ///< the last day filled by this call
    int scanFiles = 0;     ///< scan files processed by this call
    int visits = 0;        ///< site visits in the statistics
    int personRecords = 0; ///< person records in the statistics
};

/// Removes what an interrupted fill left behind (the store and the scan directory's files), so that the
/// client upgrade makes a fresh store and the fill starts again. Nothing else of the root is touched.
app::Result<> clearUnfinishedDemo(const app::ClientDirs &dirs);

/// The database step of a demo start, after the client's directories are prepared: an unfinished demo is
/// cleared and starts again from nothing, the client upgrade makes or checks the store, and the client is
/// filled.
app::Result<DemoSummary> setUpDemoClient(app::ClientDirs &dirs, app::PrivateDir &privateDir, DemoMarker marker,
                                         const DemoRequest &request, const QString &programVersion,
                                         app::UserPrompt &prompt, db::UpgradeProgress &upgradeProgress,
                                         app::ProgressSink &progress);

/// Fills the demo client whose store the client upgrade has made: the master data when there are no sites
/// yet, then the requested days after the marker's last filled one.
/// The crews' scan files go week by week through the program's own processing, check and posting, as the
/// office would do it. The marker says "being filled" until all of it is done.
app::Result<DemoSummary> fillDemoClient(const app::ClientDirs &dirs, const DemoCatalog &catalog, DemoMarker marker,
                                        const DemoRequest &request, app::ProgressSink &progress);

} // namespace tekvora::demo
