#include "report/CompanyRecord.h"

namespace tekvora::report {

app::Result<Row> readCompanyRecord(const QSqlDatabase &db)
{
    auto rows = SqlRows::open(db, QStringLiteral("SELECT * FROM Firmen.DB ORDER BY F_ID LIMIT 1"));
    if (!rows)
        return rows.error();
    Row row;
    rows.value()->next(row);
    return row;
}

} // namespace tekvora::report
