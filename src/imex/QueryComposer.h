#pragma once

#include "db/Schema.h"

#include <QString>

namespace tekvora::imex {

/// The query text and where the caret stands in it.
struct ComposedQuery
{
    QString text;
    qsizetype caret = 0;
};

/// The text a new table choice starts the query with.
inline const QString kQueryStart = QStringLiteral("Select ");

/// The field's name without everything up to and including its first "_" (O_Nr gives Nr).
QString fieldAlias(const QString &fieldName);

/// Inserts "FIELD as ALIAS," at the caret, or the bare name when the caret stands at or after "order by";
/// the caret goes behind the insertion.
ComposedQuery insertField(const ComposedQuery &query, const QString &fieldName);

/// Inserts " from TABLE" at the caret and removes a "," that stands before the caret, blanks skipped; the caret
/// goes to the end of the text.
ComposedQuery insertTable(const ComposedQuery &query, const QString &tableName);

/// "Text", "Datum", "- Memo", "- RTF", "* Grafik", "Logisch", "Ganzzahl", "Währung", "Kommazahl", or
/// "nicht erlaubt" for the types an export cannot take.
QString fieldTypeName(db::FieldType type);

} // namespace tekvora::imex
