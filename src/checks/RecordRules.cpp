/*
 * Holds the rules that judge single posted records: a missing or negative end, one person at two
 * sites at once, numbers missing from the master data, visits dated in the future, visits over a
 * length limit, and scanner clocks off by more than a limit. Each takes the loaded input and
 * reports only records whose date lies in the period. Only the long-visit and scanner-clock rules
 * read their setting's limit. checkTwoSites relies on the person records being sorted by person
 * and start.
 */
#include "checks/RecordRules.h"

#include "app/Dates.h"
#include "checks/ChecksTexts.h"
#include "posting/RawScanRecord.h"

#include <QSet>

namespace tekvora::checks {

namespace {

/// Numbers the posting writes itself for a person leaving or a change of site, and 0 for "no activity".
bool isProgramActivity(int taetigNr)
{
    return taetigNr == 0 || taetigNr == posting::kActivityPersonLeaves || taetigNr == posting::kActivitySiteChange;
}

// Only intervals that end after they start count; open, zero-length or reversed records cannot
// collide.
bool hasLength(const PersonRecord &record)
{
    return record.isInterval() && record.end > record.start;
}

} // namespace

QList<CheckPoint> checkMissingEnd(const CheckInput &input, const RuleSetting &)
{
    QList<CheckPoint> found;
    for (const PersonRecord &record : input.persons) {
        if (!input.inPeriod(record.tourDate))
            continue;
        const QString name = input.personName(record.persNr, record.persName);
        const QString date = app::dateText(record.tourDate);
        // A record without an end is one finding; a record with an end is a second kind of finding
        // only when it ends before a known start or its hours are negative.
        if (!record.hasEnd()) {
            // An unknown start yields an empty time in the text rather than a clock time.
            const QString time = record.start == kNoTime ? QString() : clockText(record.start);
            found << makeCheckPoint(Rule::MissingEnd, record.tourDate, record.persNr, record.objNr, record.visitId,
                                    texts::missingEnd(name, date, time, record.objNr));
        } else if ((record.start != kNoTime && record.end < record.start) || record.hours < 0.0) {
            found << makeCheckPoint(
                Rule::MissingEnd, record.tourDate, record.persNr, record.objNr, record.visitId,
                texts::negativeDuration(name, date, clockText(record.start), clockText(record.end), record.objNr));
        }
    }
    return found;
}

QList<CheckPoint> checkTwoSites(const CheckInput &input, const RuleSetting &)
{
    QList<CheckPoint> found;
    const QList<PersonRecord> &persons = input.persons;
    for (qsizetype i = 0; i < persons.size(); ++i) {
        const PersonRecord &first = persons[i];
        // Each collision is found from the earlier record of the pair, which is the one whose
        // date, site and visit the finding carries.
        if (!hasLength(first) || !input.inPeriod(first.tourDate))
            continue;
        // Sorted by person and start: only the records starting before this one ends can overlap it.
        for (qsizetype j = i + 1; j < persons.size() && persons[j].persNr == first.persNr; ++j) {
            const PersonRecord &second = persons[j];
            // A start equal to the first record's end breaks the loop, so back-to-back visits,
            // such as one ending and the next starting at 08:00, do not count as overlapping.
            if (second.start != kNoTime && second.start >= first.end)
                break;
            // Visits at the same site never count, and a record starting before the first is left
            // to its own outer pass. Example: 06:10–08:00 at site 5 and 07:30–09:00 at site 7 give
            // one finding for the first record.
            if (!hasLength(second) || second.objNr == first.objNr || second.start < first.start)
                continue;
            found << makeCheckPoint(
                Rule::TwoSites, first.tourDate, first.persNr, first.objNr, first.visitId,
                texts::twoSites(input.personName(first.persNr, first.persName), app::dateText(first.tourDate),
                                texts::fromTo(clockText(first.start), clockText(first.end)), first.objNr,
                                texts::fromTo(clockText(second.start), clockText(second.end)), second.objNr));
        }
    }
    return found;
}

QList<CheckPoint> checkUnknownNumbers(const CheckInput &input, const RuleSetting &)
{
    QList<CheckPoint> found;
    // Each set holds a number with its day as Julian day, so every unknown number is reported once
    // per day however many records carry it.
    QSet<std::pair<int, qint64>> sitesSeen, staffSeen, activitiesSeen;
    for (const VisitRecord &visit : input.visits) {
        // Known sites are skipped before the period check; each unknown site number and day yields
        // one finding with the first such visit's id.
        if (input.sites.contains(visit.objNr) || !input.inPeriod(visit.tourDate))
            continue;
        if (!sitesSeen.contains({visit.objNr, visit.tourDate.toJulianDay()})) {
            sitesSeen.insert({visit.objNr, visit.tourDate.toJulianDay()});
            found << makeCheckPoint(Rule::UnknownNumber, visit.tourDate, 0, visit.objNr, visit.id,
                                    texts::unknownSite(visit.objNr, app::dateText(visit.tourDate)));
        }
    }
    for (const PersonRecord &record : input.persons) {
        if (!input.inPeriod(record.tourDate))
            continue;
        const std::pair<int, qint64> staffKey{record.persNr, record.tourDate.toJulianDay()};
        // Staff and activity numbers are checked independently, so one record can yield two
        // findings.
        if (!input.staff.contains(record.persNr) && !staffSeen.contains(staffKey)) {
            staffSeen.insert(staffKey);
            found << makeCheckPoint(Rule::UnknownNumber, record.tourDate, record.persNr, record.objNr, record.visitId,
                                    texts::unknownStaff(record.persNr, app::dateText(record.tourDate), record.objNr));
        }
        const std::pair<int, qint64> activityKey{record.taetigNr, record.tourDate.toJulianDay()};
        // Numbers the posting writes itself, and 0, are never looked up in the master data.
        if (!isProgramActivity(record.taetigNr) && !input.activities.contains(record.taetigNr)
            && !activitiesSeen.contains(activityKey)) {
            activitiesSeen.insert(activityKey);
            found << makeCheckPoint(
                Rule::UnknownNumber, record.tourDate, record.persNr, record.objNr, record.visitId,
                texts::unknownActivity(record.taetigNr, app::dateText(record.tourDate), record.objNr));
        }
    }
    return found;
}

QList<CheckPoint> checkFutureDates(const CheckInput &input, const RuleSetting &)
{
    QList<CheckPoint> found;
    for (const VisitRecord &visit : input.visits) {
        // Only days strictly after today count; a visit dated today is not in the future.
        if (visit.tourDate > input.today && input.inPeriod(visit.tourDate))
            found << makeCheckPoint(Rule::FutureDate, visit.tourDate, 0, visit.objNr, visit.id,
                                    texts::futureVisit(visit.objNr, app::dateText(visit.tourDate)));
    }
    return found;
}

QList<CheckPoint> checkLongVisits(const CheckInput &input, const RuleSetting &setting)
{
    const double limit = setting.limits[0];
    QList<CheckPoint> found;
    for (const VisitRecord &visit : input.visits) {
        // Both durations are compared in whole minutes: with a limit of 10 hours (600 minutes) a
        // visit of 10.004 hours rounds to 600 and passes, while 10.01 hours rounds to 601 and is
        // reported.
        if (qRound(visit.hours * 60) <= qRound(limit * 60) || !input.inPeriod(visit.tourDate))
            continue;
        const QString time = visit.start == kNoTime ? QString() : clockText(visit.start);
        found << makeCheckPoint(Rule::LongVisit, visit.tourDate, 0, visit.objNr, visit.id,
                                texts::longVisit(visit.objNr, app::dateText(visit.tourDate), time,
                                                 hoursText(visit.hours), hoursText(limit)));
    }
    return found;
}

QList<CheckPoint> checkScannerClocks(const CheckInput &input, const RuleSetting &setting)
{
    // The limit in minutes becomes seconds, 5 minutes giving 300.
    const qint64 limitSeconds = qRound64(setting.limits[0] * 60);
    QList<CheckPoint> found;
    for (const scanner::ScannerReading &reading : input.scannerReadings) {
        const qint64 ahead = reading.clockAheadSeconds();
        const QDate date = reading.computerTime.date();
        // A clock off by exactly the limit passes; either direction counts, and the reading's
        // computer date decides whether it lies in the period.
        if (qAbs(ahead) <= limitSeconds || !input.inPeriod(date))
            continue;
        // A clock reading belongs to no staff member, site or visit, so those fields are 0.
        found << makeCheckPoint(Rule::ScannerClock, date, 0, 0, 0,
                                texts::scannerClock(reading.scannerId, app::dateText(date),
                                                    reading.computerTime.toString(QStringLiteral("hh:mm")), ahead));
    }
    return found;
}

} // namespace tekvora::checks
