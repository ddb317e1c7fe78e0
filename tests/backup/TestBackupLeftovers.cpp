/*
 * Checks which stale entries the backup leftover cleanup deletes and which it keeps. Each data row
 * plants a single entry in the client root, and most are back-dated by two hours so that age does
 * not protect them. removeBackupLeftovers then has to report removing one entry or none, and the
 * entry must be gone or still there to match. Three rows use special words instead of paths and
 * get their own setup in the test body: a symlink, a copy held by an InUseMark, and a copy written
 * just now. A last test plants two leftovers and checks that an ordinary backup run clears them
 * too.
 */
#include "BackupFixture.h"
#include "support/PresetPrompt.h"
#include "support/RecordingProgress.h"

#include "backup/BackupLeftovers.h"
#include "backup/BackupRun.h"

#include <QDir>
#include <QTest>

#include <chrono>
#include <filesystem>

using namespace tekvora;
using namespace tekvora::backup;
using tekvora::test::BackupFixture;
using tekvora::test::PresetPrompt;

/// What a killed backup leaves - an unfinished archive and a full copy of the store - goes at the next
/// start and the next backup; names the backup does not make, and what a running backup still uses, stay.
class TestBackupLeftovers : public QObject
{
    Q_OBJECT

private slots:
    void onlyTheBackupsOwnLeftoversGo_data();
    void onlyTheBackupsOwnLeftoversGo();
    void nextBackupRemovesThem();

private:
    /// Makes a left-over as a backup killed two hours ago would have: "/" at the end makes a directory.
    static void plant(const BackupFixture &fixture, const QString &relative)
    {
        // The path is built before writing. For a directory it keeps its trailing "/", and age()
        // cleans that off, so the directory itself is back-dated rather than the store file inside
        // it.
        const QString path = fixture.root() + relative;
        if (relative.endsWith(u'/'))
            fixture.write(relative + "Tekvora.sqlite", "copy of the store");
        else
            fixture.write(relative, "unfinished archive");
        // Ageing must come after the write: writing the file sets its time, and for a directory it
        // also updates the directory's time, so the other order would leave the entry looking
        // fresh.
        age(path);
    }
    static void age(const QString &path)
    {
        // cleanPath drops the trailing "/" of a directory entry. encodeName turns the path into
        // the local 8-bit file name that std::filesystem takes.
        std::filesystem::last_write_time(QFile::encodeName(QDir::cleanPath(path)).toStdString(),
                                         std::filesystem::file_time_type::clock::now() - std::chrono::hours(2));
    }
};

void TestBackupLeftovers::onlyTheBackupsOwnLeftoversGo_data()
{
    QTest::addColumn<QString>("entry");
    QTest::addColumn<bool>("removed");
    // The rows that must stay differ from the removed ones by one part each: no leading dot and no
    // ".part" suffix, other leading letters, a name of another kind, or a copy-style name that is
    // a file, sits outside Temp, or is a different directory.
    QTest::addRow("unfinished archive") << "DTBU0001/.FB20060131Bv000.CC9.part" << true;
    QTest::addRow("unfinished complete backup") << "DTBU0001/.FB20060131Gv012.CC9.part" << true;
    QTest::addRow("copy of the store") << "Temp/Sicherung-a1B2c3/" << true;
    QTest::addRow("finished archive") << "DTBU0001/FB20060131Bv000.CC9" << false;
    QTest::addRow("unfinished file of another program") << "DTBU0001/.XY20060131Bv000.CC9.part" << false;
    QTest::addRow("other part file") << "DTBU0001/.notizen.txt.part" << false;
    QTest::addRow("other directory in Temp") << "Temp/Sicherungen/" << false;
    QTest::addRow("file named like a copy") << "Temp/Sicherung-a1B2c3" << false;
    QTest::addRow("copy elsewhere") << "Data0001/Sicherung-a1B2c3/" << false;
    // These last three entries are keywords, not paths. The test body turns each one into a real
    // entry under Temp before the cleanup runs.
    QTest::addRow("link named like a copy") << "link" << false;
    QTest::addRow("copy a running backup uses") << "in use" << false;
    QTest::addRow("copy made a moment ago") << "fresh" << false;
}

void TestBackupLeftovers::onlyTheBackupsOwnLeftoversGo()
{
    QFETCH(QString, entry);
    QFETCH(bool, removed);
    const BackupFixture fixture;
    const QString copy = fixture.root() + "Temp/Sicherung-a1B2c3";
    // The mark is created only in the "in use" row. It stays alive until the end of the function,
    // so it is still held while the cleanup runs.
    std::optional<InUseMark> mark;
    if (entry == "link") {
        plant(fixture, "Data0001/Copy/");
        QVERIFY(QDir().mkpath(fixture.root() + "Temp"));
        // The link carries the copy name inside Temp but points at an aged directory in Data0001.
        // That directory must not count as a leftover through the link.
        QVERIFY(QFile::link(fixture.root() + "Data0001/Copy", copy));
        entry = "Temp/Sicherung-a1B2c3";
    } else if (entry == "in use") {
        plant(fixture, "Temp/Sicherung-a1B2c3/");
        mark.emplace(copy);
        entry = "Temp/Sicherung-a1B2c3/";
    } else if (entry == "fresh") {
        // This entry is written without age(), so the directory's time is now and the copy counts
        // as one still being made.
        fixture.write("Temp/Sicherung-a1B2c3/Tekvora.sqlite", "copy being made");
        entry = "Temp/Sicherung-a1B2c3/";
    } else {
        plant(fixture, entry);
    }

    // The cleanup is given the backup directory and the temp directory. valueOr(-1) turns a
    // failure into -1, which matches neither expected count of 1 or 0.
    QCOMPARE(removeBackupLeftovers({fixture.dirs.backupDir()}, fixture.dirs.tempDir()).valueOr(-1), removed ? 1 : 0);
    QCOMPARE(QFileInfo::exists(fixture.root() + entry), !removed);
    // The client's store outside Temp must survive every row, including the row whose link points
    // into Data0001.
    QVERIFY(QFileInfo::exists(fixture.root() + "Data0001/Tekvora.sqlite"));
}

void TestBackupLeftovers::nextBackupRemovesThem()
{
    const BackupFixture fixture;
    plant(fixture, "DTBU0001/.FB20060131Bv000.CC9.part");
    plant(fixture, "Temp/Sicherung-a1B2c3/");
    BackupRequest request;
    // With a fixed start time the run writes the archive under a known name. That name is the
    // unfinished name planted above, minus its dot and ".part".
    request.started = QDateTime(QDate(2006, 1, 31), QTime(14, 7, 9));
    BackupRun run(fixture.dirs, request);
    PresetPrompt prompt;
    test::RecordingProgress progress;
    QVERIFY(runBackup(run, prompt, progress));
    // QDir::Hidden is included so a dotted ".part" file left behind would show up in the list and
    // fail the comparison.
    QCOMPARE(QDir(fixture.dirs.backupDir()).entryList(QDir::Files | QDir::Hidden), QStringList{"FB20060131Bv000.CC9"});
    QVERIFY(!QFileInfo::exists(fixture.root() + "Temp/Sicherung-a1B2c3"));
}

QTEST_GUILESS_MAIN(TestBackupLeftovers)
#include "TestBackupLeftovers.moc"
