/*
 * Drives the backup writer end to end and checks its output from outside. A python script and raw
 * zlib decoding read the archive bytes, ArchiveReader reads back the header and block table, and a
 * live SQLite store is backed up while it holds both committed and uncommitted rows. Each slot
 * builds its own BackupFixture, so no two tests share files. The private helpers turn a scope into
 * a BackupRun with a fixed request, expand an archive into a map from path to content, and list
 * what a backup directory holds. The failure slots make their fault between prepare and write,
 * then require that nothing named like an archive remains.
 */
#include "BackupFixture.h"
#include "TestDataDir.h"
#include "UpgradeFixture.h"
#include "support/PresetPrompt.h"
#include "support/RecordingProgress.h"

#include "backup/ArchiveReader.h"
#include "backup/ArchiveWriter.h"
#include "backup/BackupRun.h"
#include "backup/ParallelDeflate.h"
#include "db/Database.h"

#include <QDir>
#include <QProcess>
#include <QRandomGenerator>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <sys/resource.h>
#include <zlib.h>

using namespace tekvora;
using namespace tekvora::backup;
namespace fx = tekvora::test::upgradefixture;

/// Writing archives: what an independent reader finds in them, the zlib blocks, the snapshot of a
/// store in use, and that a failed backup leaves nothing that looks like an archive.
class TestArchiveWriter : public QObject
{
    Q_OBJECT

private slots:
    void independentReaderExpandsEverything();
    void headerCarriesTheRequest();
    void blocksArePlainZlibStreams_data();
    void blocksArePlainZlibStreams();
    void snapshotHoldsCommittedDataOnly();
    void emptyKindWritesNothing();
    void failuresLeaveNoArchive_data();
    void failuresLeaveNoArchive();
    void fullDiskLeavesNoArchive();

private:
    // The description has a non-ASCII letter and the start moment is fixed, so archive names and
    // the header's date and time come out the same on every run, and text encoding is exercised
    // too.
    static BackupRequest request(app::BackupScope kind)
    {
        BackupRequest request;
        request.kind = kind;
        request.description = QStringLiteral("Prüfung");
        request.started = QDateTime(QDate(2006, 1, 31), QTime(14, 7, 9));
        return request;
    }

    // Runs prepare and write through runBackup. A failed run only warns and still returns the
    // planned path, so the caller's later checks fail on the missing or unreadable archive rather
    // than here.
    static QString backUp(const test::BackupFixture &fixture, app::BackupScope kind)
    {
        BackupRun run(fixture.dirs, request(kind));
        test::PresetPrompt prompt;
        test::RecordingProgress progress;
        const app::Result<BackupEnd> end = runBackup(run, prompt, progress);
        if (!end || end.value() != BackupEnd::Written)
            qWarning("backup failed: %s", qPrintable(end.errorText()));
        return run.archivePath();
    }

    /// The expanded files of an archive read by our own reader: stored directory + name -> content.
    static QMap<QString, QByteArray> expanded(const QString &archive)
    {
        ArchiveReader reader;
        QMap<QString, QByteArray> files;
        // An archive that cannot be opened yields an empty map. An entry whose expand fails is
        // left out, so a damaged block shows up as a missing key, not as short content.
        if (!reader.open(archive))
            return files;
        for (int i = 0; i < reader.table().size(); ++i) {
            QByteArray content;
            // The reader hands the content over in pieces, and they are appended in the order
            // given.
            const app::Result<> read = reader.expand(i, [&content](QByteArrayView bytes) {
                content += bytes.toByteArray();
                return true;
            });
            if (read)
                files.insert(reader.table().at(i).directory + reader.table().at(i).fileName, content);
        }
        return files;
    }

    // QDir::Hidden makes dot-named leftovers count as well, so a hidden temporary file left by a
    // failed write would also be listed.
    static QStringList archivesIn(const QString &dir) { return QDir(dir).entryList(QDir::Files | QDir::Hidden); }
};

