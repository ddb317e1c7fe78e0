/*
 * Runs the emulated scanner from the command line: options set its device id, stored barcodes,
 * clock and fault, bare arguments become barcodes, and a pseudo-terminal host then serves the
 * emulator until SIGINT or SIGTERM. Arguments are read left to right, and every argument starting
 * with "--" takes the next argument as its value. Bare barcodes are stored only after all options
 * are read. The device path is printed before serving starts, so a caller can read it and open the
 * line.
 */
#include "scanner/emu/PtyScannerHost.h"
#include "scanner/ScannerTexts.h"
#include "scanner/emu/ScannerEmulator.h"

#include <QCoreApplication>
#include <QTextStream>

#include <csignal>

using namespace tekvora::scanner::emu;

namespace {

// Set only after the host has opened, so a signal that arrives earlier does nothing; the handler
// reaches the host only through this pointer.
PtyScannerHost *runningHost = nullptr;

void stopOnSignal(int)
{
    if (runningHost)
        runningHost->stop();
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    QTextStream err(stderr);

    ScannerEmulator emulator;
    // mid(1) drops the program name.
    QStringList args = QCoreApplication::arguments().mid(1);
    QStringList codes;
    while (!args.isEmpty()) {
        const QString arg = args.takeFirst();
        if (arg == QLatin1String("--help") || arg == QLatin1String("-h")) {
            out << tekvora::scanner::texts::emulatorUsage;
            return 0;
        }
        // Anything that does not start with "--" is a barcode; it is kept and stored after the
        // loop.
        if (!arg.startsWith(QLatin1String("--"))) {
            codes << arg;
            continue;
        }
        // An option given as the last argument has no value. Exit code 2 marks a usage error, and
        // 1 a failure loading the barcode file or opening the terminal.
        if (args.isEmpty()) {
            err << arg << " braucht einen Wert.\n" << tekvora::scanner::texts::emulatorUsage;
            return 2;
        }
        const QString value = args.takeFirst();
        if (arg == QLatin1String("--id")) {
            const QByteArray id = QByteArray::fromHex(value.toLatin1());
            // fromHex skips characters that are not hex digits, so the round trip through toHex
            // refuses input such as 16 characters with a stray letter. That input yields fewer
            // than 8 bytes or a different hex string. Upper-casing both sides lets lower-case
            // digits pass.
            if (value.size() != 16 || id.size() != 8 || id.toHex().toUpper() != value.toUpper().toLatin1()) {
                err << "--id braucht 16 Hexadezimalziffern.\n";
                return 2;
            }
            emulator.setDeviceId(id);
        } else if (arg == QLatin1String("--barcodes")) {
            QString message;
            if (!emulator.loadBarcodes(value, message)) {
                err << message << '\n';
                return 1;
            }
        } else if (arg == QLatin1String("--clock")) {
            const QDateTime time = QDateTime::fromString(value, QStringLiteral("dd.MM.yyyy hh:mm:ss"));
            if (!time.isValid()) {
                err << "--clock braucht \"tt.mm.jjjj hh:mm:ss\".\n";
                return 2;
            }
            emulator.setClock(time);
        } else if (arg == QLatin1String("--fault")) {
            const auto fault = faultFromName(value);
            if (!fault) {
                err << "--fault kennt silent, crc, short, slow, negative und length.\n";
                return 2;
            }
            emulator.setFault(*fault);
        } else {
            err << "Unbekannte Option: " << arg << '\n' << tekvora::scanner::texts::emulatorUsage;
            return 2;
        }
    }
    // Each barcode gets the emulator clock as read here, so a --clock anywhere on the line sets
    // their time.
    for (const QString &code : codes)
        emulator.addBarcode(emulator.clock(), code.toLatin1());

    PtyScannerHost host(emulator);
    if (!host.open()) {
        err << tekvora::scanner::texts::noPseudoTerminal;
        return 1;
    }
    out << host.devicePath() << Qt::endl;
    runningHost = &host;
    std::signal(SIGINT, stopOnSignal);
    std::signal(SIGTERM, stopOnSignal);
    // serve blocks until stop is called from the signal handler; the program then exits with 0.
    host.serve();
    return 0;
}
