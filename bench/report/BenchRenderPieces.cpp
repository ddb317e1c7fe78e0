/*
 * Benchmarks four report drawing pieces in isolation: Code 39 labels painted into a many-page PDF,
 * the RTF heading turned into a QTextDocument, that document turned back into RTF, and a BMP logo
 * passed through companyLogo. Each benchmark builds its input once before its timed loop. The PDF
 * benchmark is the exception: its writer and painter are created inside the loop, so every
 * iteration writes a whole file. main calls bench::headlessWithoutDisplay first, then passes the
 * arguments to runBenchmarks with QGuiApplication as its application type.
 */
#include "BenchMain.h"
#include "report/Code39.h"
#include "report/CompanyLogo.h"
#include "report/RtfText.h"

#include <QBuffer>
#include <QGuiApplication>
#include <QImage>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <QTextDocument>

using namespace tekvora;

namespace {

// A list heading as a word processor writes it: company line, address line, a coloured note.
const QByteArray kHeading =
    "{\\rtf1\\ansi\\ansicpg1252\\deff0\\deflang1031{\\fonttbl{\\f0\\fswiss\\fcharset0 Arial;}"
    "{\\f1\\froman\\fcharset0 Times New Roman;}}\r\n{\\colortbl ;\\red0\\green0\\blue128;\\red192\\green0\\blue0;}\r\n"
    "\\viewkind4\\uc1\\pard\\qc\\cf1\\b\\f0\\fs32 M\\'fcller Geb\\'e4udereinigung GmbH\\cf0\\b0\\fs20\\par\r\n"
    "\\pard\\qc Hauptstra\\'dfe 1 \\endash  12345 Musterstadt \\endash  Telefon 01234/56789\\par\r\n"
    "\\pard\\f1\\fs18\\i\\cf2 Alle Angaben ohne Gew\\'e4hr\\i0\\cf0\\par\r\n}\r\n";

// 10,000 labels, three across and eight down an A4 sheet, each with its barcode and text.
void BM_Code39LabelsToPdf(benchmark::State &state)
{
    constexpr int kLabels = 10'000;
    constexpr int kDpi = 1200;
    // Converts millimetres to device pixels at the writer's resolution, since 25.4 mm is one inch;
    // for example 60 mm gives 60 * 1200 / 25.4 ≈ 2834.6 pixels.
    const auto pixels = [](double mm) { return mm * kDpi / 25.4; };
    QTemporaryDir dir;
    for (auto _ : state) {
        QPdfWriter writer(dir.filePath(QStringLiteral("labels.pdf")));
        writer.setResolution(kDpi);
        writer.setPageSize(QPageSize(QPageSize::A4));
        QPainter painter(&writer);
        const QFont font(QStringLiteral("DejaVu Sans"), 8);
        for (int i = 0; i < kLabels; ++i) {
            // There are 24 labels to a page (3 across, 8 down), so i = 24 opens the second page
            // and the 10,000 labels fill 417 pages.
            const int onPage = i % 24;
            if (i > 0 && onPage == 0)
                writer.newPage();
            // The column is onPage % 3 and the row is onPage / 3, each label being 60 x 15 mm;
            // onPage 23 lands at column 2 and row 7, so x = 145 mm and y = 255 mm, ending at 270
            // mm on the 297 mm sheet.
            const QRectF target(pixels(5 + 70 * (onPage % 3)), pixels(10 + 35 * (onPage / 3)), pixels(60), pixels(15));
            report::paintCode39(painter, target, QStringLiteral("!TN%1!").arg(i + 1), true, font);
        }
        // Ending the painter inside the loop finishes the PDF, so writing the file is part of each
        // timed iteration.
        painter.end();
    }
    state.counters["labels"] = kLabels;
}
BENCHMARK(BM_Code39LabelsToPdf)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_RtfHeadingToDocument(benchmark::State &state)
{
    QTextDocument document;
    for (auto _ : state)
        report::rtfToDocument(kHeading, document);
}
BENCHMARK(BM_RtfHeadingToDocument)->Unit(benchmark::kMicrosecond);

void BM_RtfHeadingFromDocument(benchmark::State &state)
{
    QTextDocument document;
    // The document is filled once before the loop, so only documentToRtf is timed; DoNotOptimize
    // keeps its result from being discarded.
    report::rtfToDocument(kHeading, document);
    for (auto _ : state)
        benchmark::DoNotOptimize(report::documentToRtf(document));
}
BENCHMARK(BM_RtfHeadingFromDocument)->Unit(benchmark::kMicrosecond);

// A 600 x 200 bitmap logo drawn transparent.
void BM_CompanyLogo(benchmark::State &state)
{
    QImage picture(600, 200, QImage::Format_RGB32);
    picture.fill(Qt::white);
    // The temporary painter is destroyed at the end of this statement, so the painting is finished
    // before the image is saved.
    QPainter(&picture).fillRect(50, 50, 500, 100, Qt::darkBlue);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // The BMP bytes are encoded once, so the loop measures only companyLogo on the same input each
    // time.
    picture.save(&buffer, "BMP");
    for (auto _ : state)
        benchmark::DoNotOptimize(report::companyLogo(bytes, true));
}
BENCHMARK(BM_CompanyLogo)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char **argv)
{
    bench::headlessWithoutDisplay();
    return bench::runBenchmarks<QGuiApplication>(argc, argv);
}
