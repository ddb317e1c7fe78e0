/*
 * Checks the csp2 framing helpers against fixed bytes and against the ScannerEmulator. As built
 * here, a frame has three header bytes, the payload, a zero end byte when there is payload, and
 * two CRC bytes. requestLength and replyLength read the total size from the first three bytes,
 * hasValidCrc checks the CRC, and hasExpectedPayload matches a reply to the operation. Time stamps
 * and clock bytes are converted in both directions, and clockBytes gives no value for years it
 * cannot hold.
 */
#include "scanner/Csp2Link.h"
#include "scanner/Csp2Protocol.h"
#include "scanner/emu/ScannerEmulator.h"

#include <QTest>

using namespace tekvora::scanner;

Q_DECLARE_METATYPE(tekvora::scanner::csp2::Opcode)

class TestCsp2Protocol : public QObject
{
    Q_OBJECT

private slots:
    void crcCheckValue();
    void requestFrames();
    void emulatorRepliesFollowTheFrameRule_data();
    void emulatorRepliesFollowTheFrameRule();
    void replyOfAnotherLengthIsRefused();
    void timeStampText_data();
    void timeStampText();
    void clockBytes_data();
    void clockBytes();
};

void TestCsp2Protocol::crcCheckValue()
{
    // appendCrc adds two bytes, and the fixed expected value pins both the CRC and its byte order.
    QByteArray frame = QByteArray::fromHex("010200");
    csp2::appendCrc(frame);
    QCOMPARE(frame.toHex(), QByteArray("0102009fde"));
    QVERIFY(csp2::hasValidCrc(frame));
    // Changing one byte after the CRC was computed must make the check fail.
    frame[1] = 0x03;
    QVERIFY(!csp2::hasValidCrc(frame));
}

void TestCsp2Protocol::requestFrames()
{
    QCOMPARE(csp2::requestFrame(csp2::Opcode::Interrogate).toHex(), QByteArray("0102009fde"));
    const QByteArray setClock = csp2::requestFrame(csp2::Opcode::SetClock, QByteArray::fromHex("3b3b171f0c63"));
    // 3 header bytes, 6 payload bytes, the zero end byte and 2 CRC bytes: 3 + 6 + 1 + 2 = 12.
    QCOMPARE(setClock.left(10).toHex(), QByteArray("0902063b3b171f0c6300"));
    QCOMPARE(setClock.size(), 12);
    // Three bytes are enough to know the whole length. With only two the length is unknown and -1
    // comes back.
    QCOMPARE(csp2::requestLength(setClock.left(3)), 12);
    QCOMPARE(csp2::requestLength(setClock.left(2)), -1);
}

void TestCsp2Protocol::emulatorRepliesFollowTheFrameRule_data()
{
    QTest::addColumn<csp2::Opcode>("opcode");
    QTest::addColumn<QByteArray>("payload");
    QTest::addColumn<int>("lengthByte");
    QTest::addColumn<int>("size");

    // 0x11 is 17 payload bytes, so 3 + 17 + 1 + 2 = 23. Replies without payload are 3 + 2 = 5
    // bytes.
    QTest::addRow("interrogate") << csp2::Opcode::Interrogate << QByteArray() << 0x11 << 23;
    QTest::addRow("clear memory") << csp2::Opcode::ClearMemory << QByteArray() << 0 << 5;
    QTest::addRow("power down") << csp2::Opcode::PowerDown << QByteArray() << 0 << 5;
    QTest::addRow("set clock") << csp2::Opcode::SetClock << QByteArray::fromHex("3b3b171f0c63") << 6 << 12;
    QTest::addRow("get clock") << csp2::Opcode::GetClock << QByteArray() << 6 << 12;
}

void TestCsp2Protocol::emulatorRepliesFollowTheFrameRule()
{
    QFETCH(csp2::Opcode, opcode);
    QFETCH(QByteArray, payload);
    QFETCH(int, lengthByte);
    QFETCH(int, size);

    emu::ScannerEmulator emulator;
    // feed() takes raw request bytes and returns the emulator's reply bytes.
    const QByteArray reply = emulator.feed(csp2::requestFrame(opcode, payload));
    QCOMPARE(reply.size(), size);
    QCOMPARE(reply.left(3), QByteArray("\x06\x02") + char(lengthByte));
    if (lengthByte > 0)
        QCOMPARE(reply.at(3 + lengthByte), '\0');
    QVERIFY(csp2::hasValidCrc(reply));
    // Read as the link reads it: by the length byte, then checked against the operation.
    QCOMPARE(csp2::replyLength(opcode, reply.left(3)), size);
    QVERIFY(csp2::hasExpectedPayload(opcode, reply));
}

