/*
 * Checks the RTF reader and writer by turning each QTextDocument into short text lines and
 * comparing them with expected lines. read() fills a fresh document that uses kDefaultFont through
 * rtfToDocument. describe() then prints one line per paragraph, giving the alignment, any indents
 * and each run's text and attributes. The rows from addReadingRows() drive both the reading test
 * and the round trip, which writes with documentToRtf and reads the result again. Further tests
 * cover plain-text input, a document built with a cursor, the escapes in written bytes and the
 * QString-based memo functions.
 */
#include "report/RtfText.h"

#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

using namespace tekvora::report;

namespace {

// No RTF sample names this family, and its size is 9 points, so runs without an explicit font or
// size print no family or size. A run at \fs20 prints "10" because 10 points differs from 9.
const QFont kDefaultFont(QStringLiteral("Tekvora Test Sans"), 9);

// Right is tested first, then centre, then justify. An alignment with none of these bits, such as
// AlignLeft or no flag at all, prints as "left".
QString alignmentName(Qt::Alignment alignment)
{
    if (alignment & Qt::AlignRight)
        return QStringLiteral("right");
    if (alignment & Qt::AlignHCenter)
        return QStringLiteral("center");
    if (alignment & Qt::AlignJustify)
        return QStringLiteral("justify");
    return QStringLiteral("left");
}

QString fragmentText(QString text)
{
    // Line separators and tabs print as the two-character sequences \n and \t, so each paragraph
    // stays on one line of expected text. The parameter is a copy, so replace() never changes the
    // fragment.
    return text.replace(QChar::LineSeparator, QLatin1String("\\n")).replace(QLatin1Char('\t'), QLatin1String("\\t"));
}

// What a reader sees of a run: font and size where they differ from the document's, styles, colours.
QString fragmentAttributes(const QTextCharFormat &format, const QFont &documentFont)
{
    // Properties the run leaves unset take the document font's values, so only real differences
    // are printed.
    const QFont font = format.font().resolve(documentFont);
    // Attributes are appended in a fixed order: family, size, b, i, u, s, foreground, background,
    // then super or sub. Every expected string depends on that order.
    QStringList attributes;
    if (font.families().value(0) != documentFont.family())
        attributes << font.families().value(0);
    if (font.pointSizeF() != documentFont.pointSizeF())
        attributes << QString::number(font.pointSizeF());
    if (font.bold())
        attributes << QStringLiteral("b");
    if (font.italic())
        attributes << QStringLiteral("i");
    if (font.underline())
        attributes << QStringLiteral("u");
    if (font.strikeOut())
        attributes << QStringLiteral("s");
    // A colour is printed only when the format carries a brush. So automatic colour (\cf0 in the
    // colours row) prints nothing, while the old sample's explicit black prints #000000.
    if (format.foreground().style() != Qt::NoBrush)
        attributes << format.foreground().color().name();
    if (format.background().style() != Qt::NoBrush)
        attributes << QStringLiteral("on ") + format.background().color().name();
    if (format.verticalAlignment() == QTextCharFormat::AlignSuperScript)
        attributes << QStringLiteral("super");
    if (format.verticalAlignment() == QTextCharFormat::AlignSubScript)
        attributes << QStringLiteral("sub");
    return attributes.join(QLatin1Char(','));
}

/// One line per paragraph: "alignment[ indents]:" and each run as "[text|attributes]".
QStringList describe(const QTextDocument &document)
{
    QStringList lines;
    // A QTextDocument always has at least one block, so even empty input gives one line, "left:".
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        const QTextBlockFormat format = block.blockFormat();
        QString line = alignmentName(format.alignment());
        // Left margin, right margin and first-line indent print as left/right/indent only when one
        // of them is non-zero. Most rows therefore end the prefix at the alignment name.
        if (format.leftMargin() != 0 || format.rightMargin() != 0 || format.textIndent() != 0)
            line +=
                QStringLiteral(" %1/%2/%3").arg(format.leftMargin()).arg(format.rightMargin()).arg(format.textIndent());
        line += QLatin1Char(':');
        // Each fragment is a run of equal character format, and neighbouring text with the same
        // format forms one fragment. That is why "auto" and "none" in the colours row come out as
        // "autonone".
        for (auto it = block.begin(); !it.atEnd(); ++it)
            line += QStringLiteral(" [%1|%2]")
                        .arg(fragmentText(it.fragment().text()),
                             fragmentAttributes(it.fragment().charFormat(), document.defaultFont()));
        lines << line;
    }
    return lines;
}

