/*
 * Writes the demo catalog into a store as master data within one transaction. Writer::run writes,
 * in this order, the company row, the activities, the staff, each catalog site with its planned
 * activities, then the standard site, and one scanner register row per crew. The first failing
 * step returns before the commit. Records go through masterdata::MasterRecord, so the editors' own
 * record logic applies; the company row is a direct UPDATE. Each failing step leaves its reason in
 * m_error, which failed() wraps into one error text. lacksMasterData tells the caller whether this
 * is still needed.
 */
#include "demo/DemoMasterData.h"

#include "db/SqlTransaction.h"
#include "db/StorageValue.h"
#include "demo/DemoCatalog.h"
#include "demo/DemoTexts.h"
#include "demo/QuietPrompt.h"
#include "masterdata/MasterRecord.h"
#include "masterdata/SiteRecords.h"
#include "scanner/ScannerRegister.h"

#include <QSqlError>
#include <QSqlQuery>

namespace tekvora::demo {

namespace {

class Writer
{
public:
    Writer(QSqlDatabase db, const DemoCatalog &catalog) : m_catalog(catalog), m_db(std::move(db)) {}

    app::Result<> run();

private:
    // Binds the values in order through db::toStorage. On failure it keeps the driver's error text
    // in m_error for failed().
    bool exec(const QString &sql, const QVariantList &values);
    /// A new record of the table, stored through the editors' own record logic; its key, or -1.
    int insert(const masterdata::MasterTable &table, const QVariantMap &values);
    bool writeCompany();
    bool writeActivities();
    bool writeStaff();
    bool writeSite(const DemoSite &site, int crewSize);
    bool registerScanners();
    app::Error failed() const;

