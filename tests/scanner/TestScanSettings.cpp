/*
 * Tests the scanner settings file, the mapping of a port field to a serial device, and serial port
 * detection. Settings go through files in a temporary directory. Detection runs against a fake dev
 * and sys tree of empty files and symbolic links built in another temporary directory, so its
 * results depend only on that tree.
 */
#include "scanner/ScanSettings.h"
#include "scanner/ScannerPort.h"
#include "scanner/StandardNumbers.h"
#include "platform/SerialPortMap.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace tekvora::scanner;
namespace app = tekvora::app;

class TestScanSettings : public QObject
{
    Q_OBJECT

private slots:
    void createsDefaultsWhenMissing();
    void readsAndKeepsCurrentForEmptyValues();
    void reportsUnwritableFile();
    void portField_data();
    void portField();
    void detectsPorts();
    void scannerPortOnOpening_data();
    void scannerPortOnOpening();
};

void TestScanSettings::createsDefaultsWhenMissing()
{
    QTemporaryDir dir;
    const QString path = scanSettingsPath(dir.path());
    // A missing file is created with the defaults, written with CR LF line ends, and the same
    // defaults are returned.
    const app::Result<ScanSettings> loaded = loadScanSettings(path, {});
    QVERIFY2(loaded, qPrintable(loaded.errorText()));
    const ScanSettings &settings = loaded.value();
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), QByteArray("SCANPORT=4\r\nSTOBJEKT=999999\r\nSTPERSON=9999\r\n"));
    QCOMPARE(settings.port, QString("4"));
    QCOMPARE(settings.standardSite, QString("999999"));

    // takeStandardNumbers stores values that standardNumbers() then reads back: the numeric second
    // entry becomes the site, and the non-numeric third yields person 9999.
    takeStandardNumbers({QStringLiteral("2"), QStringLiteral("4711"), QStringLiteral("x")});
    QCOMPARE(standardNumbers().site, qint64(4711));
    QCOMPARE(standardNumbers().person, qint64(9999));
}

void TestScanSettings::readsAndKeepsCurrentForEmptyValues()
{
    QTemporaryDir dir;
    const QString path = scanSettingsPath(dir.path());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("SCANPORT=\nSTOBJEKT=\nSTPERSON=17\n");
    file.close();
    // The second argument holds the current values. An empty STOBJEKT keeps the current site 12,
    // STPERSON comes from the file as 17, and an empty SCANPORT gives 3, not the current 9;
    // LF-only line ends are read too.
    const ScanSettings settings = loadScanSettings(path, {"9", "12", "13"}).valueOr({});
    QCOMPARE(settings.port, QString("3"));
    QCOMPARE(settings.standardSite, QString("12"));
    QCOMPARE(settings.standardPerson, QString("17"));

    // A device path saved as the port is read back unchanged, not turned into a number.
    QVERIFY(saveScanSettings(path, {"/dev/ttyACM0", "5", "6"}));
    QCOMPARE(loadScanSettings(path, {}).valueOr({}).port, QString("/dev/ttyACM0"));
}

void TestScanSettings::reportsUnwritableFile()
{
    const QString path = QStringLiteral("/nonexistent-dir/Scandata.ini");
    const app::Result<ScanSettings> loaded = loadScanSettings(path, {});
    QCOMPARE(loaded.errorText(), "Kann Datei  " + path + " nicht erzeugen!");
    // On failure the caller supplies fallback settings from unreadScanSettings, whose port is 3
    // here.
    const ScanSettings settings = loaded.valueOr(unreadScanSettings({}));
    QCOMPARE(settings.port, QString("3"));
    QCOMPARE(saveScanSettings(path, settings).errorText(), "Kann in Datei  " + path + " nicht schreiben!");

    // A directory where the file belongs exists, but cannot be read as one.
    QTemporaryDir dir;
    const QString unreadable = scanSettingsPath(dir.path());
    QVERIFY(QDir().mkpath(unreadable));
    QCOMPARE(loadScanSettings(unreadable, {}).errorText(), "Kann Datei  " + unreadable + " nicht lesen!");
}

void TestScanSettings::portField_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("device");
    QTest::addColumn<QString>("message");

    // Port numbers are trimmed and counted from 1 through the detected device list. A value
    // outside 1 to 16, or one that is not a number, gets this range message. A number in range
    // beyond the list, such as 3 with 2 devices, means no scanner is attached.
    const QString range = QStringLiteral("! Gültige Port-Werte sind \"1\" .. \"16\"");
    QTest::addRow("first port") << "1"
                                << "/dev/ttyACM0"
                                << "";
    QTest::addRow("second port") << " 2 "
                                 << "/dev/ttyUSB0"
                                 << "";
    // A value that is a path is returned as it stands, even though it is not in the detected list.
    QTest::addRow("device path") << "/dev/ttyS4"
                                 << "/dev/ttyS4"
                                 << "";
    QTest::addRow("zero") << "0"
                          << "" << range;
    QTest::addRow("seventeen") << "17"
                               << "" << range;
    QTest::addRow("text") << "COM3"
                          << "" << range;
    QTest::addRow("not detected") << "3"
                                  << ""
                                  << "! Es ist kein Scanner angeschlossen!";
}

