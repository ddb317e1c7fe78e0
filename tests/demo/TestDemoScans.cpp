/*
 * Tests that generate the demo crews' scans and feed them through the posting interpretation, then
 * check the raw records it produces. initTestCase interprets every crew over roughly three months
 * once and collects the records, and the sites and staff of crews that scan out.
 * crewsStayOnTheirSitesAndPeople and situations then check those shared records. The other tests
 * call the generators directly: isDue for plan days, and crewScans and shiftScans for seed
 * repeatability, time order and leaving out the live shift.
 */
#include "demo/DemoCatalog.h"
#include "demo/DemoScans.h"
#include "posting/ScanTestSupport.h"
#include "scanner/ScanFile.h"
#include "scanner/ScannerId.h"

#include <QSet>
#include <QTest>

using namespace tekvora;
using namespace tekvora::demo;

/// The crews' scans as the program's own interpretation reads them: every crew stays on its own sites and
/// people, and three months show every situation the demo is meant to show.
class TestDemoScans : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void dueDates_data();
    void dueDates();
    void sameSeedSameScans();
    void scansAreInTimeOrder();
    void crewsStayOnTheirSitesAndPeople();
    void situations_data();
    void situations();
    void liveShiftIsLeftOut();

private:
    // Each situation is a pattern that situations() looks for in the collected records.
    enum Situation { EarlyLeaver, SiteChange, NightShift, CardSwitch, SeparateTask, ForgottenScanOut, TravelTime };

    static posting::Interpretation interpret(int crew, const QDate &first, const QDate &last);

    const DemoCatalog &m_catalog = demoCatalog();
    const QDate m_first{2026, 2, 2}; // a Monday
    const QDate m_last{2026, 4, 26};
    // Records from all crews in crew order, each crew's records in the order interpretScanLines
    // returned them.
    QList<posting::RawScanRecord> m_records; ///< all crews, three months
    QSet<int> m_scansOutSites;               ///< sites of the crews that scan out
    QSet<int> m_scansOutPeople;              ///< members of the crews that scan out
};

// Builds the text of one crew's scanner file: a header line with the device ID, then one line per
// scan with seed 1. The crew's scanner is registered with its binding and its first member's staff
// number, so the interpretation knows the scanner.
posting::Interpretation TestDemoScans::interpret(int crew, const QDate &first, const QDate &last)
{
    const DemoCatalog &catalog = demoCatalog();
    const DemoCrew &c = catalog.crews[crew];
    QStringList lines{QStringLiteral("SC_ID:") + scanner::deviceIdText(QByteArray::fromHex(c.deviceId))};
    for (const DemoScan &scan : crewScans(catalog, crew, first, last, 1))
        lines << QString::fromLatin1(scanner::scanLine(scan.time, scan.barcode));
    test::TableScannerRegister scanners;
    scanners.rows.insert(int(crewScannerId(c)), {c.bound, staffNumber(catalog, c.members.first()), QString()});
    return posting::interpretScanLines(lines, {catalog.standardSite.number, 9999}, scanners);
}

void TestDemoScans::initTestCase()
{
    for (int crew = 0; crew < m_catalog.crews.size(); ++crew) {
        const posting::Interpretation run = interpret(crew, m_first, m_last);
        // Every crew's scanner must be found in the register; the crew name is printed if one is
        // not.
        QVERIFY2(!run.unregisteredScannerId, qPrintable(m_catalog.crews[crew].name));
        m_records += run.records;
        if (m_catalog.crews[crew].scansOut) {
            for (const int member : m_catalog.crews[crew].members)
                m_scansOutPeople.insert(staffNumber(m_catalog, member));
            for (const DemoShift &shift : m_catalog.crews[crew].shifts) {
                for (const int site : shift.sites)
                    m_scansOutSites.insert(m_catalog.sites[site].number);
            }
        }
    }
}

