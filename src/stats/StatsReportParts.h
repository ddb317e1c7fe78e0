#pragma once

#include "app/Result.h"
#include "report/Report.h"
#include "report/ReportRequest.h"

#include <array>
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

/// The running totals of a report's total lines, in hours as printed. They start again at 0 when
/// the title prints, which is when a pass over the report begins.
struct StatsTotals
{
    std::array<double, 3> hours{};
};
using StatsTotalsPtr = std::shared_ptr<StatsTotals>;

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
/// A duration data field on the current band, right-aligned; see printDurations.
report::Element &addDurationField(report::Report &report, const QString &name, const QRect &geometry,
                                  const QString &field);
/// A total line's value on the current band, right-aligned and bold; see printTotal.
report::Element &addTotalField(report::Report &report, const QString &name, const QRect &geometry);

/// The print date, the sub-title (the handed-over title when the layout's caption is empty), the
/// period and the filter text; the totals start again with the title band.
void hookTitleTexts(report::Report &report, const StatsReportTexts &texts, const StatsTotalsPtr &totals);
/// The duration field prints its hours in the report's format and adds what it printed, read
/// back, to total `index`: so a total is the sum of the printed lines.
void printDurations(report::Report &report, const QString &element, const StatsTotalsPtr &totals, int index,
                    bool hourMinuteFormat);
/// The element prints total `index` in the report's duration format.
void printTotal(report::Report &report, const QString &element, const StatsTotalsPtr &totals, int index,
                bool hourMinuteFormat);

/// Reads the company record for the page header and footer and loads its logo.
app::Result<void> setCompany(report::Report &report, const QSqlDatabase &db);

/// The name the person records give the staff number from `first` to `last` (dates, both
/// included), from the earliest record; empty when there is none.
app::Result<QString> staffName(const QSqlDatabase &db, int staffNr, const QDate &first, const QDate &last);

/// The rows of a statement over the statistics tables; no rows while the tables do not exist yet
/// (the posting creates them with the first data).
app::Result<std::unique_ptr<report::RowSource>> statisticsRows(const QSqlDatabase &db, const QString &sql,
                                                               const QVariantList &values = {});

} // namespace tekvora::stats
