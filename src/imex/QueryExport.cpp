/*
 * Exports a query's result to a file. The format picks a writer, and rows read from the store go
 * to it one by one. The count of rows written is returned.
 */
#include "imex/QueryExport.h"

#include "db/BulkStatement.h"
#include "db/SqlHelpers.h"
#include "imex/ExportWriter.h"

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

} // namespace

std::optional<ExportFormat> exportFormatByName(const QString &name)
{
    // The names must match exactly in lower case; any other spelling gives no format.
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
    // Read straight from the store: through QSqlQuery every value would cost a QVariant or two.
    db::BulkStatement rows;
    if (app::Result<> opened = db::openReadOnly(rows, sql, db); !opened)
        return opened.error();
    const std::unique_ptr<ExportWriter> writer = makeWriter(format, path);
    // The writer gets the result's column definitions before any row.
    if (app::Result<> begun = writer->begin(db::resultFields(rows)); !begun)
        return begun.error();
    qint64 written = 0;
    while (rows.next()) {
        if (app::Result<> done = writer->writeRow(rows); !done)
            return done.error();
        // Progress is set only at every 4096th row; the counts in between and the last partial
        // batch are not reported.
        if (++written % 4096 == 0)
            progress.setValue(written);
    }
    // The read's own result is checked before the writer finishes, so a failed read returns
    // without calling finish().
    if (app::Result<> read = rows.finished(); !read)
        return read.error();
    if (app::Result<> finished = writer->finish(); !finished)
        return finished.error();
    return written;
}

} // namespace tekvora::imex
