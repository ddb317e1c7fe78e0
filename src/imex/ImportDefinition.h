#pragma once

#include "app/InputFile.h"
#include "app/Result.h"
#include "db/Schema.h"

#include <QChar>
#include <QHash>
#include <QString>
#include <QStringList>

#include <optional>

namespace tekvora::imex {

/// Where a field of the target table takes its value from.
struct FieldSource
{
    QString column;   ///< a column name of the data file's header, compared case-sensitively
    QString constant; ///< the value every row gets, when isConstant
    bool isConstant = false;
};

/// A definition file read: how the data file is cut and which column feeds which field.
struct ImportDefinition
{
    std::optional<QChar> delimiter = QChar(u'"'); ///< nullopt: no text delimiter
    QChar separator = u';';
    QString dataFile; ///< empty: the kind's default data file
    /// Field name (as the table spells it) to its source; unmapped fields are absent.
    QHash<QString, FieldSource> sources;
};

/// Reads the lines of a definition file for the table. A line whose first ":" stands at position 2 to 5
/// maps a field ("   1:O_Nr=Objektnummer>   1"); any other line is a setting KEY=value (DELIM, SEPAR,
/// SFILE). Later lines replace earlier ones; unknown keys, fields and lines without "=" are ignored.
ImportDefinition parseImportDefinition(const QStringList &lines, const db::TableDef &table);

/// The definition file read; the Part's error text when it cannot be read or holds nothing.
app::Result<ImportDefinition> readImportDefinition(const QString &path, const db::TableDef &table);

/// How much of its files the import reads: a definition file, a data file and a saved query.
app::InputFileKind importDefinitionFile();
app::InputFileKind importDataFile();
app::InputFileKind savedQueryFile();

/// The lines of a definition file; a missing file gives the Part's "Datei ... ist nicht vorhanden" text.
app::Result<QStringList> readDefinitionLines(const QString &path);

} // namespace tekvora::imex
