/*
 * Records the upgrade's step sequence once through stepHook in an in-process run, turns it into a
 * list of crash points, and then handles each point in a fresh temporary client. For each point, a
 * child process runs the upgrade until it stops at that step. A second in-process run then
 * follows, and the test checks the journal file, the database version and the Personal and Firmen
 * rows. Every run uses the same prompt answer, so the child and the restart take the same branches
 * as the recording run.
 */
#include "UpgradeFixture.h"
#include "support/PresetPrompt.h"

#include "app/PrivateDir.h"
#include "app/VersionFile.h"
#include "db/ClientUpgrade.h"
#include "db/UpgradeProgress.h"

#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

using namespace tekvora;
namespace fx = tekvora::test::upgradefixture;

/// Kills the upgrade at every one of its steps and starts again: the second start must either
/// finish the upgrade or find the old data restored, and never lose a record.
class TestUpgradeCrash : public QObject
{
    Q_OBJECT

private:
    // New writes nothing; both Version125 kinds write a version-125 client with three staff
    // records, and the Failing kind also passes true, for which the data table expects the upgrade
    // to fail.
    enum class Client { New, Version125, Version125Failing };

    static void prepare(const app::ClientDirs &dirs, Client client)
    {
        if (client != Client::New)
            fx::writeVersion125Client(dirs, 3, client == Client::Version125Failing);
    }

    /// Exit code of the child: 3 when it was stopped at `crashAt`.
    static int runChild(const QString &root, int crashAt, bool answer)
    {
        QProcess child;
        // The child gets the client root, the 1-based step at which to stop, and the prompt answer
        // as "ja" or "nein".
        child.start(QStringLiteral(UPGRADE_CRASH_CHILD),
                    {root, QString::number(crashAt), answer ? QStringLiteral("ja") : QStringLiteral("nein")});
        // A child that does not finish within 60 seconds counts as -1, so the comparison with 3
        // fails instead of waiting forever.
        if (!child.waitForFinished(60000))
            return -1;
        // An abnormal exit also gives -1; only a normal exit with code 3 passes.
        return child.exitStatus() == QProcess::NormalExit ? child.exitCode() : -1;
    }

    static bool upgradeInProcess(const app::ClientDirs &clientDirs, bool answer,
                                 QList<db::UpgradeStep> *steps = nullptr)
    {
        app::ClientDirs dirs = clientDirs;
        app::PrivateDir privateDir;
        // Eight preset answers, each equal to answer.
        test::PresetPrompt prompt(QList<bool>(8, answer));
        db::UpgradeProgress progress;
        db::ClientUpgrade upgrade(dirs, privateDir, QStringLiteral("test"), prompt, progress);
        // Each step is appended in the order the upgrade reaches it.
        if (steps)
            upgrade.stepHook = [steps](db::UpgradeStep step) { steps->append(step); };
        return upgrade.run().ok();
    }

    static QStringList staff(const QString &dataDir)
    {
        QStringList names;
        // Ordering by P_ID keeps the list comparable with the expected names.
        for (const QVariant &name : fx::column(dataDir, QStringLiteral("SELECT P_Name1 FROM Personal ORDER BY P_ID")))
            names << name.toString();
        return names;
    }

private slots:
    void crashAtEveryStep_data()
    {
        QTest::addColumn<int>("client");
        QTest::addColumn<bool>("answer");
        QTest::addColumn<bool>("expectUpgraded");
        QTest::addRow("new client") << int(Client::New) << false << true;
        QTest::addRow("version 125") << int(Client::Version125) << false << true;
        QTest::addRow("version 125, backup deleted") << int(Client::Version125) << true << true;
        QTest::addRow("version 125, aborted and restored") << int(Client::Version125Failing) << true << false;
    }

    void crashAtEveryStep()
    {
        QFETCH(int, client);
        QFETCH(bool, answer);
        QFETCH(bool, expectUpgraded);

        QList<db::UpgradeStep> steps;
        {
            // The recording run uses its own directory, which is removed when the block ends.
            QTemporaryDir root;
            const app::ClientDirs dirs = fx::clientDirs(root.path() + u'/');
            prepare(dirs, Client(client));
            QCOMPARE(upgradeInProcess(dirs, answer, &steps), expectUpgraded);
        }
        // Every step once; of the many alike after each table the first and the last will do.
        const qsizetype firstTable = steps.indexOf(db::UpgradeStep::TableMigrated);
        const qsizetype lastTable = steps.lastIndexOf(db::UpgradeStep::TableMigrated);
        QList<int> crashPoints;
        // Example: for steps [A, T, T, T, B], where T is TableMigrated, firstTable is 1 and
        // lastTable is 3, so the crash points are 1, 2, 4 and 5.
        for (qsizetype i = 0; i < steps.size(); ++i) {
            if (steps.at(i) != db::UpgradeStep::TableMigrated || i == firstTable || i == lastTable)
                crashPoints << int(i) + 1;
        }
        // Fewer points would mean the hook saw too few steps for the test to cover the upgrade.
        QVERIFY(crashPoints.size() > 3);

        for (int crashAt : crashPoints) {
            QTemporaryDir root;
            const app::ClientDirs dirs = fx::clientDirs(root.path() + u'/');
            prepare(dirs, Client(client));
            QCOMPARE(runChild(dirs.root(), crashAt, answer), 3);

            // The restart must reach the same outcome as the uninterrupted run.
            const bool upgraded = upgradeInProcess(dirs, answer);
            QCOMPARE(upgraded, expectUpgraded);
            // Whether it finished or restored, the restart leaves no journal; the failure message
            // names the crash point.
            QVERIFY2(!QFileInfo::exists(db::ClientUpgrade::journalFile(dirs)), qPrintable(QString::number(crashAt)));
            if (Client(client) == Client::New) {
                // A new client ends at database version 126 with an empty Personal table.
                QCOMPARE(app::readDatabaseVersion(dirs), 126);
                QCOMPARE(staff(dirs.dataDir()), QStringList());
                continue;
            }
            // A failed upgrade leaves version 125, but all three staff records must survive either
            // way.
            QCOMPARE(app::readDatabaseVersion(dirs), expectUpgraded ? 126 : 125);
            QCOMPARE(staff(dirs.dataDir()), QStringList({"Müller 1", "Müller 2", "Müller 3"}));
            if (expectUpgraded)
                QCOMPARE(fx::column(dirs.dataDir(), QStringLiteral("SELECT F_NameIntern FROM Firmen")),
                         QVariantList({"Alte Firma"}));
        }
    }
};

QTEST_GUILESS_MAIN(TestUpgradeCrash)
#include "TestUpgradeCrash.moc"
