#pragma once

#include "app/Result.h"
#include "db/SqlTransaction.h"
#include "records/ClosedMonths.h"

#include <QList>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QVariantMap>

#include <optional>

namespace tekvora::app {
class UserPrompt;
}

namespace tekvora::records {

/// Who changes records, from where and why: what the journal keeps beside the change itself.
struct CorrectionOrigin
{
    QString source; ///< the window or command, e.g. "TF_EditMdeFrei" or "tekvora-cli correct"
    QString reason; ///< "Grund der Änderung"
    QString user = operatingSystemUser();
    QString computer = computerName();

    static QString operatingSystemUser();
    static QString computerName();
};

/// True unless the company record switches "Grund für Korrekturen verlangen" off.
bool reasonRequired(QSqlDatabase db);
/// The last `count` different reasons given, newest first, to offer with the question.
QStringList recentReasons(QSqlDatabase db, int count = 5);

/// Asks "Grund der Änderung" once for a save, offering the last reasons; nothing when the user cancels.
std::optional<CorrectionOrigin> askCorrectionOrigin(QSqlDatabase db, app::UserPrompt &prompt, const QString &source);

/// One person's change of posted or raw records, inside the caller's transaction: refuses records of
/// closed months and writes one journal row per changed field. Every hand correction goes through it,
/// so a rolled-back change takes its journal rows with it.
class CorrectionSession
{
public:
    /// Refuses an empty reason where the company asks for one, creates the journal when the store lacks
    /// it and reads the closed months. Call with the transaction open.
    enum class Reason {
        AsCompanyAsks, ///< "Grund für Korrekturen verlangen"
        Optional,      ///< the caller asks for the reason it needs itself
    };
    static app::Result<CorrectionSession> open(QSqlDatabase db, const CorrectionOrigin &origin,
                                               Reason reason = Reason::AsCompanyAsks);

    /// The table's records matching `where` with every field, before the change; refused when one of
    /// them belongs to a closed month.
    app::Result<QList<QVariantMap>> records(const QString &table, const QString &where,
                                            const QVariantList &values = {});
    /// One record by its key as above; an empty map when it is gone.
    app::Result<QVariantMap> record(const QString &table, const QVariant &key);

    /// Journals each field that differs from `before` to `after`: an empty `before` is a new record,
    /// an empty `after` a deleted one. Refused when the record lands in a closed month.
    app::Result<> journal(const QString &table, const QVariantMap &before, const QVariantMap &after);
    /// Journals every field of each deleted record.
    app::Result<> journalDeleted(const QString &table, const QList<QVariantMap> &records);

    /// Journals one field of a record outside the statistics tables (a month's state, say).
    app::Result<> journalField(const QString &table, const QVariant &key, const QString &field,
                               const QVariant &oldValue, const QVariant &newValue);

    /// The key field of the tables a person corrects.
    static QString keyField() { return QStringLiteral("SC_ID"); }

private:
    CorrectionSession(QSqlDatabase db, CorrectionOrigin origin);

    QSqlDatabase m_db;
    CorrectionOrigin m_origin;
    ClosedMonths m_closed;
    QSqlQuery m_insert;
    qint64 m_nextId = 1;
    QString m_time;
};

/// Runs `work(session)` in one transaction with the correction session open: committed only when the work
/// succeeds, so a failed change leaves neither the change nor its journal rows. `describe` turns the store's
/// message about the transaction into the caller's text.
template<typename Work, typename Describe>
auto inCorrection(QSqlDatabase db, const CorrectionOrigin &origin, Work work, Describe describe,
                  CorrectionSession::Reason reason = CorrectionSession::Reason::AsCompanyAsks)
    -> decltype(work(std::declval<CorrectionSession &>()))
{
    return db::inTransaction(
        db,
        [&]() -> decltype(work(std::declval<CorrectionSession &>())) {
            app::Result<CorrectionSession> session = CorrectionSession::open(db, origin, reason);
            if (!session)
                return session.error();
            return work(session.value());
        },
        describe);
}

} // namespace tekvora::records
