/*
 * Checks each master-data choice of the editing and scanner dialogs against a temporary database
 * seeded with three sites, four staff records and two activities. For each choice the test counts
 * the rows the selection dialog offers, accepts the last one and expects its number back, then
 * rejects and expects no answer. The dialog runs modally, so a zero-delay timer is queued before
 * the choice is called; it fires inside the dialog's event loop and works the active modal widget.
 * initTestCase must create and fill the database before any row runs, and cleanupTestCase closes
 * it.
 */
#include "db/Database.h"
#include "db/ui/SortGridView.h"
#include "masterdata/ui/TF_DbSelect.h"
#include "stats/ui/MasterDataChoices.h"
#include "support/PresetPrompt.h"

#include <QApplication>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

using namespace tekvora;
using masterdata::TF_DbSelect;

// One value per data row; choose maps each to exactly one choice call. The metatype declaration
// lets QTest::addColumn and QFETCH carry it.
enum class Choice { EditSite, EditStaff, EditActivity, ScannerSite, ScannerStaff };
Q_DECLARE_METATYPE(Choice)

/// The master-data choices behind the double-clicks of the editing and scanner dialogs: which rows
/// they offer and what they answer.
class TestMasterDataChoices : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase() { db::closeDatabase(); }
    void offersAndAnswers_data();
    void offersAndAnswers();

private:
    // Holds the database file for the whole run; QTemporaryDir removes it again when the test
    // object is destroyed.
    QTemporaryDir m_dir;
};

namespace {

// Builds both choice sets fresh on every call from the shared connection and the given prompt,
// then calls only the selected one. Edit choices get a number, scanner choices an SQL condition
// that keeps only active sites or active tour staff.
std::optional<qint64> choose(Choice choice, app::UserPrompt &prompt)
{
    const stats::EditChoices edit = stats::editChoices(db::database(), prompt);
    const scanner::ScannerChoices scanner = stats::scannerChoices(db::database(), prompt);
    switch (choice) {
    case Choice::EditSite:
        return edit.chooseActiveSite(nullptr, 11);
    case Choice::EditStaff:
        return edit.chooseTourStaff(nullptr, 101);
    case Choice::EditActivity:
        return edit.chooseActivity(nullptr, 1);
    case Choice::ScannerSite:
        return scanner.chooseSite(nullptr, QStringLiteral("O_Aktiv='True'"));
    case Choice::ScannerStaff:
        return scanner.chooseStaff(nullptr, QStringLiteral("P_Aktiv='true' AND P_OptTourplan='true'"));
    }
    // Reached only for a value outside the enum; answers no choice.
    return {};
}

} // namespace

void TestMasterDataChoices::initTestCase()
{
    // The tables filled below must exist, so the run stops here if creation fails.
    QVERIFY(db::createDatabase(db::kConnectionName, m_dir.path()).ok());
    QSqlQuery query(db::database());
    // Site 12 is inactive, person 102 is not on the tour plan and person 104 is inactive, so each
    // filtered choice keeps exactly two rows. QVERIFY2 reports the SQL error of a failing insert.
    for (const char *sql : {
             "INSERT INTO Objekte (O_ID, O_Nr, O_Match, O_Aktiv) VALUES (1, 11, 'Rathaus', 1), (2, 12, 'Lager', 0),"
             " (3, 13, 'Schule', 1)",
             "INSERT INTO Personal (P_ID, P_Nr, P_Match, P_Name1, P_Aktiv, P_OptTourplan) VALUES"
             " (1, 101, 'Becker', 'Becker', 1, 1), (2, 102, 'Büro', 'Büro', 1, 0), (3, 103, 'Schulz', 'Schulz', 1, 1),"
             " (4, 104, 'Alt', 'Alt', 0, 1)",
             "INSERT INTO Taetig (T_ID, T_Nr, T_Match) VALUES (1, 1, 'Unterhaltsreinigung'), (2, 2, 'Glasreinigung')",
         })
        QVERIFY2(query.exec(QString::fromUtf8(sql)), qPrintable(query.lastError().text()));
}

void TestMasterDataChoices::offersAndAnswers_data()
{
    QTest::addColumn<Choice>("choice");
    QTest::addColumn<int>("rows");
    QTest::addColumn<qint64>("lastRow");

    // Sites 11 and 13 stay, so the last row is 13; staff 101 and 103 stay, so it is 103; both
    // activities stay, so it is 2.
    QTest::addRow("active sites for a visit") << Choice::EditSite << 2 << qint64(13);
    QTest::addRow("tour staff for a person record") << Choice::EditStaff << 2 << qint64(103);
    QTest::addRow("every activity") << Choice::EditActivity << 2 << qint64(2);
    QTest::addRow("standard site of the scanner") << Choice::ScannerSite << 2 << qint64(13);
    QTest::addRow("person of a scanner") << Choice::ScannerStaff << 2 << qint64(103);
}

void TestMasterDataChoices::offersAndAnswers()
{
    QFETCH(Choice, choice);
    QFETCH(int, rows);
    QFETCH(qint64, lastRow);
    // Records any message the choice shows; the test expects none at all.
    test::PresetPrompt prompt;

    // Starts at -1 so that a dialog that never appears cannot match the expected count.
    int offered = -1;
    // The choice blocks in the dialog's modal loop, so the action is queued with a zero-delay
    // timer and runs once the dialog is the active modal widget. A failing QVERIFY here leaves
    // only the lambda.
    const auto whenShown = [](std::function<void(TF_DbSelect *)> act) {
        QTimer::singleShot(0, [act] {
            auto *dialog = qobject_cast<TF_DbSelect *>(QApplication::activeModalWidget());
            QVERIFY(dialog);
            act(dialog);
        });
    };
    // Moving to the last row makes the answer the number of the last offered row, which the data
    // table lists.
    whenShown([&offered](TF_DbSelect *dialog) {
        auto *grid = dialog->findChild<db::SortGridView *>("grid");
        offered = grid->model()->rowCount();
        grid->goToRow(offered - 1);
        dialog->accept();
    });
    // The timer must be queued before this call, since choose returns only after the dialog
    // closes.
    QCOMPARE(choose(choice, prompt), std::optional<qint64>(lastRow));
    QCOMPARE(offered, rows);

    // Rejecting must answer an empty optional and show no message.
    whenShown([](TF_DbSelect *dialog) { dialog->reject(); });
    QCOMPARE(choose(choice, prompt), std::optional<qint64>());
    QCOMPARE(prompt.shown, QStringList());
}

QTEST_MAIN(TestMasterDataChoices)
#include "TestMasterDataChoices.moc"
