/*
 * Hands out unused record numbers and keys, and looks up a record's name or key by its number. The
 * three nextFree functions read the company's minimum from Firmen and search upward from it with
 * nextFreeValue. nextFreeValue counts distinct values in ranges and halves the range until one
 * number is left. The look-ups share lookUp, which keeps one prepared statement per text and
 * connection through preparedStatement. nextKey instead reads the top record ordered by primary
 * key.
 */
#include "db/Numbers.h"

#include "db/PreparedStatements.h"
#include "db/Schema.h"
#include "db/SqlHelpers.h"
#include "db/SqlQuote.h"
#include "db/SqlTranslator.h"

#include <limits>

namespace tekvora::db {

namespace {

/// Runs one of the look-up texts ("Select P_Name1 from Personal where P_Nr=") with the number bound
/// where the text ends, on a prepared statement that is kept for the next call.
QVariant lookUp(QSqlDatabase db, const QString &text, int number)
{
    // The number takes the place of the appended '?', so each text must end right before its
    // value. The text passes through translateSql before it serves as the cache key.
    QSqlQuery &query = preparedStatement(db, translateSql(text + u'?'));
    query.addBindValue(number);
    if (!query.exec() || !query.next()) {
        // finish() on both paths frees the kept statement so the next call can bind and run it
        // again. When nothing is found, the result is an invalid QVariant, which becomes empty
        // text or 0.
        query.finish();
        return {};
    }
    const QVariant value = query.value(0);
    query.finish();
    return value;
}

QString textByNumber(QSqlDatabase db, const QString &text, int number)
{
    return lookUp(db, text, number).toString();
}

int keyByNumber(QSqlDatabase db, const QString &text, int number)
{
    return lookUp(db, text, number).toInt();
}

int companyMinimum(QSqlDatabase db, const QString &field)
{
    // Falls back to 1 through valueOr when the look-up yields no value.
    return lookupInt(QStringLiteral("Select %1 from Firmen").arg(field), field, 1, db).valueOr(1);
}

} // namespace

int nextFreeValue(const QString &tableName, const QString &fieldName, int start, QSqlDatabase db)
{
    const QString table = quoteIdentifier(canonicalTableName(tableName));
    const QString field = quoteIdentifier(fieldName);
    QSqlQuery count(db);
    count.setForwardOnly(true);
    if (!count.prepare(QStringLiteral("SELECT count(DISTINCT %2) FROM %1 WHERE %2 BETWEEN ? AND ?").arg(table, field)))
        return start;
    const auto valuesBetween = [&count](qint64 from, qint64 to) -> qint64 {
        count.addBindValue(from);
        count.addBindValue(to);
        const qint64 found = count.exec() && count.next() ? count.value(0).toLongLong() : 0;
        count.finish();
        return found;
    };
    // Halving on the index: [start, taken] holds no gap, and beyond start + values there must be one.
    qint64 taken = start - 1;
    // qint64 keeps start - 1 and start plus the count from overflowing int. Trace with start 1 and
    // values 1, 2, 4: there are three values, so free is 4 and taken is 0. [1, 2] holds 2 values,
    // so taken becomes 2. [3, 3] holds none, so free becomes 3 and the loop ends, returning 3.
    qint64 free = start + valuesBetween(start, std::numeric_limits<int>::max());
    while (free - taken > 1) {
        const qint64 middle = taken + (free - taken) / 2;
        // A full range holds one value per number, so the gap lies above middle; otherwise it lies
        // in [taken + 1, middle].
        if (valuesBetween(taken + 1, middle) == middle - taken)
            taken = middle;
        else
            free = middle;
    }
    return int(free);
}

int nextFreeActivityNumber(QSqlDatabase db)
{
    return nextFreeValue(QStringLiteral("Taetig"), QStringLiteral("T_Nr"), companyMinimum(db, "F_MinNrTaetig"), db);
}

int nextFreeSiteNumber(QSqlDatabase db)
{
    return nextFreeValue(QStringLiteral("Objekte"), QStringLiteral("O_Nr"), companyMinimum(db, "F_MinNrObjekt"), db);
}

int nextFreeStaffNumber(QSqlDatabase db)
{
    return nextFreeValue(QStringLiteral("Personal"), QStringLiteral("P_Nr"), companyMinimum(db, "F_MinNrPersonal"), db);
}

int nextKey(const QString &tableName, const QString &fieldName, QSqlDatabase db)
{
    const auto table = describeTable(tableName, db);
    // When the table has no description the result is 1, as it is for a failed or empty query
    // below.
    if (!table)
        return 1;
    QStringList order;
    // Sorting by every key field descending, or by rowid when there is no primary key, puts the
    // last record first. Its field plus 1 is the result, so 41 gives 42.
    if (const IndexDef *key = table->primaryKey())
        for (const QString &f : key->fields)
            order.append(quoteIdentifier(f) + QStringLiteral(" DESC"));
    else
        order.append(QStringLiteral("rowid DESC"));
    QSqlQuery query(db);
    query.setForwardOnly(true);
    if (!query.exec(QStringLiteral("SELECT %1 FROM %2 ORDER BY %3 LIMIT 1")
                        .arg(quoteIdentifier(fieldName), quoteIdentifier(table->name), order.join(u','))))
        return 1;
    if (!query.next())
        return 1;
    return query.value(0).toInt() + 1;
}

QString staffNameByNumber(int number, QSqlDatabase db)
{
    return textByNumber(db, QStringLiteral("Select P_Name1 from Personal where P_Nr="), number);
}

QString staffMatchByNumber(int number, QSqlDatabase db)
{
    return textByNumber(db, QStringLiteral("Select P_Match from Personal where P_Nr="), number);
}

int staffKeyByNumber(int number, QSqlDatabase db)
{
    return keyByNumber(db, QStringLiteral("Select P_ID from Personal where P_Nr="), number);
}

QString activityNameByNumber(int number, QSqlDatabase db)
{
    return textByNumber(db, QStringLiteral("Select T_Match from Taetig where T_Nr="), number);
}

int activityKeyByNumber(int number, QSqlDatabase db)
{
    return keyByNumber(db, QStringLiteral("Select T_ID from Taetig where T_Nr="), number);
}

QString siteNameByNumber(int number, QSqlDatabase db)
{
    return textByNumber(db, QStringLiteral("Select O_Match from Objekte where O_Nr="), number);
}

int siteKeyByNumber(int number, QSqlDatabase db)
{
    return keyByNumber(db, QStringLiteral("Select O_ID from Objekte where O_Nr="), number);
}

} // namespace tekvora::db
