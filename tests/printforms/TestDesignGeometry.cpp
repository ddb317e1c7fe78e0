/*
 * Checks the free geometry functions behind the print-form designer against fixed numbers.
 * handleAt finds which handle a point on an element hits. draggedGeometry turns a mouse position
 * during a drag into a new rectangle. movedByKey and resizedByKey apply one arrow-key step.
 * marginMillimetres, millimetresToPixels and marginText convert typed margins. Each data function
 * lists rows and the matching slot fetches them for one comparison, so the tables serve as the
 * specification; no state is shared between slots.
 */
#include "printforms/DesignGeometry.h"

#include <QTest>

using namespace tekvora::printforms;

// Registering these enums lets QTest columns hold DragHandle and ArrowKey values and lets QCOMPARE
// print them.
Q_DECLARE_METATYPE(DragHandle)
Q_DECLARE_METATYPE(ArrowKey)

/// The designer's rules for dragging, arrow keys and typed margins.
class TestDesignGeometry : public QObject
{
    Q_OBJECT

private slots:
    void handles_data();
    void handles();
    void moving_data();
    void moving();
    void movingFollowsTheMouse();
    void edges_data();
    void edges();
    void keys_data();
    void keys();
    void margins_data();
    void margins();
};

void TestDesignGeometry::handles_data()
{
    QTest::addColumn<QPoint>("point");
    QTest::addColumn<DragHandle>("handle");

    // An element of 100 x 40.
    QTest::addRow("middle") << QPoint(50, 20) << DragHandle::Move;
    // The rows pin the side zones: x 7 hits the left edge but x 8 is a move, and x 92 already hits
    // the right edge of a 100-wide element, so each side reacts across its outer 8 pixels.
    QTest::addRow("left edge") << QPoint(7, 20) << DragHandle::Left;
    QTest::addRow("just off the left edge") << QPoint(8, 20) << DragHandle::Move;
    QTest::addRow("top-left corner") << QPoint(2, 3) << DragHandle::TopLeft;
    QTest::addRow("bottom-left corner") << QPoint(2, 36) << DragHandle::BottomLeft;
    QTest::addRow("right edge") << QPoint(92, 20) << DragHandle::Right;
    QTest::addRow("top-right corner") << QPoint(99, 0) << DragHandle::TopRight;
    QTest::addRow("bottom-right corner") << QPoint(95, 39) << DragHandle::BottomRight;
    QTest::addRow("top edge") << QPoint(50, 3) << DragHandle::Top;
    QTest::addRow("bottom edge") << QPoint(50, 36) << DragHandle::Bottom;
    // Vertically the zone is thinner: y 36 on a 40-high element is the bottom edge while y 35 is a
    // move, so the bottom reacts across its last 4 pixels; corners are where a side zone meets a
    // top or bottom zone, as at (2, 3).
    QTest::addRow("just above the bottom edge") << QPoint(50, 35) << DragHandle::Move;
}

void TestDesignGeometry::handles()
{
    QFETCH(QPoint, point);
    QFETCH(DragHandle, handle);
    QCOMPARE(handleAt(point, QSize(100, 40)), handle);
}

void TestDesignGeometry::moving_data()
{
    QTest::addColumn<int>("raster");
    QTest::addColumn<QPoint>("shift");
    QTest::addColumn<QPoint>("topLeft");

    // An element of 100 x 20 at (8, 8) on a band of 700 x 60.
    QTest::addRow("raster 4, 3 pixels: stays") << 4 << QPoint(3, 0) << QPoint(8, 8);
    // The expected corners round the new position down to a multiple of the raster: 8 + 5 = 13
    // gives 12, 8 + 3 = 11 falls back to 8, 8 - 5 = 3 gives 0, and with raster 16, 8 + 20 = 28
    // gives 16.
    QTest::addRow("raster 4, 5 pixels: to 12") << 4 << QPoint(5, 0) << QPoint(12, 8);
    QTest::addRow("raster 4, 5 pixels left: to 0") << 4 << QPoint(-5, 0) << QPoint(0, 8);
    QTest::addRow("raster 4, down 6: to 12") << 4 << QPoint(0, 6) << QPoint(8, 12);
    QTest::addRow("raster 1 follows every pixel") << 1 << QPoint(3, 1) << QPoint(11, 9);
    QTest::addRow("raster 16") << 16 << QPoint(20, 0) << QPoint(16, 8);
    // After snapping, the position is clamped so the element stays inside the band: 8 + 900 stops
    // at 700 - 100 = 600 on the right, and 8 + 300 stops at 60 - 20 = 40 at the bottom.
    QTest::addRow("past the right edge") << 4 << QPoint(900, 0) << QPoint(600, 8);
    QTest::addRow("past the bottom") << 4 << QPoint(0, 300) << QPoint(8, 40);
    QTest::addRow("past the top left") << 4 << QPoint(-50, -50) << QPoint(0, 0);
}

