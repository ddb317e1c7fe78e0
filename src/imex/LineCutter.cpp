/*
 * Splits one data-file line into fields at separators that stand outside an optional quote
 * delimiter.
 */
#include "imex/LineCutter.h"

namespace tekvora::imex {

namespace {

QString withoutDelimiters(QString field, QChar delimiter)
{
    if (field.startsWith(delimiter))
        field.remove(0, 1);
    if (field.endsWith(delimiter))
        field.chop(1);
    return field;
}

} // namespace

QStringList cutLine(const QString &line, QChar separator, std::optional<QChar> delimiter)
{
    QString text = line;
    if (!text.endsWith(separator))
        text += separator;
    QStringList fields;
    bool quoted = false;
    qsizetype start = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        // With separator ';' and delimiter '"', the line "a;b";c is extended to "a;b";c; and
        // yields the fields a;b and c, because the ';' between the delimiters does not end a
        // field.
        if (delimiter && c == *delimiter) {
            quoted = !quoted;
        } else if (c == separator && !quoted) {
            const QString field = text.mid(start, i - start);
            fields.append(delimiter ? withoutDelimiters(field, *delimiter) : field);
            start = i + 1;
        }
    }
    return fields;
}

} // namespace tekvora::imex
