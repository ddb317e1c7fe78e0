/*
 * Tests that build demo clients through the program's real setup and then check the data store
 * with SQL. Each test claims a fresh root under one temporary directory, and build() runs the
 * claim, directory preparation and demo setup in that order. The tests then read the result
 * through rows() and statistics(), which open and close their own named connection on each call.
 * Together they check that the company data is complete, that scans get posted, and that a fill
 * gives the same result with the same seed, when split into parts, or after an interrupted run.
 * They also check that a finished demo is reused and that the live shift is left out.
 */
#include "app/ClientDirs.h"
#include "app/ClientSetup.h"
#include "app/PrivateDir.h"
#include "app/ProgressSink.h"
#include "db/Database.h"
#include "db/UpgradeProgress.h"
#include "demo/DemoCatalog.h"
#include "demo/DemoClient.h"
#include "demo/DemoRoot.h"
#include "imex/ImportProgress.h"
#include "imex/ImportRun.h"
#include "plan/PlanVsActual.h"
#include "report/RtfText.h"
#include "scanner/ScannerId.h"
#include "support/PresetPrompt.h"

#include <QDir>
#include <QFileInfo>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <QTextDocument>
#include <QTest>

using namespace tekvora;
using namespace tekvora::demo;

/// The demo client filled through the program's own core: what lies in the store afterwards, and that
/// filling again, in parts or after an interruption gives the same data.
class TestDemoClient : public QObject
{
    Q_OBJECT

private slots:
    void newClientHoldsTheCompany();
    void sampleImportsChangeNoDemoRecord_data();
    void sampleImportsChangeNoDemoRecord();
    void newClientHoldsPostedScans();
    void sameSeedSameData();
    void fillingInPartsGivesTheSameData();
    void existingDemoIsReused();
    void unfinishedDemoIsRebuilt();
    void liveShiftIsNotFilled();

private:
    // Every demo root is a subdirectory of the temporary directory and ends in a slash, so callers
    // can append file names directly, as with "Notizen.txt".
    QString root(const QString &name) const { return m_temp.path() + QLatin1Char('/') + name + QLatin1Char('/'); }
    app::ClientDirs dirsOf(const QString &root) const
    {
        // All roots share one settings directory under the temporary directory; only the client
        // root differs between tests.
        return app::ClientDirs(root, 1, m_temp.path() + QStringLiteral("/settings"));
    }
    app::Result<DemoSummary> build(const QString &root, const DemoRequest &request, quint64 seed = 1);
    /// One query's rows as "a|b|c" lines, from the demo store of the root.
    QStringList rows(const QString &root, const QString &sql);
    /// The statistics without their keys, which depend on the posting order.
    QStringList statistics(const QString &root);

    QTemporaryDir m_temp;
    const QDate m_march31{2026, 3, 31};
    const DemoRequest m_lastDays{QDate(2026, 3, 27), m_march31}; // Friday to Tuesday
};

// Runs the same steps as a real demo setup: claim the root with the seed, prepare the client
// directories, then fill. The first failure is returned as the error and the later steps do not
// run.
app::Result<DemoSummary> TestDemoClient::build(const QString &root, const DemoRequest &request, quint64 seed)
{
    const app::Result<DemoMarker> marker = claimDemoRoot(root, seed);
    if (!marker)
        return marker.error();
    app::ClientDirs dirs = dirsOf(root);
    app::PrivateDir privateDir;
    test::PresetPrompt prompt;
    if (const app::Result<QStringList> prepared = app::prepareClientDirs(dirs, privateDir, prompt); !prepared)
        return prepared.error();
    db::UpgradeProgress upgrade;
    app::ProgressSink progress;
    return setUpDemoClient(dirs, privateDir, marker.value(), request, QStringLiteral("v1.31 [036]"), prompt, upgrade,
                           progress);
}

