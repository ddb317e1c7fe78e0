/*
 * Turns a QTextDocument into RTF. RtfWriter walks the blocks and writes a \pard with alignment and
 * indents for each one, then its text runs, where character properties are written only when they
 * differ from the last run written. Font families and colours are numbered as they are first met,
 * so the font and colour tables are complete only after the body is done, and write() puts the
 * header in front of the body at the end. m_needsDelimiter records whether the last output was a
 * control word, so that plain text following it gets a separating blank.
 */
#include "report/RtfFormat.h"
#include "report/RtfText.h"

#include "app/TextFile.h"

#include <QTextBlock>
#include <QTextDocument>

#include <cmath>
#include <optional>

namespace tekvora::report {

namespace {

class RtfWriter
{
public:
    explicit RtfWriter(const QTextDocument &document) : m_document(document) {}

    QByteArray write();

private:
    void writeBlock(const QTextBlock &block);
    void writeParagraph(const RtfParagraphState &paragraph);
    void writeChars(const RtfCharState &chars);
    void writeText(const QString &text);
    void word(const char *name, std::optional<int> parameter = std::nullopt);
    void symbol(const QByteArray &bytes);
    RtfCharState charState(const QTextCharFormat &format);
    int fontIndex(const QString &family);
    int colourIndex(const QBrush &brush);
    QByteArray header() const;

