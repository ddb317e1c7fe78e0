/*
 * Checks that a restore killed at any of its steps leaves the client whole after the next start.
 * Each pass builds a new client, makes a complete backup and then changes the client. An
 * uninterrupted restore of a copied twin gives the expected restored files and also counts the
 * steps. A child process then restores the real client and stops at step crashAt.
 * prepareClientDirs runs as it would on the next start, and afterwards the client's files must
 * equal either the old set or the restored set. The journal must also be gone, no prompt or
 * message may appear, and the store must open.
 */
#include "BackupFixture.h"
#include "UpgradeFixture.h"
#include "support/PresetPrompt.h"
#include "support/RecordingProgress.h"

#include "app/ClientSetup.h"
#include "app/FileUtils.h"
#include "app/PrivateDir.h"
#include "backup/ArchiveRestore.h"
#include "backup/BackupRun.h"
#include "db/Database.h"

#include <QProcess>
#include <QTest>

using namespace tekvora;
using namespace tekvora::backup;
namespace fx = tekvora::test::upgradefixture;

/// Kills a restore at every one of its steps - while files are expanded, after staging, inside the
/// swap, before the store is opened again - and starts the program's preparation of the client
/// again: the client's directories must then be all old or all restored, and the store must open.
class TestRestoreCrash : public QObject
{
    Q_OBJECT

private slots:
    void crashAtEveryStep();

private:
    /// The files of the client's backed-up directories, relative to the root.
    static QMap<QString, QByteArray> clientFiles(const app::ClientDirs &dirs)
    {
        QMap<QString, QByteArray> files;
        // Keys are the directory name plus the path inside it, so files from different backed-up
        // directories cannot collide.
        for (const QString &dir : dirs.backupScopeDirs(app::BackupScope::Complete))
            for (const auto &[path, content] : test::BackupFixture::files(dir).asKeyValueRange())
                files.insert(QDir(dir).dirName() + u'/' + path, content);
        return files;
    }

    /// A client with a backup of everything, changed after the backup.
    static QString prepare(const test::BackupFixture &fixture)
    {
        BackupRequest request;
        request.kind = app::BackupScope::Complete;
        request.started = QDateTime(QDate(2006, 1, 31), QTime(14, 7, 9));
        BackupRun run(fixture.dirs, request);
        test::PresetPrompt prompt;
        test::RecordingProgress progress;
        if (!runBackup(run, prompt, progress))
            return {};
        // Changing a store row, adding two files and changing one makes the restored files differ
        // from the old ones, which crashAtEveryStep checks.
        fx::exec(fixture.dirs.dataDir(), QStringLiteral("UPDATE Personal SET P_Name1 = 'nach der Sicherung'"));
        fixture.write(QStringLiteral("Data0001/Neu.db"), "new");
        fixture.write(QStringLiteral("IMEX0001/Objekt.imp"), "changed");
        fixture.write(QStringLiteral("Tbst0001/Text2.rtf"), "new");
        return run.archivePath();
    }

    /// The restored files, by an uninterrupted restore of a twin of the client.
    static QMap<QString, QByteArray> restoredFiles(const test::BackupFixture &fixture, const QString &archive,
                                                   int *steps)
    {
        QTemporaryDir twinRoot;
        test::PresetPrompt prompt;
        // The restore runs on a copy so the fixture is left as prepared. twinRoot is deleted only
        // when the function returns, after clientFiles has read the twin.
        if (!app::copyTree(fixture.root(), twinRoot.path()))
            return {};
        const app::ClientDirs twin = fx::clientDirs(twinRoot.path() + u'/');
        test::RecordingProgress progress;
        ArchiveRestore restore(twin, prompt, progress);
        int counted = 0;
        // Every step of the restore and of its directory swap adds one to the count, which gives
        // the child the range of steps it can be stopped at.
        restore.stepHook = [&counted](ArchiveRestore::Step) { ++counted; };
        restore.swapStepHook = [&counted](app::DirectorySwap::Step) { ++counted; };
        // The archive path is moved into the twin by taking its path relative to the fixture root.
        const app::Result<int> restored = restore.restore(twin.root() + QDir(fixture.root()).relativeFilePath(archive));
        *steps = counted + (restored ? restored.value() : 0);
        return clientFiles(twin);
    }

    static int runChild(const QString &root, const QString &archive, int crashAt)
    {
        QProcess child;
        // The child gets the root, the archive and the step to stop at as separate arguments.
        child.start(QStringLiteral(RESTORE_CRASH_CHILD), {root, archive, QString::number(crashAt)});
        // After 60 seconds, or on an abnormal exit, the result is -1, which cannot match the
        // expected exit code.
        if (!child.waitForFinished(60000))
            return -1;
        return child.exitStatus() == QProcess::NormalExit ? child.exitCode() : -1;
    }
};

void TestRestoreCrash::crashAtEveryStep()
{
    int steps = 0;
    // steps is still 0 on the first pass, so crashAt == 1 lets that pass run. restoredFiles then
    // sets steps, and that bounds the following passes. Every pass recounts it.
    for (int crashAt = 1; crashAt == 1 || crashAt <= steps; ++crashAt) {
        test::BackupFixture fixture;
        const QString archive = prepare(fixture);
        QVERIFY(!archive.isEmpty());
        const QMap<QString, QByteArray> old = clientFiles(fixture.dirs);
        const QMap<QString, QByteArray> restored = restoredFiles(fixture, archive, &steps);
        // More than 10 steps shows that the hooks fired and that the loop covers the stages inside
        // the swap.
        QVERIFY(steps > 10);
        QVERIFY(restored != old);

        QCOMPARE(runChild(fixture.root(), archive, crashAt), 3);
        // The next start.
        app::ClientDirs dirs = fixture.dirs;
        app::PrivateDir privateDir;
        test::PresetPrompt prompt;
        const app::Result<QStringList> prepared = app::prepareClientDirs(dirs, privateDir, prompt);
        QVERIFY2(prepared, qPrintable(prepared.errorText()));
        // A repaired client must come back without messages and without asking anything.
        QVERIFY2(prepared.value().isEmpty(), qPrintable(prepared.value().join(u'\n')));
        QVERIFY2(prompt.shown.isEmpty(), qPrintable(prompt.shown.join(u'\n')));

        const QMap<QString, QByteArray> now = clientFiles(dirs);
        const QString where = QStringLiteral("crash at step %1").arg(crashAt);
        // A mix of old and restored files fails, whichever step the crash hit.
        QVERIFY2(now == old || now == restored, qPrintable(where));
        QVERIFY2(!QFileInfo::exists(dirs.restoreJournalFile()), qPrintable(where));
        // The store is opened under its own connection name and closed again, so the next pass
        // starts with no open connection.
        const app::Result<void> opened = db::openDatabase(QStringLiteral("Crash"), dirs.dataDir());
        QVERIFY2(opened.ok(), qPrintable(where + u' ' + opened.errorText()));
        db::closeDatabase(QStringLiteral("Crash"));
    }
}

QTEST_GUILESS_MAIN(TestRestoreCrash)
#include "TestRestoreCrash.moc"
