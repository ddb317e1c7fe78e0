/*
 * Qt Test checks of the statistics print reports: routing a view's chosen form to a report,
 * marking the rows a view shows, and the texts and totals each form prints. Most tests build their
 * own WholeClient StatsFixture with visits and person rows, then go through printView. printView
 * routes the view and form, marks the view's rows under the grid filter, fills a StatsPrintJob,
 * prepares the form and collects the printed texts by element name. Tests that need job fields
 * printView does not set (order, staff number, a fixed time, a form file) call preparedReport
 * themselves.
 */
#include "PrintedTexts.h"
#include "StatsFixture.h"

#include "app/ClientDirs.h"
#include "app/Durations.h"
#include "printforms/FormPrinting.h"
#include "stats/StatsPrintJob.h"
#include "stats/StatsPrintMarking.h"
#include "stats/StatsQuery.h"
#include "support/PresetPrompt.h"

#include <QFile>
#include <QTest>

using namespace tekvora;
using stats::StatsReport;
using stats::StatsView;
using test::StatsFixture;

// QTest::addColumn and QFETCH can only carry these enums as data columns once they are declared as
// metatypes.
Q_DECLARE_METATYPE(stats::StatsReport)
Q_DECLARE_METATYPE(stats::StatsView)

/// The statistics reports over the rows the views show: routing, marking, what they print and sum.
class TestStatsReports : public QObject
{
    Q_OBJECT

private slots:
    void routesTheChosenForm_data();
    void routesTheChosenForm();
    void totalsAreTheSumOfPrintedLines_data();
    void totalsAreTheSumOfPrintedLines();
    void printsExactlyTheRowsShown();
    void failedMarkingKeepsTheMarks_data();
    void failedMarkingKeepsTheMarks();
    void titleLines_data();
    void titleLines();
    void emptyListsPrintHeadingsAndZeroTotals_data();
    void emptyListsPrintHeadingsAndZeroTotals();
    void namesPrintAsStored();
    void recordListsSumTheirLines_data();
    void recordListsSumTheirLines();
    void activityOrder_data();
    void activityOrder();
    void staffTimesOfOneEmployee();
    void accumulatedSitesOfTheShownSites();
    void dailyListGroupsAtEveryChangeOfSite_data();
    void dailyListGroupsAtEveryChangeOfSite();
};

namespace {

// The period of nearly every test. Rows dated in January 2027 fall outside it and must never
// print.
const stats::StatsPeriod kDecember{QDate(2026, 12, 1), QDate(2026, 12, 31)};

/// The report of the form, filled as the main window fills it for a print of `view`.
std::unique_ptr<report::Report> preparedReport(const StatsFixture &fx, const stats::StatsPrintJob &job, int formId,
                                               test::PresetPrompt &prompt)
{
    // The prompt records any message the form shows; titleLines compares prompt.shown. The client
    // dirs are rooted at the fixture root with a trailing slash, the same root titleLines uses to
    // place form files.
    auto report =
        printforms::prepareForm(formId, {fx.db(), app::ClientDirs(fx.root() + "/"), job.reportArguments()}, prompt);
    // On failure the error is logged and null returned. Callers QVERIFY the pointer, or printView
    // returns an empty map, so the failing comparison comes with the warning's text.
    if (!report) {
        qWarning("%s", qPrintable(report.errorText()));
        return nullptr;
    }
    return std::move(report).value();
}

/// Marks what the view shows with the grid filter and prints the report of the form.
QMap<QString, QStringList> printView(const StatsFixture &fx, StatsView view, int formId,
                                     const stats::GridFilter &filter = {}, bool hourMinuteFormat = false)
{
    // A form not listed for the view gives no route. Then nothing is marked and the empty map
    // makes every expected text compare unequal.
    const auto route = stats::routeStatsPrint(view, formId);
    if (!route)
        return {};
    // The grid filter restricts the printed rows only through this marking SQL; the job gets just
    // filter.text() for the filter label. Marking must come before the report is prepared.
    const app::Result<void> marked =
        stats::markRowsForPrint(fx.db(), view, kDecember, stats::viewRowsSql(view, kDecember, filter));
    // A failed marking is only warned about. The report is still printed over whatever marks
    // remain, which is what emptyListsPrintHeadingsAndZeroTotals relies on when the tables are
    // dropped.
    if (!marked)
        qWarning("%s", qPrintable(marked.errorText()));
    // The route's report kind and form id are used, not the chosen ones. For the activity and
    // accumulated groups the routed id differs from the chosen one, for example 93500 becomes
    // 93000.
    stats::StatsPrintJob job{route->report, kDecember, filter.text(), hourMinuteFormat};
    test::PresetPrompt prompt;
    const auto report = preparedReport(fx, job, route->formId, prompt);
    return report ? test::printedTexts(*report) : QMap<QString, QStringList>();
}

// Builds a one-condition filter, SC_ObjNr equal to objNr, from the column looked up in the given
// view's definition. Q_ASSERT only checks the condition in debug builds.
stats::GridFilter siteFilter(const QString &objNr, StatsView view = StatsView::Sites)
{
    const stats::ViewDefinition &sites = stats::viewDefinition(view);
    const app::Result<stats::FilterCondition> condition =
        stats::makeFilterCondition(sites.columns.at(sites.columnOf("SC_ObjNr")), stats::FilterOperator::Equal, objNr);
    Q_ASSERT(condition.ok());
    stats::GridFilter filter;
    filter.set(condition.value());
    return filter;
}

} // namespace

