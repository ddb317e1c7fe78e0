/*
 * Checks the figures of the About dialog. memoryStatusOf reads meminfo-style text into a total in
 * kB and a load percentage, and the text helpers format those figures, the database version, a
 * connected user line and the edition name.
 */
#include "help/AboutFigures.h"

#include <QTest>

using namespace tekvora::help;

class TestAboutFigures : public QObject
{
    Q_OBJECT

private slots:
    void memory_data();
    void memory();
    void texts();
};

void TestAboutFigures::memory_data()
{
    QTest::addColumn<QString>("meminfo");
    // An empty total marks a row in which memoryStatusOf must return no value at all.
    QTest::addColumn<QString>("total"); // empty: no figures
    QTest::addColumn<QString>("load");
    // The load is the share not available: (16318412 − 10199008) / 16318412 is just under 37.5 %,
    // shown as 37 %.
    QTest::addRow("available") << "MemTotal:       16318412 kB\nMemFree:  1000 kB\nMemAvailable:   10199008 kB\n"
                               << "16.318.412 KB"
                               << "37 %";
    // Without MemAvailable, MemFree is used instead: (1000 − 250) / 1000 gives 75 %.
    QTest::addRow("older kernel") << "MemTotal: 1000 kB\nMemFree: 250 kB\n"
                                  << "1.000 KB"
                                  << "75 %";
    QTest::addRow("nothing used") << "MemTotal: 1000 kB\nMemAvailable: 1000 kB\n"
                                  << "1.000 KB"
                                  << "0 %";
    // Without MemTotal there is no status, even though MemFree is present.
    QTest::addRow("no total") << "MemFree: 250 kB\n"
                              << ""
                              << "";
    QTest::addRow("garbage") << QString(1000, QChar(0xfffd)) << ""
                             << "";
}

void TestAboutFigures::memory()
{
    QFETCH(QString, meminfo);
    QFETCH(QString, total);
    QFETCH(QString, load);
    const std::optional<MemoryStatus> status = memoryStatusOf(meminfo);
    QCOMPARE(status.has_value(), !total.isEmpty());
    if (status) {
        // The total is shown with dots as thousands separators and the unit KB.
        QCOMPARE(physicalMemoryText(status->totalKb), total);
        QCOMPARE(memoryLoadText(status->loadPercent), load);
    }
}

void TestAboutFigures::texts()
{
    // 126 becomes " 1.26": the hundreds are the major number, with a leading blank.
    QCOMPARE(databaseVersionText(126), " 1.26");
    QCOMPARE(connectedUserLine("anna", 4711), " anna                     4711");
    // A long user name is cut to its first 15 characters, and the number stays right-aligned in
    // the same column.
    QCOMPARE(connectedUserLine("ein_sehr_langer_benutzername", 12), " ein_sehr_langer            12");
    QCOMPARE(editionText(1), "Einzelplatzversion");
    QCOMPARE(editionText(3), "Netzwerkversion für 3 Benutzer");
    // Reads this machine's real figures, so the test only checks that a value is present.
    QVERIFY(memoryStatus().has_value()); // this machine's own figures
}

QTEST_GUILESS_MAIN(TestAboutFigures)
#include "TestAboutFigures.moc"
