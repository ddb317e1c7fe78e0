/*
 * Exercises TableCursor against a temporary database that init creates for each test with three
 * Objekte rows and cleanup discards. The tests follow the order the cursor needs: setFilter before
 * open; ensureEditing or append before setValue; and post or cancel to end an edit. They check
 * which record a filter selects, how refresh, post, cancel and remove move the current record, and
 * which error texts failures return.
 */
#include "db/SqlHelpers.h"
#include "db/TableCursor.h"
#include "support/TempDatabase.h"

#include <QTest>

using namespace tekvora::db;

class TestTableCursor : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void filterPicksTheRecord_data();
    void filterPicksTheRecord();
    void refreshKeepsTheRecordWhileTheFilterLeavesIt();
    void editPostCancel();
    void appendPostAndRemove();
    void failedPostKeepsTheEdit();
    void textsComeBackUnchanged();
    void openingAMissingTableFails();

private:
    std::unique_ptr<tekvora::test::TempDatabase> m_store;
};

void TestTableCursor::init()
{
    m_store = std::make_unique<tekvora::test::TempDatabase>();
    // O_Nr runs 30, 10, 20 against O_ID 1, 2, 3, and O_Aktiv is stored as the text 'true' or
    // 'false', which the cursor reads back as a bool.
    QVERIFY(execute("insert into Objekte (O_ID, O_Nr, O_Match, O_Ort, O_Plz, O_Aktiv) values "
                    "(1, 30, 'Rathaus', 'berlin', '10115', 'true'), (2, 10, 'Bahnhof', 'Aachen', '52062', 'false'), "
                    "(3, 20, 'Schule', 'Celle', '29221', 'true')",
                    m_store->database())
                .ok());
}

void TestTableCursor::cleanup()
{
    m_store.reset();
}

void TestTableCursor::filterPicksTheRecord_data()
{
    QTest::addColumn<QString>("filter");
    QTest::addColumn<QVariant>("key");
    // With no filter, O_ID 1 comes first even though O_ID 2 has the lowest O_Nr, so order follows
    // the key.
    QTest::addRow("none: the first by key") << "" << QVariant(1);
    QTest::addRow("by key") << "O_ID=3" << QVariant(3);
    QTest::addRow("program's dialect") << "O_Aktiv='false'" << QVariant(2);
    // O_Nr<>30 drops O_ID 1 and O_Aktiv='True' drops O_ID 2, leaving only O_ID 3, so capitalised
    // 'True' still matches the stored 'true'.
    QTest::addRow("several left: the first") << "O_Nr<>30 AND O_Aktiv='True'" << QVariant(3);
    QTest::addRow("none left") << "0=1" << QVariant();
}

void TestTableCursor::filterPicksTheRecord()
{
    QFETCH(QString, filter);
    QFETCH(QVariant, key);
    // The ".DB" suffix is accepted; the other tests open the same table without it.
    TableCursor cursor("Objekte.DB", m_store->database());
    QVERIFY(cursor.setFilter(filter));
    QVERIFY(cursor.open());
    QCOMPARE(cursor.hasRecord(), key.isValid());
    // With no current record, value() returns an invalid QVariant.
    QCOMPARE(cursor.value("O_ID"), key.isValid() ? QVariant(key.toInt()) : QVariant());
}

void TestTableCursor::refreshKeepsTheRecordWhileTheFilterLeavesIt()
{
    TableCursor cursor("Objekte", m_store->database());
    QVERIFY(cursor.setFilter("O_Aktiv='true'"));
    QVERIFY(cursor.open());
    QCOMPARE(cursor.value("O_ID").toInt(), 1);
    QCOMPARE(cursor.value("O_Aktiv"), QVariant(true));
    // displayText shows a true boolean as "Ja".
    QCOMPARE(cursor.displayText("O_Aktiv"), QStringLiteral("Ja"));
    QVERIFY(execute("update Objekte set O_Aktiv='false' where O_ID=1", m_store->database()).ok());
    // After the update, record 1 no longer matches, and refresh moves to the next match, O_ID 3.
    QVERIFY(cursor.refresh());
    QCOMPARE(cursor.value("O_ID").toInt(), 3);
    // A filter naming an unknown column is refused, and the error text names that column.
    const auto refused = cursor.setFilter("O_Gibtsnicht=1");
    QVERIFY(!refused);
    QVERIFY(refused.errorText().contains("O_Gibtsnicht"));
}

