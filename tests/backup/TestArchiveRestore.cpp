/*
 * Exercises ArchiveRestore against archives that BackupRun writes over a BackupFixture's client
 * directories, covering plain restore, verify, undoable restore with its automatic backup, and
 * salvage into a separate folder. Each test builds a fresh fixture, writes an archive with backUp,
 * then changes the live files or damages the archive bytes before restoring. The results are
 * judged by comparing snapshots from BackupFixture::files, storeRows, storeData and journal taken
 * before and after. Damage is done by patching little-endian fields at fixed header and directory
 * offsets, by truncating or appending, or by flipping one bit inside an entry's block.
 */
#include "BackupFixture.h"
#include "TestDataDir.h"
#include "UpgradeFixture.h"
#include "support/PresetPrompt.h"
#include "support/RecordingProgress.h"

#include "backup/ArchiveLayout.h"
#include "backup/ArchiveRestore.h"
#include "backup/BackupRun.h"
#include "db/Database.h"
#include "records/AuditQuery.h"
#include "records/MonthClose.h"

#include <QDir>
#include <QProcess>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>

using namespace tekvora;
using namespace tekvora::backup;
namespace fx = tekvora::test::upgradefixture;

/// Restoring: the data comes back exactly, the directory rules of peers hold, and a damaged or
/// hostile archive changes nothing at all.
class TestArchiveRestore : public QObject
{
    Q_OBJECT

private slots:
    void backupChangeRestoreGivesTheBackupBack();
    void movementRestoreEmptiesOnlyTheDataDirectory();
    void auxiliaryRestoreOverwritesAndKeeps();
    void handMadeArchiveOfAnotherClientRestores();
    void entriesWithoutBlockArePassedOver();
    void storeIsClosedAndReopened();
    // The _data slots fill the rows that QFETCH reads in the test slot of the same name without
    // the suffix.
    void damagedArchivesChangeNothing_data();
    void damagedArchivesChangeNothing();
    void everyFlippedBlockIsFound();
    void archiveWithoutStoreIsRefused();
    void verifyReadsWithoutWriting();
    void undoableRestoreAsksAndSavesTodaysData();
    void restoreBringsBackTheJournalOfItsTimeAndJournalsItself();
    void salvageTakesEveryIntactFile_data();
    void salvageTakesEveryIntactFile();

private:
    // Writes an archive of the given scope with a fixed start time, so its file name and the date
    // shown in prompts stay predictable; the undo test expects FB20060131Bv000.CC9 for a movement
    // backup. A failed or unwritten backup only logs a warning and the path is still returned, so
    // the calling test fails at its own checks.
    static QString backUp(const test::BackupFixture &fixture, app::BackupScope kind)
    {
        BackupRequest request;
        request.kind = kind;
        request.started = QDateTime(QDate(2006, 1, 31), QTime(14, 7, 9));
        BackupRun run(fixture.dirs, request);
        test::PresetPrompt prompt;
        test::RecordingProgress progress;
        const app::Result<BackupEnd> end = runBackup(run, prompt, progress);
        if (!end || end.value() != BackupEnd::Written)
            qWarning("backup failed: %s", qPrintable(end.errorText()));
        return run.archivePath();
    }

    // Runs a plain restore with fresh progress. The caller's prompt is used when one is given,
    // otherwise a local PresetPrompt built without answers. The store session is set before
    // restoring so a test can record close and reopen calls. The int result is compared with file
    // counts by the tests.
    static app::Result<int> restore(const test::BackupFixture &fixture, const QString &archive,
                                    StoreSession *store = nullptr, test::PresetPrompt *prompt = nullptr)
    {
        test::PresetPrompt answers;
        test::RecordingProgress progress;
        ArchiveRestore restore(fixture.dirs, prompt ? *prompt : answers, progress);
        restore.store = store;
        return restore.restore(archive);
    }

    // Overwrites bytes in place without changing the file length. QVERIFY inside a void helper
    // returns only from the helper, so a failed open or seek records a failure but the caller
    // keeps running.
    static void patch(const QString &file, qint64 at, const QByteArray &bytes)
    {
        QFile archive(file);
        QVERIFY(archive.open(QIODevice::ReadWrite));
        QVERIFY(archive.seek(at));
        QCOMPARE(archive.write(bytes), bytes.size());
    }

    // Encodes a value as the four little-endian bytes of the archive's integer fields, for example
    // 0 as 00 00 00 00 and -1 as FF FF FF FF.
    static QByteArray int32(qint32 value)
    {
        QByteArray bytes(4, '\0');
        qToLittleEndian(value, bytes.data());
        return bytes;
    }

