#pragma once

#include "app/ProgressSink.h"
#include "app/Result.h"

#include <QSqlDatabase>
#include <QString>

#include <optional>

namespace tekvora::imex {

/// The targets of "Exportieren nach ".
enum class ExportFormat {
    Xlsx,  ///< "Excel direkt"
    Cdf,   ///< "Ascii-Datei (CDF)"
    Fixed, ///< "Textdatei (feste Feldlänge)"
};

/// "cdf", "xlsx", "fixed" as the command line names them.
std::optional<ExportFormat> exportFormatByName(const QString &name);

/// Runs the query (the program's dialect) and writes its whole result, from the first row, to the file in
/// the format, replacing the file only once everything was written; the rows written. A fixed-width export
/// also writes the description of its columns (see fixedDescriptionPath).
app::Result<qint64> exportQuery(const QString &sql, ExportFormat format, const QString &path, QSqlDatabase db,
                                app::ProgressSink &progress);

} // namespace tekvora::imex
