/*
 * Qt Test cases for prepareClientDirs and deriveClientDirs on temporary directories. They check
 * which directories a fresh root gets, which creation failures are fatal and which only yield
 * messages, and how PrivateDir picks a numbered Priv directory below Privates. PresetPrompt
 * records any prompt shown, so the tests can assert that none was. prepareClientDirs returns a
 * Result whose value lists the non-fatal messages; on a fatal failure the messages are in
 * errorText instead.
 */
#include "app/ClientDirs.h"
#include "app/ClientSetup.h"
#include "app/PrivateDir.h"
#include "app/TextFile.h"
#include "support/PresetPrompt.h"

#include <QDir>
#include <QLockFile>
#include <QTemporaryDir>
#include <QTest>

using namespace tekvora::app;
using tekvora::test::PresetPrompt;

class TestClientSetup : public QObject
{
    Q_OBJECT

private slots:
    void freshRootGetsTheDirectorySet();
    void derivationCreatesOnlyItsDirectories();
    void dataDirectoryThatCannotBeCreatedIsFatal();
    void otherDirectoriesOnlyTell();
    void privateDirectorySkipsARunningCopy();
    void privateDirectoryOfAnEndedCopyIsReused();
    void privateDirectoryStaysWithinAProcess();
};

void TestClientSetup::freshRootGetsTheDirectorySet()
{
    QTemporaryDir temp;
    ClientDirs dirs(temp.path() + "/root", 1, temp.path() + "/cfg");
    PrivateDir privateDir;
    PresetPrompt prompt;

    const Result<QStringList> prepared = prepareClientDirs(dirs, privateDir, prompt);
    QVERIFY2(prepared, qPrintable(prepared.errorText()));
    QCOMPARE(prepared.value(), QStringList());
    QCOMPARE(prompt.shown, QStringList());
    for (const char *name :
         {"Netdir", "Privates/Priv0001", "Data0001", "DTBU0001", "IMEX0001", "QRFD0001", "Scan0001", "Temp", "Sounds"})
        QVERIFY2(QFileInfo(dirs.root() + name).isDir(), name);
    // Preparation does not create the text block directory, unlike the other numbered directories.
    QVERIFY(!QFileInfo::exists(dirs.textBlockDir()));
    QCOMPARE(dirs.privateDir(), dirs.root() + "Privates/Priv0001/");
    // The paths file holds two lines, the export directory (home) and the backup directory;
    // reading up to three lines shows there is no third.
    QCOMPARE(readTextLines(dirs.pathsFile(), 3).value(),
             (QStringList{QDir::homePath() + "/", dirs.defaultBackupDir()}));
    QCOMPARE(dirs.backupDir(), dirs.defaultBackupDir());
}

void TestClientSetup::derivationCreatesOnlyItsDirectories()
{
    QTemporaryDir temp;
    ClientDirs dirs(temp.path(), 1, temp.path() + "/cfg");
    PrivateDir privateDir;
    deriveClientDirs(dirs, privateDir);
    const QStringList created = QDir(temp.path()).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
    // deriveClientDirs alone creates only these entries, listed by name; the Data, DTBU and QRFD
    // directories and the paths file come from prepareClientDirs.
    QCOMPARE(created, (QStringList{"IMEX0001", "Netdir", "Privates", "Scan0001", "Sounds", "Temp"}));
}

void TestClientSetup::dataDirectoryThatCannotBeCreatedIsFatal()
{
    QTemporaryDir temp;
    // A plain file at the root path makes every directory creation below it fail.
    QFile blocker(temp.path() + "/root");
    QVERIFY(blocker.open(QIODevice::WriteOnly)); // a file where the root should be
    blocker.close();
    ClientDirs dirs(blocker.fileName(), 1, temp.path() + "/cfg");
    PrivateDir privateDir;
    PresetPrompt prompt;

    // Both the Netdir and the Data failures appear, joined by a blank line, so preparation goes on
    // past the first failure before reporting an error.
    QCOMPARE(prepareClientDirs(dirs, privateDir, prompt).errorText(), "Das Verzeichnis\n" + dirs.netDir()
                                                                          + "\nkonnte nicht angelegt werden.\n\n"
                                                                            "Das Verzeichnis\n"
                                                                          + dirs.dataDir()
                                                                          + "\nkonnte nicht angelegt werden.");
    QCOMPARE(prompt.shown, QStringList());
    // No paths file is written when preparation fails.
    QVERIFY(!QFileInfo::exists(dirs.pathsFile()));
}

