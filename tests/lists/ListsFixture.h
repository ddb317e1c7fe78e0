#pragma once

#include "app/ClientDirs.h"
#include "report/Report.h"
#include "report/ReportRequest.h"

#include <QStringList>
#include <QTemporaryDir>

namespace tekvora::test {

/// A client with a store and a print-form directory, and master data made to order: sites,
/// employees and activities numbered from 1 with names that need quoting.
class ListsStore
{
public:
    ListsStore();
    ~ListsStore();
    ListsStore(const ListsStore &) = delete;
    ListsStore &operator=(const ListsStore &) = delete;

    const app::ClientDirs &dirs() const { return m_dirs; }
    report::ReportRequest request(const QVariantMap &arguments = {}) const;

    /// Sites 1..count, all marked; every third one inactive.
    void addSites(int count);
    /// Employees 1..count; every fifth one inactive.
    void addStaff(int count);
    /// Activities 1..count; every fourth one unmarked.
    void addActivities(int count);
    /// Runs statements of the program's dialect; fails the test on an error.
    static void exec(const QStringList &statements);

    /// The numbers of the sites, employees and activities that the lists must print as barcodes.
    static QStringList expectedCodes(const QString &kind, int count, int skipEvery);

private:
    QTemporaryDir m_root;
    app::ClientDirs m_dirs;
};

/// "name<TAB>text" of every placed item of the report, page by page; lays the report out, which
/// reads its rows, so once per report.
QStringList printedItems(report::Report &report);
/// The texts that the items of that name printed, in order.
QStringList textsOf(const QStringList &items, const QString &name);

} // namespace tekvora::test
