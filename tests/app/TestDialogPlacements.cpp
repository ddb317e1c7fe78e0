/*
 * Checks, for every dialog of the program, that its frame is saved to its section of a settings
 * file when it closes and restored when it opens again. The data slot pairs each dialog with its
 * settings file, its section and a factory that builds it over a WindowClient, which supplies the
 * database, directories and prompt. The test builds the dialog, moves it, closes it, reads the
 * saved rectangle from the settings, and then builds a second instance that must open at the same
 * frame.
 */
#include "app/ui/ManualViewer.h"
#include "app/ui/WindowPlacement.h"
#include "backup/ui/TF_DsDelete.h"
#include "backup/ui/TF_DsRest.h"
#include "backup/ui/TF_DsSave.h"
#include "checks/ui/TF_Pruefliste.h"
#include "checks/ui/TF_Pruefregeln.h"
#include "ftp/FtpAccounts.h"
#include "ftp/ui/TF_EditFtpDef.h"
#include "ftp/ui/TF_FtpTransfer.h"
#include "help/ui/TF_Hilfe.h"
#include "imex/ui/TF_EditExport.h"
#include "imex/ui/TF_ExecImport.h"
#include "imex/ui/TF_SqlView.h"
#include "masterdata/ui/TF_Banken.h"
#include "masterdata/ui/TF_Firmen.h"
#include "masterdata/ui/TF_Objekt.h"
#include "masterdata/ui/TF_Personal.h"
#include "masterdata/ui/TF_Taetig.h"
#include "posting/ui/TF_ScanImp.h"
#include "printforms/FormDesign.h"
#include "printforms/ui/TF_Formedit.h"
#include "printforms/ui/TF_Repgen.h"
#include "report/Report.h"
#include "report/ReportLayout.h"
#include "records/ui/MonthCloseDialog.h"
#include "report/ui/ReportPreview.h"
#include "scanner/ui/TF_Scanner.h"
#include "stats/ui/TF_EditMdeFrei.h"
#include "support/WindowClient.h"

#include <QSettings>
#include <QTest>

#include <functional>
#include <memory>

using namespace tekvora;

namespace {

/// Makes one window of the program over the client, as its menu entry does.
using MakeDialog = std::function<std::unique_ptr<QDialog>(test::WindowClient &client)>;

// A fixed December period, handed to the dialogs that take a statistics period.
const stats::StatsPeriod kDecember{QDate(2026, 12, 1), QDate(2026, 12, 31)};

/// A report to preview, made before the preview that shows it.
struct PreviewedReport
{
    // A report with one detail band of height 38 and one in-memory row with the column "Nr", laid
    // out so the preview has a page to show.
    PreviewedReport() : report(std::make_unique<report::Report>("TQRTest", "Testliste"))
    {
        report->addBand("DetailBand1", report::BandType::Detail, 38);
        report->setRows(std::make_unique<report::MemoryRows>(QStringList{"Nr"}, QList<QVariantList>{{1}}));
        pages = std::make_unique<report::ReportLayout>(*report);
    }
    std::unique_ptr<report::Report> report;
    std::unique_ptr<report::ReportLayout> pages;
};

// PreviewedReport is listed first among the bases, so it is built before ReportPreview and pages
// already holds a layout when the preview's constructor receives it. Bases are destroyed in
// reverse order, so the report and layout also outlive the preview.
struct Preview : PreviewedReport, report::ReportPreview
{
    explicit Preview(const QString &settingsFile) : report::ReportPreview(*pages, settingsFile) {}
};

/// The designer over a form that has no definition file yet: its built-in layout.
std::unique_ptr<QDialog> makeDesigner(test::WindowClient &c)
{
    // Form 20000 is opened with a definition file name that has no file yet in the print form
    // directory, so the designer starts from its built-in layout.
    auto design = printforms::FormDesign::open(20000, QStringLiteral("Test"), c.dirs.printFormDir() + "ORM20001.QFD",
                                               {c.db(), c.dirs, {}}, c.prompt);
    // If the form cannot be opened, the factory returns null, which the test's QVERIFY(dialog)
    // reports as a failure.
    if (!design)
        return nullptr;
    return std::make_unique<printforms::TF_Repgen>(std::move(design).value(), c.dirs, c.prompt);
}

} // namespace

/// Every window of the program comes back where the user left it: it saves its frame in its section of
/// "TV9001.ini" when it closes and takes it from there when it opens again. Choices and messages are not
/// here: they open where their caller says.
class TestDialogPlacements : public QObject
{
    Q_OBJECT

private slots:
    void comesBackWhereItWasLeft_data();
    void comesBackWhereItWasLeft();
};