    /// Flips a byte inside the block of the archive's entry for `fileName`, so only that file fails.
    static void damageBlockOf(const QString &archive, const QString &fileName)
    {
        const QByteArray bytes = fx::readFile(archive);
        // The entry count is the little-endian int32 at header offset 316, the same field the
        // count damage rows patch.
        const qint32 count = qFromLittleEndian<qint32>(bytes.constData() + 316);
        for (qint32 i = 0; i < count; ++i) {
            // Entries follow the header back to back, so entry i starts at kHeaderSize + i *
            // kEntrySize.
            const TDsFileEntry entry = *decodeEntry(bytes.constData() + kHeaderSize + i * kEntrySize);
            // Offset 2 into the block is also one of the offsets everyFlippedBlockIsFound flips.
            // XOR with 0x10 changes a single bit there and leaves the length unchanged.
            if (entry.fileName == fileName)
                patch(archive, entry.position + 2, QByteArray(1, char(bytes.at(entry.position + 2) ^ 0x10)));
        }
    }

    /// Nothing of the restore is left behind: no journal, no replacement or previous directory.
    static void verifyNoLeftOvers(const test::BackupFixture &fixture)
    {
        QVERIFY(!QFileInfo::exists(fixture.dirs.restoreJournalFile()));
        // Hidden entries are listed too, so any dot-prefixed directory left in the root is caught,
        // and QVERIFY2 prints its name.
        const QStringList hidden = QDir(fixture.root()).entryList(QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot);
        for (const QString &name : hidden)
            QVERIFY2(!name.startsWith(u'.'), qPrintable(name));
    }
};

void TestArchiveRestore::backupChangeRestoreGivesTheBackupBack()
{
    test::BackupFixture fixture;
    // Fifty rows in Objekte give the later DELETE something to remove, so the restore has rows to
    // bring back.
    fx::fillTable(fixture.dirs.dataDir(), QStringLiteral("Objekte"), 50);
    // Snapshots are taken before the backup so the comparisons after the restore measure the
    // archive's content.
    const QMap<QString, QStringList> rows = test::BackupFixture::storeRows(fixture.dirs.dataDir());
    const QMap<QString, QByteArray> printForms = test::BackupFixture::files(fixture.dirs.printFormDir());
    const QString archive = backUp(fixture, app::BackupScope::Complete);

    // Deleted rows, an updated column, new rows in another table and a changed print form each
    // have to be undone by the restore.
    fx::exec(fixture.dirs.dataDir(), QStringLiteral("DELETE FROM Objekte WHERE O_ID > 10"));
    fx::exec(fixture.dirs.dataDir(), QStringLiteral("UPDATE Personal SET P_Name1 = 'geändert'"));
    fx::fillTable(fixture.dirs.dataDir(), QStringLiteral("Taetig"), 5);
    fixture.write(QStringLiteral("QRFD0001/ORM00100.QFD"), "geändert");
    // Guards against a vacuous pass: the changes must have altered the rows before the restore can
    // be credited with undoing them.
    QVERIFY(test::BackupFixture::storeRows(fixture.dirs.dataDir()) != rows);

    const app::Result<int> restored = restore(fixture, archive);
    QVERIFY2(restored, qPrintable(restored.errorText()));
    QCOMPARE(test::BackupFixture::storeRows(fixture.dirs.dataDir()), rows);
    QCOMPARE(test::BackupFixture::files(fixture.dirs.printFormDir()), printForms);
    verifyNoLeftOvers(fixture);
}

void TestArchiveRestore::movementRestoreEmptiesOnlyTheDataDirectory()
{
    test::BackupFixture fixture;
    // Movement scope archives only the data directory, which is why the other client directory
    // below is left as it is.
    const QString archive = backUp(fixture, app::BackupScope::Movement);
    // Three new files: one at the top of the data directory, one in its subdirectory, and one in
    // another client directory.
    fixture.write(QStringLiteral("Data0001/Neu.db"), "not in the archive");
    fixture.write(QStringLiteral("Data0001/Sub2009/neu.txt"), "in a subdirectory");
    fixture.write(QStringLiteral("IMEX0001/neu.txt"), "another directory");

    const app::Result<int> restored = restore(fixture, archive);
    QVERIFY2(restored, qPrintable(restored.errorText()));
    QCOMPARE(restored.value(), 4); // store, Version.Dat, data.lck, Sub2009/notiz.txt
    QVERIFY(!QFileInfo::exists(fixture.dirs.dataDir() + QStringLiteral("Neu.db")));
    QVERIFY(QFileInfo::exists(fixture.dirs.dataDir() + QStringLiteral("Sub2009/neu.txt")));
    QVERIFY(QFileInfo::exists(fixture.dirs.imexDir() + QStringLiteral("neu.txt")));
    // data.lck is overwritten with the archived content rather than being skipped.
    QCOMPARE(fx::readFile(fixture.dirs.dataDir() + QStringLiteral("data.lck")), QByteArray("lock"));
    verifyNoLeftOvers(fixture);
}

