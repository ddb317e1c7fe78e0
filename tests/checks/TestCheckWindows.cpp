/*
 * Drives the check-list window TF_Pruefliste and the rule window TF_Pruefregeln against a
 * CheckStore database. A PresetPrompt records each message as a sign plus text instead of showing
 * it. Each test builds its own store, ClientDirs and window. The list tests read the window's
 * SqlGridModel and its named child widgets to follow filtering, rechecking after an edit, preview
 * and export. The rule test saves through accept() and reads the settings back from the database.
 */
#include "CheckStore.h"
#include "app/ClientDirs.h"
#include "app/TextFile.h"
#include "checks/CheckSettings.h"
#include "checks/ui/TF_Pruefliste.h"
#include "checks/ui/TF_Pruefregeln.h"
#include "db/ui/SqlGridModel.h"
#include "masterdata/PrintFormChoiceDriver.h"
#include "report/ui/ReportPreview.h"
#include "support/PresetPrompt.h"

#include <QApplication>
#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QTest>

using namespace tekvora;
using tekvora::test::CheckStore;
using tekvora::test::PresetPrompt;

/// The list window over a December with a record whose end went missing and a long working day, and the rule
/// settings window.
class TestCheckWindows : public QObject
{
    Q_OBJECT

private slots:
    void listShowsFiltersAndRechecks();
    void previewOfTheShownSeverities();
    void shownSeveritiesExport_data();
    void shownSeveritiesExport();
    void rulesAreSaved();
};

namespace {

// The period every list window here is opened for; the edit callback below also expects to be
// handed exactly this value.
const stats::StatsPeriod kDecember{QDate(2020, 12, 1), QDate(2020, 12, 31)};

// Reads one column's display text row by row, so comparisons check the row order too; an empty
// model gives an empty list.
QStringList shownTexts(const db::SqlGridModel &model, int column)
{
    QStringList texts;
    for (int row = 0; row < model.rowCount(); ++row)
        texts << model.index(row, column).data().toString();
    return texts;
}

} // namespace

void TestCheckWindows::listShowsFiltersAndRechecks()
{
    CheckStore store;
    // The returned id is the SC_ID of the MdePJ record without an end; the edit callback below
    // closes exactly that row by it.
    const qint64 open = store.addFaultyDecember();
    const app::ClientDirs dirs(store.root() + QLatin1Char('/'), 1, store.root() + QStringLiteral("/settings"));
    PresetPrompt prompt;

    checks::TF_Pruefliste window(store.db(), dirs, prompt, kDecember, nullptr);
    QCOMPARE(prompt.shown, QStringList());
    db::SqlGridModel &model = *window.model();
    // The critical record comes before the warning, and the following columns keep that row order.
    QCOMPARE(shownTexts(model, 0), (QStringList{"kritisch", "Warnung"}));
    QCOMPARE(shownTexts(model, 3), (QStringList{"Müller", "Schmidt"}));
    // A working day belongs to no single site.
    QCOMPARE(shownTexts(model, 4), (QStringList{"1004", ""}));
    // The status counts each severity: here one critical, one warning and zero of the third kind.
    QCOMPARE(window.findChild<QLabel *>("StatusBar")->text(), QStringLiteral("1 kritisch, 1 Warnung, 0 Hinweise"));

    // The model follows the box at once; ticking it again matters because the edit step
    // double-clicks row 0 and expects the critical record there.
    window.findChild<QCheckBox *>("cbkritisch")->setChecked(false);
    QCOMPARE(shownTexts(model, 0), QStringList{"Warnung"});
    window.findChild<QCheckBox *>("cbkritisch")->setChecked(true);

    // Free editing opens at the visit of the record; what it mends is gone from the list afterwards.
    qint64 edited = 0;
    // The callback stands in for the edit window: it receives visit and period and mends the open
    // record straight in the database, as an edit would.
    window.setEditVisit([&](qint64 visit, const stats::StatsPeriod &period) {
        edited = visit;
        QCOMPARE(period, kDecember);
        QSqlQuery mend(store.db());
        QVERIFY(mend.exec(QStringLiteral("UPDATE MdePJ SET SC_EndPers = SC_StartPers WHERE SC_ID = %1").arg(open)));
    });
    emit window.grid()->doubleClicked(model.index(0, 1));
    // The window passes the record's SC_Ref as the visit, not its SC_ID.
    QCOMPARE(edited, store.value(QStringLiteral("SELECT SC_Ref FROM MdePJ WHERE SC_ID = %1").arg(open)).toLongLong());
    // Once the callback returns the list is checked again, so the mended record has left both the
    // rows and the critical count.
    QCOMPARE(shownTexts(model, 0), QStringList{"Warnung"});
    QCOMPARE(window.findChild<QLabel *>("StatusBar")->text(), QStringLiteral("0 kritisch, 1 Warnung, 0 Hinweise"));
}

