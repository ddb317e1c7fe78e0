/*
 * Checks loading and saving of the paths file, which holds the export directory on its first line
 * and the backup directory on its second, through ClientDirs. Each test builds a fresh ClientDirs
 * over a temporary root and writes the file or leaves it out. It then runs loadPathsFile with a
 * PresetPrompt that records each message and answers from a preset list, or runs savePathsFile. It
 * compares the directories in effect, the messages shown and the bytes on disk. init gives every
 * test function its own temporary tree with an existing "exists" directory below the root, so rows
 * never see each other's files.
 */
#include "app/ClientDirs.h"
#include "app/PathsFile.h"
#include "app/TextFile.h"
#include "support/PresetPrompt.h"
#include "TestDataDir.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

using namespace tekvora::app;
using tekvora::test::PresetPrompt;

class TestPathsFile : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void load_data();
    void load();
    void missingFileIsWritten();
    void saveWritesWindowsLines();
    void unusableDirectoriesFallBackFirst();
    void brokenFilesKeepTheDirectories_data();
    void brokenFilesKeepTheDirectories();

private:
    // Replaced in init before every test function; destroying the previous QTemporaryDir removes
    // its tree, since auto-removal is on by default.
    std::unique_ptr<QTemporaryDir> m_temp;
    // Ends in a slash so "@" can be replaced by plain concatenation: "@exists" becomes m_root +
    // "exists".
    QString m_root;
};

namespace {
// Export directory the expectations use whenever a listed export path is refused or unusable; like
// the other compared directories it ends in a slash.
const QString kHome = QDir::homePath() + "/";

// Builds the warning for a path that starts with a drive letter; purpose names the setting that
// falls back and kept is the directory used instead, so drive "C" with "Zum Datenexport" and kHome
// ends in kHome followed by "\nverwendet!".
QString driveMessage(const QString &drive, const QString &purpose, const QString &kept)
{
    return "! Laufwerk " + drive + " ist nicht vorhanden oder kann nicht\nals Sicherungslaufwerk verwendet werden!\n\n"
           + purpose + " wird der Standard-Sicherungspfad\n" + kept + "\nverwendet!";
}
} // namespace

void TestPathsFile::init()
{
    m_temp = std::make_unique<QTemporaryDir>();
    m_root = m_temp->path() + "/root/";
    QVERIFY(QDir().mkpath(m_root + "exists"));
}

// Paths may use "@" for the program root.
void TestPathsFile::load_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QList<bool>>("answers");
    QTest::addColumn<QString>("exportDir");
    QTest::addColumn<QString>("backupDir");
    QTest::addColumn<QStringList>("shown");

    // Backup directory expected whenever no usable backup path is listed, written with "@" for the
    // root like every other expectation.
    const QString backup = "@DTBU0001/";
    QTest::addRow("both accepted") << QByteArray("@exists\r\n@exists/\r\n") << QList<bool>{} << "@exists"
                                   << "@exists/" << QStringList{};
    // Only one line, so only the export directory is asked about; the answer yes creates it, and
    // the missing second line gives the default backup directory without a message.
    QTest::addRow("missing, created") << QByteArray("@neu/a\n") << QList<bool>{true} << "@neu/a" << backup
                                      << QStringList{"? Das Verzeichnis\n@neu/a\nexistiert noch nicht.\n\nSoll das "
                                                     "Verzeichnis angelegt werden?"};
    // The empty first line leaves the export directory at kHome without a message; the backup path
    // on the second line is asked about and, refused, gives the default backup directory.
    QTest::addRow("missing, refused") << QByteArray("\n@neu/b\n") << QList<bool>{false} << kHome << backup
                                      << QStringList{"? Das Verzeichnis\n@neu/b\nexistiert noch nicht.\n\nSoll das "
                                                     "Verzeichnis angelegt werden?"};
    // Both drive-letter paths are refused without a question, and both warnings arrive as one
    // message separated by a blank line; mid(2) drops the leading "! " of the second, so only the
    // first keeps it.
    QTest::addRow("windows drives") << QByteArray("C:\\Daten\r\nD:\\Sicherung\r\n") << QList<bool>{} << kHome << backup
                                    << QStringList{driveMessage("C", "Zum Datenexport", kHome) + "\n\n"
                                                   + driveMessage("D", "Zur Datensicherung", backup).mid(2)};
    // The test expects creating this path to fail after the answer yes, so a second message
    // follows the question and the export directory falls back to kHome.
    QTest::addRow("cannot be created") << QByteArray("@exists/../Pfade.0001/x\n") << QList<bool>{true} << kHome
                                       << backup
                                       << QStringList{"? Das Verzeichnis\n@exists/../Pfade.0001/x\nexistiert noch "
                                                      "nicht.\n\nSoll das Verzeichnis angelegt werden?",
                                                      "! Das Verzeichnis\n@exists/../Pfade.0001/x\nkonnte nicht "
                                                      "angelegt werden.Zum Datenexport wird der "
                                                      "Standard-Sicherungspfad\n"
                                                          + kHome + "\nverwendet!"};
    // An empty file and a file of blank lines both leave the defaults in effect and show nothing.
    QTest::addRow("empty file") << QByteArray() << QList<bool>{} << kHome << backup << QStringList{};
    QTest::addRow("blank lines") << QByteArray("  \r\n\r\n") << QList<bool>{} << kHome << backup << QStringList{};
    // A line of control characters is refused with the drive message, which names its first
    // character, the byte 0x01, as the drive.
    QTest::addRow("control characters") << QByteArray("\x01\x02\x03\n") << QList<bool>{} << kHome << backup
                                        << QStringList{driveMessage("\x01", "Zum Datenexport", kHome)};
}

