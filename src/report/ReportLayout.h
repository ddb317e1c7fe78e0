#pragma once

#include "report/Report.h"

#include <QList>
#include <QRectF>
#include <QString>

#include <deque>
#include <memory>

namespace tekvora::report {

/// One element printed at one place of a page.
struct PlacedItem
{
    int element = -1; ///< index into the report's elements
    QRectF rectMm;    ///< on the page, in millimetres from the paper's top left corner
    QString text;     ///< the printed text; a rich-text field's RTF; empty for bands, images, rich text
};

struct LaidOutPage
{
    QList<PlacedItem> items; ///< in paint order: each band before its elements
};

/// Flows a report's bands down pages: page header and footer on every page, the title once, the
/// column header at the top of every page, the rows in one or more columns (filled column by
/// column), group headers on a change, the summary at the end. A band never splits across pages;
/// a group header moves to the next page together with the band after it.
///
/// Lays out lazily: asking for page n reads just the rows up to that page, so the first page of a
/// long report is ready at once. The report must outlive its layout and stay unchanged meanwhile.
class ReportLayout
{
public:
    explicit ReportLayout(const Report &report);
    ~ReportLayout();

    const Report &report() const { return m_report; }

    /// Lays out until page `index` (from 0) is complete or the report ends; false when the report
    /// has fewer pages.
    bool ensurePage(int index);
    void finish();
    bool isFinished() const { return m_finished; }
    /// The pages complete so far; all of them once finished.
    int pageCount() const;
    const LaidOutPage &page(int index) const { return m_pages.at(index); }

private:
    struct Occurrence
    {
        int band = -1;
        Row row;
    };

    void step();
    void readNextRow();
    void queueBand(int band, const Row &row);
    void startPage();
    double placePageBands(int band, double y);
    bool placeFlowBand(const Occurrence &occurrence, double heightAfter);
    void placeBand(int band, const Row &row, double x, double y, double width);
    QString textOf(int index, const Row &row) const;
    bool isVisible(int index, const Row &row, QString *text = nullptr) const;
    double bandHeightMm(int band) const;
    bool flowsInColumns(int band) const;

    const Report &m_report;
    QList<LaidOutPage> m_pages;
    bool m_finished = false;
    bool m_rowsDone = false;
    std::deque<Occurrence> m_queue;
    Row m_lastRow;
    QList<QVariant> m_groupValues;

    // What the elements need, worked out once.
    QList<QList<int>> m_bandElements; ///< per band: the elements placed on it
    QList<QList<int>> m_children;     ///< per band: its child bands
    QList<QList<int>> m_subDetails;   ///< per band: sub-detail bands it drives
    QList<const PrintHook *> m_hooks;
    QList<Row> m_records; ///< per element: the named record its data comes from
    int m_pageHeader = -1;
    int m_title = -1;
    int m_columnHeader = -1;
    int m_detail = -1;
    int m_summary = -1;
    int m_pageFooter = -1;
    QList<int> m_groupHeaders;

    // Where the flow stands on the current page.
    QRectF m_area;
    double m_flowTop = 0; ///< below the column header: a band here stands first on its page
    double m_columnTop = 0;
    double m_flowBottom = 0;
    double m_y = 0;
    double m_usedBottom = 0;
    int m_column = 0;
};

} // namespace tekvora::report
