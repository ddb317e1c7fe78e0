/*
 * Copies the records of an old SQLite database into a fresh one. The new file is opened as
 * connection DstDB, and the old one is attached to it as schema SrcDB, so one connection reads
 * both. run works in one transaction: it creates the tables the new file lacks, migrates each
 * table of the new file, brings back the user's print forms, notes old tables that found no place,
 * then commits. migrateTable decides per table whether to copy and maps fields by name.
 * copyRecords inserts in rowid batches, and copyUpToFaultyRecord salvages a failed batch up to its
 * bad record.
 */
#include "db/RecordMigration.h"

#include "app/UserPrompt.h"
#include "db/Schema.h"
#include "db/SqlQuote.h"
#include "db/UpgradeProgress.h"
#include "db/DbTexts.h"

#include <QFile>
#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>

#include <algorithm>
#include <limits>
#include <optional>

namespace tekvora::db {

namespace {

// Name of the connection opened on the new file; run removes it again at the end, and error texts
// name it.
const QString kNewConnection = QStringLiteral("DstDB");
// Schema name under which the old file is attached; every query on old tables is prefixed with it.
const QString kOldSchema = QStringLiteral("SrcDB");
const QString kPrintFormTable = QStringLiteral("QrFrmDef");

/// Tables whose old records replace the template's even when the template has records.
bool isAlwaysCopied(const QString &table)
{
    // Names are compared in capitals without ".DB", so "Firmen" and "firmen.db" both match FIRMEN.
    static const QStringList kNames{QStringLiteral("FIRMEN"),   QStringLiteral("KOSTART"), QStringLiteral("MGEINH"),
                                    QStringLiteral("MWSTSATZ"), QStringLiteral("ZAHLART"), QStringLiteral("ZAHLBED"),
                                    QStringLiteral("ZEITART"),  QStringLiteral("FTPDEF")};
    QString upper = table.toUpper();
    if (upper.endsWith(QLatin1String(".DB")))
        upper.chop(3);
    return kNames.contains(upper);
}

/// Work tables that are rebuilt on every use and never worth keeping.
bool isScratchTable(const QString &table)
{
    // Matches "temp", or "tmppr" with exactly three digits, each optionally followed by ".db", in
    // any case: "TmpPr012.DB" matches, "tmppr12" does not.
    static const QRegularExpression kScratch(QStringLiteral("^(temp|tmppr\\d{3})(\\.db)?$"),
                                             QRegularExpression::CaseInsensitiveOption);
    return kScratch.match(table).hasMatch();
}

QStringList tableNames(QSqlDatabase &db, const QString &schema)
{
    QStringList names;
    QSqlQuery query(db);
    // The underscore is escaped because LIKE would otherwise treat it as any single character.
    // Ordering by rowid makes the list follow the order of the entries in sqlite_master.
    if (query.exec(QStringLiteral("SELECT name FROM %1.sqlite_master WHERE type='table' AND name NOT LIKE 'sqlite\\_%' "
                                  "ESCAPE '\\' ORDER BY rowid")
                       .arg(schema))) {
        while (query.next())
            names << query.value(0).toString();
    }
    return names;
}

bool containsName(const QStringList &names, const QString &name)
{
    return std::any_of(names.begin(), names.end(),
                       [&](const QString &other) { return other.compare(name, Qt::CaseInsensitive) == 0; });
}

/// The table of that name in `schema` in its stored spelling, or an empty text.
QString findTable(QSqlDatabase &db, const QString &schema, const QString &table)
{
    // Reads the table list anew on every call and compares names regardless of case.
    for (const QString &name : tableNames(db, schema)) {
        if (name.compare(table, Qt::CaseInsensitive) == 0)
            return name;
    }
    return {};
}

std::optional<QStringList> columnNames(QSqlDatabase &db, const QString &schema, const QString &table)
{
    QSqlQuery query(db);
    // table_info gives one row per column, with the name in its second field. A table that does
    // not exist gives no rows, which is treated like a failed query.
    if (!query.exec(QStringLiteral("PRAGMA %1.table_info(%2)").arg(schema, quoteIdentifier(table))))
        return std::nullopt;
    QStringList names;
    while (query.next())
        names << query.value(1).toString();
    if (names.isEmpty())
        return std::nullopt;
    return names;
}

std::optional<qint64> countRecords(QSqlDatabase &db, const QString &schema, const QString &table)
{
    QSqlQuery query(db);
    // Returns nullopt for a failed query, so callers can tell an unreadable table from an empty
    // one.
    if (!query.exec(QStringLiteral("SELECT count(*) FROM %1.%2").arg(schema, quoteIdentifier(table))) || !query.next())
        return std::nullopt;
    return query.value(0).toLongLong();
}

/// The old field that fills a new one: its namesake, or "TF_TaetigNr" for "TF_TaetigID".
QString sourceField(const QString &newField, const QStringList &oldFields)
{
    // A namesake in any case wins; only when there is none does "TF_TaetigID" fall back to
    // "TF_TaetigNr". An empty result leaves the field out of the copy.
    for (const QString &old : oldFields) {
        if (old.compare(newField, Qt::CaseInsensitive) == 0)
            return old;
    }
    if (newField.compare(QLatin1String("TF_TaetigID"), Qt::CaseInsensitive) == 0) {
        for (const QString &old : oldFields) {
            if (old.compare(QLatin1String("TF_TaetigNr"), Qt::CaseInsensitive) == 0)
                return old;
        }
    }
    return {};
}

} // namespace

// Holds references to prompt and progress, which must outlive the object.
RecordMigration::RecordMigration(const QString &newDir, const QString &newFile, const QString &oldDir,
                                 const QString &oldFile, app::UserPrompt &prompt, UpgradeProgress &progress)
    : m_newDir(newDir), m_newFile(newFile), m_oldDir(oldDir), m_oldFile(oldFile), m_prompt(prompt), m_progress(progress)
{
}

app::Result<bool> RecordMigration::run()
{
    m_progress.setText(texts::migrating);
    m_progress.setText(texts::updatingDir.arg(m_newDir));
    // Cleared so that a repeated run reports only its own findings.
    m_leftBehind.clear();
    m_problems.clear();
    app::Result<bool> ok = false;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), kNewConnection);
        if (const app::Result<> opened = openConnection(db); !opened) {
            ok = opened.error();
        } else {
            // One transaction: fast, and a crash leaves the template untouched for the next try.
            db.transaction();
            // Runs before the table list below is read, so the tables it adds are migrated too.
            addTablesTheTemplateLacks(db);
            bool aborted = false;
            for (const QString &table : tableNames(db, QStringLiteral("main"))) {
                const app::Result<> migrated = migrateTable(db, table);
                // A failed table ends the run only when the user confirms; otherwise the loop goes
                // on with the next table. afterTable is called after each table that did not end
                // the run.
                if (!migrated && m_prompt.confirm(migrated.errorText() + QStringLiteral("\n\n") + texts::askAbort)) {
                    aborted = true;
                    break;
                }
                if (afterTable)
                    afterTable(table);
            }
            if (!aborted) {
                m_progress.setText(texts::carryingForms);
                carryUserPrintForms(db);
                noteTablesLeftBehind(db);
                // ok takes the result of the commit, so a failed commit reports false.
                ok = db.commit();
            } else {
                // Rolling back returns the new file to the template's contents.
                db.rollback();
            }
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(kNewConnection);
    return ok;
}

