/*
 * Checks ScandevRegister against a four-row Scandev table in a throwaway SQLite file: which row
 * find answers for a scanner ID held by several rows, and that markRead and noteLastScan write
 * only into that row. Each test builds its own RegisterTable, whose members come up in declaration
 * order (folder, connection, register), and whose column helper reads one field back for every
 * row.
 */
#include "scanner/ScannerRegister.h"
#include "support/TempDatabase.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

#include <functional>

using namespace tekvora::scanner;

namespace {

using Write = std::function<tekvora::app::Result<void>(ScandevRegister &)>;

/// Rows 3 and 5 both carry scanner 4711, row 0 as well; row 7 is another scanner.
struct RegisterTable
{
    // The rows are inserted only after scanners was built on the still unopened connection; their
    // SV_IDs are 0, 3, 5 and 7, so a write landing on the wrong row shows up in column.
    RegisterTable()
    {
        db.setDatabaseName(dir.filePath(QStringLiteral("tekvora.sqlite")));
        db.open();
        tekvora::test::createSchemaTables(db, {QStringLiteral("Scandev")});
        QSqlQuery(db).exec(QStringLiteral("INSERT INTO Scandev (SV_ID, SV_Type, SV_ScannerID, SV_Pers, SV_Bindung)"
                                          " VALUES (0, 1, 4711, 1, 0), (3, 1, 4711, 3, 1), (5, 1, 4711, 5, 0),"
                                          " (7, 1, 99, 7, 0)"));
    }
    // Returns one "SV_ID|value" entry per row in SV_ID order; a NULL field reads as empty text, so
    // an untouched row comes back as "5|". A failed query stops the whole run through qFatal.
    QStringList column(const QString &field)
    {
        QStringList values;
        QSqlQuery query(db);
        if (!query.exec(QStringLiteral("SELECT SV_ID, %1 FROM Scandev ORDER BY SV_ID").arg(field)))
            qFatal("%s", qPrintable(field));
        while (query.next())
            values << query.value(0).toString() + QLatin1Char('|') + query.value(1).toString();
        return values;
    }

    QTemporaryDir dir;
    // A name of its own per table: the register still holds the connection at the table's end.
    inline static int tables = 0;
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("register-%1").arg(++tables));
    ScandevRegister scanners{db};
};

} // namespace

Q_DECLARE_METATYPE(Write)

class TestScannerRegister : public QObject
{
    Q_OBJECT

private slots:
    void lowestRowAnswers();
    void onlyTheAnsweringRowLearns_data();
    void onlyTheAnsweringRowLearns();
};

// Row 3 answers for 4711 (SV_Pers 3, SV_Bindung 1), not row 0 or 5; an unknown ID is still ok,
// just with an empty optional.
void TestScannerRegister::lowestRowAnswers()
{
    RegisterTable table;
    const auto found = table.scanners.find(4711);
    QVERIFY(found.ok() && found.value().has_value());
    QCOMPARE(found.value()->persNr, 3);
    QVERIFY(found.value()->bound);
    const auto unknown = table.scanners.find(4712);
    QVERIFY(unknown.ok() && !unknown.value().has_value());
}

void TestScannerRegister::onlyTheAnsweringRowLearns_data()
{
    QTest::addColumn<Write>("write");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("stored");

    QTest::addRow("read") << Write([](ScandevRegister &r) {
        return r.markRead({4711, {{2026, 12, 11}, {14, 5, 30}}, {}});
    }) << QStringLiteral("SV_Zuletztgelesen")
                          << QStringLiteral("2026-12-11 14:05:30");
    QTest::addRow("last scan") << Write([](ScandevRegister &r) { return r.noteLastScan(4711, "11.12.2026 14:05 ON1"); })
                               << QStringLiteral("SV_LetzterScan") << QStringLiteral("11.12.2026 14:05 ON1");
}

void TestScannerRegister::onlyTheAnsweringRowLearns()
{
    QFETCH(Write, write);
    QFETCH(QString, field);
    QFETCH(QString, stored);
    RegisterTable table;
    QVERIFY(write(table.scanners).ok());
    // Only row 3 holds the written text; rows 0, 5 and 7 stay NULL.
    QCOMPARE(table.column(field), (QStringList{"0|", "3|" + stored, "5|", "7|"}));
}

QTEST_GUILESS_MAIN(TestScannerRegister)
#include "TestScannerRegister.moc"
