/*
 * Tests the bank list window TF_Banken over a temporary database seeded with two banks. The checks
 * cover the grid it opens on and in-place editing with a length check. They also cover insert and
 * delete through the record navigator behind a question, and the import of a bank code file that
 * replaces the list. PresetPrompt records each message with its leading kind mark ("?", "!" or
 * "i") and answers questions from its queue in order. Tests therefore enqueue answers before the
 * action that asks them.
 */
#include "app/ClientDirs.h"
#include "app/ui/RecordNavigator.h"
#include "db/SqlHelpers.h"
#include "masterdata/ui/TF_Banken.h"
#include "BankLines.h"
#include "support/ModalDialog.h"
#include "support/PresetPrompt.h"
#include "support/TempDatabase.h"

#include <QFileDialog>
#include <QLineEdit>
#include <QSqlQuery>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

using namespace tekvora;
using namespace tekvora::masterdata;
using tekvora::test::bankLine;

namespace {

// Gathers one test's database, temporary client root and prompt. The constructor body runs after
// store is built, and seeds the two banks that banks() reads back.
struct BankWindow
{
    BankWindow()
    {
        test::executeOrDie("INSERT INTO Banken (BankName, BankBLZ) VALUES ('Alte Bank', '11111111')");
        test::executeOrDie("INSERT INTO Banken (BankName, BankBLZ) VALUES ('Zweite Bank', '22222222')");
    }

    // Returns rows as "name/code" sorted by name, the form every comparison uses.
    QStringList banks() const
    {
        QStringList rows;
        QSqlQuery query("SELECT BankName || '/' || BankBLZ FROM Banken ORDER BY BankName", store.database());
        while (query.next())
            rows << query.value(0).toString();
        return rows;
    }

    // Lines are joined with CRLF and written as Latin-1 to blz.txt in the temporary root. The
    // returned path is what the file dialog is given.
    QString writeFile(const QStringList &lines) const
    {
        const QString path = root.filePath("blz.txt");
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        file.write(lines.join("\r\n").toLatin1());
        return path;
    }

    test::TempDatabase store;
    QTemporaryDir root;
    // The client folders are placed under the temporary root, with the settings path inside it.
    app::ClientDirs dirs{root.path() + '/', 1, root.filePath("settings")};
    test::PresetPrompt prompt;
};

void chooseFile(const QString &path)
{
    test::whenModal<QFileDialog>([path](QFileDialog *dialog) {
        // The whole path typed into the name field: selecting the file instead goes through the
        // dialog's file model, which a busy machine may not have filled yet.
        dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"))->setText(path);
        static_cast<QDialog *>(dialog)->accept(); // QFileDialog hides its accept()
    });
}

} // namespace

class TestTF_Banken : public QObject
{
    Q_OBJECT

private slots:
    void opensOnTheLastBank();
    void editsInPlace();
    void insertsAndDeletesAfterTheQuestion();
    void importReplacesTheList_data();
    void importReplacesTheList();
};

void TestTF_Banken::opensOnTheLastBank()
{
    BankWindow fixture;
    TF_Banken window(fixture.store.database(), fixture.dirs, fixture.prompt);
    // The grid headers show display names, not field names.
    QCOMPARE(window.windowTitle(), "Banken");
    QTableView *grid = window.grid();
    QCOMPARE(grid->model()->headerData(0, Qt::Horizontal).toString(), "Name der Bank");
    QCOMPARE(grid->model()->headerData(1, Qt::Horizontal).toString(), "BLZ");
    // The window opens on the last row, "Zweite Bank".
    QCOMPARE(grid->currentIndex().row(), 1);
    QCOMPARE(grid->currentIndex().data().toString(), "Zweite Bank");
}

void TestTF_Banken::editsInPlace()
{
    BankWindow fixture;
    TF_Banken window(fixture.store.database(), fixture.dirs, fixture.prompt);
    QAbstractItemModel *model = window.grid()->model();
    // The edit reaches the table at once: banks() sees it with no separate save step.
    QVERIFY(model->setData(model->index(0, 1), "12345678"));
    QCOMPARE(fixture.banks(), QStringList({"Alte Bank/12345678", "Zweite Bank/22222222"}));
    // A code longer than the field is refused with a message and nothing changes.
    QVERIFY(!model->setData(model->index(0, 1), "123456789"));
    QCOMPARE(fixture.prompt.shown.last(), "! Der Text ist zu lang: das Feld BankBLZ fasst höchstens 8 Zeichen.");
    QCOMPARE(fixture.banks(), QStringList({"Alte Bank/12345678", "Zweite Bank/22222222"}));
}