// Used by both the reading rows and the plain-text rows. The same default font is set before
// reading, because fragmentAttributes compares each run against it.
QStringList read(const QByteArray &rtf)
{
    QTextDocument document;
    document.setDefaultFont(kDefaultFont);
    rtfToDocument(rtf, document);
    return describe(document);
}

// The sample has a code page, a font table, a colour table with a leading empty entry and a
// generator group that must be skipped. Its first paragraph is centred, uses colour index 1, is
// bold and is set at \fs32, which the expected line shows as 16 points.
const QByteArray kRichEditSample =
    "{\\rtf1\\ansi\\ansicpg1252\\deff0\\deflang1031{\\fonttbl{\\f0\\fswiss\\fcharset0 Arial;}"
    "{\\f1\\fnil\\fcharset2 Symbol;}}\r\n"
    "{\\colortbl ;\\red0\\green0\\blue128;}\r\n"
    "{\\*\\generator Msftedit 5.41.21.2510;}\\viewkind4\\uc1\\pard\\qc\\cf1\\b\\f0\\fs32 M\\'fcller "
    "Geb\\'e4udereinigung GmbH\\cf0\\b0\\fs20\\par\r\n"
    "\\pard Hauptstra\\'dfe 1 \\endash  12345 Musterstadt\\par\r\n}\r\n";

// This colour table has no leading empty entry, so colour index 0 is a real entry and every run
// prints #000000. Each \plain drops the bold, so "Achtung:" becomes a run of its own.
const QByteArray kOldRichEditSample =
    "{\\rtf1\\ansi\\deff0\\deftab720{\\fonttbl{\\f0\\fswiss MS Sans Serif;}{\\f1\\froman\\fcharset2 Symbol;}"
    "{\\f2\\fswiss\\fprq2 Arial;}}\r\n"
    "{\\colortbl\\red0\\green0\\blue0;}\r\n"
    "\\deflang1031\\pard\\plain\\f2\\fs20 Fenster innen und au\\'dfen reinigen\r\n"
    "\\par \\plain\\f2\\fs20\\b Achtung:\\plain\\f2\\fs20  Rahmen nicht vergessen\r\n"
    "\\par }";

