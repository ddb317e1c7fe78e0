#pragma once

#include "app/Result.h"

#include <QDate>
#include <QList>
#include <QSet>
#include <QSqlDatabase>
#include <QString>
#include <QVariantMap>

namespace tekvora::records {

/// A month as the close table keys it: yyyymm.
int monthKey(const QDate &date);
QDate monthOfKey(int key);

/// The field whose date-time places a record of the table in its month: the start, as the statistics
/// views count it (a visit by its start, a person record by the person's start).
QString monthField(const QString &table);

/// The months closed against change (closed or exported), read once per change.
class ClosedMonths
{
public:
    /// No month closed: a store without the close table has none.
    static app::Result<ClosedMonths> read(QSqlDatabase db);

    bool contains(const QDate &month) const { return m_months.contains(monthKey(month)); }
    /// The closed month a date-time as the store keeps it ("yyyy-MM-dd hh:mm:ss") falls into; invalid when open.
    QDate closedMonthOf(const QVariant &stored) const;
    /// Refuses with the first closed month that one of the table's records belongs to.
    app::Result<> refuseChange(const QString &table, const QList<QVariantMap> &records) const;

private:
    QSet<int> m_months;
};

} // namespace tekvora::records
