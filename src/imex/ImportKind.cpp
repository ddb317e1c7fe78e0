/*
 * Holds the fixed facts of each import kind and derives from them the fields a merge writes.
 * makeInfo builds one ImportKindInfo per kind. importKindInfo keeps the three in function-local
 * statics that are all built on its first call and then returned by reference. transferredFields
 * filters the target table's fields by the kind's merge fields, and importKindByName maps the
 * command-line word to a kind.
 */
#include "imex/ImportKind.h"

#include "db/Schema.h"
#include "imex/ImexTexts.h"

namespace tekvora::imex {

namespace {

// The table must be known to db::tableDef, because the result is dereferenced; a table with fewer
// fields than count gives all of its fields.
QStringList firstFields(const QString &table, int count)
{
    return db::tableDef(table)->fieldNames().mid(0, count);
}

QStringList siteFields()
{
    return {QStringLiteral("O_ID"),          QStringLiteral("O_Nr"),          QStringLiteral("O_Match"),
            QStringLiteral("O_Name1"),       QStringLiteral("O_Name2"),       QStringLiteral("O_Name3"),
            QStringLiteral("O_Strasse"),     QStringLiteral("O_Plz"),         QStringLiteral("O_Ort"),
            QStringLiteral("O_Telefon"),     QStringLiteral("O_Handy"),       QStringLiteral("O_Fax"),
            QStringLiteral("O_Email"),       QStringLiteral("O_Website"),     QStringLiteral("O_Sachbearbeiter"),
            QStringLiteral("O_Bankname"),    QStringLiteral("O_BankBlz"),     QStringLiteral("O_BankKonto"),
            QStringLiteral("O_BankZahlart"), QStringLiteral("O_BankTelefon"), QStringLiteral("O_BankAnprech"),
            QStringLiteral("O_Selected"),    QStringLiteral("O_Aktiv"),       QStringLiteral("O_Lastaccess"),
            QStringLiteral("O_Lastuser")};
}

// Only the Staff entry takes its merge fields from the schema; Sites and Activities list them by
// hand, and a listed name the table lacks never passes transferredFields.
ImportKindInfo makeInfo(ImportKind kind)
{
    switch (kind) {
    case ImportKind::Sites:
        return {QStringLiteral("Objekte"),
                QStringLiteral("Objekt.imp"),
                QStringLiteral("Objekte.asc"),
                QStringLiteral("O_Nr"),
                999999,
                texts::siteImportCaption,
                texts::siteBackupDescription,
                texts::runSiteImport,
                texts::importSitesEntry,
                siteFields(),
                {QStringLiteral("O_Name1")}};
    case ImportKind::Staff:
        // P_ID up to P_Geburtsdatum, the first 25 fields.
        return {QStringLiteral("Personal"),
                QStringLiteral("Personal.imp"),
                QStringLiteral("Personal.asc"),
                QStringLiteral("P_Nr"),
                2147483647,
                texts::staffImportCaption,
                texts::staffBackupDescription,
                texts::runStaffImport,
                texts::importStaffEntry,
                firstFields(QStringLiteral("Personal"), 25),
                {QStringLiteral("P_Name1"), QStringLiteral("P_Vorname")}};
    case ImportKind::Activities:
        return {QStringLiteral("Taetig"),
                QStringLiteral("Taetig.imp"),
                QStringLiteral("Taetig.asc"),
                QStringLiteral("T_Nr"),
                2147483647,
                texts::activityImportCaption,
                texts::activityBackupDescription,
                texts::runActivityImport,
                texts::importActivitiesEntry,
                {QStringLiteral("T_ID"), QStringLiteral("T_Nr"), QStringLiteral("T_Match"), QStringLiteral("T_Gruppe"),
                 QStringLiteral("T_Druckabschnitt")},
                {QStringLiteral("T_Match")}};
    }
    // Every enumerator returns above, so reaching this with any other value is undefined
    // behaviour.
    Q_UNREACHABLE();
}

} // namespace

const ImportKindInfo &importKindInfo(ImportKind kind)
{
    // All three are built once, on the first call for any kind, since control passes all three
    // declarations before the switch.
    static const ImportKindInfo sites = makeInfo(ImportKind::Sites);
    static const ImportKindInfo staff = makeInfo(ImportKind::Staff);
    static const ImportKindInfo activities = makeInfo(ImportKind::Activities);
    switch (kind) {
    case ImportKind::Sites:
        return sites;
    case ImportKind::Staff:
        return staff;
    case ImportKind::Activities:
        return activities;
    }
    Q_UNREACHABLE();
}

QStringList transferredFields(ImportKind kind)
{
    const ImportKindInfo &info = importKindInfo(kind);
    QStringList fields;
    // mid(1) skips the table's first field, the internal key that the merge numbers itself. The
    // rest keep the table's order, not the order of mergeFields.
    for (const QString &field : db::tableDef(info.table)->fieldNames().mid(1))
        if (info.mergeFields.contains(field))
            fields << field;
    return fields;
}

std::optional<ImportKind> importKindByName(const QString &name)
{
    // Matches are exact and case-sensitive, so "Sites" or an unknown word gives nullopt.
    if (name == QLatin1String("sites"))
        return ImportKind::Sites;
    if (name == QLatin1String("staff"))
        return ImportKind::Staff;
    if (name == QLatin1String("activities"))
        return ImportKind::Activities;
    return std::nullopt;
}

} // namespace tekvora::imex