// Rows shared by reading() and roundTrip(). Each gives raw RTF bytes and the description expected
// after reading them.
void addReadingRows()
{
    QTest::addColumn<QByteArray>("rtf");
    QTest::addColumn<QStringList>("paragraphs");

    QTest::addRow("words") << QByteArray("{\\rtf1\\ansi hello world}") << QStringList{"left: [hello world|]"};
    // \pard ends the centring but not the character formatting: the \fs20 set before the first
    // \par still gives the second paragraph 10 points. \cf0 and \b0 remove the colour and the
    // bold.
    QTest::addRow("rich edit") << kRichEditSample
                               << QStringList{"center: [Müller Gebäudereinigung GmbH|Arial,16,b,#000080]",
                                              "left: [Hauptstraße 1 – 12345 Musterstadt|Arial,10]"};
    QTest::addRow("old rich edit")
        << kOldRichEditSample
        << QStringList{"left: [Fenster innen und außen reinigen|Arial,10,#000000]",
                       "left: [Achtung:|Arial,10,b,#000000] [ Rahmen nicht vergessen|Arial,10,#000000]"};
    // \deff1 makes font 1 the default, so text before any \f already prints Courier New.
    QTest::addRow("default font") << QByteArray("{\\rtf1\\deff1{\\fonttbl{\\f0 Arial;}{\\f1 Courier New;}}abc}")
                                  << QStringList{"left: [abc|Courier New]"};
    // Font entries may stand without braces of their own. An \f number absent from the table falls
    // back to the document font, so y prints no family.
    QTest::addRow("font table without groups")
        << QByteArray("{\\rtf1{\\fonttbl\\f0\\fnil Arial;\\f1\\fnil Tahoma;}\\f1 x\\f7 y}")
        << QStringList{"left: [x|Tahoma] [y|]"};
    // Each toggle with a zero parameter turns off only its own style, as the run list shows step
    // by step.
    QTest::addRow("styles") << QByteArray("{\\rtf1 a\\b b\\i c\\b0 d\\i0\\ul e\\ulnone\\strike f\\strike0 g}")
                            << QStringList{"left: [a|] [b|b] [c|b,i] [d|i] [e|u] [f|s] [g|]"};
    // Closing a group restores the formatting from before it. So c keeps bold and \fs40 (20
    // points) and adds italic, and d is plain again.
    QTest::addRow("groups keep styles") << QByteArray("{\\rtf1 a{\\b\\fs40 b{\\i c}}d}")
                                        << QStringList{"left: [a|] [b|20,b] [c|20,b,i] [d|]"};
    QTest::addRow("plain") << QByteArray("{\\rtf1\\b\\i a\\plain b}") << QStringList{"left: [a|b,i] [b|]"};
    // Index 0 means automatic colour, and an index past the table (\cf9) also gives no colour.
    // \highlight takes the background from the same table.
    QTest::addRow("colours") << QByteArray("{\\rtf1{\\colortbl;\\red255\\green0\\blue0;\\red0\\green0\\blue255;}"
                                           "\\cf1 red\\cf2\\highlight1 blue\\cf0\\highlight0 auto\\cf9 none}")
                             << QStringList{"left: [red|#ff0000] [blue|#0000ff,on #ff0000] [autonone|]"};
    // \par keeps the paragraph formatting and \pard resets it, so Body returns to left after the
    // centred title.
    QTest::addRow("alignment") << QByteArray("{\\rtf1\\pard\\qc Title\\par\\pard Body\\par\\qr right\\par\\qj block}")
                               << QStringList{"center: [Title|]", "left: [Body|]", "right: [right|]",
                                              "justify: [block|]"};
    // The \pntext group is kept as text, giving the bullet and tab at the start, while the \*\pn
    // group is skipped. The margins equal the twip values divided by 15: \li360 gives 24, \ri720
    // gives 48 and \fi-360 gives -24.
    QTest::addRow("indents") << QByteArray("{\\rtf1{\\pntext\\'B7\\tab}{\\*\\pn\\pnlvlblt{\\pntxtb\\'B7}}"
                                           "\\fi-360\\li360\\ri720 item\\par}")
                             << QStringList{"left 24/48/-24: [·\\titem|]"};
    // \line becomes a line separator inside the paragraph, not a new paragraph.
    QTest::addRow("line break and tab") << QByteArray("{\\rtf1 a\\line b\\tab c}") << QStringList{"left: [a\\nb\\tc|]"};
    // A closing \par ends the last paragraph without adding an empty one. Only a second \par
    // leaves an empty paragraph behind, as the next row shows.
    QTest::addRow("final paragraph mark") << QByteArray("{\\rtf1 a\\par}") << QStringList{"left: [a|]"};
    QTest::addRow("empty last paragraph") << QByteArray("{\\rtf1 a\\par\\par}") << QStringList{"left: [a|]", "left:"};
    // A backslash followed by a newline breaks the paragraph just as \par does.
    QTest::addRow("backslash line end") << QByteArray("{\\rtf1 a\\\nb}") << QStringList{"left: [a|]", "left: [b|]"};
    // \' escapes are read through code page 1252, so \'80 gives the euro sign and \'84 and \'93
    // give the low and high double quotes.
    QTest::addRow("windows-1252") << QByteArray("{\\rtf1\\ansi M\\'fcller \\'80 \\'84x\\'93}")
                                  << QStringList{"left: [Müller € „x“|]"};
    // Raw bytes above 127 are read as windows-1252 here and as UTF-8 in the next row, and both
    // give the same word.
    QTest::addRow("raw windows-1252") << QByteArray("{\\rtf1 M\xfcller}") << QStringList{"left: [Müller|]"};
    QTest::addRow("raw utf-8") << QByteArray("{\\rtf1 M\xc3\xbcller}") << QStringList{"left: [Müller|]"};
    QTest::addRow("unicode") << QByteArray("{\\rtf1\\uc1\\u8364?\\u26085?\\u26412?}") << QStringList{"left: [€日本|]"};
    QTest::addRow("unicode fallbacks") << QByteArray("{\\rtf1\\uc2\\u8364??x{\\uc0\\u252 y}\\uc1\\u252\\'fcz}")
                                       << QStringList{"left: [€xüyüz|]"};
    QTest::addRow("surrogates") << QByteArray("{\\rtf1\\u-10179?\\u-8704? \\u-10179?x}")
                                << QStringList{"left: [😀 �x|]"};
    // \\, \{ and \} give the literal characters, \~ gives a no-break space (U+00A0) and the
    // optional hyphen \- is dropped.
    QTest::addRow("escapes") << QByteArray("{\\rtf1 a\\\\b\\{c\\}\\~d\\-e}") << QStringList{"left: [a\\b{c}\u00a0de|]"};
    QTest::addRow("special characters") << QByteArray("{\\rtf1\\lquote a\\rquote \\ldblquote b\\rdblquote "
                                                      "\\bullet\\emdash}")
                                        << QStringList{"left: [‘a’“b”•—|]"};
    QTest::addRow("superscript") << QByteArray("{\\rtf1 m\\super 2\\nosupersub x\\sub 3}")
                                 << QStringList{"left: [m|] [2|super] [x|] [3|sub]"};
    // Starred groups, document info, the style sheet, pictures and headers are left out together
    // with everything nested in them. \bin4 makes the next four bytes raw data, so the "{}{}"
    // after it must not count as braces.
    QTest::addRow("skipped groups") << QByteArray(
        "{\\rtf1{\\*\\generator Riched20;}{\\info{\\title T}}{\\stylesheet{\\s0 Normal;}}"
        "{\\*\\unknown{nested}x}{\\pict\\bin4 {}{}}{\\header H}after}")
                                    << QStringList{"left: [after|]"};
    // Only the displayed result of a field is kept; its instruction is skipped.
    QTest::addRow("field result") << QByteArray("{\\rtf1{\\field{\\*\\fldinst HYPERLINK \"x\"}{\\fldrslt Link}}}")
                                  << QStringList{"left: [Link|]"};
    // Unknown control words are ignored together with their numeric parameters, including negative
    // ones. The blank that ends a control word is not text either.
    QTest::addRow("unknown words") << QByteArray("{\\rtf1\\foo\\bar12 a\\baz-3 b}") << QStringList{"left: [ab|]"};
    // Input that ends inside the group still yields the text read so far.
    QTest::addRow("missing end") << QByteArray("{\\rtf1 abc") << QStringList{"left: [abc|]"};
    QTest::addRow("text after end") << QByteArray("{\\rtf1 abc}} def") << QStringList{"left: [abc|]"};
    // Parameters too big for an int give bounded values: the expected line shows size 1638 and
    // left margin 2112. The negative \fs-4 and \cf-5 add no attribute, so b and c merge into one
    // run.
    QTest::addRow("huge numbers") << QByteArray("{\\rtf1\\fs99999999999999999999 a\\fs-4 b\\cf-5\\li99999999 c}")
                                  << QStringList{"left 2112/0/0: [a|1638] [bc|]"};
    // A \' escape without two hex digits produces nothing itself, and the characters after it are
    // read as ordinary text.
    QTest::addRow("broken hex") << QByteArray("{\\rtf1 \\'zz x\\'4}") << QStringList{"left: [zz x4|]"};
    // A trailing backslash with nothing after it is dropped.
    QTest::addRow("lone backslash at end") << QByteArray("{\\rtf1 abc\\") << QStringList{"left: [abc|]"};
    QTest::addRow("control characters") << QByteArray("{\\rtf1 a\\u0 \\'01b\\u65532?c\\u64976?d}")
                                        << QStringList{"left: [abcd|]"};
    // A UTF-8 byte order mark and blank lines before the opening brace are skipped.
    QTest::addRow("leading blanks") << QByteArray("\xef\xbb\xbf \r\n{\\rtf1 x}") << QStringList{"left: [x|]"};
}

} // namespace

