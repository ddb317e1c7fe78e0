/*
 * Measures reading a scanner loaded with a given number of barcodes, which a pseudo-terminal host
 * serves from an emulator on a device path. The first benchmark drives Csp2Link directly, doing
 * init, read and restore on every iteration. The second runs ScannerOperations::readScanner
 * through to a scan file, backed by an SQLite Scandev table with one scanner row. Both run with
 * 1000 barcodes.
 */
#include "scanner/ScanFile.h"
#include "scanner/ScannerOperations.h"
#include "scanner/ScannerRegister.h"
#include "scanner/ScannerMonitor.h"
#include "scanner/Csp2Link.h"
#include "scanner/emu/PtyScannerHost.h"
#include "scanner/emu/ScannerEmulator.h"
#include "support/PresetPrompt.h"

#include <QFile>
#include <QSqlQuery>
#include <QTemporaryDir>

#include "BenchMain.h"

#include <benchmark/benchmark.h>

using namespace tekvora::scanner;

namespace {

// A pseudo-terminal has no baud rate, so what is measured is our own share of a read.
struct LoadedScanner
{
    explicit LoadedScanner(int barcodes)
    {
        const QDateTime start({2026, 12, 10}, {6, 0, 0});
        // The barcodes are spaced 37 seconds apart: i = 0 gives "TN1000" at the start time, and i
        // = 999 gives "TN1999" 36,963 seconds later.
        for (int i = 0; i < barcodes; ++i)
            emulator.addBarcode(start.addSecs(i * 37), "TN" + QByteArray::number(1000 + i));
        host.open();
        host.start();
    }
    // The emulator is declared before the host, so it is constructed first; this matters because
    // the host takes a reference to it.
    emu::ScannerEmulator emulator;
    emu::PtyScannerHost host{emulator};
};

void linkReadsBarcodes(benchmark::State &state)
{
    LoadedScanner scanner(int(state.range(0)));
    Csp2Link link;
    for (auto _ : state) {
        // The link is opened and restored on every iteration, so each read starts from a freshly
        // initialised port.
        link.csp2Init(scanner.host.devicePath());
        benchmark::DoNotOptimize(link.csp2ReadData());
        link.csp2Restore();
    }
}
BENCHMARK(linkReadsBarcodes)->Arg(1000)->Unit(benchmark::kMillisecond);

void readScannerIntoScanFile(benchmark::State &state)
{
    LoadedScanner scanner(int(state.range(0)));
    QTemporaryDir dir;
    static int runs = 0;
    // The static counter gives each call its own connection name, because adding a connection
    // under an existing name replaces the earlier one.
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("bench-%1").arg(++runs));
    db.setDatabaseName(dir.filePath(QStringLiteral("bench.sqlite")));
    db.open();
    QSqlQuery(db).exec(QStringLiteral("CREATE TABLE Scandev (SV_ID INTEGER PRIMARY KEY, SV_ScannerID INTEGER, "
                                      "SV_Zuletztgelesen TEXT)"));
    QSqlQuery(db).exec(QStringLiteral("INSERT INTO Scandev VALUES (1, 12345678, NULL)"));
    Csp2Link link;
    ScandevRegister scanners(db);
    tekvora::test::PresetPrompt prompt;
    ScannerMonitor monitor;
    ScannerOperations operations(link, scanners, prompt, monitor);
    const ScannerSetup setup{scanner.host.devicePath(), scanFilePath(dir.path()), {}};
    for (auto _ : state) {
        if (!operations.readScanner(setup, {false, false}))
            state.SkipWithError("read failed");
        // Removing the scan file is left out of the timing, so every read writes a new file.
        state.PauseTiming();
        QFile::remove(setup.scanFile);
        state.ResumeTiming();
    }
}
BENCHMARK(readScannerIntoScanFile)->Arg(1000)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    return tekvora::bench::runBenchmarks(argc, argv);
}
