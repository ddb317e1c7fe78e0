// The print-form designer at its largest layout: opening it (definition file read, page with every
// design control built and painted) and a scripted drag of 1,000 mouse steps, through the logic
// alone and through the window with its repaints.

#include "app/UserPrompt.h"
#include "db/Database.h"
#include "printforms/FormDesign.h"
#include "printforms/ReportTypes.h"
#include "printforms/ui/DesignPage.h"
#include "printforms/ui/TF_Repgen.h"

#include <benchmark/benchmark.h>

#include "GuiBenchMain.h"
#include <QApplication>
#include <QMouseEvent>
#include <QTemporaryDir>

using namespace tekvora;

namespace {

// Times the print-form designer on the layout with the most elements among all report types.
// Client is created lazily on first use; it sets up a temporary client directory and store, finds
// that layout, saves it once as a definition file, and reopens it for each benchmark through
// FormDesign::open. One benchmark times building and showing the TF_Repgen window. The other two
// drag the first enabled element on a band along a 1,000-step back-and-forth path, once through
// FormDesign calls alone and once through mouse events sent to its control, with events processed
// after each move.
constexpr int kDragSteps = 1000;

// Refuses every confirmation and drops every message, so the designer never waits on a dialog.
class SilentPrompt : public app::UserPrompt
{
public:
    bool confirm(const QString &, Preset) override { return false; }
    void inform(const QString &) override {}
    void error(const QString &) override {}
};

struct Client
{
    // dir is declared before dirs, so its path exists when dirs is built; the trailing slash is
    // kept in the path passed to dirs.
    Client() : dirs(dir.path() + QStringLiteral("/"))
    {
        if (!QDir().mkpath(dirs.dataDir()) || !QDir().mkpath(dirs.printFormDir())
            || !db::createDatabase(db::kConnectionName, dirs.dataDir()).ok())
            qFatal("cannot create the benchmark client");
        // The layout with the most elements, saved once so that opening reads a full definition file.
        for (const printforms::ReportType &type : printforms::reportTypes()) {
            // Types whose report cannot be created are skipped; the strict comparison keeps the
            // first type on ties.
            auto report = type.create({db::database(), dirs, {}, true});
            if (report && report.value()->elements().size() > largestCount) {
                largestCount = int(report.value()->elements().size());
                largestType = type.formTypes.first();
            }
        }
        // The file is named after the type plus one, so type 4 gives ORM5.QFD.
        path = dirs.printFormDir() + QStringLiteral("ORM%1.QFD").arg(largestType + 1);
        auto design = open();
        // A failed save aborts, since every benchmark reopens this file.
        if (!design->save())
            qFatal("cannot save the benchmark definition");
    }

    std::unique_ptr<printforms::FormDesign> open()
    {
        auto design = printforms::FormDesign::open(largestType, QStringLiteral("Benchmark"), path,
                                                   {db::database(), dirs, {}}, prompt);
        if (!design)
            qFatal("cannot open the benchmark form");
        // Moves the design out of the result; a failed open has already aborted above.
        return std::move(design).value();
    }

    /// The first element on a band, to drag.
    int draggedRow(const printforms::FormDesign &design) const
    {
        // Rows with a negative bandRow or a disabled element are passed over; if none qualifies
        // the process aborts.
        for (int row = 0; row < design.rowCount(); ++row)
            if (design.bandRow(row) >= 0 && design.element(row).enabled)
                return row;
        qFatal("no element to drag");
    }

    QTemporaryDir dir;
    app::ClientDirs dirs;
    SilentPrompt prompt;
    int largestType = 0;
    int largestCount = 0;
    QString path;
};

// A global pointer rather than a function-local static, so main's cleanup can destroy the client
// and its temporary directory.
std::unique_ptr<Client> g_client;

Client &client()
{
    if (!g_client)
        g_client = std::make_unique<Client>();
    return *g_client;
}

/// The mouse goes right and back along the band, a pixel per step.
QPoint stepPoint(QPoint start, int step)
{
    // phase runs from 0 to 399: the x offset climbs from 0 to 199 and then falls from 200 back to
    // 1. Step 250 gives x 150 and y (250 / 7) % 3 = 2.
    const int phase = step % 400;
    return start + QPoint(phase < 200 ? phase : 400 - phase, (step / 7) % 3);
}

void BM_OpenLargestLayout(benchmark::State &state)
{
    Client &c = client();
    for (auto _ : state) {
        printforms::TF_Repgen window(c.open(), c.dirs, c.prompt);
        window.show();
        QApplication::processEvents();
        // Keeps the call to page from being optimized away.
        benchmark::DoNotOptimize(window.page());
    }
    state.counters["elements"] = c.largestCount;
    state.counters["type"] = c.largestType;
}
BENCHMARK(BM_OpenLargestLayout)->Unit(benchmark::kMillisecond);

void BM_Drag1000StepsLogic(benchmark::State &state)
{
    Client &c = client();
    auto design = c.open();
    const int row = c.draggedRow(*design);
    // The raster is set to 1 to match the one-pixel steps of stepPoint.
    design->setRaster(1);
    for (auto _ : state) {
        // Recomputed each iteration because the previous drag left the element somewhere else; the
        // offset matches the grab point given to beginDrag.
        const QPoint start(design->element(row).left + 10, design->element(row).top + 5);
        design->beginDrag(row, QPoint(10, 5));
        for (int step = 0; step < kDragSteps; ++step)
            design->dragTo(stepPoint(start, step));
        design->endDrag();
    }
}
BENCHMARK(BM_Drag1000StepsLogic)->Unit(benchmark::kMicrosecond);

void BM_Drag1000StepsWindow(benchmark::State &state)
{
    Client &c = client();
    printforms::TF_Repgen window(c.open(), c.dirs, c.prompt);
    window.show();
    QApplication::processEvents();
    const int row = c.draggedRow(window.design());
    QWidget *control = window.page()->control(row);
    window.design().setRaster(1);
    for (auto _ : state) {
        const QPoint grab(10, 5);
        QMouseEvent press(QEvent::MouseButtonPress, grab, control->mapToGlobal(grab), Qt::LeftButton, Qt::LeftButton,
                          Qt::NoModifier);
        QApplication::sendEvent(control, &press);
        // start is in parent coordinates, and each step is mapped back into the control's own
        // coordinates, which change as the control moves.
        const QPoint start = control->mapToParent(grab);
        for (int step = 0; step < kDragSteps; ++step) {
            const QPoint local = control->mapFromParent(stepPoint(start, step));
            QMouseEvent move(QEvent::MouseMove, local, control->mapToGlobal(local), Qt::NoButton, Qt::LeftButton,
                             Qt::NoModifier);
            QApplication::sendEvent(control, &move);
            // Processing events after each move puts the repaint of the moved control into the
            // measured time.
            QApplication::processEvents(); // the repaint of what moved
        }
        QMouseEvent release(QEvent::MouseButtonRelease, grab, control->mapToGlobal(grab), Qt::LeftButton, Qt::NoButton,
                            Qt::NoModifier);
        QApplication::sendEvent(control, &release);
    }
}
BENCHMARK(BM_Drag1000StepsWindow)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    // The cleanup closes the default connection first and then destroys the client together with
    // its temporary directory.
    return bench::runGuiBenchmarks(argc, argv, [] {
        db::closeDatabase();
        g_client.reset();
    });
}