void TestCheckWindows::previewOfTheShownSeverities()
{
    CheckStore store;
    store.addFaultyDecember();
    const app::ClientDirs dirs(store.root() + QLatin1Char('/'), 1, store.root() + QStringLiteral("/settings"));
    PresetPrompt prompt;
    checks::TF_Pruefliste window(store.db(), dirs, prompt, kDecember, nullptr);
    auto *preview = window.findChild<QPushButton *>("btnVorschau");

    test::Shown listed;
    int pages = 0;
    // Arms the print-form choice with form 96000; listed.forms is checked afterwards to hold just
    // that form.
    test::driveChoice(listed, 96000);
    // The handler runs when the preview opens modally, keeps its page count and rejects it so the
    // click can return.
    test::whenModal<report::ReportPreview>([&pages](report::ReportPreview *shown) {
        pages = shown->pageCount();
        shown->reject();
    });
    QTest::mouseClick(preview, Qt::LeftButton);
    QCOMPARE(listed.forms, QList<int>{96000});
    QCOMPARE(pages, 1);
    QCOMPARE(prompt.shown, QStringList());

    // Nothing shown, nothing to print.
    for (const char *box : {"cbkritisch", "cbWarnung", "cbHinweis"})
        window.findChild<QCheckBox *>(box)->setChecked(false);
    test::driveChoice(listed, 96000);
    QTest::mouseClick(preview, Qt::LeftButton);
    // With no severity ticked the preview is refused with an error message ("!" sign), and no
    // dialog stays open.
    QCOMPARE(prompt.shown, QStringList{"! Bitte mindestens eine Schwere ankreuzen."});
    QVERIFY(!QApplication::activeModalWidget());
}

void TestCheckWindows::shownSeveritiesExport_data()
{
    // The file name decides the format, the flag sets the critical box, lines holds the expected
    // text lines (empty for the workbook), and result is the label text with %1 for the path.
    QTest::addColumn<QString>("file");
    QTest::addColumn<bool>("criticalShown");
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QString>("result");

    // The columns of tekvora-cli check, without its heading line.
    const QString missingEnd = QStringLiteral(
        "ENDE;kritisch;03.12.2020;1001;1004;Abmeldung fehlt: Müller, Anna hat sich am 03.12.2020 um 06:10 bei Objekt "
        "1004 angemeldet, aber nicht abgemeldet. Bitte Ende in der Statistik nachtragen.;");
    // Fields of both lines: rule key, severity, date, two numbers, message, and an empty field
    // after the last semicolon; the fifth field is the site from the list, empty for the working
    // day.
    const QString longDay = QStringLiteral(
        "ARBEITSTAG;Warnung;08.12.2020;1002;;Arbeitstag zu lang: Schmidt, Bernd hat am 08.12.2020 10:30 Std "
        "gearbeitet, erlaubt sind höchstens 10:00 Std (§ 3 ArbZG). Bitte die Zeiten prüfen oder die Arbeit anders "
        "verteilen.;");
    QTest::addRow("CDF of every severity")
        << "Pruefliste.cdf" << true << QStringList{missingEnd, longDay} << "2 Prüfpunkte nach %1 exportiert.";
    QTest::addRow("CDF of the warnings") << "Pruefliste.cdf" << false << QStringList{longDay}
                                         << "1 Prüfpunkt nach %1 exportiert.";
    // The workbook is not compared line by line; it is only checked to start with "PK", the zip
    // signature an xlsx file carries.
    QTest::addRow("workbook") << "Pruefliste.xlsx" << true << QStringList{} << "2 Prüfpunkte nach %1 exportiert.";
}

void TestCheckWindows::shownSeveritiesExport()
{
    QFETCH(QString, file);
    QFETCH(bool, criticalShown);
    QFETCH(QStringList, lines);
    QFETCH(QString, result);
    CheckStore store;
    store.addFaultyDecember();
    const app::ClientDirs dirs(store.root() + QLatin1Char('/'), 1, store.root() + QStringLiteral("/settings"));
    PresetPrompt prompt;
    checks::TF_Pruefliste window(store.db(), dirs, prompt, kDecember, nullptr);
    window.findChild<QCheckBox *>("cbkritisch")->setChecked(criticalShown);
    const QString path = store.root() + QLatin1Char('/') + file;
    // Replaces the file dialog; the lambda captures path by reference, which lives until the test
    // ends.
    window.chooseExportFile = [&] { return path; };

    window.findChild<QPushButton *>("btnExport")->click();
    QCOMPARE(prompt.shown, QStringList());
    QCOMPARE(window.findChild<QLabel *>("lblErgebnis")->text(), result.arg(path));
    QFile written(path);
    QVERIFY(written.open(QIODevice::ReadOnly));
    if (!lines.isEmpty())
        QCOMPARE(app::decodeWindows1252(written.readAll()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts), lines);
    else
        QVERIFY(written.readAll().startsWith("PK"));
}

void TestCheckWindows::rulesAreSaved()
{
    CheckStore store;
    const app::ClientDirs dirs(store.root() + QLatin1Char('/'), 1, store.root() + QStringLiteral("/settings"));
    PresetPrompt prompt;
    checks::TF_Pruefregeln window(store.db(), dirs, prompt, nullptr);
    // Unticking this box turns off HolidayWork, and the spin box sets the first limit of
    // MonthlyHours, as the expected settings show.
    window.findChild<QCheckBox *>("cbSONN_FEIERTAG")->setChecked(false);
    window.findChild<QDoubleSpinBox *>("edMONATSSTUNDEN_1")->setValue(45.0);
    window.accept();
    QCOMPARE(prompt.shown, QStringList{"i Die Prüfregeln wurden gespeichert."});

    // Starting from the defaults means any other rule changed on saving would fail the comparison.
    checks::RuleSettings expected = checks::defaultRuleSettings();
    expected[int(checks::Rule::HolidayWork)].enabled = false;
    expected[int(checks::Rule::MonthlyHours)].limits[0] = 45.0;
    const auto saved = checks::loadRuleSettings(store.db());
    QVERIFY(saved.ok());
    QCOMPARE(saved.value(), expected);
}

QTEST_MAIN(TestCheckWindows)
#include "TestCheckWindows.moc"
