/*
 * Emulates the scanner's side of the csp2 request and reply exchange. feed collects incoming
 * bytes, cuts out complete requests, checks their CRC and lets answer build replies from the
 * device id, clock, battery flag and stored barcodes. A selectable Fault distorts or withholds
 * replies, to exercise the link's error handling. feed and every setter and accessor take m_mutex,
 * so another thread can configure the emulator while it serves requests.
 */
#include "scanner/emu/ScannerEmulator.h"

#include <QFile>
#include <QTextStream>

namespace tekvora::scanner::emu {

using csp2::Opcode;

namespace {

// Sent as it is after the device id in every Interrogate reply.
const QByteArray kFirmware = QByteArrayLiteral("RBBV0216");
// replyDelayMs returns this delay only under Fault::Slow.
constexpr int kSlowDelayMs = 4000;

} // namespace

std::optional<Fault> faultFromName(const QString &name)
{
    // Names match exactly and case-sensitively; any other name yields nullopt.
    static const QList<std::pair<QString, Fault>> kNames{
        {QStringLiteral("none"), Fault::None},     {QStringLiteral("silent"), Fault::Silent},
        {QStringLiteral("crc"), Fault::Crc},       {QStringLiteral("short"), Fault::Short},
        {QStringLiteral("slow"), Fault::Slow},     {QStringLiteral("negative"), Fault::Negative},
        {QStringLiteral("length"), Fault::Length},
    };
    for (const auto &[text, fault] : kNames)
        if (text == name)
            return fault;
    return std::nullopt;
}

ScannerEmulator::ScannerEmulator()
    : m_deviceId(QByteArray::fromHex("0000000012345678")), m_clockSet(QDateTime::currentDateTime())
{
    m_sinceSet.start();
}

QByteArray ScannerEmulator::feed(const QByteArray &bytes)
{
    std::lock_guard lock(m_mutex);
    m_pending += bytes;
    QByteArray replies;
    for (;;) {
        // A negative length, or a request not yet complete, ends the loop and leaves the bytes in
        // m_pending for the next feed. Several complete requests in one call give their replies
        // joined together.
        const int length = csp2::requestLength(m_pending);
        if (length < 0 || m_pending.size() < length)
            break;
        const QByteArray request = m_pending.left(length);
        m_pending.remove(0, length);
        // A CRC failure clears the whole buffer, including the bytes of any requests that followed
        // in the same chunk.
        if (csp2::hasValidCrc(request))
            replies += answer(request);
        else
            m_pending.clear(); // out of step: start afresh with the next request
    }
    return replies;
}

int ScannerEmulator::replyDelayMs() const
{
    std::lock_guard lock(m_mutex);
    return m_fault == Fault::Slow ? kSlowDelayMs : 0;
}

QByteArray ScannerEmulator::answer(const QByteArray &request)
{
    const auto opcode = Opcode(quint8(request.at(0)));
    // Silent returns nothing for every opcode, before any state change.
    if (m_fault == Fault::Silent)
        return {};
    // Negative still answers Interrogate normally, so the device can be identified while it
    // refuses everything else with a single NAK.
    if (m_fault == Fault::Negative && opcode != Opcode::Interrogate)
        return QByteArray(1, csp2::kNak);

    QByteArray reply;
    switch (opcode) {
    case Opcode::Interrogate:
        // The payload is one status byte, then the device id and kFirmware.
        reply = framedReply(char(m_batteryLow ? csp2::kStatusBatteryLow : csp2::kStatusOk) + m_deviceId + kFirmware);
        break;
    case Opcode::ClearMemory:
    case Opcode::PowerDown:
        reply = framedReply({});
        break;
    case Opcode::GetBarcodes:
        reply = barcodeReply();
        break;
    case Opcode::SetClock: {
        const QByteArray bytes = request.mid(3, csp2::kClockLength);
        const QDateTime time = csp2::clockTime(bytes);
        // The clock bytes start at offset 3. The request must be exactly those bytes plus three
        // before and three after, and they must decode to a valid time; otherwise the reply is a
        // NAK.
        if (request.size() != 3 + csp2::kClockLength + 3 || !time.isValid())
            return QByteArray(1, csp2::kNak);
        reply = framedReply(bytes);
        break;
    }
    case Opcode::GetClock:
        // If no clock bytes can be made for the current time, kClockLength zero bytes are sent
        // instead.
        reply = framedReply(csp2::clockBytes(clockLocked()).value_or(QByteArray(csp2::kClockLength, '\0')));
        break;
    default:
        return QByteArray(1, csp2::kNak);
    }

    switch (m_fault) {
    case Fault::Crc:
        // Flips bits in the last byte, so the reply fails its CRC check.
        reply.back() = char(reply.back() ^ 0x5A);
        break;
    case Fault::Short:
        // Short returns half the reply at once and leaves the state unchanged.
        reply.truncate(reply.size() / 2);
        return reply;
    default:
        break;
    }
    // Only a reply the link can accept may change the scanner's state.
    if (m_fault == Fault::None) {
        if (opcode == Opcode::ClearMemory)
            m_barcodes.clear();
        if (opcode == Opcode::SetClock) {
            m_clockSet = csp2::clockTime(request.mid(3, csp2::kClockLength));
            m_sinceSet.start();
        }
    }
    return reply;
}

QByteArray ScannerEmulator::framedReply(QByteArray payload) const
{
    // The extra zero byte makes the payload one byte longer than the correct reply.
    if (m_fault == Fault::Length)
        payload.append('\0');
    return csp2::replyFrame(payload);
}

QByteArray ScannerEmulator::barcodeReply() const
{
    // The one reply without a length byte: the id and the records follow ACK and STX directly.
    QByteArray reply;
    reply.append(csp2::kAck);
    reply.append(csp2::kStx);
    reply.append(m_deviceId);
    for (const StoredBarcode &barcode : m_barcodes) {
        // Capping the code at 250 bytes keeps code.size() + 5 at most 255, so the record length
        // fits its single byte.
        const QByteArray code = barcode.code.left(250);
        reply.append(char(code.size() + 5));
        reply.append(char(csp2::kSymbologyCode39));
        reply.append(code);
        reply.append(csp2::packTimeStamp(barcode.time));
    }
    // A zero byte follows the last record, and appendCrc then adds the CRC.
    reply.append('\0');
    csp2::appendCrc(reply);
    return reply;
}

QDateTime ScannerEmulator::clockLocked() const
{
    // The caller must hold m_mutex. The emulated time is the last set time plus the time elapsed
    // since it was set.
    return m_clockSet.addMSecs(m_sinceSet.elapsed());
}

void ScannerEmulator::setDeviceId(const QByteArray &id)
{
    std::lock_guard lock(m_mutex);
    // Pads with zero bytes or cuts, so a set id is exactly kDeviceIdLength bytes long.
    m_deviceId = id.leftJustified(csp2::kDeviceIdLength, '\0', true);
}

QByteArray ScannerEmulator::deviceId() const
{
    std::lock_guard lock(m_mutex);
    return m_deviceId;
}

void ScannerEmulator::setClock(const QDateTime &time)
{
    std::lock_guard lock(m_mutex);
    m_clockSet = time;
    m_sinceSet.start();
}

QDateTime ScannerEmulator::clock() const
{
    std::lock_guard lock(m_mutex);
    return clockLocked();
}

void ScannerEmulator::setBatteryLow(bool low)
{
    std::lock_guard lock(m_mutex);
    m_batteryLow = low;
}

void ScannerEmulator::setFault(Fault fault)
{
    std::lock_guard lock(m_mutex);
    m_fault = fault;
}

void ScannerEmulator::addBarcode(const QDateTime &time, const QByteArray &code)
{
    std::lock_guard lock(m_mutex);
    m_barcodes.append({time, code});
}

QList<StoredBarcode> ScannerEmulator::barcodes() const
{
    std::lock_guard lock(m_mutex);
    return m_barcodes;
}

bool ScannerEmulator::loadBarcodes(const QString &path, QString &message)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        message = QStringLiteral("Kann Datei %1 nicht lesen!").arg(path);
        return false;
    }
    int lineNumber = 0;
    while (!file.atEnd()) {
        ++lineNumber;
        // Blank lines are counted too, so the error message names the line's real position in the
        // file.
        const QByteArray line = file.readLine().trimmed();
        if (line.isEmpty())
            continue;
        const QDateTime time =
            QDateTime::fromString(QString::fromLatin1(line.left(19)), QStringLiteral("dd.MM.yyyy hh:mm:ss"));
        const QByteArray code = line.mid(20);
        // Characters 0 to 18 must form the time and character 19 must be a space, with at least
        // one code byte after it.
        if (!time.isValid() || line.size() < 21 || line.at(19) != ' ') {
            message = QStringLiteral("Zeile %1 von %2 ist keine Zeile \"tt.mm.jjjj hh:mm:ss BARCODE\".")
                          .arg(lineNumber)
                          .arg(path);
            return false;
        }
        // Each line is stored as soon as it passes, so the lines before a bad one stay added when
        // false is returned.
        addBarcode(time, code);
    }
    return true;
}

} // namespace tekvora::scanner::emu