// Opens a connection named "check" for each call, so the tests need no connection of their own. A
// statement that returns no rows, such as a DELETE, gives an empty list. An open failure gives the
// error text as the only line, and a failed statement gives its SQL, so a QCOMPARE on a failure
// shows what went wrong.
QStringList TestDemoClient::rows(const QString &root, const QString &sql)
{
    QStringList lines;
    {
        const app::Result<void> opened = db::openDatabase(QStringLiteral("check"), dirsOf(root).dataDir());
        if (!opened.ok())
            return {opened.errorText()};
        QSqlQuery query(db::database(QStringLiteral("check")));
        if (!query.exec(sql))
            return {sql};
        while (query.next()) {
            QStringList fields;
            for (int i = 0; i < query.record().count(); ++i)
                fields << query.value(i).toString();
            lines << fields.join(u'|');
        }
    }
    db::closeDatabase(QStringLiteral("check"));
    return lines;
}

// Visits are listed before the person and activity records. Both queries sort by times, scanner,
// person and site numbers instead of the generated IDs, so two fills compare equal even when their
// records were posted in a different order.
QStringList TestDemoClient::statistics(const QString &root)
{
    return rows(root, QStringLiteral("SELECT SC_ObjNr, SC_ObjBez, SC_StartTime, SC_EndTime, SC_Dauer, SC_DauerPers,"
                                     " SC_DauerJob, SC_CalcMode, SC_ScannerID FROM MdeObj"
                                     " ORDER BY SC_StartTime, SC_ScannerID, SC_ObjNr, SC_EndTime"))
           + rows(root,
                  QStringLiteral("SELECT SC_ObjNr, SC_PersNr, SC_Persname, SC_StartPers, SC_EndPers, SC_DauerPers,"
                                 " SC_TaetigNr, SC_TaetigText, SC_StartJob, SC_EndJob, SC_DauerJob FROM MdePJ"
                                 " ORDER BY SC_StartPers, SC_PersNr, SC_ObjNr, SC_EndPers, SC_StartJob"));
}

void TestDemoClient::newClientHoldsTheCompany()
{
    const QString demo = root("company");
    // The first day is one day after the last day, so the range is empty: only master data is
    // written, and no scan files are made.
    const app::Result<DemoSummary> built = build(demo, {m_march31.addDays(1), m_march31});
    QVERIFY2(built.ok(), qPrintable(built.errorText()));
    QCOMPARE(built.value().scanFiles, 0);

    QCOMPARE(rows(demo, "SELECT F_NameIntern, F_Ort FROM Firmen"), QStringList{"Musterreinigung GmbH|Kassel"});
    const QStringList heading = rows(demo, "SELECT F_REListenKopf FROM Firmen");
    QTextDocument headingText;
    // The company heading is stored as rich text, so it is turned into plain text before it is
    // compared.
    report::memoToDocument(heading.first(), headingText);
    QCOMPARE(headingText.toPlainText(), "Musterreinigung GmbH\nGebäudereinigung · Glasreinigung · Hausmeisterdienste\n"
                                        "Industriestraße 12 · 34123 Kassel · Telefon 0561 123456-0");
    QCOMPARE(rows(demo, "SELECT count(*) FROM Objekte"), QStringList{"41"});
    QCOMPARE(rows(demo, "SELECT count(*) FROM Objekte WHERE O_Strasse <> '' AND O_Plz <> '' AND O_Ort <> ''"),
             QStringList{"41"});
    QCOMPARE(rows(demo, "SELECT count(*) FROM Personal WHERE P_Aktiv = 1"), QStringList{"15"});
    QCOMPARE(rows(demo, "SELECT min(P_Nr), max(P_Nr) FROM Personal"), QStringList{"101|115"});
    QCOMPARE(rows(demo, "SELECT count(*) FROM Taetig WHERE T_Nr > 0"), QStringList{"20"});
    QCOMPARE(rows(demo, "SELECT T_Match FROM Taetig WHERE T_Nr < 0 ORDER BY T_Nr DESC"),
             (QStringList{"Person geht", "Baustellenwechsel"}));
    const QStringList longText = rows(demo, "SELECT T_TextTour FROM Taetig WHERE T_Nr = 1");
    QVERIFY2(longText.first().startsWith("Arbeitsplätze und frei geräumte"), qPrintable(longText.first()));
    // Every site but the standard one has its plan, each planned activity an existing activity.
    QCOMPARE(rows(demo, "SELECT count(*) FROM Objekte WHERE O_Nr <> 999999"
                        " AND O_ID NOT IN (SELECT TS_ObjID FROM OTaetNeu)"),
             QStringList{"0"});
    QCOMPARE(rows(demo, "SELECT count(*) FROM OTaetNeu WHERE TS_Taetigkeit NOT IN (SELECT T_Nr FROM Taetig)"),
             QStringList{"0"});

    QStringList scanners;
    // Scanner IDs in catalog crew order must match the Scandev rows in ID order, one row per crew.
    for (const DemoCrew &crew : demoCatalog().crews)
        scanners << QString::number(crewScannerId(crew));
    QCOMPARE(rows(demo, "SELECT SV_ScannerID FROM Scandev ORDER BY SV_ID"), scanners);
    // Only one scanner is bound, and it is bound to the last staff number in the 101 to 115 range.
    QCOMPARE(rows(demo, "SELECT SV_Bindung, SV_Pers FROM Scandev WHERE SV_Bindung = 1"), QStringList{"1|115"});
    // A client with no scan days is still marked complete.
    QCOMPARE(readDemoMarker(demo)->complete, true);
}

