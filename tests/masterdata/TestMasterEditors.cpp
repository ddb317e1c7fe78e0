/*
 * Exercises the master-data editors through their real windows on a temporary store: the activity,
 * staff and site dialogs built on MasterEditor, plus two bare MasterEditors linked as master and
 * detail. Seeding helpers fill in activities and staff, and ActivityWindow bundles a store, a
 * prompt and a shown activity editor. cell, doubleClick and shownRows address the grid by field
 * name rather than column position. init gives every test fresh client and settings directories.
 * PresetPrompt answers questions in order and records each message shown, and the tests compare
 * that record with the store read back through SQL.
 */
#include "StoreSql.h"
#include "app/ClientDirs.h"
#include "db/ui/SortGridView.h"
#include "db/ui/SqlGridModel.h"
#include "masterdata/ui/MasterEditor.h"
#include "masterdata/ui/TF_Objekt.h"
#include "masterdata/ui/TF_Personal.h"
#include "masterdata/ui/TF_Taetig.h"
#include "app/ui/RecordNavigator.h"
#include "support/PresetPrompt.h"
#include "support/TempDatabase.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QSettings>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>

using namespace tekvora;
using namespace tekvora::masterdata;

namespace {

/// Activities 1..3 numbered 10, 20, 30 with marks 0, 2 and null; company minimum 10.
void addActivities()
{
    // These minimums are what the number proposals build on. With 10, 20 and 30 in use, the
    // activity proposal is 11, and a number of 0 is replaced by 10.
    test::execSql(QStringLiteral("UPDATE Firmen SET F_MinNrTaetig = 10, F_MinNrPersonal = 1"));
    // Only activity 1 (number 30) has a long text. The copy test expects it in the copy, and the
    // Enter test counts the two NULLs.
    test::execSql(
        QStringLiteral("INSERT INTO Taetig (T_ID, T_Nr, T_Match, T_Gruppe, T_Druckabschnitt, T_TextTour) VALUES "
                       "(1, 30, 'Fenster', 'Glas', 0, 'Langer Text'), (2, 10, 'Boden', 'Nass', 2, NULL), "
                       "(3, 20, 'Treppe', 'Nass', NULL, NULL)"));
}

/// Staff 1 (no. 5) active, 2 (no. 7) inactive, 3 (no. 9) without flag.
void addStaff()
{
    test::execSql(QStringLiteral("INSERT INTO Personal (P_ID, P_Nr, P_Match, P_Aktiv) VALUES "
                                 "(1, 5, 'ANNA', 1), (2, 7, 'BERT', 0), (3, 9, 'CARL', NULL)"));
}

/// A store with the activities above, more SQL on them, and the activity editor shown and active on it.
struct ActivityWindow
{
    // Members are built in declaration order. store comes first, then seeded runs seed on that
    // store, then the prompt gets its answers and the window is built. The window therefore reads
    // rows that already exist.
    ActivityWindow(const app::ClientDirs &dirs, QList<bool> answers = {}, const QString &moreSql = {})
        : seeded(seed(moreSql)), prompt(std::move(answers)), window(store.database(), dirs, prompt)
    {
        window.show();
        // Kept as a flag because a failed check inside a constructor would not stop the test; each
        // test verifies it first.
        activated = QTest::qWaitForWindowActive(&window);
    }

    // Static because it runs in the initialiser list before the window exists. It returns true
    // only so that it can initialise seeded.
    static bool seed(const QString &moreSql)
    {
        addActivities();
        if (!moreSql.isEmpty())
            test::execSql(moreSql);
        return true;
    }

    test::TempDatabase store;
    bool seeded;
    test::PresetPrompt prompt;
    TF_Taetig window;
    bool activated = false;
};

// Finds the column by field name on every call. An unknown field gives an invalid index, whose
// data() is an empty variant.
QModelIndex cell(MasterEditor *editor, int row, const QString &field)
{
    const auto &columns = editor->model()->columns();
    for (int c = 0; c < columns.size(); ++c)
        if (columns[c].field == field)
            return editor->model()->index(row, c);
    return {};
}

void doubleClick(MasterEditor *editor, const QModelIndex &index)
{
    // Sets the current cell as a real double click would, then emits the signal directly, without
    // any mouse event.
    editor->grid()->setCurrentIndex(index);
    emit editor->grid()->doubleClicked(index);
}

QStringList shownRows(MasterEditor *editor, const QString &field)
{
    QStringList rows;
    // Collects one entry per model row in model order, as displayed text, so marks read "Ja" or
    // "Nein".
    for (int r = 0; r < editor->model()->rowCount(); ++r)
        rows << cell(editor, r, field).data().toString();
    return rows;
}

} // namespace

