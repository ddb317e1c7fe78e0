/*
 * Makes sure that each question whose "Ja" deletes or overwrites data is asked with "Nein" preset,
 * and that answering with the preset leaves everything in place. Each row seeds a temporary
 * database with one site, one raw scan row and an empty scan file, then triggers one question
 * through its real operation with a PresetPrompt. The shared checks then require exactly one shown
 * question with the expected text and preset, and an unchanged site number, scan table and file.
 */
#include "app/FileUtils.h"
#include "masterdata/MasterRecord.h"
#include "posting/PostingActions.h"
#include "posting/ScanProcessing.h"
#include "scanner/ScannerOperations.h"
#include "support/PresetPrompt.h"
#include "support/TempDatabase.h"

#include <QSqlQuery>
#include <QtTest>

using tekvora::app::UserPrompt;
using tekvora::test::PresetPrompt;
using tekvora::test::TempDatabase;
using namespace tekvora;

namespace {

enum class Question {
    DeleteSite,
    ReplaceSiteNumber,
    DeleteAllRawScans,
    DiscardScanFile,
    DeleteUnusableScanFile,
    UnprotectFile
};

// Returns the first column of the first row as an int, or -1 when the query fails or returns no
// row, so a broken query never matches an expected count.
int count(const QSqlDatabase &db, const QString &sql)
{
    QSqlQuery query(db);
    return query.exec(sql) && query.next() ? query.value(0).toInt() : -1;
}

} // namespace

// Every question whose "Ja" deletes or overwrites data presets "Nein": a hasty Enter keeps the data.
class TestDestructiveQuestions : public QObject
{
    Q_OBJECT

private slots:
    void enterKeepsTheData_data();
    void enterKeepsTheData();
};

void TestDestructiveQuestions::enterKeepsTheData_data()
{
    QTest::addColumn<Question>("question");
    QTest::addColumn<QString>("text");
    QTest::addRow("delete a site") << Question::DeleteSite << "Objekt löschen?";
    QTest::addRow("replace a site number")
        << Question::ReplaceSiteNumber
        << "ACHTUNG!!!! Sie sind im Begriff, die Objektnummer zu ändern!\nBeachten Sie bitte, dass durch die "
           "Änderung der Bezug\nzu erledigten (abgelegten) Rechnungen und offenen Posten\nverloren geht sowie der "
           "Datenaustausch mit externen Pro-\ngrammen möglicherweise nicht mehr korrekt ausgeführt werden\nkann!\n\n"
           "Möchten Sie die Objektnummer wirklich ändern?";
    QTest::addRow("empty the raw scans") << Question::DeleteAllRawScans
                                         << "Diese Funktion löscht auch Datensätze, die\nmomentan nicht sichtbar "
                                            "sind!\nLöschen Sie im Zweifelsfalle die Zeilen einzeln!\nTrotzdem "
                                            "gesamte Importtabelle löschen?";
    QTest::addRow("discard the scan file")
        << Question::DiscardScanFile << "Wollen Sie die Importdatei wirklich löschen?";
    QTest::addRow("delete a scan file without scans")
        << Question::DeleteUnusableScanFile
        << "Es wurden keine verwertbaren Scannerdaten gefunden!\nImportdatei löschen?";
    QTest::addRow("write over a protected file")
        << Question::UnprotectFile << "Datei %1\nist schreibgeschützt.\nSchreibschutz entfernen?";
}

void TestDestructiveQuestions::enterKeepsTheData()
{
    QFETCH(Question, question);
    QFETCH(QString, text);
    TempDatabase store;
    QSqlDatabase db = store.database();
    // Site 1 with number 100 and one Scanimp row give the later checks data that a wrong answer
    // would change or remove.
    QSqlQuery(db).exec("INSERT INTO Objekte (O_ID, O_Nr, O_Name1) VALUES (1, 100, 'Rathaus')");
    QSqlQuery(db).exec("INSERT INTO Scanimp (SC_ID, SC_TourType) VALUES (1, 9)");
    const QString file = store.dataDir() + QStringLiteral("/Scanimp.txt");
    QFile written(file);
    QVERIFY(written.open(QIODevice::WriteOnly));
    written.close();

    PresetPrompt prompt; // answers like Enter: with the preset
    masterdata::MasterRecord site(masterdata::siteTable(), prompt, db::database());
    QVERIFY(site.open());
    QVERIFY(site.moveTo(1));
    switch (question) {
    case Question::DeleteSite:
        // valueOr(true) turns a missing result into true, so each such check passes only when the
        // operation reports false.
        QVERIFY(!site.remove().valueOr(true));
        break;
    case Question::ReplaceSiteNumber:
        QVERIFY(!site.proposeNumber().valueOr(true));
        break;
    case Question::DeleteAllRawScans:
        QVERIFY(!posting::deleteAllRawScans(db, prompt, QStringLiteral("Test")).valueOr(true));
        break;
    case Question::DiscardScanFile:
        QVERIFY(!scanner::discardScanFile(file, prompt).valueOr(true));
        break;
    case Question::DeleteUnusableScanFile:
        // The scan file is empty, so no usable scans are found and the routine asks whether to
        // delete the file. Its result is not checked here, only by the shared checks after the
        // switch.
        posting::processScanFile({db, file, {}, QDateTime::currentDateTime()}, prompt);
        break;
    case Question::UnprotectFile:
        // The file is made read-only first so that confirmWritable has to ask. Afterwards the
        // owner must still lack write permission, and then write permission is given back so the
        // file is as it was for the rest of the test.
        QVERIFY(QFile::setPermissions(file, QFileDevice::ReadOwner));
        QVERIFY(!app::confirmWritable(prompt, file));
        QVERIFY(!(QFile::permissions(file) & QFileDevice::WriteOwner));
        QFile::setPermissions(file, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        break;
    }
    QCOMPARE(prompt.presets, QList<UserPrompt::Preset>{UserPrompt::Preset::No});
    // Each question is recorded with a "? " prefix, and %1 in the expected text stands for the
    // scan file's path.
    QCOMPARE(prompt.shown, QStringList{"? " + QString(text).replace("%1", file)});
    QCOMPARE(count(db, "SELECT O_Nr FROM Objekte WHERE O_ID = 1"), 100);
    QCOMPARE(count(db, "SELECT count(*) FROM Scanimp"), 1);
    QVERIFY(QFile::exists(file));
}

QTEST_GUILESS_MAIN(TestDestructiveQuestions)
#include "TestDestructiveQuestions.moc"
