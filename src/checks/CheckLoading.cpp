/*
 * Fills a CheckInput from the store in a fixed order: master data, person records, visits, scanner
 * readings and the site plan. loadCheckInput stops at the first read that fails and returns its
 * error. Person and visit tables are read only when they exist. storedMinute parses stored date
 * texts by fixed character positions into the Minute count. Person records are sorted by person
 * and start after loading, the order computeWorkingDays relies on.
 */
#include "checks/CheckLoading.h"

#include "checks/ChecksTexts.h"
#include "db/Schema.h"
#include "db/StorageValue.h"

#include <QSqlError>
#include <QSqlQuery>

#include <algorithm>

namespace tekvora::checks {

namespace {

int digits(QStringView text, qsizetype from, qsizetype count, bool *ok)
{
    // Reads `count` characters starting at `from` as a decimal number; for example, "0930" gives
    // 930. A non-digit sets *ok to false and returns 0. The function never sets *ok back to true,
    // so one failure across several calls is kept.
    int value = 0;
    for (qsizetype i = from; i < from + count; ++i) {
        const QChar c = text[i];
        if (!c.isDigit()) {
            *ok = false;
            return 0;
        }
        value = value * 10 + c.digitValue();
    }
    return value;
}

app::Error readFailure(const QSqlQuery &query)
{
    return app::failure(texts::recordsNotRead(query.lastError().text()));
}

/// Runs a read over the store; binds are stored dates.
app::Result<> runRead(QSqlQuery &query, const QString &sql, const QVariantList &binds = {})
{
    // Each result is read once, front to back, so the query needs no backward navigation.
    query.setForwardOnly(true);
    if (!query.prepare(sql))
        return readFailure(query);
    // The bind values are positional and must match the order of the ? marks in `sql`.
    for (const QVariant &bind : binds)
        query.addBindValue(bind);
    if (!query.exec())
        return readFailure(query);
    return {};
}

QDate storedDate(const QVariant &value)
{
    // Goes through storedMinute, so any time part is dropped; empty or unreadable text gives an
    // invalid date.
    const Minute minute = storedMinute(value.toString());
    return minute == kNoTime ? QDate() : dateOfMinute(minute);
}

app::Result<> loadMasterData(QSqlDatabase db, CheckInput &input)
{
    QSqlQuery query(db);
    if (app::Result<> read = runRead(query, QStringLiteral("SELECT O_Nr FROM Objekte")); !read)
        return read;
    while (query.next())
        input.sites.insert(query.value(0).toInt());
    if (app::Result<> read = runRead(query, QStringLiteral("SELECT T_Nr FROM Taetig")); !read)
        return read;
    while (query.next())
        input.activities.insert(query.value(0).toInt());
    if (app::Result<> read = runRead(query, QStringLiteral("SELECT P_Nr, P_Name1, P_Vorname, P_Anstellart, "
                                                           "P_StundenMonatMax FROM Personal"));
        !read)
        return read;
    while (query.next()) {
        const QString name = query.value(1).toString().trimmed();
        const QString first = query.value(2).toString().trimmed();
        StaffMember member;
        // With both name parts present the name reads "Name, Vorname"; when either part is empty
        // the two are simply joined, which leaves the one that is present.
        member.name = first.isEmpty() || name.isEmpty() ? name + first : name + QStringLiteral(", ") + first;
        member.employment = query.value(3).toString();
        // A missing value reads as 0, which stands for "no maximum set".
        member.monthlyMaximum = query.value(4).toDouble();
        input.staff.insert(query.value(0).toInt(), member);
    }
    return {};
}

app::Result<> loadPersons(QSqlDatabase db, CheckInput &input)
{
    QSqlQuery query(db);
    // The lower bound is inclusive, from the day before the period; the upper bound is exclusive
    // at end+2, so the day after the period is included. For a period from the 1st to the 31st
    // this covers the previous day through the 1st after it.
    const QVariantList binds{db::dateToStorage(input.period.start.addDays(-1)),
                             db::dateToStorage(input.period.end.addDays(2))};
    if (app::Result<> read = runRead(query,
                                     QStringLiteral("SELECT SC_ID, SC_Ref, SC_PersNr, SC_Persname, SC_ObjNr, "
                                                    "SC_TaetigNr, SC_TourDate, SC_StartPers, SC_EndPers, SC_DauerPers, "
                                                    "SC_DauerJob "
                                                    "FROM MdePJ WHERE SC_TourID = 0 AND SC_TourDate >= ? "
                                                    "AND SC_TourDate < ?"),
                                     binds);
        !read)
        return read;
    while (query.next()) {
        PersonRecord &record = input.persons.emplace_back();
        record.id = query.value(0).toLongLong();
        record.visitId = query.value(1).toLongLong();
        record.persNr = query.value(2).toInt();
        record.persName = query.value(3).toString();
        record.objNr = query.value(4).toInt();
        record.taetigNr = query.value(5).toInt();
        record.tourDate = storedDate(query.value(6));
        record.start = storedMinute(query.value(7).toString());
        record.end = storedMinute(query.value(8).toString());
        record.hours = query.value(9).toDouble();
        record.jobHours = query.value(10).toDouble();
    }
    // Sorts by person, then start. Because kNoTime is the smallest value, a person's records
    // without a start come first.
    std::sort(input.persons.begin(), input.persons.end(), [](const PersonRecord &a, const PersonRecord &b) {
        return a.persNr != b.persNr ? a.persNr < b.persNr : a.start < b.start;
    });
    return {};
}

app::Result<> loadVisits(QSqlDatabase db, CheckInput &input)
{
    QSqlQuery query(db);
    // The upper bound is exclusive at end+1, so visits cover exactly the period's days.
    const QVariantList binds{db::dateToStorage(input.period.start), db::dateToStorage(input.period.end.addDays(1))};
    if (app::Result<> read = runRead(query,
                                     QStringLiteral("SELECT SC_ID, SC_ObjNr, SC_TourDate, SC_StartTime, SC_Dauer "
                                                    "FROM MdeObj WHERE SC_TourID = 0 AND SC_TourDate >= ? "
                                                    "AND SC_TourDate < ? ORDER BY SC_TourDate, SC_StartTime"),
                                     binds);
        !read)
        return read;
    while (query.next()) {
        VisitRecord &visit = input.visits.emplace_back();
        visit.id = query.value(0).toLongLong();
        visit.objNr = query.value(1).toInt();
        visit.tourDate = storedDate(query.value(2));
        visit.start = storedMinute(query.value(3).toString());
        visit.hours = query.value(4).toDouble();
    }
    // The earliest visit over all stored visits, not just the period; on an empty table MIN yields
    // a value that storedDate reads as an invalid date.
    if (app::Result<> read = runRead(query, QStringLiteral("SELECT MIN(SC_TourDate) FROM MdeObj WHERE SC_TourID = 0"));
        !read)
        return read;
    if (query.next())
        input.firstPosting = storedDate(query.value(0));
    return {};
}

} // namespace

Minute storedMinute(QStringView text)
{
    // Needs at least "yyyy-MM-dd", with the dashes at positions 4 and 7.
    if (text.size() < 10 || text[4] != u'-' || text[7] != u'-')
        return kNoTime;
    bool ok = true;
    const int year = digits(text, 0, 4, &ok);
    const int month = digits(text, 5, 2, &ok);
    const int day = digits(text, 8, 2, &ok);
    int hour = 0;
    int minute = 0;
    // Hour and minute are read only when the text reaches "yyyy-MM-dd hh:mm"; seconds are ignored,
    // and a plain date counts as midnight.
    if (text.size() >= 16) {
        hour = digits(text, 11, 2, &ok);
        minute = digits(text, 14, 2, &ok);
    }
    // Constructing a QDate turns a month of 13 or a 30th of February into an invalid date, which
    // then gives kNoTime.
    const QDate date(year, month, day);
    if (!ok || !date.isValid() || hour > 23 || minute > 59)
        return kNoTime;
    return minuteOf(date, hour, minute);
}

app::Result<CheckInput> loadCheckInput(QSqlDatabase db, const stats::StatsPeriod &period, const QDate &today)
{
    CheckInput input;
    input.period = period;
    input.today = today;
    // Master data is loaded first; its numbers and staff limits are what the rules compare the
    // postings with.
    if (app::Result<> read = loadMasterData(db, input); !read)
        return read.error();
    // The statistics tables appear with the first posting; before it there is nothing to check.
    if (db::tableExists(QStringLiteral("MdePJ"), db))
        if (app::Result<> read = loadPersons(db, input); !read)
            return read.error();
    if (db::tableExists(QStringLiteral("MdeObj"), db))
        if (app::Result<> read = loadVisits(db, input); !read)
            return read.error();
    // A scanner failure is wrapped in the records-not-read message, while a site-plan error is
    // passed on unchanged.
    app::Result<QList<scanner::ScannerReading>> readings = scanner::scannerReadings(db, period.start, period.end);
    if (!readings)
        return app::failure(texts::recordsNotRead(readings.errorText()));
    input.scannerReadings = std::move(readings).value();
    app::Result<QList<plan::PlannedActivity>> sitePlan = plan::loadSitePlan(db);
    if (!sitePlan)
        return sitePlan.error();
    input.sitePlan = std::move(sitePlan).value();
    return input;
}

} // namespace tekvora::checks
