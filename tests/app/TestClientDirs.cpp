/*
 * Qt Test cases for the client's directory functions. They cover how programRoot picks the data
 * root from an explicit path, TEKVORA_ROOT and XDG_DATA_HOME, where the settings and demo
 * directories go, the fixed names of the ClientDirs directory set, the backup scopes, the sound
 * file table, and how resourcePath falls back between the root and an installation directory. Most
 * cases are data-driven: each _data slot fills a table, and the matching slot runs once per row.
 * The environment tests change the process environment with qputenv and leave TEKVORA_ROOT and
 * XDG_DATA_HOME set afterwards.
 */
#include "app/ClientDirs.h"
#include "app/ProgramRoot.h"
#include "app/ResourceFiles.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

using namespace tekvora::app;

class TestClientDirs : public QObject
{
    Q_OBJECT

private slots:
    void rootResolution_data();
    void rootResolution();
    void settingsDirectoryFollowsXdg();
    void demoBesideTheDataRoot_data();
    void demoBesideTheDataRoot();
    void directorySet();
    void backupScopes();
    void soundFiles_data();
    void soundFiles();
    void resourcesFromRootOrInstallation_data();
    void resourcesFromRootOrInstallation();
};

void TestClientDirs::rootResolution_data()
{
    QTest::addColumn<QString>("explicitRoot");
    QTest::addColumn<QString>("tekvoraRoot");
    QTest::addColumn<QString>("xdgDataHome");
    QTest::addColumn<QString>("expected");

    const QString home = QDir::homePath();
    // The rows show the order: a non-blank explicit root beats TEKVORA_ROOT, which beats an
    // absolute XDG_DATA_HOME, which beats the home default; every result is cleaned and ends with
    // a slash.
    QTest::addRow("explicit wins") << "/srv/tv/"
                                   << "/env/root"
                                   << "/xdg"
                                   << "/srv/tv/";
    // Example: /srv//tv/../tv2 loses the double slash and the .. step and becomes /srv/tv2/.
    QTest::addRow("explicit cleaned") << "/srv//tv/../tv2"
                                      << ""
                                      << ""
                                      << "/srv/tv2/";
    // A relative explicit root is made absolute against the current directory.
    QTest::addRow("explicit relative") << "rel"
                                       << ""
                                       << "" << QDir::currentPath() + "/rel/";
    QTest::addRow("environment") << ""
                                 << "/env/root"
                                 << "/xdg"
                                 << "/env/root/";
    // An explicit root of only spaces counts as none, so the environment decides.
    QTest::addRow("blank explicit") << "  "
                                    << "/env/root"
                                    << ""
                                    << "/env/root/";
    QTest::addRow("xdg data home") << ""
                                   << ""
                                   << "/xdg"
                                   << "/xdg/tekvora/";
    // A relative XDG_DATA_HOME is ignored, as the XDG base directory rules require, and the home
    // default is used.
    QTest::addRow("relative xdg ignored") << ""
                                          << ""
                                          << "xdg" << home + "/.local/share/tekvora/";
    QTest::addRow("default") << ""
                             << ""
                             << "" << home + "/.local/share/tekvora/";
}

void TestClientDirs::rootResolution()
{
    QFETCH(QString, explicitRoot);
    QFETCH(QString, tekvoraRoot);
    QFETCH(QString, xdgDataHome);
    QFETCH(QString, expected);

    // Empty strings are set rather than unsetting the variables, so the rows also show that an
    // empty variable counts as absent.
    qputenv("TEKVORA_ROOT", tekvoraRoot.toUtf8());
    qputenv("XDG_DATA_HOME", xdgDataHome.toUtf8());
    QCOMPARE(programRoot(explicitRoot), expected);
}

void TestClientDirs::settingsDirectoryFollowsXdg()
{
    qputenv("XDG_CONFIG_HOME", "/cfg");
    QCOMPARE(settingsDirectory(), QStringLiteral("/cfg/tekvora/"));
    // The demo settings directory is the settings directory with a -demo suffix.
    QCOMPARE(demoSettingsDirectory(), QStringLiteral("/cfg/tekvora-demo/"));
    qunsetenv("XDG_CONFIG_HOME");
    // With XDG_CONFIG_HOME unset, both fall back to .config below the home directory.
    QCOMPARE(settingsDirectory(), QDir::homePath() + "/.config/tekvora/");
    QCOMPARE(demoSettingsDirectory(), QDir::homePath() + "/.config/tekvora-demo/");
}

