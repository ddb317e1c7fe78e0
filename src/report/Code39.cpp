#include "report/Code39.h"

#include <QFontMetricsF>
#include <QPaintDevice>
#include <QPainter>
#include <QRegularExpression>

#include <zint.h>

#include <cmath>
#include <memory>
#include <vector>

namespace tekvora::report {

namespace {

// Code 39 wants at least ten narrow bars of space on either side.
constexpr double kQuietModules = 10;
// About the bar width of the old barcode font at its usual size; wider targets keep it.
constexpr double kMaxModuleMm = 0.4;
// The text never takes more than this share of the height from the bars.
constexpr double kMaxTextShare = 0.5;

struct Bars
{
    std::vector<QRectF> rects; // x and width in modules, y and height as shares of the bar height
    double modules = 0;
};

using Symbol = std::unique_ptr<zint_symbol, decltype(&ZBarcode_Delete)>;

Bars encode(const QString &payload)
{
    Bars bars;
    const QByteArray data = payload.toLatin1();
    if (data.isEmpty())
        return bars;
    Symbol symbol(ZBarcode_Create(), &ZBarcode_Delete);
    if (!symbol)
        return bars;
    symbol->symbology = BARCODE_CODE39;
    symbol->show_hrt = 0;
    if (ZBarcode_Encode(symbol.get(), reinterpret_cast<const unsigned char *>(data.constData()), int(data.size()))
            >= ZINT_ERROR
        || ZBarcode_Buffer_Vector(symbol.get(), 0) >= ZINT_ERROR || !symbol->vector || symbol->width <= 0)
        return bars;
    const zint_vector &vector = *symbol->vector;
    if (vector.width <= 0 || vector.height <= 0)
        return bars;
    bars.modules = symbol->width;
    const double unitsPerModule = vector.width / symbol->width;
    for (const zint_vector_rect *rect = vector.rectangles; rect; rect = rect->next)
        bars.rects.emplace_back(rect->x / unitsPerModule, rect->y / vector.height, rect->width / unitsPerModule,
                                rect->height / vector.height);
    return bars;
}

// How many logical units of the painter make a millimetre on its device.
double logicalUnitsPerMm(const QPainter &painter)
{
    const QPaintDevice *device = painter.device();
    const double devicePerMm = (device ? device->logicalDpiX() : 96) / 25.4;
    const QTransform transform = painter.deviceTransform();
    const double scale = std::hypot(transform.m11(), transform.m12());
    return scale > 0 ? devicePerMm / scale : devicePerMm;
}

} // namespace

QString code39Payload(const QString &barcodeText)
{
    QString payload = barcodeText;
    payload.remove(QLatin1Char('!')).remove(QLatin1Char('*'));
    return payload.trimmed().replace(QLatin1Char('='), QLatin1Char(' ')).toUpper();
}

void paintCode39(QPainter &painter, const QRectF &target, const QString &barcodeText, bool withText,
                 const QFont &textFont)
{
    if (!target.isValid())
        return;
    const QString payload = code39Payload(barcodeText);
    if (payload.isEmpty())
        return;

    painter.save();
    painter.setFont(textFont);
    const double fontHeight = QFontMetricsF(painter.font(), painter.device()).height();
    // Text that would squeeze the bars is left out; the bars are what must be read.
    const double textHeight = withText && fontHeight <= target.height() * kMaxTextShare ? fontHeight : 0.0;
    const double barHeight = target.height() - textHeight;
    const Bars bars = encode(payload);
    QRectF textBox(target.left(), target.top() + barHeight, target.width(), textHeight);
    if (!bars.rects.empty()) {
        const double module =
            std::min(target.width() / (bars.modules + 2 * kQuietModules), kMaxModuleMm * logicalUnitsPerMm(painter));
        const double left = target.left() + kQuietModules * module;
        // All bars in one call, in module units under one transform: a PDF then sets the colour once
        // per symbol and holds a few bytes per bar.
        const QColor colour = painter.pen().color();
        const QTransform unscaled = painter.worldTransform();
        painter.translate(left, target.top());
        painter.scale(module, barHeight);
        painter.setPen(Qt::NoPen);
        painter.setBrush(colour);
        painter.drawRects(bars.rects.data(), int(bars.rects.size()));
        painter.setWorldTransform(unscaled);
        painter.setPen(colour);
        textBox.setLeft(left);
        textBox.setWidth(bars.modules * module);
    }
    if (textHeight > 0)
        painter.drawText(textBox, Qt::AlignHCenter | Qt::AlignTop | Qt::TextDontClip, payload);
    painter.restore();
}

bool isCode39Font(const QString &fontName)
{
    // The barcode fonts of that maker in every size: IDAutomationHC39M, IDAutomationC39S, ...
    static const QRegularExpression kCode39Fonts(QStringLiteral("^IDAutomation(HC|C)39"),
                                                 QRegularExpression::CaseInsensitiveOption);
    return kCode39Fonts.match(fontName.trimmed()).hasMatch();
}

} // namespace tekvora::report
