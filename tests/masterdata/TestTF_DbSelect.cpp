/*
 * Tests TF_DbSelect, a modal grid for picking one row of a table by its key. It is built from a
 * DbSelectRequest naming the table, key field, columns, caption, grid height and top-left.
 * Constructed directly, it can be asked for its current key and sort field. Through the static
 * choose, key and sort field are in/out arguments that change only on confirmation. The cases
 * cover preselection, type-to-search, keyboard and navigator movement, cancel and confirm, caller
 * sorting, empty and unreadable tables, and keeping the window on screen.
 */
#include "masterdata/ui/TF_DbSelect.h"

#include "app/ui/RecordNavigator.h"
#include "db/ui/SortGridView.h"
#include "db/ui/SqlGridModel.h"
#include "masterdata/ui/TableChoices.h"
#include "support/ModalDialog.h"
#include "SelectionTables.h"
#include "support/PresetPrompt.h"

#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QToolButton>

using namespace tekvora::masterdata;
using tekvora::app::RecordNavigator;
using tekvora::db::SortGridView;
using tekvora::test::whenModal;

namespace {

// Lists the Objekte sites keyed by O_Nr with the site choice columns. Tests change only the fields
// they need.
DbSelectRequest siteRequest()
{
    DbSelectRequest request;
    request.db = tekvora::db::database();
    request.table = "Objekte";
    request.keyField = "O_Nr";
    request.columns = siteChoiceColumns();
    request.caption = "Objekt auswählen";
    request.gridHeight = 200;
    request.topLeft = QPoint(50, 40);
    return request;
}

// Keys are added out of order, so key order (2, 3, 5, 11, 40) differs from insertion order and
// from order by name or place.
void addSites(tekvora::test::SelectionTables &tables)
{
    tables.addSite(2, "Zentrale", "Hauptverwaltung", "Bonn");
    tables.addSite(11, "Arena", "Stadthalle", "Aachen");
    tables.addSite(5, "Park", "Parkhaus Nord", "Köln");
    tables.addSite(40, "Markt", "Marktplatz", "Bonn");
    tables.addSite(3, "Bad", "Hallenbad", "Düren");
}

SortGridView *gridOf(QWidget *dialog)
{
    // The grid is looked up by its object name.
    return dialog->findChild<SortGridView *>("grid");
}

} // namespace

class TestTF_DbSelect : public QObject
{
    Q_OBJECT

private slots:
    void opensOnThePreselectedRow_data()
    {
        QTest::addColumn<int>("preselected");
        QTest::addColumn<int>("current");
        QTest::addRow("existing key") << 5 << 5;
        // A key not in the table falls back to the first row in key order, 2.
        QTest::addRow("missing key opens on the first row") << 7 << 2;
    }

    void opensOnThePreselectedRow()
    {
        QFETCH(int, preselected);
        tekvora::test::SelectionTables tables;
        addSites(tables);
        tekvora::test::PresetPrompt prompt;
        TF_DbSelect dialog(siteRequest(), preselected, QString(), prompt);
        QVERIFY(dialog.isReady());
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Objekt auswählen"));
        QTEST(dialog.currentKey().toInt(), "current");
        QCOMPARE(dialog.sortField(), QStringLiteral("O_Nr"));
    }

    void typingADigitOnTheGridStartsASearch()
    {
        tekvora::test::SelectionTables tables;
        addSites(tables);
        tekvora::test::PresetPrompt prompt;
        TF_DbSelect dialog(siteRequest(), 2, QString(), prompt);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        auto *search = dialog.findChild<QLineEdit *>("edSearch");
        // The old text shows that a digit typed on the grid replaces the search text rather than
        // appending to it.
        search->setText("old");
        gridOf(&dialog)->setFocus();
        // Focus moves to the search box with the digit in it. With keys 2, 3, 5, 11, 40, "4" must
        // land on 5 and "41" on 40, the last row.
        QTest::keyClick(gridOf(&dialog), Qt::Key_4);
        QCOMPARE(search->text(), QStringLiteral("4"));
        QVERIFY(search->hasFocus());
        QCOMPARE(dialog.currentKey().toInt(), 5);
        QTest::keyClick(search, Qt::Key_1);
        QCOMPARE(dialog.currentKey().toInt(), 40);
    }