// QTest runs each private slot as a test, and a slot named X_data supplies the rows for X.
class TestRtfText : public QObject
{
    Q_OBJECT

private slots:
    void reading_data();
    void reading();
    void plainText_data();
    void plainText();
    void roundTrip_data();
    void roundTrip();
    void writesDocument();
    void writerEscapes_data();
    void writerEscapes();
    void memoField();
};

void TestRtfText::reading_data()
{
    addReadingRows();
}

// QTEST compares the result with the "paragraphs" column of the current row.
void TestRtfText::reading()
{
    QFETCH(QByteArray, rtf);
    QTEST(read(rtf), "paragraphs");
}

// Bytes that do not start as RTF are read as plain text by the same rtfToDocument call.
void TestRtfText::plainText_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QStringList>("paragraphs");
    QTest::addRow("one line") << QByteArray("Langer Text") << QStringList{"left: [Langer Text|]"};
    // CRLF, CR and LF each end a line, and the final LF leaves an empty last paragraph.
    QTest::addRow("crlf lines") << QByteArray("Zeile 1\r\nZeile 2\rZeile 3\n")
                                << QStringList{"left: [Zeile 1|]", "left: [Zeile 2|]", "left: [Zeile 3|]", "left:"};
    QTest::addRow("windows-1252") << QByteArray("M\xfcller") << QStringList{"left: [Müller|]"};
    QTest::addRow("utf-8") << QByteArray("M\xc3\xbcller") << QStringList{"left: [Müller|]"};
    // "{\rt" is not "{\rtf", so the whole input stays text, backslash and braces included.
    QTest::addRow("braces but not rtf") << QByteArray("{\\rt x}") << QStringList{"left: [{\\rt x}|]"};
    // Empty input still gives the one empty paragraph every document has.
    QTest::addRow("empty") << QByteArray() << QStringList{"left:"};
}