void TestDemoClient::sampleImportsChangeNoDemoRecord_data()
{
    QTest::addColumn<int>("kind");
    QTest::addRow("sites") << int(imex::ImportKind::Sites);
    QTest::addRow("staff") << int(imex::ImportKind::Staff);
    QTest::addRow("activities") << int(imex::ImportKind::Activities);
}

// Every data row uses the same "samples" root. Only the first row builds it, and the later rows
// find its marker and reuse it.
void TestDemoClient::sampleImportsChangeNoDemoRecord()
{
    // Someone trying an import in the demo with the example files its import directory holds.
    QFETCH(int, kind);
    const QString demo = root("samples");
    if (!readDemoMarker(demo))
        QVERIFY(build(demo, {m_march31.addDays(1), m_march31}).ok());
    const imex::ImportRequest request{imex::ImportKind(kind), dirsOf(demo).imexDir(), {}, {}};
    // The import directory of the new client must already contain the default example file for
    // this kind.
    QVERIFY(QFileInfo::exists(request.imexDir + imex::importKindInfo(request.kind).defaultDataFile));
    {
        QVERIFY(db::openDatabase(QStringLiteral("import"), dirsOf(demo).dataDir()).ok());
        test::PresetPrompt prompt;
        // The single queued answer is "no" to the merge question, so the import stops and reports
        // mergeFailed instead of changing records.
        prompt.answers.enqueue(false);
        imex::ImportProgress progress;
        const imex::ImportOutcome outcome =
            imex::runImport(request, db::database(QStringLiteral("import")), prompt, progress);
        QVERIFY(outcome.mergeFailed);
        QVERIFY2(prompt.shown.first().contains("\rKein vorhandener Datensatz wird geändert.\rSollen"),
                 qPrintable(prompt.shown.first()));
    }
    db::closeDatabase(QStringLiteral("import"));
}

