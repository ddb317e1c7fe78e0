#pragma once

#include <QSqlRecord>
#include <QString>
#include <QVariant>
#include <QVariantList>

namespace tekvora::db {

/// How the store keeps a value, whatever type its column declares.
enum class StorageClass { Null, Integer, Real, Text, Blob };

/// One row of a result with its values as the store keeps them. Writers of many rows read a value by its class
/// (integer(), real(), text()) and need no QVariant for it; value() gives any value as a QVariant.
class StoredRow
{
public:
    virtual ~StoredRow() = default;
    virtual int columnCount() const = 0;
    virtual StorageClass storageClass(int column) const = 0;
    virtual qint64 integer(int column) const = 0; ///< the value of an Integer column
    virtual double real(int column) const = 0;    ///< the value of a Real column
    virtual QString text(int column) const = 0;   ///< the value of a Text column
    /// qint64, double, QString, QByteArray or null, as QSqlQuery reads them from the store.
    virtual QVariant value(int column) const = 0;
};

/// Stored values held in a list, for the rows of a QSqlQuery and rows made of texts.
class StoredValues : public StoredRow
{
public:
    /// The values of a record read through QSqlQuery, or texts.
    explicit StoredValues(const QSqlRecord &record);

    int columnCount() const override { return int(m_values.size()); }
    StorageClass storageClass(int column) const override;
    qint64 integer(int column) const override { return m_values[column].toLongLong(); }
    double real(int column) const override { return m_values[column].toDouble(); }
    QString text(int column) const override { return m_values[column].toString(); }
    QVariant value(int column) const override { return m_values[column]; }

private:
    QVariantList m_values;
};

} // namespace tekvora::db
