/*
 * Checks the file helpers against a fresh temporary directory: the write-protection prompts,
 * opening and closing files, copying single files, trees and masked sets, deleting and clearing
 * trees, and checking a backup directory. Prompts are answered from a preset list of answers, and
 * every text shown is recorded and compared. The removal helpers are also checked against
 * directories registered with protectFromDeletion and against system paths, which they must leave
 * alone. Symbolic links are never followed when copying or deleting, so files outside a tree
 * survive.
 */
#include "app/DeletionGuard.h"
#include "app/FileUtils.h"
#include "support/PresetPrompt.h"
#include "support/RecordingProgress.h"

#include <QDateTime>
#include <QDir>
#include <QTemporaryDir>
#include <QTest>

using namespace tekvora::app;
using tekvora::test::PresetPrompt;

class TestFileUtils : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void confirmWritable_data();
    void confirmWritable();
    void openBinFile_data();
    void openBinFile();
    void openTextFile();
    void copyOneFileKeepsTimeAndOverwritesProtected();
    void copyOneFileNeverOntoItself();
    void copyTreeCopiesEverythingButLinks();
    void copyTreeRefusesItsOwnInside();
    void copyTreeStopsAtFirstFailure();
    void deleteTreeRemovesAllWithoutFollowingLinks();
    void clearTreeKeepsDirectories();
    void guardedRemovals_data();
    void guardedRemovals();
    void deleteFilesInKeepsSubdirectories();
    void copyFilesByMask();
    void countAndSize();
    void checkBackupDir_data();
    void checkBackupDir();

private:
    QString path(const QString &relative) const { return m_temp->path() + "/" + relative; }
    void touch(const QString &relative, const QByteArray &content = "x");
    std::unique_ptr<QTemporaryDir> m_temp;
};

void TestFileUtils::touch(const QString &relative, const QByteArray &content)
{
    QVERIFY(QDir().mkpath(QFileInfo(path(relative)).absolutePath()));
    QFile file(path(relative));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(content);
}

void TestFileUtils::init()
{
    m_temp = std::make_unique<QTemporaryDir>();
    // The guardedRemovals rows for the program root and the directory above it rely on this
    // registration.
    protectFromDeletion(path("root"));
}

void TestFileUtils::confirmWritable_data()
{
    QTest::addColumn<bool>("exists");
    QTest::addColumn<bool>("protectedFile");
    QTest::addColumn<QList<bool>>("answers");
    QTest::addColumn<bool>("result");
    QTest::addColumn<bool>("writableAfter");
    QTest::addColumn<bool>("asked");

    // A missing file is accepted without asking. A write-protected one is accepted only if the
    // answer is yes, and then its protection is gone.
    QTest::addRow("missing") << false << false << QList<bool>{} << true << false << false;
    QTest::addRow("writable") << true << false << QList<bool>{} << true << true << false;
    QTest::addRow("protected, yes") << true << true << QList<bool>{true} << true << true << true;
    QTest::addRow("protected, no") << true << true << QList<bool>{false} << false << false << true;
}

void TestFileUtils::confirmWritable()
{
    QFETCH(bool, exists);
    QFETCH(bool, protectedFile);
    QFETCH(QList<bool>, answers);
    QFETCH(bool, asked);
    const QString file = path("f.dat");
    if (exists)
        touch("f.dat");
    if (protectedFile)
        QVERIFY(QFile::setPermissions(file, QFileDevice::ReadOwner));
    PresetPrompt prompt(answers);

    QTEST(tekvora::app::confirmWritable(prompt, file), "result");
    QTEST(exists && !isWriteProtected(file), "writableAfter");
    // Questions are recorded with a "? " prefix, and plain messages appear with "! ", as in
    // checkBackupDir.
    QCOMPARE(prompt.shown, asked ? QStringList{"? Datei " + file + "\nist schreibgeschützt.\nSchreibschutz entfernen?"}
                                 : QStringList{});
}

