/*
 * Holds one print form while it is designed. open creates the form type's report in layout-only
 * mode, applies the form's definition file and pulls element geometry back into range; every edit
 * then changes that report in place. Each change first calls remember, which pushes the prior
 * element or page onto the undo list, and undo takes back one such step at a time. A drag runs
 * beginDrag, dragTo as often as the mouse moves, then endDrag, sharing m_drag and m_selected.
 * Unsaved changes are found by comparing the current definition lines with those taken when the
 * form was opened or last saved.
 */
#include "printforms/FormDesign.h"

#include "app/FileUtils.h"
#include "app/UserPrompt.h"
#include "printforms/DefinitionReader.h"
#include "printforms/DefinitionWriter.h"
#include "printforms/PrintFormsTexts.h"
#include "printforms/ReportTypes.h"
#include "report/ReportLayout.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <cmath>

namespace tekvora::printforms {

namespace {

using report::BandType;
using report::Element;
using report::ElementKind;

/// Geometry beyond this many pixels comes from broken definition files; the designer brings it back.
constexpr int kFarthest = 10000;

// Coordinates go to -10000..10000 and sizes to 0..10000, so a file with left 250000 and width -5
// gives left 10000 and width 0.
void keepWithinReach(Element &element)
{
    element.left = std::clamp(element.left, -kFarthest, kFarthest);
    element.top = std::clamp(element.top, -kFarthest, kFarthest);
    element.width = std::clamp(element.width, 0, kFarthest);
    element.height = std::clamp(element.height, 0, kFarthest);
}

/// A margin setting must leave at least this much paper across and down.
constexpr double kMinPrintableMm = 10;
// The preview without client data prints this many identical sample rows.
constexpr int kSampleRowCount = 3;

// Margins read back use the same conversion as typed margins: 3.8 pixels per millimetre, halves
// rounded to even.
int pixelsOf(double millimetres)
{
    return millimetresToPixels(millimetres);
}

// Plain division without rounding; setMargins turns pixels back into the millimetres it stores
// with it.
double millimetresOf(int pixels)
{
    return pixels / report::kPixelsPerMm;
}

// Only elements on detail and group header bands get a sample value.
bool printsRows(BandType type)
{
    return type == BandType::Detail || type == BandType::GroupHeader;
}

/// A few rows naming the fields the row bands print, so a preview without data shows the layout filled.
std::unique_ptr<report::RowSource> sampleRows(const report::Report &report)
{
    // Each distinct field, in order of first appearance, of an element that lies on a row band and
    // has a field but no record.
    QStringList fields;
    for (const Element &element : report.elements()) {
        const report::Element *band = report.find(element.parent);
        const bool onRowBand = band && band->kind == ElementKind::Band && printsRows(band->bandType);
        if (onRowBand && !element.field.isEmpty() && element.record.isEmpty() && !fields.contains(element.field))
            fields << element.field;
    }
    // Each sample value is the field's own name, so a field named Price prints the text "Price".
    QList<QVariantList> rows;
    for (int i = 0; i < kSampleRowCount; ++i) {
        QVariantList row;
        for (const QString &field : fields)
            row << QVariant(field);
        rows << row;
    }
    return std::make_unique<report::MemoryRows>(fields, rows);
}

/// True when the report's first page holds a row of a detail band.
bool hasRows(const report::Report &report)
{
    // Lays out only the first page; when none can be made the report has no rows.
    report::ReportLayout layout(report);
    if (!layout.ensurePage(0) && layout.pageCount() == 0)
        return false;
    const QList<report::PlacedItem> &items = layout.page(0).items;
    // Only a detail band among the items placed on page 0 counts, so a page holding only headers
    // gives false.
    return std::any_of(items.begin(), items.end(), [&](const report::PlacedItem &item) {
        const Element &element = report.elements().at(item.element);
        return element.kind == ElementKind::Band && element.bandType == BandType::Detail;
    });
}

} // namespace

FormDesign::FormDesign(int formType, QString title, QString path, report::ReportRequest request,
                       std::unique_ptr<report::Report> report)
    : m_formType(formType),
      m_title(std::move(title)),
      m_path(std::move(path)),
      m_request(std::move(request)),
      m_report(std::move(report))
{
    // The definition file carries the form's title.
    m_report->setTitle(m_title);
    // The title is set before these lines are taken, so the title alone never counts as an unsaved
    // change.
    m_savedLines = definitionLines();
}

app::Result<std::unique_ptr<FormDesign>> FormDesign::open(int formType, const QString &title, const QString &path,
                                                          report::ReportRequest request, app::UserPrompt &prompt)
{
    const ReportType *type = reportTypeOfForm(formType);
    if (!type)
        return app::failure(texts::reportNotAssigned(formType) + u'\r' + texts::invalidFormId);
    report::ReportRequest layoutRequest = request;
    // Only the design copy is layout-only; the request is stored unchanged, and previewReport uses
    // it to fetch data.
    layoutRequest.layoutOnly = true;
    auto report = type->create(layoutRequest);
    if (!report)
        return report.error();
    // A missing file or an unreadable one is only reported; the designer opens either way.
    if (!QFileInfo::exists(path))
        prompt.inform(texts::newDefinition);
    else if (const app::Result<> applied = applyDefinitionFile(*report.value(), path); !applied)
        prompt.inform(applied.errorText());
    // Clamping comes after the file is applied, because the file is where out-of-range values come
    // from.
    for (Element &element : report.value()->elements())
        keepWithinReach(element);
    return std::unique_ptr<FormDesign>(
        new FormDesign(formType, title, path, std::move(request), std::move(report).value()));
}

bool FormDesign::isBandRow(int row) const
{
    return element(row).kind == ElementKind::Band;
}

QString FormDesign::activeText(int row) const
{
    return element(row).enabled ? QStringLiteral("Ja") : QStringLiteral("Nein");
}

bool FormDesign::toggleActive(int row)
{
    // Bounds are checked before isBandRow, since element reads with at().
    if (row < 0 || row >= rowCount() || isBandRow(row))
        return false;
    remember(row);
    editable(row).enabled = !element(row).enabled;
    return true;
}

int FormDesign::bandRow(int row) const
{
    // -1 for a band, for an element without a parent, and for a parent that is missing or is not a
    // band.
    if (isBandRow(row) || element(row).parent.isEmpty())
        return -1;
    const int band = m_report->indexOf(element(row).parent);
    return band >= 0 && isBandRow(band) ? band : -1;
}

QSize FormDesign::bandSize(int bandRow) const
{
    // Every band is as wide as the printable width; -1 gives a height of 0.
    return QSize(printableWidth(), bandRow >= 0 ? element(bandRow).height : 0);
}

void FormDesign::select(int row)
{
    // A row outside the list clears the selection rather than keeping the old one.
    m_selected = row >= 0 && row < rowCount() ? row : -1;
}

void FormDesign::setRaster(int raster)
{
    // 0 becomes 1, and 20 becomes 16.
    m_raster = std::clamp(raster, kMinRaster, kMaxRaster);
}

Element &FormDesign::editable(int row)
{
    return m_report->elements()[row];
}

QRect FormDesign::geometry(int row) const
{
    const Element &e = element(row);
    return QRect(e.left, e.top, e.width, e.height);
}

void FormDesign::setGeometry(int row, const QRect &geometry)
{
    Element &e = editable(row);
    e.left = geometry.left();
    e.top = geometry.top();
    e.width = geometry.width();
    e.height = geometry.height();
}

void FormDesign::beginDrag(int row, QPoint point)
{
    select(row);
    // Bands and elements off a band are only selected: no drag begins and no undo step is pushed.
    if (m_selected < 0 || bandRow(row) < 0)
        return;
    const QRect start = geometry(row);
    // The press is kept in band coordinates: an element at (40,20) pressed at (5,3) gives (45,23);
    // the handle is chosen from the press relative to the element.
    m_drag = Drag{handleAt(point, start.size()), start.topLeft() + point, start};
    // One undo step covers the whole drag.
    remember(row);
}

bool FormDesign::dragTo(QPoint bandPoint)
{
    if (!m_drag)
        return false;
    const QRect current = geometry(m_selected);
    // Each move is computed from the drag's handle, press and start geometry and the current
    // geometry, within the selected element's band.
    const QRect next = draggedGeometry(*m_drag, current, bandPoint, m_raster, bandSize(bandRow(m_selected)));
    if (next == current)
        return false;
    setGeometry(m_selected, next);
    return true;
}

void FormDesign::endDrag()
{
    if (!m_drag)
        return;
    // A click without a move leaves nothing to take back.
    if (geometry(m_selected) == m_drag->start)
        m_undo.removeLast();
    m_drag.reset();
}

bool FormDesign::moveByKey(ArrowKey key)
{
    if (m_selected < 0 || bandRow(m_selected) < 0)
        return false;
    const QRect next = movedByKey(geometry(m_selected), key, bandSize(bandRow(m_selected)));
    // An undo step is pushed only when the geometry really changes, so a key at the band's edge
    // leaves none.
    if (next == geometry(m_selected))
        return false;
    remember(m_selected);
    setGeometry(m_selected, next);
    return true;
}

bool FormDesign::resizeByKey(ArrowKey key)
{
    if (m_selected < 0 || bandRow(m_selected) < 0)
        return false;
    // Resizing uses fixed limits rather than the band: width 8 to 1000, height 8 to 500.
    const QRect next = resizedByKey(geometry(m_selected), key);
    if (next == geometry(m_selected))
        return false;
    remember(m_selected);
    setGeometry(m_selected, next);
    return true;
}

void FormDesign::setBandHeight(int row, int height)
{
    // Rows that are not bands are ignored. Heights below 1 become 1, and a height equal to the
    // current one pushes no undo step.
    if (!isBandRow(row) || element(row).height == std::max(1, height))
        return;
    remember(row);
    editable(row).height = std::max(1, height);
}

void FormDesign::setFont(int row, const report::ElementFont &font)
{
    // The attribute setters push an undo step on every call, even when the value stays the same.
    remember(row);
    editable(row).font = font;
}

void FormDesign::setFrame(int row, const report::ElementFrame &frame)
{
    remember(row);
    editable(row).frame = frame;
}

void FormDesign::setCaptionOrMask(int row, const QString &text)
{
    remember(row);
    // A data field keeps the text as its mask; every other kind keeps it as its caption.
    if (element(row).kind == ElementKind::DataField)
        editable(row).mask = text;
    else
        editable(row).caption = text;
}

void FormDesign::setAlignment(int row, report::Alignment alignment)
{
    remember(row);
    editable(row).alignment = alignment;
}

void FormDesign::setImageOptions(int row, bool stretch, bool center)
{
    remember(row);
    editable(row).stretch = stretch;
    editable(row).center = center;
}

// The margins as the page uses them: margins a broken file made wider than the paper are narrowed.
int FormDesign::marginLeft() const
{
    return pixelsOf(m_report->page().printableMm().left());
}

int FormDesign::marginTop() const
{
    return pixelsOf(m_report->page().printableMm().top());
}

int FormDesign::marginRight() const
{
    const report::PageSetup &page = m_report->page();
    // The right margin is the paper width less the printable rectangle's right edge: 210 mm paper
    // with the edge at 195 mm gives 15 mm, then pixels.
    return pixelsOf(page.paperSizeMm().width() - page.printableMm().right());
}

int FormDesign::marginBottom() const
{
    const report::PageSetup &page = m_report->page();
    return pixelsOf(page.paperSizeMm().height() - page.printableMm().bottom());
}

int FormDesign::printableWidth() const
{
    return pixelsOf(m_report->page().printableMm().width());
}

app::Result<void> FormDesign::setMargins(const QString &left, const QString &top, const QString &right,
                                         const QString &bottom)
{
    // Typed text goes to millimetres, then to whole pixels, then back to millimetres, so each
    // stored margin falls on a whole designer pixel: "12,5 mm" gives 48 px.
    const auto mm = [](const QString &text) { return millimetresOf(millimetresToPixels(marginMillimetres(text))); };
    report::PageSetup page = m_report->page();
    page.leftMm = mm(left);
    page.topMm = mm(top);
    page.rightMm = mm(right);
    page.bottomMm = mm(bottom);
    const QSizeF paper = page.paperSizeMm();
    // The check runs on a copy of the page. On 210 mm paper, margins of 100 and 105 mm leave 5 mm,
    // less than 10, so the call fails and neither the page nor the undo list changes.
    if (paper.width() - page.leftMm - page.rightMm < kMinPrintableMm
        || paper.height() - page.topMm - page.bottomMm < kMinPrintableMm)
        return app::failure(texts::marginsTooWide);
    // The old page is pushed before it is replaced.
    remember(-1);
    m_report->page() = page;
    return {};
}

void FormDesign::setPrintOptions(int printer, int binFirst)
{
    // Only the printer and the first bin change; the rest of the page stays as it was.
    remember(-1);
    m_report->page().printer = printer;
    m_report->page().binFirst = binFirst;
}

void FormDesign::remember(int row)
{
    // A page step (-1) stores a default element. Either kind of step also stores the page, but
    // undo restores only one of the two.
    m_undo.append(UndoStep{row, row >= 0 ? element(row) : Element(), m_report->page()});
}

int FormDesign::undo()
{
    if (m_undo.isEmpty())
        return -1;
    // An element step restores the whole element (geometry and attributes); a page step restores
    // the whole PageSetup. -1 means both a page step and an empty list, and canUndo tells them
    // apart.
    const UndoStep step = m_undo.takeLast();
    if (step.row >= 0)
        editable(step.row) = step.element;
    else
        m_report->page() = step.page;
    return step.row;
}

QStringList FormDesign::definitionLines() const
{
    // The qualified name calls the free function; the unqualified name would find this member.
    return printforms::definitionLines(*m_report);
}

app::Result<void> FormDesign::save()
{
    // A write-protected file or a missing directory is refused before any write is tried.
    if (app::isWriteProtected(m_path) || !QFileInfo(QFileInfo(m_path).absolutePath()).isDir())
        return app::failure(texts::fileNotCreated(m_path));
    app::Result<void> written = writeDefinitionFile(*m_report, m_path);
    // The saved lines change only on success, so after a failed save hasUnsavedChanges stays true.
    if (written)
        m_savedLines = definitionLines();
    return written;
}

bool FormDesign::hasUnsavedChanges() const
{
    // Whole line lists are compared, so a change that is set back again counts as saved.
    return definitionLines() != m_savedLines;
}

app::Result<std::unique_ptr<report::Report>> FormDesign::previewReport() const
{
    const ReportType *type = reportTypeOfForm(m_formType);
    report::ReportRequest request = m_request;
    request.layoutOnly = false;
    bool withRows = false;
    // A full report built from the client's data only probes for detail rows on the first page; if
    // it fails, that counts as no rows.
    if (auto probe = type->create(request))
        withRows = hasRows(*probe.value());
    // With rows, the preview keeps the client's data. Without them it is layout-only and filled
    // with sample rows.
    request.layoutOnly = !withRows;
    auto report = type->create(request);
    if (!report)
        return report;
    if (!withRows)
        report.value()->setRows(sampleRows(*report.value()));
    // The definition is applied last, from the in-memory lines, so unsaved edits show in the
    // preview.
    applyDefinition(*report.value(), definitionLines());
    return report;
}

} // namespace tekvora::printforms
