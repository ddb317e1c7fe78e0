/*
 * Builds the designer's page widget by walking the FormDesign rows top to bottom. Each band row
 * gets a grey panel and a draggable splitter, stacked downward from the top margin. Each element
 * row gets a DesignControl placed on the panel of its band. Panels and splitters only report
 * presses and finished drags through BandEvents and change nothing themselves, so the owner
 * applies the change and calls rebuild, which replaces every widget. The selection is kept by row
 * in m_selected, so it survives a rebuild.
 */
#include "printforms/ui/DesignPage.h"

#include "printforms/FormDesign.h"
#include "report/ElementStyle.h"

#include <QMouseEvent>
#include <QPainter>

namespace tekvora::printforms {

namespace {

constexpr qint32 kBandColour = 14540253;
constexpr qint32 kBandCaptionColour = 16719904;
// Added to y after every band, so bands stack with a 3-pixel bar between them. For example, with a
// top margin of 20 and bands of heights 40 and 60, the first panel is at 20 with its splitter at
// 60, the second panel is at 63 with its splitter at 123, and y ends at 126.
constexpr int kSplitterHeight = 3;
/// Room right of the page, as the designer has always had it.
constexpr int kRoomRight = 100;

/// A band's grey panel with its name and, on a detail band of several columns, the column gaps.
class BandPanel : public QWidget
{
public:
    // Keeps references to the design and to the page's BandEvents rather than copies, so it paints
    // and reports from whatever they hold at the time.
    BandPanel(const FormDesign &design, int row, const BandEvents &events, QWidget *page)
        : QWidget(page), m_design(design), m_row(row), m_events(events)
    {
        // The object name is the band's element name, so the panel can be found by that name with
        // findChild.
        setObjectName(design.element(row).name);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), report::colourOf(kBandColour, Qt::lightGray));
        const report::PageSetup &page = m_design.report().page();
        const report::Element &band = m_design.element(m_row);
        if (band.bandType == report::BandType::Detail && page.columnCount() > 1) {
            const int columns = page.columnCount();
            // The gaps are computed in pixels across the panel's own width. For example, with a
            // width of 600, 3 columns and a spacing of 20 px, columnWidth is (600 - 40) / 3 = 186,
            // giving gaps at x = 186 and x = 392, each 20 wide.
            const int spacing = qRound(page.columnSpacingMm * report::kPixelsPerMm);
            const int columnWidth = (width() - (columns - 1) * spacing) / columns;
            for (int column = 1; column < columns; ++column) {
                const QRect gap(column * columnWidth + (column - 1) * spacing, 0, spacing, height());
                painter.fillRect(gap, palette().button());
                // Light pen on the gap's left edge and dark pen on its right edge.
                painter.setPen(palette().light().color());
                painter.drawLine(gap.topLeft(), gap.bottomLeft());
                painter.setPen(palette().dark().color());
                painter.drawLine(gap.topRight(), gap.bottomRight());
            }
        }
        QFont caption(QStringLiteral("Arial"));
        caption.setPointSize(7);
        painter.setFont(caption);
        painter.setPen(report::colourOf(kBandCaptionColour, Qt::blue));
        // The caption is inset 2 pixels from the left edge and drawn over any column gaps painted
        // above.
        painter.drawText(rect().adjusted(2, 0, 0, 0), Qt::AlignLeft | Qt::AlignTop, band.name);
    }

    // Every button is forwarded with the band's row, and the receiver of BandEvents decides what
    // each button means.
    void mousePressEvent(QMouseEvent *event) override { m_events.clicked(m_row, event->button()); }

private:
    const FormDesign &m_design;
    int m_row;
    const BandEvents &m_events;
};

