/*
 * Runs the command-line program's init command in a fresh root per case, using runCli with an
 * isolated environment. It then inspects the exit code, the printed text, the version file and the
 * directories on disk. Client directories and version 125 stores come from the upgrade fixture.
 * The cases cover creating a new client, upgrading with backup copies kept or deleted, refusing to
 * touch a broken store, and refusing to act on a planted upgrade journal.
 */
#include "UpgradeFixture.h"

#include "app/VersionFile.h"
#include "db/ClientUpgrade.h"
#include "support/CliRun.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

using namespace tekvora;
namespace fx = tekvora::test::upgradefixture;

/// "tekvora-cli init": the database check and upgrade without windows.
class TestInitUpgrade : public QObject
{
    Q_OBJECT

private:
    using Result = test::CliRun;

    // Builds the arguments as --root ROOT, then any flags, then init, so flags always come before
    // the command.
    static Result init(const QString &root, const QStringList &flags = {})
    {
        return test::runCli(QStringList{QStringLiteral("--root"), root} + flags + QStringList{"init"},
                            test::isolatedEnvironment(root));
    }

private slots:
    void createsANewClient()
    {
        QTemporaryDir root;
        const app::ClientDirs dirs = fx::clientDirs(root.path() + u'/');
        const Result result = init(dirs.root());
        QCOMPARE(result.exitCode, 0);
        QVERIFY(
            result.out.contains(QStringLiteral("\nAnpassung der Datenbanken:\nNeuer Mandant 0001 wird angelegt.\n")));
        QVERIFY(result.out.contains(QStringLiteral("Datenbanken werden angelegt.\n")));
        // A new client is written at version 126 and gets a Data0001_000 directory.
        QCOMPARE(app::readDatabaseVersion(dirs), 126);
        QVERIFY(QFileInfo(dirs.root() + QStringLiteral("Data0001_000")).isDir());

        // A second run finds the store current and prints no adjustment section.
        const Result again = init(dirs.root());
        QCOMPARE(again.exitCode, 0);
        QVERIFY(!again.out.contains(QStringLiteral("Anpassung")));
    }

    void backupCopiesFollowTheFlag_data()
    {
        QTest::addColumn<QStringList>("flags");
        QTest::addColumn<bool>("kept");
        QTest::addRow("no flag keeps them") << QStringList() << true;
        QTest::addRow("--no keeps them") << QStringList({"--no"}) << true;
        // Only --yes removes the Data0001_125 copy made while upgrading from version 125.
        QTest::addRow("--yes deletes them") << QStringList({"--yes"}) << false;
    }

    void backupCopiesFollowTheFlag()
    {
        QFETCH(QStringList, flags);
        QFETCH(bool, kept);
        QTemporaryDir root;
        const app::ClientDirs dirs = fx::clientDirs(root.path() + u'/');
        fx::writeVersion125Client(dirs);
        const Result result = init(dirs.root(), flags);
        QCOMPARE(result.exitCode, 0);
        // The upgrade output must list Personal with a count of 3.
        QVERIFY(result.out.contains(QStringLiteral("\n  Personal:           3\n")));
        QCOMPARE(app::readDatabaseVersion(dirs), 126);
        QCOMPARE(QFileInfo(dirs.root() + QStringLiteral("Data0001_125")).isDir(), kept);
    }

    void failureEndsWithExitCode1()
    {
        QTemporaryDir root;
        const app::ClientDirs dirs = fx::clientDirs(root.path() + u'/');
        // A store file of 4096 'x' bytes with version 125 cannot be opened, so init must exit with
        // 1 and leave the file byte for byte unchanged.
        fx::writeTextFile(dirs.dataDir() + QStringLiteral("Tekvora.sqlite"), QByteArray(4096, 'x'));
        fx::writeTextFile(dirs.versionFile(), "125");
        const Result result = init(dirs.root());
        QCOMPARE(result.exitCode, 1);
        QVERIFY(result.err.contains(QStringLiteral("Datenbank SrcDB kann nicht in\n")));
        QVERIFY(result.err.endsWith(QStringLiteral("Datenbanken können nicht erzeugt/angepasst werden!\n")));
        QCOMPARE(fx::readFile(dirs.dataDir() + QStringLiteral("Tekvora.sqlite")), QByteArray(4096, 'x'));
    }