void TestFileUtils::openBinFile_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("exists");
    QTest::addColumn<bool>("protectedFile");
    QTest::addColumn<QList<bool>>("answers");
    QTest::addColumn<int>("result");
    QTest::addColumn<QByteArray>("contentAfter");

    const int denied = int(QFileDevice::PermissionsError);
    // Mode 0 rows open an existing file and keep its content. Mode 1 rows create the file anew,
    // emptying it, and ask before overwriting a protected one.
    QTest::addRow("existing") << 0 << true << false << QList<bool>{} << kIoOk << QByteArray("old");
    QTest::addRow("existing, missing") << 0 << false << false << QList<bool>{} << int(QFileDevice::OpenError)
                                       << QByteArray();
    QTest::addRow("existing, protected") << 0 << true << true << QList<bool>{} << denied << QByteArray("old");
    QTest::addRow("create anew") << 1 << true << false << QList<bool>{} << kIoOk << QByteArray();
    QTest::addRow("create missing") << 1 << false << false << QList<bool>{} << kIoOk << QByteArray();
    QTest::addRow("create protected, yes") << 1 << true << true << QList<bool>{true} << kIoOk << QByteArray();
    // Declining leaves the old content and reports kIoRefused instead of a file error.
    QTest::addRow("create protected, no") << 1 << true << true << QList<bool>{false} << kIoRefused << QByteArray("old");
}

void TestFileUtils::openBinFile()
{
    QFETCH(int, mode);
    QFETCH(bool, exists);
    QFETCH(bool, protectedFile);
    QFETCH(QList<bool>, answers);
    QFETCH(QByteArray, contentAfter);
    if (exists)
        touch("f.bin", "old");
    if (protectedFile)
        QVERIFY(QFile::setPermissions(path("f.bin"), QFileDevice::ReadOwner));
    PresetPrompt prompt(answers);
    QFile file;

    QTEST(tekvora::app::openBinFile(prompt, file, path("f.bin"), OpenMode(mode)), "result");
    // A successful open yields a file that is both readable and writable.
    if (file.isOpen()) {
        QVERIFY(file.isReadable() && file.isWritable());
        QVERIFY(closeBinFile(file));
    }
    QFile check(path("f.bin"));
    // Content is compared only when the file exists afterwards; the missing-file row leaves none.
    if (check.open(QIODevice::ReadOnly))
        QCOMPARE(check.readAll(), contentAfter);
}

void TestFileUtils::openTextFile()
{
    touch("t.txt", "zeile\n");
    QFile file;
    QCOMPARE(tekvora::app::openTextFile(file, path("t.txt"), OpenMode::Existing), kIoOk);
    QVERIFY(!file.isWritable());
    QVERIFY(closeTextFile(file));
    QCOMPARE(tekvora::app::openTextFile(file, path("t.txt"), OpenMode::Create), kIoOk);
    QCOMPARE(file.size(), 0);
    QVERIFY(closeTextFile(file));
    QVERIFY(tekvora::app::openTextFile(file, path("none.txt"), OpenMode::Existing) != kIoOk);
}

void TestFileUtils::copyOneFileKeepsTimeAndOverwritesProtected()
{
    const QByteArray content(100 * 1024 + 7, 'k'); // more than three chunks
    touch("src/a.db", content);
    QFile source(path("src/a.db"));
    QVERIFY(source.open(QIODevice::ReadWrite));
    // The extra 123 ms keeps the stamp off a whole second, so the comparison also covers
    // fractions, as far as the file system stores them.
    const QDateTime stamp = QDateTime::currentDateTime().addDays(-3).addMSecs(-123);
    QVERIFY(source.setFileTime(stamp, QFileDevice::FileModificationTime));
    source.close();
    touch("dst/a.db", "alt");
    // The copy must overwrite this read-only target and leave it writable.
    QVERIFY(QFile::setPermissions(path("dst/a.db"), QFileDevice::ReadOwner));

    QVERIFY(copyOneFile(path("src/a.db"), path("dst/a.db")));
    QVERIFY(!isWriteProtected(path("dst/a.db")));
    QFile copy(path("dst/a.db"));
    QVERIFY(copy.open(QIODevice::ReadOnly));
    QCOMPARE(copy.readAll(), content);
    QCOMPARE(QFileInfo(copy).lastModified(), QFileInfo(source).lastModified());

    // Missing parent directories of the target are created.
    QVERIFY(copyOneFile(path("src/a.db"), path("new/deep/a.db")));
    QVERIFY(!copyOneFile(path("src/none.db"), path("dst/none.db")));
}