class TestMasterEditors : public QObject
{
    Q_OBJECT

private:
    // Held by pointer so init can replace it with a new directory before each test.
    std::unique_ptr<QTemporaryDir> m_temp;
    app::ClientDirs m_dirs;

    std::unique_ptr<MasterDataDialog> openEditor(const QString &name, app::UserPrompt &prompt,
                                                 QWidget *parent = nullptr)
    {
        // Any name other than the two listed opens the staff editor.
        if (name == QLatin1String("TF_Taetig"))
            return std::make_unique<TF_Taetig>(db::database(), m_dirs, prompt, parent);
        if (name == QLatin1String("TF_Objekt"))
            return std::make_unique<TF_Objekt>(db::database(), m_dirs, prompt, parent);
        return std::make_unique<TF_Personal>(db::database(), m_dirs, prompt, parent);
    }

private slots:
    void init()
    {
        // Fresh directories per test keep settings written by one editor, such as window geometry,
        // out of the next test.
        m_temp = std::make_unique<QTemporaryDir>();
        m_dirs = app::ClientDirs(m_temp->path() + "/root", 1, m_temp->path() + "/cfg");
    }

    void activitiesOpenInNumberOrderWithMarks()
    {
        ActivityWindow fixture(m_dirs);
        QVERIFY(fixture.activated);
        auto &prompt = fixture.prompt;
        auto &window = fixture.window;
        MasterEditor *editor = window.editor();
        // Rows follow T_Nr although their IDs run 2, 3, 1. A mark of 2 shows as "Ja", and NULL
        // shows as "Nein".
        QCOMPARE(shownRows(editor, "T_Nr"), (QStringList{"10", "20", "30"}));
        QCOMPARE(shownRows(editor, "T_Druckabschnitt"), (QStringList{"Ja", "Nein", "Nein"}));
        QCOMPARE(editor->model()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Nummer"));

        // A mark of 2 from elsewhere counts as set: a double click clears it and stores at once.
        doubleClick(editor, cell(editor, 0, "T_Druckabschnitt"));
        QVERIFY(!editor->record().isEditing());
        QCOMPARE(test::scalarSql("SELECT T_Druckabschnitt FROM Taetig WHERE T_ID = 2").toInt(), 0);
        // Row 1 is activity 3 with a NULL mark, which the double click sets to 1.
        doubleClick(editor, cell(editor, 1, "T_Druckabschnitt"));
        QCOMPARE(test::scalarSql("SELECT T_Druckabschnitt FROM Taetig WHERE T_ID = 3").toInt(), 1);
        // Neither change asks a question.
        QVERIFY(prompt.shown.isEmpty());
    }

    void markKeysSetTheMarkAndMoveOn_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("mark");
        // Row 0 holds a mark of 2, row 2 (the last) a mark of 0.
        QTest::addRow("Enter inverts") << int(Qt::Key_Return) << Qt::KeyboardModifiers() << 0 << 0;
        QTest::addRow("j sets") << int(Qt::Key_J) << Qt::KeyboardModifiers() << 2 << 1;
        // A shifted J has the same effect as j.
        QTest::addRow("J sets") << int(Qt::Key_J) << Qt::KeyboardModifiers(Qt::ShiftModifier) << 2 << 1;
        QTest::addRow("n clears") << int(Qt::Key_N) << Qt::KeyboardModifiers() << 0 << 0;
        QTest::addRow("Enter on the last row") << int(Qt::Key_Enter) << Qt::KeyboardModifiers() << 2 << 1;
    }

    void markKeysSetTheMarkAndMoveOn()
    {
        QFETCH(int, key);
        QFETCH(Qt::KeyboardModifiers, modifiers);
        QFETCH(int, row);
        QFETCH(int, mark);
        ActivityWindow fixture(m_dirs);
        QVERIFY(fixture.activated);
        MasterEditor *editor = fixture.window.editor();
        // The ID is read before the key press, so the store is checked for the row acted on, not
        // the row moved to.
        const int id = editor->model()->keyAt(row).toInt();
        editor->grid()->setFocus();
        editor->grid()->setCurrentIndex(cell(editor, row, "T_Druckabschnitt"));
        QTest::keyClick(editor->grid(), Qt::Key(key), modifiers);
        QVERIFY(!editor->record().isEditing());
        QCOMPARE(test::scalarSql(QStringLiteral("SELECT T_Druckabschnitt FROM Taetig WHERE T_ID = %1").arg(id)).toInt(),
                 mark);
        // The cursor moves to the next row, except on row 2, the last, where it stays. Row 0 ends
        // on 1, and row 2 ends on 2.
        QCOMPARE(editor->currentRow(), std::min(row + 1, 2));
    }