void TestDesignGeometry::moving()
{
    QFETCH(int, raster);
    QFETCH(QPoint, shift);
    QFETCH(QPoint, topLeft);

    const QRect start(8, 8, 100, 20);
    const Drag drag{DragHandle::Move, QPoint(50, 18), start};
    // The drag carries the press point and the start rectangle, and the new mouse position is the
    // press point plus the shift.
    const QRect moved = draggedGeometry(drag, start, drag.press + shift, raster, QSize(700, 60));
    QCOMPARE(moved.topLeft(), topLeft);
    QCOMPARE(moved.size(), start.size());
}

void TestDesignGeometry::movingFollowsTheMouse()
{
    // Step by step the element keeps up with the mouse, a raster step behind at most.
    const QRect start(8, 8, 100, 20);
    const Drag drag{DragHandle::Move, QPoint(50, 18), start};
    QRect current = start;
    // Each call gets the previous result as current geometry but the same drag; had the 1-pixel
    // steps been snapped against the current rectangle they would round away and leave the element
    // at 8, so the expected 48 = 8 + 40 shows the offset is measured from the press point.
    for (int x = 1; x <= 40; ++x)
        current = draggedGeometry(drag, current, drag.press + QPoint(x, 0), 4, QSize(700, 60));
    QCOMPARE(current.left(), 48);
}

void TestDesignGeometry::edges_data()
{
    QTest::addColumn<DragHandle>("handle");
    QTest::addColumn<QPoint>("shift");
    QTest::addColumn<QRect>("result");

    // An element of 100 x 20 at (40, 10) on a band of 200 x 50; edges do not snap.
    QTest::addRow("right edge wider") << DragHandle::Right << QPoint(13, 0) << QRect(40, 10, 113, 20);
    // Edges follow the mouse pixel for pixel and stop at the band: a right edge pushed 300 pixels
    // ends at the band's width of 200, giving a width of 160.
    QTest::addRow("right edge stops at the band") << DragHandle::Right << QPoint(300, 0) << QRect(40, 10, 160, 20);
    QTest::addRow("right edge never below 8") << DragHandle::Right << QPoint(-300, 0) << QRect(40, 10, 8, 20);
    // Dragging the left or top edge moves that side and keeps the opposite one in place: the left
    // edge goes to 40 - 7 = 33, so the width becomes 140 - 33 = 107.
    QTest::addRow("left edge, right stays") << DragHandle::Left << QPoint(-7, 0) << QRect(33, 10, 107, 20);
    QTest::addRow("left edge not below 0") << DragHandle::Left << QPoint(-90, 0) << QRect(0, 10, 140, 20);
    // At the minimum of 8 the dragged edge stops against the fixed one, so a left edge dragged 200
    // right ends at 140 - 8 = 132, and a top edge dragged 30 down ends at 30 - 8 = 22.
    QTest::addRow("left edge never below 8") << DragHandle::Left << QPoint(200, 0) << QRect(132, 10, 8, 20);
    QTest::addRow("top edge") << DragHandle::Top << QPoint(0, -3) << QRect(40, 7, 100, 23);
    QTest::addRow("top edge never below 8") << DragHandle::Top << QPoint(0, 30) << QRect(40, 22, 100, 8);
    QTest::addRow("bottom edge stops at the band") << DragHandle::Bottom << QPoint(0, 90) << QRect(40, 10, 100, 40);
    QTest::addRow("bottom-right corner") << DragHandle::BottomRight << QPoint(5, 5) << QRect(40, 10, 105, 25);
    QTest::addRow("top-left corner") << DragHandle::TopLeft << QPoint(-5, -5) << QRect(35, 5, 105, 25);
    // A corner combines its two edges, so the same shift (5, 5) makes the top-right corner lower
    // the top and shrink the height to 15, while the bottom-left corner moves the left side in and
    // shrinks the width to 95.
    QTest::addRow("top-right corner") << DragHandle::TopRight << QPoint(5, 5) << QRect(40, 15, 105, 15);
    QTest::addRow("bottom-left corner") << DragHandle::BottomLeft << QPoint(5, 5) << QRect(45, 10, 95, 25);
}

void TestDesignGeometry::edges()
{
    QFETCH(DragHandle, handle);
    QFETCH(QPoint, shift);
    QFETCH(QRect, result);

    const QRect start(40, 10, 100, 20);
    const Drag drag{handle, QPoint(60, 15), start};
    // Raster 4 is passed, yet the 13-pixel widening comes back exact, which is what "edges do not
    // snap" rests on.
    QCOMPARE(draggedGeometry(drag, start, drag.press + shift, 4, QSize(200, 50)), result);
}

