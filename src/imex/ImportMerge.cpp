/*
 * Writes the staged import rows into the kind's target table. mergeStagedRows first runs
 * previewMerge to ask the user, then opens one transaction and reads the staging rows in order. It
 * hands each row to TargetWriter, which looks the key up and then updates or inserts through
 * statements prepared once. prepare must run before write, and the writer's count of the highest
 * internal key numbers every appended row.
 */
#include "imex/ImportMerge.h"

#include "app/AppTexts.h"
#include "db/BulkStatement.h"
#include "db/SqlQuote.h"
#include "db/SqlTransaction.h"
#include "imex/ImexTexts.h"
#include "imex/ImportPreview.h"
#include "imex/ImportProgress.h"
#include "imex/ImportStaging.h"

namespace tekvora::imex {

namespace {

/// The prepared statements of one merge, over the fields it transfers.
class TargetWriter
{
public:
    /// Prepares the statements; the store's message of the first that fails.
    app::Result<> prepare(QSqlDatabase db, const db::TableDef &target, const QString &keyField,
                          const QStringList &fields)
    {
        // The table's first field is taken as the internal key throughout: it is selected, matched
        // in the update and numbered on insert.
        const QString table = db::quoteIdentifier(target.name);
        const QString id = db::quoteIdentifier(target.fields.first().name);
        QStringList names;
        QStringList marks;
        QStringList updates;
        for (const QString &field : fields) {
            const QString name = db::quoteIdentifier(field);
            names << name;
            marks << QStringLiteral("?");
            // COALESCE keeps the stored value when the staged one is null, so a column the data
            // file leaves empty never clears a field.
            updates << QStringLiteral("%1 = COALESCE(?, %1)").arg(name);
        }
        // The lookup picks the lowest internal key among rows sharing the key number, which is the
        // same record previewMerge compares against.
        const std::pair<db::BulkStatement *, QString> statements[] = {
            {&m_find, QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ? ORDER BY %1 LIMIT 1")
                          .arg(id, table, db::quoteIdentifier(keyField))},
            {&m_update, QStringLiteral("UPDATE %1 SET %2 WHERE %3 = ?").arg(table, updates.join(u','), id)},
            {&m_insert, QStringLiteral("INSERT INTO %1 (%2, %3) VALUES (?, %4)")
                            .arg(table, id, names.join(u','), marks.join(u','))},
        };
        for (const auto &[statement, sql] : statements)
            if (const app::Result<> prepared = statement->prepare(db, sql); !prepared)
                return prepared;
        // Read once. With ids 1 to 7 the next insert gets 8; an empty table gives a null maximum,
        // read as 0, so the first insert gets 1.
        db::BulkStatement highest(db, QStringLiteral("SELECT MAX(%1) FROM %2").arg(id, table));
        if (highest.exec({}).ok() && highest.next())
            m_highestId = highest.value(0).toLongLong();
        return {};
    }

    /// Updates the row with that key, or appends one; the store's message on failure.
    app::Result<> write(const QVariant &key, QVariantList values)
    {
        // A null key never looks anything up and always appends.
        if (!key.isNull()) {
            if (const app::Result<> found = m_find.exec({key}); !found)
                return found;
            if (m_find.next()) {
                // The update's last placeholder is the internal key, so it goes after the field
                // values.
                values.append(m_find.value(0));
                return m_update.exec(values);
            }
        }
        values.prepend(m_highestId + 1);
        if (const app::Result<> inserted = m_insert.exec(values); !inserted)
            return inserted;
        // Counted only after a successful insert, so a failed row does not use up a number.
        ++m_highestId;
        return {};
    }

private:
    db::BulkStatement m_find;
    db::BulkStatement m_update;
    db::BulkStatement m_insert;
    qint64 m_highestId = 0;
};

} // namespace

app::Result<MergeOutcome> mergeStagedRows(ImportKind kind, QSqlDatabase db, app::UserPrompt &prompt,
                                          ImportProgress &progress)
{
    const ImportKindInfo &info = importKindInfo(kind);
    const db::TableDef target = *db::tableDef(info.table);
    const QStringList fields = transferredFields(kind);
    // This is -1 when the key field is not among the transferred fields; then every key below is
    // null and every row is appended.
    const qsizetype keyColumn = fields.indexOf(info.keyField);

    MergeOutcome outcome;
    const app::Result<MergePreview> preview = previewMerge(kind, db);
    if (!preview) {
        progress.setText(app::texts::recordsTransferred(0));
        return preview.error();
    }
    const qint64 total = preview.value().found;
    // Enter keeps the records as they are when the import would change any.
    const auto preset = preview.value().changed > 0 ? app::UserPrompt::Preset::No : app::UserPrompt::Preset::Yes;
    // A No here returns a successful outcome with refused set, not an error.
    if (!prompt.confirm(texts::rowsFound(preview.value()), preset)) {
        outcome.refused = true;
        progress.setText(app::texts::recordsTransferred(0));
        return outcome;
    }

    db::SqlTransaction transaction(db);
    if (const app::Result<> &begun = transaction.begun(); !begun) {
        progress.setText(app::texts::recordsTransferred(0));
        return begun.error();
    }
    TargetWriter writer;
    QStringList quoted;
    for (const QString &field : fields)
        quoted << db::quoteIdentifier(field);
    // The staging rows come in the order of the staging column named like the target's internal
    // key.
    db::BulkStatement staged(db, QStringLiteral("SELECT %1 FROM %2 ORDER BY %3")
                                     .arg(quoted.join(u','), db::quoteIdentifier(kStagingTable),
                                          db::quoteIdentifier(target.fields.first().name)));
    app::Result<> ready = writer.prepare(db, target, info.keyField, fields);
    if (ready)
        ready = staged.exec({});
    if (!ready) {
        progress.setText(app::texts::recordsTransferred(0));
        return ready.error();
    }

    progress.setRange(0, total);
    qint64 row = 0;
    // Cancel is checked before each row; rows already written stay and are committed below.
    while (!outcome.stopped && staged.next()) {
        if (progress.cancelRequested()) {
            outcome.stopped = true;
            break;
        }
        QVariantList values;
        values.reserve(fields.size());
        for (qsizetype i = 0; i < fields.size(); ++i)
            values.append(staged.value(int(i)));
        const QVariant key = keyColumn >= 0 ? values[keyColumn] : QVariant();
        progress.setText(texts::rowProgress(outcome.transferred, total, key.toString()));
        progress.setValue(++row);
        // Sites allow keys up to 999999, so a staged key of 1000000 fails here without touching
        // the table. A key that is not a number reads as 0 and passes.
        const app::Result<> written =
            key.toLongLong() > info.largestKey
                ? app::failure(texts::valueOutOfRange(key.toString(), info.keyField, 0, info.largestKey))
                : writer.write(key, values);
        // On a failing row, the user's Yes stops the run and a No skips the row and goes on.
        if (written)
            ++outcome.transferred;
        else if (prompt.confirm(texts::rowFailed(written.errorText())))
            outcome.stopped = true;
    }
    if (const app::Result<> read = staged.finished(); !read) {
        // A staging row that cannot be read ends the run as a crash would: the target stays as it was.
        progress.setText(app::texts::recordsTransferred(0));
        return read.error();
    }
    // A stop by the user still commits the rows transferred so far; only a failing commit reports
    // none.
    if (const app::Result<> committed = transaction.commit(); !committed) {
        progress.setText(app::texts::recordsTransferred(0));
        return committed.error();
    }
    progress.setText(app::texts::recordsTransferred(outcome.transferred));
    return outcome;
}

} // namespace tekvora::imex