// Errors returned by loadPathsFile are appended to the prompt's messages with a "! " prefix, so
// one list covers both ways a message can reach the user.
void TestPathsFile::load()
{
    QFETCH(QByteArray, content);
    QFETCH(QList<bool>, answers);
    QFETCH(QStringList, shown);
    // Takes its argument by value, so replace changes a copy and not the fetched row data.
    const auto expand = [&](QString text) { return text.replace("@", m_root); };

    ClientDirs dirs(m_root, 1, m_temp->path() + "/cfg");
    QFile file(dirs.pathsFile());
    QVERIFY(file.open(QIODevice::WriteOnly));
    // QByteArray::replace works in place, so content now holds the expanded bytes and the size
    // check at the end compares against what was actually written.
    file.write(content.replace("@", m_root.toUtf8()));
    file.close();
    PresetPrompt prompt(answers);

    const Result<> loaded = loadPathsFile(dirs, prompt);
    QStringList seen = prompt.shown;
    if (!loaded)
        seen << "! " + loaded.errorText();
    QFETCH(QString, exportDir);
    QFETCH(QString, backupDir);
    QCOMPARE(dirs.exportDir(), expand(exportDir));
    QCOMPARE(dirs.backupDir(), expand(backupDir));
    for (QString &text : shown)
        text = expand(text);
    QCOMPARE(seen, shown);
    QCOMPARE(file.size(), qint64(content.size())); // loading never rewrites an existing file
}

// With no paths file, loading asks nothing and writes kHome and the default backup directory as
// the file's lines; reading up to five lines shows there are only those two.
void TestPathsFile::missingFileIsWritten()
{
    ClientDirs dirs(m_root, 1, m_temp->path() + "/cfg");
    PresetPrompt prompt;
    QVERIFY(loadPathsFile(dirs, prompt));
    QCOMPARE(prompt.shown, QStringList());
    QCOMPARE(readTextLines(dirs.pathsFile(), 5).value(), (QStringList{kHome, dirs.defaultBackupDir()}));
}

// Saving writes the export directory first, ends each line with CR LF and stores "ü" as the single
// byte 0xFC.
void TestPathsFile::saveWritesWindowsLines()
{
    ClientDirs dirs(m_root, 1, m_temp->path() + "/cfg");
    dirs.setExportDir("/tmp/Bücher");
    dirs.setBackupDir("/mnt/usb/");
    QVERIFY(savePathsFile(dirs));
    QFile file(dirs.pathsFile());
    QVERIFY(file.open(QIODevice::ReadOnly));
    // The literal is split so the "c" after \xfc is not read as a further hex digit of that
    // escape.
    QCOMPARE(file.readAll(), QByteArray("/tmp/B\xfc"
                                        "cher\r\n/mnt/usb/\r\n"));
}

// Directories already set in ClientDirs are checked even without a paths file: a missing export
// directory and a relative backup path both fall back to the defaults.
void TestPathsFile::unusableDirectoriesFallBackFirst()
{
    ClientDirs dirs(m_root, 1, m_temp->path() + "/cfg");
    dirs.setExportDir(m_root + "gone");
    dirs.setBackupDir("relative/backup");
    PresetPrompt prompt;
    QVERIFY(loadPathsFile(dirs, prompt));
    QCOMPARE(dirs.exportDir(), kHome);
    QCOMPARE(dirs.backupDir(), dirs.defaultBackupDir());
}

void TestPathsFile::brokenFilesKeepTheDirectories_data()
{
    QTest::addColumn<QByteArray>("content");
    QFile binary(TEKVORA_TEST_DATA "/app/binary.bin");
    QVERIFY(binary.open(QIODevice::ReadOnly));
    QTest::addRow("binary") << binary.readAll();
    // Four MiB without a line break, and below it four MiB of empty lines, to check that oversized
    // input leaves the defaults in place.
    QTest::addRow("huge line") << QByteArray(4 * 1024 * 1024, 'A');
    QTest::addRow("huge lines") << QByteArray(4 * 1024 * 1024, '\n');
    // The explicit length of 14 keeps the embedded NUL bytes, which would otherwise end the
    // literal at the first one.
    QTest::addRow("nul in path") << QByteArray("/tmp/a\0b\n/tmp\0\n", 14);
}

// Whatever loadPathsFile returns for a broken file, the defaults stay in effect and the file keeps
// its size, so it is not rewritten.
void TestPathsFile::brokenFilesKeepTheDirectories()
{
    QFETCH(QByteArray, content);
    ClientDirs dirs(m_root, 1, m_temp->path() + "/cfg");
    QFile file(dirs.pathsFile());
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(content);
    file.close();
    PresetPrompt prompt;                            // answers "Nein" to any question
    static_cast<void>(loadPathsFile(dirs, prompt)); // refused or not, the directories in effect stay
    QCOMPARE(dirs.exportDir(), kHome);
    QCOMPARE(dirs.backupDir(), dirs.defaultBackupDir());
    QCOMPARE(file.size(), qint64(content.size()));
}

QTEST_GUILESS_MAIN(TestPathsFile)
#include "TestPathsFile.moc"
