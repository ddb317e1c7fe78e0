/*
 * Drives the print and preview buttons of the activity and site editors through the form chooser.
 * driveChoice records the offered form types in a Shown and answers with a given form type, or 0
 * to cancel. whenModal handles a message box that follows the choice. initTestCase points the
 * shared client directories at a temporary root before any editor is built. Each test opens its
 * own temporary store, so nothing stored passes from one test to the next.
 */
#include "StoreSql.h"
#include "app/AppState.h"
#include "app/ClientDirs.h"
#include "db/Database.h"
#include "db/Schema.h"
#include "db/ui/SortGridView.h"
#include "db/ui/SqlGridModel.h"
#include "masterdata/ui/TF_DbSelect.h"
#include "masterdata/ui/TF_Objekt.h"
#include "masterdata/ui/TF_Taetig.h"
#include "support/ModalDialog.h"
#include "PrintFormChoiceDriver.h"
#include "support/PresetPrompt.h"
#include "support/TempDatabase.h"

#include <QMessageBox>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

using namespace tekvora;
using namespace tekvora::masterdata;
using test::driveChoice;
using test::Shown;
using test::whenModal;

/// The print buttons of the editors: the forms offered, and what a choice leads to.
class TestEditorPrintButtons : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void activityLabelsWithoutMarksSaySo();
    void cancelledChoicePrintsNothing();
    void siteEditorOffersTheFormsOfThePageShown_data();
    void siteEditorOffersTheFormsOfThePageShown();

private:
    QTemporaryDir m_root;
};

void TestEditorPrintButtons::initTestCase()
{
    // The trailing slash is added here. The editors below receive these directories from the
    // shared app state.
    app::appState().dirs = app::ClientDirs(m_root.path() + u'/');
}

void TestEditorPrintButtons::activityLabelsWithoutMarksSaySo()
{
    test::TempDatabase store;
    // The only activity has a mark of 0, so no row is selected for the labels.
    test::execSql("INSERT INTO Taetig (T_ID, T_Nr, T_Match, T_Druckabschnitt) VALUES (1, 10, 'Boden', 0)");
    test::PresetPrompt prompt;
    TF_Taetig window(db::database(), app::appState().dirs, prompt);
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    auto *print = window.findChild<QPushButton *>("btnDruck");
    QVERIFY(print);
    // The & marks the mnemonic letter. The site editor's preview button has none, as the last test
    // checks.
    QCOMPARE(window.findChild<QPushButton *>("btnVorschau")->text(), QStringLiteral("Vorsc&hau"));

    Shown listed;
    QString message;
    // Both handlers are registered before the click, because the modal chooser and message box
    // block inside it.
    driveChoice(listed, 21100);
    whenModal<QMessageBox>([&message](QMessageBox *box) {
        message = box->text();
        box->accept();
    });
    QTest::mouseClick(print, Qt::LeftButton);
    // Both activity forms are offered. Choosing 21100 with no marked row shows the message instead
    // of printing.
    QCOMPARE(listed.forms, (QList<int>{21000, 21100}));
    QCOMPARE(message, QStringLiteral("Keine Datensätze gewählt"));
    // The button must not stay pressed after the modal dialogs, and no print table Tmppr000 may
    // have been created.
    QVERIFY(!print->isDown());
    QVERIFY(!db::tableExists("Tmppr000", db::database()));
}

void TestEditorPrintButtons::cancelledChoicePrintsNothing()
{
    test::TempDatabase store;
    test::PresetPrompt prompt;
    TF_Taetig window(db::database(), app::appState().dirs, prompt);
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    auto *preview = window.findChild<QPushButton *>("btnVorschau");
    Shown listed;
    driveChoice(listed, 0);
    QTest::mouseClick(preview, Qt::LeftButton);
    // The chooser still offers two forms, but answering 0 brings no prompt and leaves no modal
    // window open.
    QCOMPARE(listed.forms.size(), 2);
    QVERIFY(!preview->isDown());
    QVERIFY(prompt.shown.isEmpty());
    QVERIFY(!QApplication::activeModalWidget());
}

void TestEditorPrintButtons::siteEditorOffersTheFormsOfThePageShown_data()
{
    QTest::addColumn<int>("page");
    QTest::addColumn<QList<int>>("forms");
    // The forms offered depend on which page of PageControl1 is shown: 0 offers the site forms, 1
    // the activity forms.
    QTest::addRow("Grunddaten") << 0 << QList<int>{15000, 15300};
    QTest::addRow("Tätigkeiten") << 1 << QList<int>{16000, 16100, 16200, 16300};
}

void TestEditorPrintButtons::siteEditorOffersTheFormsOfThePageShown()
{
    QFETCH(int, page);
    QFETCH(QList<int>, forms);
    test::TempDatabase store;
    test::PresetPrompt prompt;
    TF_Objekt window(db::database(), app::appState().dirs, prompt);
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    // The page is switched before the click, because the offer is taken from the page current at
    // that moment.
    window.findChild<QTabWidget *>("PageControl1")->setCurrentIndex(page);
    Shown listed;
    driveChoice(listed, 0);
    QTest::mouseClick(window.findChild<QPushButton *>("btnDruck"), Qt::LeftButton);
    QCOMPARE(listed.forms, forms);
    QCOMPARE(window.findChild<QPushButton *>("btnVorschau")->text(), QStringLiteral("Vorschau"));
}

QTEST_MAIN(TestEditorPrintButtons)
#include "TestEditorPrintButtons.moc"
