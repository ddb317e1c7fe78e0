#pragma once

#include "app/Result.h"
#include "db/Schema.h"
#include "db/StoredRow.h"

#include <QList>
#include <QString>

#include <memory>

namespace tekvora::imex {

/// Writes a query's result into one file format, row by row.
class ExportWriter
{
public:
    virtual ~ExportWriter() = default;
    /// Before the first row: the result's columns.
    virtual app::Result<> begin(const QList<db::FieldDef> &columns) = 0;
    /// One row, its values as the store keeps them.
    virtual app::Result<> writeRow(const db::StoredRow &row) = 0;
    /// After the last row: the file is complete and in its place.
    virtual app::Result<> finish() = 0;
};

std::unique_ptr<ExportWriter> makeCdfWriter(const QString &path);
std::unique_ptr<ExportWriter> makeFixedWidthWriter(const QString &path);
std::unique_ptr<ExportWriter> makeXlsxWriter(const QString &path);

} // namespace tekvora::imex
