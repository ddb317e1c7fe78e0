/*
 * Journals a restore as one field of key 0 in the restore table, with replacedBy and archive as
 * its values. It runs through inCorrection, where a reason is optional.
 */
#include "records/RestoreJournal.h"

#include "records/RecordsTexts.h"

#include <functional>

namespace tekvora::records {

app::Result<> journalRestore(QSqlDatabase db, const CorrectionOrigin &origin, const QString &archive,
                             const QString &replacedBy)
{
    return inCorrection(
        db, origin,
        [&](CorrectionSession &session) {
            return session.journalField(kRestoreTable, 0, texts::restoreField, replacedBy, archive);
        },
        std::identity{}, CorrectionSession::Reason::Optional);
}

} // namespace tekvora::records