    void titleClicksSortByTheIndexOfTheColumn_data()
    {
        QTest::addColumn<QString>("editor");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("sortField");
        QTest::addRow("Gruppe") << "TF_Taetig"
                                << "Gruppe"
                                << "T_Gruppe";
        QTest::addRow("Beschreibungstext") << "TF_Taetig"
                                           << "Beschreibungstext"
                                           << "T_Match";
        QTest::addRow("Wahl has no index: order kept") << "TF_Taetig"
                                                       << "Wahl"
                                                       << "T_Nr";
        QTest::addRow("Name") << "TF_Personal"
                              << "Name"
                              << "P_Name1";
        QTest::addRow("Ort") << "TF_Personal"
                             << "Ort"
                             << "P_Ort";
        QTest::addRow("Telefon has no index: the number") << "TF_Personal"
                                                          << "Telefon"
                                                          << "P_Nr";
    }

    void titleClicksSortByTheIndexOfTheColumn()
    {
        QFETCH(QString, editor);
        QFETCH(QString, title);
        QFETCH(QString, sortField);
        test::TempDatabase store;
        addActivities();
        addStaff();
        test::PresetPrompt prompt;
        const std::unique_ptr<MasterDataDialog> window = openEditor(editor, prompt);
        db::SqlGridModel *model = window->editor()->model();
        // Activation is delivered as an event so the window need not be shown. The sort is checked
        // again after a second activation below.
        QEvent activation(QEvent::WindowActivate);
        QApplication::sendEvent(window.get(), &activation);
        // The starting sort field is taken from the record's table rather than written out, so the
        // same check serves both editors.
        const QString numberField = window->editor()->record().table().number.field;
        QCOMPARE(model->sortField(), numberField);
        // A header click is produced by emitting sectionClicked for the column whose title
        // matches.
        for (int c = 0; c < model->columnCount(); ++c)
            if (model->headerData(c, Qt::Horizontal).toString() == title)
                emit window->editor()->grid()->horizontalHeader()->sectionClicked(c);
        QCOMPARE(model->sortField(), sortField);
        // Back from another window the staff are in number order again; the activities keep their order.
        QApplication::sendEvent(window.get(), &activation);
        QCOMPARE(model->sortField(), editor == QLatin1String("TF_Personal") ? numberField : sortField);
    }

    void editorsSitOverTheMainWindowAndKeepTheirPlace_data()
    {
        QTest::addColumn<QString>("editor");
        QTest::addColumn<QString>("section");
        QTest::addRow("activities") << "TF_Taetig"
                                    << "Taetigkeit";
        QTest::addRow("staff") << "TF_Personal"
                               << "Personal";
    }

    void editorsSitOverTheMainWindowAndKeepTheirPlace()
    {
        QFETCH(QString, editor);
        QFETCH(QString, section);
        test::TempDatabase store;
        test::PresetPrompt prompt;
        QMainWindow main;
        main.setObjectName("TF_Tekvora");
        main.move(40, 50);
        main.resize(900, 700);
        main.show();
        std::unique_ptr<MasterDataDialog> first = openEditor(editor, prompt, &main);
        // A new editor with no stored geometry sits 32 pixels below the main window's top-left
        // corner and is 32 pixels shorter, at full width.
        QCOMPARE(first->pos(), main.pos() + QPoint(0, 32));
        QCOMPARE(first->size(), main.size() - QSize(0, 32));

        first->show();
        first->move(100, 120);
        first->resize(640, 480);
        const QRect kept = first->geometry();
        // Closing through reject stores the geometry under the editor's own settings group, which
        // the next editor of that kind restores.
        first->reject();
        // The settings file lives in this test's fresh directory, so the group can only have come
        // from this close.
        QSettings settings(m_dirs.settingsFile(), QSettings::IniFormat);
        QVERIFY(settings.childGroups().contains(section));
        std::unique_ptr<MasterDataDialog> second = openEditor(editor, prompt, &main);
        QCOMPARE(second->geometry(), kept);
    }

