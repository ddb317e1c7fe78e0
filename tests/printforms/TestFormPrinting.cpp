/*
 * Checks that preparing a form for printing loads its type's report and applies the form's
 * definition file, and that report builds are guarded per report name. One database and one client
 * directory tree under a temporary root are set up once in initTestCase and shared by every test
 * until cleanupTestCase closes the database. Only form 45001 gets a definition file. Forms 45000
 * and 45002 therefore show what happens without one, and form 12345 shows a type without a report.
 */
#include "app/ClientDirs.h"
#include "db/Database.h"
#include "printforms/FormPrinting.h"
#include "printforms/ReportBuildGuard.h"
#include "support/PresetPrompt.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace tekvora;

/// Printing a form: the report of its type with the form's definition file applied.
class TestFormPrinting : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void appliesTheFormsFile_data();
    void appliesTheFormsFile();
    void typeWithoutReportFails();
    void oneBuildPerReportAtATime();

private:
    QTemporaryDir m_root;
    app::ClientDirs m_dirs;
};

void TestFormPrinting::initTestCase()
{
    m_dirs = app::ClientDirs(m_root.path() + "/");
    QVERIFY(QDir().mkpath(m_dirs.dataDir()));
    QVERIFY(QDir().mkpath(m_dirs.printFormDir()));
    // The database is created under the named connection that db::database() hands to every later
    // test.
    QVERIFY(db::createDatabase(db::kConnectionName, m_dirs.dataDir()).ok());
    QFile file(m_dirs.printFormDir() + "ORM45001.QFD");
    QVERIFY(file.open(QIODevice::WriteOnly));
    // The file holds a component name line followed by its Caption line, with CRLF endings. The
    // QFile destructor closes and flushes it before any test reads it.
    file.write("QRLabelTitel\r\nCaption=Unsere Banken\r\n");
}

void TestFormPrinting::cleanupTestCase()
{
    db::closeDatabase();
}

void TestFormPrinting::appliesTheFormsFile_data()
{
    QTest::addColumn<int>("formId");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QStringList>("shown");

    // All three rows expect the same report, TQRBankList1. Only 45001 has a file, so it alone gets
    // the new caption. For 45002 the missing file produces exactly one message, and the built-in
    // caption is still used while the result stays ok.
    QTest::addRow("the built-in form without a file") << 45000 << "Banken" << QStringList();
    QTest::addRow("a user form") << 45001 << "Unsere Banken" << QStringList();
    QTest::addRow("a user form without its file prints the built-in layout")
        << 45002 << "Banken"
        << QStringList{"i Formularlayout konnte nicht aus\r" + QDir::cleanPath(m_root.path())
                       + "/QRFD0001/ORM45002.QFD\rgeladen werden!\rVoreinstellungen werden verwendet"};
}

void TestFormPrinting::appliesTheFormsFile()
{
    QFETCH(int, formId);
    QFETCH(QString, title);
    QFETCH(QStringList, shown);

    test::PresetPrompt prompt;
    auto report = printforms::prepareForm(formId, {db::database(), m_dirs, {}}, prompt);
    QVERIFY(report.ok());
    QCOMPARE(report.value()->name(), QString("TQRBankList1"));
    QCOMPARE(report.value()->find("QRLabelTitel")->caption, title);
    QCOMPARE(prompt.shown, shown);
}

void TestFormPrinting::typeWithoutReportFails()
{
    test::PresetPrompt prompt;
    const auto report = printforms::prepareForm(12345, {db::database(), m_dirs, {}}, prompt);
    QVERIFY(!report.ok());
    // The expected text quotes 12300, not the ID 12345 that was passed, and the comparison is
    // exact.
    QCOMPARE(report.errorText(), QString("Basis-Report nicht zugewiesen GetControlList(12300)"));
}

void TestFormPrinting::oneBuildPerReportAtATime()
{
    {
        // The guard is keyed by report name without regard to case, so the lower-case second guard
        // fails. A different name is not blocked.
        const printforms::ReportBuildGuard first("TQRBankList1");
        QVERIFY(first.acquired());
        const printforms::ReportBuildGuard second("tqrbanklist1");
        QVERIFY(!second.acquired());
        const printforms::ReportBuildGuard other("TQRLabels");
        QVERIFY(other.acquired());
    }
    // The guards of the inner block were destroyed at its closing brace, which releases the name
    // again.
    const printforms::ReportBuildGuard again("TQRBankList1");
    QVERIFY(again.acquired());
}

QTEST_GUILESS_MAIN(TestFormPrinting)
#include "TestFormPrinting.moc"