// Routing cases. Chosen 0 stands for a cancelled choice and never prints. For sites and staff the
// chosen id is kept as the form id. For activities and accumulated any id of the group maps to its
// base form.
void TestStatsReports::routesTheChosenForm_data()
{
    QTest::addColumn<StatsView>("view");
    QTest::addColumn<int>("chosen");
    QTest::addColumn<bool>("prints");
    QTest::addColumn<StatsReport>("report");
    QTest::addColumn<int>("formId");

    QTest::addRow("cancelled") << StatsView::Sites << 0 << false << StatsReport::SitesWithActivities << 0;
    QTest::addRow("sites, activities") << StatsView::Sites << 95000 << true << StatsReport::SitesWithActivities
                                       << 95000;
    QTest::addRow("sites, a user's activity form")
        << StatsView::Sites << 95003 << true << StatsReport::SitesWithActivities << 95003;
    QTest::addRow("sites, staff") << StatsView::Sites << 95150 << true << StatsReport::SitesWithStaff << 95150;
    // 95200 lies in the sites range but is not routed; 94000, a staff form, is refused for the
    // sites view.
    QTest::addRow("sites, unlisted form")
        << StatsView::Sites << 95200 << false << StatsReport::SitesWithActivities << 0;
    QTest::addRow("sites, another group's form")
        << StatsView::Sites << 94000 << false << StatsReport::SitesWithActivities << 0;
    QTest::addRow("staff, activities") << StatsView::Persons << 94000 << true << StatsReport::StaffWithActivities
                                       << 94000;
    QTest::addRow("staff, times") << StatsView::Persons << 94100 << true << StatsReport::StaffTimes << 94100;
    QTest::addRow("staff, daily list") << StatsView::Persons << 94201 << true << StatsReport::DailyList << 94201;
    QTest::addRow("staff, unlisted form") << StatsView::Persons << 94300 << false << StatsReport::DailyList << 0;
    QTest::addRow("activities, its form") << StatsView::Activities << 93007 << true << StatsReport::Activities << 93007;
    // 93500 is routed to 93000, unlike 95003 for sites, which keeps its own id.
    QTest::addRow("activities, any form of the group")
        << StatsView::Activities << 93500 << true << StatsReport::Activities << 93000;
    QTest::addRow("activities, cancelled") << StatsView::Activities << 0 << false << StatsReport::Activities << 0;
    QTest::addRow("accumulated, any form of the group")
        << StatsView::Accumulated << 92100 << true << StatsReport::Accumulated << 92000;
}

// Report and form id are only compared when a route is expected; the report column of a refused
// row is ignored.
void TestStatsReports::routesTheChosenForm()
{
    QFETCH(StatsView, view);
    QFETCH(int, chosen);
    QFETCH(bool, prints);
    QFETCH(StatsReport, report);
    QFETCH(int, formId);

    const auto route = stats::routeStatsPrint(view, chosen);
    QCOMPARE(route.has_value(), prints);
    if (!prints)
        return;
    QCOMPARE(route->report, report);
    QCOMPARE(route->formId, formId);
}