app::Result<> RecordMigration::openConnection(QSqlDatabase &db)
{
    // Opening a missing file would create an empty database: check first.
    db.setDatabaseName(m_newFile);
    if (!QFile::exists(m_newFile) || !db.open()
        || !QSqlQuery(db).exec(QStringLiteral("SELECT count(*) FROM sqlite_master")))
        return app::failure(texts::connectionFailed.arg(kNewConnection, m_newDir));
    // The old file is attached under kOldSchema with its path bound as a parameter. As with the
    // new file, a count query on its sqlite_master confirms that it can be read.
    QSqlQuery attach(db);
    attach.prepare(QStringLiteral("ATTACH DATABASE ? AS %1").arg(kOldSchema));
    attach.addBindValue(m_oldFile);
    if (!QFile::exists(m_oldFile) || !attach.exec()
        || !QSqlQuery(db).exec(QStringLiteral("SELECT count(*) FROM %1.sqlite_master").arg(kOldSchema)))
        return app::failure(texts::connectionFailed.arg(kOldSchema, m_oldDir));
    return {};
}

app::Result<> RecordMigration::migrateTable(QSqlDatabase &db, const QString &table)
{
    // Both must succeed before anything is decided.
    const std::optional<qint64> templateCount = countRecords(db, QStringLiteral("main"), table);
    const std::optional<QStringList> newFields = columnNames(db, QStringLiteral("main"), table);
    if (!templateCount || !newFields)
        return app::failure(texts::tableOpenFailed.arg(table));
    // A template table that already has records keeps them, unless it is one of the always-copied
    // tables.
    if (*templateCount > 0 && !isAlwaysCopied(table))
        return {};
    const QString oldTable = findTable(db, kOldSchema, table);
    // An old database without this table is not an error; the template's contents stay.
    if (oldTable.isEmpty())
        return {};
    const std::optional<QStringList> oldFields = columnNames(db, kOldSchema, oldTable);
    const std::optional<qint64> oldCount = countRecords(db, kOldSchema, oldTable);
    if (!oldFields || !oldCount)
        return app::failure(texts::tableOpenFailed.arg(table));

    QStringList columns;
    QStringList sources;
    // Only fields with a source take part; the others are left to the table's defaults. For
    // instance, the new TF_TaetigID is filled from the old TF_TaetigNr when the old table has no
    // TF_TaetigID.
    for (const QString &field : *newFields) {
        const QString source = sourceField(field, *oldFields);
        if (!source.isEmpty()) {
            columns << quoteIdentifier(field);
            sources << quoteIdentifier(source);
        }
    }
    // With no common field there is nothing to copy, and the template's records are not deleted.
    if (columns.isEmpty())
        return {};

    showCount(table, 0);
    // The template's records are deleted first, so an always-copied table ends up holding only the
    // old records.
    const bool emptied = QSqlQuery(db).exec(QStringLiteral("DELETE FROM main.%1").arg(quoteIdentifier(table)));
    if (!emptied || !copyRecords(db, table, oldTable, columns.join(u','), sources.join(u','))) {
        const qint64 copied = countRecords(db, QStringLiteral("main"), table).value_or(0);
        // The message gives the records now in the table against the records in the old one; when
        // the delete failed, it reports 0 copied.
        return app::failure(texts::tableCopyFailed.arg(table).arg(emptied ? copied : 0).arg(*oldCount));
    }
    return {};
}