void TestDemoScans::dueDates_data()
{
    QTest::addColumn<QString>("weekdays");
    QTest::addColumn<int>("interval");
    QTest::addColumn<QDate>("day");
    QTest::addColumn<bool>("due");

    const QDate start = m_catalog.planStart; // a Monday
    // The rows expect a day to be due when the week count since planStart is a multiple of the
    // interval and the weekday is marked. For example, week 30, day 2 is due every two weeks, week
    // 31 is not, and week 28 is due every four weeks.
    QTest::addRow("weekly, planned day") << "MDMDF--" << 1 << start.addDays(7 * 30 + 2) << true;
    QTest::addRow("weekly, day off") << "MDMDF--" << 1 << start.addDays(7 * 30 + 5) << false;
    QTest::addRow("fortnightly, even week") << "--M----" << 2 << start.addDays(7 * 30 + 2) << true;
    QTest::addRow("fortnightly, odd week") << "--M----" << 2 << start.addDays(7 * 31 + 2) << false;
    QTest::addRow("monthly, fourth week") << "M------" << 4 << start.addDays(7 * 28) << true;
    QTest::addRow("monthly, in between") << "M------" << 4 << start.addDays(7 * 29) << false;
    QTest::addRow("once, first week") << "M------" << 8 << start << true;
    QTest::addRow("once, later") << "M------" << 8 << start.addDays(7 * 52) << false;
    // The day before planStart is never due, even when every weekday is marked.
    QTest::addRow("before the first date") << "MDMDFSS" << 1 << start.addDays(-1) << false;
}

void TestDemoScans::dueDates()
{
    QFETCH(QString, weekdays);
    QFETCH(int, interval);
    QFETCH(QDate, day);
    QFETCH(bool, due);
    QCOMPARE(isDue({QString(), 1, weekdays, interval, 10}, m_catalog.planStart, day), due);
}

void TestDemoScans::sameSeedSameScans()
{
    // Turns one week of crew 1's scans into "time barcode" lines, so two seeds can be compared as
    // plain lists.
    const auto scansOf = [this](quint64 seed) {
        QList<QByteArray> lines;
        for (const DemoScan &scan : crewScans(m_catalog, 1, m_first, m_first.addDays(6), seed))
            lines << scan.time.toString(Qt::ISODate).toLatin1() + ' ' + scan.barcode;
        return lines;
    };
    QVERIFY(!scansOf(7).isEmpty());
    QCOMPARE(scansOf(7), scansOf(7));
    QVERIFY(scansOf(7) != scansOf(8));
}

void TestDemoScans::scansAreInTimeOrder()
{
    for (int crew = 0; crew < m_catalog.crews.size(); ++crew) {
        const QList<DemoScan> scans = crewScans(m_catalog, crew, m_first, m_last, 1);
        QVERIFY(scans.size() > 100);
        // Scan times must strictly increase, so no two scans of a crew share a time.
        for (qsizetype i = 1; i < scans.size(); ++i)
            QVERIFY2(scans[i - 1].time < scans[i].time, qPrintable(scans[i].time.toString(Qt::ISODate)));
    }
}

void TestDemoScans::crewsStayOnTheirSitesAndPeople()
{
    QSet<int> sites{m_catalog.standardSite.number};
    for (const DemoSite &site : m_catalog.sites)
        sites.insert(site.number);
    QSet<int> people;
    for (int i = 0; i < m_catalog.staff.size(); ++i)
        people.insert(staffNumber(m_catalog, i));

    for (const posting::RawScanRecord &record : std::as_const(m_records)) {
        QVERIFY(sites.contains(record.objNr));
        QVERIFY(record.end >= record.start);
        if (record.entryType == posting::EntryVisit) {
            // Visits and person records alike must have a dauer below 10; the failure message
            // names the site or person.
            QVERIFY2(record.dauer < 10.0, qPrintable(QString::number(record.objNr)));
        } else {
            QVERIFY(people.contains(record.persNr));
            QVERIFY2(record.dauer < 10.0, qPrintable(QString::number(record.persNr)));
        }
        // The standard site stands for the drives of the crews that scan out; nobody else lands there.
        if (record.objNr == m_catalog.standardSite.number && record.entryType == posting::EntryPerson)
            QVERIFY(m_scansOutPeople.contains(record.persNr));
    }
}

