#pragma once

#include "app/Result.h"
#include "report/Report.h"
#include "report/ReportRequest.h"

#include <memory>

namespace tekvora::stats {

/// What the statistics reports take from their caller, read from the request's arguments.
struct StatsReportTexts
{
    QString title;  ///< shown where the layout leaves the sub-title empty
    QString period; ///< "dd.mm.yyyy bis dd.mm.yyyy"
    QString filter; ///< the grid filter's text, or the person text of the staff time list
    bool hourMinuteFormat = false;

    static StatsReportTexts of(const report::ReportRequest &request);
};

// The parts every statistics layout shares, in designer pixels on A4 portrait, 185 mm across.

/// The page header: the company's list heading and logo, "MDE-Statistik", the sub-title and the
/// print date.
void declarePageHeader(report::Report &report, const QString &subTitle);
/// The title band: `periodCaption` with the period and `filterCaption` with the filter or person
/// text. Taller bands leave room below for the caller's column titles.
void declareTitleBand(report::Report &report, const QString &periodCaption, const QString &filterCaption,
                      int height = 52);
/// The page footer: the company's list footer and the page number.
void declarePageFooter(report::Report &report);

/// A column title on the current band, bold.
report::Element &addColumnTitle(report::Report &report, const QString &name, const QRect &geometry,
                                const QString &caption);
/// A duration data field on the current band, right-aligned; see fillStatsReport.
report::Element &addDurationField(report::Report &report, const QString &name, const QRect &geometry,
                                  const QString &field);
/// A total line's value on the current band, right-aligned and bold; see fillStatsReport.
report::Element &addTotalField(report::Report &report, const QString &name, const QRect &geometry);

/// A duration field with the total it adds to, or a total line with the total it prints.
struct SummedElement
{
    QString element;
    int total = 0;
};

/// Completes a declared statistics report: the title texts, the duration fields adding to their
/// totals, the total lines, the company's heading, footer and logo, and the rows of `sql`.
app::Result<void> fillStatsReport(report::Report &report, const report::ReportRequest &request,
                                  const StatsReportTexts &texts, const QList<SummedElement> &durations,
                                  const QList<SummedElement> &totalLines, const QString &sql,
                                  const QVariantList &values = {});
/// The same with rows worked out in logic, for a report whose rows no statement gives.
app::Result<void> fillStatsReport(report::Report &report, const report::ReportRequest &request,
                                  const StatsReportTexts &texts, std::unique_ptr<report::RowSource> rows,
                                  const QList<SummedElement> &durations = {},
                                  const QList<SummedElement> &totalLines = {});

/// The name the person records give the staff number from `first` to `last` (dates, both
/// included), from the earliest record; empty when there is none.
app::Result<QString> staffName(const QSqlDatabase &db, int staffNr, const QDate &first, const QDate &last);

/// The rows of a statement over the statistics tables; no rows while the tables do not exist yet
/// (the posting creates them with the first data).
app::Result<std::unique_ptr<report::RowSource>> statisticsRows(const QSqlDatabase &db, const QString &sql,
                                                               const QVariantList &values = {});

} // namespace tekvora::stats
