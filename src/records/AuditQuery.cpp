#include "records/AuditQuery.h"

#include "db/SqlQuote.h"
#include "db/StorageValue.h"

#include <QStringList>

namespace tekvora::records {

namespace {

/// A field of the record the journal row names: as the record holds it now (`columns` of the joined tables),
/// or for a record deleted since, as its journal rows had it (`fields`).
QString recordField(const QStringList &columns, const QStringList &fields, const QString &alias)
{
    QStringList quoted;
    for (const QString &field : fields)
        quoted << db::quoteText(field);
    return QStringLiteral("COALESCE(%1, (SELECT MAX(j.KR_Alt || j.KR_Neu) FROM Korrektur j WHERE j.KR_Tabelle = "
                          "k.KR_Tabelle AND j.KR_Schluessel = k.KR_Schluessel AND j.KR_Feld IN (%2))) AS %3")
        .arg(columns.join(QStringLiteral(", ")), quoted.join(QStringLiteral(", ")), alias);
}

} // namespace

QString auditQuery(const AuditFilter &filter)
{
    const QString rows =
        QStringLiteral(
            "SELECT k.KR_ID AS Nr, k.KR_Zeit AS Zeitpunkt, k.KR_Benutzer AS Benutzer, k.KR_Rechner AS Rechner, "
            "k.KR_Quelle AS Quelle, k.KR_Tabelle AS Tabelle, k.KR_Schluessel AS Satz, %1, %2, %5, "
            "k.KR_Feld AS Feld, k.KR_Alt AS Alt, k.KR_Neu AS Neu, k.KR_Grund AS Grund "
            "FROM Korrektur k "
            "LEFT JOIN MdeObj o ON k.KR_Tabelle = 'MdeObj' AND o.SC_ID = k.KR_Schluessel "
            "LEFT JOIN MdePJ p ON k.KR_Tabelle = 'MdePJ' AND p.SC_ID = k.KR_Schluessel "
            "LEFT JOIN Scanimp s ON k.KR_Tabelle = 'Scanimp' AND s.SC_ID = k.KR_Schluessel "
            "WHERE k.KR_Zeit >= %3 AND k.KR_Zeit < %4")
            .arg(recordField({"o.SC_StartTime", "p.SC_StartPers", "s.SC_StartTime"}, {"SC_StartTime", "SC_StartPers"},
                             QStringLiteral("Beginn")),
                 recordField({"o.SC_ObjNr", "p.SC_ObjNr", "s.SC_ObjNr"}, {"SC_ObjNr"}, QStringLiteral("Objekt")),
                 db::quoteText(db::dateTimeToStorage(filter.from.startOfDay())),
                 db::quoteText(db::dateTimeToStorage(filter.to.addDays(1).startOfDay())),
                 recordField({"p.SC_PersNr", "s.SC_PersNr"}, {"SC_PersNr"}, QStringLiteral("Mitarbeiter")));
    QStringList conditions;
    if (filter.staff)
        conditions << QStringLiteral("Mitarbeiter = %1").arg(*filter.staff);
    if (filter.site)
        conditions << QStringLiteral("Objekt = %1").arg(*filter.site);
    if (!filter.user.isEmpty())
        conditions << QStringLiteral("Benutzer = ") + db::quoteText(filter.user);
    const QString where = conditions.isEmpty() ? QString() : QStringLiteral(" WHERE ") + conditions.join(" AND ");
    return QStringLiteral("SELECT Zeitpunkt, Benutzer, Rechner, Quelle, Tabelle, Satz, Beginn, Objekt, Mitarbeiter, "
                          "Feld, Alt, Neu, Grund FROM (")
           + rows + u')' + where + QStringLiteral(" ORDER BY Nr");
}

} // namespace tekvora::records
