#pragma once

#include "app/Result.h"
#include "report/Report.h"

#include <QSqlDatabase>

namespace tekvora::lists {

// What every master-data list prints around its rows, in designer pixels.

/// Printable width of a list on A4 portrait and landscape with the lists' margins.
inline constexpr int kPortraitWidth = 703;
inline constexpr int kLandscapeWidth = 1033;

/// The lists' margins, the page header with the company's list heading and logo and the title band
/// with the title, "Datum:" and the print date. Declared first; the caller adds its column titles
/// and rows next.
void addListHeader(report::Report &report, const QString &title, int width);
/// The band of the column titles, with a line below, on top of every page.
void addColumnHeader(report::Report &report);
/// `count` disabled labels "Reserve1", "Reserve2", ... from `left` on, for the print-form designer.
void addReserveLabels(report::Report &report, int count, int left, int top);
/// The summary band "Ende der Liste" and the page footer with the page number and the company's
/// letter footer (disabled). Declared last.
void addListFooter(report::Report &report, int width);

/// Fills the header and footer from the company record and prints the moment of printing in
/// `dateFormat` (a QDateTime format, "dd.MM.yyyy hh:mm 'Uhr'").
app::Result<void> fillListFurniture(report::Report &report, const QSqlDatabase &db, const QString &dateFormat);
/// The element prints the report's moment of printing in `format`.
void printMoment(report::Report &report, const QString &element, const QString &format);

/// The report's rows from a statement of the program's dialect.
app::Result<void> setListRows(report::Report &report, const QSqlDatabase &db, const QString &sql,
                              const QVariantList &values = {});

/// A data field printing the barcode of `kindCode` for the number in `field` of its row.
report::Element &addBarcodeField(report::Report &report, const QString &name, const QRect &geometry,
                                 const QString &field, int kindCode);

/// Captions of column titles are bold.
report::Element &addColumnTitle(report::Report &report, const QString &name, const QRect &geometry,
                                const QString &caption);

} // namespace tekvora::lists
