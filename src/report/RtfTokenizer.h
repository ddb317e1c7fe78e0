#pragma once

#include <QByteArray>
#include <QByteArrayView>

namespace tekvora::report {

/// One piece of an RTF stream.
struct RtfToken
{
    enum class Kind { GroupStart, GroupEnd, ControlWord, ControlSymbol, HexByte, Text, End };

    Kind kind = Kind::End;
    QByteArrayView word; ///< the letters of a control word, the character of a control symbol
    int parameter = 0;   ///< the number after a control word; the value of a hex byte, -1 when not hex
    bool hasParameter = false;
    QByteArrayView text; ///< a run of plain bytes, line ends left out
};

/// Splits RTF bytes into tokens. Works on any bytes: numbers saturate, binary data is skipped by
/// length, and every call moves forward, so malformed input ends in End rather than in a loop.
class RtfTokenizer
{
public:
    explicit RtfTokenizer(QByteArrayView input) : m_input(input) {}

    RtfToken next();
    /// Passes over raw bytes, as "\bin" asks; never beyond the end.
    void skipBytes(qsizetype count);

private:
    RtfToken controlWord();
    RtfToken hexByte();
    RtfToken text();

    QByteArrayView m_input;
    qsizetype m_pos = 0;
};

} // namespace tekvora::report