void TestScanSettings::portField()
{
    QFETCH(QString, field);
    QFETCH(QString, device);
    QFETCH(QString, message);
    const auto path = scannerDevicePath(field, {"/dev/ttyACM0", "/dev/ttyUSB0"});
    QCOMPARE(path.valueOr(QString()), device);
    // Prefixing "! " lets the rows use the same form the prompt shows for errors; an empty message
    // means success.
    QCOMPARE(path ? QString() : "! " + path.errorText(), message);
}

void TestScanSettings::detectsPorts()
{
    QTemporaryDir temp;
    QDir dev(temp.filePath("dev"));
    QVERIFY(dev.mkpath("serial/by-id"));
    // Of these devices only ttyS0 has no link, fixed name or vendor entry, and it is the one
    // absent from the expected list.
    for (const char *name : {"ttyUSB0", "ttyACM10", "ttyACM2", "ttyS0", "ttyACM1"}) {
        QFile file(dev.filePath(name));
        QVERIFY(file.open(QIODevice::WriteOnly));
    }
    QVERIFY(QFile::link("../../ttyACM2", dev.filePath("serial/by-id/usb-Opticon_OPN2001-if00")));
    QVERIFY(QFile::link("../../ttyUSB0", dev.filePath("serial/by-id/usb-FTDI_FT232R-if00-port0")));
    // The udev rule's fixed name of a scanner that has no by-id link.
    QVERIFY(QFile::link("ttyACM1", dev.filePath("opn2001")));
    // sysfs: ttyACM10 is an interface of a USB device with Opticon's vendor id.
    QDir sys(temp.filePath("sys"));
    QVERIFY(sys.mkpath("devices/usb1/1-2/1-2:1.0") && sys.mkpath("class/tty/ttyACM10"));
    QFile vendor(sys.filePath("devices/usb1/1-2/idVendor"));
    QVERIFY(vendor.open(QIODevice::WriteOnly));
    vendor.write("065a\n");
    vendor.close();
    QVERIFY(QFile::link("../../../devices/usb1/1-2/1-2:1.0", sys.filePath("class/tty/ttyACM10/device")));

    // Targets are compared in canonical form because the temporary directory itself may sit behind
    // a symbolic link.
    const QString base = QFileInfo(dev.path()).canonicalFilePath() + '/';
    using tekvora::platform::SerialPort;
    // Each entry is link path, resolved device and a scanner flag. By-id links come first in name
    // order, then the fixed name, then devices found only through sysfs; only the other adapter is
    // flagged false.
    QCOMPARE(tekvora::platform::detectSerialPortList(dev.path(), sys.path()),
             (QList<SerialPort>{{dev.path() + "/serial/by-id/usb-FTDI_FT232R-if00-port0", base + "ttyUSB0", false},
                                {dev.path() + "/serial/by-id/usb-Opticon_OPN2001-if00", base + "ttyACM2", true},
                                {dev.path() + "/opn2001", base + "ttyACM1", true},
                                {base + "ttyACM10", base + "ttyACM10", true}}));
    // The n-th port rule counts in the same order.
    QCOMPARE(tekvora::platform::detectSerialPorts(dev.path()),
             QStringList({base + "ttyUSB0", base + "ttyACM2", base + "ttyACM1", base + "ttyACM10"}));
}

void TestScanSettings::scannerPortOnOpening_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<bool>("opticonDetected");
    QTest::addColumn<QString>("port"); // empty: the field stays

    QTest::addRow("number of a detected port stays") << "2" << true << "";
    QTest::addRow("existing path stays") << "/dev/null" << true << "";
    QTest::addRow("number beyond the detected: the Opticon") << "4" << true << "/dev/serial/by-id/usb-Opticon";
    QTest::addRow("missing path: the Opticon") << "/dev/ttyACM7" << true << "/dev/serial/by-id/usb-Opticon";
    QTest::addRow("empty: the Opticon") << "" << true << "/dev/serial/by-id/usb-Opticon";
    QTest::addRow("no Opticon: stays") << "4" << false << "";
}

void TestScanSettings::scannerPortOnOpening()
{
    QFETCH(QString, field);
    QFETCH(bool, opticonDetected);
    QFETCH(QString, port);
    const QList<tekvora::platform::SerialPort> ports{
        {"/dev/ttyUSB0", "/dev/ttyUSB0", false}, {"/dev/serial/by-id/usb-Opticon", "/dev/ttyACM0", opticonDetected}};
    // No value means the field stays, as for a number within the two detected ports or an existing
    // path. Otherwise the link path of the port flagged as scanner is proposed; without such a
    // port the field stays.
    QCOMPARE(detectedScannerPort(field, ports).value_or(QString()), port);
}

QTEST_GUILESS_MAIN(TestScanSettings)
#include "TestScanSettings.moc"
