/*
 * Qt Test cases for the TF_ScanImp dialog. Each case runs against a fresh PostingStore database
 * and client directories, built in init and released in cleanup. init seeds one object, one person
 * and four Scanimp rows, then opens the dialog with a PresetPrompt. That prompt records every
 * message shown and hands out queued answers and texts. The cases read the dialog's SqlGridModel
 * through header data, item roles and flags, press child buttons and actions found by object name,
 * and check the resulting tables with PostingStore::rows.
 */
#include "PostingFixture.h"
#include "support/PresetPrompt.h"

#include "app/AppState.h"
#include "app/ClientDirs.h"
#include "app/ui/WindowPlacement.h"
#include "db/ui/SqlGridModel.h"
#include "posting/ui/TF_ScanImp.h"

#include <QAction>
#include <QBrush>
#include <QCheckBox>
#include <QDir>
#include <QMainWindow>
#include <QPushButton>
#include <QTableView>

using namespace tekvora;
using namespace tekvora::posting;
using tekvora::test::PostingStore;
using tekvora::test::PresetPrompt;

// QTest runs init before and cleanup after every private slot, so each case starts from the same
// seeded rows and a new dialog.
class TestTF_ScanImp : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void showsColumnsAndColours();
    void keepsPlacement();
    void opensLessHighThanTheMainWindow();
    void showsDurationsInBothFormats();
    void checksThenPosts();
    void editsAndRecalculates();
    void deletesAllAfterConfirmation();

private:
    std::unique_ptr<PostingStore> m_store;
    std::unique_ptr<app::ClientDirs> m_dirs;
    // Held by value and reassigned in init, so recorded messages and queued answers never carry
    // over from one case to the next; the dialog is given this same object.
    PresetPrompt m_prompt;
    std::unique_ptr<TF_ScanImp> m_dialog;
};

void TestTF_ScanImp::init()
{
    // appState is process-wide and showsDurationsInBothFormats switches hour:minute display on, so
    // every case resets it to decimal first.
    app::appState().hourMinuteFormat = false;
    m_store = std::make_unique<PostingStore>();
    // The client directories sit inside the store's directory, so the scan and settings files go
    // away with the store.
    m_dirs = std::make_unique<app::ClientDirs>(m_store->dir.path(), 1, m_store->dir.filePath("settings"));
    // The dialog writes Scandata.ini into the scan directory as it opens and stores its placement
    // under the settings directory, so both must exist before it is built.
    QDir().mkpath(m_dirs->scanDir());
    QDir().mkpath(m_dirs->settingsDir());
    m_store->exec("INSERT INTO Objekte (O_ID, O_Nr, O_Match) VALUES (1, 100, 'Rathaus')");
    m_store->exec("INSERT INTO Personal (P_ID, P_Nr, P_Match) VALUES (1, 5, 'Meier')");
    // Rows 1 to 3 share tour type 9 and are the ones the grid shows; row 4 has type 5 and object
    // 300 and stays hidden, which deletesAllAfterConfirmation relies on. Row 3 has no end time and
    // activity -2002; the grid marks that row, and posting leaves it behind.
    m_store->exec(
        "INSERT INTO Scanimp (SC_ID, SC_Seq, SC_EntryType, SC_ObjNr, SC_PersNr, SC_TaetigNr, SC_TourType,"
        " SC_TourDate, SC_StartTime, SC_EndTime, SC_Dauer, SC_CalcMode, SC_ScannerID) VALUES"
        " (1, 1, 1, 100, 0, 0, 9, '2026-03-01 00:00:00', '2026-03-01 08:00:00', '2026-03-01 09:30:00', 1.5, 1, 4711),"
        " (2, 1, 3, 100, 5, 0, 9, '2026-03-01 00:00:00', '2026-03-01 08:00:00', '2026-03-01 08:00:00', 0, 0, 4711),"
        " (3, 1, 2, 100, 5, -2002, 9, '2026-03-01 00:00:00', '2026-03-01 08:00:00', NULL, 0, 1, 4711),"
        " (4, 2, 1, 300, 0, 0, 5, '2026-03-01 00:00:00', '2026-03-01 10:00:00', '2026-03-01 10:00:00', 0, 1, 4711)");
    m_prompt = PresetPrompt();
    m_dialog = std::make_unique<TF_ScanImp>(m_store->db, *m_dirs, m_prompt);
}

void TestTF_ScanImp::cleanup()
{
    // The dialog is released before the store whose database it was constructed with.
    m_dialog.reset();
    m_store.reset();
}