void TestArchiveRestore::auxiliaryRestoreOverwritesAndKeeps()
{
    test::BackupFixture fixture;
    // The modification time is read before the backup so it can be compared with the restored
    // file's time.
    const QDateTime written = QFileInfo(fixture.dirs.imexDir() + QStringLiteral("Objekt.imp")).lastModified();
    const QString archive = backUp(fixture, app::BackupScope::Auxiliary);
    // Objekt.imp is changed and must be overwritten. Eigene.imp is not in the archive and must be
    // kept. The text block directory is deleted, so the restore has to recreate it.
    fixture.write(QStringLiteral("IMEX0001/Objekt.imp"), "changed");
    fixture.write(QStringLiteral("IMEX0001/Eigene.imp"), "the user's own");
    QVERIFY(QDir(fixture.dirs.textBlockDir()).removeRecursively());

    const app::Result<int> restored = restore(fixture, archive);
    QVERIFY2(restored, qPrintable(restored.errorText()));
    QCOMPARE(fx::readFile(fixture.dirs.imexDir() + QStringLiteral("Objekt.imp")), QByteArray("Importdefinition"));
    QCOMPARE(fx::readFile(fixture.dirs.imexDir() + QStringLiteral("Eigene.imp")), QByteArray("the user's own"));
    QCOMPARE(fx::readFile(fixture.dirs.textBlockDir() + QStringLiteral("Text1.rtf")),
             QByteArray("{\\rtf1 Textbaustein}"));
    // The file time comes back to the two seconds of the packed format.
    const QDateTime restoredTime = QFileInfo(fixture.dirs.imexDir() + QStringLiteral("Objekt.imp")).lastModified();
    // A tolerance of two seconds covers the packed time format. A file written at 14:07:09 may
    // come back as 14:07:08.
    QVERIFY(qAbs(restoredTime.secsTo(written)) <= 2);
    verifyNoLeftOvers(fixture);
}

void TestArchiveRestore::handMadeArchiveOfAnotherClientRestores()
{
    // The archive is written by an external script, so without python3 the test is skipped rather
    // than failed.
    const QString python = QStandardPaths::findExecutable(QStringLiteral("python3"));
    if (python.isEmpty())
        QSKIP("python3 is not installed");
    test::BackupFixture fixture;
    // The second fixture supplies the data. Its directories are renamed to Data0003 and IMEX0003
    // in a temporary source so the archive names another client's directories.
    test::BackupFixture other; // its directories become those of client 3 of another machine
    fx::exec(other.dirs.dataDir(), QStringLiteral("UPDATE Personal SET P_Name1 = 'von Hand'"));
    QTemporaryDir source;
    QVERIFY(QDir().rename(other.dirs.dataDir(), source.filePath(QStringLiteral("Data0003"))));
    QVERIFY(QDir().rename(other.dirs.imexDir(), source.filePath(QStringLiteral("IMEX0003"))));
    // The archive is placed in this fixture's backup directory under a name in the same pattern
    // that BackupRun produces.
    const QString archive = fixture.dirs.backupDir() + QStringLiteral("FB20060131Gv000.CC9");
    QProcess writer;
    // The script gets the write command, the target archive, the source root, two fixed arguments
    // and the two directory names to pack.
    writer.start(python,
                 {QStringLiteral(TEKVORA_TEST_DATA "/backup/cc9.py"), QStringLiteral("write"), archive, source.path(),
                  QStringLiteral("2"), QStringLiteral("0126"), QStringLiteral("Data0003"), QStringLiteral("IMEX0003")});
    // Allows up to 60 seconds; on a nonzero exit the script's stderr becomes the failure message.
    QVERIFY(writer.waitForFinished(60000));
    QVERIFY2(writer.exitCode() == 0, writer.readAllStandardError().constData());

    // A file that is not in the archive, used to check that the data directory is emptied for this
    // foreign archive too.
    fixture.write(QStringLiteral("Data0001/Neu.db"), "goes");
    const app::Result<int> restored = restore(fixture, archive);
    QVERIFY2(restored, qPrintable(restored.errorText()));
    // Every Personal row now carries the other fixture's name, so the store came from the archive.
    QCOMPARE(fx::column(fixture.dirs.dataDir(), QStringLiteral("SELECT DISTINCT P_Name1 FROM Personal")),
             QVariantList({QStringLiteral("von Hand")}));
    // "%%Data0003\\Sub2009" keeps its own number.
    QCOMPARE(fx::readFile(fixture.dirs.dataDir() + QStringLiteral("Sub2009/notiz.txt")),
             QByteArray("Notiz im Unterverzeichnis"));
    QVERIFY(!QFileInfo::exists(fixture.dirs.dataDir() + QStringLiteral("Neu.db")));
    // Client 3's directories are mapped onto this client's directories; no Data0003 directory
    // appears in the root.
    QVERIFY(!QFileInfo::exists(fixture.root() + QStringLiteral("Data0003")));
    QCOMPARE(fx::readFile(fixture.dirs.imexDir() + QStringLiteral("Objekt.imp")), QByteArray("Importdefinition"));
    verifyNoLeftOvers(fixture);
}

