/*
 * Reads the company record that reports print and fills a report's logo element from it.
 * readCompanyRecord takes the row with the lowest F_ID and refuses it when any formatted memo
 * field of the company table definition holds more than kLargestPrintedFormattedText characters;
 * setCompanyLogo turns the record's stored picture bytes into the element's image.
 */
#include "report/CompanyRecord.h"

#include "db/Schema.h"
#include "report/CompanyLogo.h"
#include "report/ReportTexts.h"

namespace tekvora::report {

app::Result<Row> readCompanyRecord(const QSqlDatabase &db)
{
    auto rows = SqlRows::open(db, QStringLiteral("SELECT * FROM Firmen.DB ORDER BY F_ID LIMIT 1"));
    if (!rows)
        return rows.error();
    Row row;
    rows.value()->next(row);
    // Laying out megabytes of formatted text takes minutes; a heading that long was never meant to be one.
    const db::TableDef company = *db::tableDef(kCompanyRecord);
    // Only fields declared in the table definition are measured, and only those of the formatted
    // memo type can refuse the row.
    for (const db::FieldDef &field : company.fields) {
        const qsizetype length = row.value(field.name).toString().size();
        if (field.type == db::FieldType::FormattedMemo && length > kLargestPrintedFormattedText)
            return app::failure(texts::formattedTextTooLong(field.name, length, kLargestPrintedFormattedText));
    }
    return row;
}

void setCompanyLogo(Element &image, const Row &company)
{
    image.picture = companyLogo(company.value(QStringLiteral("F_Logo")).toByteArray(),
                                company.value(QStringLiteral("F_BitMapTransparent")).toBool());
    image.enabled = !image.picture.isNull();
}

} // namespace tekvora::report
