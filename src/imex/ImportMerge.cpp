#include "imex/ImportMerge.h"

#include "app/AppTexts.h"
#include "db/BulkStatement.h"
#include "db/SqlQuote.h"
#include "db/SqlTransaction.h"
#include "imex/ImexTexts.h"
#include "imex/ImportProgress.h"
#include "imex/ImportStaging.h"

namespace tekvora::imex {

namespace {

/// The prepared statements of one merge, over the fields it transfers.
class TargetWriter
{
public:
    TargetWriter(QSqlDatabase db, const db::TableDef &target, const QString &keyField, const QStringList &fields)
    {
        const QString table = db::quoteIdentifier(target.name);
        const QString id = db::quoteIdentifier(target.fields.first().name);
        QStringList names;
        QStringList marks;
        QStringList updates;
        for (const QString &field : fields) {
            const QString name = db::quoteIdentifier(field);
            names << name;
            marks << QStringLiteral("?");
            updates << QStringLiteral("%1 = COALESCE(?, %1)").arg(name);
        }
        m_find.prepare(db, QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ? ORDER BY %1 LIMIT 1")
                               .arg(id, table, db::quoteIdentifier(keyField)));
        m_update.prepare(db, QStringLiteral("UPDATE %1 SET %2 WHERE %3 = ?").arg(table, updates.join(u','), id));
        m_insert.prepare(db, QStringLiteral("INSERT INTO %1 (%2, %3) VALUES (?, %4)")
                                 .arg(table, id, names.join(u','), marks.join(u',')));
        db::BulkStatement highest(db, QStringLiteral("SELECT MAX(%1) FROM %2").arg(id, table));
        if (highest.exec({}) && highest.next())
            m_highestId = highest.value(0).toLongLong();
    }

    bool isValid() const { return m_find.isValid() && m_update.isValid() && m_insert.isValid(); }

    /// Updates the row with that key, or appends one; the store's message on failure.
    QString write(const QVariant &key, QVariantList values)
    {
        if (!key.isNull()) {
            if (!m_find.exec({key}))
                return m_find.lastError();
            if (m_find.next()) {
                const QVariant id = m_find.value(0);
                values.append(id);
                return m_update.exec(values) ? QString() : m_update.lastError();
            }
        }
        values.prepend(m_highestId + 1);
        if (!m_insert.exec(values))
            return m_insert.lastError();
        ++m_highestId;
        return {};
    }

private:
    db::BulkStatement m_find;
    db::BulkStatement m_update;
    db::BulkStatement m_insert;
    qint64 m_highestId = 0;
};

QStringList transferredFields(const db::TableDef &target, const ImportKindInfo &info)
{
    QStringList fields;
    for (const db::FieldDef &field : target.fields.mid(1))
        if (info.mergeFields.contains(field.name))
            fields << field.name;
    return fields;
}

qint64 stagedRowCount(QSqlDatabase db)
{
    db::BulkStatement count(db, QStringLiteral("SELECT COUNT(*) FROM %1").arg(db::quoteIdentifier(kStagingTable)));
    return count.exec({}) && count.next() ? count.value(0).toLongLong() : 0;
}

} // namespace

MergeOutcome mergeStagedRows(ImportKind kind, QSqlDatabase db, app::UserPrompt &prompt, ImportProgress &progress)
{
    const ImportKindInfo &info = importKindInfo(kind);
    const db::TableDef target = *db::tableDef(info.table);
    const QStringList fields = transferredFields(target, info);
    const qsizetype keyColumn = fields.indexOf(info.keyField);

    MergeOutcome outcome;
    const qint64 total = stagedRowCount(db);
    if (!prompt.confirm(texts::rowsFound(total), app::UserPrompt::Preset::No)) {
        outcome.refused = true;
        progress.setText(app::texts::recordsTransferred(0));
        return outcome;
    }

    db::SqlTransaction transaction(db);
    TargetWriter writer(db, target, info.keyField, fields);
    QStringList quoted;
    for (const QString &field : fields)
        quoted << db::quoteIdentifier(field);
    db::BulkStatement staged(db, QStringLiteral("SELECT %1 FROM %2 ORDER BY %3")
                                     .arg(quoted.join(u','), db::quoteIdentifier(kStagingTable),
                                          db::quoteIdentifier(target.fields.first().name)));
    if (!transaction.isActive() || !writer.isValid() || !staged.exec({})) {
        prompt.error(transaction.isActive() ? staged.lastError() : transaction.errorText());
        outcome.stopped = true;
        progress.setText(app::texts::recordsTransferred(0));
        return outcome;
    }

    progress.setRange(0, total);
    qint64 row = 0;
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
        const QString error = key.toLongLong() > info.largestKey
                                  ? texts::numberTooLarge(info.keyField, key.toLongLong(), info.largestKey)
                                  : writer.write(key, values);
        if (error.isEmpty())
            ++outcome.transferred;
        else if (prompt.confirm(texts::rowFailed(error)))
            outcome.stopped = true;
    }
    if (!transaction.commit()) {
        prompt.error(transaction.errorText());
        outcome.transferred = 0;
        outcome.stopped = true;
    }
    progress.setText(app::texts::recordsTransferred(outcome.transferred));
    return outcome;
}

} // namespace tekvora::imex
