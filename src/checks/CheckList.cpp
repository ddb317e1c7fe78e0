/*
 * Writes findings into the Pruefpunkt table and builds the SQL that the list exports read back
 * from it. storeCheckList creates the table if it is missing, deletes all rows and inserts each
 * point inside one transaction. Every failed step returns at once with the store's error text
 * wrapped in one message. severityCondition produces a WHERE condition, which checkListExportQuery
 * embeds in a full SELECT.
 */
#include "checks/CheckList.h"

#include "checks/CheckRules.h"
#include "checks/ChecksTexts.h"
#include "db/SqlTransaction.h"
#include "db/TableCreation.h"
#include "db/SqlQuote.h"
#include "db/StorageValue.h"

#include <QSqlError>
#include <QSqlQuery>

namespace tekvora::checks {

namespace {

app::Error listFailure(const QString &detail)
{
    return app::failure(texts::listNotStored(detail));
}

} // namespace

app::Result<> storeCheckList(QSqlDatabase db, const QList<CheckPoint> &points)
{
    const QString table = QString::fromLatin1(kCheckListTable);
    db::SqlTransaction transaction(db);
    if (const app::Result<> &begun = transaction.begun(); !begun)
        return listFailure(begun.errorText());
    if (const app::Result<void> created = db::createTableWhenMissing(table, db); !created)
        return listFailure(created.errorText());
    QSqlQuery query(db);
    // Every earlier row is removed, so the table holds only the findings of this run.
    if (!query.exec(QStringLiteral("DELETE FROM Pruefpunkt")))
        return listFailure(query.lastError().text());
    if (!query.prepare(QStringLiteral("INSERT INTO Pruefpunkt (PP_ID, PP_Schwere, PP_Regel, PP_RegelText, PP_Datum, "
                                      "PP_PersNr, PP_ObjNr, PP_Besuch, PP_Text) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)")))
        return listFailure(query.lastError().text());
    // Numbering restarts at 1 on each store, so PP_ID keeps the order of `points`, and the
    // export's ORDER BY PP_ID reproduces it.
    int id = 0;
    for (const CheckPoint &point : points) {
        const RuleDef &def = ruleDef(point.rule);
        // The values are bound in the order of the nine placeholders of the prepared INSERT.
        for (const QVariant &value :
             {QVariant(++id), QVariant(int(point.severity)), QVariant(def.code), QVariant(def.caption),
              QVariant(db::dateToStorage(point.date)), QVariant(point.persNr), QVariant(point.objNr),
              QVariant(point.visitId), QVariant(point.text)})
            query.addBindValue(value);
        if (!query.exec())
            return listFailure(query.lastError().text());
    }
    if (const app::Result<> committed = transaction.commit(); !committed)
        return listFailure(committed.errorText());
    return {};
}

QString severityCondition(const QList<Severity> &severities)
{
    // An empty selection yields a condition that no row meets, so the export comes out empty.
    if (severities.isEmpty())
        return QStringLiteral("0 = 1");
    QStringList numbers;
    for (const Severity severity : severities)
        numbers << QString::number(int(severity));
    // The enum values serve as the stored numbers; for example, Critical and Note give "PP_Schwere
    // IN (0,2)".
    return QStringLiteral("PP_Schwere IN (%1)").arg(numbers.join(u','));
}

QString checkListExportQuery(const QList<Severity> &severities)
{
    // A CASE expression that turns each stored number back into its quoted display name, one WHEN
    // per severity.
    QString severityName = QStringLiteral("CASE PP_Schwere");
    for (const Severity severity : kAllSeverities)
        severityName +=
            QStringLiteral(" WHEN %1 THEN %2").arg(int(severity)).arg(db::quoteText(severityText(severity)));
    // The staff and site columns stay empty for findings about no employee or no site, as on the command line.
    return QStringLiteral(
               "SELECT PP_Regel AS Regel, %1 END AS Schwere, PP_Datum AS Datum, NULLIF(PP_PersNr, 0) AS "
               "PersNr, NULLIF(PP_ObjNr, 0) AS ObjNr, PP_Text AS Text FROM Pruefpunkt WHERE %2 ORDER BY PP_ID")
        .arg(severityName, severityCondition(severities));
}

} // namespace tekvora::checks
