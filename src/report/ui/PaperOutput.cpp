/*
 * Sends a laid-out report to a printer: printOnPaper picks the printer from the page setup, sizes
 * the page to the report's paper with no margins and sets the paper source from the first bin. It
 * then asks the layout for one page after another, laying out any page not yet done, and paints
 * each one with a single PagePainter.
 */
#include "report/ui/PaperOutput.h"

#include "report/PagePainter.h"
#include "report/ReportLayout.h"
#include "report/ReportTexts.h"

#include <QPageLayout>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>

#include <optional>

namespace tekvora::report {

namespace {

/// The paper source of a bin of the print options, in the order the designer offers them ("Erstes
/// Fach", "Oberes Fach", ...); the first bin, the last and unknown ones leave the printer's own choice.
std::optional<QPrinter::PaperSource> paperSource(int bin)
{
    static const QPrinter::PaperSource sources[] = {
        QPrinter::Upper,       QPrinter::Lower,          QPrinter::Middle,        QPrinter::Manual,
        QPrinter::Envelope,    QPrinter::EnvelopeManual, QPrinter::Auto,          QPrinter::Tractor,
        QPrinter::SmallFormat, QPrinter::LargeFormat,    QPrinter::LargeCapacity, QPrinter::Cassette};
    // Bins 1 to 12 pick the table entries in order, e.g. 2 gives Lower; 0, negative numbers and
    // anything above 12 leave the source unset.
    if (bin < 1 || bin > int(std::size(sources)))
        return std::nullopt;
    return sources[bin - 1];
}

QPrinterInfo chosenPrinter(int printerNumber)
{
    const QStringList installed = QPrinterInfo::availablePrinterNames();
    const int position = installedPrinterPosition(printerNumber, installed.size());
    // A negative position falls back to the default printer; that is null when no printer is
    // installed, and printOnPaper then fails.
    return position < 0 ? QPrinterInfo::defaultPrinter() : QPrinterInfo::printerInfo(installed.at(position));
}

} // namespace

app::Result<void> printOnPaper(ReportLayout &layout)
{
    const PageSetup &setup = layout.report().page();
    const QPrinterInfo info = chosenPrinter(setup.printer);
    if (info.isNull())
        return app::failure(texts::noPrinter);
    QPrinter printer(info, QPrinter::HighResolution);
    printer.setDocName(layout.report().title());
    // Full page with zero margins puts the painter's origin at the paper's corner rather than at
    // the edge of a printable area.
    printer.setFullPage(true);
    // QPageSize takes upright measures and the orientation turns them, so a landscape size is
    // transposed first, e.g. 297 x 210 mm becomes 210 x 297 with Landscape.
    const QSizeF portrait = setup.landscape ? setup.paperSizeMm().transposed() : setup.paperSizeMm();
    printer.setPageLayout(QPageLayout(QPageSize(portrait, QPageSize::Millimeter),
                                      setup.landscape ? QPageLayout::Landscape : QPageLayout::Portrait,
                                      QMarginsF(0, 0, 0, 0)));
    if (const auto source = paperSource(setup.binFirst))
        printer.setPaperSource(*source);
    QPainter painter;
    if (!painter.begin(&printer))
        return app::failure(texts::printFailed(info.printerName()));
    PagePainter pagePainter(layout.report());
    for (int index = 0; layout.ensurePage(index); ++index) {
        // Every page but the first needs newPage() before it is painted.
        if (index > 0 && !printer.newPage())
            return app::failure(texts::printFailed(info.printerName()));
        pagePainter.paint(painter, layout.page(index));
    }
    if (!painter.end())
        return app::failure(texts::printFailed(info.printerName()));
    return {};
}

} // namespace tekvora::report
