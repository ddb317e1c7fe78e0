#pragma once

#include <QRectF>
#include <QSizeF>

namespace tekvora::report {

/// Paper bins, printer and page geometry of a report. The paper is A4; a custom length replaces
/// its length (the height in portrait, the width in landscape).
struct PageSetup
{
    bool landscape = false;
    double leftMm = 10;
    double topMm = 10;
    double rightMm = 10;
    double bottomMm = 10;
    bool customPaper = false;
    double paperLengthMm = 0;
    int columns = 1;
    double columnSpacingMm = 0;
    /// Position of the installed printer; -1 or anything out of range means the default printer.
    int printer = -1;
    int binFirst = 0; ///< paper bin of the first page; the output bin of the print
    int binNext = 0;  ///< kept for the designer; not applied

    /// The paper in millimetres, with out-of-range lengths brought into what a printer takes.
    QSizeF paperSizeMm() const;
    /// The printable area in millimetres: the paper less the margins, never less than 1 mm across.
    QRectF printableMm() const;
    /// Width of one column of the detail bands in millimetres.
    double columnWidthMm() const;
    int columnCount() const;
};

/// The position of the installed printer that a printer number selects among `installedCount`
/// printers (from 0); -1, the default printer, for a negative number or one past the last printer.
int installedPrinterPosition(int printerNumber, qsizetype installedCount);

} // namespace tekvora::report
