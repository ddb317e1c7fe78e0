/*
 * Checks scanner-file reading at two levels. ScanFileReader runs over an in-memory QBuffer, where
 * each readLine must yield the decoded text and lineStart the byte offset at which that line
 * began. The path-based readScanFile and scannerIdOfScanFile run on real files in a temporary
 * directory. The tables cover each line-break form, UTF-8 with a mark, Windows-1252, UTF-16 in
 * both byte orders, breaks across the reader's block boundary, refused special or oversize files
 * and the SC_ID header.
 */
#include "scanner/ScanFileReader.h"

#include <QBuffer>
#include <QCryptographicHash>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

using namespace tekvora::scanner;

class TestScanFileReader : public QObject
{
    Q_OBJECT

private slots:
    void linesAndStarts_data();
    void linesAndStarts();
    void lineEndsAcrossBlocks_data();
    void lineEndsAcrossBlocks();
    void identifiesTheFile();
    void refusesWhatIsNoScanFile_data();
    void refusesWhatIsNoScanFile();
    void scannerIdOfFirstLine_data();
    void scannerIdOfFirstLine();
};

namespace {

// Builds UTF-16 input: the two-byte order mark, then each 16-bit unit of the text, high byte first
// for big-endian and low byte first otherwise, so "ab" little-endian becomes FF FE 61 00 62 00.
QByteArray utf16(const QString &text, bool bigEndian)
{
    QByteArray bytes = bigEndian ? QByteArray("\xFE\xFF") : QByteArray("\xFF\xFE");
    for (const QChar c : text) {
        const char high = char(c.unicode() >> 8);
        const char low = char(c.unicode() & 0xFF);
        bytes += bigEndian ? QByteArray{&high, 1} + QByteArray{&low, 1} : QByteArray{&low, 1} + QByteArray{&high, 1};
    }
    return bytes;
}

struct ReadBack
{
    QStringList lines;
    QList<qint64> starts;
};

// Drains a reader over the bytes, pairing each line with the lineStart read right after it; empty
// input gives two empty lists.
ReadBack readAll(const QByteArray &bytes)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    ScanFileReader reader(buffer);
    ReadBack result;
    QString line;
    while (reader.readLine(line)) {
        result.lines << line;
        result.starts << reader.lineStart();
    }
    return result;
}

} // namespace

void TestScanFileReader::linesAndStarts_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QList<qint64>>("starts");

    using Starts = QList<qint64>;
    QTest::addRow("empty") << QByteArray() << QStringList() << Starts();
    // Starts are byte offsets into the raw input, not character indexes; in "ab\r\ncd\r\n" the
    // second line starts after a, b, CR and LF, and the final break adds no trailing empty line.
    QTest::addRow("CR LF") << QByteArray("ab\r\ncd\r\n") << QStringList{"ab", "cd"} << Starts{0, 4};
    QTest::addRow("LF") << QByteArray("ab\ncd") << QStringList{"ab", "cd"} << Starts{0, 3};
    QTest::addRow("CR alone") << QByteArray("ab\rcd\r") << QStringList{"ab", "cd"} << Starts{0, 3};
    // Traced: a at 0 ends with the CR at 1; CR LF at 2 and 3 is one break and closes an empty line
    // that started at 2; b at 4, LF at 5; the LF at 6 closes an empty line starting at 6; c is at
    // 7.
    QTest::addRow("mixed, empty lines kept")
        << QByteArray("a\r\r\nb\n\nc") << QStringList{"a", "", "b", "", "c"} << Starts{0, 2, 4, 6, 7};
    QTest::addRow("LF CR is two breaks") << QByteArray("a\n\rb") << QStringList{"a", "", "b"} << Starts{0, 2, 3};
    // The three mark bytes are skipped, so the first line starts at 3; Müller takes 7 bytes
    // because ü is two, CR LF sits at 10 and 11, and x starts at 12.
    QTest::addRow("UTF-8 mark") << QByteArray("\xEF\xBB\xBFM\xC3\xBCller\r\nx") << QStringList{"Müller", "x"}
                                << Starts{3, 12};
    QTest::addRow("Windows-1252") << QByteArray("M\xFCller \x80\r\n") << QStringList{"Müller €"} << Starts{0};
    // Encoding is decided per line: the first line is valid UTF-8, and the lone 0xFC of the second
    // is read as Windows-1252, so both give ü.
    QTest::addRow("UTF-8 and Windows-1252 lines")
        << QByteArray("\xC3\xBC\n\xFC") << QStringList{"ü", "ü"} << Starts{0, 3};
    // Offsets count bytes after the 2-byte mark: SC_ID:1 is 7 units, bytes 2 to 15, and CR takes
    // 16 and 17, so Müller starts at 18.
    QTest::addRow("UTF-16 LE, CR only") << utf16(QStringLiteral("SC_ID:1\rMüller\r"), false)
                                        << QStringList{"SC_ID:1", "Müller"} << Starts{2, 18};
    QTest::addRow("UTF-16 BE, CR LF") << utf16(QStringLiteral("ab\r\n€"), true) << QStringList{"ab", "€"}
                                      << Starts{2, 10};
    QTest::addRow("NUL bytes stay") << QByteArray("a\0b\n", 4) << QStringList{QString::fromLatin1("a\0b", 3)}
                                    << Starts{0};
}

