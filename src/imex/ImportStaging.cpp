/*
 * Copies a data file's lines into a staging table shaped like the target, as the import definition
 * maps columns to fields. createStagingTable must run before stageRows, which inserts through a
 * statement built from the same field list. mappedColumns turns the header line into the
 * field-to-column map that stageRows reads. The staging table's first field holds the line number,
 * so the other fields are filled from index 1 on, and all rows of one call go into one
 * transaction.
 */
#include "imex/ImportStaging.h"

#include "db/BulkStatement.h"
#include "db/SqlQuote.h"
#include "db/SqlTransaction.h"
#include "imex/ImexTexts.h"
#include "imex/ImportProgress.h"
#include "imex/ImportValue.h"
#include "imex/LineCutter.h"

namespace tekvora::imex {

namespace {

// One placeholder per target field, in the target's order, so the values list in stageRows, sized
// to the same field count, binds position by position.
QString insertStatement(const db::TableDef &target)
{
    QStringList names;
    QStringList marks;
    for (const db::FieldDef &field : target.fields) {
        names << db::quoteIdentifier(field.name);
        marks << QStringLiteral("?");
    }
    return QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
        .arg(db::quoteIdentifier(kStagingTable), names.join(u','), marks.join(u','));
}

} // namespace

app::Result<> createStagingTable(const db::TableDef &target, QSqlDatabase db)
{
    db::TableDef staging = target;
    staging.name = kStagingTable;
    // The first index's fields, or the first field alone when the target has no index; that case
    // needs at least one field.
    QStringList keyFields =
        target.indexes.isEmpty() ? QStringList{target.fields.first().name} : target.indexes.first().fields;
    staging.indexes = {{QString(), keyFields, db::IndexOption::Primary}};
    // Only key fields stay required, so fields the definition leaves unmapped can be stored as
    // null.
    for (db::FieldDef &field : staging.fields)
        field.required = keyFields.contains(field.name);
    return db::createTable(staging, db);
}

QHash<QString, int> mappedColumns(const ImportDefinition &definition, const QStringList &header)
{
    QHash<QString, int> columns;
    for (auto it = definition.sources.cbegin(); it != definition.sources.cend(); ++it) {
        // A constant is mapped as -1 even when the header lacks its column. Other fields need an
        // exact, case-sensitive header match, and with a repeated header name the first column
        // wins.
        if (it->isConstant) {
            columns.insert(it.key(), -1);
        } else if (const qsizetype column = header.indexOf(it->column); column >= 0) {
            columns.insert(it.key(), int(column));
        }
    }
    return columns;
}

app::Result<StagingEnd> stageRows(const db::TableDef &target, const ImportDefinition &definition,
                                  const QHash<QString, int> &columns, const QStringList &lines, QSqlDatabase db,
                                  ImportProgress &progress)
{
    db::SqlTransaction transaction(db);
    if (const app::Result<> &begun = transaction.begun(); !begun)
        return begun.error();
    db::BulkStatement insert;
    if (const app::Result<> prepared = insert.prepare(db, insertStatement(target)); !prepared)
        return prepared.error();
    // A file of 5 lines, a header plus 4, gives a range of 4; a file with only a header gives 0.
    const qint64 total = std::max<qint64>(0, lines.size() - 1);
    progress.setRange(0, total);
    QVariantList values(target.fields.size());
    for (qsizetype lineNo = 1; lineNo < lines.size(); ++lineNo) {
        // Every return before the commit leaves the transaction uncommitted.
        if (progress.cancelRequested())
            return StagingEnd::Cancelled;
        if (lines[lineNo].isEmpty())
            continue;
        const QStringList fields = cutLine(lines[lineNo], definition.separator, definition.delimiter);
        values[0] = int(lineNo);
        for (qsizetype i = 1; i < target.fields.size(); ++i) {
            const db::FieldDef &field = target.fields[i];
            // -2 marks a field the map lacks. Such a field, like a column past the line's end,
            // gets empty text, which importValue stores as null.
            const int column = columns.value(field.name, -2);
            QString text;
            if (column == -1)
                text = definition.sources.value(field.name).constant;
            else if (column >= 0 && column < fields.size())
                text = fields[column];
            const app::Result<QVariant> value = importValue(text, field);
            if (!value)
                return app::failure(texts::rowNotStaged(lineNo + 1, value.errorText()));
            values[i] = value.value();
        }
        if (const app::Result<> inserted = insert.exec(values); !inserted)
            return app::failure(texts::rowNotStaged(lineNo + 1, inserted.errorText()));
        progress.setValue(lineNo);
    }
    if (const app::Result<> committed = transaction.commit(); !committed)
        return committed.error();
    return StagingEnd::Complete;
}

} // namespace tekvora::imex
