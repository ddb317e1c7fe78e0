// The site editor over 100,000 sites: opening it, changing the sort column and typing a search.
#include "BenchSites.h"
#include "GuiBenchMain.h"
#include "app/ClientDirs.h"
#include "db/Database.h"
#include "masterdata/ui/TF_Objekt.h"
#include "support/PresetPrompt.h"

#include <QHeaderView>
#include <QLineEdit>
#include <QSqlQuery>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

#include <benchmark/benchmark.h>

using tekvora::masterdata::TF_Objekt;

namespace {

// Times the site editor window against a client store of 100,000 sites, created once under the
// shared connection name. fillSites varies the active and selected flags and adds 10,000 activity
// rows. Each benchmark builds a TF_Objekt, shows it and calls settle, which paints and flushes
// events so the visible rows are loaded before timing starts or between steps. Sort changes are
// driven by emitting the grid header's sectionClicked signal, and searches by typing into the box
// found by its object name.
constexpr int kSiteCount = 100000;

// Every tenth site inactive, every third selected, every tenth with an activity.
void fillSites(QSqlDatabase db)
{
    tekvora::bench::insertBenchSites(db, kSiteCount);
    QSqlQuery query(db);
    // O_ID 10, 20, 30 and so on become inactive, and O_ID 3, 6, 9 and so on become selected.
    query.exec("UPDATE Objekte SET O_Aktiv = (O_ID % 10 <> 0), O_Selected = (O_ID % 3 = 0)");
    // A single transaction around the 10,000 inserts avoids a commit per row.
    db.transaction();
    query.prepare("INSERT INTO OTaetNeu (TS_ID, TS_ObjID, TS_Objekt, TS_Taetigkeit, TS_Modus) VALUES (?, ?, ?, ?, 1)");
    // Activity i belongs to site O_ID i * 10, so exactly the inactive sites carry one; for i = 2
    // the TS_Objekt value is 140 and the activity number 2, and activity numbers cycle from 0 to
    // 49.
    for (int i = 1; i <= kSiteCount / 10; ++i) {
        query.addBindValue(i);
        query.addBindValue(i * 10);
        query.addBindValue(i * 70 % 999983);
        query.addBindValue(i % 50);
        query.exec();
    }
    db.commit();
}

struct Client
{
    // root is declared before dirs, so its path exists when dirs is built from it.
    Client() : dirs(root.path())
    {
        // The data directory must exist before the store can be created inside it.
        QDir().mkpath(dirs.dataDir());
        if (!tekvora::db::createDatabase(tekvora::db::kConnectionName, dirs.dataDir()).ok())
            qFatal("cannot create the benchmark store");
        fillSites(tekvora::db::database());
    }
    QTemporaryDir root;
    tekvora::app::ClientDirs dirs;
    tekvora::test::PresetPrompt prompt;
};

Client &client()
{
    static Client instance;
    return instance;
}

void settle(QWidget &window)
{
    window.repaint(); // rows are fetched when painted
    QCoreApplication::processEvents();
}

void BM_OpenSiteEditor(benchmark::State &state)
{
    Client &c = client();
    for (auto _ : state) {
        TF_Objekt editor(tekvora::db::database(), c.dirs, c.prompt);
        editor.show();
        settle(editor);
    }
}
BENCHMARK(BM_OpenSiteEditor)->Unit(benchmark::kMillisecond);

// A click on a column title; the argument is the column.
void BM_ChangeSortColumn(benchmark::State &state)
{
    Client &c = client();
    TF_Objekt editor(tekvora::db::database(), c.dirs, c.prompt);
    editor.show();
    settle(editor);
    auto *grid = editor.findChild<QTableView *>("GridObjekte");
    const int column = int(state.range(0));
    for (auto _ : state) {
        // The untimed click sorts by another column (1 when measuring column 0, else 0), so the
        // timed click always changes the sort.
        state.PauseTiming();
        emit grid->horizontalHeader()->sectionClicked(column == 0 ? 1 : 0);
        settle(editor);
        state.ResumeTiming();
        emit grid->horizontalHeader()->sectionClicked(column);
        settle(editor);
    }
}
// DenseRange registers one run for each column from 0 to 7.
BENCHMARK(BM_ChangeSortColumn)->DenseRange(0, 7)->Unit(benchmark::kMillisecond);

// One key typed into the search box, sorted by number (0) or search term (1).
void BM_SearchKeystroke(benchmark::State &state)
{
    Client &c = client();
    TF_Objekt editor(tekvora::db::database(), c.dirs, c.prompt);
    editor.show();
    auto *grid = editor.findChild<QTableView *>("GridObjekte");
    // The argument picks the sort, column 0 or 1, before any typing.
    emit grid->horizontalHeader()->sectionClicked(int(state.range(0)));
    settle(editor);
    auto *search = editor.findChild<QLineEdit *>("EditSuchen");
    tekvora::bench::SearchTyping typing(*search, state.range(0) == 0);
    for (auto _ : state) {
        typing.typeNextKey(state);
        settle(editor);
    }
}
BENCHMARK(BM_SearchKeystroke)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    return tekvora::bench::runGuiBenchmarks(argc, argv);
}
