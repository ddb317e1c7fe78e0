/*
 * Tests the guard that checkInputFile, readInputFile and readInputLines apply, using one file kind
 * called "Testdatei" with a limit of 1 MiB. Rows from the support helpers place inputs that are
 * not regular or are oversized. The other cases write a single file, Eingabe.txt, into m_dir and
 * read it back; each call to write overwrites that file. The checks cover the InputFileFailure
 * codes, the exact German texts, the inclusive size limit, and how lines are split and decoded.
 */
#include "app/InputFile.h"
#include "support/UnboundedInput.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

using namespace tekvora;

/// The one guard of every reader of files from outside: only regular files, up to a limit per kind, with a
/// German message naming the file.
class TestInputFile : public QObject
{
    Q_OBJECT

private slots:
    // Each row supplies an int "input" that the test compares with the values of UnboundedInput.
    void refusesUnboundedInputs_data() { test::addUnboundedInputRows(); }
    void refusesUnboundedInputs();
    void refusesMissingFilesAndDirectories();
    void readsUpToTheLimit();
    void readsLines_data();
    void readsLines();

private:
    QString write(const QByteArray &bytes);

    QTemporaryDir m_dir;
    // The limit is 1024 × 1024 = 1,048,576 bytes; the expected text for an oversized input names
    // it as "höchstens 1 MB".
    const app::InputFileKind m_kind{QStringLiteral("Testdatei"), 1024 * 1024};
};

QString TestInputFile::write(const QByteArray &bytes)
{
    const QString path = m_dir.filePath(QStringLiteral("Eingabe.txt"));
    QFile file(path);
    // A write that fails or comes up short aborts the whole run through qFatal, because every
    // later check depends on the file.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
        qFatal("input not written");
    return path;
}

void TestInputFile::refusesUnboundedInputs()
{
    QFETCH(int, input);
    // Each row gets a fresh directory, so special inputs such as directories or pipes don't clash
    // with m_dir's Eingabe.txt.
    const QTemporaryDir dir;
    const QString path = test::placeUnboundedInput(input, dir.filePath(QStringLiteral("Eingabe.txt")), m_kind.limit);
    // All three entry points must refuse the same input with the same wording and a non-zero code.
    for (const app::Error &error : {app::checkInputFile(path, m_kind).error(), app::readInputFile(path, m_kind).error(),
                                    app::readInputLines(path, m_kind).error()}) {
        QVERIFY2(error.text.contains(test::refusalOf(input, path)), qPrintable(error.text));
        QVERIFY(error.code != 0);
    }
    // Only the Oversized row expects the size message; every other row expects the
    // not-a-regular-file message.
    if (input == int(test::UnboundedInput::Oversized))
        QCOMPARE(app::checkInputFile(path, m_kind).errorText(),
                 QStringLiteral("Die Testdatei %1 ist zu groß (2 MB, höchstens 1 MB).").arg(path));
    else
        QCOMPARE(app::checkInputFile(path, m_kind).errorText(),
                 QStringLiteral("%1 ist keine gewöhnliche Datei und wird nicht als Testdatei gelesen.").arg(path));
}

void TestInputFile::refusesMissingFilesAndDirectories()
{
    const QString missing = m_dir.filePath(QStringLiteral("fehlt.txt"));
    const app::Result<QByteArray> none = app::readInputFile(missing, m_kind);
    QCOMPARE(none.errorCode(), int(app::InputFileFailure::Missing));
    QCOMPARE(none.errorText(), QStringLiteral("Die Testdatei %1 ist nicht vorhanden.").arg(missing));
    // A directory yields NotRegular, not Missing, although no regular file exists at that path.
    const app::Result<QByteArray> directory = app::readInputFile(m_dir.path(), m_kind);
    QCOMPARE(directory.errorCode(), int(app::InputFileFailure::NotRegular));
}

void TestInputFile::readsUpToTheLimit()
{
    // Exactly 1,048,576 bytes are read whole, and one byte more gives TooLarge, so the limit is
    // inclusive.
    const QByteArray full(int(m_kind.limit), 'x');
    const app::Result<QByteArray> read = app::readInputFile(write(full), m_kind);
    QVERIFY2(read.ok(), qPrintable(read.errorText()));
    QCOMPARE(read.value(), full);
    QCOMPARE(app::readInputFile(write(full + 'x'), m_kind).errorCode(), int(app::InputFileFailure::TooLarge));
}

void TestInputFile::readsLines_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QStringList>("lines");
    QTest::addRow("empty") << QByteArray() << QStringList{};
    // CR LF, LF and a lone CR each end a line.
    QTest::addRow("CR LF, LF and a lone CR") << QByteArray("a\r\nb\nc\rd") << QStringList{"a", "b", "c", "d"};
    // A final line end produces no trailing empty entry, while empty lines inside the text are
    // kept, as the next row shows.
    QTest::addRow("a line end ends the last line") << QByteArray("a\r\n") << QStringList{"a"};
    QTest::addRow("empty lines stay") << QByteArray("a\n\nb\n") << QStringList{"a", "", "b"};
    // Without a BOM, the single byte 0xFC decodes as ü under Windows-1252; with a UTF-8 BOM, the
    // two-byte form decodes as UTF-8 and the BOM is dropped.
    QTest::addRow("windows-1252") << QByteArray("M\xfcller\r\n") << QStringList{"Müller"};
    QTest::addRow("utf-8 with bom") << QByteArray("\xef\xbb\xbfM\xc3\xbcller") << QStringList{"Müller"};
}

void TestInputFile::readsLines()
{
    QFETCH(QByteArray, bytes);
    const app::Result<QStringList> lines = app::readInputLines(write(bytes), m_kind);
    QVERIFY2(lines.ok(), qPrintable(lines.errorText()));
    QTEST(lines.value(), "lines");
}

QTEST_GUILESS_MAIN(TestInputFile)
#include "TestInputFile.moc"
