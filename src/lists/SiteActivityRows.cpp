/*
 * Holds the two queries behind the site activity lists: the activity rows of one site, linked by
 * number or key, and the lookup of one site by number.
 */
#include "lists/SiteActivityRows.h"

namespace tekvora::lists {

app::Result<std::unique_ptr<report::SqlRows>> siteActivityRows(const QSqlDatabase &db, const QString &linkField,
                                                               int value)
{
    // `linkField` is inserted into the statement text rather than bound, so it is limited to these
    // two column names. The check runs only in debug builds.
    Q_ASSERT(linkField == u"TS_Objekt" || linkField == u"TS_ObjID");
    // Each lookup is a MIN sub-select, so a missing match gives null and a duplicated key still
    // gives exactly one value per row.
    return report::SqlRows::open(
        db,
        QStringLiteral("SELECT TS_Taetigkeit, TS_Abschnitt, TS_StartDatum, TS_Wtag, TS_Dauer, TS_Modus, "
                       "(SELECT MIN(T_Match) FROM Taetig.DB WHERE T_Nr = TS_Taetigkeit) AS T_Match, "
                       "(SELECT MIN(T_TextTour) FROM Taetig.DB WHERE T_Nr = TS_Taetigkeit) AS T_TextTour, "
                       "(SELECT MIN(AI_Text) FROM AusfIV.DB WHERE AI_ID = TS_Modus) AS AI_Text "
                       "FROM OTaetNeu.DB WHERE %1 = ? ORDER BY TS_Objekt, TS_Abschnitt, TS_Taetigkeit, rowid")
            .arg(linkField),
        {value});
}

// With several sites of the same number, `ORDER BY rowid` makes the first one entered win. The row
// stays empty when `next` finds nothing.
app::Result<report::Row> siteByNumber(const QSqlDatabase &db, int number)
{
    auto sites = report::SqlRows::open(
        db, QStringLiteral("SELECT O_ID, O_Nr, O_Match FROM Objekte.DB WHERE O_Nr = ? ORDER BY rowid"), {number});
    if (!sites)
        return sites.error();
    report::Row site;
    sites.value()->next(site);
    return site;
}

} // namespace tekvora::lists
