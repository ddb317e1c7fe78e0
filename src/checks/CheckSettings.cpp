/*
 * Reads and writes the setting of every rule in the table "Pruefregel", one row per rule keyed by
 * the rule's code. Loading starts from each rule's defaults and lays the stored rows over them, so
 * a missing table, a missing row or an empty limit leaves the default. Saving replaces every row
 * inside one transaction and creates the table first when the store lacks it. Both walk ruleDefs
 * and index the settings by the rule's enum value.
 */
#include "checks/CheckSettings.h"

#include "checks/ChecksTexts.h"
#include "db/Schema.h"
#include "db/SqlTransaction.h"
#include "db/TableCreation.h"

#include <QSqlError>
#include <QSqlQuery>

namespace tekvora::checks {

namespace {

const QString kTable = QStringLiteral("Pruefregel");

// Every save error is wrapped in the same "not saved" text with the database's detail appended.
app::Error storeFailure(const QString &detail)
{
    return app::failure(texts::settingsNotSaved(detail));
}

} // namespace

// Appends one default per rule in the order of ruleDefs, so the index of each entry matches the
// rule's enum value.
RuleSettings defaultRuleSettings()
{
    RuleSettings settings;
    for (const RuleDef &def : ruleDefs())
        settings.append(def.defaultSetting());
    return settings;
}

app::Result<RuleSettings> loadRuleSettings(QSqlDatabase db)
{
    RuleSettings settings = defaultRuleSettings();
    // A store without the table is no error: the defaults are returned unchanged.
    if (!db::tableExists(kTable, db))
        return settings;
    QSqlQuery query(db);
    query.setForwardOnly(true);
    if (!query.exec(QStringLiteral("SELECT PR_Regel, PR_Aktiv, PR_Grenze1, PR_Grenze2, PR_Grenze3, PR_Grenze4 "
                                   "FROM Pruefregel")))
        return app::failure(texts::recordsNotRead(query.lastError().text()));
    while (query.next()) {
        const QString code = query.value(0).toString();
        // Rows are matched to rules by code; a row with an unknown code changes nothing, and when
        // two rows share a code the later one wins.
        for (const RuleDef &def : ruleDefs()) {
            if (def.code != code)
                continue;
            // Limits past the rule's own count are never read, so their default values stay.
            RuleSetting &setting = settings[int(def.rule)];
            // Any nonzero number switches the rule on; NULL reads as 0 and switches it off.
            setting.enabled = query.value(1).toInt() != 0;
            // A limit left empty keeps its default.
            for (qsizetype i = 0; i < def.limits.size(); ++i)
                if (!query.value(2 + int(i)).isNull())
                    setting.limits[i] = query.value(2 + int(i)).toDouble();
        }
    }
    return settings;
}

app::Result<> saveRuleSettings(QSqlDatabase db, const RuleSettings &settings)
{
    db::SqlTransaction transaction(db);
    if (const app::Result<> &begun = transaction.begun(); !begun)
        return storeFailure(begun.errorText());
    if (const app::Result<void> created = db::createTableWhenMissing(kTable, db); !created)
        return storeFailure(created.errorText());
    QSqlQuery query(db);
    // Deleting all rows before inserting leaves exactly one row per rule, with no stale codes from
    // earlier saves.
    if (!query.exec(QStringLiteral("DELETE FROM Pruefregel")))
        return storeFailure(query.lastError().text());
    if (!query.prepare(QStringLiteral("INSERT INTO Pruefregel (PR_Regel, PR_Aktiv, PR_Grenze1, PR_Grenze2, "
                                      "PR_Grenze3, PR_Grenze4) VALUES (?, ?, ?, ?, ?, ?)")))
        return storeFailure(query.lastError().text());
    for (const RuleDef &def : ruleDefs()) {
        const RuleSetting &setting = settings.at(int(def.rule));
        query.addBindValue(def.code);
        query.addBindValue(setting.enabled ? 1 : 0);
        // All four limit columns are always bound; those the rule lacks get NULL, which loading
        // skips.
        for (qsizetype i = 0; i < kMaxLimits; ++i)
            query.addBindValue(i < def.limits.size() ? QVariant(setting.limits[i]) : QVariant());
        if (!query.exec())
            return storeFailure(query.lastError().text());
    }
    if (const app::Result<> committed = transaction.commit(); !committed)
        return storeFailure(committed.errorText());
    return {};
}

} // namespace tekvora::checks