void TestFileUtils::copyOneFileNeverOntoItself()
{
    touch("a.db", "data");
    // A link to the source counts as the same file. Copying onto it is refused, and the four bytes
    // stay.
    QVERIFY(QFile::link(path("a.db"), path("alias.db")));
    QVERIFY(!copyOneFile(path("a.db"), path("a.db")));
    QVERIFY(!copyOneFile(path("a.db"), path("alias.db")));
    QCOMPARE(getFileSizeOf(path("a.db")), 4);
}

void TestFileUtils::copyTreeCopiesEverythingButLinks()
{
    touch("src/a.txt");
    touch("src/.hidden");
    touch("src/sub/b.txt");
    touch("src/sub/deeper/c.txt");
    QVERIFY(QDir().mkpath(path("src/empty")));
    touch("outside/secret.txt");
    // Links to a directory and to a file outside the tree; neither may appear in the copy.
    QVERIFY(QFile::link(path("outside"), path("src/link-dir")));
    QVERIFY(QFile::link(path("outside/secret.txt"), path("src/link-file")));
    tekvora::test::RecordingProgress progress;

    // Trailing slashes on both paths are accepted.
    const Result<> copied = copyTree(path("src/"), path("dst/"), &progress);
    QVERIFY2(copied, qPrintable(copied.errorText()));
    for (const char *file : {"a.txt", ".hidden", "sub/b.txt", "sub/deeper/c.txt"})
        QVERIFY2(QFileInfo(path("dst/") + file).isFile(), file);
    QVERIFY(QFileInfo(path("dst/empty")).isDir());
    QVERIFY(!QFileInfo::exists(path("dst/link-dir")));
    QVERIFY(!QFileInfo::exists(path("dst/link-file")));
    QVERIFY(progress.valuesSet > 0);
    QCOMPARE(copyTree(path("missing"), path("dst2"), nullptr).errorText(),
             "Das Verzeichnis " + path("missing") + " ist nicht vorhanden.");
}

void TestFileUtils::copyTreeRefusesItsOwnInside()
{
    touch("src/a.txt");
    // A target inside the source is refused before anything is created.
    QCOMPARE(copyTree(path("src"), path("src/copy")).errorText(),
             "Verzeichnis " + path("src/copy") + "\nkann nicht erstellt werden");
    QVERIFY(!QFileInfo::exists(path("src/copy")));
}

void TestFileUtils::copyTreeStopsAtFirstFailure()
{
    touch("src/a/one.txt");
    // The first path that cannot be created ends the copy, and its name is in the error.
    touch("dst/a"); // a file where the subdirectory has to go
    QCOMPARE(copyTree(path("src"), path("dst")).errorText(),
             "Verzeichnis " + path("dst/a") + "\nkann nicht erstellt werden");

    touch("src2/f.txt");
    QVERIFY(QDir().mkpath(path("dst2/f.txt"))); // a directory where the file has to go
    QCOMPARE(copyTree(path("src2"), path("dst2")).errorText(),
             "Datei " + path("dst2/f.txt") + "\nkann nicht kopiert werden");
}