void TestArchiveRestore::entriesWithoutBlockArePassedOver()
{
    test::BackupFixture fixture;
    const QString archive = backUp(fixture, app::BackupScope::Auxiliary);
    // The last entry as a writer that stopped early leaves it: described, no block.
    QFile file(archive);
    QVERIFY(file.open(QIODevice::ReadOnly));
    // The first kHeaderSize bytes are the header, and the count sits at offset 316 within it.
    const qint32 count = qFromLittleEndian<qint32>(file.read(kHeaderSize).constData() + 316);
    // For example, a count of 5 puts the last entry at kHeaderSize + 4 * kEntrySize.
    const qint64 lastEntry = kHeaderSize + (count - 1) * kEntrySize;
    // The int32 at entry offset 128 holds the block length, the field the packed damage rows
    // patch.
    QVERIFY(file.seek(lastEntry + 128));
    const qint32 lastBlock = qFromLittleEndian<qint32>(file.read(4).constData());
    file.close();
    // Zeroing the length and then cutting that many bytes off the end turns the last entry into
    // one without a block. This relies on the last entry's block ending the file.
    patch(archive, lastEntry + 128, int32(0));
    QVERIFY(QFile::resize(archive, QFileInfo(archive).size() - lastBlock));
    // Objekt.imp is deleted live, so if it is still absent after the restore, its blockless entry
    // was passed over and not written as an empty file.
    QVERIFY(QFile::remove(fixture.dirs.imexDir() + QStringLiteral("Objekt.imp")));

    const app::Result<int> restored = restore(fixture, archive);
    QVERIFY2(restored, qPrintable(restored.errorText()));
    // Only the entries that still have a block count as restored.
    QCOMPARE(restored.value(), count - 1);
    QVERIFY(!QFileInfo::exists(fixture.dirs.imexDir() + QStringLiteral("Objekt.imp")));
    QVERIFY(QFileInfo::exists(fixture.dirs.textBlockDir() + QStringLiteral("Text1.rtf")));
}

void TestArchiveRestore::storeIsClosedAndReopened()
{
    test::BackupFixture fixture;
    const QString archive = backUp(fixture, app::BackupScope::Auxiliary);
    // CountingStore records each call in order, so the comparison checks both which calls happen
    // and their sequence.
    test::CountingStore store;
    QVERIFY(restore(fixture, archive, &store));
    QCOMPARE(store.calls, QStringList({"close", "reopen"}));

    // A short text file in the backup directory that cannot pass as an archive.
    fixture.write(QStringLiteral("Backup/kaputt.CC9"), "900\nx");
    store.calls.clear();
    QVERIFY(!restore(fixture, fixture.root() + QStringLiteral("Backup/kaputt.CC9"), &store));
    // A refused archive must not even close the store, so the calls list stays empty.
    QVERIFY(store.calls.isEmpty()); // a refused archive never touches the store
}

void TestArchiveRestore::damagedArchivesChangeNothing_data()
{
    // Each damage is "kind" or "kind:value". code is the expected error code, with 0 meaning the
    // restore must succeed. names is the text the error report must contain, and an empty text
    // always matches.
    QTest::addColumn<QString>("damage");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("names"); // a text the report must hold
    QTest::addRow("missing file") << "missing" << 1 << "";
    QTest::addRow("not an archive") << "garbage" << 2 << "";
    QTest::addRow("empty file") << "empty" << 2 << "";
    QTest::addRow("cut in the header") << "cut:200" << 2 << "";
    QTest::addRow("cut in the directory") << "cut:400" << 3 << "";
    // "block0" cuts 200 bytes past the end of the directory, inside the first block, which the
    // expected names show to be the store's.
    QTest::addRow("cut in the store's block") << "cut:block0" << 6 << "Data0001/Tekvora.sqlite\n";
    // A cut of -1 keeps all but the final byte, so the last entry's block comes up short.
    QTest::addRow("last byte missing") << "cut:-1" << 6 << "IMEX0001/Objekt.imp";
    QTest::addRow("bytes behind the last block") << "append" << 0 << "";
    QTest::addRow("count 2^31-1") << "count:2147483647" << 3 << "";
    QTest::addRow("negative count") << "count:-1" << 3 << "";
    QTest::addRow("garbage directory") << "directory" << 3 << "";
    QTest::addRow("size of 2 GB") << "size:2147483647" << 9 << ":\nData0001/data.lck\n";
    QTest::addRow("negative size") << "size:-5" << 3 << "";
    QTest::addRow("compressed size of 2 GB") << "packed:2147483647" << 6 << ":\nData0001/data.lck\n";
    QTest::addRow("negative compressed size") << "packed:-1" << 3 << "";
    // The dir and name rows rewrite the first entry, so each hostile path is the first one a
    // reader meets.
    QTest::addRow("parent steps") << "dir:%%Data0001\\..\\..\\..\\tmp" << 3 << "%%Data0001\\..\\..\\..\\tmp";
    QTest::addRow("absolute path") << "dir:/tmp/" << 3 << "/tmp/";
    QTest::addRow("not a client directory") << "dir:%%Netdir\\" << 3 << "%%Netdir\\";
    QTest::addRow("name with separator") << "name:../x" << 3 << "../x";
}

