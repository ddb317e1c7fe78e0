#pragma once

#include <QString>

namespace tekvora::printforms {

/// Marks a report as being built for as long as the guard lives. Only one copy of a report is built
/// at a time: a guard for a report that is already being built is not acquired, and the caller
/// then drops the request.
class ReportBuildGuard
{
public:
    explicit ReportBuildGuard(const QString &reportName);
    ~ReportBuildGuard();
    ReportBuildGuard(const ReportBuildGuard &) = delete;
    ReportBuildGuard &operator=(const ReportBuildGuard &) = delete;

    bool acquired() const { return m_acquired; }

private:
    QString m_name;
    bool m_acquired;
};

} // namespace tekvora::printforms
