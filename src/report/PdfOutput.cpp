/*
 * Writes a layout to a PDF through a save file. The writer gets the report's paper size with zero
 * margins. Pages are laid out on demand and painted one by one, with progress and cancel checks.
 * The file is committed only after painting has ended.
 */
#include "report/PdfOutput.h"

#include "app/ProgressSink.h"
#include "report/PagePainter.h"
#include "report/ReportLayout.h"
#include "report/ReportTexts.h"

#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>

namespace tekvora::report {

namespace {

// Fine enough that positions in the file stay exact to a hundredth of a millimetre.
constexpr int kPdfResolution = 1200;

} // namespace

app::Result<void> writePdf(ReportLayout &layout, const QString &path, app::ProgressSink *progress)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return app::failure(texts::pdfNotWritten(path));
    {
        QPdfWriter writer(&file);
        writer.setResolution(kPdfResolution);
        writer.setTitle(layout.report().title());
        writer.setCreator(QStringLiteral("Tekvora"));
        writer.setPageSize(QPageSize(layout.report().page().paperSizeMm(), QPageSize::Millimeter));
        writer.setPageMargins(QMarginsF(0, 0, 0, 0));
        QPainter painter;
        if (!painter.begin(&writer))
            return app::failure(texts::pdfNotWritten(path));
        PagePainter pagePainter(layout.report());
        // ensurePage lays out the page of this index when needed; a false result ends the loop.
        for (int index = 0; layout.ensurePage(index); ++index) {
            if (progress && progress->cancelRequested())
                return app::failure(texts::pdfCancelled);
            // The writer starts with one page, so a new page is added only before the second and
            // later ones.
            if (index > 0)
                writer.newPage();
            pagePainter.paint(painter, layout.page(index));
            if (progress)
                progress->setValue(index + 1);
        }
        painter.end();
    }
    // Writer and painter have been destroyed by this point, so their output has reached the file.
    // An early return leaves the save file uncommitted, and QSaveFile then discards it.
    if (!file.commit())
        return app::failure(texts::pdfNotWritten(path));
    return {};
}

} // namespace tekvora::report
