#pragma once

#include "app/Result.h"

#include <QSqlDatabase>

#include <functional>

namespace tekvora::app {
class ProgressSink;
class UserPrompt;
} // namespace tekvora::app

namespace tekvora::posting {

// The buttons of the posting dialog as whole actions with their closing words, shared by the window
// and the command line; a failure comes back for the caller to show.

/// "Daten prüfen": marks every raw record, then "Prüfung beendet".
app::Result<> runScanCheck(QSqlDatabase db, app::UserPrompt &prompt, app::ProgressSink &progress);

/// Work that must succeed before posting begins (the automatic backup); on its failure nothing is posted.
using BeforePosting = std::function<app::Result<>()>;

/// "Verbuchen": creates the statistics tables when missing, runs `beforePosting`, posts, then
/// "Datenübernahme beendet". A failure posted nothing.
app::Result<> runScanPosting(QSqlDatabase db, app::UserPrompt &prompt, app::ProgressSink &progress,
                             const BeforePosting &beforePosting = {});

/// "Alle löschen": after the confirmation and the reason empties `Scanimp` of every tour type, journaled as
/// coming from `source`. False when the user declined.
app::Result<bool> deleteAllRawScans(QSqlDatabase db, app::UserPrompt &prompt, const QString &source);

} // namespace tekvora::posting
