/*
 * Drives the TF_Scanner window on a ScannerFixture, which supplies the database, directories, a
 * scripted prompt and an emulated scanner device. The cases cover reading the scanner and
 * discarding the import, the register tab's columns, formats and hints, its record navigator, the
 * settings written on close, and the double-click choosers. Widgets are reached by object name
 * through findChild, so those names are part of what is tested. The prompt answers from the queue
 * in f.prompt.answers and records what it showed. ScannerPortBox is checked on its own with a
 * fixed list of detected ports.
 */
#include "ScannerFixture.h"
#include "app/ui/RecordNavigator.h"
#include "db/ui/SqlGridModel.h"
#include "scanner/StandardNumbers.h"
#include "scanner/ui/ScannerPortBox.h"
#include "scanner/ui/TF_Scanner.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSettings>
#include <QSqlQuery>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QToolButton>

using namespace tekvora::scanner;
using tekvora::app::RecordNavigator;
using tekvora::app::UserPrompt;
using tekvora::db::SqlGridModel;
using tekvora::scanner::TF_Scanner;
using tekvora::test::ScannerFixture;

class TestTF_Scanner : public QObject
{
    Q_OBJECT

private slots:
    void readsScannerAndSwitchesButtons();
    void registerTabShowsColumnsAndHints();
    void registerNavigatorInsertsPostsAndDeletes();
    void savesSettingsOnClose();
    void doubleClickChoices();
    void portListShowsDetectedPorts();

private:
    // With TEKVORA_SCREENSHOTS=DIR set, the window is saved there for a look by eye.
    static void keepScreenshot(QWidget &window, const QString &name)
    {
        const QString dir = qEnvironmentVariable("TEKVORA_SCREENSHOTS");
        if (!dir.isEmpty())
            window.grab().save(dir + '/' + name + ".png");
    }
};

void TestTF_Scanner::readsScannerAndSwitchesButtons()
{
    ScannerFixture f;
    f.scanner.emulator.addBarcode(QDateTime({2026, 12, 10}, {7, 30, 12}), "ON1234");
    f.scanner.emulator.addBarcode(QDateTime({2026, 12, 10}, {7, 31, 0}), "MA17");
    TF_Scanner window(f.db, f.dirs, f.prompt);
    QCOMPARE(window.windowTitle(), QString("Scanner-Support"));
    auto *read = window.findChild<QPushButton *>("btnReadScanner");
    auto *process = window.findChild<QPushButton *>("btnProcessImport");
    QVERIFY(read && process);
    QVERIFY(read->isEnabled());
    QVERIFY(!process->isEnabled());
    QVERIFY(window.findChild<QCheckBox *>("cbAutoSync")->isChecked());
    // Before anything is saved the port field shows 4; the test then points it at the emulator's
    // device path.
    QCOMPARE(window.findChild<QLineEdit *>("edPort")->text(), QString("4"));

    window.findChild<QLineEdit *>("edPort")->setText(f.scanner.devicePath());
    window.findChild<QCheckBox *>("cbClearAfterRead")->setChecked(false);
    window.show();
    // A read writes the scan file and swaps the buttons: reading goes off and processing on, and
    // reading stays off until the import is discarded below.
    read->click();
    QVERIFY(QFile::exists(f.setup.scanFile));
    QVERIFY(!read->isEnabled());
    QVERIFY(process->isEnabled());
    QCOMPARE(window.findChild<QLabel *>("lblBarcodes")->text(), QString("2"));
    QCOMPARE(window.findChild<QLabel *>("lblDeviceId")->text(), QString("12345678"));
    auto *listing = window.findChild<QListWidget *>("lbListing");
    QCOMPARE(listing->count(), 5);
    // The listing drops the seconds: 07:30:12 prints as 07:30.
    QCOMPARE(listing->item(1)->text(), QString("10.12.2026 07:30 ON1234"));
    QVERIFY(f.prompt.shown.isEmpty());
    keepScreenshot(window, "TF_Scanner-reading");

    // The queued yes answers the question that discarding asks; afterwards the scan file is gone
    // and reading is possible again.
    f.prompt.answers << true;
    window.findChild<QPushButton *>("btnDiscardImport")->click();
    QVERIFY(!QFile::exists(f.setup.scanFile));
    QVERIFY(read->isEnabled());
}

