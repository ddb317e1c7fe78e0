#pragma once

#include "app/Result.h"
#include "report/Report.h"
#include "report/ReportRequest.h"

#include <QList>
#include <QString>

#include <functional>
#include <memory>

namespace tekvora::printforms {

/// An argument a report takes from its caller, as the command line offers it ("--site").
struct ReportArgument
{
    QString name;
    QString description; ///< German, for the command line's help
};

/// Builds a report with its built-in layout and its rows, ready for a definition file.
using ReportFactory = std::function<app::Result<std::unique_ptr<report::Report>>(const report::ReportRequest &)>;

/// A report the print forms can print, with the form types that select it.
struct ReportType
{
    QList<int> formTypes;
    QString name;        ///< the report's class name ("TQRBankList1")
    QString description; ///< German, for the command line's help
    QList<ReportArgument> arguments;
    ReportFactory create;
    /// The command line's name with the words that pick this report ("labels sites",
    /// "site-activities --landscape"); the class name always works too.
    QString command = {};
};

/// Every report of the program: each report adds itself to this table.
const QList<ReportType> &reportTypes();
/// The report a form type selects; nullptr when none does.
const ReportType *reportTypeOfForm(int formType);
/// The report of that class name (any case); nullptr when there is none.
const ReportType *reportTypeNamed(const QString &name);
/// The report a command line names, by its command with the most matching words or by its class
/// name, with those words taken off `args`: the first word, the further plain words right after it,
/// the "--" words anywhere. nullptr, leaving `args` alone, when none fits.
const ReportType *takeReportTypeOfCommand(QStringList &args);

} // namespace tekvora::printforms