void TestDemoClient::newClientHoldsPostedScans()
{
    const QString demo = root("scans");
    // A range of five days, which includes a weekend and ends on the last day of the month.
    const app::Result<DemoSummary> built = build(demo, m_lastDays);
    QVERIFY2(built.ok(), qPrintable(built.errorText()));
    const DemoSummary &summary = built.value();
    QCOMPARE(summary.from, m_lastDays.firstDay);
    QCOMPARE(summary.to, m_march31);
    QVERIFY(summary.visits > 100);
    QVERIFY(summary.personRecords > 1000);
    // Each posted visit is one MdeObj row, so the row count equals the visit count in the summary.
    QCOMPARE(rows(demo, "SELECT count(*) FROM MdeObj"), QStringList{QString::number(summary.visits)});
    // The night shift of the last day ends on the next morning.
    QCOMPARE(rows(demo, "SELECT min(SC_TourDate), max(SC_TourDate) FROM MdeObj"),
             QStringList{"2026-03-27 00:00:00|2026-04-01 00:00:00"});
    // Every raw record was known to the master data, so the posting took all of them.
    QCOMPARE(rows(demo, "SELECT count(*) FROM Scanimp"), QStringList{"0"});
    // Each person record must have a person name and a site name taken from the master data.
    QCOMPARE(rows(demo, "SELECT count(*) FROM MdePJ WHERE SC_Persname = '' OR SC_ObjBez = ''"), QStringList{"0"});

    // Each crew's scanner was read every week and its files kept under their archive names.
    const QDir scanDir(dirsOf(demo).scanDir());
    // One archived .SOF file is kept per scanner reading, and no raw Scanimp.txt is left after
    // posting.
    QCOMPARE(int(scanDir.entryList({"*.SOF"}, QDir::Files).size()), summary.scanFiles);
    QVERIFY(!scanDir.exists("Scanimp.txt"));
    // Every crew's Scandev row must have both a last-scan entry and a last-read time, so every
    // scanner was read at least once.
    QCOMPARE(rows(demo, "SELECT count(*) FROM Scandev WHERE SV_LetzterScan <> '' AND SV_Zuletztgelesen IS NOT NULL"),
             QStringList{QString::number(demoCatalog().crews.size())});
    const std::optional<DemoMarker> marker = readDemoMarker(demo);
    QVERIFY(marker && marker->complete);
    // The marker records the last filled day, which is where a later fill will continue.
    QCOMPARE(marker->filledThrough, m_march31);

    // The crews served their plan, which counts working minutes as the person records do: no planned day missed
    // but at the sites often missed, and no site served on every planned day far off its planned minutes.
    {
        QVERIFY(db::openDatabase(QStringLiteral("plan"), dirsOf(demo).dataDir()).ok());
        const auto compared = plan::loadPlanVsActual(db::database(QStringLiteral("plan")), m_lastDays.firstDay,
                                                     m_march31, m_march31.addDays(1));
        QVERIFY2(compared.ok(), qPrintable(compared.errorText()));
        QSet<int> oftenMissed;
        for (int i = 0; i < demoCatalog().sites.size(); ++i)
            if (isOftenMissed(i))
                oftenMissed << demoCatalog().sites[i].number;
        for (const plan::SitePlanVsActual &site : compared.value()) {
            QVERIFY2(site.missedDays <= (oftenMissed.contains(site.siteNr) ? 2 : 0),
                     qPrintable(QString::number(site.siteNr)));
            // The minute deviation is only checked for sites that had planned minutes and were
            // visited on every planned day. The result must stay under 100 percent either way.
            if (site.plannedMinutes > 0.0 && site.visitedDays == site.plannedDays)
                QVERIFY2(qAbs(*site.deviationPercent()) < 100.0,
                         qPrintable(QStringLiteral("%1: %2 %").arg(site.siteNr).arg(*site.deviationPercent())));
        }
    }
    db::closeDatabase(QStringLiteral("plan"));
}

void TestDemoClient::sameSeedSameData()
{
    // Roots a and b use the same seed, and root c uses a different one. Requiring more than 1000
    // lines makes sure the equality is checked on real data and not on two empty results.
    QVERIFY(build(root("seed-a"), m_lastDays, 5).ok());
    QVERIFY(build(root("seed-b"), m_lastDays, 5).ok());
    QVERIFY(build(root("seed-c"), m_lastDays, 6).ok());
    const QStringList a = statistics(root("seed-a"));
    QVERIFY(a.size() > 1000);
    QCOMPARE(statistics(root("seed-b")), a);
    QVERIFY(statistics(root("seed-c")) != a);
}

void TestDemoClient::fillingInPartsGivesTheSameData()
{
    // Across a week's end, so the parts are read as other scan files than the whole.
    const DemoRequest days{QDate(2026, 3, 26), m_march31};
    QVERIFY(build(root("whole"), days).ok());
    // The first part ends on a Saturday and the second fill covers the whole range. The reported
    // start is the day after that Saturday, which shows the fill resumes after filledThrough
    // instead of starting over.
    QVERIFY(build(root("parts"), {days.firstDay, QDate(2026, 3, 28)}).ok());
    const app::Result<DemoSummary> later = build(root("parts"), days);
    QVERIFY2(later.ok(), qPrintable(later.errorText()));
    QCOMPARE(later.value().from, QDate(2026, 3, 29));
    QCOMPARE(statistics(root("parts")), statistics(root("whole")));
}

