/*
 * Checks that the Info button of six windows requests its page of the manual, and that the shipped
 * pages exist with real content. Each row builds a temporary database and a client directory tree,
 * then copies the shipped page into the client's manual directory. It then constructs the window
 * the row names, clicks btnInfo and compares the paths recorded by OpenRequests. Two further cases
 * check the main window's page and drive openManualPage directly, to see its own ManualViewer when
 * the opener reports failure and when the page is missing.
 */
#include "TestDataDir.h"
#include "app/ClientDirs.h"
#include "support/OpenRequests.h"
#include "app/ui/ManualPages.h"
#include "app/ui/ManualViewer.h"
#include "db/Database.h"
#include "masterdata/ui/TF_Banken.h"
#include "masterdata/ui/TF_Firmen.h"
#include "masterdata/ui/TF_Objekt.h"
#include "masterdata/ui/TF_Personal.h"
#include "masterdata/ui/TF_Taetig.h"
#include "posting/ui/TF_ScanImp.h"
#include "support/PresetPrompt.h"
#include "support/TempDatabase.h"

#include <QApplication>
#include <QDesktopServices>
#include <QFileInfo>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>
#include <QUrl>

#include <memory>

using namespace tekvora;

namespace {

// Resolved relative to TEKVORA_TEST_DATA; the trailing slash lets page names be appended directly.
const QString kShippedManual = QStringLiteral(TEKVORA_TEST_DATA "/../../resources/Handbuch/Html/");

} // namespace

/// Every "?Info?" button opens its page of the manual, and the manual has that page.
class TestManualPages : public QObject
{
    Q_OBJECT

private slots:
    void infoButtons_data();
    void infoButtons();
    void mainWindowPageShipped();
    void ownViewerWithoutBrowser();
};

void TestManualPages::infoButtons_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("page");
    QTest::addRow("sites") << "TF_Objekt" << app::kManualPageSites;
    QTest::addRow("staff") << "TF_Personal" << app::kManualPageStaff;
    QTest::addRow("activities") << "TF_Taetig" << app::kManualPageActivities;
    QTest::addRow("company") << "TF_Firmen" << app::kManualPageCompany;
    QTest::addRow("banks") << "TF_Banken" << app::kManualPageBanks;
    QTest::addRow("scan import") << "TF_ScanImp" << app::kManualPageScanImport;
}

void TestManualPages::infoButtons()
{
    QFETCH(QString, window);
    QFETCH(QString, page);
    test::TempDatabase store;
    QTemporaryDir root;
    app::ClientDirs dirs(root.path() + '/', 1, root.filePath("settings"));
    QDir().mkpath(dirs.manualDir());
    // Places the page where the window will look for it; the copy's result isn't checked, but the
    // shipped file's size is checked at the end.
    QFile::copy(kShippedManual + page, dirs.manualPage(page));
    test::PresetPrompt prompt;
    std::unique_ptr<QWidget> shown;
    // Any name other than the five listed, including TF_ScanImp, builds the scan import window.
    if (window == "TF_Objekt")
        shown = std::make_unique<masterdata::TF_Objekt>(store.database(), dirs, prompt);
    else if (window == "TF_Personal")
        shown = std::make_unique<masterdata::TF_Personal>(store.database(), dirs, prompt);
    else if (window == "TF_Taetig")
        shown = std::make_unique<masterdata::TF_Taetig>(store.database(), dirs, prompt);
    else if (window == "TF_Firmen")
        shown = std::make_unique<masterdata::TF_Firmen>(store.database(), dirs, prompt);
    else if (window == "TF_Banken")
        shown = std::make_unique<masterdata::TF_Banken>(store.database(), dirs, prompt);
    else
        shown = std::make_unique<posting::TF_ScanImp>(store.database(), dirs, prompt);
    // OpenRequests must exist before the click so that the request is captured.
    test::OpenRequests requests;
    shown->findChild<QPushButton *>("btnInfo")->click();
    // Exactly one request, and it names the client's copy under dirs, not the shipped file.
    QCOMPARE(requests.paths, QStringList{dirs.manualPage(page)});
    // More than 1000 bytes rules out an empty or stub page in the resources.
    QVERIFY2(QFileInfo(kShippedManual + page).size() > 1000, qPrintable(page));
}

void TestManualPages::mainWindowPageShipped()
{
    QVERIFY(QFileInfo(kShippedManual + app::kManualPageMainWindow).size() > 1000);
}

void TestManualPages::ownViewerWithoutBrowser()
{
    QWidget parent;
    // The opener returns false, as if no browser could show the page, so openManualPage must
    // create its own ManualViewer below parent.
    app::openManualPage(kShippedManual + app::kManualPageBanks, &parent, [](const QUrl &) { return false; });
    auto *viewer = parent.findChild<app::ManualViewer *>();
    QVERIFY(viewer);
    QVERIFY(viewer->isVisible());
    QVERIFY(viewer->windowTitle().startsWith("Tekvora-Handbuch"));
    QVERIFY(viewer->browser()->toPlainText().contains("Banken"));
    // The first viewer is deleted so that the next findChild can only find the one created for the
    // missing page.
    delete viewer;
    // A missing page says so instead of showing nothing.
    app::openManualPage("/nicht/da.html", &parent, [](const QUrl &) { return true; });
    viewer = parent.findChild<app::ManualViewer *>();
    QVERIFY(viewer);
    QVERIFY(viewer->browser()->toPlainText().contains("/nicht/da.html"));
}

QTEST_MAIN(TestManualPages)
#include "TestManualPages.moc"