// Each case runs for form 95000 (activity lines) and 95100 (staff lines). Three stored 0.333 h
// print as 0,33 each, and the total is 0,99, the sum of the printed values rather than the stored
// 0.999. In hh:mm, 0.333 h is 19.98 min and prints as 0:20, so the total is 3 × 0:20 = 1:00.
void TestStatsReports::totalsAreTheSumOfPrintedLines_data()
{
    QTest::addColumn<int>("formId");
    QTest::addColumn<bool>("hourMinuteFormat");
    QTest::addColumn<QList<double>>("hours");
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QString>("total");

    const QList<double> thirds{0.333, 0.333, 0.333};
    const QList<double> handEdited{-1.5, 2.0};
    for (const auto &[formId, report] : {std::pair{95000, "activities"}, std::pair{95100, "staff"}}) {
        QTest::addRow("%s: three thirds in decimal hours", report)
            << formId << false << thirds << QStringList(3, "  0,33 Std") << "  0,99 Std";
        QTest::addRow("%s: three thirds in hours and minutes", report)
            << formId << true << thirds << QStringList(3, " 0:20 Std") << " 1:00 Std";
        // Negative durations come only from hand editing; their sign counts in the total.
        QTest::addRow("%s: hand-edited negative line in decimal hours", report)
            << formId << false << handEdited << QStringList{" -1,50 Std", "  2,00 Std"} << "  0,50 Std";
        QTest::addRow("%s: hand-edited negative line in hours and minutes", report)
            << formId << true << handEdited << QStringList{"-1:30 Std", " 2:00 Std"} << " 0:30 Std";
        // -10.5 h prints as -10:30, taking the whole width that the two-digit hours share with the
        // sign. 12:00 − 10:30 gives 1:30.
        QTest::addRow("%s: negative hours filling both places", report)
            << formId << true << QList<double>{-10.5, 12.0} << QStringList{"-10:30 Std", "12:00 Std"} << " 1:30 Std";
    }
}

// One visit of 1 h, with one person row per hour value. Each row starts one minute later (08:00,
// 08:01, …) so the order of the lines is fixed, and both hour fields get the same value.
void TestStatsReports::totalsAreTheSumOfPrintedLines()
{
    QFETCH(int, formId);
    QFETCH(bool, hourMinuteFormat);
    QFETCH(QList<double>, hours);
    QFETCH(QStringList, lines);
    QFETCH(QString, total);

    StatsFixture fx(StatsFixture::Store::WholeClient);
    const qint64 visit = fx.addVisit("07.12.2026 08:00", 1.0);
    int minute = 0;
    for (const double h : hours)
        fx.addPerson(visit, QStringLiteral("07.12.2026 08:%1").arg(minute++, 2, 10, QLatin1Char('0')), h, h);

    const auto printed = printView(fx, StatsView::Sites, formId, {}, hourMinuteFormat);
    // Only the per-line duration element depends on the form; the total elements are shared by
    // both.
    const QString lineField = formId == 95000 ? "QRDBTextDauerJob" : "QRDBTextDauerPers";
    QCOMPARE(printed.value(lineField), lines);
    QCOMPARE(printed.value("QRExprSummeZeilen"), QStringList{total});
    // printedHours parses the texts back to hours, so the total must equal the sum of the parsed
    // lines in either format.
    QCOMPARE(test::printedHours(total, hourMinuteFormat), test::printedHours(lines, hourMinuteFormat));
    // The site group's total must match the visit duration printed in the same list.
    QCOMPARE(printed.value("QRExprSummeObjekte"), printed.value("QRDBTextDauer"));
    QCOMPARE(printed.value("QRLabelEnde"), QStringList{"Ende der Liste"});
}

// Three December visits and one in January. Filtered on site 1, two rows print: 1.0 + 1.5 gives
// 2,50. Unfiltered, sites 1, 1, 2 print and the filter label is an empty string.
void TestStatsReports::printsExactlyTheRowsShown()
{
    StatsFixture fx(StatsFixture::Store::WholeClient);
    fx.addVisit("01.12.2026 08:00", 1.0, 1, "Rathaus");
    fx.addVisit("02.12.2026 08:00", 2.0, 2, "Schule");
    fx.addVisit("03.12.2026 08:00", 1.5, 1, "Rathaus");
    fx.addVisit("01.01.2027 08:00", 4.0, 1, "Rathaus"); // outside the period

    auto printed = printView(fx, StatsView::Sites, 95000, siteFilter("1"));
    QCOMPARE(printed.value("QRDBTextObjNr"), (QStringList{"1", "1"}));
    QCOMPARE(printed.value("QRDBTextStartTime"), (QStringList{"01.12.2026 08:00", "03.12.2026 08:00"}));
    QCOMPARE(printed.value("QRExprSummeObjekte"), QStringList{"  2,50 Std"});
    QCOMPARE(printed.value("QRLabelFilter"), QStringList{"ObjNr = 1"});

    printed = printView(fx, StatsView::Sites, 95000, siteFilter("2"));
    QCOMPARE(printed.value("QRDBTextObjBez"), QStringList{"Schule"});
    QCOMPARE(printed.value("QRExprSummeObjekte"), QStringList{"  2,00 Std"});
    QCOMPARE(printed.value("QRLabelFilter"), QStringList{"ObjNr = 2"});

    printed = printView(fx, StatsView::Sites, 95000);
    QCOMPARE(printed.value("QRDBTextObjNr"), (QStringList{"1", "1", "2"}));
    QCOMPARE(printed.value("QRLabelFilter"), QStringList{QString()});
}