    const QTextDocument &m_document;
    QByteArray m_body;
    bool m_needsDelimiter = false;
    std::optional<RtfCharState> m_current;
    QStringList m_fonts;
    QList<QRgb> m_colours; // table entries from 1; entry 0 is the default colour
};

QByteArray RtfWriter::write()
{
    for (QTextBlock block = m_document.begin(); block.isValid(); block = block.next())
        writeBlock(block);
    // The closing brace ends the group that header() opens with "{\rtf1".
    return header() + m_body + "}\r\n";
}

void RtfWriter::writeBlock(const QTextBlock &block)
{
    writeParagraph(paragraphState(block.blockFormat()));
    bool wroteText = false;
    for (auto fragment = block.begin(); !fragment.atEnd(); ++fragment) {
        if (!fragment.fragment().isValid())
            continue;
        writeChars(charState(fragment.fragment().charFormat()));
        writeText(fragment.fragment().text());
        wroteText = true;
    }
    if (!wroteText)
        writeChars(charState(block.charFormat())); // an empty line keeps its height
    word("par");
    m_body += "\r\n";
    // The line end just written already ends the last control word.
    m_needsDelimiter = false;
}

void RtfWriter::writeParagraph(const RtfParagraphState &paragraph)
{
    // \pard resets paragraph properties, so left alignment and zero indents need no words of their
    // own.
    word("pard");
    if (paragraph.alignment == Qt::AlignRight)
        word("qr");
    else if (paragraph.alignment == Qt::AlignHCenter)
        word("qc");
    else if (paragraph.alignment == Qt::AlignJustify)
        word("qj");
    if (paragraph.leftTwips != 0)
        word("li", paragraph.leftTwips);
    if (paragraph.rightTwips != 0)
        word("ri", paragraph.rightTwips);
    if (paragraph.firstLineTwips != 0)
        word("fi", paragraph.firstLineTwips);
}

void RtfWriter::writeChars(const RtfCharState &chars)
{
    const RtfCharState before = m_current.value_or(RtfCharState{});
    // Before the first run the reader has been told nothing, so every property is written; after
    // that only changes are, e.g. a bold run followed by a plain one adds just "\b0".
    const bool all = !m_current;
    const auto toggle = [this, all](const char *name, bool now, bool was, const char *off) {
        if (all || now != was)
            now ? word(name) : word(off);
    };
    if (all || chars.font != before.font)
        word("f", chars.font);
    if (all || chars.halfPoints != before.halfPoints)
        word("fs", chars.halfPoints);
    toggle("b", chars.bold, before.bold, "b0");
    toggle("i", chars.italic, before.italic, "i0");
    toggle("ul", chars.underline, before.underline, "ulnone");
    toggle("strike", chars.strikeOut, before.strikeOut, "strike0");
    if (all || chars.colour != before.colour)
        word("cf", chars.colour);
    if (all || chars.highlight != before.highlight)
        word("highlight", chars.highlight);
    if (all || chars.vertical != before.vertical)
        word(chars.vertical == RtfVertical::Super ? "super"
             : chars.vertical == RtfVertical::Sub ? "sub"
                                                  : "nosupersub");
    m_current = chars;
}

void RtfWriter::writeText(const QString &text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        const char16_t code = c.unicode();
        if (code == u'\\' || code == u'{' || code == u'}') {
            symbol(QByteArray(1, char(code)));
        } else if (code == u'\t') {
            word("tab");
        } else if (code == QChar::LineSeparator) {
            word("line");
        } else if (code == 0x00A0) {
            symbol("~");
        } else if (code == 0x2011) {
            symbol("_");
        } else if (code < 0x20 || code == 0x7F || code == QChar::ObjectReplacementCharacter) {
            continue; // control characters and embedded objects have no place in our subset
        } else if (code < 0x80) {
            // After a control word the blank ends it, e.g. "\b" then "x" becomes "\b x"; the
            // reader drops that blank.
            if (m_needsDelimiter)
                m_body += ' ';
            m_body += char(code);
            m_needsDelimiter = false;
        } else if (const QByteArray byte = app::encodeWindows1252(QString(c)); byte != "?") {
            symbol("'" + byte.toHex());
        } else {
            // Readers without Unicode show the "?" that "\uc1" announces.
            word("u", int(qint16(code)));
            m_body += '?';
            m_needsDelimiter = false;
        }
    }
}

void RtfWriter::word(const char *name, std::optional<int> parameter)
{
    m_body += '\\';
    m_body += name;
    if (parameter)
        m_body += QByteArray::number(*parameter);
    // A following letter, digit or blank would be read as part of this word, hence the delimiter
    // flag.
    m_needsDelimiter = true;
}

void RtfWriter::symbol(const QByteArray &bytes)
{
    m_body += '\\';
    m_body += bytes;
    // A control symbol and "\'xx" have a fixed length, so text may follow them directly.
    m_needsDelimiter = false;
}

RtfCharState RtfWriter::charState(const QTextCharFormat &format)
{
    // Properties the format leaves unset are taken from the document's default font.
    const QFont font = format.font().resolve(m_document.defaultFont());
    RtfCharState state;
    state.font = fontIndex(font.families().value(0, font.family()));
    // Pixel sizes are converted at 0.75 points per pixel. With neither size known the run gets 24
    // half-points, that is 12 points; 10.5 points gives 21.
    const double points = font.pointSizeF() > 0 ? font.pointSizeF() : font.pixelSize() * 0.75;
    state.halfPoints = points > 0 ? std::clamp(int(std::lround(points * 2)), 1, kMaxHalfPoints) : 24;
    state.bold = font.bold();
    state.italic = font.italic();
    state.underline = font.underline();
    state.strikeOut = font.strikeOut();
    state.colour = colourIndex(format.foreground());
    state.highlight = colourIndex(format.background());
    if (format.verticalAlignment() == QTextCharFormat::AlignSuperScript)
        state.vertical = RtfVertical::Super;
    else if (format.verticalAlignment() == QTextCharFormat::AlignSubScript)
        state.vertical = RtfVertical::Sub;
    return state;
}

int RtfWriter::fontIndex(const QString &family)
{
    // A ";" would end the name in the font table.
    const QString name = QString(family).remove(QLatin1Char(';')).trimmed();
    // The index in m_fonts is the number the font table gives the family, so equal names share one
    // entry.
    const qsizetype found = m_fonts.indexOf(name);
    if (found >= 0)
        return int(found);
    m_fonts.append(name);
    return int(m_fonts.size() - 1);
}

int RtfWriter::colourIndex(const QBrush &brush)
{
    // Index 0 is the empty first entry of the colour table, which leaves the reader's default
    // colour.
    if (brush.style() == Qt::NoBrush)
        return 0;
    // Only red, green and blue are compared, so colours that differ in alpha alone share an entry;
    // the returned index is one past the list position.
    const QRgb rgb = brush.color().rgb();
    const qsizetype found = m_colours.indexOf(rgb);
    if (found >= 0)
        return int(found) + 1;
    m_colours.append(rgb);
    return int(m_colours.size());
}

QByteArray RtfWriter::header() const
{
    QByteArray rtf = "{\\rtf1\\ansi\\ansicpg1252\\deff0\\uc1\r\n{\\fonttbl";
    for (qsizetype i = 0; i < m_fonts.size(); ++i) {
        // Names go through a fresh writer's writeText, so braces, backslashes and non-ASCII
        // letters are escaped as in the body.
        RtfWriter names(m_document);
        names.writeText(m_fonts[i]);
        rtf += "{\\f" + QByteArray::number(i) + "\\fnil " + names.m_body + ";}";
    }
    rtf += "}\r\n{\\colortbl;";
    for (QRgb rgb : m_colours)
        rtf += "\\red" + QByteArray::number(qRed(rgb)) + "\\green" + QByteArray::number(qGreen(rgb)) + "\\blue"
               + QByteArray::number(qBlue(rgb)) + ";";
    return rtf + "}\r\n";
}

} // namespace

QByteArray documentToRtf(const QTextDocument &document)
{
    return RtfWriter(document).write();
}

QString documentToMemo(const QTextDocument &document)
{
    // The RTF is 7-bit ASCII, so reading it as Latin-1 keeps every byte as one character.
    return QString::fromLatin1(documentToRtf(document));
}

} // namespace tekvora::report