void TestArchiveRestore::damagedArchivesChangeNothing()
{
    QFETCH(QString, damage);
    QFETCH(int, code);
    QFETCH(QString, names);
    test::BackupFixture fixture;
    QString archive = backUp(fixture, app::BackupScope::Complete);
    // section splits at the first colon only, so "dir:/tmp/" gives kind "dir" and value "/tmp/",
    // and a value holding further colons stays whole.
    const QString kind = damage.section(u':', 0, 0);
    const QString value = damage.section(u':', 1);
    // The directory ends after eight entries because the complete backup of the fixture holds
    // eight files, the same count verify reports.
    const qint64 directoryEnd = kHeaderSize + 8 * kEntrySize; // the fixture's eight files
    if (kind == QLatin1String("missing")) {
        // The suffix names a path that was never written, leaving the real archive intact.
        archive += QStringLiteral(".weg");
    } else if (kind == QLatin1String("garbage")) {
        fx::writeTextFile(archive, QByteArray(5000, 'g'));
    } else if (kind == QLatin1String("empty")) {
        fx::writeTextFile(archive, QByteArray());
    } else if (kind == QLatin1String("cut")) {
        const qint64 size = QFileInfo(archive).size();
        // "cut:400" keeps 400 bytes. "cut:-1" keeps size - 1. "block0" keeps directoryEnd + 200.
        const qint64 at = value == QLatin1String("block0") ? directoryEnd + 200 : value.toLongLong();
        QVERIFY(QFile::resize(archive, at < 0 ? size + at : at));
    } else if (kind == QLatin1String("append")) {
        QFile file(archive);
        QVERIFY(file.open(QIODevice::Append));
        file.write("trailing");
    } else if (kind == QLatin1String("count")) {
        // Patches the entry count at header offset 316, for example to 2147483647 or -1.
        patch(archive, 316, int32(value.toInt()));
    } else if (kind == QLatin1String("directory")) {
        // A fixed arithmetic pattern over the first three entries makes the garbage the same on
        // every run.
        QByteArray noise(3 * kEntrySize, '\0');
        for (qsizetype i = 0; i < noise.size(); ++i)
            noise[i] = char((i * 151 + 89) % 256);
        patch(archive, kHeaderSize, noise);
    } else if (kind == QLatin1String("size")) {
        // Entry offsets 124 and 128 of the first entry hold its size and its compressed size.
        patch(archive, kHeaderSize + 124, int32(value.toInt()));
    } else if (kind == QLatin1String("packed")) {
        patch(archive, kHeaderSize + 128, int32(value.toInt()));
    } else if (kind == QLatin1String("dir") || kind == QLatin1String("name")) {
        // The first entry is decoded, one string field is replaced, and the entry is re-encoded
        // over the same bytes. This assumes encodeEntry returns exactly kEntrySize bytes.
        TDsFileEntry entry = *decodeEntry(fx::readFile(archive).mid(kHeaderSize, kEntrySize).constData());
        (kind == QLatin1String("dir") ? entry.directory : entry.fileName) = value;
        patch(archive, kHeaderSize, encodeEntry(entry));
    }
    // The snapshot is taken after the damage, because the archive lies under the root and its
    // damaged bytes must match on both sides.
    const QMap<QString, QByteArray> before = test::BackupFixture::files(fixture.root());

    const app::Result<int> restored = restore(fixture, archive);
    if (code == 0) {
        // Bytes appended behind the last block are never read, so the restore succeeds.
        QVERIFY(restored); // bytes a reader never reaches do no harm
        return;
    }
    QVERIFY(!restored);
    // The error text must begin with the fixed message and the same code number, so the report and
    // the code agree.
    QCOMPARE(restored.errorCode(), code);
    QVERIFY2(
        restored.errorText().startsWith(QStringLiteral("Fehler bei der Datenrestauration.\nFehlercode = %1").arg(code)),
        qPrintable(restored.errorText()));
    QVERIFY2(restored.errorText().contains(names), qPrintable(restored.errorText()));
    // The whole tree is byte for byte as before, so no file was written before the damage was
    // found.
    QCOMPARE(test::BackupFixture::files(fixture.root()), before);
    verifyNoLeftOvers(fixture);
}

