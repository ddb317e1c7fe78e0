/*
 * Tests the byte layout and the naming and directory rules of the backup archive format.
 * nextArchiveName picks the next free counter for a day and kind, and isArchiveName tells archives
 * apart from other files. The header is encoded at a fixed 328 bytes and each file entry at 140.
 * storedDirectory and restoreTarget turn client directories into stored directory names and back,
 * refusing anything that leads outside the client. scanDirectories gathers the files to archive
 * and either leaves out, refuses or replaces some of them.
 */
#include "backup/ArchiveLayout.h"
#include "backup/ArchiveName.h"
#include "backup/ArchivePaths.h"
#include "backup/ArchiveScan.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>

using namespace tekvora;
using namespace tekvora::backup;

/// The byte layout, the name rule and the directory rules that every reader of an archive relies on.
class TestArchiveFormat : public QObject
{
    Q_OBJECT

private slots:
    void nextName_data();
    void nextName();
    void listedNames_data();
    void listedNames();
    void headerLayout();
    void headerReading_data();
    void headerReading();
    void entryLayout();
    void entryRefusesOverlongStrings();
    void dosFileTime_data();
    void dosFileTime();
    void storedDirectories();
    void restoreTargets_data();
    void restoreTargets();
    void fileNames_data();
    void fileNames();
    void scanRules();
    void scanRefusesWhatTheArchiveCannotHold();
    void scanTakesStandIns();

private:
    // Creates any missing parent directories first, so a single call can create a file deep in a
    // tree.
    static void touch(const QString &path, const QByteArray &content = "x")
    {
        QVERIFY(QDir().mkpath(QFileInfo(path).path()));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(content);
    }
};

void TestArchiveFormat::nextName_data()
{
    QTest::addColumn<QStringList>("present");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("expected");
    // A name is "FB" plus the date as yyyyMMdd, a kind letter, "v", a three-digit counter and
    // ".CC9"; kind 0 gives letter B.
    QTest::addRow("first of the day") << QStringList{} << 0 << "FB20060131Bv000.CC9";
    // The counter follows the highest one present for that day and kind, not the first gap: 007
    // leads to 008.
    QTest::addRow("after 000 and 007") << QStringList{"FB20060131Bv000.CC9", "FB20060131Bv007.CC9"} << 0
                                       << "FB20060131Bv008.CC9";
    // A counter that is not a number counts as 0, so the next one is 001.
    QTest::addRow("abc counts as 0") << QStringList{"FB20060131Bvabc.CC9"} << 0 << "FB20060131Bv001.CC9";
    // Kind 1 gives letter H, and counters of other letters are ignored.
    QTest::addRow("kinds independent") << QStringList{"FB20060131Bv004.CC9", "FB20060131Gv001.CC9"} << 1
                                       << "FB20060131Hv000.CC9";
    QTest::addRow("other day") << QStringList{"FB20060130Bv005.CC9"} << 0 << "FB20060131Bv000.CC9";
    // The extension plays no part in finding the counter.
    QTest::addRow("any ending counts") << QStringList{"FB20060131Bv012.tmp"} << 0 << "FB20060131Bv013.CC9";
    // The prefix has to match in letter case; a lower-case name does not count.
    QTest::addRow("letter case counts") << QStringList{"fb20060131bv005.cc9"} << 0 << "FB20060131Bv000.CC9";
    // Past 999 the counter simply grows to four digits.
    QTest::addRow("past 999") << QStringList{"FB20060131Bv999.CC9"} << 0 << "FB20060131Bv1000.CC9";
}

void TestArchiveFormat::nextName()
{
    QFETCH(QStringList, present);
    QFETCH(int, kind);
    QFETCH(QString, expected);
    QTemporaryDir dir;
    for (const QString &name : present)
        touch(dir.filePath(name));
    QCOMPARE(nextArchiveName(dir.path(), QDate(2006, 1, 31), app::BackupScope(kind)), expected);
}

void TestArchiveFormat::listedNames_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("listed");
    QTest::addRow("archive") << "FB20060131Bv000.CC9" << true;
    // Only the extension is compared without regard to letter case.
    QTest::addRow("lower-case extension") << "FB20060131Bv000.cc9" << true;
    // A listed name is exactly 19 characters long, so names with a four-digit counter are not
    // listed.
    QTest::addRow("20 characters") << "FB20060131Bv1000.CC9" << false;
    QTest::addRow("other extension") << "FB20060131Bv000.CC8" << false;
    QTest::addRow("hidden") << ".B20060131Bv000.CC9" << false;
}

