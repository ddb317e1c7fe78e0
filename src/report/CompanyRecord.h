#pragma once

#include "app/Result.h"
#include "report/ReportElement.h"
#include "report/RowSource.h"

#include <QSqlDatabase>

namespace tekvora::report {

/// The name under which reports keep the company record; their page headers and footers print
/// its list heading `F_REListenKopf` and list footer `F_REBrieffussKA` from it.
inline const QString kCompanyRecord = QStringLiteral("Firmen");

/// The longest formatted text of the company record a report prints, in characters: the fields are declared
/// 240, and a generous heading with pictures of lines stays far below.
inline constexpr qsizetype kLargestPrintedFormattedText = 64 * 1024;

/// The first row of the company table; an empty row when there is none. Refused with a message naming the
/// field when a formatted text is longer than kLargestPrintedFormattedText.
app::Result<Row> readCompanyRecord(const QSqlDatabase &db);

/// Puts the company logo of the record (`F_Logo`, transparent when `F_BitMapTransparent` is set)
/// into the image element and enables the element only when the record holds a picture.
void setCompanyLogo(Element &image, const Row &company);

} // namespace tekvora::report