void TestCsp2Protocol::replyOfAnotherLengthIsRefused()
{
    const QByteArray clockReply = csp2::replyFrame(QByteArray(csp2::kClockLength, '\1'));
    QVERIFY(csp2::hasExpectedPayload(csp2::Opcode::GetClock, clockReply));
    // The frame is valid, but interrogate and clear expect other payloads, so both refuse it.
    QVERIFY(!csp2::hasExpectedPayload(csp2::Opcode::Interrogate, clockReply));
    QVERIFY(!csp2::hasExpectedPayload(csp2::Opcode::ClearMemory, clockReply));
    // The end byte is replaced by 1 and the CRC recomputed, so only the missing end mark can cause
    // the refusal.
    QByteArray noEndMark = clockReply.left(3 + csp2::kClockLength) + '\1';
    csp2::appendCrc(noEndMark);
    QVERIFY(!csp2::hasExpectedPayload(csp2::Opcode::GetClock, noEndMark));
}

void TestCsp2Protocol::timeStampText_data()
{
    QTest::addColumn<QDateTime>("time");
    QTest::addColumn<QString>("text");

    // Hour 0 prints as 12 AM and hour 12 as 12 PM, and the year keeps only two digits, so 2063
    // prints as 63.
    QTest::addRow("midnight") << QDateTime({2024, 3, 5}, {0, 0, 0}) << "12:00:00 AM 03/05/24";
    QTest::addRow("just after midnight") << QDateTime({2024, 3, 5}, {0, 30, 15}) << "12:30:15 AM 03/05/24";
    QTest::addRow("before noon") << QDateTime({2024, 3, 5}, {11, 59, 59}) << "11:59:59 AM 03/05/24";
    QTest::addRow("noon") << QDateTime({2024, 3, 5}, {12, 0, 0}) << "12:00:00 PM 03/05/24";
    QTest::addRow("afternoon") << QDateTime({2024, 12, 31}, {13, 7, 9}) << "01:07:09 PM 12/31/24";
    QTest::addRow("before midnight") << QDateTime({2063, 1, 1}, {23, 59, 59}) << "11:59:59 PM 01/01/63";
}

void TestCsp2Protocol::timeStampText()
{
    QFETCH(QDateTime, time);
    QFETCH(QString, text);
    // packTimeStamp turns a QDateTime into the 4-byte stamp that csp2TimeStamp2Str prints.
    QCOMPARE(Csp2Link::csp2TimeStamp2Str(csp2::packTimeStamp(time)), text);
}

void TestCsp2Protocol::clockBytes_data()
{
    QTest::addColumn<QDateTime>("time");
    QTest::addColumn<QByteArray>("bytes");

    // The rows pin the byte layout for valid times, and those outside 2000 to 2255 give no bytes.
    QTest::addRow("last second of 2099") << QDateTime({2099, 12, 31}, {23, 59, 59})
                                         << QByteArray::fromHex("3b3b171f0c63");
    QTest::addRow("first of 2000") << QDateTime({2000, 1, 1}, {0, 0, 0}) << QByteArray::fromHex("000000010100");
    QTest::addRow("last year that fits") << QDateTime({2255, 6, 1}, {8, 0, 0}) << QByteArray::fromHex("0000080106ff");
    QTest::addRow("before 2000") << QDateTime({1999, 12, 31}, {23, 59, 59}) << QByteArray();
    QTest::addRow("after 2255") << QDateTime({2256, 1, 1}, {0, 0, 0}) << QByteArray();
}

void TestCsp2Protocol::clockBytes()
{
    QFETCH(QDateTime, time);
    QFETCH(QByteArray, bytes);
    const auto result = csp2::clockBytes(time);
    // value_or turns a missing value into an empty array, matching the empty expected bytes. A
    // value that exists must convert back to the same time.
    QCOMPARE(result.value_or(QByteArray()), bytes);
    if (result)
        QCOMPARE(csp2::clockTime(*result), time);
}

QTEST_GUILESS_MAIN(TestCsp2Protocol)
#include "TestCsp2Protocol.moc"
