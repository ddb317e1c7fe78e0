#pragma once

#include "BenchMemory.h"
#include "app/ClientDirs.h"
#include "db/BulkStatement.h"
#include "db/Database.h"

#include <QSqlDatabase>
#include <QTemporaryDir>

#include <functional>
#include <memory>

namespace tekvora::bench {

/// Writes one row of a fill; a benchmark over a half-filled store would measure nothing.
inline void insertRow(db::BulkStatement &statement, const QVariantList &values)
{
    if (const app::Result<> done = statement.exec(values); !done)
        qFatal("cannot fill the benchmark store: %s", qPrintable(done.errorText()));
}

/// A client store in a temporary directory, created and filled by the first benchmark that asks for
/// it and shared by the others. Filling large stores takes long; only the benchmarks selected pay it.
/// `BenchStore::drop` goes into runBenchmarks' `beforeExit`, since the store must close before the
/// application goes.
class BenchStore
{
public:
    using Fill = std::function<void(QSqlDatabase)>;

    /// The store, made on the first call with `fill` run on it; the peak memory count starts afresh after it.
    static const BenchStore &get(const Fill &fill)
    {
        if (!s_store)
            s_store.reset(new BenchStore(fill));
        return *s_store;
    }

    static void drop()
    {
        s_store.reset();
        db::closeDatabase();
    }

    QSqlDatabase database() const { return db::database(); }
    app::ClientDirs dirs() const { return app::ClientDirs(m_dir.path() + QLatin1Char('/')); }
    QString filePath(const QString &name) const { return m_dir.filePath(name); }

private:
    explicit BenchStore(const Fill &fill)
    {
        if (!db::createDatabase(db::kConnectionName, m_dir.path()).ok())
            qFatal("cannot create the benchmark store");
        QSqlDatabase store = db::database();
        if (!store.transaction())
            qFatal("cannot begin the fill");
        fill(store);
        if (!store.commit())
            qFatal("cannot commit the fill");
        resetPeakMemory();
    }

    QTemporaryDir m_dir;
    static inline std::unique_ptr<BenchStore> s_store;
};

} // namespace tekvora::bench