void TestDialogPlacements::comesBackWhereItWasLeft_data()
{
    QTest::addColumn<QString>("settingsFile");
    QTest::addColumn<QString>("section");
    QTest::addColumn<MakeDialog>("make");
    using Client = test::WindowClient;
    // Every row made by this helper uses TV9001.ini; only the designer row below names another
    // file.
    const auto row = [](const char *window, const QString &section, MakeDialog make) {
        QTest::addRow("%s", window) << QStringLiteral("TV9001.ini") << section << make;
    };
    row("scanner", "Scanner",
        [](Client &c) { return std::make_unique<scanner::TF_Scanner>(c.db(), c.dirs, c.prompt); });
    row("raw scans", "ScanImp",
        [](Client &c) { return std::make_unique<posting::TF_ScanImp>(c.db(), c.dirs, c.prompt); });
    row("sites", "Objekt", [](Client &c) { return std::make_unique<masterdata::TF_Objekt>(c.db(), c.dirs, c.prompt); });
    row("staff", "Personal",
        [](Client &c) { return std::make_unique<masterdata::TF_Personal>(c.db(), c.dirs, c.prompt); });
    row("activities", "Taetigkeit",
        [](Client &c) { return std::make_unique<masterdata::TF_Taetig>(c.db(), c.dirs, c.prompt); });
    row("company", "Firmen",
        [](Client &c) { return std::make_unique<masterdata::TF_Firmen>(c.db(), c.dirs, c.prompt); });
    row("banks", "Banken", [](Client &c) { return std::make_unique<masterdata::TF_Banken>(c.db(), c.dirs, c.prompt); });
    row("check rules", "Pruefregeln",
        [](Client &c) { return std::make_unique<checks::TF_Pruefregeln>(c.db(), c.dirs, c.prompt, nullptr); });
    row("check list", "Pruefliste", [](Client &c) {
        return std::make_unique<checks::TF_Pruefliste>(c.db(), c.dirs, c.prompt, kDecember, nullptr);
    });
    row("free editing", "TekvoraEdit", [](Client &c) {
        return std::make_unique<stats::TF_EditMdeFrei>(c.db(), c.dirs.settingsFile(), c.prompt, 0, kDecember, nullptr);
    });
    row("backup", "DsSave", [](Client &c) { return std::make_unique<backup::TF_DsSave>(c.dirs, c.prompt); });
    row("restore", "DsRest", [](Client &c) { return std::make_unique<backup::TF_DsRest>(c.dirs, c.prompt, nullptr); });
    row("delete backups", "DsDelete",
        [](Client &c) { return std::make_unique<backup::TF_DsDelete>(c.dirs, c.prompt); });
    row("ftp accounts", "EditFtpDef",
        [](Client &c) { return std::make_unique<ftp::TF_EditFtpDef>(c.db(), c.dirs.settingsFile(), c.prompt); });
    row("ftp transfer", "FtpTransfer", [](Client &c) {
        return std::make_unique<ftp::TF_FtpTransfer>(
            ftp::TF_FtpTransfer::Mode::Download, ftp::serviceAccount(QStringLiteral("Mandant")),
            ftp::VaultPaths{c.dirs.defaultBackupDir(), c.dirs.tempDir()}, c.dirs.settingsFile(), c.prompt);
    });
    row("import run", "ExecImport", [](Client &c) {
        return std::make_unique<imex::TF_ExecImport>(
            imex::ImportRequest{imex::ImportKind::Activities, c.dirs.imexDir(), {}, {}}, c.db(), c.dirs.settingsFile(),
            c.prompt);
    });
    row("import definitions", "EditExport", [](Client &c) {
        return std::make_unique<imex::TF_EditExport>(c.dirs.imexDir() + "Taetig.imp", QStringList{},
                                                     c.dirs.settingsFile(), c.prompt);
    });
    row("month close", "Monatsabschluss", [](Client &c) {
        return std::make_unique<records::MonthCloseDialog>(c.db(), c.dirs.settingsFile(), c.prompt,
                                                           records::CloseCheck{});
    });
    row("sql export", "SqlView",
        [](Client &c) { return std::make_unique<imex::TF_SqlView>(c.dirs, c.db(), c.prompt); });
    row("print forms", "Formedit",
        [](Client &c) { return std::make_unique<printforms::TF_Formedit>(c.db(), c.dirs, c.prompt); });
    row("preview", "Vorschau", [](Client &c) { return std::make_unique<Preview>(c.dirs.settingsFile()); });
    row("help", "Hilfe",
        [](Client &c) { return std::make_unique<help::TF_Hilfe>(c.dirs.helpDir(), c.dirs.settingsFile()); });
    row("manual", "Handbuch", [](Client &c) {
        return std::make_unique<app::ManualViewer>(c.dirs.manualDir() + QStringLiteral("index.html"),
                                                   c.dirs.settingsFile());
    });
    // The designer keeps its place beside its own settings.
    QTest::addRow("designer") << QStringLiteral("TVX302.ini") << QStringLiteral("Repgen") << MakeDialog(&makeDesigner);
}

void TestDialogPlacements::comesBackWhereItWasLeft()
{
    QFETCH(QString, settingsFile);
    QFETCH(QString, section);
    QFETCH(MakeDialog, make);
    test::WindowClient client;
    QRect left;
    {
        const std::unique_ptr<QDialog> dialog = make(client);
        QVERIFY(dialog);
        // Only the requested top-left corner is asserted. The frame read back, not the requested
        // rectangle, is what the later comparisons use.
        app::setFrameRect(*dialog, QRect(130, 90, 610, 470));
        left = app::frameRect(*dialog);
        QCOMPARE(left.topLeft(), QPoint(130, 90));
        // Closing with done(Rejected) and then leaving the scope destroys the dialog, after which
        // the frame must be in the settings; a rejected close must still save it.
        dialog->done(QDialog::Rejected);
    }
    // The saved frame is four integers, Left, Top, Width and Height, under the dialog's section of
    // the file that settingsDirFile names.
    QSettings settings(client.dirs.settingsDirFile(settingsFile), QSettings::IniFormat);
    settings.beginGroup(section);
    QCOMPARE(QRect(settings.value("Left").toInt(), settings.value("Top").toInt(), settings.value("Width").toInt(),
                   settings.value("Height").toInt()),
             left);

    // A fresh instance over the same client must open at the frame that was read back before
    // closing.
    const std::unique_ptr<QDialog> again = make(client);
    QCOMPARE(app::frameRect(*again), left);
}

QTEST_MAIN(TestDialogPlacements)
#include "TestDialogPlacements.moc"
