#include "db/ValueText.h"

#include "db/StorageValue.h"

#include <QDate>
#include <QDateTime>
#include <QTime>

namespace tekvora::db {

namespace {

bool digitsAt(const QString &text, qsizetype from, qsizetype count)
{
    for (qsizetype i = from; i < from + count; ++i)
        if (i >= text.size() || !text[i].isDigit())
            return false;
    return true;
}

/// A date or time field's stored text ("yyyy-MM-dd", "yyyy-MM-dd hh:mm:ss", "hh:mm:ss") in the program's form,
/// read by position: building a QDateTime for it costs a time-zone look-up per value. Empty when the text has
/// another shape.
QString storedDateText(const QString &stored, FieldType type)
{
    if (type == FieldType::Time)
        return digitsAt(stored, 0, 2) && stored.mid(2, 1) == u":" && digitsAt(stored, 3, 2) ? stored.left(5)
                                                                                            : QString();
    if (!digitsAt(stored, 0, 4) || stored.mid(4, 1) != u"-" || !digitsAt(stored, 5, 2) || stored.mid(7, 1) != u"-"
        || !digitsAt(stored, 8, 2))
        return {};
    const QString date = stored.mid(8, 2) + u'.' + stored.mid(5, 2) + u'.' + stored.left(4);
    if (type == FieldType::Date || stored.size() == 10)
        return date;
    if (stored.mid(10, 1) != u" " || !digitsAt(stored, 11, 2) || stored.mid(13, 1) != u":" || !digitsAt(stored, 14, 2))
        return {};
    const QString time = stored.mid(11, 5);
    const bool midnight =
        time == QLatin1String("00:00") && (stored.size() == 16 || stored.mid(16) == QLatin1String(":00"));
    return midnight ? date : date + u' ' + time;
}

} // namespace

QString floatText(double value)
{
    QString text = QString::number(value, 'g', 15);
    text.replace(u'.', u',');
    text.replace(QLatin1String("e+"), QLatin1String("E"));
    text.replace(u'e', u'E');
    return text;
}

QString valueText(const QVariant &value, FieldType type)
{
    if (value.isNull())
        return {};
    if ((type == FieldType::Date || type == FieldType::DateTime || type == FieldType::Time)
        && value.typeId() == QMetaType::QString) {
        if (const QString text = storedDateText(value.toString(), type); !text.isEmpty())
            return text;
        return valueText(fromStorage(value, type), type);
    }
    switch (type) {
    case FieldType::Bool:
        return value.toBool() ? QStringLiteral("Ja") : QStringLiteral("Nein");
    case FieldType::Int32:
    case FieldType::Int16:
        return QString::number(value.toLongLong());
    case FieldType::Float:
    case FieldType::Money:
        return floatText(value.toDouble());
    case FieldType::Date:
        return value.toDate().toString(QStringLiteral("dd.MM.yyyy"));
    case FieldType::Time:
        return value.toTime().toString(QStringLiteral("hh:mm"));
    case FieldType::DateTime: {
        const QDateTime when = value.toDateTime();
        if (when.time() == QTime(0, 0))
            return when.date().toString(QStringLiteral("dd.MM.yyyy"));
        return when.toString(QStringLiteral("dd.MM.yyyy hh:mm"));
    }
    case FieldType::Graphic:
        return {};
    default:
        return value.toString();
    }
}

} // namespace tekvora::db