void TestDesignGeometry::keys_data()
{
    QTest::addColumn<QRect>("geometry");
    QTest::addColumn<bool>("resize");
    QTest::addColumn<ArrowKey>("key");
    QTest::addColumn<QRect>("result");

    // On a band of 200 x 50.
    QTest::addRow("Ctrl+Right") << QRect(10, 10, 50, 20) << false << ArrowKey::Right << QRect(11, 10, 50, 20);
    // A key move steps one pixel, and leaves the element in place when that step would take it
    // past the left, top, right or bottom of the 200 x 50 band.
    QTest::addRow("Ctrl+Left at 0") << QRect(0, 10, 50, 20) << false << ArrowKey::Left << QRect(0, 10, 50, 20);
    QTest::addRow("Ctrl+Up at 0") << QRect(10, 0, 50, 20) << false << ArrowKey::Up << QRect(10, 0, 50, 20);
    QTest::addRow("Ctrl+Right at the band's edge")
        << QRect(150, 10, 50, 20) << false << ArrowKey::Right << QRect(150, 10, 50, 20);
    QTest::addRow("Ctrl+Down at the band's foot")
        << QRect(10, 30, 50, 20) << false << ArrowKey::Down << QRect(10, 30, 50, 20);
    // An element already reaching past the band's right edge, at 170 + 50 = 220, may still step
    // left, so only steps that go further out are blocked.
    QTest::addRow("Ctrl+Left brings an element off the band back")
        << QRect(170, 10, 50, 20) << false << ArrowKey::Left << QRect(169, 10, 50, 20);
    // Resizing keeps the top-left corner and changes only width or height by one: Up shrinks the
    // height and Down grows it. Sizes stop at 8 below, the width at 1000 above and the height at
    // 500 above.
    QTest::addRow("Shift+Left on 9 pixels") << QRect(10, 10, 9, 20) << true << ArrowKey::Left << QRect(10, 10, 8, 20);
    QTest::addRow("Shift+Left on 8 pixels") << QRect(10, 10, 8, 20) << true << ArrowKey::Left << QRect(10, 10, 8, 20);
    QTest::addRow("Shift+Right at 1000") << QRect(10, 10, 1000, 20) << true << ArrowKey::Right
                                         << QRect(10, 10, 1000, 20);
    QTest::addRow("Shift+Up lowers") << QRect(10, 10, 50, 20) << true << ArrowKey::Up << QRect(10, 10, 50, 19);
    QTest::addRow("Shift+Down raises") << QRect(10, 10, 50, 20) << true << ArrowKey::Down << QRect(10, 10, 50, 21);
    QTest::addRow("Shift+Down at 500") << QRect(10, 10, 50, 500) << true << ArrowKey::Down << QRect(10, 10, 50, 500);
    QTest::addRow("Shift+Up at 8") << QRect(10, 10, 50, 8) << true << ArrowKey::Up << QRect(10, 10, 50, 8);
}

void TestDesignGeometry::keys()
{
    QFETCH(QRect, geometry);
    QFETCH(bool, resize);
    QFETCH(ArrowKey, key);
    QFETCH(QRect, result);

    // Only the move takes the band size; resizing by key is held to its own limits.
    QCOMPARE(resize ? resizedByKey(geometry, key) : movedByKey(geometry, key, QSize(200, 50)), result);
}

void TestDesignGeometry::margins_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("pixels");
    QTest::addColumn<QString>("shown");

    // The rows fix 3.8 pixels per millimetre, with halves going to the even neighbour: 12.5 mm is
    // 47.5 and gives 48, and 7.5 mm is 28.5 and gives 28. The text is shown back from the pixels
    // with a decimal comma, so 48 becomes 12,63 mm.
    QTest::addRow("12,5 mm: halves to even") << "12,5 mm" << 48 << "12,63 mm";
    QTest::addRow("10 mm") << "10 mm" << 38 << "10,00 mm";
    QTest::addRow("point as separator") << "7.5" << 28 << "7,37 mm";
    // Parsing takes the leading number and stops there, so " 15 20 mm" gives 15. Text before the
    // number, an empty entry or a negative value gives 0, and 1e300 is capped at 10000 mm, that is
    // 38000 pixels.
    QTest::addRow("blank inside") << " 15 20 mm" << 57 << "15,00 mm";
    QTest::addRow("text before the number") << "etwa 5" << 0 << "0,00 mm";
    QTest::addRow("empty") << "" << 0 << "0,00 mm";
    QTest::addRow("negative") << "-5 mm" << 0 << "0,00 mm";
    QTest::addRow("huge") << "1e300" << 38000 << "10000,00 mm";
}

void TestDesignGeometry::margins()
{
    QFETCH(QString, text);
    QFETCH(int, pixels);
    QFETCH(QString, shown);

    // Pixels are the common value: the text is parsed to millimetres and converted, and marginText
    // renders those pixels, so the shown text carries the rounding rather than the typed value.
    QCOMPARE(millimetresToPixels(marginMillimetres(text)), pixels);
    QCOMPARE(marginText(pixels), shown);
}

QTEST_GUILESS_MAIN(TestDesignGeometry)
#include "TestDesignGeometry.moc"
