/*
 * Gives each statistics test its own SQLite store in folder Data0001 below a temporary directory,
 * opened under a connection name unique in the process. Either only MdeObj and MdePJ are created,
 * or a whole client store is made through db::createDatabase. addVisit and addPerson insert rows
 * whose ids count from 1 per fixture and whose times are yyyy-MM-dd hh:mm:ss text; value reads
 * single results back. The destructor body closes the connection before the member m_dir deletes
 * the folder.
 */
#pragma once

#include "db/Database.h"
#include "records/CorrectionSession.h"
#include "support/TempDatabase.h"

#include <QDateTime>
#include <QDir>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

namespace tekvora::test {

/// A statistics database as the store of client 1 below a temporary data root, with helpers to add
/// visits and person records. The statistics tables alone, or a client's whole store (company data,
/// print forms) for the reports.
class StatsFixture
{
public:
    enum class Store { StatisticsTables, WholeClient };

    explicit StatsFixture(Store store = Store::StatisticsTables)
    {
        // Counting up keeps fixtures that are alive at the same time on separate connections:
        // stats-fixture-1, stats-fixture-2, and so on.
        static int counter = 0;
        m_name = QStringLiteral("stats-fixture-%1").arg(++counter);
        QVERIFY(QDir(m_dir.path()).mkpath(QStringLiteral("Data0001")));
        if (store == Store::WholeClient) {
            // createDatabase gets m_name and the client folder; the return skips the
            // statistics-only setup below.
            QVERIFY(db::createDatabase(m_name, m_dir.filePath(QStringLiteral("Data0001"))).ok());
            return;
        }
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_name);
        db.setDatabaseName(m_dir.filePath(QStringLiteral("Data0001/Tekvora.sqlite")));
        QVERIFY(db.open());
        createSchemaTables(db, {QStringLiteral("MdeObj"), QStringLiteral("MdePJ")});
    }
    ~StatsFixture() { db::closeDatabase(m_name); }

    QSqlDatabase db() const { return QSqlDatabase::database(m_name); }
    /// The data root whose client 1 holds this database.
    QString root() const { return m_dir.path(); }

    /// Who corrects in a test, and why.
    static records::CorrectionOrigin origin(const QString &reason = QStringLiteral("Tippfehler"))
    {
        return {QStringLiteral("Test"), reason, QStringLiteral("prüfer"), QStringLiteral("büro-1")};
    }

    static QString stored(const QDateTime &t) { return t.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")); }
    // Parses the form the tests write, such as 02.12.2026 08:00; other text gives an invalid
    // QDateTime.
    static QDateTime at(const QString &text) { return QDateTime::fromString(text, QStringLiteral("dd.MM.yyyy hh:mm")); }

    /// A visit at site objNr from `start` ("dd.MM.yyyy hh:mm") for `hours`; returns its SC_ID.
    qint64 addVisit(const QString &start, double hours, int objNr = 1, const QString &objBez = QStringLiteral("Haus"),
                    double persHours = 0.0, double jobHours = 0.0)
    {
        // Example: 02.12.2026 08:00 for 1.5 hours stores tour date 2026-12-02 00:00:00, start
        // 08:00:00 and end 09:30:00 with SC_Dauer 1.5; persHours and jobHours go only into
        // SC_DauerPers and SC_DauerJob.
        const QDateTime begin = at(start);
        QSqlQuery q(db());
        q.prepare(QStringLiteral("INSERT INTO MdeObj (SC_ID, SC_Seq, SC_EntryType, SC_TourID, SC_TourNr, SC_ObjNr, "
                                 "SC_ObjID, SC_ObjBez, SC_TourDate, SC_StartTime, SC_EndTime, SC_Dauer, SC_DauerPers, "
                                 "SC_DauerJob, SC_CalcMode, SC_State, SC_ScannerID, SC_Ref) "
                                 "VALUES (?, 0, 0, 0, 0, ?, 0, ?, ?, ?, ?, ?, ?, ?, 0, 0, 0, 0)"));
        const qint64 id = ++m_lastVisit;
        // The bound values follow the ? placeholders in order: id, site number, name, tour date,
        // start, end, then the three durations.
        for (const QVariant &v :
             {QVariant(id), QVariant(objNr), QVariant(objBez), QVariant(stored(begin.date().startOfDay())),
              QVariant(stored(begin)), QVariant(stored(begin.addSecs(qint64(hours * 3600)))), QVariant(hours),
              QVariant(persHours), QVariant(jobHours)})
            q.addBindValue(v);
        // qFatal ends the whole test run, not only the current test.
        if (!q.exec())
            qFatal("addVisit failed");
        return id;
    }

    /// A person record of the visit `ref` starting at `start`.
    qint64 addPerson(qint64 ref, const QString &start, double persHours, double jobHours, int persNr = 7, int objNr = 1,
                     int taetigNr = 3, const QString &persName = QStringLiteral("Müller"))
    {
        // Person and job times both begin at start, and persHours and jobHours set their own ends.
        // The visit's totals are not touched, so tests pass matching values to addVisit.
        const QDateTime begin = at(start);
        QSqlQuery q(db());
        q.prepare(QStringLiteral("INSERT INTO MdePJ (SC_ID, SC_Seq, SC_EntryType, SC_TourID, SC_TourNr, SC_ObjNr, "
                                 "SC_ObjID, SC_ObjBez, SC_PersNr, SC_Persname, SC_TaetigNr, SC_TaetigID, SC_JobID, "
                                 "SC_TaetigText, SC_TourDate, SC_StartPers, SC_EndPers, SC_DauerPers, SC_StartJob, "
                                 "SC_EndJob, SC_DauerJob, SC_CalcMode, SC_State, SC_ScannerID, SC_Ref) "
                                 "VALUES (?, 0, 0, 0, 0, ?, 0, 'Haus', ?, ?, ?, 0, 0, 'Fenster putzen', ?, ?, "
                                 "?, ?, ?, ?, ?, 0, 0, 0, ?)"));
        const qint64 id = ++m_lastPerson;
        for (const QVariant &v :
             {QVariant(id), QVariant(objNr), QVariant(persNr), QVariant(persName), QVariant(taetigNr),
              QVariant(stored(begin.date().startOfDay())), QVariant(stored(begin)),
              QVariant(stored(begin.addSecs(qint64(persHours * 3600)))), QVariant(persHours), QVariant(stored(begin)),
              QVariant(stored(begin.addSecs(qint64(jobHours * 3600)))), QVariant(jobHours), QVariant(ref)})
            q.addBindValue(v);
        if (!q.exec())
            qFatal("addPerson failed");
        return id;
    }

    /// Where the windows over this store keep their places.
    QString settingsFile() const { return m_dir.filePath(QStringLiteral("TV9001.ini")); }

    // Returns the first column of the first row, or an invalid QVariant when the query fails or
    // finds nothing.
    QVariant value(const QString &sql) const
    {
        QSqlQuery q(db());
        if (!q.exec(sql) || !q.next())
            return {};
        return q.value(0);
    }

private:
    QTemporaryDir m_dir;
    QString m_name;
    // The last ids handed out; the first visit and the first person both get 1.
    qint64 m_lastVisit = 0;
    qint64 m_lastPerson = 0;
};

} // namespace tekvora::test
