/*
 * Builds the template store in one transaction. It creates all schema tables except FtpDef, then
 * adds one Firmen row, the execution intervals in AusfIV and the built-in print forms in QrFrmDef.
 * Any failure, including at commit, rolls everything back. addMissingBuiltInForms also brings
 * forms into existing stores: it inserts only the form types QrFrmDef lacks.
 * createTemplateDatabase passes a uniquely named connection to createDatabase and closes it
 * whatever the result.
 */
#include "db/TemplateDatabase.h"

#include "db/Database.h"
#include "db/Schema.h"
#include "db/SqlQuote.h"

#include <QSet>
#include <QSqlError>
#include <QSqlQuery>
#include <QUuid>

namespace tekvora::db {

namespace {

app::Result<void> insertTemplateRecords(QSqlDatabase db)
{
    QSqlQuery query(db);
    // Runs the prepared statement and turns a failure into the store's error text.
    auto run = [&query]() -> app::Result<void> {
        if (query.exec())
            return {};
        return app::failure(query.lastError().text());
    };

    // A single company row whose number ranges all start at 1.
    query.prepare(QStringLiteral("INSERT INTO Firmen (F_ID, F_Mandant, F_NameIntern, F_Name1, F_Name2, F_Name3, "
                                 "F_MinNrKunden, F_MinNrArtikel, F_MinNrTaetig, F_MinNrPersonal, F_MinNrObjekt, "
                                 "F_MinNrTour, F_MinNrKostart, F_MinNrProjekt, F_MinNrNotdienst, F_MinNrAdress) "
                                 "VALUES (1, 1, '', '', '', '', 1, 1, 1, 1, 1, 1, 1, 1, 1, 1)"));
    if (app::Result<void> r = run(); !r.ok())
        return r;

    // Prepared once and run once per interval with that interval's bound values.
    query.prepare(QStringLiteral("INSERT INTO AusfIV (AI_ID, AI_Text, AI_Wochen, A_Sort) VALUES (?, ?, ?, ?)"));
    for (const ExecutionInterval &interval : templateIntervals()) {
        query.addBindValue(interval.id);
        query.addBindValue(interval.text);
        query.addBindValue(interval.weeks);
        query.addBindValue(interval.sort);
        if (app::Result<void> r = run(); !r.ok())
            return r;
    }

    // The forms go in last, on the same connection and therefore inside the caller's transaction.
    return addMissingBuiltInForms(db);
}

} // namespace

// The list order is not the display order; that is the sort value. For example, "einmalig" has key
// 8, 0 weeks and sort 1, so it is listed first.
const QList<ExecutionInterval> &templateIntervals()
{
    // Weekly is key 1 because a new site activity starts with interval 1.
    static const QList<ExecutionInterval> kIntervals{
        {8, QStringLiteral("einmalig"), 0, 1},      {1, QStringLiteral("wöchentlich"), 1, 2},
        {2, QStringLiteral("14-tägig"), 2, 3},      {3, QStringLiteral("alle 3 Wochen"), 3, 4},
        {4, QStringLiteral("monatlich"), 4, 5},     {5, QStringLiteral("quartalsweise"), 13, 6},
        {6, QStringLiteral("halbjährlich"), 26, 7}, {7, QStringLiteral("jährlich"), 52, 8},
    };
    return kIntervals;
}

const QList<BuiltInForm> &builtInForms()
{
    // Ascending by form type; the thousands part of each type is used as its select group.
    static const QList<BuiltInForm> kForms{
        {15000, QStringLiteral("Objektliste")},
        {15300, QStringLiteral("Barcode-Labels Objekte")},
        {16000, QStringLiteral("Tätigkeiten zu Objekt")},
        {16100, QStringLiteral("Objekt-Planung gesamt")},
        {16200, QStringLiteral("Objekt-Tätigkeiten Prüfliste")},
        {16300, QStringLiteral("Barcode-Labels Objekt-Tätigkeiten")},
        {20000, QStringLiteral("Mitarbeiterliste")},
        {20100, QStringLiteral("Barcode-Labels Mitarbeiter")},
        {21000, QStringLiteral("Tätigkeitsliste")},
        {21100, QStringLiteral("Barcode-Labels Tätigkeiten")},
        {38000, QStringLiteral("Firmendaten")},
        {45000, QStringLiteral("Bankenliste")},
        {92000, QStringLiteral("Objektstatistik kumuliert")},
        {93000, QStringLiteral("Tätigkeitsstatistik")},
        {94000, QStringLiteral("Mitarbeiterstatistik")},
        {94100, QStringLiteral("Mitarbeiter-Zeiten")},
        {94200, QStringLiteral("Mitarbeiter-Tagesliste")},
        {95000, QStringLiteral("Objektstatistik nach Tätigkeiten")},
        {95100, QStringLiteral("Objektstatistik nach Mitarbeitern")},
        {96000, QStringLiteral("Prüfliste")},
        {99000, QStringLiteral("Änderungsprotokoll")},
    };
    return kForms;
}

app::Result<void> addMissingBuiltInForms(QSqlDatabase db)
{
    QSqlQuery query(db);
    // QF_ID is compared with the form type because the insert below stores the form type in both
    // columns.
    if (!query.exec(QStringLiteral("SELECT QF_ID FROM QrFrmDef")))
        return app::failure(query.lastError().text());
    QSet<int> present;
    while (query.next())
        present.insert(query.value(0).toInt());
    query.prepare(QStringLiteral("INSERT INTO QrFrmDef (QF_ID, Q_FormType, Q_FileName, Q_Comment, Q_Protect, "
                                 "Q_SelectGroup) VALUES (?, ?, ?, ?, 1, ?)"));
    for (const BuiltInForm &form : builtInForms()) {
        // Forms already present are skipped, so running this again adds nothing.
        if (present.contains(form.formType))
            continue;
        query.addBindValue(form.formType);
        query.addBindValue(form.formType);
        query.addBindValue(formFileName(form.formType));
        query.addBindValue(form.title);
        // The form type rounded down to thousands, e.g. 16300 gives 16000 and 94200 gives 94000.
        query.addBindValue(form.formType / 1000 * 1000);
        if (!query.exec())
            return app::failure(query.lastError().text());
    }
    return {};
}

QString formFileName(int formId)
{
    // Zero-padded to five digits: 15000 gives "ORM15000.QFD" and 9 would give "ORM00009.QFD".
    return QStringLiteral("ORM%1.QFD").arg(formId, 5, 10, QLatin1Char('0'));
}

app::Result<void> fillTemplateDatabase(QSqlDatabase db)
{
    // Without the transaction, a failure would leave a partly built template.
    if (!db.transaction())
        return app::failure(db.lastError().text());
    app::Result<void> result;
    QSqlQuery query(db);
    for (const TableDef &table : schemaTables()) {
        // FtpDef is not part of the template; createFtpDefTable makes it when it is needed.
        if (table.name == QLatin1String("FtpDef"))
            continue;
        for (const QString &statement : createStatements(table)) {
            if (!query.exec(statement)) {
                result = app::failure(query.lastError().text());
                // This break only leaves the statement loop; the check after it leaves the table
                // loop.
                break;
            }
        }
        if (!result.ok())
            break;
    }
    // Releases the statement before the inserts and the commit run on the same connection.
    query.finish();
    if (result.ok())
        result = insertTemplateRecords(db);
    if (result.ok() && !db.commit())
        result = app::failure(db.lastError().text());
    // Every failure, the commit's included, undoes all tables and rows.
    if (!result.ok())
        db.rollback();
    return result;
}

app::Result<void> createTemplateDatabase(const QString &dir)
{
    // A unique name keeps this connection apart from any other open connection, such as the main
    // one.
    const QString connection = QStringLiteral("Template-") + QUuid::createUuid().toString(QUuid::WithoutBraces);
    const app::Result<void> result = createDatabase(connection, dir);
    // Closed whether creation worked or not.
    closeDatabase(connection);
    return result;
}

} // namespace tekvora::db
