/*
 * Checks processing of the marker files in the settings directory. DELTVF90.DSF asks for the
 * window settings files to be removed, and DELTVP90.DSF lists directories to delete, one per line.
 * init builds a ClientDirs over a temporary root, calls protectFromDeletion on that root and puts
 * four ini files into the settings directory. Each test then writes markers and directories and
 * runs resetWindowSettings, processMarkers or registerDirsForDeletion. Expectations cover which
 * files remain, whether a marker stays for a later run, and that directories outside the program's
 * own work areas are refused with the whole tree left unchanged.
 */
#include "app/ClientDirs.h"
#include "app/ClientSetup.h"
#include "app/DeletionGuard.h"
#include "app/PrivateDir.h"
#include "app/SettingsMarkers.h"
#include "TestDataDir.h"

#include <QDir>
#include <QDirIterator>
#include <QTemporaryDir>
#include <QTest>

using namespace tekvora::app;

class TestSettingsMarkers : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void resetWithMarker();
    void pendingResetIsCarriedOut();
    void deletionMarker_data();
    void deletionMarker();
    void foreignDirectoryIsRefused_data();
    void foreignDirectoryIsRefused();
    void brokenDeletionMarker_data();
    void brokenDeletionMarker();
    void liveDataIsNeverRemoved_data();
    void liveDataIsNeverRemoved();
    void registerKeepsLongPathsOnly();

private:
    // Creates the parent directories and writes the file, replacing any content; a failing QVERIFY
    // here returns only from touch, though the test is still reported as failed.
    void touch(const QString &path, const QByteArray &content = {});
    std::unique_ptr<QTemporaryDir> m_temp;
    std::unique_ptr<ClientDirs> m_dirs;
};

void TestSettingsMarkers::touch(const QString &path, const QByteArray &content)
{
    QVERIFY(QDir().mkpath(QFileInfo(path).absolutePath()));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(content);
}

void TestSettingsMarkers::init()
{
    m_temp = std::make_unique<QTemporaryDir>();
    m_dirs = std::make_unique<ClientDirs>(m_temp->path() + "/root", 1, m_temp->path() + "/cfg");
    protectFromDeletion(m_dirs->root());
    // The three TV900x files are expected to go with a reset, while TVX302.ini stays in every
    // case.
    for (const char *name : {"TV9001.ini", "TV9002.ini", "TV9003.ini", "TVX302.ini"})
        touch(m_dirs->settingsDirFile(name));
}

void TestSettingsMarkers::resetWithMarker()
{
    // With the second argument true the reset leaves the DELTVF90.DSF marker behind, and the
    // owner-read-only TV9002.ini is still removed, as the expected listing shows.
    QFile::setPermissions(m_dirs->settingsDirFile("TV9002.ini"), QFileDevice::ReadOwner);
    resetWindowSettings(*m_dirs, true);
    QCOMPARE(QDir(m_dirs->settingsDir()).entryList(QDir::Files, QDir::Name),
             (QStringList{"DELTVF90.DSF", "TVX302.ini"}));
}

void TestSettingsMarkers::pendingResetIsCarriedOut()
{
    // A reset marker already present makes processMarkers remove the TV900x files and then the
    // marker itself.
    touch(m_dirs->settingsDirFile("DELTVF90.DSF"));
    const Result<> processed = processMarkers(*m_dirs);
    QVERIFY2(processed, qPrintable(processed.errorText()));
    QCOMPARE(QDir(m_dirs->settingsDir()).entryList(QDir::Files), QStringList{"TVX302.ini"});
}

// "@" stands for the root; the program's own directories below hold a file each.
void TestSettingsMarkers::deletionMarker_data()
{
    QTest::addColumn<QString>("marker");
    QTest::addColumn<QStringList>("left");
    QTest::addColumn<bool>("markerStays");

    // Directories that survive when a row deletes nothing; Temp/b holds its file one level deeper,
    // in sub.
    const QStringList all{"Temp/a", "Temp/b", "Data0001_125", "Privates/Priv0001/work"};
    QTest::addRow("both removed") << "@Temp/a\r\n@Temp/b\r\n"
                                  << QStringList{"Data0001_125", "Privates/Priv0001/work"} << false;
    QTest::addRow("upgrade copy and private work") << "@Data0001_125/\n@Privates/Priv0001/work\n"
                                                   << QStringList{"Temp/a", "Temp/b"} << false;
    // "/" and "C:\" are skipped as too short, and the line after them is still carried out.
    QTest::addRow("short lines skipped") << "/\r\nC:\\\r\n@Temp/a\r\n"
                                         << QStringList{"Temp/b", "Data0001_125", "Privates/Priv0001/work"} << false;
    // A drive root and a missing directory remove nothing and keep the marker for a later run.
    QTest::addRow("drive root and missing dir") << "C:\\\r\n@Temp/gone\r\n" << all << true;
    // Processing stops at the first line that fails, so Temp/a is kept although listed, and the
    // marker stays.
    QTest::addRow("stops at first failure") << "@Temp/gone\n@Temp/a\n" << all << true;
    // Temp/a is removed before the failure at Temp/gone, while Temp/b after it is kept along with
    // the marker.
    QTest::addRow("last failed") << "@Temp/a\n@Temp/gone\n@Temp/b\n"
                                 << QStringList{"Temp/b", "Data0001_125", "Privates/Priv0001/work"} << true;
    QTest::addRow("empty marker") << "" << all << false;
}