void TestFileUtils::deleteTreeRemovesAllWithoutFollowingLinks()
{
    touch("tree/a.txt");
    touch("tree/.hidden/h.txt");
    touch("tree/sub/b.txt");
    // A read-only file inside the tree must not stop deletion.
    QVERIFY(QFile::setPermissions(path("tree/sub/b.txt"), QFileDevice::ReadOwner));
    touch("outside/keep.txt");
    QVERIFY(QFile::link(path("outside"), path("tree/sub/link")));

    QVERIFY(deleteTree(path("tree/")).valueOr(false));
    QVERIFY(!QFileInfo::exists(path("tree")));
    QVERIFY(QFile::exists(path("outside/keep.txt")));
    // A missing tree gives a value of false, not an error: an error would make valueOr(true) pass
    // the negation check.
    QVERIFY(!deleteTree(path("tree")).valueOr(true));
}

void TestFileUtils::clearTreeKeepsDirectories()
{
    touch("tree/a.txt");
    touch("tree/sub/b.txt");
    touch("outside/keep.txt");
    QVERIFY(QFile::link(path("outside"), path("tree/link")));
    QVERIFY(clearTree(path("tree")).valueOr(false));
    // Files and the link are removed, and subdirectories stay, emptied.
    QCOMPARE(QDir(path("tree")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System), QStringList{"sub"});
    QVERIFY(QDir(path("tree/sub")).isEmpty());
    QVERIFY(QFile::exists(path("outside/keep.txt")));
}

// "@" stands for the temporary directory.
void TestFileUtils::guardedRemovals_data()
{
    QTest::addColumn<QString>("dir");
    QTest::addRow("drive root") << "C:\\";
    QTest::addRow("slash") << "/";
    QTest::addRow("three characters") << "/ab";
    QTest::addRow("program root") << "@/root";
    QTest::addRow("above the program root") << "@";
    QTest::addRow("home") << QDir::homePath();
}

void TestFileUtils::guardedRemovals()
{
    QFETCH(QString, dir);
    dir.replace("@", m_temp->path());
    touch("root/Data0001/keep.db");
    // Each guarded directory must give false as a value, not an error; an error would make
    // valueOr(true) yield true.
    QVERIFY(!deleteTree(dir).valueOr(true));
    QVERIFY(!clearTree(dir).valueOr(true));
    // deleteFilesIn reports nothing, so only the surviving file shows that it refused.
    deleteFilesIn(dir + "/");
    QVERIFY(QFile::exists(path("root/Data0001/keep.db")));
}

void TestFileUtils::deleteFilesInKeepsSubdirectories()
{
    touch("d/a.txt");
    touch("d/.hidden");
    touch("d/sub/b.txt");
    QVERIFY(QFile::setPermissions(path("d/a.txt"), QFileDevice::ReadOwner));
    deleteFilesIn(path("d/"));
    // Hidden entries are listed too, so .hidden and the read-only a.txt must both be gone.
    QCOMPARE(QDir(path("d")).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList{"sub"});
    QVERIFY(QFile::exists(path("d/sub/b.txt")));
}

void TestFileUtils::copyFilesByMask()
{
    touch("forms/ORM00100.QFD");
    touch("forms/orm00200.qfd");
    touch("forms/notes.txt");
    QVERIFY(QDir().mkpath(path("forms/dir.QFD")));
    // The mask ignores case, so both form files are copied, and the directory dir.QFD is skipped.
    // The count of 3 below shows that countFiles also ignores directories.
    QCOMPARE(tekvora::app::copyFilesByMask(path("forms"), path("copy"), "*.QFD").valueOr(0), 2);
    QCOMPARE(countFiles(path("copy"), "*.qfd"), 2);
    QCOMPARE(countFiles(path("forms"), "*.QFD"), 2);
    QCOMPARE(countFiles(path("forms"), "*"), 3);

    touch("blocker");
    // A file named blocker stands where a directory would have to be created.
    QCOMPARE(tekvora::app::copyFilesByMask(path("forms"), path("blocker/x"), "*.QFD").errorText(),
             "Verzeichnis " + path("blocker/x") + " kann nicht erstellt werden");
}

