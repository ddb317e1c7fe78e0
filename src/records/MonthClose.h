#pragma once

#include "app/Result.h"
#include "records/CorrectionSession.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QSqlDatabase>
#include <QString>

#include <functional>

namespace tekvora::records {

/// The table of the months' states; the journal names a month's rows by it, keyed yyyymm.
inline const QString kMonthTable = QStringLiteral("Monatsabschluss");

/// A month's state as the close table keeps it; a month without a row is open.
enum class MonthState {
    Open = 0,
    Checked = 1,  ///< the exception list found nothing critical
    Closed = 2,   ///< no change to its records any more
    Exported = 3, ///< closed and handed to payroll
};

QString monthStateText(MonthState state);

/// One month of the close grid.
struct MonthEntry
{
    QDate month; ///< its first day
    MonthState state = MonthState::Open;
    QString user;               ///< who changed the state last
    QDateTime at;               ///< when
    bool correctionRun = false; ///< reopened after its export: the next export is a correction run
};

/// "MM.JJJJ" as the month's first day; invalid for anything else.
QDate parseMonth(const QString &text);

/// Every month that has statistics records or a state, newest first.
app::Result<QList<MonthEntry>> listMonths(QSqlDatabase db);

/// What must hold before a month closes (the exception list: no critical exception left); a failure refuses
/// the close with its text.
using CloseCheck = std::function<app::Result<>(QSqlDatabase db, const QDate &month)>;

/// "Abschließen": runs `check` when given, then stores the close with the user and time and journals it, in
/// one transaction. A month already closed or exported is refused.
app::Result<> closeMonth(QSqlDatabase db, const QDate &month, const CorrectionOrigin &origin,
                         const CloseCheck &check = {});
/// "Wieder öffnen": needs a reason; journaled. An exported month is marked so that its next export says it
/// is a correction run.
app::Result<> reopenMonth(QSqlDatabase db, const QDate &month, const CorrectionOrigin &origin);

} // namespace tekvora::records