// Pages by key: batchEnd finds the rowid of the kBatchSize-th record after last, and batch copies
// the range (last, end]. With rowids 1 to 60000, the ends are 25000, then 50000, then none. The
// third batch therefore copies everything above 50000, and the method returns true.
bool RecordMigration::copyRecords(QSqlDatabase &db, const QString &table, const QString &oldTable,
                                  const QString &columns, const QString &sources)
{
    const QString from = QStringLiteral("%1.%2").arg(kOldSchema, quoteIdentifier(oldTable));
    const QString insert = QStringLiteral("INSERT INTO main.%1 (%2) SELECT %3 FROM %4 ")
                               .arg(quoteIdentifier(table), columns, sources, from);
    QSqlQuery batchEnd(db);
    batchEnd.prepare(QStringLiteral("SELECT rowid FROM %1 WHERE rowid > ? ORDER BY rowid LIMIT 1 OFFSET %2")
                         .arg(from)
                         .arg(kBatchSize - 1));
    QSqlQuery batch(db);
    batch.prepare(insert + QStringLiteral("WHERE rowid > ? AND rowid <= ? ORDER BY rowid"));

    // In rowid order, which is the order of the primary key, in batches so the count moves.
    qint64 copied = 0;
    // Starts below any possible rowid, so the first range begins with the smallest one, even a
    // negative one.
    qint64 last = std::numeric_limits<qint64>::min();
    for (;;) {
        batchEnd.addBindValue(last);
        if (!batchEnd.exec())
            return false;
        const bool more = batchEnd.next();
        // When fewer than kBatchSize records remain, the last batch takes all rowids above last.
        const qint64 end = more ? batchEnd.value(0).toLongLong() : std::numeric_limits<qint64>::max();
        // finish() lets the same prepared statement be bound and run again in the next round.
        batchEnd.finish();
        batch.addBindValue(last);
        batch.addBindValue(end);
        if (!batch.exec()) {
            // Keeps the records of the failed range that come before the faulty one, then reports
            // failure.
            copyUpToFaultyRecord(db, insert, from, last, end);
            return false;
        }
        // numRowsAffected adds the records this batch inserted to the running count shown in the
        // status.
        copied += batch.numRowsAffected();
        showCount(table, copied);
        if (!more)
            return true;
        last = end;
    }
}

// Reruns the failed range one rowid at a time, in rowid order. It stops at the first insert that
// fails, or when the rowid query fails, so records after the faulty one stay out.
void RecordMigration::copyUpToFaultyRecord(QSqlDatabase &db, const QString &insert, const QString &from, qint64 last,
                                           qint64 end)
{
    // The failed batch left nothing behind; its records before the faulty one belong in the table.
    QSqlQuery single(db);
    single.prepare(insert + QStringLiteral("WHERE rowid = ?"));
    QSqlQuery rowids(db);
    rowids.prepare(QStringLiteral("SELECT rowid FROM %1 WHERE rowid > ? AND rowid <= ? ORDER BY rowid").arg(from));
    rowids.addBindValue(last);
    rowids.addBindValue(end);
    if (!rowids.exec())
        return;
    while (rowids.next()) {
        single.addBindValue(rowids.value(0));
        if (!single.exec())
            return;
    }
}

