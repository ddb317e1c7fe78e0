/*
 * Builds the store that list tests print from. ListsStore makes a temporary client directory with
 * data and print-form folders and a database, fills the master tables with numbered rows through
 * insertRows, and closes the database on destruction. printedItems and textsOf turn a laid-out
 * report back into name and text pairs so tests can compare what was printed.
 */
#include "ListsFixture.h"

#include "db/Database.h"
#include "db/SqlHelpers.h"
#include "db/SqlTranslator.h"
#include "report/LayoutText.h"
#include "report/ReportLayout.h"

#include <QDir>
#include <QSqlError>
#include <QSqlQuery>
#include <QTest>

namespace tekvora::test {

namespace {

// Translates the statement to the driver's dialect and prepares it once. It then binds values(i)
// positionally for i from 1 to count, with one transaction around all rows.
void insertRows(const QString &sql, int count, const std::function<QVariantList(int)> &values)
{
    QSqlDatabase db = db::database();
    db.transaction();
    QSqlQuery query(db);
    QVERIFY2(query.prepare(db::translateSql(sql)), qPrintable(query.lastError().text()));
    for (int i = 1; i <= count; ++i) {
        for (const QVariant &value : values(i))
            query.addBindValue(value);
        QVERIFY2(query.exec(), qPrintable(query.lastError().text()));
    }
    db.commit();
}

} // namespace

// m_dirs gets the root path with a trailing slash; the data and print-form folders must exist
// before createDatabase writes into the data folder.
ListsStore::ListsStore() : m_dirs(m_root.path() + u'/')
{
    QVERIFY(QDir().mkpath(m_dirs.dataDir()));
    QVERIFY(QDir().mkpath(m_dirs.printFormDir()));
    const app::Result<void> created = db::createDatabase(db::kConnectionName, m_dirs.dataDir());
    QVERIFY2(created.ok(), qPrintable(created.errorText()));
}

ListsStore::~ListsStore()
{
    db::closeDatabase();
}

report::ReportRequest ListsStore::request(const QVariantMap &arguments) const
{
    return {db::database(), m_dirs, arguments};
}

void ListsStore::addSites(int count)
{
    // Names carry double quotes and an apostrophe so that quoting is exercised; O_Aktiv is false
    // when i is a multiple of 3.
    insertRows(QStringLiteral("insert into Objekte (O_ID, O_Nr, O_Match, O_Strasse, O_Plz, O_Ort, O_Selected, O_Aktiv) "
                              "values (?, ?, ?, ?, ?, ?, ?, ?)"),
               count, [](int i) {
                   return QVariantList{i,
                                       i,
                                       QStringLiteral("Objekt \"%1\" O'Neill").arg(i),
                                       QStringLiteral("Hauptstraße %1").arg(i),
                                       QStringLiteral("80331"),
                                       QStringLiteral("München"),
                                       true,
                                       i % 3 != 0};
               });
}

void ListsStore::addStaff(int count)
{
    // P_Aktiv is false for every multiple of 5.
    insertRows(QStringLiteral("insert into Personal (P_ID, P_Nr, P_Match, P_Name1, P_Vorname, P_Strasse, P_Plz, P_Ort, "
                              "P_Aktiv) values (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
               count, [](int i) {
                   return QVariantList{i,
                                       i,
                                       QStringLiteral("Kraft %1").arg(i),
                                       QStringLiteral("Jäger-O'Hara"),
                                       QStringLiteral("Jörg %1").arg(i),
                                       QStringLiteral("Weg %1").arg(i),
                                       QStringLiteral("50667"),
                                       QStringLiteral("Köln"),
                                       i % 5 != 0};
               });
}

void ListsStore::addActivities(int count)
{
    // T_Druckabschnitt is 0 for every multiple of 4 and 1 otherwise.
    insertRows(QStringLiteral("insert into Taetig (T_ID, T_Nr, T_Gruppe, T_Match, T_Druckabschnitt) "
                              "values (?, ?, ?, ?, ?)"),
               count, [](int i) {
                   return QVariantList{i, i, QStringLiteral("Reinigung"), QStringLiteral("Tätigkeit \"%1\"").arg(i),
                                       i % 4 != 0 ? 1 : 0};
               });
}

void ListsStore::exec(const QStringList &statements)
{
    for (const QString &sql : statements) {
        const app::Result<void> result = db::execute(sql, db::database());
        QVERIFY2(result.ok(), qPrintable(sql + u'\n' + result.errorText()));
    }
}

// Mirrors the skip rule of the add methods: kind "ON", count 7 and skipEvery 3 give ON1, ON2, ON4,
// ON5, ON7.
QStringList ListsStore::expectedCodes(const QString &kind, int count, int skipEvery)
{
    QStringList codes;
    for (int i = 1; i <= count; ++i)
        if (i % skipEvery != 0)
            codes << kind + QString::number(i);
    return codes;
}

QStringList printedItems(report::Report &report)
{
    report::ReportLayout layout(report);
    QStringList items;
    for (const QString &line : report::layoutLines(layout)) {
        // Each layout line is tab-separated. Field 1 is the item's name and fields from 7 on are
        // its text, joined back with tabs since the text itself may contain them.
        const QStringList fields = line.split(u'\t');
        items << fields.value(1) + u'\t' + fields.mid(7).join(u'\t');
    }
    return items;
}

QStringList textsOf(const QStringList &items, const QString &name)
{
    QStringList texts;
    for (const QString &item : items)
        if (item.section(u'\t', 0, 0) == name)
            texts << item.section(u'\t', 1);
    return texts;
}

} // namespace tekvora::test