void TestTF_ScanImp::showsColumnsAndColours()
{
    QCOMPARE(m_dialog->windowTitle(), QStringLiteral("Scanner-Daten verbuchen"));
    // Scandata.ini is created with its defaults when the dialog opens.
    QVERIFY(QFile::exists(m_dirs->scanDir() + "Scandata.ini"));
    const db::SqlGridModel *model = m_dialog->model();
    QStringList titles;
    QStringList rightAligned;
    QStringList editable;
    for (int column = 0; column < model->columnCount(); ++column) {
        const QString title = model->headerData(column, Qt::Horizontal, Qt::DisplayRole).toString();
        titles << title;
        if (model->headerData(column, Qt::Horizontal, Qt::TextAlignmentRole).toInt() & Qt::AlignRight)
            rightAligned << title;
        // Editability is read from the flags of row 0 only, so the expected list describes the
        // first shown row.
        if (model->flags(model->index(0, column)) & Qt::ItemIsEditable)
            editable << title;
    }
    QCOMPARE(titles, (QStringList{"Tourdatum", "Obj-ID", "ObjNr", "PersNr", "Job-ID", "Tätigkeit", "Beginn", "Ende",
                                  "Dauer", "Modus", "Stat", "ScannerID"}));
    QCOMPARE(rightAligned, (QStringList{"Obj-ID", "ObjNr", "PersNr", "Job-ID", "Tätigkeit", "Dauer", "ScannerID"}));
    QCOMPARE(editable, (QStringList{"Tätigkeit", "Beginn", "Ende", "Dauer"}));

    // Only records outside a tour plan are shown.
    QCOMPARE(model->rowCount(), 3);
    // The alpha byte is masked off, so only the RGB part of the background brush is compared.
    const auto colour = [model](int row, int column) {
        return model->data(model->index(row, column), Qt::BackgroundRole).value<QBrush>().color().rgb() & 0xFFFFFF;
    };
    // The expected texts below place SC_ID 1, 2 and 3 at grid rows 0, 1 and 2; for example, only
    // row 2 has an empty end time and only row 1 shows mode Scan from SC_CalcMode 0.
    QCOMPARE(colour(0, model->columnOf("SC_ObjNr")), 0xCBFF97u);
    QCOMPARE(colour(1, model->columnOf("SC_ObjNr")), 0xE9E9E9u);
    QCOMPARE(colour(2, model->columnOf("SC_ObjNr")), 0xFAF89Cu);
    QCOMPARE(colour(2, model->columnOf("SC_TaetigNr")), 0x0000FFu);
    QCOMPARE(colour(1, model->columnOf("SC_TaetigNr")), 0xFFFFFFu);
    QCOMPARE(colour(0, model->columnOf("SC_Dauer")), 0xFFFFFFu);
    QCOMPARE(colour(1, model->columnOf("SC_Dauer")), 0xFF0000u);
    QCOMPARE(colour(2, model->columnOf("SC_EndTime")), 0xFF0000u);
    QCOMPARE(colour(2, model->columnOf("SC_StartTime")), 0xFFFFFFu);

    const auto text = [model](int row, int column) {
        return model->data(model->index(row, column), Qt::DisplayRole).toString();
    };
    QCOMPARE(text(0, model->columnOf("SC_TourDate")), "01.03.2026");
    QCOMPARE(text(0, model->columnOf("SC_StartTime")), "01.03.2026 08:00");
    QCOMPARE(text(2, model->columnOf("SC_EndTime")), "");
    QCOMPARE(text(0, model->columnOf("SC_CalcMode")), "Calc");
    QCOMPARE(text(1, model->columnOf("SC_CalcMode")), "Scan");
    QCOMPARE(text(0, model->columnOf("SC_State")), "??");
}

void TestTF_ScanImp::keepsPlacement()
{
    const QRect placed(40, 50, 700, 500);
    m_dialog->setGeometry(placed);
    // Closing through reject is what must save the geometry; the settings file has to exist
    // afterwards.
    m_dialog->reject();
    QVERIFY(QFile(m_dirs->settingsFile()).open(QIODevice::ReadOnly));
    // A second dialog on the same directories must read the saved rectangle back unchanged.
    TF_ScanImp again(m_store->db, *m_dirs, m_prompt);
    QCOMPARE(again.geometry(), placed);
}

void TestTF_ScanImp::opensLessHighThanTheMainWindow()
{
    QMainWindow main;
    main.setObjectName("TF_Tekvora");
    main.setGeometry(0, 0, 1024, 800);
    TF_ScanImp dialog(m_store->db, *m_dirs, m_prompt, &main);
    // The object name is set so the dialog can find the main window. With a main window 800 high,
    // the dialog frame is expected at 700.
    QCOMPARE(app::frameRect(dialog), QRect(100, 64, 949, 700));
}

void TestTF_ScanImp::showsDurationsInBothFormats()
{
    const db::SqlGridModel *model = m_dialog->model();
    const QModelIndex dauer = model->index(0, model->columnOf("SC_Dauer"));
    const QString decimal = model->data(dauer, Qt::DisplayRole).toString();
    // The decimal separator follows the locale, so both comma and point are accepted; 1.5 hours
    // shows with two decimals.
    QVERIFY2(decimal == "  1,50 Std" || decimal == "  1.50 Std", qPrintable(decimal));
    // Ticking the box writes through to appState, and the same index then shows 1.5 hours as 1:30.
    m_dialog->findChild<QCheckBox *>("chkHourFormat")->setChecked(true);
    QVERIFY(app::appState().hourMinuteFormat);
    QCOMPARE(model->data(dauer, Qt::DisplayRole).toString(), " 1:30 Std");
}

