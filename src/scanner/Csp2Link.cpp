/*
 * Runs the scanner operations over a serial port, each as one request and reply exchange through
 * transact(). transact() sends the request frame and calls receive(), which gathers bytes until
 * csp2::replyLength() says the reply is whole, then checks it for NAK, framing, CRC and the
 * payload the operation expects. csp2Init() must come first, since it opens the port that every
 * other operation needs; until then they return NotOpen. The device id, the records of the last
 * read and the status byte are kept between calls.
 */
#include "scanner/Csp2Link.h"

#include "scanner/ScannerTexts.h"

namespace tekvora::scanner {

using csp2::Opcode;

namespace {
// Nothing the scanner sends comes near this; a longer stream is noise.
constexpr qsizetype kMaxReplyBytes = 1 << 20;
} // namespace

// Clears the id and records of any earlier run first, so a failed open or interrogation leaves
// none of them behind.
int Csp2Link::csp2Init(const QString &devicePath)
{
    m_deviceId.clear();
    m_packets.clear();
    m_port.setPortName(devicePath);
    // A permission error gets its own result, AccessDenied; any other open failure is OpenFailed.
    if (!m_port.open(QIODevice::ReadWrite))
        return m_port.error() == QSerialPort::PermissionError ? AccessDenied : OpenFailed;
    // A pseudo-terminal ignores parity and refuses DTR; a real port takes both.
    m_port.setBaudRate(QSerialPort::Baud9600);
    m_port.setDataBits(QSerialPort::Data8);
    m_port.setParity(QSerialPort::OddParity);
    m_port.setStopBits(QSerialPort::OneStop);
    m_port.setFlowControl(QSerialPort::NoFlowControl);
    m_port.setDataTerminalReady(true);
    // Drops errors and bytes left over from opening, so the first reply is read from an empty
    // input buffer.
    m_port.clearError();
    m_port.clear();

    QByteArray reply;
    const int result = transact(Opcode::Interrogate, {}, reply);
    // On any failed interrogation the port is closed again, and later operations then return
    // NotOpen.
    if (result != Ok) {
        m_port.close();
        return result;
    }
    // The interrogate reply is ACK, STX, length byte, then the payload, so the status byte is at
    // index 3 and the device id follows it.
    m_status = quint8(reply.at(3));
    m_deviceId = reply.mid(4, csp2::kDeviceIdLength);
    return Ok;
}

int Csp2Link::csp2ReadData()
{
    m_packets.clear();
    QByteArray reply;
    const int result = transact(Opcode::GetBarcodes, {}, reply);
    if (result != Ok)
        return result;
    // The barcode reply has no length byte, so the device id starts at index 2.
    m_deviceId = reply.mid(2, csp2::kDeviceIdLength);
    qsizetype pos = 2 + csp2::kDeviceIdLength;
    // Each record starts with its length byte. The loop stops at the zero length byte, which
    // receive() has already found inside the truncated reply, so every index read lies in range. A
    // record of length 12 is taken as 13 bytes, and the next length byte is 13 bytes on.
    for (int length = quint8(reply.at(pos)); length > 0; length = quint8(reply.at(pos))) {
        m_packets.append(reply.mid(pos, length + 1));
        pos += length + 1;
    }
    return int(m_packets.size());
}

QByteArray Csp2Link::csp2GetPacket(int index) const
{
    return m_packets.value(index);
}

QString Csp2Link::csp2GetCodeType(quint8 codeType)
{
    // Code types other than Code 39 are shown only by their number, for example "Code 7".
    return codeType == csp2::kSymbologyCode39 ? QStringLiteral("Code 39") : QStringLiteral("Code %1").arg(codeType);
}

QString Csp2Link::csp2TimeStamp2Str(const QByteArray &stamp)
{
    return csp2::timeStampText(stamp);
}

int Csp2Link::csp2ClearData()
{
    QByteArray reply;
    return transact(Opcode::ClearMemory, {}, reply);
}

std::optional<QByteArray> Csp2Link::csp2GetTime()
{
    QByteArray reply;
    if (transact(Opcode::GetClock, {}, reply) != Ok)
        return std::nullopt;
    return reply.mid(3, csp2::kClockLength);
}

int Csp2Link::csp2SetTime(const QByteArray &clock)
{
    QByteArray reply;
    return transact(Opcode::SetClock, clock, reply);
}

int Csp2Link::csp2Restore()
{
    m_port.close();
    return Ok;
}

int Csp2Link::transact(Opcode opcode, const QByteArray &payload, QByteArray &reply)
{
    if (!m_port.isOpen())
        return NotOpen;
    const QByteArray request = csp2::requestFrame(opcode, payload);
    // Only a bad CRC leads to another try, so with crcRetries 3 the request goes out at most four
    // times. Every other failure ends the exchange at once.
    for (int attempt = 0; attempt <= m_timing.crcRetries; ++attempt) {
        // Bytes left from an earlier, broken reply are thrown away, so they do not run into the
        // next one.
        m_port.clear(QSerialPort::Input);
        m_port.write(request);
        m_port.waitForBytesWritten(m_timing.firstByteMs);
        QByteArray received;
        const int result = receive(opcode, received);
        if (result != Ok)
            return result;
        if (received.size() == 1 && received.at(0) == csp2::kNak)
            return Refused;
        // Five bytes is the shortest frame that carries a CRC: ACK, STX, length byte and two CRC
        // bytes.
        if (received.size() < 5 || received.at(0) != csp2::kAck || received.at(1) != csp2::kStx)
            return Garbled;
        if (csp2::hasValidCrc(received)) {
            // A reply read whole by the frame rule that still is not this operation's is out of step.
            if (!csp2::hasExpectedPayload(opcode, received))
                return Garbled;
            reply = received;
            return Ok;
        }
    }
    // Reached only when every attempt had a CRC mismatch.
    return BadCrc;
}

// The first wait uses firstByteMs, and every later wait the shorter gapMs. Anything past the
// length the frame rule gives is cut off. A first byte that is neither ACK nor NAK, or more than 1
// MiB of data, is Garbled.
int Csp2Link::receive(Opcode opcode, QByteArray &received)
{
    int timeout = m_timing.firstByteMs;
    for (;;) {
        const int expected = csp2::replyLength(opcode, received);
        if (expected > 0 && received.size() >= expected) {
            received.truncate(expected);
            return Ok;
        }
        if (received.size() > kMaxReplyBytes
            || (!received.isEmpty() && received.at(0) != csp2::kAck && received.at(0) != csp2::kNak))
            return Garbled;
        // A time-out before any byte arrived is NoReply. A time-out after part of a reply is
        // Incomplete.
        if (!m_port.waitForReadyRead(timeout))
            return received.isEmpty() ? NoReply : Incomplete;
        received += m_port.readAll();
        timeout = m_timing.gapMs;
    }
}

// Ok and any value that is not a known result give an empty text.
QString Csp2Link::linkErrorText(int result)
{
    switch (result) {
    case OpenFailed:
        return texts::portNotOpened;
    case NoReply:
        return texts::noReply;
    case BadCrc:
        return texts::replyCorrupted;
    case Incomplete:
        return texts::replyIncomplete;
    case Refused:
        return texts::requestRefused;
    case Garbled:
        return texts::replyGarbled;
    case NotOpen:
        return texts::linkNotOpen;
    case AccessDenied:
        return texts::portAccessDenied;
    default:
        return {};
    }
}

} // namespace tekvora::scanner
