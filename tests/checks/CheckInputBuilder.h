#pragma once

#include "checks/CheckInput.h"

#include <QDateTime>

#include <algorithm>

namespace tekvora::test {

/// Posted records of December 2026 written as the statistics show them, for the rule tables. Staff 1001
/// "Müller, Anna" and 1002 "Schmidt, Bernd", sites 1004 and 1007 and activity 3 are in the master data; the
/// client has posted since 05.01.2026.
class CheckInputBuilder
{
public:
    CheckInputBuilder()
    {
        m_input.period = {QDate(2026, 12, 1), QDate(2026, 12, 31)};
        m_input.today = QDate(2026, 12, 13);
        m_input.staff.insert(1001, {QStringLiteral("Müller, Anna"), QString(), 0.0});
        m_input.staff.insert(1002, {QStringLiteral("Schmidt, Bernd"), QString(), 0.0});
        m_input.sites = {1004, 1007};
        m_input.activities = {3};
        m_input.firstPosting = QDate(2026, 1, 5);
    }

    static checks::Minute at(const QString &text)
    {
        const QDateTime t = QDateTime::fromString(text, QStringLiteral("dd.MM.yyyy hh:mm"));
        return checks::minuteOf(t.date(), t.time().hour(), t.time().minute());
    }

    /// A person record from `start` ("dd.MM.yyyy hh:mm") for `minutes`, booked on its start day.
    checks::PersonRecord &person(int persNr, const QString &start, int minutes, int objNr = 1004, int taetigNr = 3)
    {
        checks::PersonRecord &record = m_input.persons.emplace_back();
        record.id = m_input.persons.size();
        record.visitId = 100 + record.id;
        record.persNr = persNr;
        record.objNr = objNr;
        record.taetigNr = taetigNr;
        record.start = at(start);
        record.end = record.start + minutes;
        record.hours = minutes / 60.0;
        record.tourDate = checks::dateOfMinute(record.start);
        return record;
    }

    checks::VisitRecord &visit(int objNr, const QString &start, int minutes)
    {
        checks::VisitRecord &visit = m_input.visits.emplace_back();
        visit.id = m_input.visits.size();
        visit.objNr = objNr;
        visit.start = at(start);
        visit.tourDate = checks::dateOfMinute(visit.start);
        visit.hours = minutes / 60.0;
        return visit;
    }

    checks::CheckInput &input() { return m_input; }

    /// The input as the loading leaves it: persons by number and start, working days worked out.
    const checks::CheckInput &build()
    {
        std::sort(m_input.persons.begin(), m_input.persons.end(), [](const auto &a, const auto &b) {
            return a.persNr != b.persNr ? a.persNr < b.persNr : a.start < b.start;
        });
        checks::computeWorkingDays(m_input, 11 * 60);
        return m_input;
    }

private:
    checks::CheckInput m_input;
};

} // namespace tekvora::test