void TestTF_Scanner::registerTabShowsColumnsAndHints()
{
    ScannerFixture f;
    // The UPDATE has no WHERE, so every register row, and with it row 0 of the grid, carries these
    // values.
    QSqlQuery(f.db).exec("UPDATE Scandev SET SV_Name = 'OPN-2001 Lager', SV_Pers = 17, SV_ErhaltenAm = '2026-03-01', "
                         "SV_Zuletztgelesen = '2026-12-10 16:45:00', SV_Bindung = 1, SV_Kommentar = 'Ersatzgerät'");
    TF_Scanner window(f.db, f.dirs, f.prompt);
    window.resize(900, 520);
    window.show();
    window.showTab(1);
    auto *grid = window.findChild<QTableView *>("grdScanner");
    QStringList captions;
    // Captions are collected in visual order, mapped to logical columns and without hidden ones,
    // so moving or hiding a column changes the expected list; the comment is not among them, it
    // shows in edKommentar.
    for (int visual = 0; visual < grid->model()->columnCount(); ++visual) {
        const int logical = grid->horizontalHeader()->logicalIndex(visual);
        if (!grid->isColumnHidden(logical))
            captions << grid->model()->headerData(logical, Qt::Horizontal).toString();
    }
    QCOMPARE(captions, QStringList({"Typ-Kz", "Geräte-Bezeichnung", "Scanner-ID", "Pers-Nr.", "Erhalten am",
                                    "Zuletzt gelesen", "Zuletzt verarbeitet", "Bindung"}));
    QVERIFY(grid->model()->headerData(1, Qt::Horizontal, Qt::FontRole).value<QFont>().bold());

    const QAbstractItemModel *model = grid->model();
    // Cells are found by field name through columnOf rather than by position, so the checks still
    // hold if the columns are reordered.
    const auto cell = [&](const char *field) {
        return model->index(0, static_cast<const SqlGridModel *>(model)->columnOf(field));
    };
    // Stored values are shown formatted: SV_Bindung 1 as Ja, 2026-03-01 as 01.03.2026, and
    // 2026-12-10 16:45:00 without seconds; the last-read time is not editable.
    QCOMPARE(cell("SV_Bindung").data().toString(), QString("Ja"));
    QCOMPARE(cell("SV_ErhaltenAm").data().toString(), QString("01.03.2026"));
    QCOMPARE(cell("SV_Zuletztgelesen").data().toString(), QString("10.12.2026 16:45"));
    QVERIFY(!(model->flags(cell("SV_Zuletztgelesen")) & Qt::ItemIsEditable));
    QCOMPARE(window.findChild<QLineEdit *>("edKommentar")->text(), QString("Ersatzgerät"));

    // Moving to the Pers-Nr. cell changes lblHinweise to the double-click hint for that column.
    grid->setCurrentIndex(cell("SV_Pers"));
    QCOMPARE(window.findChild<QLabel *>("lblHinweise")->text(),
             QString("Wählen Sie per Doppelclick den Mitarbeiter aus, dem der Scanner übergeben wurde."));
    keepScreenshot(window, "TF_Scanner-register");
}

void TestTF_Scanner::registerNavigatorInsertsPostsAndDeletes()
{
    ScannerFixture f;
    TF_Scanner window(f.db, f.dirs, f.prompt);
    window.show();
    window.showTab(1);
    auto *grid = window.findChild<QTableView *>("grdScanner");
    auto *model = static_cast<SqlGridModel *>(grid->model());
    auto *navigator = window.findChild<RecordNavigator *>();
    QVERIFY(navigator);
    const auto click = [&](RecordNavigator::Button which) { navigator->button(which)->click(); };
    const auto stored = [&](const QString &sql) {
        QSqlQuery query(f.db);
        return query.exec(sql) && query.next() ? query.value(0) : QVariant();
    };

    // Insert writes a row at once (the count goes from 1 to 2) and moves to it; Post then stores
    // the name typed into that row, found as the highest SV_ID.
    click(RecordNavigator::Insert);
    QCOMPARE(stored("SELECT count(*) FROM Scandev").toInt(), 2);
    QCOMPARE(grid->currentIndex().row(), 1);
    QVERIFY(model->setData(model->index(1, model->columnOf("SV_Name")), "OPN-2001 Ersatz"));
    click(RecordNavigator::Post);
    QCOMPARE(stored("SELECT SV_Name FROM Scandev ORDER BY SV_ID DESC").toString(), QString("OPN-2001 Ersatz"));

    click(RecordNavigator::First);
    QCOMPARE(grid->currentIndex().row(), 0);
    click(RecordNavigator::Last);
    QCOMPARE(grid->currentIndex().row(), 1);

    click(RecordNavigator::Delete); // Enter keeps the scanner
    QCOMPARE(stored("SELECT count(*) FROM Scandev").toInt(), 2);
    // With no queued answer the first delete takes the preset, No; the queued yes lets the second
    // delete go through. Both questions were asked with No preset, and the grid falls back to row
    // 0.
    f.prompt.answers << true;
    click(RecordNavigator::Delete);
    QCOMPARE(stored("SELECT count(*) FROM Scandev").toInt(), 1);
    QCOMPARE(f.prompt.presets, QList<UserPrompt::Preset>({UserPrompt::Preset::No, UserPrompt::Preset::No}));
    QCOMPARE(grid->currentIndex().row(), 0);
}

