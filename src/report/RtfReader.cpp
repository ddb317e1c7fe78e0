/*
 * Reads RTF into a QTextDocument through a cursor. The tokenizer's tokens drive a stack of group
 * states. Each holds character and paragraph formatting and the destination that decides where
 * text goes: into the document, into the font or colour table, or nowhere. Text gathers in a
 * pending run while the character state stays the same, and is inserted when the state changes or
 * a paragraph ends. A paragraph mark opens the next block only when more text comes.
 * rtfToDocument() sends input that does not start as RTF to the document as plain text.
 */
#include "report/RtfFormat.h"
#include "report/RtfText.h"
#include "report/RtfTokenizer.h"

#include "app/TextFile.h"

#include <QHash>
#include <QTextCursor>
#include <QTextDocument>

#include <algorithm>
#include <optional>
#include <vector>

namespace tekvora::report {

namespace {

// Deeper groups than this share their parent's state: real texts nest a few levels, garbage may nest millions.
constexpr int kMaxDepth = 500;

// Where the text of the current group goes; set by the group's destination word and inherited by
// nested groups.
enum class Destination { Text, FontTable, ColourTable, Skip };

// Copied onto a new group from its parent and dropped when the group closes, so formatting changed
// inside braces ends at the closing brace.
struct GroupState
{
    RtfCharState chars;
    RtfParagraphState paragraph;
    Destination destination = Destination::Text;
    int unicodeSkip = 1;
};

// Destinations whose content is not text of the document.
bool isSkippedDestination(QByteArrayView word)
{
    // Built once; each control word is compared against every name in the list.
    static const QByteArrayList kNames =
        QByteArrayLiteral("stylesheet info pict object header headerl headerr headerf footer footerl footerr "
                          "footerf footnote fldinst xe tc txe rxe listtable listoverridetable revtbl rsidtbl filetbl "
                          "pn themedata colorschememapping latentstyles datastore xmlnstbl nonshppict annotation "
                          "atnid atnauthor generator userprops template bkmkstart bkmkend")
            .split(' ');
    return std::any_of(kNames.begin(), kNames.end(), [word](const QByteArray &name) { return word == name; });
}

// Words that stand for one character; a null character for any other word.
QChar wordCharacter(QByteArrayView word)
{
    // "line" breaks the line inside a paragraph, and a table cell end reads as a tab.
    static const std::pair<QByteArrayView, char16_t> kCharacters[] = {
        {"line", QChar::LineSeparator},
        {"tab", u'\t'},
        {"cell", u'\t'},
        {"emdash", 0x2014},
        {"endash", 0x2013},
        {"bullet", 0x2022},
        {"lquote", 0x2018},
        {"rquote", 0x2019},
        {"ldblquote", 0x201C},
        {"rdblquote", 0x201D},
    };
    for (const auto &[name, character] : kCharacters)
        if (word == name)
            return QChar(character);
    return {};
}

class RtfReader
{
public:
    RtfReader(const QByteArray &rtf, QTextDocument &document) : m_tokens(rtf), m_cursor(&document) {}

    void read();

private:
    void handle(const RtfToken &token);
    void startGroup();
    bool endGroup();
    void controlWord(QByteArrayView word, bool hasParameter, int parameter);
    void controlSymbol(char symbol);
    bool characterWord(QByteArrayView word, bool hasParameter, int parameter);
    bool paragraphWord(QByteArrayView word, int parameter);
    void textBytes(QByteArrayView bytes);
    void hexByte(int value);
    void unicodeCharacter(int value);
    void addText(const QString &text);
    void fontTableText(const QString &text);
    void colourTableText(QByteArrayView bytes);
    void endParagraph();
    void applyParagraphFormat();
    void openPendingParagraph();
    void flush();
    void finish();

    GroupState &state() { return m_groups.back(); }

    RtfTokenizer m_tokens;
    QTextCursor m_cursor;
    std::vector<GroupState> m_groups;
    int m_overflowDepth = 0;
    bool m_finished = false;

    int m_defaultFont = -1;
    QHash<int, QString> m_fonts;
    int m_fontEntry = 0;
    QString m_fontName;
    RtfColourTable m_colours;
    RtfColour m_colourEntry;

