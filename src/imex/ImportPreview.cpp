/*
 * Predicts what mergeStagedRows will do, before it runs. comparisonStatement builds one SQL query
 * that joins each staging row to the record its key finds. The query adds a flag for any changing
 * value and the record's name fields. previewMerge walks the result rows and counts added, changed
 * and unchanged records.
 */
#include "imex/ImportPreview.h"

#include "db/BulkStatement.h"
#include "db/Schema.h"
#include "db/SqlQuote.h"
#include "imex/ImportStaging.h"

#include <QSet>

namespace tekvora::imex {

namespace {

/// Per staging row in line order: its key, the internal key of the record it finds (null when none),
/// whether any value would change that record, then the record's name fields.
QString comparisonStatement(ImportKind kind)
{
    const ImportKindInfo &info = importKindInfo(kind);
    const db::TableDef target = *db::tableDef(info.table);
    const QString table = db::quoteIdentifier(target.name);
    const QString id = db::quoteIdentifier(target.fields.first().name);
    const QString key = db::quoteIdentifier(info.keyField);
    QStringList differences;
    for (const QString &field : transferredFields(kind)) {
        const QString name = db::quoteIdentifier(field);
        // A null staged value never counts as a change, matching the COALESCE of the merge's
        // update.
        differences << QStringLiteral("(s.%1 IS NOT NULL AND s.%1 IS NOT t.%1)").arg(name);
    }
    QStringList names;
    for (const QString &field : info.nameFields)
        names << QStringLiteral("t.") + db::quoteIdentifier(field);
    return QStringLiteral("SELECT s.%1, t.%2, %3, %4 FROM %5 s LEFT JOIN %6 t ON t.%2 = "
                          "(SELECT f.%2 FROM %6 f WHERE f.%1 = s.%1 ORDER BY f.%2 LIMIT 1) ORDER BY s.%7")
        .arg(key, id, differences.isEmpty() ? QStringLiteral("0") : differences.join(QStringLiteral(" OR ")),
             names.join(u','), db::quoteIdentifier(kStagingTable), table,
             db::quoteIdentifier(target.fields.first().name));
}

QString recordName(const db::BulkStatement &row, int firstNameColumn, int nameCount)
{
    QStringList parts;
    // Empty or blank name parts are dropped, so "A", " " and "B" give "A, B".
    for (int i = 0; i < nameCount; ++i)
        if (const QString part = row.value(firstNameColumn + i).toString().trimmed(); !part.isEmpty())
            parts << part;
    return parts.join(QStringLiteral(", "));
}

} // namespace

app::Result<MergePreview> previewMerge(ImportKind kind, QSqlDatabase db)
{
    db::BulkStatement rows(db, comparisonStatement(kind));
    if (const app::Result<> run = rows.exec({}); !run)
        return run.error();
    const int nameCount = int(importKindInfo(kind).nameFields.size());
    MergePreview preview;
    QSet<QString> newKeys;
    QSet<qint64> found;
    QSet<qint64> changed;
    while (rows.next()) {
        ++preview.found;
        const QVariant key = rows.value(0);
        if (key.isNull()) {
            ++preview.added;
            continue;
        }
        if (rows.value(1).isNull()) {
            // A new key is added once however often it repeats, because after the merge appends
            // it, the next row with that key finds and updates it. Keys 10, 10 and a null key give
            // added 2.
            if (!newKeys.contains(key.toString())) {
                newKeys.insert(key.toString());
                ++preview.added;
            }
            continue;
        }
        const qint64 record = rows.value(1).toLongLong();
        found.insert(record);
        // A record counts as changed once, by whichever of its rows first differs; unchanged
        // counts the found records that no row changes.
        if (rows.value(2).toLongLong() == 0 || changed.contains(record))
            continue;
        changed.insert(record);
        if (preview.firstChanged.size() < kListedChanges)
            preview.firstChanged << (key.toString() + u' ' + recordName(rows, 3, nameCount)).trimmed();
    }
    if (const app::Result<> read = rows.finished(); !read)
        return read.error();
    preview.changed = changed.size();
    preview.unchanged = found.size() - changed.size();
    return preview;
}

} // namespace tekvora::imex
