/*
 * Feeds random, piece-built and mutated RTF to rtfToDocument, writes the document back with
 * documentToRtf and parses that again. It fails when the plain text changes on the second trip or
 * when the written RTF holds a byte of 0x80 or above. Fuzzer draws every input from one seeded
 * QRandomGenerator, so a seed and round number reproduce a failing input. hostileInputs adds fixed
 * extreme cases such as deep nesting, endless numbers and large binary data.
 */
#include "report/RtfText.h"

#include <QRandomGenerator>
#include <QTest>
#include <QTextDocument>

using namespace tekvora::report;

namespace {

// Rounds and seed can be raised by hand, for a long run under the sanitizers.
int environmentNumber(const char *name, int fallback)
{
    // The fallback applies when the variable is unset, not a number, zero or negative.
    bool ok = false;
    const int value = qEnvironmentVariableIntValue(name, &ok);
    return ok && value > 0 ? value : fallback;
}

// Well-formed documents with font and colour tables, escapes, Unicode and nested groups, used as
// starting points for mutation.
const QList<QByteArray> kSeeds = {
    "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fswiss\\fcharset0 Arial;}{\\f1 Symbol;}}\r\n"
    "{\\colortbl ;\\red0\\green0\\blue128;}\\viewkind4\\uc1\\pard\\qc\\cf1\\b\\f0\\fs32 M\\'fcller GmbH\\cf0\\b0"
    "\\fs20\\par\r\n\\pard\\li360\\fi-360 Stra\\'dfe 1\\line\\tab\\u8364?\\par}",
    "{\\rtf1{\\*\\generator x;}{\\info{\\title T}}{\\pict\\bin3 {}}{\\field{\\*\\fldinst A}{\\fldrslt B}}"
    "{\\i\\ul a{\\strike b}}\\highlight1\\super c\\nosupersub\\uc2\\u-10179??\\u-8704??}",
    "{\\rtf1\\deff0{\\fonttbl\\f0 A;\\f1 B;}{\\colortbl\\red1\\green2\\blue3;;}\\f1\\fs99\\cf0 x\\plain y\\par\\par}",
};

// Fragments of control words, delimiters, numbers and raw bytes. The NUL piece is built with
// QByteArray(1, '\0') because a "\0" literal would give an empty array.
const QList<QByteArray> kPieces = {
    "{",       "}",         "\\",
    "\\'",     "\\'f",      "\\u",
    "\\u-",    "\\uc",      "\\bin",
    "\\fs",    "\\f",       "\\cf",
    "\\li",    "\\par",     "\\line",
    "\\*",     "\\fonttbl", "\\colortbl",
    "\\red",   ";",         "99999999999999999999",
    "-",       "0",         "7",
    " ",       "\r\n",      "\\pard",
    "\\qc",    "\\b",       "\\b0",
    "\\plain", "\\pict",    "\\{",
    "\\}",     "\\\\",      "\xc3",
    "\xbc",    "\xff",      QByteArray(1, '\0'),
};

class Fuzzer
{
public:
    explicit Fuzzer(quint32 seed) : m_random(seed) {}

    QByteArray input()
    {
        // One input in four is random bytes, one in four is random pieces, and half are mutated
        // seeds.
        switch (m_random.bounded(4)) {
        case 0:
            return randomBytes();
        case 1:
            return randomPieces();
        default:
            return mutated(kSeeds[m_random.bounded(int(kSeeds.size()))]);
        }
    }

private:
    QByteArray randomBytes()
    {
        // Up to 1999 random bytes follow the RTF header.
        QByteArray bytes = "{\\rtf1";
        const int length = m_random.bounded(2000);
        for (int i = 0; i < length; ++i)
            bytes += char(m_random.bounded(256));
        return bytes;
    }

    QByteArray randomPieces()
    {
        // Up to 399 pieces follow the header.
        QByteArray bytes = "{\\rtf1";
        const int count = m_random.bounded(400);
        for (int i = 0; i < count; ++i)
            bytes += piece();
        return bytes;
    }

    QByteArray mutated(QByteArray bytes)
    {
        // Makes 1 to 8 edits; the loop stops once the bytes are empty, since each edit needs a
        // position inside them.
        const int rounds = 1 + m_random.bounded(8);
        for (int i = 0; i < rounds && !bytes.isEmpty(); ++i) {
            const int at = m_random.bounded(int(bytes.size()));
            switch (m_random.bounded(5)) {
            case 0:
                bytes[at] = char(m_random.bounded(256));
                break;
            case 1:
                bytes.insert(at, piece());
                break;
            case 2:
                // Removes up to 19 bytes at the position.
                bytes.remove(at, m_random.bounded(20));
                break;
            case 3:
                // Copies a slice of up to 39 bytes, taken from a random offset, into the position.
                bytes.insert(at, bytes.mid(m_random.bounded(int(bytes.size())), m_random.bounded(40)));
                break;
            default:
                // Cuts everything from the position on.
                bytes.truncate(at);
                break;
            }
        }
        return bytes;
    }