    void ctrlPageKeysMoveBetweenSearchGridAndPage_data()
    {
        QTest::addColumn<QString>("from");
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("to");
        QTest::addRow("grid down to the page") << "GridPersonal" << int(Qt::Key_PageDown) << "EditMatch";
        QTest::addRow("grid up to the search box") << "GridPersonal" << int(Qt::Key_PageUp) << "EditSuchen";
        QTest::addRow("search box down to the grid") << "EditSuchen" << int(Qt::Key_PageDown) << "GridPersonal";
        QTest::addRow("page field up to the grid") << "EditOrt" << int(Qt::Key_PageUp) << "GridPersonal";
    }

    void ctrlPageKeysMoveBetweenSearchGridAndPage()
    {
        QFETCH(QString, from);
        QFETCH(int, key);
        QFETCH(QString, to);
        test::TempDatabase store;
        addStaff();
        test::PresetPrompt prompt;
        TF_Personal window(db::database(), m_dirs, prompt);
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        auto *start = window.findChild<QWidget *>(from);
        start->setFocus();
        // Ctrl+PageDown moves from the search box to the grid and from the grid to the first page
        // field. Ctrl+PageUp moves the other way.
        QTest::keyClick(start, Qt::Key(key), Qt::ControlModifier);
        QCOMPARE(QApplication::focusWidget()->objectName(), to);
    }

