#include "report/CompanyLogo.h"

#include <QBuffer>
#include <QImageReader>
#include <QtEndian>

#include <cstdlib>

namespace tekvora::report {

namespace {

// Far above any logo, and small enough that a forged picture header cannot claim gigabytes.
constexpr qint64 kMaxPixels = 25'000'000;

// Pictures that older Windows programs kept in a graphic field start with a small header
// (count 1, type 0x0100, size of the rest) before the bitmap file itself.
QByteArray withoutGraphicHeader(const QByteArray &bytes)
{
    constexpr qsizetype kHeaderSize = 8;
    if (bytes.size() <= kHeaderSize)
        return bytes;
    const auto *data = reinterpret_cast<const uchar *>(bytes.constData());
    if (qFromLittleEndian<quint16>(data) == 1 && qFromLittleEndian<quint16>(data + 2) == 0x0100
        && qFromLittleEndian<quint32>(data + 4) == quint32(bytes.size() - kHeaderSize))
        return bytes.sliced(kHeaderSize);
    return bytes;
}

// Qt fills the missing rows of a cut-off bitmap; a logo damaged in the store is better left out
// than printed half grey. Uncompressed bitmaps say how many bytes their rows take.
bool bitmapComplete(const QByteArray &bytes)
{
    constexpr qsizetype kInfoHeaderEnd = 14 + 40;
    if (bytes.size() < kInfoHeaderEnd)
        return false;
    const auto *data = reinterpret_cast<const uchar *>(bytes.constData());
    const quint32 pixelOffset = qFromLittleEndian<quint32>(data + 10);
    const quint32 infoSize = qFromLittleEndian<quint32>(data + 14);
    const qint64 width = qFromLittleEndian<qint32>(data + 18);
    const qint64 height = qFromLittleEndian<qint32>(data + 22);
    const quint16 bitsPerPixel = qFromLittleEndian<quint16>(data + 28);
    const quint32 compression = qFromLittleEndian<quint32>(data + 30);
    constexpr quint32 kUncompressed = 0;
    constexpr quint32 kBitFields = 3;
    if (infoSize < 40 || bitsPerPixel > 64 || (compression != kUncompressed && compression != kBitFields))
        return true; // older and compressed bitmaps are left to the reader
    const qint64 rowBytes = (width * bitsPerPixel + 31) / 32 * 4;
    return pixelOffset + rowBytes * std::abs(height) <= bytes.size();
}

QImage readPicture(const QByteArray &bytes)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    reader.setDecideFormatFromContent(true);
    const QByteArray format = reader.format();
    if (format != "bmp" && format != "png" && format != "jpeg")
        return {};
    const QSize size = reader.size();
    if (!size.isValid() || qint64(size.width()) * size.height() > kMaxPixels)
        return {};
    if (format == "bmp" && !bitmapComplete(bytes))
        return {};
    return reader.read();
}

void makeCornerColourTransparent(QImage &image)
{
    image = image.convertToFormat(QImage::Format_ARGB32);
    const QRgb key = image.pixel(0, image.height() - 1) & RGB_MASK;
    for (int y = 0; y < image.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x)
            if ((line[x] & RGB_MASK) == key)
                line[x] = 0;
    }
}

} // namespace

QImage companyLogo(const QByteArray &bytes, bool transparent)
{
    QImage image = readPicture(withoutGraphicHeader(bytes));
    if (image.isNull())
        return {};
    if (transparent)
        makeCornerColourTransparent(image);
    return image;
}

} // namespace tekvora::report