void TestRtfText::plainText()
{
    QFETCH(QByteArray, bytes);
    QTEST(read(bytes), "paragraphs");
}

// The round trip reuses every reading row.
void TestRtfText::roundTrip_data()
{
    addReadingRows();
}

// What was read is written and read again unchanged, and writing is stable.
void TestRtfText::roundTrip()
{
    QFETCH(QByteArray, rtf);
    QTextDocument first;
    first.setDefaultFont(kDefaultFont);
    rtfToDocument(rtf, first);
    // Two checks follow. The written bytes must read back to the same description as the first
    // read. Writing the re-read document must then give exactly the same bytes, so the output no
    // longer changes after one pass.
    const QByteArray written = documentToRtf(first);
    QTextDocument second;
    second.setDefaultFont(kDefaultFont);
    rtfToDocument(written, second);
    QCOMPARE(describe(second), describe(first));
    QCOMPARE(documentToRtf(second), written);
}

void TestRtfText::writesDocument()
{
    // The document is built with a cursor rather than read, so the writer sees formats exactly as
    // an editor sets them.
    QTextDocument document;
    document.setDefaultFont(kDefaultFont);
    QTextCursor cursor(&document);
    QTextBlockFormat centred;
    centred.setAlignment(Qt::AlignHCenter);
    cursor.setBlockFormat(centred);
    QTextCharFormat title;
    title.setFontFamilies({QStringLiteral("Arial")});
    title.setFontPointSize(16);
    title.setFontWeight(QFont::Bold);
    title.setForeground(QColor(0, 0, 128));
    // Arial at 16 points, bold, with RGB 0,0,128, expected back as "Arial,16,b,#000080".
    cursor.insertText(QStringLiteral("Müller GmbH"), title);
    QTextBlockFormat right;
    right.setAlignment(Qt::AlignRight);
    right.setLeftMargin(30);
    // The new block gets an empty character format, so the title's formatting does not carry into
    // the second paragraph.
    cursor.insertBlock(right, QTextCharFormat());
    QTextCharFormat styled;
    styled.setFontItalic(true);
    styled.setFontUnderline(true);
    styled.setFontStrikeOut(true);
    styled.setBackground(Qt::yellow);
    // Braces, a backslash and the euro sign all need escaping in RTF, and the read-back below
    // checks that they survive.
    cursor.insertText(QStringLiteral("5 € {netto}\\"), styled);
    // A tab, CJK text and a line separator in a plain format, so they form a second run.
    cursor.insertText(QStringLiteral("\t日本") + QChar(QChar::LineSeparator) + QStringLiteral("Ende"),
                      QTextCharFormat());
    // An empty final paragraph, which must survive writing as "left:".
    cursor.insertBlock(QTextBlockFormat());

    const QByteArray rtf = documentToRtf(document);
    QVERIFY(rtf.startsWith("{\\rtf1\\ansi\\ansicpg1252\\deff0"));
    for (char c : rtf)
        QVERIFY2(uchar(c) < 0x80, "the writer keeps to 7-bit ASCII");
    QTextDocument again;
    again.setDefaultFont(kDefaultFont);
    rtfToDocument(rtf, again);
    const QStringList expected{
        "center: [Müller GmbH|Arial,16,b,#000080]",
        "right 30/0/0: [5 € {netto}\\|i,u,s,on #ffff00] [\\t日本\\nEnde|]",
        "left:",
    };
    QCOMPARE(describe(again), expected);
    // Comparing the source document as well proves the expected lines describe what was built, not
    // only what the reader produced.
    QCOMPARE(describe(document), expected);
}