void TestArchiveRestore::everyFlippedBlockIsFound()
{
    test::BackupFixture fixture;
    const QString archive = backUp(fixture, app::BackupScope::Complete);
    const QByteArray intact = fx::readFile(archive);
    const qint32 count = qFromLittleEndian<qint32>(intact.constData() + 316);
    for (qint32 i = 0; i < count; ++i) {
        const TDsFileEntry entry = *decodeEntry(intact.constData() + kHeaderSize + i * kEntrySize);
        // Bytes of the deflate data and the checksum; the padding bits of the last data byte are left alone.
        QList<qint64> offsets{2, entry.compressedSize - 1};
        // A middle offset is added only for larger blocks. With size 20, 10 < 15 adds offset 10.
        // With size 8, 4 < 3 is false and no middle offset is added.
        if (entry.compressedSize / 2 < entry.compressedSize - 5)
            offsets << entry.compressedSize / 2;
        for (const qint64 offset : offsets) {
            // Each run starts from the intact bytes, so exactly one bit is flipped per restore.
            QByteArray damaged = intact;
            damaged[entry.position + offset] = char(damaged.at(entry.position + offset) ^ 0x10);
            fx::writeTextFile(archive, damaged);
            const QMap<QString, QByteArray> before = test::BackupFixture::files(fixture.root());
            // A yes to the abort question must end the restore, and the checks below demand the
            // question appears once and nothing changes.
            test::PresetPrompt prompt({true}); // "Datenrestauration abbrechen?" - Ja
            const app::Result<int> restored = restore(fixture, archive, nullptr, &prompt);
            const QString where = entry.fileName + u'@' + QString::number(offset);
            // where names the file and offset, so a miss points at the exact flipped byte.
            QVERIFY2(!restored, qPrintable(where));
            QVERIFY2(restored.errorText().contains(entry.fileName), qPrintable(where + restored.errorText()));
            QCOMPARE(prompt.shown, QStringList{QStringLiteral("? Datenrestauration abbrechen?")});
            QCOMPARE(test::BackupFixture::files(fixture.root()), before);
        }
    }
}

void TestArchiveRestore::archiveWithoutStoreIsRefused()
{
    test::BackupFixture fixture;
    // The store is moved out of the data directory only while the backup runs, so the archive
    // holds no database file.
    QVERIFY(QFile::rename(fixture.dirs.dataDir() + db::kDatabaseFileName, fixture.root() + QStringLiteral("store")));
    const QString archive = backUp(fixture, app::BackupScope::Movement);
    // Moving it back makes the live tree complete again, so any change the refused restore made
    // would show in the comparison.
    QVERIFY(QFile::rename(fixture.root() + QStringLiteral("store"), fixture.dirs.dataDir() + db::kDatabaseFileName));
    const QMap<QString, QByteArray> before = test::BackupFixture::files(fixture.root());

    const app::Result<int> restored = restore(fixture, archive);
    QVERIFY(!restored);
    QVERIFY2(restored.errorText().startsWith(QStringLiteral("Die Sicherung enthält keine lesbare Tekvora-Datenbank")),
             qPrintable(restored.errorText()));
    QCOMPARE(test::BackupFixture::files(fixture.root()), before);
}

void TestArchiveRestore::verifyReadsWithoutWriting()
{
    test::BackupFixture fixture;
    const QString archive = backUp(fixture, app::BackupScope::Complete);
    const QMap<QString, QByteArray> before = test::BackupFixture::files(fixture.root());
    test::PresetPrompt prompt;
    test::RecordingProgress progress;
    // verify runs on the same constructor arguments as a restore, but the tree snapshot must stay
    // unchanged.
    ArchiveRestore check(fixture.dirs, prompt, progress);
    const app::Result<int> verified = check.verify(archive);
    QVERIFY2(verified, qPrintable(verified.errorText()));
    // All eight entries of the complete backup are read.
    QCOMPARE(verified.value(), 8);
    // Progress must reach its maximum, so every block was actually read and not just the
    // directory.
    QCOMPARE(progress.value, progress.maximum);
    QCOMPARE(test::BackupFixture::files(fixture.root()), before);
}

void TestArchiveRestore::undoableRestoreAsksAndSavesTodaysData()
{
    test::BackupFixture fixture;
    // The backed-up data are captured before the backup so they can be compared with the restored
    // store.
    const QMap<QString, QStringList> backedUp = test::BackupFixture::storeData(fixture.dirs.dataDir());
    const QString archive = backUp(fixture, app::BackupScope::Movement);
    fx::exec(fixture.dirs.dataDir(), QStringLiteral("DELETE FROM Personal"));
    const QMap<QString, QStringList> today = test::BackupFixture::storeData(fixture.dirs.dataDir());
    const QMap<QString, QByteArray> before = test::BackupFixture::files(fixture.root());
    // The date in the question comes from backUp's fixed start time of 31 January 2006.
    const QString question = QStringLiteral("? Die Daten vom 31.01.2006 ersetzen die heutigen Daten. Alle Änderungen "
                                            "seit dieser Sicherung gehen verloren. Wiederherstellen?");
    // A fixed now names the automatic backup FB20261213Bv000.CC9 and dates its description.
    const QDateTime now(QDate(2026, 12, 13), QTime(10, 0));
    test::RecordingProgress progress;

    // A prompt without answers declines, and the restore then returns success with an empty
    // optional.
    test::PresetPrompt declining;
    const app::Result<std::optional<RestoreDone>> declined =
        ArchiveRestore(fixture.dirs, declining, progress).restoreUndoably(archive, now);
    QVERIFY(declined && !declined.value());
    QCOMPARE(declining.shown, QStringList{question});
    // The question is offered with No as its default.
    QCOMPARE(declining.presets, QList{app::UserPrompt::Preset::No});
    QCOMPARE(test::BackupFixture::files(fixture.root()), before);

    test::PresetPrompt agreeing({true});
    const app::Result<std::optional<RestoreDone>> restored =
        ArchiveRestore(fixture.dirs, agreeing, progress).restoreUndoably(archive, now);
    QVERIFY2(restored && restored.value(), qPrintable(restored.errorText()));
    QCOMPARE(agreeing.shown, QStringList{question});
    // The movement archive restores four files, as in movementRestoreEmptiesOnlyTheDataDirectory.
    QCOMPARE(restored.value()->files, 4);
    // The data are the backup's; its journal has grown by the row of the restore.
    QCOMPARE(test::BackupFixture::storeData(fixture.dirs.dataDir()), backedUp);
    // Exactly one journal row exists after the restore, the one the restore adds to the backup's
    // journal.
    QCOMPARE(test::BackupFixture::journal(fixture.dirs.dataDir()).size(), 1);
    // Today's data went into an automatic backup first, so the restore can be undone.
    const QString undo = restored.value()->undoBackup;
    QCOMPARE(undo, fixture.dirs.backupDir() + QStringLiteral("FB20261213Bv000.CC9"));
    const std::optional<ArchiveHeader> header = readArchiveHeader(undo);
    QVERIFY(header);
    QVERIFY(header->automatic);
    QCOMPARE(header->description, QStringLiteral("Autosicherung vor Wiederherstellung am 13.12.2026"));
    QCOMPARE(header->comment, QStringLiteral("Die Daten vor der Wiederherstellung aus FB20060131Bv000.CC9"));
    // Restoring the automatic backup must bring back the data from before the restore, including
    // the deleted Personal rows.
    QVERIFY(restore(fixture, undo));
    QCOMPARE(test::BackupFixture::storeData(fixture.dirs.dataDir()), today);
}