void TestDemoClient::existingDemoIsReused()
{
    const QString demo = root("reused");
    QVERIFY(build(demo, m_lastDays).ok());
    const QStringList before = statistics(demo);
    const QStringList files = QDir(dirsOf(demo).scanDir()).entryList(QDir::Files);

    // The second request covers three months and uses a different seed. Because the demo is
    // already complete, nothing is filled: from stays invalid, the statistics and scan files do
    // not change, and the marker keeps seed 1.
    const app::Result<DemoSummary> again = build(demo, DemoRequest::monthsUpTo(3, m_march31), 99);
    QVERIFY2(again.ok(), qPrintable(again.errorText()));
    QVERIFY(!again.value().from.isValid());
    QCOMPARE(statistics(demo), before);
    QCOMPARE(QDir(dirsOf(demo).scanDir()).entryList(QDir::Files), files);
    QCOMPARE(readDemoMarker(demo)->seed, quint64(1));
}

void TestDemoClient::unfinishedDemoIsRebuilt()
{
    // A fill into its own root gives the reference statistics that the rebuilt demo must match.
    QVERIFY(build(root("fresh"), m_lastDays).ok());

    // A fill killed half-way: part of the statistics, a scan file, the marker still saying "being filled".
    const QString demo = root("killed");
    QVERIFY(build(demo, m_lastDays).ok());
    // This removes every second person record. rows() returns an empty list when the statement
    // succeeds and the SQL text when it fails.
    QVERIFY(rows(demo, "DELETE FROM MdePJ WHERE SC_ID % 2 = 0").isEmpty());
    QFile left(dirsOf(demo).scanDir() + "Scanimp.txt");
    QVERIFY(left.open(QIODevice::WriteOnly));
    left.write("SC_ID:10470001\r\n01.03.2026 06:00 ON1001\r\n");
    left.close();
    // The file is not part of the demo, and it must still be there after the rebuild.
    QFile own(demo + "Notizen.txt");
    QVERIFY(own.open(QIODevice::WriteOnly));
    own.write("bleibt");
    own.close();
    DemoMarker marker = *readDemoMarker(demo);
    // Clearing complete makes the next build treat the root as an interrupted fill.
    marker.complete = false;
    QVERIFY(writeDemoMarker(demo, marker).ok());

    // The rebuild must give the same statistics as the reference fill, remove the leftover raw
    // scan file, keep the foreign file, and mark the demo complete again.
    const app::Result<DemoSummary> rebuilt = build(demo, m_lastDays);
    QVERIFY2(rebuilt.ok(), qPrintable(rebuilt.errorText()));
    QCOMPARE(statistics(demo), statistics(root("fresh")));
    QVERIFY(!QFile::exists(dirsOf(demo).scanDir() + "Scanimp.txt"));
    QVERIFY(QFile::exists(demo + "Notizen.txt"));
    QVERIFY(readDemoMarker(demo)->complete);
}

void TestDemoClient::liveShiftIsNotFilled()
{
    const QDate liveDay(2026, 3, 18); // a Wednesday
    const QString demo = root("live");
    // The demo had been filled up to the day before; then the live scanner held the live shift.
    DemoMarker marker = claimDemoRoot(demo, 1).value();
    marker.complete = true;
    marker.filledThrough = liveDay.addDays(-2);
    marker.liveDay = liveDay;
    QVERIFY(writeDemoMarker(demo, marker).ok());
    QVERIFY(build(demo, {liveDay.addDays(-1), liveDay.addDays(1)}).ok());

    const DemoCatalog &catalog = demoCatalog();
    const QString liveScanner = QString::number(crewScannerId(catalog.crews[catalog.liveCrew]));
    // Counts the live crew's visits that are dated on the given tour day and start before noon.
    const auto visitsOn = [&](const QDate &day) {
        return rows(demo, QStringLiteral("SELECT count(*) FROM MdeObj WHERE SC_ScannerID = %1"
                                         " AND SC_TourDate = '%2 00:00:00' AND SC_StartTime < '%2 12:00:00'")
                              .arg(liveScanner, day.toString(Qt::ISODate)));
    };
    // On the live day, the live crew's morning visits are not filled. On the following day they
    // are.
    QCOMPARE(visitsOn(liveDay), QStringList{"0"});
    QVERIFY(visitsOn(liveDay.addDays(1)) != QStringList{"0"});
}

QTEST_GUILESS_MAIN(TestDemoClient)
#include "TestDemoClient.moc"
