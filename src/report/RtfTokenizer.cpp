/*
 * Cuts RTF bytes into tokens one call at a time: next() looks at the byte under m_pos and hands
 * off to controlWord, hexByte or text, and each of these moves m_pos past what it read. skipBytes
 * lets the caller jump over raw data. Tokens hold views into the input, so the input must outlive
 * them. At the end of input next() returns a default token, whose kind is End.
 */
#include "report/RtfTokenizer.h"

#include <algorithm>

namespace tekvora::report {

namespace {

// RTF numbers are 16 or 32 bits; anything longer is garbage and is held at this size.
constexpr qint64 kMaxParameter = 1'000'000'000;

bool isLetter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

int hexValue(char c)
{
    if (isDigit(c))
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

} // namespace

RtfToken RtfTokenizer::next()
{
    RtfToken token;
    if (m_pos >= m_input.size())
        return token;
    const char c = m_input[m_pos];
    if (c == '{' || c == '}') {
        ++m_pos;
        token.kind = c == '{' ? RtfToken::Kind::GroupStart : RtfToken::Kind::GroupEnd;
        return token;
    }
    if (c != '\\')
        return text();
    // A backslash as the very last byte is dropped; the recursive call then finds the end and
    // returns End.
    if (m_pos + 1 >= m_input.size()) {
        ++m_pos;
        return next();
    }
    const char after = m_input[m_pos + 1];
    if (isLetter(after))
        return controlWord();
    if (after == '\'')
        return hexByte();
    // Any other character after the backslash is a control symbol, e.g. "\~" gives word "~".
    m_pos += 2;
    token.kind = RtfToken::Kind::ControlSymbol;
    token.word = m_input.sliced(m_pos - 1, 1);
    return token;
}

void RtfTokenizer::skipBytes(qsizetype count)
{
    m_pos += std::clamp<qsizetype>(count, 0, m_input.size() - m_pos);
}

RtfToken RtfTokenizer::controlWord()
{
    RtfToken token;
    token.kind = RtfToken::Kind::ControlWord;
    const qsizetype start = ++m_pos;
    while (m_pos < m_input.size() && isLetter(m_input[m_pos]))
        ++m_pos;
    token.word = m_input.sliced(start, m_pos - start);

    bool negative = false;
    // A minus counts only when a digit follows, so "\li-360" gives -360 while a lone "-" stays
    // behind as text.
    if (m_pos + 1 < m_input.size() && m_input[m_pos] == '-' && isDigit(m_input[m_pos + 1])) {
        negative = true;
        ++m_pos;
    }
    qint64 value = 0;
    while (m_pos < m_input.size() && isDigit(m_input[m_pos])) {
        token.hasParameter = true;
        // Saturating keeps the value within int: twelve nines yield 1000000000.
        value = std::min(value * 10 + (m_input[m_pos] - '0'), kMaxParameter);
        ++m_pos;
    }
    token.parameter = int(negative ? -value : value);
    if (m_pos < m_input.size() && m_input[m_pos] == ' ')
        ++m_pos; // the blank only ends the word
    return token;
}

RtfToken RtfTokenizer::hexByte()
{
    RtfToken token;
    token.kind = RtfToken::Kind::HexByte;
    m_pos += 2;
    const int high = m_pos < m_input.size() ? hexValue(m_input[m_pos]) : -1;
    const int low = m_pos + 1 < m_input.size() ? hexValue(m_input[m_pos + 1]) : -1;
    // On a bad or cut-off pair the parameter is -1 and m_pos stays just after "\'", so the two
    // bytes that follow are read again as text.
    if (high < 0 || low < 0) {
        token.parameter = -1;
        return token;
    }
    m_pos += 2;
    token.parameter = high * 16 + low;
    return token;
}

RtfToken RtfTokenizer::text()
{
    RtfToken token;
    // Line ends in RTF source carry no meaning; they end a run so that it stays one slice.
    while (m_pos < m_input.size() && (m_input[m_pos] == '\r' || m_input[m_pos] == '\n'))
        ++m_pos;
    const qsizetype start = m_pos;
    while (m_pos < m_input.size()) {
        const char c = m_input[m_pos];
        if (c == '\\' || c == '{' || c == '}' || c == '\r' || c == '\n')
            break;
        ++m_pos;
    }
    // Only line ends were here; next() reads what follows, which is a brace, a backslash or the
    // end, so this recursion is one level deep.
    if (m_pos == start)
        return next();
    token.kind = RtfToken::Kind::Text;
    token.text = m_input.sliced(start, m_pos - start);
    return token;
}

} // namespace tekvora::report