void TestSettingsMarkers::deletionMarker()
{
    QFETCH(QString, marker);
    QFETCH(QStringList, left);
    QFETCH(bool, markerStays);
    const QString root = m_dirs->root();
    for (const char *dir : {"Temp/a", "Temp/b/sub", "Data0001_125", "Privates/Priv0001/work"})
        touch(root + dir + "/file.db");
    // Priv0001 becomes this copy's private directory, which is why its work subdirectory may be
    // deleted; Data0001 is created to check that it survives beside Data0001_125.
    m_dirs->setPrivateDir(root + "Privates/Priv0001");
    QVERIFY(QDir().mkpath(root + "Data0001"));
    const QString markerFile = m_dirs->settingsDirFile("DELTVP90.DSF");
    // QString::replace works in place on the fetched marker text before it is written as UTF-8.
    touch(markerFile, marker.replace("@", root).toUtf8());

    const Result<> processed = processMarkers(*m_dirs);
    QVERIFY2(processed, qPrintable(processed.errorText()));
    for (const char *dir : {"Temp/a", "Temp/b", "Data0001_125", "Privates/Priv0001/work"})
        QVERIFY2(QFileInfo::exists(root + dir) == left.contains(dir), dir);
    QVERIFY(QFileInfo(root + "Data0001").isDir());
    QCOMPARE(QFile::exists(markerFile), markerStays);
}

// "@" stands for the root, "%" for a directory outside it.
void TestSettingsMarkers::foreignDirectoryIsRefused_data()
{
    QTest::addColumn<QString>("listed");
    QTest::addRow("scanner directory") << "@Scan0001";
    QTest::addRow("print forms") << "@QRFD0001";
    QTest::addRow("data directory") << "@Data0001/";
    QTest::addRow("backup directory") << "@DTBU0001";
    QTest::addRow("program root") << "@";
    QTest::addRow("temporary directory itself") << "@Temp";
    QTest::addRow("outside the root") << "%";
    QTest::addRow("relative path") << "Temp/a";
    QTest::addRow("out of the temporary directory") << "@Temp/../Data0001";
    QTest::addRow("link to outside") << "@Temp/outside";
    QTest::addRow("through a link") << "@Temp/outside/sub";
    QTest::addRow("link to the data") << "@Temp/data";
    QTest::addRow("another copy's private directory") << "@Privates/Priv0002";
    QTest::addRow("another client's upgrade copy") << "@Data0002_125";
    QTest::addRow("not an upgrade copy's name") << "@Data0001_12";
}

void TestSettingsMarkers::foreignDirectoryIsRefused()
{
    QFETCH(QString, listed);
    const QString root = m_dirs->root();
    const QString outside = m_temp->path() + "/outside";
    for (const char *dir : {"Scan0001", "QRFD0001", "Data0001", "DTBU0001", "Temp/a", "Privates/Priv0001",
                            "Privates/Priv0002", "Data0002_125", "Data0001_12"})
        touch(root + dir + "/file");
    touch(outside + "/sub/file");
    // Two symbolic links inside Temp: one to a tree outside the root, one to the data directory,
    // so the rows that use them reach foreign directories through the program's own temporary
    // area.
    QVERIFY(QFile::link(outside, root + "Temp/outside"));
    QVERIFY(QFile::link(root + "Data0001", root + "Temp/data"));
    m_dirs->setPrivateDir(root + "Privates/Priv0001");
    listed.replace("@", root).replace("%", outside);
    const QString markerFile = m_dirs->settingsDirFile("DELTVP90.DSF");
    touch(markerFile, (listed + "\r\n").toUtf8());
    // Lists every entry under the temporary tree, hidden and system ones included, sorted so the
    // lists from before and after compare independent of iteration order.
    const auto everything = [&] {
        QStringList found; // the settings directory is in it too
        QDirIterator it(m_temp->path(), QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                        QDirIterator::Subdirectories);
        while (it.hasNext())
            found << it.next();
        found.sort();
        return found;
    };
    const QStringList before = everything();

    const Result<> processed = processMarkers(*m_dirs);
    // A refused line must change nothing anywhere, not even the marker file.
    QCOMPARE(everything(), before);
    // The error names the listed path and the marker file and tells the user how to keep the
    // directory.
    QCOMPARE(processed.errorText(), "Das Verzeichnis " + listed + " wird nicht gelöscht, obwohl die Datei " + markerFile
                                        + " es nennt: Tekvora löscht nur eigene Arbeitsverzeichnisse.\n"
                                          "Entfernen Sie die Datei, wenn das Verzeichnis bleiben soll.");
}