void TestArchiveFormat::listedNames()
{
    QFETCH(QString, name);
    QFETCH(bool, listed);
    QCOMPARE(isArchiveName(name), listed);
    // The kind letter is the character at index 10, right after the date.
    QCOMPARE(archiveKindLetter(QStringLiteral("FB20060131Hv000.CC9")), QChar(u'H'));
}

void TestArchiveFormat::headerLayout()
{
    ArchiveHeader header;
    // The header's text fields are given as text here, including the version number.
    header.kind = QLatin1Char('2');
    header.version = QStringLiteral("0126");
    header.date = QStringLiteral("31.01.2006");
    header.time = QStringLiteral("14:07:09");
    header.description = QStringLiteral("Größe €");
    header.comment = QStringLiteral("Zeile 1\r\nZeile 2");
    header.entryCount = 3;
    header.rootLength = 22;
    const QByteArray bytes = encodeHeader(header);

    // The header is always 328 bytes long.
    QCOMPARE(bytes.size(), 328);
    // The first 31 bytes are newline-terminated lines: "900", the kind, the version, the date and
    // the time.
    QCOMPARE(bytes.left(31), QByteArray("900\n2\n0126\n31.01.2006\n14:07:09\n"));
    // The description is encoded one byte per character and padded with spaces to 80 bytes, at
    // offsets 31 to 110.
    QCOMPARE(bytes.mid(31, 80), QByteArray("Gr\xF6\xDF"
                                           "e \x80")
                                    .leftJustified(80, ' '));
    QCOMPARE(bytes.at(111), '\n');
    // The comment, line breaks included, fills 200 bytes at offsets 112 to 311.
    QCOMPARE(bytes.mid(112, 200), QByteArray("Zeile 1\r\nZeile 2").leftJustified(200, ' '));
    QCOMPARE(bytes.at(312), '\n');
    // The entry count and the root length are little-endian 32-bit integers at offsets 316 and
    // 320.
    QCOMPARE(qFromLittleEndian<qint32>(bytes.constData() + 316), 3);
    QCOMPARE(qFromLittleEndian<qint32>(bytes.constData() + 320), 22);
    // A single marker byte follows at offset 324.
    QCOMPARE(bytes.at(324), '\x1a');

    header.description = QString(90, u'd');
    // A description longer than 80 characters is cut, so the newline stays at offset 111.
    QCOMPARE(encodeHeader(header).mid(31, 81), QByteArray(80, 'd') + '\n');
}

void TestArchiveFormat::headerReading_data()
{
    QTest::addColumn<QByteArray>("version");
    QTest::addColumn<int>("number");
    QTest::addRow("current") << QByteArray("0126") << 126;
    QTest::addRow("older") << QByteArray("0125") << 125;
    QTest::addRow("blank padded") << QByteArray(" 126") << 126;
    QTest::addRow("no number") << QByteArray("abcd") << 0;
}

void TestArchiveFormat::headerReading()
{
    QFETCH(QByteArray, version);
    QFETCH(int, number);
    ArchiveHeader written;
    written.description = QStringLiteral("  Beschreibung  ");
    written.comment = QStringLiteral("Kommentar\r\n");
    QByteArray bytes = encodeHeader(written);
    // The version occupies bytes 6 to 9, right after "900\n2\n".
    bytes.replace(6, 4, version);
    const std::optional<ArchiveHeader> read = decodeHeader(bytes);
    QVERIFY(read);
    QCOMPARE(read->version, QString::fromLatin1(version));
    // Leading blanks are ignored when the number is read, and a version that is not a number reads
    // as 0.
    QCOMPARE(headerVersionNumber(*read), number);
    // Decoding strips the padding and surrounding whitespace, and so also the comment's trailing
    // line break.
    QCOMPARE(read->description, QStringLiteral("Beschreibung"));
    QCOMPARE(read->comment, QStringLiteral("Kommentar"));

    // A header that does not start with "900" is rejected.
    bytes[2] = '1';
    QVERIFY(!decodeHeader(bytes));
    // So is one that is a single byte short.
    QVERIFY(!decodeHeader(encodeHeader(written).left(327)));
}