void TestArchiveRestore::restoreBringsBackTheJournalOfItsTimeAndJournalsItself()
{
    test::BackupFixture fixture;
    const QString data = fixture.dirs.dataDir();
    const QString connection = QStringLiteral("JournalOfItsTime");
    const QDate november(2026, 11, 1);
    const records::CorrectionOrigin origin{QStringLiteral("Test"), QStringLiteral("Nachtrag"), QStringLiteral("büro"),
                                           QStringLiteral("pc-1")};
    // Reads the Monatsabschluss rows fresh on every call, so each call sees the current store.
    const auto monthStates = [&] {
        return test::BackupFixture::storeRows(data).value(QStringLiteral("Monatsabschluss"));
    };

    // The backup holds a closed month and its journal row; afterwards the month is reopened.
    QVERIFY(db::openDatabase(connection, data));
    // Closing the month writes the single journal row checked just below.
    QVERIFY(records::closeMonth(db::database(connection), november, origin));
    db::closeDatabase(connection);
    const QStringList ofItsTime = test::BackupFixture::journal(data);
    QCOMPARE(ofItsTime, QStringList{"Test|Monatsabschluss|MA_Zustand|offen|abgeschlossen|Nachtrag"});
    const QStringList closed = monthStates();
    // The backup is taken while the month is closed and the journal holds one row.
    const QString archive = backUp(fixture, app::BackupScope::Movement);
    QVERIFY(db::openDatabase(connection, data));
    // Reopening adds a second journal row that the restored data must not contain.
    QVERIFY(records::reopenMonth(db::database(connection), november, origin));
    db::closeDatabase(connection);
    const QStringList reopened = monthStates();
    QCOMPARE(test::BackupFixture::journal(data).size(), 2);

    test::PresetPrompt agreeing({true});
    test::RecordingProgress progress;
    ArchiveRestore restoring(fixture.dirs, agreeing, progress);
    // The journal source becomes the first field of the restore's journal row.
    restoring.journalSource = QStringLiteral("TF_DsRest");
    const auto restored = restoring.restoreUndoably(archive, QDateTime(QDate(2026, 12, 13), QTime(10, 0)));
    QVERIFY2(restored && restored.value(), qPrintable(restored.errorText()));

    // The month is closed again with the journal of that time, and the restore is the journal's last row.
    QCOMPARE(monthStates(), closed);
    // The journal is the backup's one row plus the restore row. That row names the automatic
    // backup and the restored archive, and the reopening row is gone.
    QCOMPARE(test::BackupFixture::journal(data),
             ofItsTime
                 + QStringList{"TF_DsRest|Datensicherung|Wiederherstellung|FB20261213Bv000.CC9|"
                               "FB20060131Bv000.CC9|Sicherung vom 31.01.2006 wiederhergestellt"});
    // The audit of today shows it, also to a reader who looks at one employee's records only.
    QVERIFY(db::openDatabase(connection, data));
    {
        QSqlQuery audit(db::database(connection));
        const QDate today = QDate::currentDate();
        // The query covers today only, so the last row returned must be the restore's.
        QVERIFY(audit.exec(records::auditQuery({today, today, 7, std::nullopt, QString()})));
        QVERIFY(audit.last());
        QCOMPARE(audit.value(QStringLiteral("Tabelle")).toString(), QStringLiteral("Datensicherung"));
    }
    db::closeDatabase(connection);

    // The automatic backup of the replaced data kept the reopening.
    QVERIFY(restore(fixture, restored.value()->undoBackup));
    QCOMPARE(monthStates(), reopened);
    QCOMPARE(test::BackupFixture::journal(data).size(), 2);
}

