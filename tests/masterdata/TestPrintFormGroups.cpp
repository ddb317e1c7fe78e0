/*
 * Checks that updatePrintFormSelectGroups rewrites the stored select group of forms seeded with
 * false, and of a row without the flag, to their number's thousand. Forms seeded with true keep
 * their stored group. The call must return a failed Result with error text when the form table is
 * missing.
 */
#include "masterdata/PrintFormGroups.h"

#include "SelectionTables.h"

using namespace tekvora::masterdata;

class TestPrintFormGroups : public QObject
{
    Q_OBJECT

private slots:
    void unprotectedFormsTakeTheirTypesGroup()
    {
        tekvora::test::SelectionTables tables;
        tables.addForm(15100, true, 15000);
        tables.addForm(16100, true, 15000); // shipped in another group on purpose
        tables.addForm(16150, false, 0);
        tables.addForm(17260, false, 15000);
        // Written without the flag column, so this form is regrouped by its number like those
        // seeded with false.
        tables.exec(QStringLiteral("INSERT INTO QrFrmDef (QF_ID, Q_FormType, Q_SelectGroup) VALUES (18310, 18300, 0)"));

        const tekvora::app::Result<void> grouped = updatePrintFormSelectGroups(tables.db);
        QVERIFY2(grouped.ok(), qPrintable(grouped.errorText()));
        // 15100 and 16100 were seeded with true, so both keep 15000 even though 16100's number
        // lies in 16000.
        QCOMPARE(tables.selectGroup(15100), 15000);
        QCOMPARE(tables.selectGroup(16100), 15000);
        QCOMPARE(tables.selectGroup(16150), 16000);
        QCOMPARE(tables.selectGroup(17260), 17000);
        QCOMPARE(tables.selectGroup(18310), 18000); // protection never set
    }

    void missingTableIsReported()
    {
        tekvora::test::SelectionTables tables;
        tables.exec(QStringLiteral("DROP TABLE QrFrmDef"));
        const tekvora::app::Result<void> grouped = updatePrintFormSelectGroups(tables.db);
        QVERIFY(!grouped.ok());
        QVERIFY(!grouped.errorText().isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestPrintFormGroups)
#include "TestPrintFormGroups.moc"