// Each trigger aborts one of the two SC_Seq updates, resetting to 0 or setting to 1. Each failure
// has its own message.
void TestStatsReports::failedMarkingKeepsTheMarks_data()
{
    QTest::addColumn<QString>("trigger");
    QTest::addColumn<QString>("message");

    QTest::addRow("clearing fails") << "CREATE TRIGGER NoClear BEFORE UPDATE OF SC_Seq ON MdeObj"
                                       " WHEN NEW.SC_Seq = 0 BEGIN SELECT RAISE(ABORT, 'gesperrt'); END"
                                    << "Kann Markierungen nicht löschen!";
    QTest::addRow("marking fails") << "CREATE TRIGGER NoMark BEFORE UPDATE OF SC_Seq ON MdeObj"
                                      " WHEN NEW.SC_Seq = 1 BEGIN SELECT RAISE(ABORT, 'gesperrt'); END"
                                   << "Kann Markierungen nicht eintragen!";
}

// Site 1 is marked first, the trigger installed, then marking site 2 fails. Only site 1 still has
// SC_Seq = 1 afterwards. In the marking case this shows that clearing site 1's mark, done before
// the failed step, is undone too.
void TestStatsReports::failedMarkingKeepsTheMarks()
{
    QFETCH(QString, trigger);
    QFETCH(QString, message);

    StatsFixture fx(StatsFixture::Store::WholeClient);
    fx.addVisit("01.12.2026 08:00", 1.0, 1);
    fx.addVisit("02.12.2026 08:00", 2.0, 2);
    QVERIFY(stats::markRowsForPrint(fx.db(), StatsView::Sites, kDecember,
                                    stats::viewRowsSql(StatsView::Sites, kDecember, siteFilter("1")))
                .ok());
    QSqlQuery query(fx.db());
    QVERIFY(query.exec(trigger));

    const app::Result<void> marked = stats::markRowsForPrint(
        fx.db(), StatsView::Sites, kDecember, stats::viewRowsSql(StatsView::Sites, kDecember, siteFilter("2")));
    QVERIFY(!marked);
    QCOMPARE(marked.errorText(), message);
    QCOMPARE(fx.value("SELECT group_concat(SC_ObjNr) FROM MdeObj WHERE SC_Seq = 1").toString(), QString("1"));
}

// A non-empty definition is written as ORM<formId>.QFD into the print-form directory before the
// form is prepared. shown lists the expected prompts, with %1 standing for the fixture root.
void TestStatsReports::titleLines_data()
{
    QTest::addColumn<int>("formId");
    QTest::addColumn<QByteArray>("definition");
    QTest::addColumn<QString>("subTitle");
    QTest::addColumn<QStringList>("shown");

    QTest::addRow("built-in sub-title") << 95100 << QByteArray() << "Objektstatistik mit Personalzeiten"
                                        << QStringList();
    // With no file for 95102 the built-in layout prints and one prompt names the file it looked
    // for. For 95100 no prompt is expected.
    QTest::addRow("a missing form file prints the built-in layout")
        << 95102 << QByteArray() << "Objektstatistik mit Personalzeiten"
        << QStringList{"i Formularlayout konnte nicht aus\r%1/QRFD0001/ORM95102.QFD\rgeladen werden!\r"
                       "Voreinstellungen werden verwendet"};
    // Definition files are CRLF text with blocks separated by blank lines: a name line, then
    // Key=Value lines.
    QTest::addRow("a form's own sub-title")
        << 95101 << QByteArray("PageHeaderBand1\r\n\r\nQRLabelUntertitel\r\nCaption=Unsere Objekte\r\n")
        << "Unsere Objekte" << QStringList();
    // The label's block follows its band's, as the designer writes definition files.
    QTest::addRow("an empty sub-title takes the handed-over title")
        << 95101 << QByteArray("PageHeaderBand1\r\n\r\nQRLabelUntertitel\r\nCaption=\r\n")
        << "Objektstatistik mit Personal" << QStringList();
}

