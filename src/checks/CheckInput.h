#pragma once

#include "plan/SitePlan.h"
#include "scanner/ScannerReadings.h"
#include "stats/StatsPeriod.h"

#include <QDate>
#include <QHash>
#include <QList>
#include <QSet>
#include <QString>

#include <limits>

namespace tekvora::checks {

/// A moment to the minute, counted from the start of the Julian day 0; kNoTime when none is stored.
using Minute = qint64;
constexpr Minute kNoTime = std::numeric_limits<Minute>::min();

Minute minuteOf(const QDate &date, int hour, int minute);
QDate dateOfMinute(Minute minute);
/// "hh:mm" of the minute's time of day.
QString clockText(Minute minute);

/// Hours as the findings show them: "10:30 Std".
QString hoursText(double hours);

/// A posted person record (`MdePJ`).
struct PersonRecord
{
    qint64 id = 0;
    qint64 visitId = 0; ///< `SC_Ref`
    int persNr = 0;
    QString persName; ///< `SC_Persname`
    int objNr = 0;
    int taetigNr = 0;
    QDate tourDate;
    Minute start = kNoTime;
    Minute end = kNoTime;
    double hours = 0.0;    ///< `SC_DauerPers`
    double jobHours = 0.0; ///< `SC_DauerJob`
    /// The date of the working day it counts on, the day before its tour date when it carries on a night shift;
    /// set by computeWorkingDays, invalid for a record that is no interval.
    QDate workDate;

    bool hasEnd() const { return end != kNoTime; }
    /// An interval the working time counts: start and end known, the end not before the start.
    bool isInterval() const { return start != kNoTime && end != kNoTime && end >= start; }
};

/// A posted visit (`MdeObj`).
struct VisitRecord
{
    qint64 id = 0;
    int objNr = 0;
    QDate tourDate;
    Minute start = kNoTime;
    double hours = 0.0;
};

/// What the staff master data says about an employee.
struct StaffMember
{
    QString name;                ///< "Name, Vorname"
    QString employment;          ///< `P_Anstellart`
    double monthlyMaximum = 0.0; ///< `P_StundenMonatMax`; 0 when none is set
};

/// A person's working day: the person records of one tour date, and those of the next that carry on a shift
/// over midnight, so a night shift counts on the day it began.
struct WorkingDay
{
    int persNr = 0;
    QDate date;
    qint64 visitId = 0; ///< the visit of the day's first record
    Minute firstStart = kNoTime;
    Minute lastEnd = kNoTime;
    int workMinutes = 0;  ///< the day's intervals joined where they overlap
    int pauseMinutes = 0; ///< the gaps of at least 15 minutes between them
};

/// The posted records of a period and the master data the rules compare them with.
struct CheckInput
{
    stats::StatsPeriod period;
    QDate today;
    /// Person records with a tour date from the day before the period to the day after it, by person and start.
    QList<PersonRecord> persons;
    QList<VisitRecord> visits;                      ///< visits with a tour date in the period
    QList<scanner::ScannerReading> scannerReadings; ///< the reads of scanners in the period
    QHash<int, StaffMember> staff;
    QSet<int> sites;
    QSet<int> activities;
    QList<plan::PlannedActivity> sitePlan;
    /// The tour date of the first visit posted at all; invalid when none is.
    QDate firstPosting;
    /// The working days of `persons`, by person and date; see computeWorkingDays.
    QList<WorkingDay> workingDays;

    bool inPeriod(const QDate &date) const { return date >= period.start && date <= period.end; }
    /// The days of the period a planned visit can be missed on: from the first posting to yesterday, none when
    /// nothing is posted; before it there is nothing to compare with, and today's visits may still come.
    stats::StatsPeriod missableDays() const;
    /// The name of the master data, else the one posted, else "Mitarbeiter 1001".
    QString personName(int persNr, const QString &posted = {}) const;
};

/// The days each site was served: a visit counts on the working day of its staff (so a night shift's visit after
/// midnight serves the day the shift began), a visit without staff on its tour date. Needs computeWorkingDays.
QHash<int, QSet<QDate>> servedDays(const CheckInput &input);

/// Shortest gap between two intervals of a day that counts as a pause.
constexpr int kPauseMinimumMinutes = 15;

/// Fills `input.workingDays` from `input.persons` (which must be sorted by person and start); a gap shorter than
/// `restMinutes` after midnight is no rest, so the shift goes on.
void computeWorkingDays(CheckInput &input, int restMinutes);

} // namespace tekvora::checks
