/*
 * Checks BulkStatement on a TempDatabase. exec() binds a value list to the ? placeholders in order
 * and runs the statement. next(), value() and the typed readers walk the result rows, and failures
 * come back as a Result carrying the error text. The binding tests read SQLite's typeof() for the
 * stored value, and the reading tests insert SQL literals and read them back. The failure tests
 * check that a failed run leaves the one existing row untouched.
 */
#include "db/BulkStatement.h"
#include "support/TempDatabase.h"

#include <QSqlQuery>
#include <QTest>

using namespace tekvora::db;

class TestBulkStatement : public QObject
{
    Q_OBJECT

private slots:
    void bindsLikeQSqlQuery_data();
    void bindsLikeQSqlQuery();
    void readsRowsBack();
    void readsEachStorageClass_data();
    void readsEachStorageClass();
    void reportsFailures_data();
    void reportsFailures();

private:
    /// The value as stored: its type name and text, e.g. "text:a'b" or "null:".
    static QString storedValue(QSqlDatabase db);
};

// Reads only the first row; a null value reads as empty text, hence "null:", and no row at all
// gives an empty string that matches no expected value.
QString TestBulkStatement::storedValue(QSqlDatabase db)
{
    QSqlQuery query(db);
    query.exec("SELECT typeof(v), v FROM Probe");
    return query.next() ? query.value(0).toString() + ':' + query.value(1).toString() : QString();
}

void TestBulkStatement::bindsLikeQSqlQuery_data()
{
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QString>("stored");
    QTest::addRow("null variant") << QVariant() << "null:";
    // A null QString and an invalid QDate are stored as SQL NULL, while an empty string stays
    // empty text.
    QTest::addRow("null string") << QVariant(QString()) << "null:";
    QTest::addRow("empty string") << QVariant(QString("")) << "text:";
    QTest::addRow("quotes, semicolon, line break") << QVariant("a'b\";\r\nc --") << "text:a'b\";\r\nc --";
    QTest::addRow("umlauts") << QVariant("Müller €") << "text:Müller €";
    QTest::addRow("integer") << QVariant(-42) << "integer:-42";
    // 1 << 40 is 1099511627776, beyond 32 bits, so a narrowed binding would store another value.
    QTest::addRow("large integer") << QVariant(qint64(1) << 40) << "integer:1099511627776";
    QTest::addRow("bool") << QVariant(true) << "integer:1";
    QTest::addRow("real") << QVariant(1.25) << "real:1.25";
    // Dates are stored as ISO text, date-times with a space between date and time.
    QTest::addRow("date") << QVariant(QDate(2026, 3, 29)) << "text:2026-03-29";
    QTest::addRow("date-time") << QVariant(QDateTime(QDate(2026, 12, 31), QTime(23, 59, 1)))
                               << "text:2026-12-31 23:59:01";
    QTest::addRow("invalid date") << QVariant(QDate()) << "null:";
}

void TestBulkStatement::bindsLikeQSqlQuery()
{
    QFETCH(QVariant, value);
    QFETCH(QString, stored);
    tekvora::test::TempDatabase store;
    QSqlDatabase db = store.database();
    QVERIFY(QSqlQuery(db).exec("CREATE TABLE Probe (v)"));

    BulkStatement insert(db, "INSERT INTO Probe (v) VALUES (?)");
    const tekvora::app::Result<> inserted = insert.exec({value});
    QVERIFY2(inserted.ok(), qPrintable(inserted.errorText()));
    QCOMPARE(storedValue(db), stored);
}

void TestBulkStatement::readsRowsBack()
{
    tekvora::test::TempDatabase store;
    QSqlDatabase db = store.database();
    QVERIFY(QSqlQuery(db).exec("CREATE TABLE Probe (n INTEGER, t TEXT, b BLOB)"));
    BulkStatement insert(db, "INSERT INTO Probe VALUES (?, ?, ?)");
    // Three bytes with a zero in the middle; the blob must come back whole, not cut at the zero.
    const QByteArray bytes("a\0b", 3);
    for (int n = 1; n <= 3; ++n)
        QVERIFY(insert.exec({n, QString("Zeile %1").arg(n), bytes}));

    // The statement is reused with new values after each run.
    BulkStatement select(db, "SELECT n, t, b FROM Probe WHERE n >= ? ORDER BY n");
    // Binding 2 selects rows 2 and 3 of the three inserted.
    QVERIFY(select.exec({2}));
    QStringList rows;
    while (select.next()) {
        QCOMPARE(select.value(2).toByteArray(), bytes);
        rows << select.value(0).toString() + '|' + select.value(1).toString();
    }
    QCOMPARE(rows, (QStringList{"2|Zeile 2", "3|Zeile 3"}));
    // Running the same statement again with 4 starts a fresh result, which is empty.
    QVERIFY(select.exec({4}));
    QVERIFY(!select.next());
}