// Every case prints a site-with-staff job with filter text "ObjNr = 4" and compares the title
// labels.
void TestStatsReports::titleLines()
{
    QFETCH(int, formId);
    QFETCH(QByteArray, definition);
    QFETCH(QString, subTitle);
    QFETCH(QStringList, shown);

    StatsFixture fx(StatsFixture::Store::WholeClient);
    const app::ClientDirs dirs(fx.root() + "/");
    // The print-form directory is created even when no file is written, so the missing-file case
    // sees only the file missing.
    QVERIFY(QDir().mkpath(dirs.printFormDir()));
    if (!definition.isEmpty()) {
        QFile file(dirs.printFormDir() + QStringLiteral("ORM%1.QFD").arg(formId));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(definition);
    }
    const stats::StatsPrintJob job{StatsReport::SitesWithStaff, kDecember, "ObjNr = 4", false};
    test::PresetPrompt prompt;
    const auto report = preparedReport(fx, job, formId, prompt);
    QVERIFY(report);
    // The fixed time prints as "13.12.2026   08:05 Uhr": 08:05:59 drops its seconds and is not
    // rounded up to 08:06.
    report->setNow(QDateTime(QDate(2026, 12, 13), QTime(8, 5, 59)));
    const auto printed = test::printedTexts(*report);
    QCOMPARE(printed.value("QRLabelUntertitel"), QStringList{subTitle});
    QCOMPARE(printed.value("QRLabelMdeStatistik"), QStringList{"MDE-Statistik"});
    QCOMPARE(printed.value("QRLabelDruckdatum"), QStringList{"13.12.2026   08:05 Uhr"});
    QCOMPARE(printed.value("QRLabelZeitraum"), QStringList{"01.12.2026 bis 31.12.2026"});
    QCOMPARE(printed.value("QRLabelFilter"), QStringList{"ObjNr = 4"});
    // The path in the prompt is built from the cleaned root, so the expected text is filled with
    // QDir::cleanPath of it.
    if (!shown.isEmpty())
        shown.first() = shown.first().arg(QDir::cleanPath(fx.root()));
    QCOMPARE(prompt.shown, shown);
}

// Three ways to reach a list without rows: no rows added, a row on site 1 with a filter on site
// 99, or the MdePJ and MdeObj tables dropped.
void TestStatsReports::emptyListsPrintHeadingsAndZeroTotals_data()
{
    QTest::addColumn<QString>("situation");
    QTest::addRow("a period without rows") << "none";
    QTest::addRow("a grid filter that matches nothing") << "filter";
    QTest::addRow("no statistics tables yet") << "tables";
}

// For both site forms the heading, the end label and zero totals must still print, with no site
// lines.
void TestStatsReports::emptyListsPrintHeadingsAndZeroTotals()
{
    QFETCH(QString, situation);

    StatsFixture fx(StatsFixture::Store::WholeClient);
    stats::GridFilter filter;
    if (situation == "filter") {
        fx.addPerson(fx.addVisit("01.12.2026 08:00", 1.0, 1), "01.12.2026 08:00", 1.0, 1.0);
        filter = siteFilter("99");
    }
    if (situation == "tables") {
        QSqlQuery query(fx.db());
        QVERIFY(query.exec("DROP TABLE MdePJ"));
        QVERIFY(query.exec("DROP TABLE MdeObj"));
    }
    for (const int formId : {95000, 95100}) {
        const auto printed = printView(fx, StatsView::Sites, formId, filter);
        QCOMPARE(printed.value("QRLabelMdeStatistik"), QStringList{"MDE-Statistik"});
        QCOMPARE(printed.value("QRDBTextObjNr"), QStringList());
        QCOMPARE(printed.value("QRExprSummeObjekte"), QStringList{"  0,00 Std"});
        QCOMPARE(printed.value("QRExprSummeZeilen"), QStringList{"  0,00 Std"});
        QCOMPARE(printed.value("QRLabelEnde"), QStringList{"Ende der Liste"});
    }
}

// Quotes, an apostrophe, a semicolon and an umlaut in stored names must print unchanged.
void TestStatsReports::namesPrintAsStored()
{
    StatsFixture fx(StatsFixture::Store::WholeClient);
    const qint64 visit = fx.addVisit("01.12.2026 08:00", 1.0, 1, "Haus \"Zur Linde\"");
    fx.addPerson(visit, "01.12.2026 08:00", 1.0, 1.0, 7, 1, 3, "O'Neill; Gräfin");
    const auto printed = printView(fx, StatsView::Sites, 95100);
    QCOMPARE(printed.value("QRDBTextObjBez"), QStringList{"Haus \"Zur Linde\""});
    QCOMPARE(printed.value("QRDBTextPersname"), QStringList{"O'Neill; Gräfin"});
}

