#include "db/StoredRow.h"

namespace tekvora::db {

StoredValues::StoredValues(const QSqlRecord &record)
{
    m_values.reserve(record.count());
    for (int i = 0; i < record.count(); ++i)
        m_values.append(record.value(i));
}

StorageClass StoredValues::storageClass(int column) const
{
    const QVariant &value = m_values[column];
    if (value.isNull())
        return StorageClass::Null;
    switch (value.typeId()) {
    case QMetaType::LongLong:
    case QMetaType::Int:
        return StorageClass::Integer;
    case QMetaType::Double:
        return StorageClass::Real;
    case QMetaType::QString:
        return StorageClass::Text;
    case QMetaType::QByteArray:
        return StorageClass::Blob;
    default:
        // Anything else (a bool, a date) is read through value(), as the writers read other classes.
        return StorageClass::Blob;
    }
}

} // namespace tekvora::db