void TestArchiveFormat::entryLayout()
{
    TDsFileEntry entry;
    entry.directory = QStringLiteral("%%Data0001\\");
    entry.fileName = QStringLiteral("Müller.txt");
    entry.directoryIndex = 2;
    entry.size = 70000;
    entry.compressedSize = 1234;
    entry.fileTime = 0x34412a63;
    entry.position = 608;
    // An entry is always 140 bytes, whatever the lengths of its strings.
    const QByteArray bytes = encodeEntry(entry);

    QCOMPARE(bytes.size(), 140);
    // The directory is a length byte followed by its characters, here 11.
    QCOMPARE(bytes.left(12), QByteArray("\x0b%%Data0001\\"));
    // The file name starts at offset 81 with its own length byte, here 10.
    QCOMPARE(bytes.mid(81, 11), QByteArray("\x0aM\xFCller.txt"));
    // The directory index is a 16-bit integer at 122; size, compressed size, time and position
    // follow at 124 to 139.
    QCOMPARE(qFromLittleEndian<qint16>(bytes.constData() + 122), 2);
    QCOMPARE(qFromLittleEndian<qint32>(bytes.constData() + 124), 70000);
    QCOMPARE(qFromLittleEndian<qint32>(bytes.constData() + 128), 1234);
    QCOMPARE(qFromLittleEndian<quint32>(bytes.constData() + 132), 0x34412a63u);
    QCOMPARE(qFromLittleEndian<qint32>(bytes.constData() + 136), 608);
    // Decoding gives back an entry equal to the encoded one.
    QCOMPARE(decodeEntry(bytes.constData()), entry);
}

void TestArchiveFormat::entryRefusesOverlongStrings()
{
    QByteArray bytes = encodeEntry(TDsFileEntry{});
    // A directory longer than 80 characters cannot be valid, and the entry is rejected.
    bytes[0] = char(81);
    QVERIFY(!decodeEntry(bytes.constData()));
    bytes[0] = char(80);
    // With the directory length back at 80, a name of 41 characters is rejected; the limit is 40.
    bytes[81] = char(41);
    QVERIFY(!decodeEntry(bytes.constData()));
}

void TestArchiveFormat::dosFileTime_data()
{
    QTest::addColumn<QDateTime>("time");
    QTest::addColumn<QDateTime>("readBack");
    const QDateTime afternoon(QDate(2006, 1, 31), QTime(14, 7, 9));
    // The format stores seconds in two-second steps, so 9 seconds reads back as 8.
    QTest::addRow("odd second rounds down") << afternoon << QDateTime(QDate(2006, 1, 31), QTime(14, 7, 8));
    QTest::addRow("last representable day")
        << QDateTime(QDate(2107, 12, 31), QTime(23, 59, 58)) << QDateTime(QDate(2107, 12, 31), QTime(23, 59, 58));
    // Times before 1980 are stored as midnight on 1 January 1980.
    QTest::addRow("before 1980") << QDateTime(QDate(1970, 6, 1), QTime(12, 0)) << QDateTime(QDate(1980, 1, 1), QTime());
}

void TestArchiveFormat::dosFileTime()
{
    QFETCH(QDateTime, time);
    QFETCH(QDateTime, readBack);
    QCOMPARE(fromDosFileTime(tekvora::backup::dosFileTime(time)), readBack);
    // Pins the exact packed value for one known time.
    QCOMPARE(tekvora::backup::dosFileTime(QDateTime(QDate(2006, 1, 31), QTime(14, 7, 9))), 0x343f70e4u);
    // A packed value of 0 reads back as an invalid time rather than a date.
    QVERIFY(!fromDosFileTime(0).isValid());
}

void TestArchiveFormat::storedDirectories()
{
    // A top-level directory is "%%", its name and one backslash.
    QCOMPARE(storedDirectory(QStringLiteral("Data0001"), {}), QStringLiteral("%%Data0001\\"));
    // The first subdirectory follows a doubled backslash, and deeper levels are separated by
    // single ones.
    QCOMPARE(storedDirectory(QStringLiteral("Data0001"), {QStringLiteral("Sub")}), QStringLiteral("%%Data0001\\\\Sub"));
    QCOMPARE(storedDirectory(QStringLiteral("IMEX0001"), {QStringLiteral("a"), QStringLiteral("b")}),
             QStringLiteral("%%IMEX0001\\\\a\\b"));
}