    const DemoCatalog &m_catalog;
    QSqlDatabase m_db;
    QuietPrompt m_prompt;
    QString m_error;
};

bool Writer::exec(const QString &sql, const QVariantList &values)
{
    QSqlQuery query(m_db);
    query.prepare(sql);
    for (const QVariant &value : values)
        query.addBindValue(db::toStorage(value));
    if (query.exec())
        return true;
    m_error = query.lastError().text();
    return false;
}

// Opens, inserts and posts the record, stopping at the first step that fails. The key is read back
// from the record after the post.
int Writer::insert(const masterdata::MasterTable &table, const QVariantMap &values)
{
    masterdata::MasterRecord record(table, m_prompt, m_db);
    app::Result<void> stored = record.open();
    if (stored)
        stored = record.insert(values);
    if (stored)
        stored = record.post();
    if (!stored) {
        m_error = stored.errorText();
        return -1;
    }
    return record.value(table.keyField).toInt();
}

app::Error Writer::failed() const
{
    return app::failure(texts::masterDataFailed(m_error));
}

// Updates only the row with the lowest F_ID, so the store needs an existing company row; if there
// is none, the UPDATE matches nothing and still succeeds. The company name fills both F_NameIntern
// and F_Name1. The minimum numbers start sites at firstSiteNumber, staff at firstStaffNumber and
// activities at 1.
bool Writer::writeCompany()
{
    const DemoCompany &c = m_catalog.company;
    return exec(QStringLiteral("UPDATE Firmen SET F_NameIntern = ?, F_Name1 = ?, F_Name2 = ?, F_Strasse = ?, F_Plz = ?,"
                               " F_Ort = ?, F_Telefon1 = ?, F_Fax = ?, F_Email = ?, F_Internet = ?, F_BankName = ?,"
                               " F_Blz = ?, F_KontoNr = ?, F_REListenKopf = ?, F_REBrieffussKA = ?, F_MinNrObjekt = ?,"
                               " F_MinNrPersonal = ?, F_MinNrTaetig = ? WHERE F_ID = (SELECT min(F_ID) FROM Firmen)"),
                {c.name, c.name, c.line2, c.street, c.zip, c.city, c.phone, c.fax, c.email, c.internet, c.bankName,
                 c.bankCode, c.account, c.listHeading, c.listFooter, m_catalog.firstSiteNumber,
                 m_catalog.firstStaffNumber, 1});
}

bool Writer::writeActivities()
{
    for (const DemoActivity &activity : m_catalog.activities) {
        // T_Druckabschnitt is 1 only for activity numbers above 0.
        if (insert(masterdata::activityTable(), {{QStringLiteral("T_Nr"), activity.number},
                                                 {QStringLiteral("T_Gruppe"), activity.group},
                                                 {QStringLiteral("T_Match"), activity.name},
                                                 {QStringLiteral("T_TextTour"), activity.longText},
                                                 {QStringLiteral("T_Druckabschnitt"), activity.number > 0 ? 1 : 0}})
            < 0)
            return false;
    }
    return true;
}

bool Writer::writeStaff()
{
    // Staff numbers come from staffNumber, which the scans and the scanner register also use, so
    // badges, records and scanner holders agree. Every person's entry date is planStart.
    for (int i = 0; i < m_catalog.staff.size(); ++i) {
        const DemoPerson &p = m_catalog.staff[i];
        if (insert(masterdata::staffTable(),
                   {{QStringLiteral("P_Nr"), staffNumber(m_catalog, i)},
                    {QStringLiteral("P_Match"), p.lastName + QStringLiteral(", ") + p.firstName},
                    {QStringLiteral("P_Anrede"), p.salutation},
                    {QStringLiteral("P_Name1"), p.lastName},
                    {QStringLiteral("P_Vorname"), p.firstName},
                    {QStringLiteral("P_Strasse"), p.street},
                    {QStringLiteral("P_Plz"), p.zip},
                    {QStringLiteral("P_Ort"), p.city},
                    {QStringLiteral("P_Land"), QStringLiteral("Deutschland")},
                    {QStringLiteral("P_Handy"), p.mobile},
                    {QStringLiteral("P_Geburtsdatum"), p.birthday},
                    {QStringLiteral("P_Eintritt"), m_catalog.planStart},
                    {QStringLiteral("P_OptTourplan"), true}})
            < 0)
            return false;
    }
    return true;
}

bool Writer::writeSite(const DemoSite &site, int crewSize)
{
    // The site's key is needed next to attach its planned activities; a failed insert gives -1 and
    // stops here.
    const int siteId = insert(masterdata::siteTable(), {{QStringLiteral("O_Nr"), site.number},
                                                        {QStringLiteral("O_Match"), site.match},
                                                        {QStringLiteral("O_Name1"), site.name1},
                                                        {QStringLiteral("O_Name2"), site.name2},
                                                        {QStringLiteral("O_Strasse"), site.street},
                                                        {QStringLiteral("O_Plz"), site.zip},
                                                        {QStringLiteral("O_Ort"), site.city},
                                                        {QStringLiteral("O_Telefon"), site.phone},
                                                        {QStringLiteral("O_Sachbearbeiter"), site.contact},
                                                        {QStringLiteral("O_Selected"), false}});
    if (siteId < 0)
        return false;
    for (const PlannedActivity &planned : site.plan) {
        // Each plan row starts from the values newSiteActivityValues builds for this site and
        // planStart. The catalog's section, activity, interval and weekdays are then set over
        // them.
        QVariantMap values = masterdata::newSiteActivityValues(siteId, site.number, m_catalog.planStart, m_db);
        values.insert(QStringLiteral("TS_Abschnitt"), planned.section);
        values.insert(QStringLiteral("TS_Taetigkeit"), planned.activity);
        values.insert(QStringLiteral("TS_Modus"), planned.interval);
        values.insert(QStringLiteral("TS_Wtag"), planned.weekdays);
        // The plan counts working minutes, so the crew's time on an activity counts once for each member.
        values.insert(QStringLiteral("TS_Dauer"), double(planned.minutes * crewSize));
        // With 30 crew minutes and three members, TS_Dauer is 90.0; the standard site, written
        // with crewSize 1, keeps its minutes.
        if (insert(masterdata::siteActivityTable(), values) < 0)
            return false;
    }
    return true;
}

// Appends one register row per crew, in crew order, and then describes it. The holder is the first
// member's staff number, so every crew needs at least one member.
bool Writer::registerScanners()
{
    scanner::ScandevRegister scanners(m_db);
    for (const DemoCrew &crew : m_catalog.crews) {
        const app::Result<int> id = scanners.appendScanner();
        if (!id) {
            m_error = id.errorText();
            return false;
        }
        const app::Result<> described =
            scanners.updateRow(id.value(), {{QStringLiteral("SV_Name"), QStringLiteral("Opticon OPN-2001")},
                                            {QStringLiteral("SV_ScannerID"), crewScannerId(crew)},
                                            {QStringLiteral("SV_Pers"), staffNumber(m_catalog, crew.members.first())},
                                            {QStringLiteral("SV_ErhaltenAm"), m_catalog.planStart},
                                            {QStringLiteral("SV_Bindung"), crew.bound},
                                            {QStringLiteral("SV_Kommentar"), crew.name}});
        if (!described) {
            m_error = described.errorText();
            return false;
        }
    }
    return true;
}

// Every step after a successful begin runs inside this transaction, and any failure returns before
// commit() is reached.
app::Result<> Writer::run()
{
    db::SqlTransaction transaction(m_db);
    if (const app::Result<> &begun = transaction.begun(); !begun)
        return app::failure(texts::masterDataFailed(begun.errorText()));
    if (!writeCompany() || !writeActivities() || !writeStaff())
        return failed();
    // Each catalog site's durations use crewSizeAt for its index; the standard site is written
    // afterwards with a size of 1.
    for (qsizetype i = 0; i < m_catalog.sites.size(); ++i) {
        if (!writeSite(m_catalog.sites[i], crewSizeAt(m_catalog, int(i))))
            return failed();
    }
    if (!writeSite(m_catalog.standardSite, 1) || !registerScanners())
        return failed();
    if (const app::Result<> committed = transaction.commit(); !committed)
        return app::failure(texts::masterDataFailed(committed.errorText()));
    return {};
}

} // namespace

app::Result<> writeDemoMasterData(QSqlDatabase db, const DemoCatalog &catalog)
{
    return Writer(std::move(db), catalog).run();
}

// Gives false when the count query fails, so an unreadable store is not treated as empty and gets
// no master data written.
bool lacksMasterData(QSqlDatabase db)
{
    QSqlQuery query(db);
    return query.exec(QStringLiteral("SELECT count(*) FROM Objekte")) && query.next() && query.value(0).toInt() == 0;
}

} // namespace tekvora::demo