void TestSettingsMarkers::brokenDeletionMarker_data()
{
    QTest::addColumn<QByteArray>("content");
    QFile binary(TEKVORA_TEST_DATA "/app/binary.bin");
    QVERIFY(binary.open(QIODevice::ReadOnly));
    QTest::addRow("binary") << binary.readAll();
    QTest::addRow("huge line") << QByteArray(4 * 1024 * 1024, 'x');
    // Two MiB of empty lines and, above, four MiB in one line check that oversized markers leave
    // the client's data and settings in place.
    QTest::addRow("many lines") << QByteArray(2 * 1024 * 1024, '\n');
}

void TestSettingsMarkers::brokenDeletionMarker()
{
    QFETCH(QByteArray, content);
    touch(m_dirs->root() + "Data0001/keep.db");
    touch(m_dirs->settingsDirFile("DELTVP90.DSF"), content);
    static_cast<void>(processMarkers(*m_dirs)); // refused or not: nothing of the client goes
    QVERIFY(QFile::exists(m_dirs->root() + "Data0001/keep.db"));
    QVERIFY(QFile::exists(m_dirs->settingsDirFile("TV9001.ini")));
}

void TestSettingsMarkers::liveDataIsNeverRemoved_data()
{
    QTest::addColumn<QString>("listed");
    QTest::addColumn<bool>("dataBehindLink");

    QTest::addRow("data directory") << "root/Data0001" << false;
    QTest::addRow("data directory with a slash") << "root/Data0001/" << false;
    QTest::addRow("backup directory") << "root/DTBU0001" << false;
    QTest::addRow("directory holding the store behind a link") << "elsewhere" << true;
}

void TestSettingsMarkers::liveDataIsNeverRemoved()
{
    QFETCH(QString, listed);
    QFETCH(bool, dataBehindLink);
    const QString base = m_temp->path();
    // The store lies in Data0001 itself or, for the link row, in a directory outside the root that
    // Data0001 points to.
    const QString storeDir = dataBehindLink ? base + "/elsewhere" : m_dirs->root() + "Data0001";
    touch(storeDir + "/Tekvora.sqlite", "store");
    if (dataBehindLink) {
        QVERIFY(QDir().mkpath(m_dirs->root()));
        QVERIFY(QFile::link(storeDir, m_dirs->root() + "Data0001"));
    }
    touch(m_dirs->defaultBackupDir() + "G_0001.CC9", "archive");
    PrivateDir privateDir;
    // Client directories are derived from m_dirs and a default PrivateDir before the marker is
    // processed.
    deriveClientDirs(*m_dirs, privateDir);
    const QString markerFile = m_dirs->settingsDirFile("DELTVP90.DSF");
    // Listed paths are relative to the temporary base, so "root/Data0001" becomes base +
    // "/root/Data0001".
    touch(markerFile, (base + "/" + listed + "\r\n").toUtf8());

    static_cast<void>(processMarkers(*m_dirs)); // refused or not: nothing of the client goes
    QVERIFY(QFile::exists(storeDir + "/Tekvora.sqlite"));
    QVERIFY(QFile::exists(m_dirs->defaultBackupDir() + "G_0001.CC9"));
    // The marker stays as well, because its line was not carried out.
    QVERIFY(QFile::exists(markerFile));
}

void TestSettingsMarkers::registerKeepsLongPathsOnly()
{
    // "/srv/alt" is written with a CR LF ending while "C:\" is left out as too short.
    QVERIFY(registerDirsForDeletion(*m_dirs, "/srv/alt", "C:\\"));
    QFile file(m_dirs->settingsDirFile("DELTVP90.DSF"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), QByteArray("/srv/alt\r\n"));
}

QTEST_GUILESS_MAIN(TestSettingsMarkers)
#include "TestSettingsMarkers.moc"