void TestArchiveFormat::restoreTargets_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("expected"); // below the root; empty: refused
    QTest::addRow("data directory") << "%%Data0001\\"
                                    << "Data0001/";
    // The client number in the stored name is ignored: every client directory is restored into
    // this client's directory.
    QTest::addRow("other client") << "%%Data0003\\"
                                  << "Data0001/";
    QTest::addRow("no trailing separator") << "%%QRFD0007"
                                           << "QRFD0001/";
    QTest::addRow("doubled separator") << "%%Data0001\\\\Sub"
                                       << "Data0001/Sub/";
    QTest::addRow("single separator") << "%%Data0001\\Sub\\Deeper"
                                      << "Data0001/Sub/Deeper/";
    QTest::addRow("forward slashes") << "%%Data0001/Sub/"
                                     << "Data0001/Sub/";
    QTest::addRow("subdirectory keeps its number") << "%%Data0003\\\\Sub2009"
                                                   << "Data0001/Sub2009/";
    QTest::addRow("letter case of peers") << "%%DATA0001\\"
                                          << "Data0001/";
    QTest::addRow("every backed-up directory") << "%%Tbst0002\\"
                                               << "Tbst0001/";
    // An absolute path inside this client's directories is accepted, like a stored name.
    QTest::addRow("absolute path in the client") << "ROOT/Scan0001/x"
                                                 << "Scan0001/x/";
    // Number 0000 is the template client and is refused.
    QTest::addRow("template directory") << "%%Data0000\\"
                                        << "";
    QTest::addRow("not a client directory") << "%%Temp\\"
                                            << "";
    QTest::addRow("root itself") << "%%"
                                 << "";
    // Any ".." step is refused, even one hidden behind a real subdirectory.
    QTest::addRow("parent step") << "%%Data0001\\..\\..\\etc"
                                 << "";
    QTest::addRow("hidden parent step") << "%%Data0001\\Sub\\..\\..\\Netdir"
                                        << "";
    // A "." step is refused too.
    QTest::addRow("dot step") << "%%Data0001\\.\\x"
                              << "";
    QTest::addRow("absolute path outside") << "/etc/"
                                           << "";
    QTest::addRow("windows path") << "C:\\Programme\\Tekvora\\Data0001\\"
                                  << "";
    // A control character anywhere in the path is refused.
    QTest::addRow("control character") << "%%Data0001\\a\x01"
                                       << "";
}

void TestArchiveFormat::restoreTargets()
{
    QFETCH(QString, stored);
    QFETCH(QString, expected);
    // The root ends in a slash, so the expected paths are simply appended to it.
    const app::ClientDirs dirs(QStringLiteral("/srv/tekvora/"));
    // Replaced at run time because this absolute path depends on the root.
    stored.replace(QStringLiteral("ROOT/"), dirs.root());
    const std::optional<RestoreTarget> target = restoreTarget(stored, dirs);
    // The expected directory is the root plus the relative path, or empty when the target is
    // refused.
    QCOMPARE(target ? target->directory() : QString(), expected.isEmpty() ? QString() : dirs.root() + expected);
}

void TestArchiveFormat::fileNames_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("plain");
    QTest::addRow("plain") << "Tekvora.sqlite" << true;
    // A leading dot is allowed; only empty names, ".." and names with a separator are not plain.
    QTest::addRow("hidden") << ".profile" << true;
    QTest::addRow("empty") << "" << false;
    QTest::addRow("parent") << ".." << false;
    QTest::addRow("backslash") << "a\\b" << false;
    QTest::addRow("slash") << "a/b" << false;
}

void TestArchiveFormat::fileNames()
{
    QFETCH(QString, name);
    QFETCH(bool, plain);
    QCOMPARE(isPlainFileName(name), plain);
}

