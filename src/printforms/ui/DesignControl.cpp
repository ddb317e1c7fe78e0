/*
 * Shows one report element as a widget on its band's panel in the form designer. It keeps
 * references to the shared FormDesign and the DesignControlEvents, so both must outlive the
 * control, and it looks its element up by row. showElement caches the shown text and takes the
 * geometry and visibility; paintEvent reads the element again on each paint. Presses, drags and
 * releases are handed to the designer through the events, and the control keeps only whether the
 * left button is held, so it can tell a drag from a hover that sets the cursor.
 */
#include "printforms/ui/DesignControl.h"

#include "printforms/FormDesign.h"
#include "report/ElementStyle.h"
#include "report/RtfText.h"

#include <QMouseEvent>
#include <QPainter>
#include <QTextDocument>

namespace tekvora::printforms {

namespace {

using report::ElementKind;

// Colour value handed to colourOf for a selected control's text, in place of the font's colour.
constexpr qint32 kSelectedColour = 255;
// Length in pixels of each arm of a corner mark.
constexpr int kCornerMark = 3;

/// What the control shows: captions of texts and system data, names of data fields and expressions,
/// the lines of rich text; nothing for a rich-text field bound to a field.
QString shownText(const report::Element &element)
{
    switch (element.kind) {
    case ElementKind::TextLabel:
    case ElementKind::SystemData:
        return element.caption;
    case ElementKind::DataField:
    case ElementKind::Expression:
        return element.name;
    case ElementKind::RichText: {
        // The RTF is turned into plain text only for display; showElement does this, so it does
        // not run on every paint.
        QTextDocument document;
        report::rtfToDocument(element.richText, document);
        return document.toPlainText();
    }
    default:
        return {};
    }
}

// The cursor for the part of the control under the mouse: four arrows to move, single arrows on
// the sides, and diagonals on the corners, with TopRight and BottomLeft falling through to the
// cursor after the switch.
Qt::CursorShape cursorOf(DragHandle handle)
{
    switch (handle) {
    case DragHandle::Move:
        return Qt::SizeAllCursor;
    case DragHandle::Left:
    case DragHandle::Right:
        return Qt::SizeHorCursor;
    case DragHandle::Top:
    case DragHandle::Bottom:
        return Qt::SizeVerCursor;
    case DragHandle::TopLeft:
    case DragHandle::BottomRight:
        return Qt::SizeFDiagCursor;
    case DragHandle::TopRight:
    case DragHandle::BottomLeft:
        break;
    }
    return Qt::SizeBDiagCursor;
}

} // namespace

DesignControl::DesignControl(const FormDesign &design, int row, const DesignControlEvents &events, QWidget *band)
    : QWidget(band), m_design(design), m_row(row), m_events(events)
{
    setObjectName(design.element(row).name);
    // Mouse tracking delivers moves with no button held, so hovering can set the handle cursor.
    setMouseTracking(true);
    showElement();
}

void DesignControl::showElement()
{
    const report::Element &element = m_design.element(m_row);
    m_text = shownText(element);
    // Coordinates are the element's own, relative to the band; a disabled element is hidden but
    // keeps its control.
    setGeometry(element.left, element.top, element.width, element.height);
    setVisible(element.enabled);
    update();
}

void DesignControl::setSelected(bool selected)
{
    // An unchanged state skips the repaint.
    if (m_selected == selected)
        return;
    m_selected = selected;
    update();
}

void DesignControl::paintEvent(QPaintEvent *)
{
    const report::Element &element = m_design.element(m_row);
    QPainter painter(this);
    // Images paint their own background, so only other kinds are filled with the element's colour,
    // defaulting to white.
    if (!element.transparent && element.kind != ElementKind::Image)
        painter.fillRect(rect(), report::colourOf(element.color, Qt::white));
    if (element.kind == ElementKind::Image) {
        // An image with no picture shows a grey box with the element's name, so it can still be
        // found and selected.
        if (element.picture.isNull()) {
            painter.fillRect(rect(), QColor(235, 235, 235));
            painter.drawText(rect(), Qt::AlignCenter, element.name);
        } else {
            // With stretch, the picture is scaled to fit the control and keeps its aspect, so a
            // 200x100 picture in a 100x100 control becomes 100x50; with center, it is placed at
            // the centre less half its size, otherwise at the top left.
            QSize size = element.stretch ? element.picture.size().scaled(this->size(), Qt::KeepAspectRatio)
                                         : element.picture.size();
            QPoint at = element.center ? rect().center() - QPoint(size.width() / 2, size.height() / 2) : QPoint();
            painter.drawImage(QRect(at, size), element.picture);
        }
    } else if (!m_text.isEmpty()) {
        painter.setFont(report::fontOf(element.font));
        painter.setPen(report::colourOf(m_selected ? kSelectedColour : element.font.color, Qt::black));
        painter.drawText(rect(), int(report::horizontalAlignment(element.alignment) | Qt::AlignVCenter), m_text);
    }

    const report::ElementFrame &frame = element.frame;
    // The frame pen is three times the line width, and a negative width counts as zero.
    painter.setPen(QPen(report::colourOf(frame.color, Qt::black), 3 * std::max(frame.lineWidth, 0)));
    // One pixel is taken off the right and bottom so the edges and corner marks fall inside the
    // widget.
    const QRect r = rect().adjusted(0, 0, -1, -1);
    if (frame.lineWidth > 0)
        report::drawFrameEdges(painter, r, frame);

    // The corner marks turn red while the control is selected.
    painter.setPen(QPen(m_selected ? Qt::red : Qt::black, 1));
    const int m = kCornerMark;
    painter.drawPolyline(QPolygon{{r.left(), r.top() + m}, r.topLeft(), {r.left() + m, r.top()}});
    painter.drawPolyline(QPolygon{{r.right() - m, r.top()}, r.topRight(), {r.right(), r.top() + m}});
    painter.drawPolyline(QPolygon{{r.left(), r.bottom() - m}, r.bottomLeft(), {r.left() + m, r.bottom()}});
    painter.drawPolyline(QPolygon{{r.right() - m, r.bottom()}, r.bottomRight(), {r.right(), r.bottom() - m}});
}

void DesignControl::mousePressEvent(QMouseEvent *event)
{
    // Every button's press is reported, but only a left press starts a drag.
    m_pressed = event->button() == Qt::LeftButton;
    m_events.pressed(m_row, event->button(), event->position().toPoint(), event->globalPosition().toPoint());
}

void DesignControl::mouseMoveEvent(QMouseEvent *event)
{
    // While the left button is held, the point is mapped to the band's coordinates for the
    // designer; otherwise only the cursor changes.
    if (m_pressed)
        m_events.dragged(mapToParent(event->position().toPoint()));
    else
        setCursor(cursorOf(handleAt(event->position().toPoint(), size())));
}

void DesignControl::mouseReleaseEvent(QMouseEvent *)
{
    // A release is reported only after a left press that began on this control.
    if (!m_pressed)
        return;
    m_pressed = false;
    m_events.released();
}

} // namespace tekvora::printforms