    // Each key must hand focus to the grid and move the row in the given direction.
    void arrowKeysInTheSearchBoxGoToTheGrid_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("direction");
        QTest::addRow("down") << int(Qt::Key_Down) << 1;
        QTest::addRow("up") << int(Qt::Key_Up) << -1;
        QTest::addRow("page down") << int(Qt::Key_PageDown) << 1;
        QTest::addRow("page up") << int(Qt::Key_PageUp) << -1;
    }

    void arrowKeysInTheSearchBoxGoToTheGrid()
    {
        tekvora::test::SelectionTables tables;
        addSites(tables);
        tekvora::test::PresetPrompt prompt;
        TF_DbSelect dialog(siteRequest(), 5, QString(), prompt);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        auto *search = dialog.findChild<QLineEdit *>("edSearch");
        search->setFocus();
        QFETCH(int, key);
        QFETCH(int, direction);
        QTest::keyClick(search, Qt::Key(key));
        QVERIFY(gridOf(&dialog)->hasFocus());
        // The dialog opened on key 5, which is row 2 in key order. The sign of the move must match
        // direction.
        const int moved = gridOf(&dialog)->currentIndex().row() - 2;
        QVERIFY2(moved * direction > 0, qPrintable(QString::number(moved)));
    }

    void navigatorMovesTheRow()
    {
        tekvora::test::SelectionTables tables;
        addSites(tables);
        tekvora::test::PresetPrompt prompt;
        TF_DbSelect dialog(siteRequest(), 5, QString(), prompt);
        auto *navigator = dialog.findChild<RecordNavigator *>();
        QVERIFY(navigator);
        const auto click = [&](RecordNavigator::Button which) {
            QTest::mouseClick(navigator->button(which), Qt::LeftButton);
            return dialog.currentKey().toInt();
        };
        // Next and Prior stop at the ends instead of wrapping: Next on 40 stays 40, and Prior on 2
        // stays 2.
        QCOMPARE(click(RecordNavigator::Next), 11);
        QCOMPARE(click(RecordNavigator::Prior), 5);
        QCOMPARE(click(RecordNavigator::Last), 40);
        QCOMPARE(click(RecordNavigator::Next), 40);
        QCOMPARE(click(RecordNavigator::First), 2);
        QCOMPARE(click(RecordNavigator::Prior), 2);
    }

    void escapeCancelsAndKeepsTheKey()
    {
        tekvora::test::SelectionTables tables;
        addSites(tables);
        tekvora::test::PresetPrompt prompt;
        QVariant key = 11;
        QString sortField = "O_Ort";
        // The row is moved before Escape, so the check shows a cancel discards the move.
        whenModal<TF_DbSelect>([](TF_DbSelect *dialog) {
            QTest::keyClick(gridOf(dialog), Qt::Key_Down);
            QTest::keyClick(dialog->focusWidget(), Qt::Key_Escape);
        });
        // Both in/out arguments keep the caller's values after a cancel.
        QVERIFY(!TF_DbSelect::choose(siteRequest(), key, sortField, prompt));
        QCOMPARE(key.toInt(), 11);
        QCOMPARE(sortField, QStringLiteral("O_Ort"));
    }

    void confirmingHandsBackKeyAndSorting_data()
    {
        QTest::addColumn<bool>("doubleClick");
        QTest::addRow("OK button") << false;
        QTest::addRow("double click on a row") << true;
    }

    void confirmingHandsBackKeyAndSorting()
    {
        QFETCH(bool, doubleClick);
        tekvora::test::SelectionTables tables;
        addSites(tables);
        tekvora::test::PresetPrompt prompt;
        QVariant key = 2;
        QString sortField;
        whenModal<TF_DbSelect>([doubleClick](TF_DbSelect *dialog) {
            SortGridView *grid = gridOf(dialog);
            QHeaderView *header = grid->horizontalHeader();
            // Clicking the header of column 5 sorts by place, which must come back as the O_Ort
            // sort field.
            QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                              QPoint(header->sectionViewportPosition(5) + 10, header->height() / 2));
            // by place: Aachen, Bonn, Bonn, Düren, Köln
            const QRect third = grid->visualRect(grid->model()->index(2, 1));
            if (doubleClick) {
                QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, third.center());
                QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, third.center());
            } else {
                QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, third.center());
                QTest::mouseClick(dialog->findChild<QPushButton *>("btnOK"), Qt::LeftButton);
            }
        });
        QVERIFY(TF_DbSelect::choose(siteRequest(), key, sortField, prompt));
        QCOMPARE(key.toInt(), 40);
        QCOMPARE(sortField, QStringLiteral("O_Ort"));
    }

    void opensWithTheCallersSorting()
    {
        tekvora::test::SelectionTables tables;
        addSites(tables);
        tekvora::test::PresetPrompt prompt;
        // The caller's sort field is applied before the preselected key is looked up, so key 40 is
        // found in name order.
        TF_DbSelect dialog(siteRequest(), 40, "O_Name1", prompt);
        QCOMPARE(dialog.sortField(), QStringLiteral("O_Name1"));
        QCOMPARE(gridOf(&dialog)->currentIndex().row(), 2); // Hallenbad, Hauptverwaltung, Marktplatz
    }

    void emptyTableChoosesNothing()
    {
        tekvora::test::SelectionTables tables;
        tekvora::test::PresetPrompt prompt;
        QVariant key = 3;
        QString sortField;
        // With no rows to pick, OK closes the dialog, but choose returns false and the key stays
        // 3.
        whenModal<TF_DbSelect>(
            [](TF_DbSelect *dialog) { QTest::mouseClick(dialog->findChild<QPushButton *>("btnOK"), Qt::LeftButton); });
        QVERIFY(!TF_DbSelect::choose(siteRequest(), key, sortField, prompt));
        QCOMPARE(key.toInt(), 3);
    }

    void unreadableTableIsReported()
    {
        tekvora::test::SelectionTables tables;
        tekvora::test::PresetPrompt prompt;
        DbSelectRequest request = siteRequest();
        request.table = "Fehlt";
        QVariant key = 3;
        QString sortField;
        // No handler is armed, so the unreadable table must be reported once through the prompt
        // without the dialog opening. choose returns false and the key stays 3.
        QVERIFY(!TF_DbSelect::choose(request, key, sortField, prompt));
        QCOMPARE(prompt.shown.size(), 1);
        QVERIFY(prompt.shown.first().startsWith(QStringLiteral("! Die Tabelle \"Fehlt\" kann nicht geöffnet werden.")));
        QCOMPARE(key.toInt(), 3);
    }

    void staysOnTheScreen()
    {
        tekvora::test::SelectionTables tables;
        tekvora::test::PresetPrompt prompt;
        DbSelectRequest request = siteRequest();
        // A top-left far to the right and above the screen must be pulled back so the whole frame
        // fits in the available area.
        request.topLeft = QPoint(100000, -500);
        TF_DbSelect dialog(request, 0, QString(), prompt);
        const QRect screen = dialog.screen()->availableGeometry();
        QVERIFY(screen.contains(dialog.frameGeometry()));
        // The dialog's width follows the grid's designed width.
        QCOMPARE(dialog.width(), gridOf(&dialog)->designedWidth());
    }
};

QTEST_MAIN(TestTF_DbSelect)
#include "TestTF_DbSelect.moc"