void TestStatsReports::recordListsSumTheirLines_data()
{
    QTest::addColumn<StatsView>("view");
    QTest::addColumn<int>("formId");
    QTest::addColumn<bool>("hourMinuteFormat");
    QTest::addColumn<QString>("lineElement");
    QTest::addColumn<QString>("totalElement");
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("total");
    QTest::addColumn<QString>("footer");

    // The footer sums the stored hours, the report the printed ones.
    QTest::addRow("staff with activities: presence") << StatsView::Persons << 94000 << false << "QRDBTextDauerPers"
                                                     << "QRExprSummePers"
                                                     << "  0,33 Std"
                                                     << "  0,99 Std"
                                                     << "  1,00 Std";
    QTest::addRow("staff with activities: activity, hh:mm") << StatsView::Persons << 94000 << true << "QRDBTextDauerJob"
                                                            << "QRExprSummeJob"
                                                            << " 0:20 Std"
                                                            << " 1:00 Std"
                                                            << " 1:00 Std";
    QTest::addRow("activities: activity") << StatsView::Activities << 93000 << false << "QRDBTextDauerJob"
                                          << "QRExprSummeJob"
                                          << "  0,33 Std"
                                          << "  0,99 Std"
                                          << "  1,00 Std";
    QTest::addRow("activities: activity, hh:mm") << StatsView::Activities << 93000 << true << "QRDBTextDauerJob"
                                                 << "QRExprSummeJob"
                                                 << " 0:20 Std"
                                                 << " 1:00 Std"
                                                 << " 1:00 Std";
    // The presence column of the activities view has no footer case; an empty footer skips the
    // footer check.
    QTest::addRow("activities: presence") << StatsView::Activities << 93000 << false << "QRDBTextDauerPers"
                                          << "QRExprSummePers"
                                          << "  0,33 Std"
                                          << "  0,99 Std" << QString();
}

// One visit with three person rows of 0.333 h at 08:00, 08:20 and 08:40. Each line prints 0,33 or
// 0:20. The report total is 0,99 or 1:00, while the footer sums the stored 0.999 to 1,00.
void TestStatsReports::recordListsSumTheirLines()
{
    QFETCH(StatsView, view);
    QFETCH(int, formId);
    QFETCH(bool, hourMinuteFormat);
    QFETCH(QString, lineElement);
    QFETCH(QString, totalElement);
    QFETCH(QString, line);
    QFETCH(QString, total);
    QFETCH(QString, footer);

    StatsFixture fx(StatsFixture::Store::WholeClient);
    const qint64 visit = fx.addVisit("07.12.2026 08:00", 1.0);
    for (const char *start : {"07.12.2026 08:00", "07.12.2026 08:20", "07.12.2026 08:40"})
        fx.addPerson(visit, start, 0.333, 0.333);
    const auto printed = printView(fx, view, formId, {}, hourMinuteFormat);
    QCOMPARE(printed.value(lineElement), QStringList(3, line));
    QCOMPARE(printed.value(totalElement), QStringList{total});
    QCOMPARE(printed.value("QRLabelEndeListe"), QStringList{"Ende der Liste"});
    if (footer.isEmpty())
        return;
    const app::Result<QList<double>> sums = stats::viewFooterSums(fx.db(), view, kDecember, {});
    QVERIFY(sums.ok());
    // In the persons view, presence is the first footer column; every other case reads the last
    // column.
    const int column = view == StatsView::Persons && lineElement == "QRDBTextDauerPers" ? 0 : sums.value().size() - 1;
    QCOMPARE(app::hoursDisplayText(sums.value().at(column), hourMinuteFormat), footer);
}

// The order travels as int because the enum has no metatype declaration. Activities 5 at 08:00 and
// 3 at 09:00 and 10:00 give 3, 3, 5 by number and 5, 3, 3 by time.
void TestStatsReports::activityOrder_data()
{
    QTest::addColumn<int>("order");
    QTest::addColumn<QStringList>("activities");
    QTest::addRow("by activity number") << int(stats::ActivityOrder::Number) << QStringList{"3", "3", "5"};
    QTest::addRow("by date and time") << int(stats::ActivityOrder::Time) << QStringList{"5", "3", "3"};
}