void TestTF_Scanner::savesSettingsOnClose()
{
    ScannerFixture f;
    {
        TF_Scanner window(f.db, f.dirs, f.prompt);
        window.show();
        window.findChild<QLineEdit *>("edPort")->setText("2");
        window.close();
    }
    QFile file(scanSettingsPath(f.dirs.scanDir()));
    QVERIFY(file.open(QIODevice::ReadOnly));
    // The scan settings file is written with CRLF line ends, the port first, followed by STOBJEKT
    // and STPERSON.
    QCOMPARE(file.readAll(), QByteArray("SCANPORT=2\r\nSTOBJEKT=999999\r\nSTPERSON=9999\r\n"));
    QVERIFY(QSettings(f.dirs.settingsFile(), QSettings::IniFormat).contains("Scanner/Left"));
}

void TestTF_Scanner::doubleClickChoices()
{
    ScannerFixture f;
    TF_Scanner window(f.db, f.dirs, f.prompt);
    QStringList asked;
    // The choosers come in this order: staff (its 42 lands in SV_Pers), site (its 4711 lands in
    // edStandardObjekt and standardNumbers) and date (lands in SV_ErhaltenAm). The first two
    // record the filter they were given.
    window.setChoices({[&](QWidget *, const QString &filter) -> std::optional<qint64> {
                           asked << filter;
                           return 42;
                       },
                       [&](QWidget *, const QString &filter) -> std::optional<qint64> {
                           asked << filter;
                           return 4711;
                       },
                       [&](QWidget *, const QDate &) -> std::optional<QDate> { return QDate(2026, 4, 1); }});
    window.show();
    window.showTab(1);
    auto *grid = window.findChild<QTableView *>("grdScanner");
    const auto *model = static_cast<const SqlGridModel *>(grid->model());
    for (const char *field : {"SV_Pers", "SV_ErhaltenAm"}) {
        // Grid double-clicks are sent as the view's signal, while the site field below gets a real
        // mouse double-click.
        emit grid->doubleClicked(model->index(0, model->columnOf(field)));
    }
    auto *site = window.findChild<QLineEdit *>("edStandardObjekt");
    QTest::mouseDClick(site, Qt::LeftButton);
    QCOMPARE(site->text(), QString("4711"));
    QCOMPARE(standardNumbers().site, qint64(4711));
    QCOMPARE(asked, QStringList({"P_Aktiv='true' AND P_OptTourplan='true'", "O_Aktiv='True'"}));

    QSqlQuery query(f.db);
    QVERIFY(query.exec("SELECT SV_Pers, SV_ErhaltenAm FROM Scandev WHERE SV_ID = 1") && query.next());
    QCOMPARE(query.value(0).toInt(), 42);
    QCOMPARE(query.value(1).toString(), QString("2026-04-01"));
}

void TestTF_Scanner::portListShowsDetectedPorts()
{
    QList<tekvora::platform::SerialPort> detected{{"/dev/serial/by-id/usb-OPTICON_OPN2001-if00", "/dev/ttyACM0", true},
                                                  {"/dev/ttyUSB0", "/dev/ttyUSB0", false}};
    // The detector captures detected by reference, so the refresh below sees the shortened list.
    ScannerPortBox box([&detected] { return detected; });
    box.setPort("4");
    QCOMPARE(box.count(), 2);
    // Entries are numbered from 1; the first, whose stable name differs from its device and whose
    // flag is set, adds the device and a tag in parentheses, while the second shows its path
    // alone.
    QCOMPARE(box.itemText(0), QString("1: /dev/serial/by-id/usb-OPTICON_OPN2001-if00  (/dev/ttyACM0, Opticon)"));
    QCOMPARE(box.itemText(1), QString("2: /dev/ttyUSB0"));
    // The list shows the long stable name whole, not cut in the middle as the narrow field would.
    QVERIFY(box.view()->minimumWidth() > box.view()->fontMetrics().horizontalAdvance(box.itemText(0)));
    // Filling the list leaves the typed port 4 as it is.
    QCOMPARE(box.port(), QString("4"));

    // Choosing enters the stable name; typing keeps what was typed, also when the list is read again.
    box.activated(0);
    QCOMPARE(box.port(), QString("/dev/serial/by-id/usb-OPTICON_OPN2001-if00"));
    box.setPort(" /dev/ttyS4 ");
    detected.removeLast();
    // Spaces around a typed port are trimmed, and a refresh with one port fewer keeps it.
    box.refresh();
    QCOMPARE(box.count(), 1);
    QCOMPARE(box.port(), QString("/dev/ttyS4"));
}

QTEST_MAIN(TestTF_Scanner)
#include "TestTF_Scanner.moc"
