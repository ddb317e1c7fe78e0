#pragma once

#include "report/ReportLayout.h"

#include <QFont>
#include <QHash>
#include <QList>

#include <memory>
#include <optional>

class QPaintDevice;
class QPainter;
class QTextDocument;

namespace tekvora::report {

/// Paints laid-out pages. Millimetres become pixels of the painter's device at its logical
/// resolution, so fonts in points print at their size on paper, in a PDF and on screen alike.
/// It keeps the fonts and formatted texts it made for the device it paints on.
class PagePainter
{
public:
    explicit PagePainter(const Report &report);
    ~PagePainter();

    /// Paints the page onto the painter's device, the paper's top left corner at the origin.
    void paint(QPainter &painter, const LaidOutPage &page);

private:
    void paintItem(QPainter &painter, const PlacedItem &item, const QRectF &rect);
    void paintText(QPainter &painter, int element, const QString &text, const QRectF &rect);
    void paintRichText(QPainter &painter, const PlacedItem &item, const QRectF &rect);
    void paintImage(QPainter &painter, const Element &element, const QRectF &rect) const;
    void paintFrame(QPainter &painter, const Element &element, const QRectF &rect) const;
    const QFont &fontOf(int element);

    const Report &m_report;
    const QPaintDevice *m_device = nullptr;
    int m_deviceDpi = 0;
    double m_pixelsPerMm = 1;
    QList<std::optional<QFont>> m_fonts;
    QHash<QString, std::shared_ptr<QTextDocument>> m_documents;
};

} // namespace tekvora::report
