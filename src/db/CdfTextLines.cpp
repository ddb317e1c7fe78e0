/*
 * Formats plain string lists as CDF lines. It fills one reused QSqlRecord, with every column typed
 * as a String, and passes it to cdfHeader and cdfLine.
 */
#include "db/CdfTextLines.h"

#include "db/CdfLine.h"

#include <QSqlField>

namespace tekvora::db {

CdfTextLines::CdfTextLines(const QStringList &captions) : m_types(captions.size(), FieldType::String)
{
    for (const QString &caption : captions)
        m_record.append(QSqlField(caption, QMetaType(QMetaType::QString)));
}

QString CdfTextLines::header() const
{
    return cdfHeader(m_record, m_types);
}

QString CdfTextLines::line(const QStringList &texts)
{
    for (int i = 0; i < m_record.count(); ++i)
        m_record.setValue(i, texts.value(i));
    return cdfLine(StoredValues(m_record), m_types);
}

} // namespace tekvora::db