    int m_skipCharacters = 0; // fallback characters still to pass over after "\uN"
    QString m_pending;
    RtfCharState m_pendingChars;
    bool m_paragraphPending = false;
    bool m_blockHasText = false;
    std::optional<RtfParagraphState> m_blockParagraph; // the format the current paragraph carries
};

void RtfReader::read()
{
    // Wraps the whole text in one edit block. Reading stops at the end of the token stream or when
    // the outermost group closes, whichever comes first.
    m_cursor.beginEditBlock();
    for (RtfToken token = m_tokens.next(); token.kind != RtfToken::Kind::End && !m_finished; token = m_tokens.next())
        handle(token);
    finish();
    m_cursor.endEditBlock();
}

void RtfReader::handle(const RtfToken &token)
{
    // Anything before the first opening brace is ignored.
    if (m_groups.empty() && token.kind != RtfToken::Kind::GroupStart)
        return;
    switch (token.kind) {
    case RtfToken::Kind::GroupStart:
        startGroup();
        break;
    case RtfToken::Kind::GroupEnd:
        m_finished = !endGroup();
        break;
    case RtfToken::Kind::ControlWord:
        controlWord(token.word, token.hasParameter, token.parameter);
        break;
    case RtfToken::Kind::ControlSymbol:
        controlSymbol(token.word.front());
        break;
    case RtfToken::Kind::HexByte:
        hexByte(token.parameter);
        break;
    case RtfToken::Kind::Text:
        textBytes(token.text);
        break;
    case RtfToken::Kind::End:
        break;
    }
}

void RtfReader::startGroup()
{
    // Fallback characters never reach across a brace.
    m_skipCharacters = 0;
    // Beyond the depth limit only a counter grows, and the matching closing braces count it back
    // down before any state is popped.
    if (m_groups.size() >= kMaxDepth) {
        ++m_overflowDepth;
        return;
    }
    m_groups.push_back(m_groups.empty() ? GroupState{} : state());
}

// False when the outermost group closed: the document ends there.
bool RtfReader::endGroup()
{
    m_skipCharacters = 0;
    if (m_overflowDepth > 0) {
        --m_overflowDepth;
        return true;
    }
    if (m_groups.size() <= 1)
        return false; // the outermost group ends the document; its state still formats the last paragraph
    const Destination closing = state().destination;
    // A font entry whose name lacks its closing semicolon is still taken when the table's group
    // ends.
    if (closing == Destination::FontTable && !m_fontName.trimmed().isEmpty())
        fontTableText(QStringLiteral(";"));
    m_groups.pop_back();
    return true;
}

void RtfReader::controlWord(QByteArrayView word, bool hasParameter, int parameter)
{
    GroupState &group = state();
    // "\bin" is honoured in every destination, skipped ones too, because the binary bytes after it
    // must be passed over rather than read as tokens. Without a parameter it skips nothing.
    if (word == "bin") {
        m_tokens.skipBytes(hasParameter ? parameter : 0);
        return;
    }
    // Inside a skipped destination every word is ignored, including words that would open tables.
    if (group.destination == Destination::Skip)
        return;
    if (word == "fonttbl") {
        group.destination = Destination::FontTable;
        m_fontName.clear();
        return;
    }
    if (word == "colortbl") {
        group.destination = Destination::ColourTable;
        m_colourEntry = {};
        return;
    }
    if (isSkippedDestination(word)) {
        group.destination = Destination::Skip;
        return;
    }
    // Only font numbers matter in the font table; the names arrive as text and end with a
    // semicolon.
    if (group.destination == Destination::FontTable) {
        if (word == "f" && hasParameter) {
            m_fontEntry = parameter;
            m_fontName.clear();
        }
        return;
    }
    if (group.destination == Destination::ColourTable) {
        // Components are held to 0 to 255. Any component makes the entry a real colour, so an
        // entry without components stays automatic.
        const int component = std::clamp(parameter, 0, 255);
        if (word == "red")
            m_colourEntry.red = component;
        else if (word == "green")
            m_colourEntry.green = component;
        else if (word == "blue")
            m_colourEntry.blue = component;
        else
            return;
        m_colourEntry.automatic = false;
        return;
    }

    if (word == "uc") {
        group.unicodeSkip = std::clamp(parameter, 0, 10);
    } else if (word == "u" && hasParameter) {
        unicodeCharacter(parameter);
        return;
    } else if (word == "deff") {
        m_defaultFont = parameter;
    } else if (word == "par" || word == "page" || word == "sect" || word == "row") {
        endParagraph();
    } else if (const QChar character = wordCharacter(word); !character.isNull()) {
        addText(QString(character));
    } else if (!characterWord(word, hasParameter, parameter)) {
        // Words that set neither characters nor paragraphs are ignored.
        paragraphWord(word, parameter);
    }
    m_skipCharacters = std::max(0, m_skipCharacters - 1);
}

void RtfReader::controlSymbol(char symbol)
{
    GroupState &group = state();
    // "\*" marks the rest of the group as a destination to pass over.
    if (symbol == '*') {
        group.destination = Destination::Skip; // an optional destination we do not know
        return;
    }
    if (group.destination == Destination::Skip)
        return;
    // Escaped braces and backslashes are literal text, also inside the font table.
    if (symbol == '\\' || symbol == '{' || symbol == '}') {
        textBytes(QByteArrayView(&symbol, 1));
        return;
    }
    if (group.destination != Destination::Text)
        return;
    // These give a non-breaking space and a non-breaking hyphen; a backslash before a line break
    // ends the paragraph.
    if (symbol == '~')
        addText(QString(QChar(0x00A0)));
    else if (symbol == '_')
        addText(QString(QChar(0x2011)));
    else if (symbol == '\r' || symbol == '\n')
        endParagraph();
}

bool RtfReader::characterWord(QByteArrayView word, bool hasParameter, int parameter)
{
    RtfCharState &chars = state().chars;
    // A word without a parameter, or with a non-zero one, switches the property on: "\b" starts
    // bold and "\b0" ends it.
    const bool on = !hasParameter || parameter != 0;
    // "plain" resets the whole character state. "\fsN" above the half-point limit is cut to the
    // limit, and zero or below leaves the size to the document.
    if (word == "plain")
        chars = RtfCharState{};
    else if (word == "f")
        chars.font = parameter;
    else if (word == "fs")
        chars.halfPoints = parameter > 0 ? std::min(parameter, kMaxHalfPoints) : 0;
    else if (word == "b")
        chars.bold = on;
    else if (word == "i")
        chars.italic = on;
    else if (word == "ul" || word == "uld" || word == "uldb" || word == "ulw" || word == "ulwave" || word == "uldash"
             || word == "ulth")
        chars.underline = on;
    else if (word == "ulnone")
        chars.underline = false;
    else if (word == "strike" || word == "striked")
        chars.strikeOut = on;
    else if (word == "cf")
        chars.colour = parameter;
    else if (word == "highlight" || word == "cb")
        chars.highlight = parameter;
    else if (word == "super")
        chars.vertical = RtfVertical::Super;
    else if (word == "sub")
        chars.vertical = RtfVertical::Sub;
    else if (word == "nosupersub")
        chars.vertical = RtfVertical::Normal;
    else
        return false;
    return true;
}

bool RtfReader::paragraphWord(QByteArrayView word, int parameter)
{
    RtfParagraphState &paragraph = state().paragraph;
    // Indents are held to the indent limit before any word uses them; "pard" resets both alignment
    // and indents.
    const int twips = std::clamp(parameter, -kMaxIndentTwips, kMaxIndentTwips);
    if (word == "pard")
        paragraph = RtfParagraphState{};
    else if (word == "ql")
        paragraph.alignment = Qt::AlignLeft;
    else if (word == "qr")
        paragraph.alignment = Qt::AlignRight;
    else if (word == "qc")
        paragraph.alignment = Qt::AlignHCenter;
    else if (word == "qj")
        paragraph.alignment = Qt::AlignJustify;
    else if (word == "li")
        paragraph.leftTwips = twips;
    else if (word == "ri")
        paragraph.rightTwips = twips;
    else if (word == "fi")
        paragraph.firstLineTwips = twips;
    else
        return false;
    return true;
}

void RtfReader::textBytes(QByteArrayView bytes)
{
    // Fallback characters are counted in bytes of the text that follows: with one left to skip, a
    // text token "?ab" adds only "ab".
    const qsizetype skipped = std::min<qsizetype>(m_skipCharacters, bytes.size());
    m_skipCharacters -= int(skipped);
    bytes = bytes.sliced(skipped);
    if (bytes.isEmpty())
        return;
    switch (state().destination) {
    case Destination::Text:
        addText(app::decodeText(bytes.toByteArray()));
        break;
    case Destination::FontTable:
        fontTableText(app::decodeText(bytes.toByteArray()));
        break;
    case Destination::ColourTable:
        colourTableText(bytes);
        break;
    case Destination::Skip:
        break;
    }
}

void RtfReader::hexByte(int value)
{
    // A hex byte counts as one fallback character.
    if (m_skipCharacters > 0) {
        --m_skipCharacters;
        return;
    }
    // Hex bytes are dropped in the colour table, whose entries only react to semicolons; a
    // negative value is ignored.
    if (value < 0 || state().destination == Destination::Skip)
        return;
    const QString character = app::decodeText(QByteArray(1, char(value)));
    if (state().destination == Destination::Text)
        addText(character);
    else if (state().destination == Destination::FontTable)
        fontTableText(character);
}

void RtfReader::unicodeCharacter(int value)
{
    // "\uN" counts in signed 16 bits; the characters after it stand in for readers without Unicode.
    const char16_t unit = char16_t(value < 0 ? value + 65536 : value);
    if (state().destination == Destination::Text)
        addText(QString(QChar(unit)));
    else if (state().destination == Destination::FontTable)
        fontTableText(QString(QChar(unit)));
    m_skipCharacters = state().unicodeSkip;
}

void RtfReader::addText(const QString &text)
{
    if (state().destination != Destination::Text || text.isEmpty())
        return;
    // Text that follows a paragraph mark first opens the new block.
    openPendingParagraph();
    // A run is inserted only once its formatting changes, so consecutive text in one format
    // becomes a single insertion.
    if (!m_pending.isEmpty() && !(m_pendingChars == state().chars))
        flush();
    m_pendingChars = state().chars;
    m_pending += text;
}

void RtfReader::fontTableText(const QString &text)
{
    for (QChar c : text) {
        if (c != QLatin1Char(';')) {
            m_fontName += c;
            continue;
        }
        const QString name = m_fontName.trimmed();
        // The first name given for a number stays, and empty names are ignored.
        if (!name.isEmpty() && !m_fonts.contains(m_fontEntry))
            m_fonts.insert(m_fontEntry, name);
        m_fontName.clear();
    }
}

void RtfReader::colourTableText(QByteArrayView bytes)
{
    for (char c : bytes) {
        // Only semicolons matter: each one closes the entry built from the components read since
        // the last one, so a leading ";" adds an automatic entry at index 0.
        if (c != ';')
            continue;
        m_colours.push_back(m_colourEntry);
        m_colourEntry = {};
    }
}

void RtfReader::endParagraph()
{
    if (state().destination != Destination::Text)
        return;
    // Opening a pending block first means two marks in a row leave an empty paragraph between
    // them.
    openPendingParagraph();
    flush();
    applyParagraphFormat();
    if (!m_blockHasText) // an empty line is as high as its font
        m_cursor.setBlockCharFormat(charFormat(state().chars, {m_fonts, m_colours, m_defaultFont}));
    m_paragraphPending = true;
}

// A new paragraph starts with the format of the one before, so most paragraphs need no call.
void RtfReader::applyParagraphFormat()
{
    // The optional is empty until the first call, so the first paragraph always gets its format.
    if (m_blockParagraph == state().paragraph)
        return;
    m_blockParagraph = state().paragraph;
    m_cursor.setBlockFormat(blockFormat(*m_blockParagraph));
}

// A paragraph mark opens the next paragraph only when something follows it, so a text ending
// in "\par" does not grow an empty last line.
void RtfReader::openPendingParagraph()
{
    if (!m_paragraphPending)
        return;
    m_paragraphPending = false;
    m_cursor.insertBlock();
    m_blockHasText = false;
}

void RtfReader::flush()
{
    if (m_pending.isEmpty())
        return;
    const RtfDocumentTables tables{m_fonts, m_colours, m_defaultFont};
    // The run is inserted with its control characters removed, formatted from the state it was
    // gathered under.
    m_cursor.insertText(documentSafeText(m_pending), charFormat(m_pendingChars, tables));
    m_pending.clear();
    m_blockHasText = true;
}

void RtfReader::finish()
{
    flush();
    // A pending mark has already formatted its block, and without any group there is no state to
    // apply.
    if (!m_paragraphPending && !m_groups.empty())
        applyParagraphFormat();
}

bool isRtf(const QByteArray &bytes)
{
    // A UTF-8 byte order mark and leading white space may come before the RTF header.
    qsizetype start = bytes.startsWith("\xEF\xBB\xBF") ? 3 : 0;
    while (start < bytes.size() && QChar::isSpace(uchar(bytes[start])))
        ++start;
    return QByteArrayView(bytes).sliced(start).startsWith("{\\rtf");
}

} // namespace

void rtfToDocument(const QByteArray &rtf, QTextDocument &document)
{
    document.clear();
    if (!isRtf(rtf)) {
        QString text = app::decodeText(rtf);
        // For plain text, CR LF and lone CR both become LF, and line feeds are kept as line
        // breaks.
        text.replace(QLatin1String("\r\n"), QLatin1String("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
        document.setPlainText(documentSafeText(text, true));
        return;
    }
    // isRtf() found a "{" after the skipped prefix, so the reader starts at the header.
    const qsizetype start = rtf.indexOf('{');
    RtfReader(rtf.sliced(start), document).read();
}

// The memo is passed to the reader as UTF-8 bytes.
void memoToDocument(const QString &memo, QTextDocument &document)
{
    // The store keeps text: RTF is ASCII, older plain texts may hold any character.
    rtfToDocument(memo.toUtf8(), document);
}

} // namespace tekvora::report