    void popupMenuOffersMarksOnlyOnTheMarkColumn_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<bool>("marksEnabled");
        QTest::addRow("Wahl") << "T_Druckabschnitt" << true;
        QTest::addRow("Nummer") << "T_Nr" << false;
        QTest::addRow("Beschreibungstext") << "T_Match" << false;
    }

    void popupMenuOffersMarksOnlyOnTheMarkColumn()
    {
        QFETCH(QString, field);
        QFETCH(bool, marksEnabled);
        ActivityWindow fixture(m_dirs);
        QVERIFY(fixture.activated);
        auto &window = fixture.window;
        MasterEditor *editor = window.editor();
        const QModelIndex index = cell(editor, 0, field);
        QMap<QString, bool> enabled;
        // The menu runs its own event loop inside the emit below. This timer reads the actions and
        // closes the menu so the emit returns, and the 50 ms give the popup time to appear.
        QTimer::singleShot(50, [&enabled] {
            if (auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget())) {
                for (QAction *action : menu->actions())
                    enabled.insert(action->text(), action->isEnabled());
                menu->close();
            }
        });
        // Emitted at the centre of the cell, where a right click would land.
        emit editor->grid()->customContextMenuRequested(editor->grid()->visualRect(index).center());
        // QMap keys are sorted, so the list is in alphabetical order, not menu order.
        QCOMPARE(enabled.keys(), (QStringList{"Abbrechen", "Alle aus", "Alle ein", "Leistungssatz kopieren"}));
        QCOMPARE(enabled.value("Leistungssatz kopieren"), true);
        QCOMPARE(enabled.value("Abbrechen"), true);
        QCOMPARE(enabled.value("Alle ein"), marksEnabled);
        QCOMPARE(enabled.value("Alle aus"), marksEnabled);
    }

    void copyingFromThePopupMenuShowsTheCopy()
    {
        ActivityWindow fixture(m_dirs);
        QVERIFY(fixture.activated);
        auto &window = fixture.window;
        MasterEditor *editor = window.editor();
        editor->goToRow(2); // number 30, "Fenster"
        // Triggers the copy, then closes any popup still open so the menu's loop returns even if
        // the action was not found.
        QTimer::singleShot(50, [] {
            if (auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget()))
                for (QAction *action : menu->actions())
                    if (action->text() == QLatin1String("Leistungssatz kopieren"))
                        action->trigger();
            if (QWidget *popup = QApplication::activePopupWidget())
                popup->close();
        });
        emit editor->grid()->customContextMenuRequested(editor->grid()->visualRect(cell(editor, 2, "T_Nr")).center());
        // The copy gets the proposed number 11 and sorts into number order. It carries the copied
        // record's text and long text, and it becomes the current record.
        QCOMPARE(shownRows(editor, "T_Nr"), (QStringList{"10", "11", "20", "30"}));
        QCOMPARE(editor->record().value("T_Nr").toInt(), 11);
        QCOMPARE(editor->record().value("T_Match").toString(), QStringLiteral("Fenster"));
        QCOMPARE(editor->record().value("T_TextTour").toString(), QStringLiteral("Langer Text"));
    }

    void numberProposalByDoubleClick_data()
    {
        QTest::addColumn<int>("number");
        QTest::addColumn<QList<bool>>("answers");
        QTest::addColumn<int>("expected");
        QTest::addColumn<int>("questions");
        QTest::addRow("zero: no question") << 0 << QList<bool>{} << 10 << 0;
        QTest::addRow("number kept on Nein") << 10 << QList<bool>{false} << 10 << 1;
        QTest::addRow("number replaced on Ja") << 10 << QList<bool>{true} << 11 << 1;
    }

    void numberProposalByDoubleClick()
    {
        QFETCH(int, number);
        QFETCH(QList<bool>, answers);
        QFETCH(int, expected);
        QFETCH(int, questions);
        // Gives activity 2, which is row 0 in number order, the row's number before the window
        // opens. The answers reply to the question whether an existing number is replaced.
        ActivityWindow fixture(m_dirs, answers,
                               QStringLiteral("UPDATE Taetig SET T_Nr = %1 WHERE T_ID = 2").arg(number));
        QVERIFY(fixture.activated);
        auto &prompt = fixture.prompt;
        auto &window = fixture.window;
        MasterEditor *editor = window.editor();
        // The double click proposes a number. A number of 0 counts as none and is replaced without
        // a question.
        doubleClick(editor, cell(editor, 0, "T_Nr"));
        QCOMPARE(prompt.shown.size(), questions);
        QCOMPARE(editor->record().value("T_Nr").toInt(), expected);
        QCOMPARE(cell(editor, 0, "T_Nr").data().toInt(), expected);
        // F10 posts the edit, after which the store must hold the expected number.
        QTest::keyClick(&window, Qt::Key_F10);
        QVERIFY(!editor->record().isEditing());
        QCOMPARE(test::scalarSql("SELECT T_Nr FROM Taetig WHERE T_ID = 2").toInt(), expected);
    }

    void gridEditsArePostedOnLeavingTheRowOrRefused()
    {
        ActivityWindow fixture(m_dirs);
        QVERIFY(fixture.activated);
        auto &prompt = fixture.prompt;
        auto &window = fixture.window;
        MasterEditor *editor = window.editor();
        QAbstractItemModel *model = editor->model();

        // Text over the field's size is refused; text that fits waits for the row to be left.
        QVERIFY(!model->setData(cell(editor, 0, "T_Match"), QString(41, QLatin1Char('x'))));
        // The refusal is reported with one message.
        QCOMPARE(prompt.shown.size(), 1);
        QVERIFY(model->setData(cell(editor, 0, "T_Match"), QStringLiteral("Boden nass")));
        QCOMPARE(cell(editor, 0, "T_Match").data().toString(), QStringLiteral("Boden nass"));
        // The store still holds the old text until the row is left.
        QCOMPARE(test::scalarSql("SELECT T_Match FROM Taetig WHERE T_ID = 2").toString(), QStringLiteral("Boden"));
        editor->goToRow(1);
        QCOMPARE(test::scalarSql("SELECT T_Match FROM Taetig WHERE T_ID = 2").toString(), QStringLiteral("Boden nass"));

        // A number another activity has: the row is not left and the store keeps both numbers.
        QVERIFY(model->setData(cell(editor, 1, "T_Nr"), QStringLiteral("30")));
        editor->goToRow(2);
        // goToRow refuses to leave row 1 while its number duplicates 30, and the edit stays open.
        QCOMPARE(editor->currentRow(), 1);
        QVERIFY(editor->record().isEditing());
        QCOMPARE(
            prompt.shown.last(),
            QStringLiteral("! Die Tätigkeitsnummer 30 ist bereits vergeben.\nBitte wählen Sie eine andere Nummer."));
        // Alt+Backspace cancels the edit, so the grid shows the stored numbers again.
        QTest::keyClick(&window, Qt::Key_Backspace, Qt::AltModifier);
        QVERIFY(!editor->record().isEditing());
        QCOMPARE(shownRows(editor, "T_Nr"), (QStringList{"10", "20", "30"}));
    }

    void insertingAndCancellingLeavesNoRow()
    {
        // The single preset Ja answers the delete question at the end.
        ActivityWindow fixture(m_dirs, {true});
        QVERIFY(fixture.activated);
        auto &prompt = fixture.prompt;
        auto &window = fixture.window;
        MasterEditor *editor = window.editor();
        auto *navigator = window.findChild<app::RecordNavigator *>("DBNavigator1");
        QVERIFY(navigator);
        editor->goToRow(1);
        // The new row is appended at the end as row 3 with the proposed number 11, although row 1
        // was current.
        navigator->button(app::RecordNavigator::Insert)->click();
        QCOMPARE(editor->model()->rowCount(), 4);
        QCOMPARE(cell(editor, 3, "T_Nr").data().toString(), QStringLiteral("11"));
        // Cancelling removes the unsaved row, returns to the row current before the insert, and
        // writes nothing.
        navigator->button(app::RecordNavigator::Cancel)->click();
        QCOMPARE(editor->model()->rowCount(), 3);
        QCOMPARE(editor->currentRow(), 1);
        QCOMPARE(test::scalarSql("SELECT COUNT(*) FROM Taetig").toInt(), 3);

        navigator->button(app::RecordNavigator::Insert)->click();
        // Posting stores the row with the next ID, 4, and sorts it into number order.
        navigator->button(app::RecordNavigator::Post)->click();
        QCOMPARE(shownRows(editor, "T_Nr"), (QStringList{"10", "11", "20", "30"}));
        QCOMPARE(test::scalarSql("SELECT T_ID FROM Taetig WHERE T_Nr = 11").toInt(), 4);

        // Deletes the current row, the newly posted 11, after one confirmation question.
        navigator->button(app::RecordNavigator::Delete)->click();
        QCOMPARE(prompt.shown, QStringList{"? Tätigkeit löschen?"});
        QCOMPARE(shownRows(editor, "T_Nr"), (QStringList{"10", "20", "30"}));
    }

    void searchBoxDisablesTheNavigatorWhileItHasTheFocus()
    {
        ActivityWindow fixture(m_dirs);
        QVERIFY(fixture.activated);
        auto &window = fixture.window;
        MasterEditor *editor = window.editor();
        auto *search = window.findChild<QLineEdit *>("EditSuchen");
        auto *navigator = window.findChild<app::RecordNavigator *>("DBNavigator1");
        // The current column is T_Match. Focusing the search box sorts by it, so typing "tr" lands
        // on Treppe.
        editor->grid()->setCurrentIndex(cell(editor, 0, "T_Match"));
        search->setFocus();
        // While the box has focus, the navigator is disabled and the box uses the tooltip base
        // colour. Both return once focus goes back to the grid.
        QVERIFY(!navigator->isEnabled());
        QCOMPARE(search->palette().color(QPalette::Base), QApplication::palette().color(QPalette::ToolTipBase));
        QCOMPARE(editor->model()->sortField(), QStringLiteral("T_Match"));
        QTest::keyClicks(search, "tr");
        QCOMPARE(editor->record().value("T_Match").toString(), QStringLiteral("Treppe"));
        editor->grid()->setFocus();
        QVERIFY(navigator->isEnabled());
        QCOMPARE(search->palette().color(QPalette::Base), QApplication::palette().color(QPalette::Base));
    }

    void enterInTheSearchBoxSearchesAndPressesNoButton_data()
    {
        QTest::addColumn<QString>("editor");
        QTest::addRow("activities") << "TF_Taetig";
        QTest::addRow("staff") << "TF_Personal";
        QTest::addRow("sites") << "TF_Objekt";
    }

    void enterInTheSearchBoxSearchesAndPressesNoButton()
    {
        QFETCH(QString, editor);
        test::TempDatabase store;
        addActivities();
        test::execSql(QStringLiteral("INSERT INTO Personal (P_ID, P_Nr, P_Match, P_Aktiv) VALUES "
                                     "(1, 5, 'ANNA', 1), (2, 7, 'BERT', 1)"));
        test::execSql(QStringLiteral("INSERT INTO Objekte (O_ID, O_Nr, O_Match, O_Aktiv, O_Selected) VALUES "
                                     "(1, 10, 'ERSTES', 1, 0), (2, 20, 'ZWEITES', 1, 0)"));
        // A Ja is preset so an unexpected question cannot block, yet prompt.shown must still stay
        // empty.
        test::PresetPrompt prompt({true});
        const std::unique_ptr<MasterDataDialog> window = openEditor(editor, prompt);
        window->show();
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
        QStringList pressed;
        // Every button's pressed signal is recorded, so a default button fired by Enter would show
        // up in the list.
        for (QAbstractButton *button : window->findChildren<QAbstractButton *>())
            connect(button, &QAbstractButton::pressed, window.get(),
                    [&pressed, button] { pressed << button->objectName(); });
        db::SortGridView *grid = window->editor()->grid();
        // The last row's first column is the text searched for. At least two rows are needed for
        // the move there to be visible.
        const int last = grid->model()->rowCount() - 1;
        QVERIFY(last > 0);
        grid->setCurrentIndex(grid->model()->index(0, 0));
        auto *search = window->findChild<QLineEdit *>("EditSuchen");
        search->setFocus();
        // Set without typing, so only Enter can find the row.
        search->setText(grid->model()->index(last, 0).data().toString());
        QTest::keyClick(search, Qt::Key_Return);
        QCOMPARE(grid->currentIndex().row(), last);
        // A second Enter, now on the found row, must press no button either.
        QTest::keyClick(search, Qt::Key_Enter);
        QCOMPARE(pressed, QStringList());
        QCOMPARE(prompt.shown, QStringList());
        QVERIFY(window->isVisible());
        QCOMPARE(test::scalarSql("SELECT COUNT(*) FROM Taetig WHERE T_TextTour IS NULL").toInt(), 2);
    }

    void detailRowsFollowTheMasterWithLookedUpNames()
    {
        test::TempDatabase store;
        addActivities();
        test::execSql("INSERT INTO Objekte (O_ID, O_Nr) VALUES (1, 100), (2, 200)");
        test::execSql(
            "INSERT INTO OTaetNeu (TS_ID, TS_ObjID, TS_Taetigkeit) VALUES (1, 1, 10), (2, 1, 30), (3, 2, 20)");
        test::PresetPrompt prompt;
        QWidget window;
        MasterEditor sites(siteTable(), {{"O_Nr", "Obj.-Nr."}}, store.database(), prompt, &window);
        // The new detail rows are expected to get TS_Modus 1, as the "2/1" check below shows.
        const MasterTable siteActivities{"OTaetNeu", "TS_ID", {}, "Tätigkeit löschen?", {{"TS_Modus", 1}}};
        // T_Match is looked up in Taetig by matching T_Nr to the row's TS_Taetigkeit, and it is
        // read-only.
        MasterEditor activities(siteActivities,
                                {{"TS_Taetigkeit", "T.-Nr.", 50, db::GridDisplay::Plain, true},
                                 {"T_Match",
                                  "Bezeichnung der Tätigkeit",
                                  200,
                                  db::GridDisplay::Plain,
                                  false,
                                  {"Taetig", "T_Nr", "TS_Taetigkeit"}}},
                                store.database(), prompt, &window);
        // The link is made before either editor opens. The detail opens before the master, yet it
        // shows site 1's activities.
        activities.linkToMaster(sites, "O_ID", "TS_ObjID");
        QVERIFY(activities.open());
        QVERIFY(sites.open());
        // Site 1 has activity numbers 10 and 30, shown by their looked-up names.
        QCOMPARE(shownRows(&activities, "T_Match"), (QStringList{"Boden", "Fenster"}));
        QVERIFY(!activities.model()->flags(cell(&activities, 0, "T_Match")).testFlag(Qt::ItemIsEditable));

        sites.goToRow(1);
        QCOMPARE(shownRows(&activities, "T_Match"), QStringList{"Treppe"});
        activities.insertRecord();
        QVERIFY(activities.model()->setData(cell(&activities, 1, "TS_Taetigkeit"), "30"));
        // The name is looked up as soon as the number is set, before the row is posted.
        QCOMPARE(cell(&activities, 1, "T_Match").data().toString(), QStringLiteral("Fenster"));
        QVERIFY(activities.commitEdit());
        // The new row gets site 2's O_ID as TS_ObjID, along with mode 1.
        QCOMPARE(test::scalarSql("SELECT TS_ObjID || '/' || TS_Modus FROM OTaetNeu WHERE TS_ID = 4").toString(),
                 QStringLiteral("2/1"));
        QCOMPARE(shownRows(&activities, "T_Match"), (QStringList{"Treppe", "Fenster"}));

        // Without a site there is no row to add an activity to.
        test::execSql("DELETE FROM Objekte");
        // With no sites left after the master refreshes, the detail is empty and insertRecord
        // starts no edit.
        sites.refreshRows();
        QCOMPARE(activities.model()->rowCount(), 0);
        activities.insertRecord();
        QVERIFY(!activities.record().isEditing());
        QCOMPARE(activities.model()->rowCount(), 0);
    }

    void staffOnlyActiveAndReactivation()
    {
        test::TempDatabase store;
        addStaff();
        test::PresetPrompt prompt;
        TF_Personal window(db::database(), m_dirs, prompt);
        window.show();
        MasterEditor *editor = window.editor();
        auto *onlyActive = window.findChild<QCheckBox *>("CheckBoxAktiv");
        // Only active staff are listed at first, and a NULL flag counts as inactive.
        QVERIFY(onlyActive->isChecked());
        QCOMPARE(shownRows(editor, "P_Nr"), QStringList{"5"});

        onlyActive->setChecked(false);
        QCOMPARE(shownRows(editor, "P_Nr"), (QStringList{"5", "7", "9"}));
        QCOMPARE(shownRows(editor, "P_Aktiv"), (QStringList{"Ja", "Nein", "Nein"}));
        // Unlike the activity marks, the double click makes BERT active but keeps the row editing
        // until it is left.
        doubleClick(editor, cell(editor, 1, "P_Aktiv"));
        QVERIFY(editor->record().isEditing());
        QCOMPARE(cell(editor, 1, "P_Aktiv").data().toString(), QStringLiteral("Ja"));
        editor->goToRow(2);
        QCOMPARE(test::scalarSql("SELECT P_Aktiv FROM Personal WHERE P_ID = 2").toInt(), 1);
        onlyActive->setChecked(true);
        // With the filter back on, the reactivated number 7 is listed.
        QCOMPARE(shownRows(editor, "P_Nr"), (QStringList{"5", "7"}));
    }

    void staffFieldsFollowTheRecordAndKeepTheFieldSize()
    {
        test::TempDatabase store;
        addStaff();
        test::PresetPrompt prompt;
        TF_Personal window(db::database(), m_dirs, prompt);
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        MasterEditor *editor = window.editor();
        auto *match = window.findChild<QLineEdit *>("EditMatch");
        QCOMPARE(match->text(), QStringLiteral("ANNA"));
        // The box takes its maximum length from the field size. Of 25 typed characters, 20 are
        // kept and reach the grid cell at once.
        QCOMPARE(match->maxLength(), 20);
        match->setFocus();
        match->selectAll();
        QTest::keyClicks(match, QString(25, QLatin1Char('z')));
        QCOMPARE(match->text(), QString(20, QLatin1Char('z')));
        QVERIFY(editor->record().isEditing());
        QCOMPARE(cell(editor, 0, "P_Match").data().toString(), QString(20, QLatin1Char('z')));
        // F10 posts the record, storing the 20 characters.
        QTest::keyClick(&window, Qt::Key_F10);
        QCOMPARE(test::scalarSql("SELECT P_Match FROM Personal WHERE P_ID = 1").toString(),
                 QString(20, QLatin1Char('z')));

        // Without a number the proposal needs no question.
        test::execSql("UPDATE Personal SET P_Nr = NULL WHERE P_ID = 1");
        editor->refreshRows();
        auto *number = window.findChild<QLineEdit *>("EditNr");
        QCOMPARE(number->text(), QString());
        // With 7 and 9 taken, the proposal is 1.
        QTest::mouseDClick(number, Qt::LeftButton);
        QVERIFY(prompt.shown.isEmpty());
        QCOMPARE(number->text(), QStringLiteral("1"));
    }

    void rowsThatCannotBeReadAgainAreReported()
    {
        test::TempDatabase store;
        addStaff();
        test::PresetPrompt prompt;
        TF_Personal window(db::database(), m_dirs, prompt);
        QVERIFY(prompt.shown.isEmpty());
        // Dropping the table makes the next read fail. The editor reports this once and shows no
        // rows.
        test::execSql("DROP TABLE Personal");
        window.editor()->refreshRows();
        QCOMPARE(prompt.shown.size(), 1);
        QVERIFY2(prompt.shown.first().startsWith("! Die Tabelle \"Personal\" kann nicht geöffnet werden."),
                 qPrintable(prompt.shown.first()));
        QCOMPARE(window.editor()->model()->rowCount(), 0);
    }

    void staffBirthdayFromTheCalendarHandedIn()
    {
        test::TempDatabase store;
        addStaff();
        test::PresetPrompt prompt;
        TF_Personal window(db::database(), m_dirs, prompt);
        QList<QPoint> openedAt;
        // The picker is replaced before the window is shown. It records where it was asked to open
        // and returns a fixed date.
        window.setDatePicker([&openedAt](QPoint position, QDate) -> std::optional<QDate> {
            openedAt << position;
            return QDate(1990, 5, 17);
        });
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        auto *birthday = window.findChild<QLineEdit *>("EditGeburtsdatum");
        QTest::mouseDClick(birthday, Qt::LeftButton);
        // The calendar opens at the position calendarBesideBox gives for the birthday box. Picking
        // a date starts an edit, which F10 posts.
        QCOMPARE(openedAt, QList<QPoint>{tekvora::app::calendarBesideBox(*birthday)});
        QVERIFY(window.editor()->record().isEditing());
        QTest::keyClick(&window, Qt::Key_F10);
        QCOMPARE(test::scalarSql("SELECT P_Geburtsdatum FROM Personal WHERE P_ID = 1").toDate(), QDate(1990, 5, 17));
    }
};

QTEST_MAIN(TestMasterEditors)
#include "TestMasterEditors.moc"
