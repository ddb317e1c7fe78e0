/*
 * Tests in-place editing of SqlGridModel against a temporary template store: typed text is checked
 * and converted by field type, accepted changes collect in one pending copy of a record, and
 * updateRecord writes that copy. Each test builds its own EditFixture, calls editInPlace before
 * open, edits through setData and reads the stored value back with SQL to see what reached the
 * table. Refusals are observed through the inputRejected signal and its German message.
 */
#include "db/RecordWrites.h"
#include "db/ui/SqlGridModel.h"
#include "support/TempDatabase.h"

#include <QSignalSpy>
#include <QSqlError>
#include <QSqlQuery>
#include <QTest>

using namespace tekvora::db;

namespace {

/// A template store with one scanner and one visit.
struct EditFixture
{
    // SC_Dauer 0.98333333 hours is 59 minutes, so it shows as "0,98" in decimal form and "0:59" as
    // hh:mm.
    EditFixture()
    {
        exec("INSERT INTO Scandev (SV_ID, SV_Type, SV_Name, SV_ScannerID, SV_Pers, SV_ErhaltenAm, SV_Bindung) "
             "VALUES (1, 1, 'Alt', 5, 17, '2026-03-01', 0)");
        exec("INSERT INTO MdeObj (SC_ID, SC_ObjNr, SC_Dauer) VALUES (7, 40, 0.98333333)");
    }

    // A failing QVERIFY here returns only from exec; the constructor carries on.
    void exec(const QString &sql)
    {
        QSqlQuery query(store.database());
        QVERIFY2(query.exec(sql), qPrintable(query.lastError().text()));
    }

    // Gives an invalid QVariant when the query fails or has no row, which reads as an empty string
    // in the comparisons.
    QVariant stored(const QString &sql)
    {
        QSqlQuery query(store.database());
        return query.exec(sql) && query.next() ? query.value(0) : QVariant();
    }

    tekvora::test::TempDatabase store;
};

// The order fixes the column numbers used with index(): 1 is the name, 2 the staff number, 3 the
// received date. SV_ScannerID lacks editable, so it takes no input; SV_Zuletztgelesen is not
// seeded and starts empty.
GridColumns scannerColumns()
{
    return {{.field = "SV_Type", .title = "Typ", .editable = true},
            {.field = "SV_Name", .title = "Name", .editable = true},
            {.field = "SV_Pers", .title = "Pers", .editable = true},
            {.field = "SV_ErhaltenAm", .title = "Erhalten", .editable = true},
            {.field = "SV_Bindung", .title = "Bindung", .display = GridDisplay::YesNo, .editable = true},
            {.field = "SV_Zuletztgelesen", .title = "Gelesen", .editable = true},
            {.field = "SV_ScannerID", .title = "Scanner"}};
}

// The duration is column 1, shown as hours.
GridColumns visitColumns()
{
    return {{.field = "SC_ObjNr", .title = "ObjNr", .editable = true},
            {.field = "SC_Dauer", .title = "Dauer", .display = GridDisplay::Hours, .editable = true}};
}

} // namespace

