/*
 * Tests the program's text file helpers. decodeText turns bytes into text: it takes UTF-8 with or
 * without a byte-order mark, and reads other bytes as Windows-1252. encodeWindows1252 writes text
 * back in that code page, and any character outside it becomes '?'. readTextLines reads at most a
 * given number of lines, cut to 255 characters each, and gives no value for a missing file;
 * writeTextLines reports false when it cannot write.
 */
#include "app/TextFile.h"

#include <QTemporaryDir>
#include <QTest>

using namespace tekvora::app;

class TestTextFile : public QObject
{
    Q_OBJECT

private slots:
    void decode_data();
    void decode();
    void encodeWindows1252Characters();
    void readLines_data();
    void readLines();
    void missingFile();
};

void TestTextFile::decode_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("text");
    QTest::addRow("ascii") << QByteArray("abc") << "abc";
    QTest::addRow("utf-8") << QByteArray("M\xc3\xbcller") << "Müller";
    // The byte-order mark is dropped, leaving only the text after it.
    QTest::addRow("utf-8 bom") << QByteArray("\xef\xbb\xbf"
                                             "a")
                               << "a";
    // Bytes that are not valid UTF-8 are read as Windows-1252, including its characters above
    // 0x7F.
    QTest::addRow("windows-1252") << QByteArray("M\xfcller \x80 \x84x\x93") << "Müller € „x“";
    // A code the code page leaves unassigned maps to the control character with the same number.
    QTest::addRow("unused code") << QByteArray("\x81") << "\u0081";
}

void TestTextFile::decode()
{
    QFETCH(QByteArray, bytes);
    QTEST(decodeText(bytes), "text");
}

void TestTextFile::encodeWindows1252Characters()
{
    QCOMPARE(encodeWindows1252("Müller € „x“ ß"), QByteArray("M\xfcller \x80 \x84x\x93 \xdf"));
    // Each character outside the code page becomes one '?'.
    QCOMPARE(encodeWindows1252("日本"), QByteArray("??"));
}

void TestTextFile::readLines_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<int>("maxLines");
    QTest::addColumn<QStringList>("lines");
    // CRLF endings are removed, and the final line ending does not add an empty line.
    QTest::addRow("crlf") << QByteArray("a\r\nb\r\nc\r\n") << 5 << QStringList{"a", "b", "c"};
    QTest::addRow("lf, no end") << QByteArray("a\nb") << 5 << QStringList{"a", "b"};
    // Reading stops after maxLines lines, here 2 of 3.
    QTest::addRow("limited") << QByteArray("a\nb\nc\n") << 2 << QStringList{"a", "b"};
    QTest::addRow("empty lines") << QByteArray("\n\nx\n") << 5 << QStringList{"", "", "x"};
    // A 300-character line is cut to its first 255 characters, and the remaining 45 are dropped
    // rather than starting a new line.
    QTest::addRow("long line cut, rest skipped") << QByteArray(300, 'x') + "\nnext\n"
                                                 << 5 << QStringList{QString(255, 'x'), "next"};
    // An empty file yields an empty list, which is still a value rather than a failure.
    QTest::addRow("empty") << QByteArray() << 5 << QStringList{};
}

void TestTextFile::readLines()
{
    QFETCH(QByteArray, content);
    QFETCH(int, maxLines);
    QTemporaryDir temp;
    QFile file(temp.filePath("t.txt"));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(content);
    file.close();
    // value() expects a result; only a failed read yields none.
    QTEST(readTextLines(file.fileName(), maxLines).value(), "lines");
}

void TestTextFile::missingFile()
{
    // A file that cannot be opened gives no value rather than an empty list.
    QVERIFY(!readTextLines("/nonexistent/t.txt", 3).has_value());
    QVERIFY(!writeTextLines("/nonexistent/t.txt", {"a"}));
}

QTEST_GUILESS_MAIN(TestTextFile)
#include "TestTextFile.moc"