void TestScanFileReader::linesAndStarts()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QStringList, lines);
    QFETCH(QList<qint64>, starts);
    const ReadBack read = readAll(bytes);
    QCOMPARE(read.lines, lines);
    QCOMPARE(read.starts, starts);
}

void TestScanFileReader::lineEndsAcrossBlocks_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QStringList>("lines");

    // The reader takes a MiB at a time.
    const int block = 1024 * 1024;
    const QByteArray first(block - 1, 'x');
    // With block - 1 filler bytes, the CR is the last byte of one block and the LF the first of
    // the next; the pair must still count as one break and add no empty line.
    QTest::addRow("CR LF split") << first + "\r\nend" << QStringList{first, "end"};
    QTest::addRow("CR at the end of a block") << first + "\rend" << QStringList{first, "end"};
    QTest::addRow("CR last byte of the file") << first + "\r" << QStringList{first};
    const QByteArray longLine(3 * block + 17, 'y');
    QTest::addRow("line over several blocks") << "a\n" + longLine + "\nb" << QStringList{"a", longLine, "b"};
}

void TestScanFileReader::lineEndsAcrossBlocks()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QStringList, lines);
    QCOMPARE(readAll(bytes).lines, lines);
}

void TestScanFileReader::identifiesTheFile()
{
    QTemporaryDir dir;
    const QString path = dir.filePath("Scanimp.txt");
    const QByteArray bytes = "SC_ID:00004711\r\n01.03.2026 08:00 ON100\r\n01.03.2026 09:00 ON100";
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    file.close();

    const auto content = readScanFile(path);
    QVERIFY(content.ok());
    // Size and SHA-256 cover the raw bytes, and lineStarts maps back into them: the header with CR
    // LF is 16 bytes and each 22-character record is 24 with its break, giving 0, 16 and 40.
    QCOMPARE(content.value().size, bytes.size());
    QCOMPARE(content.value().sha256, QCryptographicHash::hash(bytes, QCryptographicHash::Sha256));
    QCOMPARE(content.value().lines.size(), 3);
    QCOMPARE(content.value().lineStarts, (QList<qint64>{0, 16, 40}));
    QCOMPARE(bytes.mid(content.value().lineStarts[1]), QByteArray("01.03.2026 08:00 ON100\r\n01.03.2026 09:00 ON100"));
}

void TestScanFileReader::refusesWhatIsNoScanFile_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("messageStart");

    QTest::addRow("device") << "device"
                            << "/dev/zero ist keine gewöhnliche Datei";
    QTest::addRow("pipe") << "pipe"
                          << "%1 ist keine gewöhnliche Datei";
    QTest::addRow("directory") << "directory"
                               << "%1 ist keine gewöhnliche Datei";
    QTest::addRow("larger than 512 MB") << "huge"
                                        << "Die Scannerdatei %1 ist zu groß";
}

void TestScanFileReader::refusesWhatIsNoScanFile()
{
    QFETCH(QString, kind);
    QFETCH(QString, messageStart);
    QTemporaryDir dir;
    QString path = dir.filePath("Scanimp.txt");
    if (kind == "device") {
        path = "/dev/zero";
    } else if (kind == "pipe") {
        // mkfifo returns 0 on success; the pipe has no writer, so it has to be rejected by its
        // file type.
        QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    } else if (kind == "directory") {
        QVERIFY(QDir().mkpath(path));
    } else {
        // Sparse: takes no room on the disk.
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // One byte over kMaxScanFileSize, just enough to trip the size check.
        QVERIFY(file.resize(kMaxScanFileSize + 1));
    }
    const auto content = readScanFile(path);
    QVERIFY(!content.ok());
    // Any %1 in the expected start is filled with the tested path, and the full error text is
    // printed if the check fails.
    QVERIFY2(content.errorText().startsWith(messageStart.arg(path)), qPrintable(content.errorText()));
}

void TestScanFileReader::scannerIdOfFirstLine_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("id");

    // The digits after SC_ID: are read as a decimal number, so the padding zeros drop; a missing
    // header, a non-digit id or an empty file all give 0.
    QTest::addRow("padded id") << QByteArray("SC_ID:00004711\r\n01.03.2026 08:00 ON1\r\n") << 4711;
    QTest::addRow("UTF-16") << utf16(QStringLiteral("SC_ID:00000815\r\n"), false) << 815;
    QTest::addRow("no header") << QByteArray("01.03.2026 08:00 ON1\r\n") << 0;
    QTest::addRow("letters") << QByteArray("SC_ID:0A0B0C0D\r\n") << 0;
    QTest::addRow("empty file") << QByteArray() << 0;
}

void TestScanFileReader::scannerIdOfFirstLine()
{
    QFETCH(QByteArray, bytes);
    QFETCH(int, id);
    QTemporaryDir dir;
    const QString path = dir.filePath("Scanimp.txt");
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    file.close();
    QCOMPARE(scannerIdOfScanFile(path), id);
}

QTEST_GUILESS_MAIN(TestScanFileReader)
#include "TestScanFileReader.moc"