// Each row gives a plain text and a byte sequence that must appear in the written RTF.
void TestRtfText::writerEscapes_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("written");
    QTest::addRow("braces and backslash") << "a{b}\\c" << QByteArray("a\\{b\\}\\\\c");
    QTest::addRow("windows-1252") << "Müller €" << QByteArray("M\\'fcller \\'80");
    QTest::addRow("other unicode") << "日x" << QByteArray("\\u26085?x");
    // 0xFFE0 is 65504, above the signed 16-bit range, so it is written as 65504 - 65536 = -32.
    QTest::addRow("high unicode") << "\uffe0" << QByteArray("\\u-32?");
    // A blank must follow the control word \tab as delimiter, or the digit would be read as its
    // parameter.
    QTest::addRow("tab and digit") << "\t1" << QByteArray("\\tab 1");
    // The delimiter blank is written first and the text's own blank follows it, giving two blanks.
    QTest::addRow("blank after a word") << "\t x" << QByteArray("\\tab  x");
}

void TestRtfText::writerEscapes()
{
    QFETCH(QString, text);
    QFETCH(QByteArray, written);
    QTextDocument document;
    document.setPlainText(text);
    const QByteArray rtf = documentToRtf(document);
    QVERIFY2(rtf.contains(written), rtf.constData());
    QTextDocument again;
    rtfToDocument(rtf, again);
    // toRawText compares the exact characters, so a lost or extra blank around \tab makes this
    // fail.
    QCOMPARE(again.toRawText(), text);
}

void TestRtfText::memoField()
{
    QTextDocument document;
    // A QString holding RTF is read as RTF: the text comes out as "Müller" and the first run is
    // bold.
    memoToDocument(QStringLiteral("{\\rtf1\\b Müller}"), document);
    QCOMPARE(document.toPlainText(), QStringLiteral("Müller"));
    QVERIFY(document.begin().begin().fragment().charFormat().font().bold());

    // Reading into the same document replaces its content, and text that does not start as RTF
    // stays plain text.
    memoToDocument(QStringLiteral("Fenster außen"), document);
    QCOMPARE(document.toPlainText(), QStringLiteral("Fenster außen"));

    // Writing a memo gives RTF even for a document read from plain text, and reading that memo
    // back keeps the text.
    const QString memo = documentToMemo(document);
    QVERIFY(memo.startsWith(QLatin1String("{\\rtf1")));
    QTextDocument again;
    memoToDocument(memo, again);
    QCOMPARE(again.toPlainText(), QStringLiteral("Fenster außen"));
}

// QTEST_MAIN sets up a GUI application, unlike the guiless variant used by the scanner tests,
// because font handling in QTextDocument needs one.
QTEST_MAIN(TestRtfText)
#include "TestRtfText.moc"
