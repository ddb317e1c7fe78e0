/*
 * Turns a report's element list into pages of placed items, one step at a time. The constructor
 * indexes the elements once, by band, master and type. step() then does one of four things: it
 * opens the first page, reads one row into a queue of band occurrences, places the next queued
 * occurrence, or finishes with the summary. startPage() lays out the page header, title, column
 * header and footer, and sets the flow area between them; placeFlowBand() moves down that area,
 * across columns and onto new pages. Texts come from textOf(), and an element's print hook may
 * change or hide them in isVisible().
 */
#include "report/ReportLayout.h"

#include "report/DisplayMask.h"

#include <algorithm>

namespace tekvora::report {

namespace {

// Rounding of millimetre sums must not push a band that fits exactly onto the next page.
constexpr double kEpsilonMm = 1e-6;

// Converts the pixel measures that elements carry into the millimetres the pages are laid out in.
double mm(int pixels)
{
    return pixels / kPixelsPerMm;
}

// Any value other than date, time and date-time falls through to the page number, the page-number
// case included.
QString systemDataText(SystemData data, const QDateTime &now, int pageNumber)
{
    switch (data) {
    case SystemData::Date:
        return now.date().toString(QStringLiteral("dd.MM.yyyy"));
    case SystemData::Time:
        return now.time().toString(QStringLiteral("hh:mm"));
    case SystemData::DateTime:
        return now.toString(QStringLiteral("dd.MM.yyyy hh:mm"));
    case SystemData::PageNumber:
        break;
    }
    return QString::number(pageNumber);
}

} // namespace

// Every per-element table is sized to the element count so that it can be indexed by element
// index. For each band type that occurs only once, the first band of that type in element order
// wins. Group headers keep element order, which readNextRow() treats as outermost first. Elements
// attach to their parent only when the parent is a band; sub-detail and child bands attach to
// their master only when it exists and is not the band itself.
ReportLayout::ReportLayout(const Report &report) : m_report(report)
{
    const QList<Element> &elements = report.elements();
    const qsizetype count = elements.size();
    m_bandElements.resize(count);
    m_children.resize(count);
    m_subDetails.resize(count);
    m_hooks.resize(count);
    m_records.resize(count);
    for (int i = 0; i < count; ++i) {
        const Element &element = elements.at(i);
        m_hooks[i] = report.hook(element.name);
        if (!element.record.isEmpty())
            m_records[i] = report.record(element.record);
        if (element.kind != ElementKind::Band) {
            const int band = report.indexOf(element.parent);
            if (band >= 0 && elements.at(band).kind == ElementKind::Band)
                m_bandElements[band].append(i);
            continue;
        }
        const int master = report.indexOf(element.master);
        switch (element.bandType) {
        case BandType::PageHeader:
            m_pageHeader = m_pageHeader < 0 ? i : m_pageHeader;
            break;
        case BandType::Title:
            m_title = m_title < 0 ? i : m_title;
            break;
        case BandType::ColumnHeader:
            m_columnHeader = m_columnHeader < 0 ? i : m_columnHeader;
            break;
        case BandType::Detail:
            m_detail = m_detail < 0 ? i : m_detail;
            break;
        case BandType::Summary:
            m_summary = m_summary < 0 ? i : m_summary;
            break;
        case BandType::PageFooter:
            m_pageFooter = m_pageFooter < 0 ? i : m_pageFooter;
            break;
        case BandType::GroupHeader:
            m_groupHeaders.append(i);
            break;
        case BandType::SubDetail:
            if (master >= 0 && master != i)
                m_subDetails[master].append(i);
            break;
        case BandType::Child:
            if (master >= 0 && master != i)
                m_children[master].append(i);
            break;
        }
    }
    // Holds one remembered value per group header, all null until the first row.
    m_groupValues.resize(m_groupHeaders.size());
}

ReportLayout::~ReportLayout() = default;

int ReportLayout::pageCount() const
{
    // Until layout ends, the last page may still receive bands, so it is not counted: three pages
    // started and not finished gives 2.
    return m_finished ? int(m_pages.size()) : std::max(0, int(m_pages.size()) - 1);
}

bool ReportLayout::ensurePage(int index)
{
    // Steps run until a later page has been started, which closes page `index`, or until layout
    // ends; an index below 0 or past the end gives false.
    while (!m_finished && pageCount() <= index)
        step();
    return index >= 0 && index < pageCount();
}

void ReportLayout::finish()
{
    while (!m_finished)
        step();
}

// Does one unit of work per call, in this order: open the first page, refill the empty queue from
// the next row, place the summary once rows and queue are spent, or else place the front
// occurrence.
void ReportLayout::step()
{
    if (m_pages.isEmpty()) {
        startPage();
        return;
    }
    if (m_queue.empty() && !m_rowsDone) {
        readNextRow();
        return;
    }
    if (m_queue.empty()) {
        // The summary is printed with the last row read, so its fields show that row's values.
        if (m_summary >= 0)
            placeFlowBand({m_summary, m_lastRow}, 0);
        m_finished = true;
        return;
    }
    const Occurrence occurrence = std::move(m_queue.front());
    m_queue.pop_front();
    // A group header reserves the next band's height as well, so a header that leaves no room for
    // that band moves on with it.
    const bool keepWithNext = occurrence.band >= 0
                              && m_report.elements().at(occurrence.band).bandType == BandType::GroupHeader
                              && !m_queue.empty();
    placeFlowBand(occurrence, keepWithNext ? bandHeightMm(m_queue.front().band) : 0);
}

void ReportLayout::readNextRow()
{
    RowSource *rows = m_report.rows();
    Row row;
    if (!rows || !rows->next(row)) {
        m_rowsDone = true;
        return;
    }
    // A group header prints where its field changes, and so does every group inside it.
    bool changed = m_lastRow.isEmpty();
    // Once one group has changed, `changed` stays true. With groups A then B, a row that keeps A
    // and changes B queues only B's header, and a row that changes A queues both. The first row
    // queues every header, because m_lastRow is still empty.
    for (int g = 0; g < m_groupHeaders.size(); ++g) {
        const QVariant value = row.value(m_report.elements().at(m_groupHeaders.at(g)).field);
        changed = changed || value != m_groupValues.at(g);
        m_groupValues[g] = value;
        if (changed)
            m_queue.push_back({m_groupHeaders.at(g), row});
    }
    m_lastRow = row;
    // The detail band and its sub-details follow the group headers in the queue.
    if (m_detail >= 0)
        queueBand(m_detail, row);
}

// Queues depth first: a band, then, for each of its sub-detail bands, every row that band's source
// yields for this row, each with its own sub-details, before the next sub-detail band. All these
// rows are read now and wait in the queue until placed.
void ReportLayout::queueBand(int band, const Row &row)
{
    m_queue.push_back({band, row});
    for (const int subDetail : m_subDetails.at(band)) {
        const DetailRows detailRows = m_report.detailRows(m_report.elements().at(subDetail).name);
        // When no source is registered under the sub-detail's name, that sub-detail gets no rows.
        const std::unique_ptr<RowSource> rows = detailRows ? detailRows(row) : nullptr;
        Row subRow;
        while (rows && rows->next(subRow))
            queueBand(subDetail, subRow);
    }
}

double ReportLayout::bandHeightMm(int band) const
{
    // Negative heights count as zero.
    return std::max(0.0, mm(m_report.elements().at(band).height));
}

bool ReportLayout::flowsInColumns(int band) const
{
    // Children follow their band; everything printed per row flows in the columns.
    for (int depth = 0; band >= 0 && depth < 64; ++depth) {
        const Element &element = m_report.elements().at(band);
        if (element.bandType != BandType::Child)
            return element.bandType == BandType::Detail || element.bandType == BandType::SubDetail
                   || element.bandType == BandType::GroupHeader;
        band = m_report.indexOf(element.master);
    }
    return false;
}

bool ReportLayout::isVisible(int index, const Row &row, QString *text) const
{
    const Element &element = m_report.elements().at(index);
    // A disabled element, or one without a parent name, is never printed; bands go through this
    // check too.
    if (!element.enabled || element.parent.isEmpty())
        return false;
    const PrintHook *hook = m_hooks.at(index);
    if (!hook) {
        if (text)
            *text = textOf(index, row);
        return true;
    }
    // The hook gets the element, the row and the default text, and may change both the text and
    // the visibility it hands back.
    PrintedElement printed{element, row, textOf(index, row)};
    (*hook)(printed);
    if (text)
        *text = std::move(printed.text);
    return printed.visible;
}

QString ReportLayout::textOf(int index, const Row &row) const
{
    const Element &element = m_report.elements().at(index);
    // An element bound to a named record reads that record, worked out in the constructor, instead
    // of the current row.
    const Row &source = element.record.isEmpty() ? row : m_records.at(index);
    switch (element.kind) {
    case ElementKind::TextLabel:
        return element.caption;
    case ElementKind::DataField:
        return maskedText(source.value(element.field), element.mask);
    case ElementKind::RichTextField:
        return source.value(element.field).toString();
    case ElementKind::SystemData:
        // The current page has already been appended, so the list's size is that page's 1-based
        // number.
        return element.caption + systemDataText(element.systemData, m_report.now(), int(m_pages.size()));
    default:
        return {};
    }
}

void ReportLayout::placeBand(int band, const Row &row, double x, double y, double width)
{
    // The band's own item comes first with empty text, then its visible elements, offset by the
    // band's origin.
    LaidOutPage &page = m_pages.last();
    page.items.append({band, QRectF(x, y, width, bandHeightMm(band)), QString()});
    for (const int index : m_bandElements.at(band)) {
        QString text;
        if (!isVisible(index, row, &text))
            continue;
        const Element &element = m_report.elements().at(index);
        page.items.append({index,
                           QRectF(x + mm(element.left), y + mm(element.top), mm(element.width), mm(element.height)),
                           std::move(text)});
    }
}

double ReportLayout::placePageBands(int band, double y)
{
    // A hidden band also hides its children; page bands always print with the last row read.
    if (band < 0 || !isVisible(band, m_lastRow))
        return y;
    placeBand(band, m_lastRow, m_area.left(), y, m_area.width());
    y += bandHeightMm(band);
    // Children stack below their band, and each call returns the y below itself.
    for (const int child : m_children.at(band))
        y = placePageBands(child, y);
    return y;
}

void ReportLayout::startPage()
{
    m_pages.append(LaidOutPage());
    m_area = m_report.page().printableMm();
    double y = placePageBands(m_pageHeader, m_area.top());
    // Only the first page gets the title, below the page header.
    if (m_pages.size() == 1)
        y = placePageBands(m_title, y);
    m_flowTop = placePageBands(m_columnHeader, y);
    m_flowBottom = m_area.bottom();
    // The footer and its direct children are measured so that the footer block ends at the
    // printable bottom, and the flow stops where it starts. Example: with a bottom at 287 mm, a 10
    // mm footer and one 5 mm child, the flow ends at 272 mm and the footer is placed from there.
    if (m_pageFooter >= 0 && m_report.elements().at(m_pageFooter).enabled) {
        double footerHeight = bandHeightMm(m_pageFooter);
        for (const int child : m_children.at(m_pageFooter))
            footerHeight += bandHeightMm(child);
        m_flowBottom = m_area.bottom() - footerHeight;
        placePageBands(m_pageFooter, m_flowBottom);
    }
    // A new page starts the flow in the first column, at the top of the flow area.
    m_y = m_usedBottom = m_columnTop = m_flowTop;
    m_column = 0;
}

bool ReportLayout::placeFlowBand(const Occurrence &occurrence, double heightAfter)
{
    const int band = occurrence.band;
    if (!isVisible(band, occurrence.row))
        return false;
    const bool inColumns = flowsInColumns(band);
    const PageSetup &setup = m_report.page();
    const int columns = inColumns ? setup.columnCount() : 1;
    // A band that does not flow in columns starts below the lowest band of any column, in the
    // first column.
    if (!inColumns) {
        m_y = m_usedBottom;
        m_column = 0;
    }
    const double height = bandHeightMm(band);
    // A band that does not fit goes to the next column or page, unless it stands first there anyway.
    while (m_y + height + heightAfter > m_flowBottom + kEpsilonMm && m_y > m_flowTop + kEpsilonMm) {
        if (m_column + 1 < columns) {
            ++m_column;
            m_y = m_columnTop;
        } else {
            startPage();
        }
    }
    // Example: columns 60 mm wide with 5 mm spacing put column 2 at 130 mm from the printable left
    // edge. Negative spacing counts as zero.
    const double columnStep = setup.columnWidthMm() + std::max(0.0, setup.columnSpacingMm);
    const double x = m_area.left() + (inColumns ? m_column * columnStep : 0);
    // With one column, the band spans the whole printable width.
    const double width = inColumns && columns > 1 ? setup.columnWidthMm() : m_area.width();
    placeBand(band, occurrence.row, x, m_y, width);
    m_y += height;
    m_usedBottom = std::max(m_usedBottom, m_y);
    // Columns that come after a full-width band begin below it.
    if (!inColumns)
        m_columnTop = m_y;
    // Children follow at once with the same row, and each may move to the next column or page on
    // its own.
    for (const int child : m_children.at(band))
        placeFlowBand({child, occurrence.row}, 0);
    return true;
}

} // namespace tekvora::report