    QByteArray piece() { return kPieces[m_random.bounded(int(kPieces.size()))]; }

    QRandomGenerator m_random;
};

/// Reads the input, writes what was read and reads that again: the text must survive the second trip.
void readWriteRead(const QByteArray &input)
{
    QTextDocument first;
    rtfToDocument(input, first);
    const QByteArray written = documentToRtf(first);
    QTextDocument second;
    rtfToDocument(written, second);
    // Compares the raw text of both parses. The message carries the first 300 input bytes in hex
    // so the input can be rebuilt.
    if (second.toRawText() != first.toRawText())
        QFAIL(qPrintable(QStringLiteral("text changed on the second trip for input %1")
                             .arg(QString::fromLatin1(input.left(300).toHex()))));
    // Every byte of the written RTF must be 7-bit ASCII.
    for (char c : written)
        if (uchar(c) >= 0x80)
            QFAIL(qPrintable(
                QStringLiteral("non-ASCII output for input %1").arg(QString::fromLatin1(input.left(300).toHex()))));
}

} // namespace

class TestRtfFuzz : public QObject
{
    Q_OBJECT

private slots:
    void randomAndMutatedInputs();
    void hostileInputs_data();
    void hostileInputs();
};

void TestRtfFuzz::randomAndMutatedInputs()
{
    // Runs 3000 rounds unless the environment asks for more.
    const int rounds = environmentNumber("TEKVORA_FUZZ_ROUNDS", 3000);
    const auto seed = quint32(environmentNumber("TEKVORA_FUZZ_SEED", 20240611));
    Fuzzer fuzzer(seed);
    for (int i = 0; i < rounds; ++i) {
        readWriteRead(fuzzer.input());
        // QFAIL inside readWriteRead returns only from that helper, so the loop checks the failure
        // state itself, stops, and adds the seed and round.
        if (QTest::currentTestFailed())
            QFAIL(qPrintable(QStringLiteral("seed %1, round %2").arg(seed).arg(i)));
    }
}

void TestRtfFuzz::hostileInputs_data()
{
    QTest::addColumn<QByteArray>("input");
    // 300000 groups opened and never closed.
    QTest::addRow("deep nesting") << "{\\rtf1" + QByteArray(300'000, '{') + "x";
    QTest::addRow("deep nesting closed") << "{\\rtf1" + QByteArray(300'000, '{') + "x" + QByteArray(300'000, '}');
    QTest::addRow("only closing") << "{\\rtf1" + QByteArray(300'000, '}');
    // A control word with a million-digit parameter.
    QTest::addRow("endless number") << "{\\rtf1\\fs" + QByteArray(1'000'000, '9') + " x}";
    QTest::addRow("endless word") << "{\\rtf1\\" + QByteArray(1'000'000, 'a') + " x}";
    // A \bin length far beyond the two bytes that follow.
    QTest::addRow("huge bin") << QByteArray("{\\rtf1\\bin2147483647 x}");
    QTest::addRow("negative bin") << QByteArray("{\\rtf1\\bin-5 x}");
    QTest::addRow("huge skip") << "{\\rtf1\\uc999999999\\u65 " + QByteArray(100'000, 'x') + "}";
    QTest::addRow("many paragraphs") << "{\\rtf1" + QByteArray("\\par").repeated(20'000) + "}";
    QTest::addRow("many format changes") << "{\\rtf1" + QByteArray("\\b a\\b0 b").repeated(20'000) + "}";
    QTest::addRow("long font name") << "{\\rtf1{\\fonttbl{\\f0 " + QByteArray(100'000, 'A') + ";}}\\f0 x}";
    QTest::addRow("many colours") << "{\\rtf1{\\colortbl" + QByteArray(";").repeated(100'000) + "}\\cf99999 x}";
    // The filler is computed from the index alone, so it is the same on every run, with values
    // from 0 to 250.
    QByteArray binary(200'000, '\0');
    for (qsizetype i = 0; i < binary.size(); ++i)
        binary[i] = char((i * 7919) % 251);
    QTest::addRow("binary") << "{\\rtf1" + binary;
    QTest::addRow("binary, not rtf") << binary;
}

void TestRtfFuzz::hostileInputs()
{
    QFETCH(QByteArray, input);
    readWriteRead(input);
}

QTEST_MAIN(TestRtfFuzz)
#include "TestRtfFuzz.moc"