void TestClientDirs::demoBesideTheDataRoot_data()
{
    QTest::addColumn<QString>("dataRoot");
    QTest::addColumn<QString>("expected");

    // The demo root is a sibling of the data root: the parent of its last element plus
    // tekvora-demo/.
    QTest::addRow("default root") << QDir::homePath() + "/.local/share/tekvora/"
                                  << QDir::homePath() + "/.local/share/tekvora-demo/";
    QTest::addRow("without slash") << "/srv/tv"
                                   << "/srv/tekvora-demo/";
    QTest::addRow("not cleaned") << "/srv//tv/../tv2/"
                                 << "/srv/tekvora-demo/";
    // At /data the parent is the top, and / has no parent above it, so both give /tekvora-demo/.
    QTest::addRow("below the top") << "/data"
                                   << "/tekvora-demo/";
    QTest::addRow("the top itself") << "/"
                                    << "/tekvora-demo/";
    // A relative data root is resolved against the current directory first.
    QTest::addRow("relative") << "rel/tv" << QDir::currentPath() + "/rel/tekvora-demo/";
}

void TestClientDirs::demoBesideTheDataRoot()
{
    QFETCH(QString, dataRoot);
    QFETCH(QString, expected);
    QCOMPARE(demoRoot(dataRoot), expected);
}

void TestClientDirs::directorySet()
{
    // Client number 1 gives the four-digit suffix 0001 on the numbered directories, while the
    // template accessors use 0000.
    const ClientDirs dirs(QStringLiteral("/r"), 1, QStringLiteral("/cfg/tekvora"));
    QCOMPARE(dirs.root(), QStringLiteral("/r/"));
    QCOMPARE(dirs.netDir(), QStringLiteral("/r/Netdir/"));
    QCOMPARE(dirs.privatesDir(), QStringLiteral("/r/Privates/"));
    // privateDir stays empty on a fresh ClientDirs; it is set only once a private directory is
    // acquired.
    QCOMPARE(dirs.privateDir(), QString());
    QCOMPARE(dirs.dataDir(), QStringLiteral("/r/Data0001/"));
    QCOMPARE(dirs.templateDataDir(), QStringLiteral("/r/Data0000/"));
    QCOMPARE(dirs.defaultBackupDir(), QStringLiteral("/r/DTBU0001/"));
    QCOMPARE(dirs.imexDir(), QStringLiteral("/r/IMEX0001/"));
    QCOMPARE(dirs.templateImexDir(), QStringLiteral("/r/IMEX0000/"));
    QCOMPARE(dirs.printFormDir(), QStringLiteral("/r/QRFD0001/"));
    QCOMPARE(dirs.templatePrintFormDir(), QStringLiteral("/r/QRFD0000/"));
    QCOMPARE(dirs.textBlockDir(), QStringLiteral("/r/Tbst0001/"));
    QCOMPARE(dirs.scanDir(), QStringLiteral("/r/Scan0001/"));
    QCOMPARE(dirs.tempDir(), QStringLiteral("/r/Temp/"));
    QCOMPARE(dirs.soundDir(), QStringLiteral("/r/Sounds/"));
    QCOMPARE(dirs.manualPage(kManualPageSites), QStringLiteral("/r/Handbuch/Html/objekte.html"));
    QCOMPARE(dirs.pathsFile(), QStringLiteral("/r/Pfade.0001"));
    QCOMPARE(dirs.defaultFontFile(), QStringLiteral("/r/Deffont.txt"));
    QCOMPARE(dirs.versionFile(), QStringLiteral("/r/Data0001/Version.Dat"));
    // The settings files lie in the settings directory passed to the constructor, not below the
    // root.
    QCOMPARE(dirs.settingsFile(), QStringLiteral("/cfg/tekvora/TV9001.ini"));
    QCOMPARE(dirs.designerSettingsFile(), QStringLiteral("/cfg/tekvora/TVX302.ini"));
    QCOMPARE(dirs.backupDir(), dirs.defaultBackupDir());
    // With no paths file read, the backup directory is DTBU0001 and the export directory is the
    // home directory.
    QCOMPARE(dirs.exportDir(), QDir::homePath() + "/");
    // Example: client 12 gives Data0012, the number zero-padded to four digits.
    QCOMPARE(ClientDirs(QStringLiteral("/r"), 12).dataDir(), QStringLiteral("/r/Data0012/"));
}