void TestBulkStatement::readsEachStorageClass_data()
{
    QTest::addColumn<QString>("literal");
    QTest::addColumn<int>("storageClass");
    QTest::addColumn<QString>("read");
    // Each literal goes into a NUMERIC(8) column and is read through the reader for its storage
    // class; blobs are compared as hex, and -5000000000 needs 64 bits.
    QTest::addRow("null") << "null" << int(StorageClass::Null) << "null";
    QTest::addRow("integer") << "-5000000000" << int(StorageClass::Integer) << "-5000000000";
    QTest::addRow("real") << "-1.25" << int(StorageClass::Real) << "-1.25";
    QTest::addRow("text") << "'Müller €'" << int(StorageClass::Text) << "Müller €";
    QTest::addRow("empty text") << "''" << int(StorageClass::Text) << "";
    QTest::addRow("blob") << "x'00ff'" << int(StorageClass::Blob) << "00ff";
}

void TestBulkStatement::readsEachStorageClass()
{
    QFETCH(QString, literal);
    QFETCH(int, storageClass);
    QFETCH(QString, read);
    tekvora::test::TempDatabase store;
    QSqlDatabase db = store.database();
    QVERIFY(QSqlQuery(db).exec("CREATE TABLE Probe (v NUMERIC(8))"));
    QVERIFY(QSqlQuery(db).exec("INSERT INTO Probe VALUES (" + literal + ")"));

    // The alias shows in columnName(1), and the constant third column has no declared type, so
    // declaredType(2) is empty.
    BulkStatement select(db, "SELECT v, v AS \"Wert\", 1 FROM Probe");
    QVERIFY(!select.isOnRow());
    QVERIFY(select.exec({}));
    QCOMPARE(select.columnCount(), 3);
    QCOMPARE(select.columnName(1), "Wert");
    QCOMPARE(select.declaredType(0), "NUMERIC(8)");
    QCOMPARE(select.declaredType(2), "");
    // exec() already stands on the first row; with one row in the table, next() returns true once
    // for it and then false.
    QVERIFY(select.isOnRow());
    QVERIFY(select.next());
    QCOMPARE(int(select.storageClass(0)), storageClass);
    switch (StorageClass(storageClass)) {
    case StorageClass::Null:
        QVERIFY(select.value(0).isNull());
        break;
    case StorageClass::Integer:
        QCOMPARE(QString::number(select.integer(0)), read);
        break;
    case StorageClass::Real:
        QCOMPARE(QString::number(select.real(0)), read);
        break;
    case StorageClass::Text:
        QCOMPARE(select.text(0), read);
        break;
    case StorageClass::Blob:
        QCOMPARE(select.value(0).toByteArray().toHex(), read.toLatin1());
        break;
    }
    QVERIFY(!select.next());
    QVERIFY(!select.isOnRow());
    // finished() reports the end of the result as a success.
    QVERIFY(select.finished().ok());
}

void TestBulkStatement::reportsFailures_data()
{
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QVariantList>("values");
    QTest::addColumn<QString>("message");
    // The first three messages come from SQLite; the last is the program's own refusal of more
    // than one statement in one string.
    QTest::addRow("malformed") << "INSERT INTO Probe VALUE (?)" << QVariantList{1} << "syntax error";
    QTest::addRow("unknown table") << "INSERT INTO Fehlt VALUES (?)" << QVariantList{1} << "no such table";
    QTest::addRow("duplicate key") << "INSERT INTO Probe VALUES (?)" << QVariantList{1} << "UNIQUE constraint failed";
    QTest::addRow("second statement") << "SELECT ?; DELETE FROM Probe" << QVariantList{1}
                                      << "Es kann nur eine Anweisung auf einmal ausgeführt werden.";
}

void TestBulkStatement::reportsFailures()
{
    QFETCH(QString, sql);
    QFETCH(QVariantList, values);
    QFETCH(QString, message);
    tekvora::test::TempDatabase store;
    QSqlDatabase db = store.database();
    QVERIFY(QSqlQuery(db).exec("CREATE TABLE Probe (n INTEGER PRIMARY KEY)"));
    QVERIFY(QSqlQuery(db).exec("INSERT INTO Probe VALUES (1)"));

    BulkStatement statement(db, sql);
    const tekvora::app::Result<> run = statement.exec(values);
    QVERIFY(!run);
    QVERIFY2(run.errorText().contains(message), qPrintable(run.errorText()));
    QSqlQuery count(db);
    QVERIFY(count.exec("SELECT count(*) FROM Probe") && count.next());
    // The count is still 1, so neither the duplicate insert nor the DELETE after the first
    // statement took effect.
    QCOMPARE(count.value(0).toInt(), 1);
}

QTEST_GUILESS_MAIN(TestBulkStatement)
#include "TestBulkStatement.moc"
