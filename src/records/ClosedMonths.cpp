#include "records/ClosedMonths.h"

#include "db/Schema.h"
#include "records/RecordsTexts.h"

#include <QSqlError>
#include <QSqlQuery>

namespace tekvora::records {

namespace {

/// The lowest state that locks a month: closed, and exported after it.
constexpr int kFirstLockedState = 2;

} // namespace

int monthKey(const QDate &date)
{
    return date.year() * 100 + date.month();
}

QDate monthOfKey(int key)
{
    return QDate(key / 100, key % 100, 1);
}

QString monthField(const QString &table)
{
    return table.compare(QLatin1String("MdePJ"), Qt::CaseInsensitive) == 0 ? QStringLiteral("SC_StartPers")
                                                                           : QStringLiteral("SC_StartTime");
}

app::Result<ClosedMonths> ClosedMonths::read(QSqlDatabase db)
{
    ClosedMonths closed;
    if (!db::tableExists(QStringLiteral("Monatsabschluss"), db))
        return closed;
    QSqlQuery query(db);
    query.prepare(QStringLiteral("SELECT MA_Monat FROM Monatsabschluss WHERE MA_Zustand >= ?"));
    query.addBindValue(kFirstLockedState);
    if (!query.exec())
        return app::failure(query.lastError().text());
    while (query.next())
        closed.m_months.insert(query.value(0).toInt());
    return closed;
}

QDate ClosedMonths::closedMonthOf(const QVariant &stored) const
{
    if (m_months.isEmpty())
        return {};
    // Asked for every row a posting run writes: the year and month digits are read straight from the
    // text, as a date parser per row made posting into a closed month a quarter slower.
    const QString text = stored.toString();
    if (text.size() < 7 || text.at(4) != u'-')
        return {};
    bool yearRead = false;
    bool monthRead = false;
    const int year = QStringView(text).left(4).toInt(&yearRead);
    const int month = QStringView(text).mid(5, 2).toInt(&monthRead);
    if (!yearRead || !monthRead)
        return {};
    const int key = year * 100 + month;
    return m_months.contains(key) ? monthOfKey(key) : QDate();
}

app::Result<> ClosedMonths::refuseChange(const QString &table, const QList<QVariantMap> &records) const
{
    if (m_months.isEmpty())
        return {};
    const QString field = monthField(table);
    for (const QVariantMap &record : records)
        if (const QDate month = closedMonthOf(record.value(field)); month.isValid())
            return app::failure(texts::monthClosed(month));
    return {};
}

} // namespace tekvora::records