void TestFileUtils::countAndSize()
{
    touch("s.bin", QByteArray(1234, 's'));
    QCOMPARE(getFileSizeOf(path("s.bin")), 1234);
    // A missing file has size 0 and a missing directory holds 0 files, rather than either giving
    // an error.
    QCOMPARE(getFileSizeOf(path("none.bin")), 0);
    QCOMPARE(countFiles(path("nowhere"), "*"), 0);
    QVERIFY(forceDirs(path("x/y/z")));
    QVERIFY(!forceDirs(path("s.bin/sub")));
    QVERIFY(deleteFileForced(path("s.bin")));
    QVERIFY(!deleteFileForced(path("s.bin")));
}

// "@" stands for the temporary directory.
void TestFileUtils::checkBackupDir_data()
{
    QTest::addColumn<QString>("dir");
    QTest::addColumn<QList<bool>>("answers");
    QTest::addColumn<bool>("result");
    QTest::addColumn<QStringList>("shown");

    // %1 is the first character of the given path: "E" for "E:\\Backup", "\\" for a network path,
    // "b" for "backup", and nothing for an empty path.
    const QString drive = "! Laufwerk %1 ist nicht vorhanden oder kann nicht\nals Sicherungslaufwerk verwendet werden!"
                          "\n\nZur Datensicherung wird der Standard-Sicherungspfad\n/std/\nverwendet!";
    const QString question = "? Das Verzeichnis\n%1\nexistiert noch nicht.\n\nSoll das Verzeichnis angelegt werden?";
    QTest::addRow("existing") << "@/exists" << QList<bool>{} << true << QStringList{};
    QTest::addRow("existing, blanks") << "  @/exists  " << QList<bool>{} << true << QStringList{};
    QTest::addRow("missing, yes") << "@/new/deep" << QList<bool>{true} << true
                                  << QStringList{question.arg("@/new/deep")};
    QTest::addRow("missing, no") << "@/new" << QList<bool>{false} << false << QStringList{question.arg("@/new")};
    QTest::addRow("cannot be created") << "@/file/sub" << QList<bool>{true} << false
                                       << QStringList{
                                              question.arg("@/file/sub"),
                                              "! Das Verzeichnis\n@/file/sub\nkonnte nicht angelegt werden."
                                              "Zur Datensicherung wird der Standard-Sicherungspfad\n/std/\nverwendet!"};
    QTest::addRow("empty") << "" << QList<bool>{} << false << QStringList{drive.arg("")};
    QTest::addRow("windows drive") << "E:\\Backup" << QList<bool>{} << false << QStringList{drive.arg("E")};
    QTest::addRow("network path") << "\\\\server\\share" << QList<bool>{} << false << QStringList{drive.arg("\\")};
    QTest::addRow("relative") << "backup" << QList<bool>{} << false << QStringList{drive.arg("b")};
    // A missing path below /media is accepted without a question or a message.
    QTest::addRow("removable, missing") << "/media/usb-stick-not-there/x" << QList<bool>{} << true << QStringList{};
}

void TestFileUtils::checkBackupDir()
{
    QFETCH(QString, dir);
    QFETCH(QList<bool>, answers);
    QFETCH(QStringList, shown);
    QVERIFY(QDir().mkpath(path("exists")));
    touch("file");
    // "@" is replaced in both the argument and the expected texts.
    dir.replace("@", m_temp->path());
    for (QString &text : shown)
        text.replace("@", m_temp->path());
    PresetPrompt prompt(answers);

    const Result<bool> checked = tekvora::app::checkBackupDir(prompt, dir, "Zur Datensicherung", "/std/");
    QTEST(checked.valueOr(false), "result");
    QStringList seen = prompt.shown;
    // Adding the error as a "! " line makes each row compare the same whether a message came
    // through the prompt or as the returned error.
    if (!checked)
        seen << "! " + checked.errorText();
    QCOMPARE(seen, shown);
}

QTEST_GUILESS_MAIN(TestFileUtils)
#include "TestFileUtils.moc"