    // "@" stands for the root, "^" for a directory outside it holding a file.
    void plantedJournalChangesNothing_data()
    {
        QTest::addColumn<QString>("journal");
        QTest::addColumn<QString>("emptyDir");

        // Each row plants a journal whose copy path, stage or versions do not fit a resumable
        // upgrade. A non-empty emptyDir is created first, so the named copy exists but holds
        // nothing.
        QTest::addRow("copy being made, naming the data directory")
            << "Version=125\nNeu=0\nSicherung=@Data0001/\nStand=1\n"
            << QString();
        QTest::addRow("copy being made, naming a directory outside the root")
            << "Version=125\nNeu=0\nSicherung=^/\nStand=1\n"
            << QString();
        QTest::addRow("copy recorded, naming a directory outside the root")
            << "Version=125\nNeu=0\nSicherung=^/\nStand=2\n"
            << QString();
        QTest::addRow("copy recorded, but empty") << "Version=125\nNeu=0\nSicherung=@Data0001_125/\nStand=2\n"
                                                  << "Data0001_125";
        QTest::addRow("copy of another version") << "Version=124\nNeu=0\nSicherung=@Data0001_125/\nStand=2\n"
                                                 << "Data0001_125";
        QTest::addRow("new client over a working store") << "Version=0\nNeu=1\nSicherung=@Data0001_000/\nStand=2\n"
                                                         << "Data0001_000";
        QTest::addRow("upgrade from the current version") << "Version=126\nNeu=0\nSicherung=@Data0001_126/\nStand=2\n"
                                                          << "Data0001_126";
        QTest::addRow("path around the copy") << "Version=125\nNeu=0\nSicherung=@Data0001_125/../Data0001/\nStand=2\n"
                                              << "Data0001_125";
    }

    void plantedJournalChangesNothing()
    {
        QFETCH(QString, journal);
        QFETCH(QString, emptyDir);
        QTemporaryDir root;
        QTemporaryDir outside;
        const app::ClientDirs dirs = fx::clientDirs(root.path() + u'/');
        fx::writeVersion125Client(dirs);
        // A first upgrade with --yes brings the store to version 126 and removes its copy before
        // the journal is planted.
        QCOMPARE(init(dirs.root(), {"--yes"}).exitCode, 0);
        if (!emptyDir.isEmpty())
            QVERIFY(QDir().mkpath(dirs.root() + emptyDir));
        fx::writeTextFile(outside.filePath(QStringLiteral("keep.txt")), "keep");
        const QString journalFile = db::ClientUpgrade::journalFile(dirs);
        // '@' and '^' in the row are replaced with the real root and outside paths before the
        // journal is written.
        fx::writeTextFile(journalFile, journal.replace(u'@', dirs.root()).replace(u'^', outside.path()).toUtf8());

        // Snapshot of every file below the data directory, compared after the refused run to show
        // that nothing was written there.
        QMap<QString, QByteArray> before;
        for (const QString &file : fx::filesBelow(dirs.dataDir()))
            before.insert(file, fx::readFile(dirs.dataDir() + file));
        const Result result = init(dirs.root(), {"--yes"});
        QCOMPARE(result.exitCode, 1);
        QVERIFY2(result.err.contains(QStringLiteral("einer unterbrochenen Aktualisierung wird nicht ausgeführt")),
                 qPrintable(result.err));
        QMap<QString, QByteArray> after;
        for (const QString &file : fx::filesBelow(dirs.dataDir()))
            after.insert(file, fx::readFile(dirs.dataDir() + file));
        QCOMPARE(after, before);
        QCOMPARE(fx::readFile(outside.filePath(QStringLiteral("keep.txt"))), QByteArray("keep"));
        // The journal itself must still exist after the refused run.
        QVERIFY(QFileInfo::exists(journalFile));
    }
};

QTEST_GUILESS_MAIN(TestInitUpgrade)
#include "TestInitUpgrade.moc"
