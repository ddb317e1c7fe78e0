/*
 * Checks the month-close calls: listing months, closing and reopening with their journal rows, the
 * refusals, and parsing of "MM.yyyy". listed() renders each MonthEntry as month, state and user
 * plus a correction-run mark, so every test compares the list as plain strings.
 */
#include "JournalFixture.h"
#include "records/MonthClose.h"
#include "records/RecordsTexts.h"

#include <QSqlQuery>
#include <QTest>

using namespace tekvora;
using test::JournalFixture;
using test::StatsFixture;

class TestMonthClose : public QObject
{
    Q_OBJECT

private slots:
    void listsEveryMonthWithData();
    void closesAndReopens();
    void refusals_data();
    void refusals();
    void parsesMonths_data();
    void parsesMonths();
};

namespace {

const QDate kDecember(2026, 12, 1);

// A failed listing yields an empty list here, which then shows as a mismatch.
QStringList listed(QSqlDatabase db)
{
    const app::Result<QList<records::MonthEntry>> months = records::listMonths(db);
    QStringList rows;
    for (const records::MonthEntry &entry : months.valueOr({}))
        rows << records::texts::monthText(entry.month) + u' ' + records::monthStateText(entry.state) + u' ' + entry.user
                    + (entry.correctionRun ? QStringLiteral(" Korrekturlauf") : QString());
    return rows;
}

} // namespace

void TestMonthClose::listsEveryMonthWithData()
{
    JournalFixture fx;
    // The fixture's records all lie in December, which is open and has no user yet.
    QCOMPARE(listed(fx.db()), QStringList{"12.2026 offen "});
    fx.addVisit(QStringLiteral("31.10.2026 23:00"), 2.0); // counts where it starts
    // January 2025 has no data but is listed once closed; the list runs newest first.
    QVERIFY(records::closeMonth(fx.db(), QDate(2025, 1, 1), StatsFixture::origin()).ok());
    QCOMPARE(listed(fx.db()), (QStringList{"12.2026 offen ", "10.2026 offen ", "01.2025 abgeschlossen prüfer"}));
}

void TestMonthClose::closesAndReopens()
{
    JournalFixture fx;
    // Closing needs no reason.
    QVERIFY(records::closeMonth(fx.db(), kDecember, StatsFixture::origin(QString())).ok());
    QCOMPARE(listed(fx.db()), QStringList{"12.2026 abgeschlossen prüfer"});
    // An export marks the month; reopening it then makes the next export a correction run.
    QVERIFY(QSqlQuery(fx.db()).exec(QStringLiteral("UPDATE Monatsabschluss SET MA_Zustand = 3")));
    QVERIFY(records::reopenMonth(fx.db(), kDecember, StatsFixture::origin(QStringLiteral("Nachtrag"))).ok());
    QCOMPARE(listed(fx.db()), QStringList{"12.2026 offen prüfer Korrekturlauf"});
    QCOMPARE(fx.journal(), (QStringList{"Monatsabschluss 202612 MA_Zustand exportiert>offen",
                                        "Monatsabschluss 202612 MA_Zustand offen>abgeschlossen"}));
    QCOMPARE(fx.value(QStringLiteral("SELECT KR_Grund FROM Korrektur WHERE KR_Neu = 'offen'")).toString(),
             QStringLiteral("Nachtrag"));
    QVERIFY(records::closeMonth(fx.db(), kDecember, StatsFixture::origin()).ok());
    // Closing again keeps the correction-run mark.
    QCOMPARE(listed(fx.db()), QStringList{"12.2026 abgeschlossen prüfer Korrekturlauf"});
}

void TestMonthClose::refusals_data()
{
    QTest::addColumn<bool>("closedBefore");
    QTest::addColumn<bool>("closing");
    QTest::addColumn<QString>("reason");
    QTest::addColumn<bool>("checkPasses");
    QTest::addColumn<QString>("message");
    // The check passes here, so only the earlier close refuses.
    QTest::addRow("closed twice") << true << true << QString() << true
                                  << "Der Monat 12.2026 ist bereits abgeschlossen.";
    QTest::addRow("critical exceptions") << false << true << QString() << false << "Kritische Ausnahmen offen.";
    QTest::addRow("reopen an open month")
        << false << false << "Nachtrag" << true << "Der Monat 12.2026 ist nicht abgeschlossen.";
    QTest::addRow("reopen without reason")
        << true << false << "  " << true << "Zum Wiederöffnen eines Monats bitte einen Grund angeben.";
}

void TestMonthClose::refusals()
{
    QFETCH(bool, closedBefore);
    QFETCH(bool, closing);
    QFETCH(QString, reason);
    QFETCH(bool, checkPasses);
    QFETCH(QString, message);
    JournalFixture fx;
    if (closedBefore)
        QVERIFY(records::closeMonth(fx.db(), kDecember, StatsFixture::origin()).ok());
    const QStringList before = listed(fx.db());
    const QStringList journal = fx.journal();
    QDate checked;
    // Notes which month is checked and fails on demand.
    const records::CloseCheck check = [&](QSqlDatabase, const QDate &month) -> app::Result<> {
        checked = month;
        return checkPasses ? app::Result<>() : app::failure(QStringLiteral("Kritische Ausnahmen offen."));
    };
    const app::Result<> done = closing ? records::closeMonth(fx.db(), kDecember, StatsFixture::origin(reason), check)
                                       : records::reopenMonth(fx.db(), kDecember, StatsFixture::origin(reason));
    QVERIFY(!done.ok());
    QCOMPARE(done.errorText(), message);
    QCOMPARE(listed(fx.db()), before);
    // No refusal changes the month list or the journal.
    QCOMPARE(fx.journal(), journal);
    // The check is asserted only where its failure is the expected message; other rows may refuse
    // before reaching it.
    if (!checkPasses)
        QCOMPARE(checked, kDecember);
}

void TestMonthClose::parsesMonths_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QDate>("month");
    QTest::addRow("month") << "12.2026" << kDecember;
    // Surrounding blanks are trimmed and the result is the first day of the month.
    QTest::addRow("blanks") << " 03.2025 " << QDate(2025, 3, 1);
    // A one-digit month does not read; two digits are needed.
    QTest::addRow("one digit") << "3.2025" << QDate();
    QTest::addRow("month 13") << "13.2025" << QDate();
    QTest::addRow("a date") << "01.12.2026" << QDate();
    QTest::addRow("empty") << "" << QDate();
}

void TestMonthClose::parsesMonths()
{
    QFETCH(QString, text);
    QFETCH(QDate, month);
    QCOMPARE(records::parseMonth(text), month);
}

QTEST_GUILESS_MAIN(TestMonthClose)
#include "TestMonthClose.moc"
