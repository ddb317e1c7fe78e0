/*
 * Tests the TF_Mess progress window and MessListProgress, which drives it. The window appears only
 * while a MaintenanceScope exists; outside one, openList, appendLine and MessListProgress::open
 * leave TF_Mess::instance() null. Inside a scope, open shows a single non-modal, stay-on-top
 * window without a close button. setText adds list lines and setStatus fills the status label.
 * close destroys the window. The abort button sets a flag that both abortRequested() and any
 * MessListProgress report.
 */
#include "db/Maintenance.h"
#include "db/ui/MessListProgress.h"
#include "db/ui/TF_Mess.h"

#include <QApplication>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QTest>

using namespace tekvora::db;

class TestTF_Mess : public QObject
{
    Q_OBJECT

private slots:
    void silentOutsideTheMaintenance()
    {
        TF_Mess::openList(QStringLiteral("Tekvora"), QStringLiteral("Zeile"), 10, 10);
        TF_Mess::appendLine(QStringLiteral("noch eine"));
        MessListProgress progress;
        progress.open(QStringLiteral("Tekvora"), QStringLiteral("Zeile"));
        // No scope is active, so none of the three calls created a window.
        QVERIFY(!TF_Mess::instance());
    }

    void showsTheUpgradeProgress()
    {
        // The scope must stay alive for the whole test, or no window would appear.
        MaintenanceScope maintenance;
        MessListProgress progress;
        progress.open(QStringLiteral("Tekvora v1.31 [036]: Aktualisierung auf Datenbank-Version 1.26"),
                      QStringLiteral("Anpassung der Datenbanken:"));
        TF_Mess *window = TF_Mess::instance();
        QVERIFY(window);
        QVERIFY(window->isVisible());
        QVERIFY(!window->isModal());
        QVERIFY(window->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
        QVERIFY(!window->windowFlags().testFlag(Qt::WindowCloseButtonHint));
        QCOMPARE(window->objectName(), QStringLiteral("TF_Mess"));
        QCOMPARE(window->windowTitle(),
                 QStringLiteral("Tekvora v1.31 [036]: Aktualisierung auf Datenbank-Version 1.26"));
        QCOMPARE(window->size(), QSize(700, 600));
        // The window is centred horizontally 64 pixels from the top; on a 1920-wide screen x is
        // (1920 - 700) / 2 = 610.
        QCOMPARE(window->pos(), QPoint((QGuiApplication::primaryScreen()->geometry().width() - 700) / 2, 64));
        // When the window is opened through MessListProgress, the abort button starts disabled.
        QVERIFY(!window->findChild<QPushButton *>(QStringLiteral("BtnAbbruch"))->isEnabled());

        progress.setText(QStringLiteral("Datenbanken werden angelegt."));
        progress.setStatus(QStringLiteral("Personal:           3"));
        auto *list = window->findChild<QListWidget *>(QStringLiteral("ListBox1"));
        // The line passed to open plus the line from setText make two entries.
        QCOMPARE(list->count(), 2);
        QCOMPARE(list->item(0)->text(), QStringLiteral("Anpassung der Datenbanken:"));
        // The newest line is made current.
        QCOMPARE(list->currentRow(), 1);
        QCOMPARE(window->findChild<QLabel *>(QStringLiteral("LabelStatus"))->text(),
                 QStringLiteral("Personal:           3"));

        // A second open while the window is up changes nothing.
        TF_Mess::openList(QStringLiteral("anders"), QStringLiteral("anders"), 0, 0);
        // The existing window is kept: same pointer and no added line.
        QCOMPARE(TF_Mess::instance(), window);
        QCOMPARE(list->count(), 2);

        progress.close();
        // close destroys the window, so the instance pointer is null again.
        QVERIFY(!TF_Mess::instance());
    }

    void abortButtonSetsTheAbortFlag()
    {
        MaintenanceScope maintenance;
        QVERIFY(!abortRequested());
        TF_Mess::openList(QStringLiteral("Tekvora"), QStringLiteral("Zeile"), 0, 0);
        QTest::mouseClick(TF_Mess::instance()->findChild<QPushButton *>(QStringLiteral("BtnAbbruch")), Qt::LeftButton);
        QVERIFY(abortRequested());
        // A freshly built MessListProgress reads the same flag, so the flag is shared rather than
        // held per object.
        QVERIFY(MessListProgress().cancelRequested());
        TF_Mess::closeList();
    }
};

QTEST_MAIN(TestTF_Mess)
#include "TestTF_Mess.moc"