void TestDemoScans::situations_data()
{
    QTest::addColumn<int>("situation");
    QTest::addRow("a member leaves early") << int(EarlyLeaver);
    QTest::addRow("a member changes site") << int(SiteChange);
    QTest::addRow("a night shift runs past midnight") << int(NightShift);
    QTest::addRow("a crew switches cards at a site") << int(CardSwitch);
    QTest::addRow("a member works on a separate task") << int(SeparateTask);
    QTest::addRow("a crew forgets to scan out") << int(ForgottenScanOut);
    QTest::addRow("drives are booked on the standard site") << int(TravelTime);
}

void TestDemoScans::situations()
{
    QFETCH(int, situation);
    int seen = 0;
    // Both maps are local to each data row, so the counts start again for every situation.
    QHash<QPair<posting::ScanMinute, int>, QSet<int>> activitiesAt;  // (start, site) -> activity numbers
    QHash<QPair<posting::ScanMinute, int>, QSet<int>> cardsOfPerson; // (visit start, person) -> activities
    posting::ScanMinute visitStart = 0;
    // This relies on each visit record coming before its person and activity records, so
    // visitStart refers to the visit they belong to.
    for (const posting::RawScanRecord &r : std::as_const(m_records)) {
        if (r.entryType == posting::EntryVisit)
            visitStart = r.start;
        switch (Situation(situation)) {
        case EarlyLeaver:
            seen += r.taetigNr == posting::kActivityPersonLeaves;
            break;
        case SiteChange:
            seen += r.taetigNr == posting::kActivitySiteChange;
            break;
        case NightShift:
            seen += r.entryType == posting::EntryPerson
                    && posting::dateOfScanMinute(r.start) != posting::dateOfScanMinute(r.end);
            break;
        case CardSwitch:
            if (r.entryType == posting::EntryActivity) {
                QSet<int> &cards = cardsOfPerson[{visitStart, r.persNr}];
                cards.insert(r.taetigNr);
                // The count goes up once, when a person reaches a second different activity within
                // the same visit. Further activities do not count again.
                seen += cards.size() == 2;
            }
            break;
        case SeparateTask:
            if (r.entryType == posting::EntryActivity) {
                QSet<int> &running = activitiesAt[{r.start, r.objNr}];
                running.insert(r.taetigNr);
                // Two different activities starting at the same minute on the same site count as a
                // separate task.
                seen += running.size() == 2;
            }
            break;
        case ForgottenScanOut:
            seen += r.entryType == posting::EntryVisit && m_scansOutSites.contains(r.objNr)
                    && r.mode == posting::EndMode::Calc;
            break;
        case TravelTime:
            seen += r.entryType == posting::EntryPerson && r.objNr == m_catalog.standardSite.number && r.dauer > 0;
            break;
        }
    }
    QVERIFY2(seen > 0, QTest::currentDataTag());
}

void TestDemoScans::liveShiftIsLeftOut()
{
    const QDate day(2026, 3, 4); // a Wednesday: the live crew works both shifts
    // The live shift on its own, generated the same way as the crew's full day.
    const QList<DemoScan> live = shiftScans(m_catalog, m_catalog.liveCrew, m_catalog.liveShift, day, 1);
    QVERIFY(!live.isEmpty());
    const QList<DemoScan> all = crewScans(m_catalog, m_catalog.liveCrew, day, day, 1);
    // The extra day argument leaves out the live shift on that day only.
    const QList<DemoScan> rest = crewScans(m_catalog, m_catalog.liveCrew, day, day, 1, day);
    QCOMPARE(rest.size(), all.size() - live.size());
    // The live shift is the first part of the day's scans. For example, with 30 live scans out of
    // 80, the rest has 50 scans and starts at all[30].
    QCOMPARE(rest.first().time, all.at(live.size()).time);
}

QTEST_GUILESS_MAIN(TestDemoScans)
#include "TestDemoScans.moc"