/// The 3-pixel bar under a band; dragging it sets the band's height.
class BandSplitter : public QWidget
{
public:
    // m_height is the band's height when the splitter was built. The splitter does not move during
    // a drag, so the new height is computed from this start value.
    BandSplitter(int row, int bandHeight, const BandEvents &events, QWidget *page)
        : QWidget(page), m_row(row), m_height(bandHeight), m_events(events)
    {
        setCursor(Qt::SizeVerCursor);
        setAutoFillBackground(true);
        setBackgroundRole(QPalette::Dark);
    }

protected:
    // Only the screen y of the press is recorded, so nothing happens while the mouse moves.
    void mousePressEvent(QMouseEvent *event) override { m_pressY = event->globalPosition().toPoint().y(); }
    void mouseReleaseEvent(QMouseEvent *event) override
    {
        // The new height is the start height plus the vertical drag, with no clamping. For
        // example, a height of 40 pressed at 500 and released at 520 reports 60. Dragging upward
        // past the top reports zero or a negative value to the handler.
        m_events.resized(m_row, m_height + event->globalPosition().toPoint().y() - m_pressY);
    }

private:
    int m_row;
    int m_height;
    const BandEvents &m_events;
    int m_pressY = 0;
};

} // namespace

// The event callbacks are moved into members, and every panel, splitter and control built by
// rebuild refers to these members.
DesignPage::DesignPage(const FormDesign &design, DesignControlEvents controlEvents, BandEvents bandEvents,
                       QWidget *parent)
    : QWidget(parent), m_design(design), m_controlEvents(std::move(controlEvents)), m_bandEvents(std::move(bandEvents))
{
    setObjectName(QStringLiteral("DesignPage"));
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::Base);
    rebuild();
}

void DesignPage::rebuild()
{
    // Later, as the rebuild may come from a press on one of them.
    for (QWidget *old : std::as_const(m_bandWidgets)) {
        // Hidden at once so the old widgets vanish now, even though their deletion waits for the
        // event loop.
        old->hide();
        old->deleteLater();
    }
    // DesignControls are children of the panels, so deleting a panel also disposes of its
    // controls. The maps are cleared here so no stale pointers remain.
    m_bandWidgets.clear();
    m_panels.clear();
    m_controls.clear();
    const int width = m_design.printableWidth();
    int y = m_design.marginTop();
    // Rows are assumed to list each band before its elements. An element whose band has no panel
    // yet, or whose bandRow is negative, gets no control.
    for (int row = 0; row < m_design.rowCount(); ++row) {
        if (m_design.isBandRow(row)) {
            const int height = m_design.element(row).height;
            auto *panel = new BandPanel(m_design, row, m_bandEvents, this);
            panel->setGeometry(m_design.marginLeft(), y, width, height);
            m_panels.insert(row, panel);
            auto *splitter = new BandSplitter(row, height, m_bandEvents, this);
            splitter->setGeometry(m_design.marginLeft(), y + height, width, kSplitterHeight);
            m_bandWidgets << panel << splitter;
            y += height + kSplitterHeight;
            panel->show();
            splitter->show();
        } else if (const int band = m_design.bandRow(row); band >= 0 && m_panels.contains(band)) {
            auto *control = new DesignControl(m_design, row, m_controlEvents, m_panels.value(band));
            m_controls.insert(row, control);
        }
    }
    // Width is the left margin, printable width and right margin plus kRoomRight. Height is the
    // final y plus the bottom margin.
    setFixedSize(m_design.marginLeft() + width + m_design.marginRight() + kRoomRight, y + m_design.marginBottom());
    // QHash::value returns nullptr for a missing row, so a remembered selection that no longer has
    // a control is skipped.
    if (DesignControl *selected = m_controls.value(m_selected))
        selected->setSelected(true);
}

void DesignPage::showElement(int row)
{
    // Rows without a control, such as bands, are ignored.
    if (DesignControl *control = m_controls.value(row))
        control->showElement();
}

void DesignPage::setSelected(int row)
{
    // The previous control is unmarked first. The new row is stored even when it has no control,
    // so a later rebuild can still highlight it.
    if (DesignControl *previous = m_controls.value(m_selected))
        previous->setSelected(false);
    m_selected = row;
    if (DesignControl *current = m_controls.value(row))
        current->setSelected(true);
}

} // namespace tekvora::printforms
