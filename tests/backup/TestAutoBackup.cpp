/*
 * Tests the automatic backup that runs before posting: whether it writes depending on the company
 * flag in the Firmen table, how its failure ends a posting run, and which automatic archives
 * pruning deletes. init gives each slot a fresh BackupFixture, and cleanup closes the default
 * connection before dropping the fixture, so no slot sees another's files or connection. The
 * posting time passed in is fixed, so archive names and the header description are predictable.
 */
#include "BackupFixture.h"
#include "UpgradeFixture.h"
#include "support/PresetPrompt.h"
#include "support/RecordingProgress.h"

#include "backup/ArchiveReader.h"
#include "backup/AutoBackup.h"
#include "backup/BackupRun.h"
#include "db/Database.h"
#include "db/TableCreation.h"
#include "posting/PostingActions.h"

#include <QTest>

using namespace tekvora;
using namespace tekvora::backup;
namespace fx = tekvora::test::upgradefixture;
using tekvora::test::BackupFixture;
using tekvora::test::PresetPrompt;

/// The automatic backup before posting: only when the company asks for it, never a question, posting
/// stopped when it fails, and only automatic backups pruned.
class TestAutoBackup : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void writesOnlyWhenTheCompanyAsks_data();
    void writesOnlyWhenTheCompanyAsks();
    void failureStopsPosting();
    void keepsTheNewestAutomaticBackupsOfEachKind();

private:
    void setWanted(bool wanted)
    {
        // Sets the flag on every Firmen row through a connection of its own. Callers do this
        // before they open the default connection.
        fx::exec(m_fixture->dirs.dataDir(),
                 QStringLiteral("UPDATE Firmen SET F_AutoSichernRechErst = %1").arg(wanted ? 1 : 0));
    }

    app::Result<> autoBackup(PresetPrompt &prompt)
    {
        return autoBackupBeforePosting(db::database(), m_fixture->dirs, prompt,
                                       QDateTime(QDate(2006, 1, 31), QTime(18, 30)));
    }

    /// An archive of the kind, automatic or made by the user, with the given serial.
    void plantArchive(app::BackupScope kind, int day, bool automatic)
    {
        BackupRequest request;
        request.kind = kind;
        request.automatic = automatic;
        // day is an offset from a fixed start, so each day gets its own dated name; a second call
        // on the same day and kind gets serial 001 instead of 000.
        request.started = QDateTime(QDate(2006, 1, 1).addDays(day), QTime(8, 0));
        BackupRun run(m_fixture->dirs, request);
        PresetPrompt prompt;
        test::RecordingProgress progress;
        QVERIFY(runBackup(run, prompt, progress));
    }

    std::unique_ptr<BackupFixture> m_fixture;
};

void TestAutoBackup::init()
{
    m_fixture = std::make_unique<BackupFixture>();
}

void TestAutoBackup::cleanup()
{
    db::closeDatabase();
    m_fixture.reset();
}

void TestAutoBackup::writesOnlyWhenTheCompanyAsks_data()
{
    QTest::addColumn<bool>("wanted");
    QTest::addRow("setting off") << false;
    QTest::addRow("setting on") << true;
}

void TestAutoBackup::writesOnlyWhenTheCompanyAsks()
{
    QFETCH(bool, wanted);
    setWanted(wanted);
    QVERIFY(db::openDatabase(db::kConnectionName, m_fixture->dirs.dataDir()).ok());
    PresetPrompt prompt;
    QVERIFY(autoBackup(prompt));
    // No question may be shown, whether or not the flag is set.
    QVERIFY(prompt.shown.isEmpty());
    const QStringList archives = QDir(m_fixture->dirs.backupDir()).entryList(QDir::Files);
    if (!wanted) {
        QVERIFY(archives.isEmpty());
        return;
    }
    QCOMPARE(archives, QStringList{"FB20060131Bv000.CC9"});
    const std::optional<ArchiveHeader> header = readArchiveHeader(m_fixture->dirs.backupDir() + archives.first());
    QVERIFY(header);
    // The description is built from the date of the posting time passed in.
    QCOMPARE(header->description, QStringLiteral("Autosicherung vor Datenübernahme am 31.01.2006"));
    QCOMPARE(header->kind, QChar(u'0'));
    QVERIFY(header->automatic);
}

void TestAutoBackup::failureStopsPosting()
{
    setWanted(true);
    QVERIFY(db::openDatabase(db::kConnectionName, m_fixture->dirs.dataDir()).ok());
    // Posting needs the MdePJ tables, so they are created only when the fixture's store lacks
    // them.
    if (!db::database().tables().contains(QStringLiteral("MdePJ"), Qt::CaseInsensitive))
        QVERIFY(db::createMdeObjTables(db::database()).ok());
    // A plain file where the backup directory should be makes the automatic backup fail because
    // the directory is missing.
    m_fixture->write(QStringLiteral("keinVerzeichnis"), "a file");
    m_fixture->dirs.setBackupDir(m_fixture->root() + QStringLiteral("keinVerzeichnis/"));
    PresetPrompt prompt;
    test::RecordingProgress progress;
    const app::Result<> posted =
        posting::runScanPosting(db::database(), prompt, progress, [&] { return autoBackup(prompt); });
    QCOMPARE(posted.errorText(), QStringLiteral("Die automatische Datensicherung vor der Datenübernahme ist "
                                                "fehlgeschlagen:\nSicherungsverzeichnis ist nicht vorhanden!\n\n"
                                                "Es wurden keine Daten verbucht."));
    QVERIFY(prompt.shown.isEmpty());
    // No progress value was ever set, so posting stopped before doing any work.
    QCOMPARE(progress.valuesSet, 0);
}

void TestAutoBackup::keepsTheNewestAutomaticBackupsOfEachKind()
{
    // 33 automatic movement backups, one for each day.
    for (int day = 0; day < 33; ++day)
        plantArchive(app::BackupScope::Movement, day, true);
    plantArchive(app::BackupScope::Movement, 0, false); // the user's, older than most automatic ones
    plantArchive(app::BackupScope::Auxiliary, 0, true);
    // Pruning deletes the three oldest automatic movement archives, newest first, leaving 30 of
    // that kind. The user's archive and the single automatic auxiliary one are kept, so 30 + 1 + 1
    // = 32 files remain.
    const QStringList deleted = pruneAutomaticBackups(m_fixture->dirs.backupDir());
    QCOMPARE(deleted, QStringList({"FB20060103Bv000.CC9", "FB20060102Bv000.CC9", "FB20060101Bv000.CC9"}));
    const QStringList left = QDir(m_fixture->dirs.backupDir()).entryList(QDir::Files, QDir::Name);
    QCOMPARE(left.size(), 32);
    QVERIFY(left.contains(QStringLiteral("FB20060101Bv001.CC9"))); // the user's
    QVERIFY(left.contains(QStringLiteral("FB20060101Hv000.CC9")));
    QVERIFY(left.contains(QStringLiteral("FB20060104Bv000.CC9")));
}

QTEST_GUILESS_MAIN(TestAutoBackup)
#include "TestAutoBackup.moc"
