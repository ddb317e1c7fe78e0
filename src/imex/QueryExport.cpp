#include "imex/QueryExport.h"

#include "db/SqlHelpers.h"
#include "db/StorageValue.h"
#include "imex/ExportWriter.h"

#include <QSqlError>

namespace tekvora::imex {

namespace {

std::unique_ptr<ExportWriter> makeWriter(ExportFormat format, const QString &path)
{
    switch (format) {
    case ExportFormat::Cdf:
        return makeCdfWriter(path);
    case ExportFormat::Fixed:
        return makeFixedWidthWriter(path);
    case ExportFormat::Xlsx:
        return makeXlsxWriter(path);
    }
    Q_UNREACHABLE();
}

bool isDateOrTime(db::FieldType type)
{
    return type == db::FieldType::Date || type == db::FieldType::DateTime || type == db::FieldType::Time;
}

/// The query's current row into `row`: values as fromStorage gives them, dates and times as their stored text,
/// which the writers read by position (a QDateTime per value would cost a time-zone look-up each).
void readRow(const QSqlQuery &query, const QList<db::FieldType> &types, QSqlRecord &row)
{
    for (int i = 0; i < types.size(); ++i) {
        const QVariant stored = query.value(i);
        row.setValue(i, isDateOrTime(types[i]) || stored.isNull() ? stored : db::fromStorage(stored, types[i]));
    }
}

} // namespace

std::optional<ExportFormat> exportFormatByName(const QString &name)
{
    if (name == QLatin1String("cdf"))
        return ExportFormat::Cdf;
    if (name == QLatin1String("xlsx"))
        return ExportFormat::Xlsx;
    if (name == QLatin1String("fixed"))
        return ExportFormat::Fixed;
    return std::nullopt;
}

app::Result<qint64> exportQuery(const QString &sql, ExportFormat format, const QString &path, QSqlDatabase db,
                                app::ProgressSink &progress)
{
    QString error;
    QSqlQuery query = db::openReadOnlyQuery(sql, db, &error);
    if (!query.isActive())
        return app::failure(error);
    // Types read from a value need a row; the first row, when there is one, is current before begin().
    const bool hasRow = query.next();
    const QList<db::FieldDef> columns = db::resultFields(query);
    QList<db::FieldType> types;
    for (const db::FieldDef &column : columns)
        types.append(column.type);

    const std::unique_ptr<ExportWriter> writer = makeWriter(format, path);
    if (app::Result<> begun = writer->begin(columns); !begun)
        return begun.error();
    qint64 rows = 0;
    QSqlRecord row = query.record();
    for (bool more = hasRow; more; more = query.next()) {
        readRow(query, types, row);
        if (app::Result<> written = writer->writeRow(row); !written)
            return written.error();
        if (++rows % 4096 == 0)
            progress.setValue(rows);
    }
    if (query.lastError().isValid())
        return app::failure(query.lastError().text());
    if (app::Result<> finished = writer->finish(); !finished)
        return finished.error();
    return rows;
}

} // namespace tekvora::imex
