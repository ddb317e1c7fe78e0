/*
 * Opens the print preview of form 45000 in a client folder with a fresh store and, while that
 * preview is open, asks for form 45001. The test expects exactly one visible preview, titled for
 * the bank list and showing one page.
 */
#include "app/AppState.h"
#include "db/Database.h"
#include "printforms/ui/PrintForm.h"
#include "report/ui/ReportPreview.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

using namespace tekvora;

/// Printing a form from a window: the preview of its report, one at a time.
class TestPrintForm : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void previewsTheFormsReportOnceAtATime();

private:
    QTemporaryDir m_root;
};

void TestPrintForm::initTestCase()
{
    // The client folders point into the temporary directory, so the data folder created next lies
    // inside it.
    app::appState().dirs = app::ClientDirs(m_root.path() + "/");
    QVERIFY(QDir().mkpath(app::appState().dirs.dataDir()));
    // Opened on the default connection, which db::database() without a name returns and
    // cleanupTestCase closes.
    QVERIFY(db::createDatabase(db::kConnectionName, app::appState().dirs.dataDir()).ok());
}

void TestPrintForm::cleanupTestCase()
{
    db::closeDatabase();
}

void TestPrintForm::previewsTheFormsReportOnceAtATime()
{
    QList<report::ReportPreview *> previews;
    QString title;
    QString shownPage;
    // The zero-delay timer fires only once the printForm call below has entered the preview's
    // event loop, so the lambda sees the open preview; accept then closes it and lets that call
    // return.
    QTimer::singleShot(0, [&] {
        // While the bank list is shown, a second request for it is ignored at once.
        printforms::printForm(nullptr, db::database(), 45001, true);
        for (QWidget *widget : QApplication::topLevelWidgets())
            if (auto *preview = qobject_cast<report::ReportPreview *>(widget); preview && preview->isVisible())
                previews.append(preview);
        if (!previews.isEmpty()) {
            title = previews.first()->windowTitle();
            shownPage = previews.first()->findChild<QLabel *>("lblPage")->text();
            previews.first()->accept();
        }
    });
    printforms::printForm(nullptr, db::database(), 45000, true);
    // Exactly one preview is collected, so the second request opened no window of its own.
    QCOMPARE(previews.size(), 1);
    QCOMPARE(title, QString("Druckvorschau - Druck Bankenliste"));
    QCOMPARE(shownPage, QString("Seite 1 von 1"));
}

QTEST_MAIN(TestPrintForm)
#include "TestPrintForm.moc"
