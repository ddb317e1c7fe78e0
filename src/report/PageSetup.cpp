/*
 * Derives page geometry from the stored settings and brings out-of-range values into usable
 * bounds. The paper starts as A4 portrait, the printable area is cut from it by the margins, and
 * the column width is split from the printable width. It also maps a printer number to an
 * installed position.
 */
#include "report/PageSetup.h"

#include <algorithm>

namespace tekvora::report {

namespace {

constexpr QSizeF kA4Mm(210.0, 297.0);
// A custom length outside this range comes from a broken definition file; no printer feeds it.
constexpr double kShortestPaperMm = 20.0;
constexpr double kLongestPaperMm = 3000.0;
constexpr double kNarrowestAreaMm = 1.0;
constexpr int kMostColumns = 20;

double clampedMargin(double mm, double extent)
{
    return std::clamp(mm, 0.0, extent);
}

} // namespace

QSizeF PageSetup::paperSizeMm() const
{
    QSizeF portrait = kA4Mm;
    // A length of 0 keeps A4. Any other length sets the portrait height before the page is turned,
    // so in landscape it becomes the width; 5000 is clamped to 3000.
    if (customPaper && paperLengthMm != 0)
        portrait.setHeight(std::clamp(paperLengthMm, kShortestPaperMm, kLongestPaperMm));
    return landscape ? portrait.transposed() : portrait;
}

QRectF PageSetup::printableMm() const
{
    const QSizeF paper = paperSizeMm();
    const double left = clampedMargin(leftMm, paper.width() - kNarrowestAreaMm);
    const double top = clampedMargin(topMm, paper.height() - kNarrowestAreaMm);
    // Right and bottom are bounded by what left and top leave, so at least 1 mm remains. With
    // paper 210 mm wide, left 205 and right 10, right becomes 4 and the width 1.
    const double right = clampedMargin(rightMm, paper.width() - left - kNarrowestAreaMm);
    const double bottom = clampedMargin(bottomMm, paper.height() - top - kNarrowestAreaMm);
    return QRectF(left, top, paper.width() - left - right, paper.height() - top - bottom);
}

int PageSetup::columnCount() const
{
    return std::clamp(columns, 1, kMostColumns);
}

double PageSetup::columnWidthMm() const
{
    const int count = columnCount();
    const double spacing = std::max(0.0, columnSpacingMm);
    // For 190 mm printable, 2 columns and spacing 10: (190 − 10) / 2 = 90 mm. Negative spacing
    // counts as 0.
    return std::max(kNarrowestAreaMm, (printableMm().width() - (count - 1) * spacing) / count);
}

int installedPrinterPosition(int printerNumber, qsizetype installedCount)
{
    return printerNumber >= 0 && printerNumber < installedCount ? printerNumber : -1;
}

} // namespace tekvora::report
