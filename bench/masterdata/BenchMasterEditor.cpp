// The editing grid over 100,000 sites of the real schema: opening, a title click, a search keystroke and
// moving to another row (which reads that record).
#include "BenchSites.h"
#include "GuiBenchMain.h"
#include "db/Database.h"
#include "db/ui/SortGridView.h"
#include "db/ui/SqlGridModel.h"
#include "masterdata/ui/MasterEditor.h"
#include "support/PresetPrompt.h"

#include <QApplication>
#include <QLineEdit>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>

#include <benchmark/benchmark.h>

using namespace tekvora;

namespace {

// Times the master editor over a store of 100,000 sites, created once in a temporary directory on
// first use. Each benchmark builds an Editor fixture, which places the editor's grid and a search
// box in a 900x600 window, opens the editor and forces a repaint so the visible rows are fetched.
// The cases cover opening with a sort, switching the sort between two columns, typing into the
// search box while sorted by match, and jumping to random rows, each measured with the repaint
// that follows.
constexpr int kSiteCount = 100000;

struct Sites
{
    // Creates the store under the shared connection name and fills it; any failure to create the
    // store aborts the process.
    Sites()
    {
        if (!db::createDatabase(db::kConnectionName, dir.path()).ok())
            qFatal("cannot create the benchmark store");
        QSqlDatabase store = db::database();
        bench::insertBenchSites(store, kSiteCount);
    }
    // Holds the store files; they are removed when the static instance is destroyed at exit.
    QTemporaryDir dir;
};

db::GridColumns siteColumns()
{
    return {{"O_Nr", "Obj.-Nr.", 60, db::GridDisplay::Plain, true},
            {"O_Match", "Suchbegriff", 120, db::GridDisplay::Plain, true},
            {"O_Name1", "Name 1", 150, db::GridDisplay::Plain, true},
            {"O_Strasse", "Strasse", 150, db::GridDisplay::Plain, true},
            {"O_Plz", "Plz", 50, db::GridDisplay::Plain, true},
            {"O_Ort", "Ort", 120, db::GridDisplay::Plain, true},
            {"O_Aktiv", "Aktiv", 40, db::GridDisplay::YesNoNullYes},
            {"O_Selected", "Wahl", 40, db::GridDisplay::YesNo}};
}

struct Editor
{
    // The members prompt and window are declared before editor, so both exist when the editor's
    // constructor receives them.
    Editor() : editor(masterdata::siteTable(), siteColumns(), db::database(), prompt, &window)
    {
        window.resize(900, 600);
        editor.grid()->setParent(&window);
        editor.grid()->resize(880, 580);
        search.setParent(&window);
        editor.attachSearchBox(&search);
    }
    test::PresetPrompt prompt;
    QWidget window;
    QLineEdit search;
    // Declared last so it is built after the prompt, window and search box and destroyed before
    // them.
    masterdata::MasterEditor editor;
};

Sites &sites()
{
    // Built on the first call only; later calls return the same store.
    static Sites instance;
    return instance;
}

void BM_OpenEditor(benchmark::State &state)
{
    // Forces creation of the store before the loop, so building 100,000 rows is not counted in the
    // first iteration.
    sites();
    for (auto _ : state) {
        Editor e;
        e.editor.open();
        e.editor.sortBy("O_Nr");
        e.window.show();
        e.window.repaint(); // the rows are fetched when painted
        QCoreApplication::processEvents();
    }
}
BENCHMARK(BM_OpenEditor)->Unit(benchmark::kMillisecond);

// A click on the "Ort" title and back on "Obj.-Nr.", each with the grid repainted.
void BM_TitleClick(benchmark::State &state)
{
    sites();
    Editor e;
    e.editor.open();
    e.window.show();
    // Starts at row 50,000, so each sort begins from a current row in the middle of the table.
    e.editor.goToRow(kSiteCount / 2);
    bool byPlace = false;
    for (auto _ : state) {
        // Odd iterations sort by column 5 (Ort) and even ones by column 0 (Obj.-Nr.), so every
        // iteration changes the order.
        byPlace = !byPlace;
        e.editor.grid()->sortGridByColumn(byPlace ? 5 : 0);
        e.window.repaint();
    }
}
BENCHMARK(BM_TitleClick)->Unit(benchmark::kMillisecond);

void BM_SearchKeystroke(benchmark::State &state)
{
    sites();
    Editor e;
    e.editor.open();
    e.editor.sortBy("O_Match");
    e.window.show();
    bench::SearchTyping typing(e.search, false);
    for (auto _ : state) {
        typing.typeNextKey(state);
        e.window.repaint();
    }
}
BENCHMARK(BM_SearchKeystroke)->Unit(benchmark::kMillisecond);

// Moving to a far row reads that record for the edit fields.
void BM_MoveToRow(benchmark::State &state)
{
    sites();
    Editor e;
    e.editor.open();
    e.window.show();
    // A fixed seed of 5 makes each run visit the same row sequence; bounded gives rows 0 to
    // 99,999.
    QRandomGenerator random(5);
    for (auto _ : state) {
        e.editor.goToRow(random.bounded(kSiteCount));
        e.window.repaint();
    }
}
BENCHMARK(BM_MoveToRow)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    return tekvora::bench::runGuiBenchmarks(argc, argv);
}
