/*
 * Tests the mapping from a chosen form type to report arguments, with no window or store involved.
 * sitePrintArguments takes the form type together with the editor's mode, sort index and current
 * site. The other editors' functions take only the form type. std::nullopt means nothing is
 * printed; that covers cancelling with 0, a type of the right group without a report, and another
 * editor's form. The last test checks which site index is used for a given grid sort field.
 */
#include "masterdata/EditorPrints.h"

#include <QTest>

using namespace tekvora::masterdata;

// Registered so that QTest can keep std::optional<QVariantMap> in a data column and compare it
// with QTEST.
Q_DECLARE_METATYPE(std::optional<QVariantMap>)

/// Which report an editor's print buttons print for a chosen form, with which arguments.
class TestEditorPrints : public QObject
{
    Q_OBJECT

private slots:
    void siteEditor_data();
    void siteEditor();
    void otherEditors_data();
    void otherEditors();
    void siteIndexOfTheSortField_data();
    void siteIndexOfTheSortField();
};

void TestEditorPrints::siteEditor_data()
{
    QTest::addColumn<int>("formType");
    QTest::addColumn<std::optional<QVariantMap>>("arguments");
    const QVariantMap site{{"site", 4711}};
    // The list receives the mode and the sort index passed in, while the labels receive only the
    // mode.
    QTest::addRow("site list") << 15000 << std::optional(QVariantMap{{"mode", 2}, {"index", "O_IMatch"}});
    QTest::addRow("site labels") << 15300 << std::optional(QVariantMap{{"mode", 2}});
    // Only 16100 covers all sites and so gets an empty map. 16000, 16200 and 16300 get the current
    // site.
    QTest::addRow("one site's activities") << 16000 << std::optional(site);
    QTest::addRow("all sites' activities") << 16100 << std::optional(QVariantMap{});
    QTest::addRow("check list") << 16200 << std::optional(site);
    QTest::addRow("activity labels") << 16300 << std::optional(site);
    // An empty map and nullopt differ: 16100 prints with no arguments, whereas 15100 does not
    // print at all.
    QTest::addRow("a type of the group without report") << 15100 << std::optional<QVariantMap>();
    QTest::addRow("another editor's form") << 20000 << std::optional<QVariantMap>();
    QTest::addRow("cancelled") << 0 << std::optional<QVariantMap>();
}

void TestEditorPrints::siteEditor()
{
    QFETCH(int, formType);
    // 2, "O_IMatch" and 4711 are exactly the values the expected maps above are built from.
    QTEST(sitePrintArguments(formType, 2, "O_IMatch", 4711), "arguments");
}

void TestEditorPrints::otherEditors_data()
{
    QTest::addColumn<int>("formType");
    QTest::addColumn<bool>("staff");
    QTest::addColumn<bool>("activities");
    QTest::addColumn<bool>("company");
    QTest::addColumn<bool>("banks");
    QTest::addRow("staff list") << 20000 << true << false << false << false;
    QTest::addRow("staff labels") << 20100 << true << false << false << false;
    QTest::addRow("activity list") << 21000 << false << true << false << false;
    QTest::addRow("activity labels") << 21100 << false << true << false << false;
    QTest::addRow("company sheet") << 38000 << false << false << true << false;
    // Within a group only the listed types print. 20100 prints for staff, but 38100, 45100 and
    // 20200 do not.
    QTest::addRow("company group without report") << 38100 << false << false << false << false;
    QTest::addRow("bank list") << 45000 << false << false << false << true;
    QTest::addRow("bank group without report") << 45100 << false << false << false << false;
    QTest::addRow("site list") << 15000 << false << false << false << false;
    QTest::addRow("staff group without report") << 20200 << false << false << false << false;
    QTest::addRow("cancelled") << 0 << false << false << false << false;
}

void TestEditorPrints::otherEditors()
{
    QFETCH(int, formType);
    // Every form type is tried on all four functions, so a type accepted by two editors would fail
    // one column.
    QTEST(staffPrintArguments(formType).has_value(), "staff");
    QTEST(activityPrintArguments(formType).has_value(), "activities");
    QTEST(companyPrintArguments(formType).has_value(), "company");
    QTEST(bankPrintArguments(formType).has_value(), "banks");
}

void TestEditorPrints::siteIndexOfTheSortField_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("index");
    QTest::addRow("number") << "O_Nr"
                            << "O_INr";
    QTest::addRow("search term") << "O_Match"
                                 << "O_IMatch";
    // The field name matches regardless of letter case: o_plz finds O_IPlzOrt.
    QTest::addRow("postcode leads its index") << "o_plz"
                                              << "O_IPlzOrt";
    // A field without an index of its own falls back to the number index.
    QTest::addRow("no index: by number") << "O_Aktiv"
                                         << "O_INr";
}

void TestEditorPrints::siteIndexOfTheSortField()
{
    QFETCH(QString, field);
    QTEST(siteIndexOfField(field), "index");
}

QTEST_GUILESS_MAIN(TestEditorPrints)
#include "TestEditorPrints.moc"
