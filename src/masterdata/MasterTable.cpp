/*
 * Builds the fixed description of each master table that the editors work from: table name, key
 * column, the scanned-number rule with its questions and next-free lookup, the delete question and
 * the values a new record starts with. Each function returns a fresh value, so a caller may change
 * its own copy.
 */
#include "masterdata/MasterTable.h"

#include "db/Numbers.h"
#include "masterdata/MasterDataTexts.h"

namespace tekvora::masterdata {

MasterTable siteTable()
{
    // Sites start active. The one extra delete statement binds the site's key to TS_ObjID, so the
    // site's planned activities go with it.
    return {QStringLiteral("Objekte"),
            QStringLiteral("O_ID"),
            {QStringLiteral("O_Nr"), texts::changeSiteNumber, texts::siteNumberTaken,
             [](QSqlDatabase db) { return db::nextFreeSiteNumber(db); }},
            texts::deleteSite,
            {{QStringLiteral("O_Aktiv"), true}},
            {QStringLiteral("DELETE FROM \"OTaetNeu\" WHERE \"TS_ObjID\" = ?")}};
}

MasterTable siteActivityTable()
{
    // Site activities have no number rule and no new-record values here, and they reuse the
    // activity delete question.
    return {QStringLiteral("OTaetNeu"), QStringLiteral("TS_ID"), {}, texts::deleteActivity, {}};
}

MasterTable staffTable()
{
    return {QStringLiteral("Personal"),
            QStringLiteral("P_ID"),
            {QStringLiteral("P_Nr"), texts::changeStaffNumber, texts::staffNumberTaken,
             [](QSqlDatabase db) { return db::nextFreeStaffNumber(db); }},
            texts::deleteStaff,
            {{QStringLiteral("P_Aktiv"), true}}};
}

MasterTable activityTable()
{
    return {QStringLiteral("Taetig"),
            QStringLiteral("T_ID"),
            {QStringLiteral("T_Nr"), texts::changeActivityNumber, texts::activityNumberTaken,
             [](QSqlDatabase db) { return db::nextFreeActivityNumber(db); }},
            texts::deleteActivity,
            {}};
}
MasterTable companyTable()
{
    // The company table has no number rule, no delete question and no defaults.
    return {QStringLiteral("Firmen"), QStringLiteral("F_ID"), {}, {}, {}};
}

} // namespace tekvora::masterdata
