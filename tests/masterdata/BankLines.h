#pragma once

#include <QString>

namespace tekvora::test {

/// A line of the Bundesbank's bank code list: code, mark (9th character), postcode, place and short name
/// at their columns, 188 characters.
inline QString bankLine(const QString &code, const QString &shortName, const QString &postcode = "10117",
                        const QString &place = "Berlin", QChar mark = u'1')
{
    QString line(188, u' ');
    line.replace(0, code.size(), code);
    line[8] = mark;
    line.replace(9, 20, QStringLiteral("Langer Name der Bank"));
    line.replace(105, qMin<qsizetype>(postcode.size(), 5), postcode.left(5));
    line.replace(110, qMin<qsizetype>(place.size(), 29), place.left(29));
    line.replace(139, qMin<qsizetype>(shortName.size(), 27), shortName.left(27));
    return line;
}

} // namespace tekvora::test