void TestTF_ScanImp::checksThenPosts()
{
    auto *btnPost = m_dialog->findChild<QPushButton *>("btnPost");
    // Posting stays disabled until a check has run.
    QVERIFY(!btnPost->isEnabled());
    m_dialog->findChild<QPushButton *>("btnCheck")->click();
    QCOMPARE(m_prompt.shown, QStringList{"i Prüfung beendet"});
    QVERIFY(btnPost->isEnabled());
    const db::SqlGridModel *model = m_dialog->model();
    QCOMPARE(model->data(model->index(0, model->columnOf("SC_State")), Qt::DisplayRole).toString(), "OK");
    // Row 2 holds the unknown activity -2002 and is flagged "**" instead of "OK".
    QCOMPARE(model->data(model->index(2, model->columnOf("SC_State")), Qt::DisplayRole).toString(), "**");

    btnPost->click();
    QCOMPARE(m_prompt.shown.constLast(), "i Datenübernahme beendet");
    // The unknown activity stays for correction.
    QCOMPARE(model->rowCount(), 1);
    // One MdeObj row is written, with the object name taken from Objekte and a person duration of
    // 0.
    QCOMPARE(m_store->rows("SELECT SC_ObjBez, SC_DauerPers FROM MdeObj"), QStringList{"Rathaus|0"});
}

void TestTF_ScanImp::editsAndRecalculates()
{
    // Three identical reasons are queued, so every Korrektur row written by a saved edit carries
    // the same source and reason.
    m_prompt.texts.fill(QStringLiteral("Uhrzeit falsch"), 3); // each saved edit asks once
    db::SqlGridModel *model = m_dialog->model();
    // Moves row 1 (SC_ID 2) to end at 00:15:30 on the following day. The stored value drops the
    // seconds and becomes 00:15:00.
    QVERIFY(model->setData(model->index(1, model->columnOf("SC_EndTime")),
                           QDateTime(QDate(2026, 3, 2), QTime(0, 15, 30)), Qt::EditRole));
    // A value that does not convert to a date is refused, and the previous end time stays.
    QVERIFY(!model->setData(model->index(1, model->columnOf("SC_EndTime")), QString("kein Datum"), Qt::EditRole));
    QVERIFY(model->setData(model->index(1, model->columnOf("SC_TaetigNr")), 7, Qt::EditRole));
    // ObjNr is not editable, so this setData fails and SC_ObjNr stays 100.
    QVERIFY(!model->setData(model->index(1, model->columnOf("SC_ObjNr")), 7, Qt::EditRole));
    auto *grid = m_dialog->findChild<QTableView *>("grdScanImp");
    grid->setCurrentIndex(model->index(1, 0));
    // Recalculation acts on the current row, here SC_ID 2. From 08:00 to 00:15 on the next day is
    // 16 h 15 min, stored as 16.25.
    m_dialog->findChild<QAction *>("mnuRecalcDuration")->trigger();
    QCOMPARE(m_store->rows("SELECT SC_EndTime, SC_TaetigNr, SC_Dauer, SC_ObjNr FROM Scanimp WHERE SC_ID = 2"),
             QStringList{"2026-03-02 00:15:00|7|16.25|100"});
    QCOMPARE(m_store->rows("SELECT DISTINCT KR_Quelle || '|' || KR_Grund FROM Korrektur"),
             QStringList{"TF_ScanImp|Uhrzeit falsch"});
}

void TestTF_ScanImp::deletesAllAfterConfirmation()
{
    // The first confirmation is declined and the second accepted; the single text answers the
    // reason prompt of the accepted delete.
    m_prompt.answers << false << true;
    m_prompt.texts << QStringLiteral("Testdaten");
    auto *btnDeleteAll = m_dialog->findChild<QPushButton *>("btnDeleteAll");
    btnDeleteAll->click();
    // After the declined click, all four rows are still there.
    QCOMPARE(m_store->rows("SELECT count(*) FROM Scanimp"), QStringList{"4"});
    btnDeleteAll->click();
    QCOMPARE(m_prompt.shown.constLast(),
             "? Diese Funktion löscht auch Datensätze, die\nmomentan nicht sichtbar sind!\n"
             "Löschen Sie im Zweifelsfalle die Zeilen einzeln!\nTrotzdem gesamte Importtabelle löschen?");
    // Also the record of another tour type, which the grid does not show.
    QCOMPARE(m_store->rows("SELECT count(*) FROM Scanimp"), QStringList{"0"});
    // The grid is emptied as well as the table.
    QCOMPARE(m_dialog->model()->rowCount(), 0);
}

// QTEST_MAIN creates a full application object, which the dialog and its widgets need.
QTEST_MAIN(TestTF_ScanImp)
#include "TestTF_ScanImp.moc"
