#include "stats/StatsTables.h"

#include "db/SqlTransaction.h"
#include "stats/StatsTexts.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>

namespace tekvora::stats {

app::Result<void> emptyStatisticsTables(QSqlDatabase db)
{
    db::SqlTransaction transaction(db);
    if (!transaction.isActive())
        return app::failure(texts::emptyTablesFailed(db.lastError().text()));
    const QStringList present = db.tables();
    for (const QString &table : {QStringLiteral("MdePJ"), QStringLiteral("MdeObj"), QStringLiteral("MdeTour")}) {
        if (!present.contains(table, Qt::CaseInsensitive))
            continue;
        QSqlQuery query(db);
        if (!query.exec(QStringLiteral("DELETE FROM ") + table))
            return app::failure(texts::emptyTablesFailed(query.lastError().text()));
    }
    if (!transaction.commit())
        return app::failure(texts::emptyTablesFailed(db.lastError().text()));
    return {};
}

} // namespace tekvora::stats
