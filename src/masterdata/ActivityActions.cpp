/*
 * Bulk edits on the activity table Taetig. The edits are: copying one activity under a fresh key
 * and number, filling empty long texts from short texts after a confirmation, and setting the
 * print mark on every row. The list built in TQRTaetigList01 filters on that print mark.
 */
#include "masterdata/ActivityActions.h"

#include "app/UserPrompt.h"
#include "db/Numbers.h"
#include "db/Schema.h"
#include "db/SqlHelpers.h"
#include "db/SqlQuote.h"
#include "masterdata/MasterDataTexts.h"
#include "db/SqlTransaction.h"

#include <QSqlError>
#include <QSqlQuery>

namespace tekvora::masterdata {

app::Result<int> copyActivity(int activityKey, QSqlDatabase db)
{
    const auto table = db::describeTable(QStringLiteral("Taetig"), db);
    // A table that cannot be described fails with the table name in the message.
    if (!table)
        return app::failure(texts::notCopied.arg(QStringLiteral("Taetig")));
    // The next number and key are drawn inside the transaction, right before the insert. Every
    // early return after this point leaves without a commit.
    db::SqlTransaction transaction(db);
    if (const app::Result<> &begun = transaction.begun(); !begun)
        return app::failure(texts::notCopied.arg(begun.errorText()));
    const int number = db::nextFreeActivityNumber(db);
    const int key = db::nextKey(QStringLiteral("Taetig"), QStringLiteral("T_ID"), db);
    // Every field after the key in table order; a null value stays empty in the copy as well.
    QStringList copied;
    // T_ID and T_Nr are excluded case-insensitively because the statement supplies them as bound
    // values. Every other column is copied by name.
    for (const db::FieldDef &f : table->fields)
        if (f.name.compare(QLatin1String("T_ID"), Qt::CaseInsensitive) != 0
            && f.name.compare(QLatin1String("T_Nr"), Qt::CaseInsensitive) != 0)
            copied << db::quoteIdentifier(f.name);
    QSqlQuery query(db);
    // The column list fills %1 in both the insert and the select, so values land in matching
    // columns in one statement.
    query.prepare(QStringLiteral("INSERT INTO \"Taetig\" (\"T_ID\", \"T_Nr\", %1) SELECT ?, ?, %1 FROM \"Taetig\" "
                                 "WHERE \"T_ID\" = ?")
                      .arg(copied.join(QStringLiteral(", "))));
    query.addBindValue(key);
    query.addBindValue(number);
    query.addBindValue(activityKey);
    // A key with no activity copies 0 rows, and that counts as a failure just like a failed
    // statement.
    if (!query.exec() || query.numRowsAffected() != 1)
        return app::failure(texts::notCopied.arg(query.lastError().text()));
    if (const app::Result<> committed = transaction.commit(); !committed)
        return app::failure(texts::notCopied.arg(committed.errorText()));
    // The caller gets the new number, not the new key.
    return number;
}

app::Result<bool> fillEmptyLongTexts(app::UserPrompt &prompt, QSqlDatabase db)
{
    // The question defaults to No, and declining returns false without touching the table.
    if (!prompt.confirm(texts::fillLongTexts, app::UserPrompt::Preset::No))
        return false;
    // Only rows whose long text is null or empty and whose short text is not null are changed.
    const app::Result<void> result =
        db::execute(QStringLiteral("UPDATE \"Taetig\" SET \"T_TextTour\" = \"T_Match\" "
                                   "WHERE (\"T_TextTour\" IS NULL OR \"T_TextTour\" = '') AND \"T_Match\" IS NOT NULL"),
                    db);
    if (!result)
        return app::failure(texts::notSaved.arg(result.errorText()));
    return true;
}

void markAllActivities(bool selected, QSqlDatabase db)
{
    // The mark becomes 1 or 0 for every row. The statement's result is discarded, so a failure
    // goes unnoticed.
    db::executeStatement(QStringLiteral("Update Taetig set T_Druckabschnitt = %1").arg(selected ? 1 : 0), db);
}

} // namespace tekvora::masterdata