void RecordMigration::addTablesTheTemplateLacks(QSqlDatabase &db)
{
    // Tables the program creates on first use ("FtpDef") are not in the template, but their
    // records must come along like the others'.
    const QStringList newTables = tableNames(db, QStringLiteral("main"));
    for (const QString &table : tableNames(db, kOldSchema)) {
        // Skips scratch tables, old tables for which tableDef has no definition, and tables whose
        // defined name the new file already holds in any case. The remaining tables are created
        // from their definitions.
        const std::optional<TableDef> def = isScratchTable(table) ? std::nullopt : tableDef(table);
        if (!def || containsName(newTables, def->name))
            continue;
        for (const QString &statement : createStatements(*def))
            QSqlQuery(db).exec(statement);
    }
}

void RecordMigration::carryUserPrintForms(QSqlDatabase &db)
{
    // Both tables must exist; otherwise nothing is carried.
    const QString oldTable = findTable(db, kOldSchema, kPrintFormTable);
    const QString newTable = findTable(db, QStringLiteral("main"), kPrintFormTable);
    if (oldTable.isEmpty() || newTable.isEmpty())
        return;
    const QString target = QStringLiteral("main.") + quoteIdentifier(newTable);
    QSqlQuery forms(db);
    QSqlQuery exists(db);
    exists.prepare(QStringLiteral("SELECT 1 FROM %1 WHERE QF_ID = ?").arg(target));
    QSqlQuery update(db);
    update.prepare(QStringLiteral("UPDATE %1 SET Q_FormType = ?, Q_SelectGroup = 0, Q_FileName = ?, Q_Comment = ?, "
                                  "Q_Protect = 0 WHERE QF_ID = ?")
                       .arg(target));
    QSqlQuery append(db);
    append.prepare(QStringLiteral("INSERT INTO %1 (Q_FormType, Q_SelectGroup, Q_FileName, Q_Comment, Q_Protect, QF_ID) "
                                  "VALUES (?, 0, ?, ?, 0, ?)")
                       .arg(target));

    // Only forms whose Q_Protect is 0 or null are carried, in QF_ID order.
    bool ok = forms.exec(QStringLiteral("SELECT QF_ID, Q_FileName, Q_Comment FROM %1.%2 "
                                        "WHERE coalesce(Q_Protect, 0) = 0 ORDER BY QF_ID")
                             .arg(kOldSchema, quoteIdentifier(oldTable)));
    while (ok && forms.next()) {
        const qint64 number = forms.value(0).toLongLong();
        // The form's type is its number rounded down to a hundred: 1234 belongs to type 1200,
        // which must exist as a record in the new table.
        exists.addBindValue(number - number % 100);
        ok = exists.exec();
        if (!ok || !exists.next())
            continue; // the form type is gone with this version
        exists.finish();
        // The number itself then decides between update and insert. An existing record is updated
        // and a missing one inserted, both with type 1200, select group 0 and protection 0 in the
        // 1234 example.
        exists.addBindValue(number);
        ok = exists.exec();
        const bool known = ok && exists.next();
        exists.finish();
        QSqlQuery &write = known ? update : append;
        write.addBindValue(number - number % 100);
        write.addBindValue(forms.value(1));
        write.addBindValue(forms.value(2));
        write.addBindValue(number);
        // Once ok is false, the loop stops and no further write runs.
        ok = ok && write.exec();
    }
    // A failure anywhere in the loop reports the old table both as a problem and as left behind.
    if (!ok) {
        m_problems << texts::tableOpenFailed.arg(oldTable);
        m_leftBehind << oldTable;
    }
}

void RecordMigration::noteTablesLeftBehind(QSqlDatabase &db)
{
    const QStringList newTables = tableNames(db, QStringLiteral("main"));
    for (const QString &table : tableNames(db, kOldSchema)) {
        // Skips tables the new file holds in any case, scratch tables and tables without records.
        // A table whose count fails is treated as holding records.
        if (containsName(newTables, table) || isScratchTable(table)
            || countRecords(db, kOldSchema, table).value_or(1) == 0)
            continue;
        m_leftBehind << table;
        m_progress.setText(texts::tableLeftBehind.arg(table, m_oldDir));
    }
}

void RecordMigration::showCount(const QString &table, qint64 copied)
{
    // The table name and a colon are padded to 20 characters before the count: "Personal:" is
    // followed by 11 spaces, then "25000".
    m_progress.setStatus((table + u':').leftJustified(20) + QString::number(copied));
}

} // namespace tekvora::db
