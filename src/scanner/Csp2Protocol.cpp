/*
 * Builds and checks the byte frames of the scanner link and converts its clock and time-stamp
 * formats. Requests and replies share one frame layout: a first byte, STX, a length byte, the
 * payload with a zero byte after it when it is not empty, and a two-byte CRC over everything
 * before. replyLength() tells a receiver when a reply is whole, reading the barcode reply by its
 * records because it has no length byte. hasExpectedPayload() then checks a whole reply against
 * the operation that asked for it.
 */
#include "scanner/Csp2Protocol.h"

namespace tekvora::scanner::csp2 {

// Starts at 0xFFFF, shifts each byte in from the low bit with the reflected polynomial 0xA001, and
// inverts the result at the end.
quint16 crc16(const QByteArray &bytes)
{
    quint16 crc = 0xFFFF;
    for (const char byte : bytes) {
        crc ^= quint8(byte);
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc & 1) ? quint16((crc >> 1) ^ 0xA001) : quint16(crc >> 1);
    }
    return quint16(~crc);
}

void appendCrc(QByteArray &frame)
{
    const quint16 crc = crc16(frame);
    frame.append(char(crc >> 8));
    frame.append(char(crc & 0xFF));
}

bool hasValidCrc(const QByteArray &frame)
{
    // Three bytes is the least that leaves at least one byte in front of the two CRC bytes.
    if (frame.size() < 3)
        return false;
    const quint16 crc = crc16(frame.left(frame.size() - 2));
    return quint8(frame.at(frame.size() - 2)) == (crc >> 8) && quint8(frame.at(frame.size() - 1)) == (crc & 0xFF);
}

namespace {

constexpr int kHeaderLength = 3; // first byte, STX, length byte
constexpr int kCrcLength = 2;

// Only the low five bits of the payload size go into the length byte. An empty payload gets no
// zero byte, so an empty request is 5 bytes: first byte, STX, 00 and the CRC.
QByteArray frame(char first, const QByteArray &payload)
{
    QByteArray bytes;
    bytes.append(first);
    bytes.append(kStx);
    bytes.append(char(payload.size() & 0x1F));
    bytes.append(payload);
    if (!payload.isEmpty())
        bytes.append('\0');
    appendCrc(bytes);
    return bytes;
}

int payloadLength(const QByteArray &bytes)
{
    // Only the low five bits of the length byte count, matching frame().
    return quint8(bytes.at(2)) & 0x1F;
}

int frameLength(const QByteArray &received)
{
    if (received.size() < kHeaderLength)
        return -1;
    const int payload = payloadLength(received);
    // For the 17-byte interrogate payload this gives 3 + 17 + 1 + 2 = 23 bytes in all.
    return kHeaderLength + payload + (payload > 0 ? 1 : 0) + kCrcLength;
}

// ACK, STX, device id, records up to the zero length byte, CRC.
int barcodeReplyLength(const QByteArray &received)
{
    // Records begin after ACK, STX and the 8-byte device id, at index 10. With a single 12-byte
    // record, the zero length byte is at index 23, so the reply is 23 + 1 + 2 = 26 bytes. The
    // result stays -1 until that zero byte has arrived.
    qsizetype pos = 2 + kDeviceIdLength;
    while (pos < received.size()) {
        const int length = quint8(received.at(pos));
        if (length == 0)
            return int(pos + 1 + kCrcLength);
        pos += 1 + length;
    }
    return -1;
}

} // namespace

QByteArray requestFrame(Opcode opcode, const QByteArray &payload)
{
    return frame(char(opcode), payload);
}

int requestLength(const QByteArray &received)
{
    return frameLength(received);
}

QByteArray replyFrame(const QByteArray &payload)
{
    return frame(kAck, payload);
}

// PowerDown is not sent by the link, but its reply still has a known payload length of 0.
int replyPayloadLength(Opcode opcode)
{
    switch (opcode) {
    case Opcode::Interrogate:
        return kInterrogatePayloadLength;
    case Opcode::ClearMemory:
    case Opcode::PowerDown:
        return 0;
    case Opcode::SetClock:
    case Opcode::GetClock:
        return kClockLength;
    case Opcode::GetBarcodes:
        break;
    }
    return -1;
}