void TestClientSetup::otherDirectoriesOnlyTell()
{
    QTemporaryDir temp;
    ClientDirs dirs(temp.path(), 1, temp.path() + "/cfg");
    // chopped(1) drops the trailing slash, so a file takes the name of the QRFD0001 directory.
    QFile blocker(dirs.printFormDir().chopped(1));
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    PrivateDir privateDir;
    PresetPrompt prompt;

    // That failure only lands in the message list and the result still holds a value; on an error,
    // valueOr would give an empty list and the comparison would fail.
    QCOMPARE(prepareClientDirs(dirs, privateDir, prompt).valueOr({}),
             QStringList{"Das Verzeichnis\n" + dirs.printFormDir() + "\nkonnte nicht angelegt werden."});
}

void TestClientSetup::privateDirectorySkipsARunningCopy()
{
    QTemporaryDir temp;
    ClientDirs dirs(temp.path(), 1, temp.path() + "/cfg");
    QVERIFY(QDir().mkpath(dirs.privatesDir() + "Priv0001"));
    // A held lock in Priv0001 stands for another running copy; deriveClientDirs must take Priv0002
    // and leave that copy's files alone.
    QLockFile otherCopy(dirs.privatesDir() + "Priv0001/" + PrivateDir::lockFileName());
    QVERIFY(otherCopy.tryLock(0));
    QFile work(dirs.privatesDir() + "Priv0001/work.tmp");
    QVERIFY(work.open(QIODevice::WriteOnly));
    work.close();

    PrivateDir privateDir;
    deriveClientDirs(dirs, privateDir);
    QCOMPARE(dirs.privateDir(), dirs.privatesDir() + "Priv0002/");
    QVERIFY(QFile::exists(work.fileName()));
}

void TestClientSetup::privateDirectoryOfAnEndedCopyIsReused()
{
    QTemporaryDir temp;
    ClientDirs dirs(temp.path(), 1, temp.path() + "/cfg");
    const QString left = dirs.privatesDir() + "Priv0001/";
    QVERIFY(QDir().mkpath(left + "sub"));
    QFile leftover(left + "sub/PDOXUSRS.LCK");
    QVERIFY(leftover.open(QIODevice::WriteOnly));
    leftover.close();
    // Priv0001 has no held lock but holds a nested stale lock file and a symbolic link out of the
    // directory; all of it is removed, and only the new lock file remains.
    QVERIFY(QFile::link(temp.path(), left + "link-out"));

    PrivateDir privateDir;
    deriveClientDirs(dirs, privateDir);
    QCOMPARE(dirs.privateDir(), left);
    QCOMPARE(QDir(left).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
             QStringList{PrivateDir::lockFileName()});
    // Netdir below the link's target survives, so the clean-up removes the link itself rather than
    // what it points to.
    QVERIFY(QFileInfo(dirs.netDir()).isDir()); // the link's target was not touched
}

void TestClientSetup::privateDirectoryStaysWithinAProcess()
{
    QTemporaryDir temp;
    ClientDirs dirs(temp.path(), 1, temp.path() + "/cfg");
    PrivateDir privateDir;
    deriveClientDirs(dirs, privateDir);
    // Deriving twice with the same PrivateDir keeps Priv0001 instead of taking a second directory.
    deriveClientDirs(dirs, privateDir);
    QCOMPARE(dirs.privateDir(), dirs.privatesDir() + "Priv0001/");

    PrivateDir second;
    // A second PrivateDir in the same process skips Priv0001 while it is held; after release, the
    // next acquire gets Priv0001 back.
    QVERIFY(second.acquire(dirs.privatesDir()));
    QCOMPARE(second.path(), dirs.privatesDir() + "Priv0002/");
    privateDir.release();
    PrivateDir third;
    QVERIFY(third.acquire(dirs.privatesDir()));
    QCOMPARE(third.path(), dirs.privatesDir() + "Priv0001/");
}

QTEST_GUILESS_MAIN(TestClientSetup)
#include "TestClientSetup.moc"