// Marks the activities view directly and prepares form 93000 itself, because printView offers no
// way to set job.order.
void TestStatsReports::activityOrder()
{
    QFETCH(int, order);
    QFETCH(QStringList, activities);

    StatsFixture fx(StatsFixture::Store::WholeClient);
    const qint64 visit = fx.addVisit("07.12.2026 08:00", 3.0);
    fx.addPerson(visit, "07.12.2026 08:00", 1.0, 1.0, 7, 1, 5);
    fx.addPerson(visit, "07.12.2026 09:00", 1.0, 1.0, 7, 1, 3);
    fx.addPerson(visit, "07.12.2026 10:00", 1.0, 1.0, 7, 1, 3);
    QVERIFY(stats::markRowsForPrint(fx.db(), StatsView::Activities, kDecember,
                                    stats::viewRowsSql(StatsView::Activities, kDecember))
                .ok());
    stats::StatsPrintJob job{StatsReport::Activities, kDecember, {}, false};
    job.order = stats::ActivityOrder(order);
    test::PresetPrompt prompt;
    const auto report = preparedReport(fx, job, 93000, prompt);
    QVERIFY(report);
    QCOMPARE(test::printedTexts(*report).value("QRDBTextTaetigNr"), activities);
}

// staffNr 7 keeps only Becker's December rows. Yilmaz (8) and the January row stay out, so 1:30 +
// 1:00 prints 2:30. The job's filter text "PersNr = 9" is not printed; the filter label shows the
// employee's number and name instead.
void TestStatsReports::staffTimesOfOneEmployee()
{
    StatsFixture fx(StatsFixture::Store::WholeClient);
    const qint64 first = fx.addVisit("01.12.2026 08:00", 2.0);
    fx.addPerson(first, "01.12.2026 08:00", 1.5, 1.5, 7, 1, 3, "Becker");
    fx.addPerson(first, "01.12.2026 08:00", 2.0, 2.0, 8, 1, 3, "Yilmaz");
    fx.addPerson(fx.addVisit("02.12.2026 08:00", 1.0), "02.12.2026 08:00", 1.0, 1.0, 7, 1, 3, "Becker");
    fx.addPerson(fx.addVisit("04.01.2027 08:00", 1.0), "04.01.2027 08:00", 1.0, 1.0, 7, 1, 3, "Becker");
    stats::StatsPrintJob job{StatsReport::StaffTimes, kDecember, "PersNr = 9", true};
    job.staffNr = 7;
    test::PresetPrompt prompt;
    const auto report = preparedReport(fx, job, 94100, prompt);
    QVERIFY(report);
    const auto printed = test::printedTexts(*report);
    QCOMPARE(printed.value("QRDBTextStartPers"), (QStringList{"01.12.2026 08:00", "02.12.2026 08:00"}));
    QCOMPARE(printed.value("QRDBTextDauerPers"), (QStringList{" 1:30 Std", " 1:00 Std"}));
    QCOMPARE(printed.value("QRExprSummePers"), QStringList{" 2:30 Std"});
    QCOMPARE(printed.value("QRLabelFilterbedingung"), QStringList{"Mitarbeiter"});
    QCOMPARE(printed.value("QRLabelFilter"), QStringList{"7 Becker"});
    QCOMPARE(printed.value("QRLabelUntertitel"), QStringList{"Arbeitszeitliste"});
}

// Site 1 has two December visits, site 2 one. Per site the durations sum to 1.0 + 0.5 = 1,50 and
// the fifth arguments to 2.0 + 1.0 = 3,00. Over both sites the totals are durations 3,50, fifth
// arguments 5,00 and sixth arguments 2.0 + 0.5 + 2.0 = 4,50. The January visit adds nothing.
void TestStatsReports::accumulatedSitesOfTheShownSites()
{
    StatsFixture fx(StatsFixture::Store::WholeClient);
    fx.addVisit("01.12.2026 08:00", 1.0, 1, "Rathaus", 2.0, 2.0);
    fx.addVisit("03.12.2026 08:00", 0.5, 1, "Rathaus", 1.0, 0.5);
    fx.addVisit("02.12.2026 08:00", 2.0, 2, "Schule", 2.0, 2.0);
    fx.addVisit("04.01.2027 08:00", 8.0, 1, "Rathaus", 8.0, 8.0); // outside the period

    auto printed = printView(fx, StatsView::Accumulated, 92000);
    QCOMPARE(printed.value("QRDBTextObjNr"), (QStringList{"1", "2"}));
    QCOMPARE(printed.value("QRDBTextSummeDauer"), (QStringList{"  1,50 Std", "  2,00 Std"}));
    QCOMPARE(printed.value("QRDBTextSummeDauerPers"), (QStringList{"  3,00 Std", "  2,00 Std"}));
    QCOMPARE(printed.value("QRExprSummeDauer"), QStringList{"  3,50 Std"});
    QCOMPARE(printed.value("QRExprSummePers"), QStringList{"  5,00 Std"});
    QCOMPARE(printed.value("QRExprSummeJob"), QStringList{"  4,50 Std"});

    // The site filter is built from the accumulated view's own definition.
    printed = printView(fx, StatsView::Accumulated, 92000, siteFilter("2", StatsView::Accumulated));
    QCOMPARE(printed.value("QRDBTextObjBez"), QStringList{"Schule"});
    QCOMPARE(printed.value("QRExprSummeDauer"), QStringList{"  2,00 Std"});
}

