#include "checks/CheckInputBuilder.h"
#include "plan/PlanVsActual.h"

#include <QtTest>

using tekvora::plan::SitePlanVsActual;
using tekvora::test::CheckInputBuilder;

namespace {

/// "1004 planned visited missed extra plannedMinutes actualMinutes deviationHours percent"
QStringList summaries(const QList<SitePlanVsActual> &rows)
{
    QStringList out;
    for (const SitePlanVsActual &row : rows) {
        const std::optional<double> percent = row.deviationPercent();
        out << QStringLiteral("%1 %2 %3 %4 %5 %6 %7 %8 %9")
                   .arg(row.siteNr)
                   .arg(row.plannedDays)
                   .arg(row.visitedDays)
                   .arg(row.missedDays)
                   .arg(row.extraDays)
                   .arg(row.plannedMinutes)
                   .arg(row.actualMinutes)
                   .arg(row.deviationHours(), 0, 'f', 2)
                   .arg(percent ? QString::number(*percent, 'f', 1) : QStringLiteral("-"));
    }
    return out;
}

} // namespace

/// Planned against actual over December 2026 (today the 13th): planned days and minutes from the site plan, visits
/// and person minutes from the posted records, missed days as the exception list counts them.
class TestPlanVsActual : public QObject
{
    Q_OBJECT

private slots:
    void comparesEachSite_data();
    void comparesEachSite();
    void activityMinutes();
};

void TestPlanVsActual::comparesEachSite_data()
{
    QTest::addColumn<bool>("nightShift");
    QTest::addColumn<std::optional<int>>("site");
    QTest::addColumn<QStringList>("expected");

    // Site 1004: Mondays and Thursdays for 60 minutes (9 days in December) and once every four weeks from Monday
    // the 7th for 30 more (once). Served on the 3rd and 7th, and on Wednesday the 9th without a plan; Thursday the
    // 10th is missed unless a night shift that began on the 10th came after midnight. Site 1007 has no plan.
    QTest::addRow("a planned day missed")
        << false << std::optional<int>()
        << QStringList{"1004 9 3 1 1 570 180 -6.50 -68.4", "1007 0 1 0 1 0 150 2.50 -"};
    QTest::addRow("a night shift serves the day it began")
        << true << std::optional<int>() << QStringList{"1004 9 4 0 1 570 240 -5.50 -57.9", "1007 0 2 0 2 0 300 5.00 -"};
    QTest::addRow("one site") << false << std::optional<int>(1004) << QStringList{"1004 9 3 1 1 570 180 -6.50 -68.4"};
}

void TestPlanVsActual::comparesEachSite()
{
    QFETCH(bool, nightShift);
    QFETCH(std::optional<int>, site);
    QFETCH(QStringList, expected);

    CheckInputBuilder builder;
    auto &plan = builder.input().sitePlan;
    plan.append({1004, true, 3, {QDate(2026, 11, 30), 1, QStringLiteral("M--D---")}, 60.0});
    plan.append({1004, true, 5, {QDate(2026, 12, 7), 4, QStringLiteral("M------")}, 30.0});
    plan.append({1009, false, 3, {QDate(2026, 11, 30), 1, QStringLiteral("MDMDF--")}, 60.0});
    builder.person(1001, QStringLiteral("03.12.2026 06:00"), 90);
    builder.person(1001, QStringLiteral("07.12.2026 06:00"), 60);
    builder.person(1001, QStringLiteral("09.12.2026 06:00"), 30);
    builder.person(1002, QStringLiteral("08.12.2026 22:00"), 150, 1007);
    if (nightShift) {
        builder.person(1002, QStringLiteral("10.12.2026 22:00"), 150, 1007);
        builder.person(1002, QStringLiteral("11.12.2026 00:35"), 60, 1004);
    }
    QCOMPARE(summaries(tekvora::plan::planVsActual(builder.build(), site)), expected);
}

void TestPlanVsActual::activityMinutes()
{
    // Activity 3 is planned twice at site 1004 (weekly on Mondays, 20 minutes, and on Thursdays, 10), activity 5
    // once on Monday the 7th; the person records carry the activity's own minutes besides the person's.
    CheckInputBuilder builder;
    auto &plan = builder.input().sitePlan;
    plan.append({1004, true, 3, {QDate(2026, 11, 30), 1, QStringLiteral("M------")}, 20.0});
    plan.append({1004, true, 3, {QDate(2026, 11, 30), 1, QStringLiteral("---D---")}, 10.0});
    plan.append({1004, true, 5, {QDate(2026, 12, 7), 0, QStringLiteral("M------")}, 45.0});
    builder.person(1001, QStringLiteral("07.12.2026 06:00"), 60).jobHours = 0.5;
    builder.person(1001, QStringLiteral("07.12.2026 07:00"), 30, 1004, 5).jobHours = 0.25;
    builder.person(1001, QStringLiteral("07.12.2026 08:00"), 30, 1004, 8).jobHours = 0.5;
    builder.person(1001, QStringLiteral("08.12.2026 08:00"), 30, 1007, 3).jobHours = 0.5;
    const QList<SitePlanVsActual> rows = tekvora::plan::planVsActual(builder.build(), 1004);
    QCOMPARE(rows.size(), 1);
    // Four Mondays and five Thursdays in December 2026.
    QCOMPARE(rows.first().activities,
             (QList<tekvora::plan::ActivityPlanVsActual>{{3, 9, 4 * 20.0 + 5 * 10.0, 30.0}, {5, 1, 45.0, 15.0}}));
}

QTEST_GUILESS_MAIN(TestPlanVsActual)
#include "TestPlanVsActual.moc"