void TestArchiveFormat::scanRules()
{
    QTemporaryDir root;
    const QString data = root.filePath("Data0001/");
    const QString imex = root.filePath("IMEX0001/");
    touch(data + "Personal.db", "12345");
    touch(data + "data.lck");
    // Two of the lock files are left out of the scan, while data.lck is archived like any other
    // file.
    touch(data + "PDOXUSRS.LCK");
    touch(data + ".tekvora-session-1.lock");
    // A 41-character name exceeds the entry's 40-character limit and is left out; the 40-character
    // one below is kept.
    touch(data + QString(41, u'n'));
    touch(data + QString(40, u'n'), "ab");
    touch(data + "Sub/inner.txt", "abc");
    // A hidden directory is not entered.
    touch(data + ".hidden/secret.txt");
    touch(imex + "Objekt.imp");
    // A symbolic link is not archived, even though it points to a file that is.
    QVERIFY(QFile::link(data + "Personal.db", data + "link.db"));

    // The missing middle directory is skipped but still takes index 1, which is why the import
    // file carries index 2.
    const DirectoryScan scan = scanDirectories({data, root.filePath("Missing0001/"), imex});
    QStringList found;
    for (const ScannedFile &file : scan.files)
        found << file.entry.directory + u'|' + file.entry.fileName + u'|' + QString::number(file.entry.directoryIndex)
                     + u'|' + QString::number(file.entry.size) + u'|' + file.shownDirectory;
    // Files come per directory, by name without regard to letter case: d, n, P, then the
    // subdirectory.
    QCOMPARE(found,
             QStringList({"%%Data0001\\|data.lck|0|1|Data0001/", "%%Data0001\\|" + QString(40, u'n') + "|0|2|Data0001/",
                          "%%Data0001\\|Personal.db|0|5|Data0001/", "%%Data0001\\\\Sub|inner.txt|0|3|Data0001/Sub/",
                          "%%IMEX0001\\|Objekt.imp|2|1|IMEX0001/"}));
    // The total is the sum of the archived sizes: 1 + 2 + 5 + 3 + 1 = 12.
    QCOMPARE(scan.totalSize, 12);
    // The files left out above do not appear in the refused list.
    QVERIFY(scan.refused.isEmpty());
}

void TestArchiveFormat::scanRefusesWhatTheArchiveCannotHold()
{
    QTemporaryDir root;
    const QString data = root.filePath("Data0001/");
    // "%%Data0001\" + "\" + 68 characters is 80; one more does not fit.
    touch(data + QString(68, u'a') + "/fits.txt");
    // 69 characters make the stored directory 81 characters long, so this file is refused and its
    // full path is reported.
    touch(data + QString(69, u'b') + "/toolong.txt");
    // This name is refused as well.
    touch(data + QString::fromUtf8("日本.txt"));
    const DirectoryScan scan = scanDirectories({data});
    QCOMPARE(scan.files.size(), 1);
    // The file that fits uses exactly the 80-character limit.
    QCOMPARE(scan.files.first().entry.directory.size(), 80);
    QCOMPARE(scan.refused,
             QStringList({data + QString(69, u'b') + "/toolong.txt", data + QString::fromUtf8("日本.txt")}));
}

void TestArchiveFormat::scanTakesStandIns()
{
    QTemporaryDir root;
    const QString data = root.filePath("Data0001/");
    touch(data + "Tekvora.sqlite", "live");
    touch(data + "Tekvora.sqlite-wal", "journal");
    touch(root.filePath("copy"), "snapshot!");
    ScanSubstitutes substitutes;
    // The live store is archived under its own name but read from the snapshot copy.
    substitutes.standIns.insert(data + "Tekvora.sqlite", root.filePath("copy"));
    // The journal file is not archived at all.
    substitutes.leftOut.insert(data + "Tekvora.sqlite-wal");
    const DirectoryScan scan = scanDirectories({data}, substitutes);
    QCOMPARE(scan.files.size(), 1);
    QCOMPARE(scan.files.first().entry.fileName, QStringLiteral("Tekvora.sqlite"));
    QCOMPARE(scan.files.first().sourcePath, root.filePath("copy"));
    // The size is that of the copy, the 9 bytes of "snapshot!", not the 4 bytes of the live file.
    QCOMPARE(scan.files.first().entry.size, 9);
}

QTEST_GUILESS_MAIN(TestArchiveFormat)
#include "TestArchiveFormat.moc"