class TestGridEditInPlace : public QObject
{
    Q_OBJECT

private slots:
    // Each row gives the field, the typed text, what the field reads as after writing the pending
    // changes, and the expected refusal, empty for none. A refused entry leaves the seeded value,
    // so "4x" keeps SV_Pers at 17.
    void typedEntries_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("refusal");
        QTest::addRow("number") << "SV_Pers"
                                << " 42"
                                << "42"
                                << "";
        QTest::addRow("not a number") << "SV_Pers"
                                      << "4x"
                                      << "17"
                                      << "\"4x\" ist keine gültige Zahl.";
        // 99999999999 lies beyond any 32-bit integer, so it is refused as a number and SV_Type
        // stays 1.
        QTest::addRow("number beyond the field") << "SV_Type"
                                                 << "99999999999"
                                                 << "1"
                                                 << "\"99999999999\" ist keine gültige Zahl.";
        QTest::addRow("empty clears a number") << "SV_Pers"
                                               << ""
                                               << ""
                                               << "";
        QTest::addRow("date") << "SV_ErhaltenAm"
                              << "02.04.2026"
                              << "2026-04-02"
                              << "";
        // 31 February does not exist, so the seeded 2026-03-01 stays.
        QTest::addRow("no such day") << "SV_ErhaltenAm"
                                     << "31.02.2026"
                                     << "2026-03-01"
                                     << "\"31.02.2026\" ist kein gültiges Datum (TT.MM.JJJJ).";
        QTest::addRow("date-time") << "SV_Zuletztgelesen"
                                   << "10.12.2026 16:45"
                                   << "2026-12-10 16:45:00"
                                   << "";
        QTest::addRow("date-time as a date") << "SV_Zuletztgelesen"
                                             << "10.12.2026"
                                             << "2026-12-10 00:00:00"
                                             << "";
        // The refused hour leaves SV_Zuletztgelesen empty, as seeded.
        QTest::addRow("no such hour") << "SV_Zuletztgelesen"
                                      << "10.12.2026 25:00"
                                      << ""
                                      << "\"10.12.2026 25:00\" ist kein gültiger Zeitpunkt (TT.MM.JJJJ hh:mm).";
        QTest::addRow("mark") << "SV_Bindung"
                              << "Ja"
                              << "1"
                              << "";
        QTest::addRow("text") << "SV_Name"
                              << "OPN-2001 Lager"
                              << "OPN-2001 Lager"
                              << "";
        QTest::addRow("text beyond the field") << "SV_Name" << QString(31, u'x') << "Alt"
                                               << "Der Text ist zu lang: das Feld SV_Name fasst höchstens 30 Zeichen.";
        // The read-only column refuses silently: setData returns false, no signal fires and 5
        // stays.
        QTest::addRow("read-only column") << "SV_ScannerID"
                                          << "9"
                                          << "5"
                                          << "";
    }

    // setData must succeed only without a refusal and on an editable column. The write runs in
    // every case, and the test expects updateRecord to succeed even with nothing pending.
    void typedEntries()
    {
        QFETCH(QString, field);
        QFETCH(QString, typed);
        QFETCH(QString, refusal);
        EditFixture f;
        SqlGridModel model(f.store.database(), "Scandev", "SV_ID", scannerColumns());
        model.editInPlace();
        QVERIFY(model.open());
        QSignalSpy refused(&model, &SqlGridModel::inputRejected);
        const bool taken = model.setData(model.index(0, model.columnOf(field)), typed);
        QCOMPARE(taken, refusal.isEmpty() && field != "SV_ScannerID");
        QCOMPARE(refused.size(), refusal.isEmpty() ? 0 : 1);
        if (!refusal.isEmpty())
            QCOMPARE(refused.first().first().toString(), refusal);
        // The value reads back in stored form, so "02.04.2026" comes back as "2026-04-02" and "Ja"
        // as 1.
        QVERIFY(updateRecord(f.store.database(), {"Scandev", "SV_ID", model.keyAt(0)}, model.pendingChanges()));
        QTEST(f.stored("SELECT " + field + " FROM Scandev").toString(), "stored");
    }

    // Setting the name to its current "Alt" creates no pending copy; the first real change does,
    // for row 0.
    void pendingCopyHoldsOnlyWhatChanged()
    {
        EditFixture f;
        SqlGridModel model(f.store.database(), "Scandev", "SV_ID", scannerColumns());
        model.setExtraFields({"SV_Kommentar"});
        model.editInPlace();
        QVERIFY(model.open());
        QVERIFY(model.setData(model.index(0, 1), "Alt")); // as it is: no pending copy
        QCOMPARE(model.pendingRow(), -1);

        // SV_Kommentar is loaded through setExtraFields without being a column; setFieldValue puts
        // it into the pending copy as well.
        model.setFieldValue(0, "SV_Kommentar", "Ersatzgerät");
        QVERIFY(model.setData(model.index(0, 3), "05.05.2026"));
        QCOMPARE(model.pendingRow(), 0);
        QCOMPARE(model.data(model.index(0, 3)).toString(), QString("05.05.2026"));
        QCOMPARE(model.pendingChanges(),
                 QVariantMap({{"SV_Kommentar", "Ersatzgerät"}, {"SV_ErhaltenAm", "2026-05-05"}}));
        QVERIFY(f.stored("SELECT SV_Kommentar FROM Scandev").isNull()); // nothing written yet

        // The grid keeps showing the typed date while pending holds the ISO form; after the write,
        // rereadValues loads the stored values and the pending copy is gone.
        QVERIFY(updateRecord(f.store.database(), {"Scandev", "SV_ID", model.keyAt(0)}, model.pendingChanges()));
        model.rereadValues();
        QCOMPARE(model.pendingRow(), -1);
        QCOMPARE(model.fieldValue(0, "SV_Kommentar").toString(), QString("Ersatzgerät"));
        QCOMPARE(model.data(model.index(0, 3)).toString(), QString("05.05.2026"));

        // dropPending throws the unsaved name away, and the cell shows the stored "Alt" again.
        model.setFieldValue(0, "SV_Name", "verworfen");
        model.dropPending();
        QCOMPARE(model.data(model.index(0, 1)).toString(), QString("Alt"));
    }

    // appendPending adds a row at index 1 after the stored one. SV_Unbekannt, a field this model
    // does not know, is left out of the pending changes, the typed "8" becomes the integer 8, and
    // dropping removes the row.
    void newRowIsPendingUntilDropped()
    {
        EditFixture f;
        SqlGridModel model(f.store.database(), "Scandev", "SV_ID", scannerColumns());
        model.editInPlace();
        QVERIFY(model.open());
        const int row = model.appendPending({{"SV_ID", 2}, {"SV_Name", "Neu"}, {"SV_Unbekannt", 1}});
        QCOMPARE(row, 1);
        QCOMPARE(model.rowCount(), 2);
        QVERIFY(model.hasNewRow());
        QVERIFY(model.setData(model.index(row, 2), "8"));
        QCOMPARE(model.pendingChanges(), QVariantMap({{"SV_ID", 2}, {"SV_Name", "Neu"}, {"SV_Pers", 8}}));
        model.dropPending();
        QCOMPARE(model.rowCount(), 1);
        QVERIFY(model.pendingChanges().isEmpty());
    }

    // Retyping the text shown, "0,98" or "0:59", must keep the stored 0.98333333 instead of
    // rounding it, so nothing is pending; a changed entry gives hours as a number, "1:30" being
    // 1.5.
    void durationsKeepTheirStoredValueUnlessChanged_data()
    {
        QTest::addColumn<bool>("hourMinute");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QVariant>("pending");
        QTest::addRow("decimal as shown") << false << "0,98" << QVariant();
        QTest::addRow("hh:mm as shown") << true << "0:59" << QVariant();
        QTest::addRow("decimal changed") << false << "1,5" << QVariant(1.5);
        QTest::addRow("hh:mm changed") << true << "1:30" << QVariant(1.5);
    }

    void durationsKeepTheirStoredValueUnlessChanged()
    {
        QFETCH(bool, hourMinute);
        QFETCH(QString, typed);
        QFETCH(QVariant, pending);
        EditFixture f;
        SqlGridModel model(f.store.database(), "MdeObj", "SC_ID", visitColumns());
        model.editInPlace();
        model.setHourMinuteFormat(hourMinute);
        QVERIFY(model.open());
        // The edit text is the same rounded form a user would type back.
        QCOMPARE(model.data(model.index(0, 1), Qt::EditRole).toString(), hourMinute ? "0:59" : "0,98");
        QVERIFY(model.setData(model.index(0, 1), typed));
        QCOMPARE(model.pendingChanges().value("SC_Dauer"), pending);
    }

    // Each entry must be refused with one signal and leave no pending copy; "1:75" fails because
    // its minutes exceed 59.
    void durationRefusals_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addRow("negative") << "-1";
        QTest::addRow("minutes beyond 59") << "1:75";
        QTest::addRow("words") << "eine Stunde";
    }

    void durationRefusals()
    {
        QFETCH(QString, typed);
        EditFixture f;
        SqlGridModel model(f.store.database(), "MdeObj", "SC_ID", visitColumns());
        model.editInPlace();
        QVERIFY(model.open());
        QSignalSpy refused(&model, &SqlGridModel::inputRejected);
        QVERIFY(!model.setData(model.index(0, 1), typed));
        QCOMPARE(refused.size(), 1);
        QCOMPARE(model.pendingRow(), -1);
    }

    // An update naming an unknown field fails as a whole with an error text, and the name stays
    // "Alt". deleteRecord then removes the scanner, and fails on an unknown table.
    void failedWritesLeaveTheRecord()
    {
        EditFixture f;
        const RecordKey scanner{"Scandev", "SV_ID", 1};
        const auto refused = updateRecord(f.store.database(), scanner, {{"SV_Name", "Neu"}, {"SV_Gibtsnicht", 1}});
        QVERIFY(!refused);
        QVERIFY(!refused.errorText().isEmpty());
        QCOMPARE(f.stored("SELECT SV_Name FROM Scandev").toString(), QString("Alt"));
        QVERIFY(deleteRecord(f.store.database(), scanner));
        QCOMPARE(f.stored("SELECT count(*) FROM Scandev").toInt(), 0);
        QVERIFY(!deleteRecord(f.store.database(), {"Gibtsnicht", "X_ID", 1}));
    }
};

QTEST_MAIN(TestGridEditInPlace)
#include "TestGridEditInPlace.moc"