void TestClientDirs::backupScopes()
{
    const ClientDirs dirs(QStringLiteral("/r"), 1, QStringLiteral("/cfg"));
    // The scope lists differ in content and order: Auxiliary leaves the data directory out, and
    // Complete puts it first.
    QCOMPARE(dirs.backupScopeDirs(BackupScope::Movement), QStringList{"/r/Data0001/"});
    QCOMPARE(dirs.backupScopeDirs(BackupScope::Auxiliary),
             (QStringList{"/r/Tbst0001/", "/r/QRFD0001/", "/r/Scan0001/", "/r/IMEX0001/"}));
    QCOMPARE(dirs.backupScopeDirs(BackupScope::Complete),
             (QStringList{"/r/Data0001/", "/r/QRFD0001/", "/r/Scan0001/", "/r/Tbst0001/", "/r/IMEX0001/"}));
    // backupScopeDir counts from 0 in that list, so index 4 of Complete is its fifth entry,
    // IMEX0001; index 1 is past Movement's single entry and gives an empty string.
    QCOMPARE(dirs.backupScopeDir(BackupScope::Complete, 4), QStringLiteral("/r/IMEX0001/"));
    QCOMPARE(dirs.backupScopeDir(BackupScope::Movement, 1), QString());
    QCOMPARE(backupScopeCaption(BackupScope::Auxiliary), QStringLiteral("Hilfsdaten"));
    QCOMPARE(backupScopeLetter(BackupScope::Complete), QLatin1Char('G'));
}

void TestClientDirs::soundFiles_data()
{
    QTest::addColumn<int>("number");
    QTest::addColumn<QString>("file");
    QTest::addRow("0") << 0 << "Ding.wav";
    QTest::addRow("1") << 1 << "notify.wav";
    QTest::addRow("2") << 2 << "chimes.wav";
    QTest::addRow("3") << 3 << "chord.wav";
    // Numbers 0 to 3 each have their own file; 7, outside that table, gives Ding.wav, the same as
    // 0.
    QTest::addRow("7") << 7 << "Ding.wav";
}

void TestClientDirs::soundFiles()
{
    QFETCH(int, number);
    QFETCH(QString, file);
    QCOMPARE(ClientDirs(QStringLiteral("/r"), 1, QStringLiteral("/c")).soundFile(number), "/r/Sounds/" + file);
}

void TestClientDirs::resourcesFromRootOrInstallation_data()
{
    QTest::addColumn<QString>("relativePath");
    QTest::addColumn<bool>("installed");
    QTest::addColumn<QString>("expectedBelow"); // "root" or "share"

    // A file present below the root wins even when installed. Otherwise an existing file or
    // directory below share is used, and a path found nowhere, or any path when not installed, is
    // returned below the root.
    QTest::addRow("own sound wins") << "Sounds/Ding.wav" << true << "root";
    QTest::addRow("installed sound") << "Sounds/notify.wav" << true << "share";
    QTest::addRow("installed manual page") << "Handbuch/Html/objekte.html" << true << "share";
    QTest::addRow("installed directory") << "Handbuch/Html/" << true << "share";
    QTest::addRow("nowhere: the root's place") << "Sounds/chord.wav" << true << "root";
    QTest::addRow("not installed") << "Sounds/notify.wav" << false << "root";
}

void TestClientDirs::resourcesFromRootOrInstallation()
{
    QFETCH(QString, relativePath);
    QFETCH(bool, installed);
    QFETCH(QString, expectedBelow);

    QTemporaryDir temp;
    const QString root = temp.path() + "/root/";
    const QString share = temp.path() + "/share/tekvora/";
    // Ding.wav exists in both places, notify.wav and the manual page only below share, and
    // chord.wav nowhere.
    for (const QString &file : {root + "Sounds/Ding.wav", share + "Sounds/Ding.wav", share + "Sounds/notify.wav",
                                share + "Handbuch/Html/objekte.html"}) {
        QVERIFY(QDir().mkpath(QFileInfo(file).path()));
        // Opening for writing creates an empty file; the result of open is not checked here.
        QFile(file).open(QIODevice::WriteOnly);
    }
    // An empty share path is how the test models an uninstalled program.
    const QString found = resourcePath(root, relativePath, installed ? share : QString());
    QCOMPARE(found, (expectedBelow == "root" ? root : share) + relativePath);
}

QTEST_GUILESS_MAIN(TestClientDirs)
#include "TestClientDirs.moc"
