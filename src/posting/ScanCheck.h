#pragma once

#include "app/Result.h"

#include <QSqlDatabase>
#include <QString>

namespace tekvora::app {
class ProgressSink;
}

namespace tekvora::posting {

/// `SC_State` codes of raw scan records.
enum ScanState : int {
    StateUnchecked = 0, ///< "??"
    StateOk = 1,        ///< "OK": the site, person or activity exists
    StateUnknown = 2,   ///< "**"
    StateBB = 3,
    StateNT = 4,
    StateAlert = 9,
};

/// "??", "OK", "**", "BB", "NT", "!!"; any other code "**".
QString scanStateText(int state);

/// "Daten prüfen": sets every raw record outside a tour plan to "OK" when its site (visit), person
/// or activity number exists in the master data, else to "**". The number of records checked, or the
/// store's message; nothing changed then.
app::Result<int> checkRawScanRecords(QSqlDatabase db, app::ProgressSink &progress);

} // namespace tekvora::posting