void TestStatsReports::dailyListGroupsAtEveryChangeOfSite_data()
{
    QTest::addColumn<QList<int>>("sites");
    QTest::addColumn<QStringList>("groups");
    QTest::addColumn<QStringList>("stays");
    QTest::addColumn<QString>("siteTotal");

    // Visits at 08:00 (1 h), 09:00 (0,5 h) and 10:00 (2 h), the employee there the whole stay.
    QTest::addRow("a site again after another")
        << QList<int>{11, 12, 11} << QStringList{"11", "12", "11"}
        << QStringList{"  1,00 Std", "  0,50 Std", "  2,00 Std"} << "  3,50 Std";
    // Two stays in a row at site 11 form one group with the first stay's 1,00, so the site total
    // is 1,00 + 2,00 = 3,00. The employee total stays 3,50, because all three start times still
    // print.
    QTest::addRow("a site twice in direct succession: the first stay counts")
        << QList<int>{11, 11, 12} << QStringList{"11", "12"} << QStringList{"  1,00 Std", "  2,00 Std"} << "  3,00 Std";
}

// Each hour from 08 to 10 gets a visit at sites[i]. Becker (7) is there for the visit's hours, and
// Yilmaz (8) is given 9 h each time. With staffNr 7 none of Yilmaz's hours may reach the totals.
// The period is the single day 07.12.2026, so one date group prints.
void TestStatsReports::dailyListGroupsAtEveryChangeOfSite()
{
    QFETCH(QList<int>, sites);
    QFETCH(QStringList, groups);
    QFETCH(QStringList, stays);
    QFETCH(QString, siteTotal);

    StatsFixture fx(StatsFixture::Store::WholeClient);
    const QList<double> hours{1.0, 0.5, 2.0};
    for (int i = 0; i < 3; ++i) {
        const QString start = QStringLiteral("07.12.2026 %1:00").arg(8 + i, 2, 10, QLatin1Char('0'));
        const qint64 visit = fx.addVisit(start, hours.at(i), sites.at(i), "Ort");
        fx.addPerson(visit, start, hours.at(i), hours.at(i), 7, sites.at(i), 3, "Becker");
        fx.addPerson(visit, start, 9.0, 9.0, 8, sites.at(i), 3, "Yilmaz");
    }
    stats::StatsPrintJob job{StatsReport::DailyList, {QDate(2026, 12, 7), QDate(2026, 12, 7)}, {}, false};
    job.staffNr = 7;
    test::PresetPrompt prompt;
    const auto report = preparedReport(fx, job, 94200, prompt);
    QVERIFY(report);
    const auto printed = test::printedTexts(*report);
    QCOMPARE(printed.value("QRDBTextTourDate"), QStringList{"07.12.2026"});
    QCOMPARE(printed.value("QRDBTextPersNr"), QStringList{"7"});
    QCOMPARE(printed.value("QRDBTextPersName"), QStringList{"Becker"});
    QCOMPARE(printed.value("QRDBTextObjNr"), groups);
    QCOMPARE(printed.value("QRDBTextDauer"), stays);
    QCOMPARE(printed.value("QRDBTextStartPers"), (QStringList{"08:00:00", "09:00:00", "10:00:00"}));
    QCOMPARE(printed.value("QRExprSummeObjekte"), QStringList{siteTotal});
    QCOMPARE(printed.value("QRExprSummeMA"), QStringList{"  3,50 Std"});
}

QTEST_MAIN(TestStatsReports)
#include "TestStatsReports.moc"