void TestTF_Banken::insertsAndDeletesAfterTheQuestion()
{
    BankWindow fixture;
    TF_Banken window(fixture.store.database(), fixture.dirs, fixture.prompt);
    auto *navigator = window.findChild<app::RecordNavigator *>("DBNavigator1");
    // Insert adds a row to the table straight away, before any name is set.
    navigator->button(app::RecordNavigator::Insert)->click();
    QCOMPARE(fixture.banks().size(), 3);
    QAbstractItemModel *model = window.grid()->model();
    QVERIFY(model->setData(window.grid()->currentIndex().siblingAtColumn(0), "Neue Bank"));
    // The new bank has an empty code, hence the trailing slash.
    QVERIFY(fixture.banks().contains("Neue Bank/"));

    window.grid()->setCurrentIndex(model->index(0, 0));
    // The first answer is no, so the delete question is shown with No preset and all three rows
    // stay.
    fixture.prompt.answers.enqueue(false);
    navigator->button(app::RecordNavigator::Delete)->click();
    QCOMPARE(fixture.prompt.shown.last(), "? Bank löschen?");
    QCOMPARE(fixture.prompt.presets.last(), app::UserPrompt::Preset::No);
    QCOMPARE(fixture.banks().size(), 3);
    fixture.prompt.answers.enqueue(true);
    navigator->button(app::RecordNavigator::Delete)->click();
    // Row 0 was "Alte Bank", which the second, confirmed delete removes.
    QCOMPARE(fixture.banks(), QStringList({"Neue Bank/", "Zweite Bank/22222222"}));
}

// bankLine builds one file line from a code and a name, and each imported name comes back with ",
// 10117 Berlin" appended. The message counts the rows taken, singular for one. A too-short first
// line rejects the whole file even with a valid line after it. A file whose only code is all zeros
// finds no rows. In both rejected cases the two seeded banks stay.
void TestTF_Banken::importReplacesTheList_data()
{
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QStringList>("banks");
    QTest::addRow("two banks") << QStringList{bankLine("10010010", "Postbank"), bankLine("10020030", "Volksbank")}
                               << "i Es wurden 2 Datensätze übernommen"
                               << QStringList{"Postbank, 10117 Berlin/10010010", "Volksbank, 10117 Berlin/10020030"};
    QTest::addRow("one bank") << QStringList{bankLine("10010010", "Postbank")} << "i Es wurde 1 Datensatz übernommen"
                              << QStringList{"Postbank, 10117 Berlin/10010010"};
    QTest::addRow("first line too short")
        << QStringList{"kurz", bankLine("10010010", "Postbank")} << "! Keine gültige Importdatei!"
        << QStringList{"Alte Bank/11111111", "Zweite Bank/22222222"};
    QTest::addRow("no line qualifies") << QStringList{bankLine("00000000", "Nullbank")}
                                       << "! Es wurden keine Datensätze gefunden!"
                                       << QStringList{"Alte Bank/11111111", "Zweite Bank/22222222"};
}

void TestTF_Banken::importReplacesTheList()
{
    QFETCH(QStringList, lines);
    BankWindow fixture;
    TF_Banken window(fixture.store.database(), fixture.dirs, fixture.prompt);
    fixture.prompt.answers.enqueue(true);
    fixture.prompt.answers.enqueue(false); // import: yes; backup first: no
    // The file dialog handler must be armed before importBanks opens the dialog.
    chooseFile(fixture.writeFile(lines));
    window.importBanks();
    // The first question, whether to import, defaults to No.
    QCOMPARE(fixture.prompt.presets.first(), app::UserPrompt::Preset::No);
    QVERIFY(fixture.prompt.shown[0].startsWith("? Sie können mit dieser Funktion Bankdaten aus der offiziellen\n"
                                               "Liste der Bundesbank importieren."));
    QVERIFY(fixture.prompt.shown[0].endsWith("Möchten Sie jetzt Daten importieren?"));
    QCOMPARE(fixture.prompt.shown[1], "? Sie sollten vor dem Datenimport eine Datensicherung vornehmen!\n"
                                      "Möchten Sie jetzt die Daten sichern?");
    // value(2) yields an empty string if no third message was shown, so a missing result message
    // fails the comparison rather than the index.
    QTEST(fixture.prompt.shown.value(2), "message");
    QTEST(fixture.banks(), "banks");
    // The counter label must be hidden once the import returns, on success and on rejection alike.
    QVERIFY(!window.findChild<QWidget *>("LabelZaehler")->isVisible());
}

QTEST_MAIN(TestTF_Banken)
#include "TestTF_Banken.moc"
