/*
 * Turns named arguments into a filter for the change journal report, describes that filter in
 * words, and builds one SQL statement over the journal table "Korrektur". auditFilterOf parses and
 * checks the arguments. auditQuery builds an inner select of the period's journal rows, joined to
 * the three record tables to show each record's start, site and employee. An outer select then
 * applies the staff, site and user filters to those computed columns. auditFilterText only words
 * the filter for the report's heading.
 */
#include "records/AuditQuery.h"

#include "db/SqlQuote.h"
#include "db/StorageValue.h"
#include "records/MonthClose.h"
#include "records/RecordsTexts.h"
#include "records/RestoreJournal.h"

#include <QStringList>

#include <tuple>

namespace tekvora::records {

namespace {

/// A field of the record the journal row names: as the record holds it now (`columns` of the joined tables),
/// or for a record deleted since, as its last journal row for one of `fields` left it (the value it was deleted
/// with, or the one it was created with).
QString recordField(const QStringList &columns, const QStringList &fields, const QString &alias)
{
    // Field names become text literals because they are compared with KR_Feld values, not read as
    // columns. The first non-null joined column wins. When all are null, the subquery takes the
    // newest journal row with the same table and key for one of the fields. It prefers that row's
    // new value and falls back to its old value when the new one is empty.
    QStringList quoted;
    for (const QString &field : fields)
        quoted << db::quoteText(field);
    return QStringLiteral("COALESCE(%1, (SELECT COALESCE(NULLIF(j.KR_Neu, ''), j.KR_Alt) FROM Korrektur j "
                          "WHERE j.KR_Tabelle = k.KR_Tabelle AND j.KR_Schluessel = k.KR_Schluessel AND j.KR_Feld IN "
                          "(%2) ORDER BY j.KR_ID DESC LIMIT 1)) AS %3")
        .arg(columns.join(QStringLiteral(", ")), quoted.join(QStringLiteral(", ")), alias);
}

} // namespace

app::Result<AuditFilter> auditFilterOf(const QVariantMap &arguments)
{
    AuditFilter filter;
    // A missing argument gives an empty text, which parses as an invalid date, so a missing date
    // and a malformed one get the same refusal.
    filter.from = QDate::fromString(arguments.value(kAuditFrom).toString(), QStringLiteral("dd.MM.yyyy"));
    filter.to = QDate::fromString(arguments.value(kAuditTo).toString(), QStringLiteral("dd.MM.yyyy"));
    if (!filter.from.isValid() || !filter.to.isValid())
        return app::failure(texts::auditPeriodNeeded);
    // One loop handles both optional numbers through (argument name, caption, target pointer)
    // tuples. An absent argument leaves the optional empty. A present one must convert completely:
    // "7" gives 7, while "7a" or an empty text is refused with the caption named.
    for (const auto &[name, caption, number] : {std::tuple{kAuditStaff, texts::auditStaffCaption, &filter.staff},
                                                std::tuple{kAuditSite, texts::auditSiteCaption, &filter.site}}) {
        if (!arguments.contains(name))
            continue;
        const QString text = arguments.value(name).toString();
        bool ok = false;
        *number = text.toInt(&ok);
        if (!ok)
            return app::failure(texts::numberExpected(caption, text));
    }
    // A missing user gives an empty text, which means no user filter.
    filter.user = arguments.value(kAuditUser).toString();
    return filter;
}

QString auditFilterText(const AuditFilter &filter)
{
    QStringList parts;
    if (filter.staff)
        parts << texts::auditStaff(*filter.staff);
    if (filter.site)
        parts << texts::auditSite(*filter.site);
    if (!filter.user.isEmpty())
        parts << texts::auditUser(filter.user);
    return parts.isEmpty() ? texts::auditEverything : parts.join(QStringLiteral(", "));
}

QString auditQuery(const AuditFilter &filter)
{
    // The employee column is placeholder %5 although it comes third in the select list, because
    // arg fills %1 to %5 in argument order. Only the person and scan tables are joined for the
    // employee. The period is half-open, from the start of `from` to the start of the day after
    // `to`, so changes late on the last day are included.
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
    // Month closes and restores concern every employee's and site's records, so those filters keep them. A deleted
    // record's numbers come from the journal's text.
    const QString everyRecord =
        QStringLiteral(" OR Tabelle IN (%1, %2))").arg(db::quoteText(kMonthTable), db::quoteText(kRestoreTable));
    // Each staff or site condition opens a parenthesis that everyRecord closes, e.g.
    // "(CAST(Mitarbeiter AS INTEGER) = 7 OR Tabelle IN (...))". CAST is used because fallback
    // values come from journal text.
    QStringList conditions;
    if (filter.staff)
        conditions << QStringLiteral("(CAST(Mitarbeiter AS INTEGER) = %1").arg(*filter.staff) + everyRecord;
    if (filter.site)
        conditions << QStringLiteral("(CAST(Objekt AS INTEGER) = %1").arg(*filter.site) + everyRecord;
    if (!filter.user.isEmpty())
        conditions << QStringLiteral("Benutzer = ") + db::quoteText(filter.user);
    // The filters sit in the outer select because they use aliases computed inside. The outer
    // select leaves out Nr but still orders by it, so rows come in journal id order.
    const QString where = conditions.isEmpty() ? QString() : QStringLiteral(" WHERE ") + conditions.join(" AND ");
    return QStringLiteral("SELECT Zeitpunkt, Benutzer, Rechner, Quelle, Tabelle, Satz, Beginn, Objekt, Mitarbeiter, "
                          "Feld, Alt, Neu, Grund FROM (")
           + rows + u')' + where + QStringLiteral(" ORDER BY Nr");
}

} // namespace tekvora::records