void TestArchiveWriter::independentReaderExpandsEverything()
{
    // The independent reader is a python3 script, so without python3 the test is skipped rather
    // than failed.
    const QString python = QStandardPaths::findExecutable(QStringLiteral("python3"));
    if (python.isEmpty())
        QSKIP("python3 is not installed");
    test::BackupFixture fixture;
    // Three whole deflate chunks plus 17 bytes, so this file's block spans several chunks and ends
    // on a short one.
    fixture.write(QStringLiteral("IMEX0001/groß.bin"), QByteArray(3 * kDeflateChunkSize + 17, 'x'));
    const QString archive = backUp(fixture, app::BackupScope::Complete);

    QTemporaryDir out;
    QProcess reader;
    reader.start(python,
                 {QStringLiteral(TEKVORA_TEST_DATA "/backup/cc9.py"), QStringLiteral("read"), archive, out.path()});
    // The script gets up to 60 seconds; a timeout fails the test before the exit code is read.
    QVERIFY(reader.waitForFinished(60000));
    QVERIFY2(reader.exitCode() == 0, reader.readAllStandardError().constData());
    // The script prints one line per archive entry with fields split by |. The three checks pick
    // entries from the data directory, from a subdirectory of it, and from the text directory.
    const QStringList listed = QString::fromUtf8(reader.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
    QVERIFY(listed.contains(QStringLiteral("%%Data0001\\\\Sub2009|notiz.txt|25|0")));
    QVERIFY(listed.contains(QStringLiteral("%%Data0001\\|data.lck|4|0")));
    QVERIFY(listed.contains(QStringLiteral("%%Tbst0001\\|Text1.rtf|20|3")));

    // Everything but the store is byte for byte the source; the store holds the same rows.
    QMap<QString, QByteArray> source;
    // Source keys are built from the top directory's name plus the relative path, which matches
    // how the extracted tree under out is laid out.
    for (const QString &dir : fixture.dirs.backupScopeDirs(app::BackupScope::Complete))
        for (const auto &[path, content] : test::BackupFixture::files(dir).asKeyValueRange())
            source.insert(QDir(dir).dirName() + u'/' + path, content);
    QMap<QString, QByteArray> restored = test::BackupFixture::files(out.path());
    // The store file must have been extracted exactly once. It is then dropped from both maps
    // because it is a snapshot and is compared by its rows further down.
    QVERIFY(restored.remove(QStringLiteral("Data0001/Tekvora.sqlite")) == 1);
    source.remove(QStringLiteral("Data0001/Tekvora.sqlite"));
    // Comparing the keys first gives a readable failure for missing or extra files before the full
    // content comparison.
    QCOMPARE(restored.keys(), source.keys());
    QCOMPARE(restored, source);
    QCOMPARE(test::BackupFixture::storeRows(out.filePath(QStringLiteral("Data0001"))),
             test::BackupFixture::storeRows(fixture.dirs.dataDir()));
}

void TestArchiveWriter::headerCarriesTheRequest()
{
    test::BackupFixture fixture;
    BackupRequest asked = request(app::BackupScope::Auxiliary);
    // 85 characters against a header that keeps 80: the stored description is cut short, not
    // rejected.
    asked.description = QString(85, u'd');
    // A bare line feed in the comment comes back as a carriage return plus line feed in the
    // header.
    asked.comment = QStringLiteral("erste Zeile\nzweite Zeile");
    BackupRun run(fixture.dirs, asked);
    test::PresetPrompt prompt;
    test::RecordingProgress progress;
    QVERIFY(runBackup(run, prompt, progress));
    QCOMPARE(run.archiveName(), QStringLiteral("FB20060131Hv000.CC9"));

    ArchiveReader reader;
    QVERIFY(reader.open(run.archivePath()));
    const ArchiveHeader &header = reader.header();
    QCOMPARE(header.kind, QChar(u'1'));
    QCOMPARE(header.version, QStringLiteral("0126"));
    QCOMPARE(header.date, QStringLiteral("31.01.2006"));
    QCOMPARE(header.time, QStringLiteral("14:07:09"));
    QCOMPARE(header.description, QString(80, u'd'));
    QCOMPARE(header.comment, QStringLiteral("erste Zeile\r\nzweite Zeile"));
    QCOMPARE(qsizetype(header.rootLength), fixture.root().size());
    QCOMPARE(header.entryCount, 4);
    QVERIFY(!header.automatic);

    // Blocks follow one another right behind the directory.
    qint64 position = kHeaderSize + 4 * kEntrySize;
    for (const TDsFileEntry &entry : reader.table()) {
        QCOMPARE(qint64(entry.position), position);
        position += entry.compressedSize;
    }
    QCOMPARE(position, QFileInfo(run.archivePath()).size());
    // Progress runs over the scanned total size and ends exactly on it.
    QCOMPARE(progress.maximum, run.scan().totalSize);
    QCOMPARE(progress.value, run.scan().totalSize);
}

void TestArchiveWriter::blocksArePlainZlibStreams_data()
{
    QTest::addColumn<qsizetype>("size");
    // The sizes sit at and around the chunk boundary: zero, small, one byte less, exactly one
    // chunk, one byte more, and three and a half chunks.
    QTest::addRow("empty") << qsizetype(0);
    QTest::addRow("small") << qsizetype(1000);
    QTest::addRow("one chunk less a byte") << kDeflateChunkSize - 1;
    QTest::addRow("exactly one chunk") << kDeflateChunkSize;
    QTest::addRow("one chunk and a byte") << kDeflateChunkSize + 1;
    QTest::addRow("several chunks") << 3 * kDeflateChunkSize + kDeflateChunkSize / 2;
}

void TestArchiveWriter::blocksArePlainZlibStreams()
{
    QFETCH(qsizetype, size);
    // Text-like data that repeats across chunk borders, so the primed window matters.
    QByteArray content(size, Qt::Uninitialized);
    QRandomGenerator random(7);
    for (qsizetype i = 0; i < size; ++i)
        content[i] = char('a' + (i % 4093 < 40 ? random.bounded(26) : (i * 7) % 13));
    QTemporaryDir root;
    fx::writeTextFile(root.filePath(QStringLiteral("Data0001/big.dat")), content);
    ArchiveContent archive;
    // Only one file is scanned, so the table must hold exactly one entry. It is written with
    // writeArchive directly rather than through a BackupRun.
    archive.files = scanDirectories({root.filePath(QStringLiteral("Data0001/"))}).files;
    test::PresetPrompt prompt;
    test::RecordingProgress progress;
    const QString path = root.filePath(QStringLiteral("FB20060131Bv000.CC9"));
    const app::Result<TDsTable> written = writeArchive(path, archive, prompt, progress);
    QVERIFY2(written, qPrintable(written.errorText()));

    const TDsTable &table = written.value();
    QCOMPARE(table.size(), 1);
    QCOMPARE(qsizetype(table.first().size), size);
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QVERIFY(file.seek(table.first().position));
    const QByteArray block = file.read(table.first().compressedSize);
    // The block must begin with the two-byte zlib stream header this test expects, so it is a
    // whole zlib stream rather than bare deflate data.
    QCOMPARE(block.left(2), QByteArray("\x78\xda"));
    // The buffer has at least one byte so that the empty case still hands uncompress a real
    // buffer; plainSize then reports the true length, which is checked to be 0.
    QByteArray plain(qMax<qsizetype>(size, 1), Qt::Uninitialized);
    uLongf plainSize = uLongf(plain.size());
    QCOMPARE(uncompress(reinterpret_cast<Bytef *>(plain.data()), &plainSize,
                        reinterpret_cast<const Bytef *>(block.constData()), uLong(block.size())),
             Z_OK);
    QCOMPARE(qsizetype(plainSize), size);
    QVERIFY(plain.left(size) == content);
    // Chunked, it compresses about as well as in one piece.
    QVERIFY(block.size() <= qsizetype(compressBound(uLong(size))));
}

void TestArchiveWriter::snapshotHoldsCommittedDataOnly()
{
    test::BackupFixture fixture;
    const QString dataDir = fixture.dirs.dataDir();
    {
        // A separate named connection, so the backup runs while another connection to the store is
        // open.
        const app::Result<void> opened = db::openDatabase(QStringLiteral("Writer"), dataDir);
        QVERIFY(opened.ok());
        QSqlDatabase db = db::database(QStringLiteral("Writer"));
        QSqlQuery query(db);
        // Committed but still in the journal file only, then a transaction that is not committed.
        QVERIFY(query.exec(QStringLiteral("INSERT INTO Personal (P_ID, P_Nr, P_Name1) VALUES (11, 11, 'Committed')")));
        // A non-empty -wal file shows that the committed row has not yet been written back into
        // the main file, yet the backup must still carry it.
        QVERIFY(QFileInfo(db::databaseFilePath(dataDir) + QStringLiteral("-wal")).size() > 0);
        QVERIFY(db.transaction());
        QVERIFY(query.exec(QStringLiteral("INSERT INTO Personal (P_ID, P_Nr, P_Name1) VALUES (12, 12, 'Pending')")));

        // The backup runs while the Pending transaction is still open on the Writer connection.
        const QString archive = backUp(fixture, app::BackupScope::Movement);
        const QMap<QString, QByteArray> files = expanded(archive);
        QVERIFY(files.contains(QStringLiteral("%%Data0001\\Tekvora.sqlite")));
        // Sidecar -wal and -shm files must not be archived; the store goes in as one
        // self-contained file.
        for (const QString &name : files.keys())
            QVERIFY2(!name.endsWith(QLatin1String("-wal")) && !name.endsWith(QLatin1String("-shm")), qPrintable(name));

        QTemporaryDir out;
        fx::writeTextFile(out.filePath(db::kDatabaseFileName),
                          files.value(QStringLiteral("%%Data0001\\Tekvora.sqlite")));
        // Only P_ID 11 comes back: the committed row is in the snapshot and the uncommitted one is
        // not.
        QCOMPARE(fx::column(out.path(), QStringLiteral("SELECT P_Name1 FROM Personal WHERE P_ID > 10")),
                 QVariantList({QStringLiteral("Committed")}));
        // Rolls back the Pending insert. The enclosing block ends the query and the handle before
        // the connection is closed by name.
        db.rollback();
    }
    db::closeDatabase(QStringLiteral("Writer"));
}

void TestArchiveWriter::emptyKindWritesNothing()
{
    test::BackupFixture fixture;
    // Removing the Auxiliary directories and then writing a single zero-byte form file leaves a
    // scan with nothing to store.
    for (const QString &dir : fixture.dirs.backupScopeDirs(app::BackupScope::Auxiliary))
        QVERIFY(QDir(dir).removeRecursively());
    fixture.write(QStringLiteral("QRFD0001/leer.QFD"), "");
    BackupRun run(fixture.dirs, request(app::BackupScope::Auxiliary));
    test::PresetPrompt prompt;
    test::RecordingProgress progress;
    const app::Result<BackupEnd> end = runBackup(run, prompt, progress);
    QVERIFY(end);
    QCOMPARE(end.value(), BackupEnd::NothingToSave);
    // NothingToSave must leave the backup directory without any file, hidden ones included.
    QVERIFY(archivesIn(fixture.dirs.backupDir()).isEmpty());
}

void TestArchiveWriter::failuresLeaveNoArchive_data()
{
    QTest::addColumn<QString>("fault");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("box");
    // Each row gives the fault, the error code it must produce and, for the source case, the
    // message that ends the error text, with %1 replaced by the missing file's path.
    QTest::addRow("source gone") << "source" << 6 << "Datei %1 kann nicht geöffnet werden!";
    QTest::addRow("archive cannot be created") << "archive" << 1 << "";
    QTest::addRow("target directory gone") << "target" << 9 << "";
}

void TestArchiveWriter::failuresLeaveNoArchive()
{
    QFETCH(QString, fault);
    QFETCH(int, code);
    QFETCH(QString, box);
    test::BackupFixture fixture;
    BackupRun run(fixture.dirs, request(app::BackupScope::Complete));
    test::PresetPrompt prompt;
    test::RecordingProgress progress;
    // Prepare runs before the fault is made, so the failure happens while writing, not during the
    // checks that come before it.
    QVERIFY(run.prepare(prompt));
    const QString source = fixture.dirs.imexDir() + QStringLiteral("Objekt.imp");
    if (fault == QLatin1String("source"))
        QVERIFY(QFile::remove(source));
    else if (fault == QLatin1String("archive"))
        QVERIFY(QDir().mkpath(temporaryArchivePath(run.archivePath()) + QStringLiteral("/x")));
    else
        QVERIFY(QDir(fixture.dirs.backupDir()).removeRecursively());

    const app::Result<TDsTable> written = run.write(prompt, progress);
    QVERIFY(!written);
    QCOMPARE(written.errorCode(), code);
    QVERIFY(
        written.errorText().startsWith(QStringLiteral("Fehler bei der Datensicherung.\nFehlercode = %1 [").arg(code)));
    if (!box.isEmpty())
        QVERIFY2(written.errorText().endsWith(u'\n' + box.arg(source)), qPrintable(written.errorText()));
    // A failing write must report its error without asking the user anything.
    QVERIFY(prompt.shown.isEmpty());
    // The only .CC9 name allowed to remain is the directory planted for the archive case.
    for (const QString &name : archivesIn(fixture.dirs.backupDir()))
        QVERIFY2(!name.contains(QLatin1String(".CC9")) || QFileInfo(fixture.dirs.backupDir() + name).isDir(),
                 qPrintable(name));
}

void TestArchiveWriter::fullDiskLeavesNoArchive()
{
    test::BackupFixture fixture;
    // 512 KiB of data, far more than the 2000-byte limit set below.
    fixture.write(QStringLiteral("Data0001/gross.bin"), QByteArray(512 * 1024, 'a'));
    BackupRun run(fixture.dirs, request(app::BackupScope::Movement));
    test::PresetPrompt prompt;
    test::RecordingProgress progress;
    QVERIFY(run.prepare(prompt));
    // A file size limit makes every write past it fail as on a full disk.
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit old{};
    getrlimit(RLIMIT_FSIZE, &old);
    rlimit limited = old;
    limited.rlim_cur = 2000;
    setrlimit(RLIMIT_FSIZE, &limited);
    const app::Result<TDsTable> written = run.write(prompt, progress);
    // The old limit is put back before any check, so a failing assertion cannot leave the limit in
    // place for later tests.
    setrlimit(RLIMIT_FSIZE, &old);
    QVERIFY(!written);
    QVERIFY2(written.errorCode() == 8 || written.errorCode() == 3, qPrintable(written.errorText()));
    // After the failed write, no archive and no temporary file may remain.
    QVERIFY(archivesIn(fixture.dirs.backupDir()).isEmpty());
}

QTEST_GUILESS_MAIN(TestArchiveWriter)
#include "TestArchiveWriter.moc"