int replyLength(Opcode opcode, const QByteArray &received)
{
    if (received.isEmpty())
        return -1;
    // A NAK counts as a whole reply as soon as its one byte is there, whatever the operation.
    if (received.at(0) == kNak)
        return 1;
    return opcode == Opcode::GetBarcodes ? barcodeReplyLength(received) : frameLength(received);
}

bool hasExpectedPayload(Opcode opcode, const QByteArray &reply)
{
    const int expected = replyPayloadLength(opcode);
    // The barcode reply has no fixed length, so only its CRC and the record walk vouch for it.
    if (expected < 0)
        return true;
    // A reply must be exactly one frame long and carry this operation's payload length. For the
    // clock that is 3 + 6 + 1 + 2 = 12 bytes, with the zero byte at index 9.
    if (reply.size() != frameLength(reply) || payloadLength(reply) != expected)
        return false;
    return expected == 0 || reply.at(kHeaderLength + expected) == '\0';
}

std::optional<QByteArray> clockBytes(const QDateTime &time)
{
    const QDate date = time.date();
    const QTime clock = time.time();
    // The year is stored as an offset from 2000 in one byte, so only 2000 to 2255 fit.
    if (!date.isValid() || !clock.isValid() || date.year() < 2000 || date.year() > 2255)
        return std::nullopt;
    QByteArray bytes;
    bytes.append(char(clock.second()));
    bytes.append(char(clock.minute()));
    bytes.append(char(clock.hour()));
    bytes.append(char(date.day()));
    bytes.append(char(date.month()));
    bytes.append(char(date.year() - 2000));
    return bytes;
}

QDateTime clockTime(const QByteArray &bytes)
{
    // Any length other than 6 gives an invalid date-time. So does a day, month or time that QDate
    // or QTime rejects.
    if (bytes.size() != kClockLength)
        return {};
    const auto at = [&](int i) { return int(quint8(bytes.at(i))); };
    const QDate date(at(5) + 2000, at(4), at(3));
    const QTime clock(at(2), at(1), at(0));
    if (!date.isValid() || !clock.isValid())
        return {};
    return QDateTime(date, clock);
}

QByteArray packTimeStamp(const QDateTime &time)
{
    const QDate date = time.date();
    const QTime clock = time.time();
    // The bit layout is: year offset in bits 0 to 5, clamped to 0..63; month in 6 to 9; day in 10
    // to 14; hour in 15 to 19; minute in 20 to 25; second in 26 to 31. The high byte comes first.
    const quint32 value = quint32(qBound(0, date.year() - 2000, 63)) | quint32(date.month()) << 6
                          | quint32(date.day()) << 10 | quint32(clock.hour()) << 15 | quint32(clock.minute()) << 20
                          | quint32(clock.second()) << 26;
    QByteArray stamp;
    for (int shift = 24; shift >= 0; shift -= 8)
        stamp.append(char((value >> shift) & 0xFF));
    return stamp;
}

QString timeStampText(const QByteArray &stamp)
{
    // Any length other than 4 gives an empty text.
    if (stamp.size() != 4)
        return {};
    quint32 value = 0;
    for (const char byte : stamp)
        value = value << 8 | quint8(byte);
    const int year = value & 0x3F;
    const int month = (value >> 6) & 0x0F;
    const int day = (value >> 10) & 0x1F;
    const int hour = (value >> 15) & 0x1F;
    const int minute = (value >> 20) & 0x3F;
    const int second = (value >> 26) & 0x3F;
    // Hour 0 reads as 12 AM, 12 as 12 PM, and 13 as 1 PM. The year is printed as its two-digit
    // offset from 2000.
    const int hour12 = hour % 12 == 0 ? 12 : hour % 12;
    return QString::asprintf("%02d:%02d:%02d %s %02d/%02d/%02d", hour12, minute, second, hour < 12 ? "AM" : "PM", month,
                             day, year);
}

} // namespace tekvora::scanner::csp2
