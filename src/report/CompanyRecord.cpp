#include "report/CompanyRecord.h"

#include "report/CompanyLogo.h"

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

void setCompanyLogo(Element &image, const Row &company)
{
    image.picture = companyLogo(company.value(QStringLiteral("F_Logo")).toByteArray(),
                                company.value(QStringLiteral("F_BitMapTransparent")).toBool());
    image.enabled = !image.picture.isNull();
}

} // namespace tekvora::report
