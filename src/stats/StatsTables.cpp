/*
 * Deletes the expired records of the statistics tables inside one correction session, one table at
 * a time. Each table's expired records are read and journaled first, then removed with a DELETE
 * that uses the same condition. The affected-row counts are added up and returned. Tables missing
 * from the store are skipped.
 */
#include "stats/StatsTables.h"

#include "records/Retention.h"
#include "stats/StatsStorage.h"
#include "stats/StatsTexts.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>

namespace tekvora::stats {

app::Result<int> emptyStatisticsTables(QSqlDatabase db, const records::CorrectionOrigin &origin, const QDate &today)
{
    // The cutoff is the start of the day records::retainedFrom gives for today, put into stored
    // form so it compares like the month field values.
    const QVariant keptFrom = storedDateTime(records::retainedFrom(today).startOfDay());
    return records::inCorrection(
        db, origin,
        [&](records::CorrectionSession &session) -> app::Result<int> {
            // The table list is read once and checked case-insensitively, so a table stored as
            // "mdeobj" still counts.
            const QStringList present = db.tables();
            int deleted = 0;
            for (const QString &table :
                 {QStringLiteral("MdePJ"), QStringLiteral("MdeObj"), QStringLiteral("MdeTour")}) {
                if (!present.contains(table, Qt::CaseInsensitive))
                    continue;
                // One condition text serves both the read and the DELETE, so the journaled rows
                // are the rows that get deleted.
                const QString expired = records::monthField(table) + QStringLiteral(" < ?");
                const app::Result<QList<QVariantMap>> going = session.records(table, expired, {keptFrom});
                if (!going)
                    return going.error();
                // Journaling has to come before the DELETE, while the rows can still be read.
                if (app::Result<> journaled = session.journalDeleted(table, going.value()); !journaled)
                    return journaled.error();
                QSqlQuery query(db);
                query.prepare(QStringLiteral("DELETE FROM ") + table + QStringLiteral(" WHERE ") + expired);
                query.addBindValue(keptFrom);
                if (!query.exec())
                    return app::failure(texts::emptyTablesFailed(query.lastError().text()));
                deleted += query.numRowsAffected();
            }
            return deleted;
        },
        texts::emptyTablesFailed);
}

} // namespace tekvora::stats
