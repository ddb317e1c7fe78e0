/*
 * Keeps one process-wide set of upper-cased report names, added when a guard is acquired and
 * removed when it dies.
 */
#include "printforms/ReportBuildGuard.h"

#include <QSet>

namespace tekvora::printforms {

namespace {

QSet<QString> &reportsBeingBuilt()
{
    static QSet<QString> names;
    return names;
}

} // namespace

// m_name is declared before m_acquired, so it is set before the lookup reads it; names differing
// only in case share a guard.
ReportBuildGuard::ReportBuildGuard(const QString &reportName)
    : m_name(reportName.toUpper()), m_acquired(!reportsBeingBuilt().contains(m_name))
{
    if (m_acquired)
        reportsBeingBuilt().insert(m_name);
}

ReportBuildGuard::~ReportBuildGuard()
{
    if (m_acquired)
        reportsBeingBuilt().remove(m_name);
}

} // namespace tekvora::printforms
