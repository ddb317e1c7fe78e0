#include "report/PagePainter.h"

#include "report/Code39.h"
#include "report/ElementStyle.h"
#include "report/RtfText.h"

#include <QAbstractTextDocumentLayout>
#include <QFontMetricsF>
#include <QPaintDevice>
#include <QPainter>
#include <QTextDocument>

#include <algorithm>
#include <cmath>

namespace tekvora::report {

namespace {

// Frames thinner than this vanish on paper; thicker ones come from broken definition files.
constexpr double kThinnestLineMm = 0.1;
constexpr double kThickestLineMm = 10.0;
// Formatted texts kept per device; page headers repeat the same few on every page.
constexpr qsizetype kCachedDocuments = 64;

bool isPaperWhite(qint32 value)
{
    return colourOf(value, Qt::white) == QColor(Qt::white);
}

Qt::PenStyle penStyle(FrameStyle style)
{
    switch (style) {
    case FrameStyle::Dash:
        return Qt::DashLine;
    case FrameStyle::Dot:
        return Qt::DotLine;
    case FrameStyle::DashDot:
        return Qt::DashDotLine;
    case FrameStyle::DashDotDot:
        return Qt::DashDotDotLine;
    case FrameStyle::Clear:
        return Qt::NoPen;
    default:
        return Qt::SolidLine;
    }
}

/// The human-readable line under barcode bars.
QFont barcodeTextFont()
{
    QFont font(QStringLiteral("Arial"));
    font.setPointSize(8);
    return font;
}

/// `text` as far as it fits into `width`, cut with "…" when it does not.
QString fittedText(const QPainter &painter, const QString &text, double width)
{
    const QFontMetricsF metrics(painter.font(), painter.device());
    // Most values are short: the widest glyph times their length proves they fit without shaping them.
    if (text.size() * metrics.maxWidth() <= width)
        return text;
    return metrics.elidedText(text, Qt::ElideRight, width);
}

bool isTextKind(ElementKind kind)
{
    return kind == ElementKind::TextLabel || kind == ElementKind::DataField || kind == ElementKind::SystemData
           || kind == ElementKind::Expression;
}

} // namespace

PagePainter::PagePainter(const Report &report) : m_report(report), m_fonts(report.elements().size()) {}

PagePainter::~PagePainter() = default;

void PagePainter::paint(QPainter &painter, const LaidOutPage &page)
{
    // Formatted texts are laid out for one device; another one (the preview's next page picture)
    // needs them anew.
    QPaintDevice *device = painter.device();
    if (device != m_device || device->logicalDpiX() != m_deviceDpi) {
        m_documents.clear();
        m_device = device;
        m_deviceDpi = device->logicalDpiX();
    }
    m_pixelsPerMm = m_deviceDpi / 25.4;
    const QSizeF paper = m_report.page().paperSizeMm() * m_pixelsPerMm;
    painter.save();
    painter.setClipRect(QRectF(QPointF(0, 0), paper), Qt::IntersectClip);
    for (const PlacedItem &item : page.items) {
        const QRectF rect(item.rectMm.topLeft() * m_pixelsPerMm, item.rectMm.size() * m_pixelsPerMm);
        if (rect.isValid())
            paintItem(painter, item, rect);
    }
    painter.restore();
}

void PagePainter::paintItem(QPainter &painter, const PlacedItem &item, const QRectF &rect)
{
    const Element &element = m_report.elements().at(item.element);
    if (element.kind != ElementKind::Image && !element.transparent && !isPaperWhite(element.color))
        painter.fillRect(rect, colourOf(element.color, Qt::white));
    switch (element.kind) {
    case ElementKind::Image:
        paintImage(painter, element, rect);
        break;
    case ElementKind::RichText:
    case ElementKind::RichTextField:
        paintRichText(painter, item, rect);
        break;
    default:
        if (isTextKind(element.kind) && !item.text.isEmpty())
            paintText(painter, item.element, item.text, rect);
        break;
    }
    if (element.frame.drawsAnyEdge())
        paintFrame(painter, element, rect);
}

const QFont &PagePainter::fontOf(int element)
{
    std::optional<QFont> &font = m_fonts[element];
    if (!font)
        font.emplace(report::fontOf(m_report.elements().at(element).font));
    return *font;
}

void PagePainter::paintText(QPainter &painter, int index, const QString &text, const QRectF &rect)
{
    const Element &element = m_report.elements().at(index);
    painter.setPen(colourOf(element.font.color, Qt::black));
    if (isCode39Font(element.font.name)) {
        paintCode39(painter, rect, text, element.barcodeText, barcodeTextFont());
        return;
    }
    painter.setFont(fontOf(index));
    const Qt::Alignment alignment = horizontalAlignment(element.alignment) | Qt::AlignTop;
    if (element.wordWrap) {
        painter.save();
        painter.setClipRect(rect, Qt::IntersectClip);
        painter.drawText(rect, int(alignment) | Qt::TextWordWrap, text);
        painter.restore();
    } else {
        // A text longer than its element runs on past it, as a label does that sizes itself;
        // a left-aligned field's value stops at its column with "…" instead of running into the next.
        // Right-aligned and centred values (amounts, hours) always print in full.
        const bool stopsAtColumn = element.kind == ElementKind::DataField && element.alignment == Alignment::Left;
        painter.drawText(rect, int(alignment) | Qt::TextSingleLine | Qt::TextDontClip,
                         stopsAtColumn ? fittedText(painter, text, rect.width()) : text);
    }
}

void PagePainter::paintRichText(QPainter &painter, const PlacedItem &item, const QRectF &rect)
{
    const Element &element = m_report.elements().at(item.element);
    const bool fixed = element.kind == ElementKind::RichText;
    if (fixed ? element.richText.isEmpty() : item.text.isEmpty())
        return;
    // Page headers print the same text on every page: it is formatted once.
    const QString key = QString::number(item.element) + u':' + QString::number(rect.width(), 'f', 1)
                        + (fixed ? QString() : u':' + item.text);
    if (m_documents.size() >= kCachedDocuments && !m_documents.contains(key))
        m_documents.clear();
    std::shared_ptr<QTextDocument> &document = m_documents[key];
    if (!document) {
        document = std::make_shared<QTextDocument>();
        document->documentLayout()->setPaintDevice(painter.device());
        document->setDocumentMargin(0);
        document->setDefaultFont(fontOf(item.element));
        if (fixed)
            rtfToDocument(element.richText, *document);
        else
            memoToDocument(item.text, *document);
        document->setTextWidth(rect.width());
    }
    painter.save();
    painter.translate(rect.topLeft());
    const QRectF clip(QPointF(0, 0), rect.size());
    painter.setClipRect(clip, Qt::IntersectClip);
    document->drawContents(&painter, clip);
    painter.restore();
}

void PagePainter::paintImage(QPainter &painter, const Element &element, const QRectF &rect) const
{
    const QImage &picture = element.picture;
    if (picture.isNull())
        return;
    QSizeF size = QSizeF(picture.size()) / kPixelsPerMm * m_pixelsPerMm;
    if (element.stretch)
        size.scale(rect.size(), Qt::KeepAspectRatio);
    QRectF target(rect.topLeft(), size);
    if (element.center)
        target.moveCenter(rect.center());
    painter.save();
    painter.setClipRect(rect, Qt::IntersectClip);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(target, picture);
    painter.restore();
}

void PagePainter::paintFrame(QPainter &painter, const Element &element, const QRectF &rect) const
{
    const ElementFrame &frame = element.frame;
    const Qt::PenStyle style = penStyle(frame.style);
    if (style == Qt::NoPen)
        return;
    const double width = std::clamp(frame.lineWidth / kPixelsPerMm, kThinnestLineMm, kThickestLineMm) * m_pixelsPerMm;
    QPen pen(colourOf(frame.color, Qt::black), width, style, Qt::FlatCap);
    // An inside frame keeps its whole line within the element.
    const double inset = frame.style == FrameStyle::InsideFrame ? width / 2 : 0;
    const QRectF edges = rect.adjusted(inset, inset, -inset, -inset);
    painter.save();
    painter.setPen(pen);
    drawFrameEdges(painter, edges, frame);
    painter.restore();
}

} // namespace tekvora::report