void TestTableCursor::editPostCancel()
{
    TableCursor cursor("Objekte", m_store->database());
    QVERIFY(cursor.setFilter("O_ID=2"));
    QVERIFY(cursor.open());

    // setValue outside an edit fails until ensureEditing is called.
    const auto notEditing = cursor.setValue("O_Match", "x");
    QVERIFY(!notEditing);
    QCOMPARE(notEditing.errorText(), QStringLiteral("Feld O_Match kann nicht geändert werden"));
    QVERIFY(cursor.ensureEditing());
    QVERIFY(cursor.setValue("O_Match", "Bahnhof Süd"));
    QVERIFY(cursor.setValue("O_Lastaccess", QDateTime(QDate(2024, 5, 6), QTime(7, 8, 9))));
    QVERIFY(cursor.post());
    QCOMPARE(cursor.state(), TableCursor::State::Browse);
    // The count of 0 shows that the stored time is more precise than minutes.
    QCOMPARE(lookupInt("select count(*) as n from Objekte where O_Match='Bahnhof Süd' "
                       "and O_Lastaccess='06.05.2024 07:08'",
                       "n", -1, m_store->database())
                 .valueOr(-1),
             0); // seconds were stored
    // A date-only literal in day.month.year form still finds the record.
    QCOMPARE(
        lookupInt("select count(*) as n from Objekte where O_Lastaccess='06.05.2024'", "n", -1, m_store->database())
            .valueOr(-1),
        1);

    QVERIFY(cursor.ensureEditing());
    QVERIFY(cursor.setValue("O_Match", "verworfen"));
    // cancel discards the unposted value and restores the posted one.
    cursor.cancel();
    QCOMPARE(cursor.value("O_Match").toString(), QStringLiteral("Bahnhof Süd"));
}

void TestTableCursor::appendPostAndRemove()
{
    TableCursor cursor("Objekte", m_store->database());
    // append fails before open.
    QVERIFY(!cursor.append()); // not open
    QVERIFY(cursor.setFilter("0=1"));
    QVERIFY(cursor.open());
    // The filter leaves no record, so there is nothing to edit or delete.
    QCOMPARE(cursor.ensureEditing().errorText(), QStringLiteral("Kein Datensatz zum Bearbeiten"));
    QCOMPARE(cursor.remove().errorText(), QStringLiteral("Kein Datensatz zum Löschen"));

    QVERIFY(cursor.append());
    QVERIFY(cursor.hasRecord());
    QVERIFY(cursor.setValue("O_ID", 4));
    QVERIFY(cursor.setValue("O_Nr", 15));
    QVERIFY(cursor.setValue("O_Vertragsbeginn", QDate(2023, 1, 31)));
    QVERIFY(cursor.post());
    // The new record stays current although the filter leaves none.
    QCOMPARE(cursor.value("O_Nr").toInt(), 15);
    QCOMPARE(cursor.value("O_Vertragsbeginn"), QVariant(QDate(2023, 1, 31)));

    QVERIFY(cursor.append());
    // Cancelling an append returns to the record that was current before it.
    cursor.cancel();
    QCOMPARE(cursor.value("O_Nr").toInt(), 15); // back to the record before

    QVERIFY(cursor.remove());
    QVERIFY(!cursor.hasRecord());
    // The count is back to the three rows from init, so remove deleted O_ID 4.
    QCOMPARE(lookupInt("select count(*) as n from Objekte", "n", -1, m_store->database()).valueOr(-1), 3);
}

void TestTableCursor::failedPostKeepsTheEdit()
{
    TableCursor cursor("Objekte", m_store->database());
    QVERIFY(cursor.open());
    QVERIFY(cursor.append());
    QVERIFY(cursor.setValue("O_ID", 9));
    // O_ID 2 already has O_Nr 10.
    QVERIFY(cursor.setValue("O_Nr", 10)); // "O_INr" is unique
    const auto refused = cursor.post();
    QVERIFY(!refused);
    QVERIFY(refused.errorText().contains("UNIQUE"));
    // A failed post stays in Insert with the entered values, so the caller can correct them or
    // cancel.
    QCOMPARE(cursor.state(), TableCursor::State::Insert);
    QCOMPARE(cursor.value("O_Nr").toInt(), 10);
    cursor.cancel();
    // After the cancel, no fourth row was written.
    QCOMPARE(lookupInt("select count(*) as n from Objekte", "n", -1, m_store->database()).valueOr(-1), 3);
}

void TestTableCursor::textsComeBackUnchanged()
{
    // Quotes, semicolon, comment dashes, date- and boolean-like words, CR LF and non-ASCII
    // characters must all come back as typed.
    const QString text = QStringLiteral("O'Neill; \"x\" -- 05.01.2024 true\r\nZeile 2\nÄÖÜß €");
    TableCursor cursor("Objekte", m_store->database());
    QVERIFY(cursor.open());
    QVERIFY(cursor.ensureEditing());
    QVERIFY(cursor.setValue("O_Beschreibung", text));
    // The leading zeros must survive, so "007" is not treated as a number.
    QVERIFY(cursor.setValue("O_Name1", "007"));
    QVERIFY(cursor.post());
    // A second cursor reads from the database, not from the first cursor's buffer.
    TableCursor again("Objekte", m_store->database());
    QVERIFY(again.open());
    QCOMPARE(again.value("O_Beschreibung").toString(), text);
    QCOMPARE(again.value("O_Name1").toString(), QStringLiteral("007"));
}

void TestTableCursor::openingAMissingTableFails()
{
    TableCursor cursor("FtpDef.DB", m_store->database());
    const auto opened = cursor.open();
    QVERIFY(!opened);
    QVERIFY(!cursor.isOpen());
    // The ".DB" suffix is dropped from the table name in the message.
    QCOMPARE(opened.errorText(), QStringLiteral("Tabelle FtpDef nicht gefunden"));
}

QTEST_GUILESS_MAIN(TestTableCursor)
#include "TestTableCursor.moc"
