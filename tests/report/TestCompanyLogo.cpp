/*
 * Tests companyLogo, which turns stored logo bytes into an image and can make one colour
 * transparent. sample() is a 6 × 4 picture that is encoded as BMP, PNG or JPEG, and optionally
 * placed behind an 8-byte graphic field header. pictures checks the size and the opaque corner,
 * and transparentCorner checks which pixels lose their alpha. noPicture feeds empty, truncated,
 * oversized and forged input, all of which must give a null image.
 */
#include "report/CompanyLogo.h"

#include <QBuffer>
#include <QTest>
#include <QtEndian>

using namespace tekvora::report;

namespace {

// A 6 x 4 picture: blue, with a red bottom-left corner and a red pixel elsewhere.
QImage sample()
{
    QImage image(6, 4, QImage::Format_RGB32);
    image.fill(QColor(0, 0, 255));
    image.setPixel(0, 3, qRgb(255, 0, 0));
    image.setPixel(4, 1, qRgb(255, 0, 0));
    return image;
}

QByteArray encoded(const QImage &image, const char *format)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // Quality 100 keeps the JPEG as close to the sample as that format allows.
    image.save(&buffer, format, 100);
    return bytes;
}

QByteArray withGraphicHeader(const QByteArray &picture)
{
    // Eight bytes: the little-endian 16-bit values 1 and 0x0100, then the picture's length as a
    // 32-bit value.
    QByteArray header(8, '\0');
    qToLittleEndian<quint16>(1, header.data());
    qToLittleEndian<quint16>(0x0100, header.data() + 2);
    qToLittleEndian<quint32>(quint32(picture.size()), header.data() + 4);
    return header + picture;
}

// A bitmap file header that promises a picture of the given size with nothing behind it.
QByteArray forgedBitmap(qint32 width, qint32 height, qsizetype fileSize)
{
    // A 14-byte file header plus a 40-byte info header, with the pixel data at offset 54 and 24
    // bits per pixel. The rest up to fileSize is filled with 0x55. For 40 000 × 40 000 pixels the
    // header promises about 4.8 GB, yet only 64 kB follow.
    QByteArray bytes(54, '\0');
    auto *data = reinterpret_cast<uchar *>(bytes.data());
    bytes[0] = 'B';
    bytes[1] = 'M';
    qToLittleEndian<quint32>(quint32(fileSize), data + 2);
    qToLittleEndian<quint32>(54, data + 10);
    qToLittleEndian<quint32>(40, data + 14);
    qToLittleEndian<qint32>(width, data + 18);
    qToLittleEndian<qint32>(height, data + 22);
    qToLittleEndian<quint16>(1, data + 26);
    qToLittleEndian<quint16>(24, data + 28);
    bytes.resize(fileSize, '\x55');
    return bytes;
}

QByteArray garbage(qsizetype size)
{
    // The same size always yields the same bytes, so a failing row can be repeated.
    QByteArray bytes(size, '\0');
    for (qsizetype i = 0; i < size; ++i)
        bytes[i] = char((i * 2654435761u) >> 13);
    return bytes;
}

} // namespace

class TestCompanyLogo : public QObject
{
    Q_OBJECT

private slots:
    void pictures_data();
    void pictures();
    void transparentCorner_data();
    void transparentCorner();
    void noPicture_data();
    void noPicture();
};

void TestCompanyLogo::pictures_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addRow("bmp") << encoded(sample(), "BMP");
    QTest::addRow("png") << encoded(sample(), "PNG");
    QTest::addRow("jpeg") << encoded(sample(), "JPEG");
    QTest::addRow("bmp behind a graphic field header") << withGraphicHeader(encoded(sample(), "BMP"));
}

void TestCompanyLogo::pictures()
{
    QFETCH(QByteArray, bytes);
    const QImage logo = companyLogo(bytes, false);
    QCOMPARE(logo.size(), QSize(6, 4));
    // Without transparency, the corner must stay fully opaque, or the image must have no alpha at
    // all.
    QVERIFY(!logo.hasAlphaChannel() || qAlpha(logo.pixel(0, 3)) == 255);
}

void TestCompanyLogo::transparentCorner_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addRow("bmp") << encoded(sample(), "BMP");
    QTest::addRow("png") << encoded(sample(), "PNG");
}

void TestCompanyLogo::transparentCorner()
{
    QFETCH(QByteArray, bytes);
    const QImage logo = companyLogo(bytes, true);
    QCOMPARE(logo.size(), QSize(6, 4));
    // Both red pixels, which share the bottom-left corner's colour, must become fully transparent.
    QCOMPARE(qAlpha(logo.pixel(0, 3)), 0);
    QCOMPARE(qAlpha(logo.pixel(4, 1)), 0);
    // A blue pixel keeps its exact colour.
    QCOMPARE(logo.pixel(2, 2), qRgb(0, 0, 255));
}

void TestCompanyLogo::noPicture_data()
{
    QTest::addColumn<QByteArray>("bytes");
    const QByteArray png = encoded(sample(), "PNG");
    const QByteArray bmp = encoded(sample(), "BMP");
    const QByteArray jpeg = encoded(sample(), "JPEG");
    QTest::addRow("empty") << QByteArray();
    QTest::addRow("text") << QByteArray("Firmenlogo");
    QTest::addRow("garbage") << garbage(4096);
    QTest::addRow("truncated png") << png.left(png.size() / 2);
    QTest::addRow("truncated bmp") << bmp.left(bmp.size() - 10);
    QTest::addRow("truncated jpeg") << jpeg.left(jpeg.size() * 2 / 3);
    QTest::addRow("header only") << bmp.left(14);
    QTest::addRow("50 MB garbage") << garbage(50 * 1024 * 1024);
    QTest::addRow("50 MB after a bmp signature") << "BM" + garbage(50 * 1024 * 1024);
    QTest::addRow("bitmap of a billion pixels") << forgedBitmap(40'000, 40'000, 64 * 1024);
    QTest::addRow("bitmap of negative size") << forgedBitmap(-5, 0, 1024);
    // Keeps only bmp.size() bytes, so the header's length promises 8 bytes more than are present.
    QTest::addRow("wrong graphic field header") << withGraphicHeader(bmp).left(bmp.size());
}

void TestCompanyLogo::noPicture()
{
    QFETCH(QByteArray, bytes);
    // Every broken input must give a null image rather than a partial one.
    QVERIFY(companyLogo(bytes, true).isNull());
}

QTEST_MAIN(TestCompanyLogo)
#include "TestCompanyLogo.moc"