void TestArchiveRestore::salvageTakesEveryIntactFile_data()
{
    QTest::addColumn<QString>("damaged"); // the file whose block is spoilt; empty for none
    QTest::addColumn<QString>("folder");  // "new", "empty", "full" or "data"
    QTest::addColumn<QString>("refusal"); // the start of the failure; empty when the salvage runs
    // The rows cover a damaged ordinary file, a damaged store, no damage, an occupied target and a
    // target inside the live data directory.
    QTest::addRow("one damaged block") << "Objekt.imp"
                                       << "new"
                                       << "";
    QTest::addRow("the store damaged") << "Tekvora.sqlite"
                                       << "empty"
                                       << "";
    QTest::addRow("nothing damaged") << ""
                                     << "new"
                                     << "";
    QTest::addRow("folder not empty") << "Objekt.imp"
                                      << "full"
                                      << "Der Ordner %1 ist nicht leer.";
    QTest::addRow("folder in the data") << ""
                                        << "data"
                                        << "Der Ordner %1 liegt in den Verzeichnissen des Mandanten.";
}

void TestArchiveRestore::salvageTakesEveryIntactFile()
{
    QFETCH(QString, damaged);
    QFETCH(QString, folder);
    QFETCH(QString, refusal);
    test::BackupFixture fixture;
    const QString archive = backUp(fixture, app::BackupScope::Complete);
    // Only the named file's block is spoilt, so every other entry stays readable.
    if (!damaged.isEmpty())
        damageBlockOf(archive, damaged);
    QTemporaryDir elsewhere;
    // For "new" the folder is not created, so salvage must create it.
    QString target = elsewhere.filePath(QStringLiteral("Rettung"));
    if (folder == QLatin1String("empty") || folder == QLatin1String("full"))
        QVERIFY(QDir().mkpath(target));
    if (folder == QLatin1String("full"))
        fx::writeTextFile(target + QStringLiteral("/alt.txt"), "already there");
    // The target lies inside the fixture's data directory, where salvage must refuse.
    if (folder == QLatin1String("data"))
        target = fixture.dirs.dataDir() + QStringLiteral("Rettung");
    // Snapshots of the live tree and rows are used both to prove salvage writes nothing there and
    // as the expected content of the salvaged files.
    const QMap<QString, QByteArray> live = test::BackupFixture::files(fixture.root());
    const QMap<QString, QStringList> rows = test::BackupFixture::storeRows(fixture.dirs.dataDir());

    test::PresetPrompt prompt;
    test::RecordingProgress progress;
    const app::Result<SalvageReport> salvaged = ArchiveRestore(fixture.dirs, prompt, progress).salvage(archive, target);
    QCOMPARE(test::BackupFixture::files(fixture.root()), live);
    // Salvage asks nothing, even when a block is damaged.
    QVERIFY(prompt.shown.isEmpty());
    if (!refusal.isEmpty()) {
        QVERIFY(!salvaged);
        // The expected refusal text is filled in with the target path.
        QVERIFY2(salvaged.errorText().startsWith(refusal.arg(target)), qPrintable(salvaged.errorText()));
        return;
    }
    QVERIFY2(salvaged, qPrintable(salvaged.errorText()));
    const SalvageReport &report = salvaged.value();
    // The reported folder carries a trailing slash.
    QCOMPARE(report.folder, target + u'/');
    const QMap<QString, QByteArray> saved = test::BackupFixture::files(target);
    QCOMPARE(report.saved, int(saved.size()));
    // Every one of the eight entries is either saved or listed as damaged.
    QCOMPARE(report.saved + report.damaged.size(), 8);
    // A damaged block is reported with code 9. Without damage the code stays 0.
    QCOMPARE(report.lastFailureCode, damaged.isEmpty() ? 0 : 9);
    for (const QString &file : report.damaged)
        QVERIFY2(file.endsWith(u'/' + damaged) && !saved.contains(file), qPrintable(file));
    QCOMPARE(report.damaged.size(), damaged.isEmpty() ? 0 : 1);
    // Every file that is there is whole: the store reads as backed up, the others are byte for byte.
    for (auto file = saved.begin(); file != saved.end(); ++file) {
        // The store is compared by its rows and the other files by their bytes against the live
        // tree, which held the same content when the backup was written.
        if (file.key().endsWith(db::kDatabaseFileName))
            QCOMPARE(test::BackupFixture::storeRows(target + QStringLiteral("/Data0001/")), rows);
        else
            QCOMPARE(file.value(), live.value(file.key()));
    }
}

// The tests need no GUI, so the main function builds a core application only. The moc include
// below is needed because Q_OBJECT is declared in this source file.
QTEST_GUILESS_MAIN(TestArchiveRestore)
#include "TestArchiveRestore.moc"
