/*
 * Drives MonthCloseDialog through its buttons and fields. The first test closes and reopens a
 * month picked in the grid, with the close check and the reason question in between, and watches
 * the report's days follow the selected month. The second asks for the journal preview of one site
 * and then for its refusals of fields that do not read. PresetPrompt records each message and
 * question and answers questions from its texts list.
 */
#include "JournalFixture.h"
#include "masterdata/PrintFormChoiceDriver.h"
#include "records/ui/MonthCloseDialog.h"
#include "report/ui/ReportPreview.h"
#include "stats/MdeEditor.h"
#include "support/PresetPrompt.h"

#include <QApplication>

#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

using tekvora::test::JournalFixture;
using tekvora::test::PresetPrompt;

class TestMonthCloseDialog : public QObject
{
    Q_OBJECT

private slots:
    void closesAndReopensTheChosenMonth();
    void previewsTheJournalOfTheFields();
};

namespace {

// Joins the cells of columns 0, 1, 2 and 4 with "|", leaving column 3 out.
QStringList rows(const QTableWidget *grid)
{
    QStringList lines;
    for (int row = 0; row < grid->rowCount(); ++row) {
        QStringList cells;
        for (int column : {0, 1, 2, 4})
            cells << grid->item(row, column)->text();
        lines << cells.join(u'|');
    }
    return lines;
}

} // namespace

void TestMonthCloseDialog::closesAndReopensTheChosenMonth()
{
    JournalFixture fx;
    // A November visit next to the fixture's December records gives two grid rows, newest first.
    fx.addVisit(QStringLiteral("05.11.2026 08:00"), 1.0);
    PresetPrompt prompt;
    QDate checked;
    tekvora::records::MonthCloseDialog dialog(fx.db(), fx.settingsFile(), prompt,
                                              [&](QSqlDatabase, const QDate &month) {
                                                  checked = month;
                                                  return tekvora::app::Result<>();
                                              });
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Monatsabschluss"));
    QCOMPARE(rows(dialog.grid()), (QStringList{"12.2026|offen||", "11.2026|offen||"}));

    dialog.grid()->selectRow(1);
    dialog.findChild<QPushButton *>(QStringLiteral("btnAbschliessen"))->click();
    QCOMPARE(checked, QDate(2026, 11, 1));
    // Closing from the dialog records the operating-system user.
    const QString user = tekvora::records::CorrectionOrigin::operatingSystemUser();
    QCOMPARE(rows(dialog.grid()), (QStringList{"12.2026|offen||", "11.2026|abgeschlossen|" + user + '|'}));
    // After the grid is refilled, the selection stays on the closed month.
    QCOMPARE(dialog.grid()->currentRow(), 1);

    // Reopening asks for the reason; cancelled, the month stays closed.
    dialog.findChild<QPushButton *>(QStringLiteral("btnWiederOeffnen"))->click();
    QCOMPARE(rows(dialog.grid()).at(1), "11.2026|abgeschlossen|" + user + '|');
    // With a preset reason, the next reopen goes through.
    prompt.texts << QStringLiteral("Nachtrag");
    dialog.findChild<QPushButton *>(QStringLiteral("btnWiederOeffnen"))->click();
    QCOMPARE(rows(dialog.grid()).at(1), "11.2026|offen|" + user + '|');
    QCOMPARE(prompt.shown,
             (QStringList{"i Der Monat 11.2026 ist abgeschlossen.", "i Der Monat 11.2026 ist wieder offen."}));
    // The question is asked once per click, both times with an empty default.
    QCOMPARE(prompt.asked, (QStringList{"Grund der Änderung []", "Grund der Änderung []"}));

    // "Änderungsprotokoll" offers the chosen month's days.
    const auto text = [&](const char *name) { return dialog.findChild<QLineEdit *>(name)->text(); };
    QCOMPARE(text("edVon") + '-' + text("edBis"), "01.11.2026-30.11.2026");
    dialog.grid()->selectRow(0);
    // Selecting another month resets both days to its first and last day.
    QCOMPARE(text("edVon") + '-' + text("edBis"), "01.12.2026-31.12.2026");
}

void TestMonthCloseDialog::previewsTheJournalOfTheFields()
{
    tekvora::test::StatsFixture fx(tekvora::test::StatsFixture::Store::WholeClient);
    const qint64 visit = fx.addVisit(QStringLiteral("02.12.2026 08:00"), 1.0, 4);
    QVERIFY(tekvora::stats::MdeEditor(fx.db(), tekvora::test::StatsFixture::origin())
                .correctField(QStringLiteral("MdeObj"), visit, QStringLiteral("SC_Dauer"), QStringLiteral("2")));
    PresetPrompt prompt;
    // No close check is given, as this test never closes a month.
    tekvora::records::MonthCloseDialog dialog(fx.db(), fx.settingsFile(), prompt, {});
    const QString today = QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy"));
    // The correction was journaled today, so today is the period.
    for (const char *day : {"edVon", "edBis"})
        dialog.findChild<QLineEdit *>(day)->setText(today);
    dialog.findChild<QLineEdit *>("edObjekt")->setText(QStringLiteral("4"));
    auto *preview = dialog.findChild<QPushButton *>(QStringLiteral("btnVorschau"));

    tekvora::test::Shown listed;
    QStringList lines;
    tekvora::test::driveChoice(listed, 99000);
    // The preview is modal; the handler notes title and page count and rejects it so the click
    // returns.
    tekvora::test::whenModal<tekvora::report::ReportPreview>([&lines](tekvora::report::ReportPreview *shown) {
        lines << shown->windowTitle() << QString::number(shown->pageCount());
        shown->reject();
    });
    QTest::mouseClick(preview, Qt::LeftButton);
    QCOMPARE(listed.forms, QList<int>{99000});
    // The one correction of site 4 fills a single page.
    QCOMPARE(lines, (QStringList{"Druckvorschau - Änderungsprotokoll", "1"}));
    QCOMPARE(prompt.shown, QStringList());

    // A field that does not read prints nothing and says why.
    dialog.findChild<QLineEdit *>("edObjekt")->setText(QStringLiteral("vier"));
    tekvora::test::driveChoice(listed, 99000);
    QTest::mouseClick(preview, Qt::LeftButton);
    // edObjekt still holds "vier", yet the second message is about the days, so the period is
    // checked before the site.
    dialog.findChild<QLineEdit *>("edBis")->setText(QStringLiteral("31.13.2026"));
    tekvora::test::driveChoice(listed, 99000);
    QTest::mouseClick(preview, Qt::LeftButton);
    QCOMPARE(prompt.shown, (QStringList{"! Objekt-Nr. ist keine Zahl: vier",
                                        "! Bitte beide Tage des Zeitraums als TT.MM.JJJJ angeben."}));
    // Neither refusal leaves a modal dialog open.
    QVERIFY(!QApplication::activeModalWidget());
}

// A full QApplication, since the dialog and the preview are widgets.
QTEST_MAIN(TestMonthCloseDialog)
#include "TestMonthCloseDialog.moc"
