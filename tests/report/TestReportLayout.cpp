/*
 * Builds reports in memory, lays them out with ReportLayout and checks the placed items page by
 * page: positions in millimetres, texts, order, page counts and how many rows a lazy layout reads.
 * placedItems finishes the layout and flattens each page's items into Placed records that carry a
 * one-based page number and the element's name, and named then filters them by name.
 * MasterDetailReport is a fixture whose print hooks keep a running total inside the fixture
 * itself. CountingRows reports through a pointer how many rows the layout has pulled. Each slot
 * builds its own Report, so no state passes between tests.
 */
#include "report/LayoutText.h"
#include "report/ReportLayout.h"

#include <QTest>

using namespace tekvora::report;

/// How bands flow down pages, checked on the placed items.
class TestReportLayout : public QObject
{
    Q_OBJECT

private slots:
    void paginatesMasterDetailReport();
    void emptyReportPrintsHeadersAndSummary();
    void fillsColumnsOneAfterTheOther();
    void hooksChangeTextAndVisibility_data();
    void hooksChangeTextAndVisibility();
    void laysOutLazily();
    void bandTallerThanThePageStandsAlone();
    void elementsOffTheReportNeverPrint();
    void systemDataPrintsDateTimeAndPage();
    void dumpsPlacedItems();
};

namespace {

// Band heights in designer pixels: 38 px are 10 mm.
constexpr int kHeader = 76;  // 20 mm
// At 38 px per 10 mm, 57 px are 15 mm, so on page one the title spans 30 to 45 mm and the column
// header begins at 45 mm; 19 px are 5 mm.
constexpr int kTitle = 57;   // 15 mm
constexpr int kColumns = 19; // 5 mm
constexpr int kDetail = 19;
constexpr int kSub = 15;
// 38 px are exactly 10 mm, so the group header, summary and footer each take 10 mm; on a 297 mm
// page with a 10 mm bottom margin the footer therefore starts at 277 mm.
constexpr int kGroup = 38;
constexpr int kSummary = 38;
constexpr int kFooter = 38;

/// Rows counting how many were read, to see what a lazy layout asks for.
class CountingRows : public RowSource
{
public:
    // The counter lives outside the object, so the test can still read it after setRows has taken
    // ownership of the source.
    CountingRows(int count, int *read) : m_count(count), m_read(read) {}
    bool next(Row &row) override
    {
        // The source ends once count rows have been handed out; a count of 0 yields no rows at
        // all.
        if (*m_read >= m_count)
            return false;
        const int n = (*m_read)++;
        // Row n carries Nr = n, the group n / 20 (rows 0 to 19 are "Gruppe 0", rows 20 to 39 are
        // "Gruppe 1") and n * 0.25 hours, so row 6 has 1.5 hours.
        row = Row(m_columns, {n, QStringLiteral("Gruppe %1").arg(n / 20), n * 0.25});
        return true;
    }

private:
    int m_count;
    int *m_read;
    // One column list, shared by every row handed out.
    std::shared_ptr<const RowColumns> m_columns = std::make_shared<RowColumns>(QStringList{"Nr", "Gruppe", "Stunden"});
};

/// The report of the pagination test: 0 to 3 sub rows per row, a group per 20 rows, a total of
/// the hours as printed.
struct MasterDetailReport
{
    explicit MasterDetailReport(int rowCount) : report(QStringLiteral("TQRTest"), QStringLiteral("Test"))
    {
        // Only the top and bottom margins are set here, and the expected positions of the header
        // (10 mm) and footer (277 mm) rest on them.
        report.page().topMm = report.page().bottomMm = 10;
        report.addBand("PageHeaderBand1", BandType::PageHeader, kHeader);
        report.addLabel("QRLabelKopf", {0, 0, 200, 19}, "Kopf");
        report.addBand("TitleBand1", BandType::Title, kTitle);
        report.addLabel("QRLabelTitel", {0, 0, 200, 19}, "Titel");
        report.addBand("ColumnHeaderBand1", BandType::ColumnHeader, kColumns);
        report.addLabel("QRLabelSpalte", {0, 0, 100, 19}, "Nr");
        // Added before the detail band, this group header breaks on the Gruppe field, so it prints
        // before rows 0, 20, 40 and so on, where the value changes.
        report.addGroupHeader("QRGroup1", "Gruppe", kGroup);
        report.addDataField("QRDBTextGruppe", {0, 0, 200, 19}, "Gruppe");
        report.addBand("DetailBand1", BandType::Detail, kDetail);
        report.addDataField("QRDBTextNr", {0, 0, 60, 19}, "Nr");
        report.addDataField("QRDBTextStunden", {100, 0, 60, 19}, "Stunden").mask = "0.00";
        // Called with each master row, the factory returns Nr % 4 sub rows with the values Nr * 10
        // + i: row 7 gives 70, 71 and 72, and row 8 gives none.
        report.addSubDetail("QRSubDetail1", "DetailBand1", kSub, [](const Row &master) {
            QList<QVariantList> subRows;
            for (int i = 0; i < master.value("Nr").toInt() % 4; ++i)
                subRows.append(QVariantList{master.value("Nr").toInt() * 10 + i});
            return std::make_unique<MemoryRows>(QStringList{"Sub"}, subRows);
        });
        report.addDataField("QRDBTextSub", {20, 0, 60, 15}, "Sub");
        report.addBand("SummaryBand1", BandType::Summary, kSummary);
        report.addLabel("QRLabelSumme", {0, 0, 200, 19}, QString());
        report.addBand("PageFooterBand1", BandType::PageFooter, kFooter);
        report.addSystemData("QRSysDataSeite", {0, 0, 100, 19}, SystemData::PageNumber, "Seite ");
        report.onPrint("QRDBTextStunden",
                       [this](PrintedElement &printed) { total += printed.text.replace(u',', u'.').toDouble(); });
        // The summary label has no text of its own; the hook fills in the total, formatted with
        // two decimals. Both hooks capture this, so the fixture must stay where it was built and
        // outlive every layout of its report.
        report.onPrint("QRLabelSumme",
                       [this](PrintedElement &printed) { printed.text = QString::number(total, 'f', 2); });
        // The rows come from CountingRows, which advances rowsRead as the layout pulls them.
        report.setRows(std::make_unique<CountingRows>(rowCount, &rowsRead));
    }

    Report report;
    double total = 0;
    int rowsRead = 0;
};

struct Placed
{
    int page;
    QString name;
    QRectF rect;
    QString text;
};

QList<Placed> placedItems(ReportLayout &layout)
{
    // Laying out all remaining pages first makes the list complete, whatever was laid out before;
    // item.element is an index into report().elements().
    layout.finish();
    QList<Placed> items;
    for (int p = 0; p < layout.pageCount(); ++p)
        for (const PlacedItem &item : layout.page(p).items)
            items.append({p + 1, layout.report().elements().at(item.element).name, item.rectMm, item.text});
    return items;
}

QList<Placed> named(const QList<Placed> &items, const QString &name)
{
    QList<Placed> found;
    for (const Placed &item : items)
        if (item.name == name)
            found.append(item);
    return found;
}

} // namespace

void TestReportLayout::paginatesMasterDetailReport()
{
    // 500 rows give 25 groups and, through the sub detail, between 0 and 3 extra lines per row.
    MasterDetailReport fixture(500);
    ReportLayout layout(fixture.report);
    const QList<Placed> items = placedItems(layout);
    const int pages = layout.pageCount();
    QVERIFY(pages > 10);

    // Furniture: header and footer on every page, the title once, the column header on every page.
    const double footerTop = 297.0 - 10.0 - 10.0;
    // footerTop is the 297 mm page less the 10 mm bottom margin and the 10 mm footer band.
    for (int p = 1; p <= pages; ++p) {
        QList<Placed> onPage;
        for (const Placed &item : items)
            if (item.page == p)
                onPage.append(item);
        QCOMPARE(onPage.first().name, QString("PageHeaderBand1"));
        // The page header is the first item on every page and sits on the 10 mm top margin.
        QCOMPARE(onPage.first().rect.top(), 10.0);
        QCOMPARE(named(onPage, "PageFooterBand1").size(), 1);
        QCOMPARE(named(onPage, "PageFooterBand1").first().rect.top(), footerTop);
        QCOMPARE(named(onPage, "QRSysDataSeite").first().text, QString("Seite %1").arg(p));
        const QList<Placed> columnHeader = named(onPage, "ColumnHeaderBand1");
        QCOMPARE(columnHeader.size(), 1);
        // On page one the column header starts at 10 + 20 (header) + 15 (title) = 45 mm; later
        // pages have no title, so it starts at 30 mm.
        QCOMPARE(columnHeader.first().rect.top(), p == 1 ? 45.0 : 30.0);
        QCOMPARE(named(onPage, "TitleBand1").size(), p == 1 ? 1 : 0);
        // No flowing band reaches into the footer, none overlaps the one before.
        double bottom = columnHeader.first().rect.bottom();
        // Walks the flowing bands in placement order, starting below the column header. Labels,
        // fields and the furniture bands are skipped by name. Each remaining band must start at or
        // below the bottom of the previous one and end above the footer; the 1e-9 absorbs
        // floating-point rounding.
        for (const Placed &item : onPage) {
            if (!item.name.contains("Band") && !item.name.startsWith("QRGroup") && !item.name.startsWith("QRSub"))
                continue;
            if (item.name == "PageHeaderBand1" || item.name == "TitleBand1" || item.name == "ColumnHeaderBand1"
                || item.name == "PageFooterBand1")
                continue;
            QVERIFY2(item.rect.top() >= bottom - 1e-9, qPrintable(item.name));
            QVERIFY2(item.rect.bottom() <= footerTop + 1e-9, qPrintable(item.name));
            bottom = item.rect.bottom();
        }
        // A group header never ends a page: the row after it comes along.
        const qsizetype lastFlow = std::find_if(onPage.rbegin(), onPage.rend(),
                                                [](const Placed &item) {
                                                    return item.name == "DetailBand1" || item.name == "QRSubDetail1"
                                                           || item.name == "QRGroup1" || item.name == "SummaryBand1";
                                                })
                                   - onPage.rbegin();
        // lastFlow counts back from the end of the page to its last detail, sub detail, group or
        // summary band. That band must not be the group header, so a header left at the foot of a
        // page fails the test.
        QVERIFY(onPage.at(onPage.size() - 1 - lastFlow).name != "QRGroup1");
    }

    // Every row once, in order, each sub row right after its master; groups where the group changes.
    QStringList sequence;
    // Collects the group, number and sub-row texts in placement order across all pages.
    for (const Placed &item : items)
        if (item.name == "QRDBTextNr" || item.name == "QRDBTextSub" || item.name == "QRDBTextGruppe")
            sequence << item.text;
    QStringList expected;
    // The expected sequence has a group text at every 20th row, then the number, then its n % 4
    // sub rows: rows 19 and 20 give "19", "190", "191", "192", "Gruppe 1", "20".
    for (int n = 0; n < 500; ++n) {
        if (n % 20 == 0)
            expected << QString("Gruppe %1").arg(n / 20);
        expected << QString::number(n);
        for (int i = 0; i < n % 4; ++i)
            expected << QString::number(n * 10 + i);
    }
    QCOMPARE(sequence, expected);

    // The summary ends the last page with the total of what was printed.
    const QList<Placed> summary = named(items, "QRLabelSumme");
    QCOMPARE(summary.size(), 1);
    QCOMPARE(summary.first().page, pages);
    // The summary prints once, on the last page, and its text matches the hours summed by the hook
    // on each printed field.
    QCOMPARE(summary.first().text, QString("31187.50"));
}

void TestReportLayout::emptyReportPrintsHeadersAndSummary()
{
    // With no rows, the detail, group and sub-detail bands never print. The single page still
    // carries the header, title, column header, footer and summary, and the expected order puts
    // the footer's items before the summary's in the page list.
    MasterDetailReport fixture(0);
    ReportLayout layout(fixture.report);
    QStringList names;
    for (const Placed &item : placedItems(layout))
        names << item.name;
    QCOMPARE(layout.pageCount(), 1);
    QCOMPARE(names,
             QStringList({"PageHeaderBand1", "QRLabelKopf", "TitleBand1", "QRLabelTitel", "ColumnHeaderBand1",
                          "QRLabelSpalte", "PageFooterBand1", "QRSysDataSeite", "SummaryBand1", "QRLabelSumme"}));
}

void TestReportLayout::fillsColumnsOneAfterTheOther()
{
    // A label sheet: three columns of 50 mm labels, 10 mm between them, 20 labels.
    Report report("TQRLabels", "Labels");
    PageSetup &page = report.page();
    page.leftMm = page.rightMm = 10;
    page.topMm = page.bottomMm = 10;
    page.columns = 3;
    page.columnSpacingMm = 10;
    report.addBand("DetailBand1", BandType::Detail, 190);
    report.addDataField("QRDBText1", {0, 0, 100, 19}, "L_Field1");
    QList<QVariantList> rows;
    for (int n = 1; n <= 20; ++n)
        rows.append(QVariantList{n});
    report.setRows(std::make_unique<MemoryRows>(QStringList{"L_Field1"}, rows));
    ReportLayout layout(report);
    const QList<Placed> labels = named(placedItems(layout), "DetailBand1");
    QCOMPARE(labels.size(), 20);
    // 277 mm hold five labels per column: down the first column, then the second, the third, the next page.
    const double columnWidth = (190.0 - 2 * 10.0) / 3;
    // With a usable width of 210 - 20 = 190 mm, each column is (190 - 20) / 3 = 56.67 mm wide, and
    // 190 px are 50 mm. 277 mm hold five labels (250 mm) but not six, so label i falls on page i /
    // 15 + 1, column i % 15 / 5, slot i % 5. Label 7 lands on page 1, column 1, left 10 + 66.67 =
    // 76.67 mm, top 110 mm; label 16 opens page 2 at column 0, top 60 mm.
    for (int i = 0; i < 20; ++i) {
        QCOMPARE(labels.at(i).page, i / 15 + 1);
        QCOMPARE(labels.at(i).rect.left(), 10.0 + (i % 15 / 5) * (columnWidth + 10.0));
        QCOMPARE(labels.at(i).rect.top(), 10.0 + (i % 5) * 50.0);
        QCOMPARE(labels.at(i).rect.width(), columnWidth);
    }
}

void TestReportLayout::hooksChangeTextAndVisibility_data()
{
    QTest::addColumn<QString>("hooked");
    QTest::addColumn<QStringList>("printed");

    // Texts alternate Nr and Name per row. Hiding the field on row 2 drops "2" but keeps "b",
    // while hiding the band drops both.
    QTest::addRow("no hook") << QString() << QStringList{"1", "a", "2", "b", "3", "c"};
    QTest::addRow("the field off on row 2") << "QRDBTextNr" << QStringList{"1", "a", "b", "3", "c"};
    QTest::addRow("the band off on row 2") << "DetailBand1" << QStringList{"1", "a", "3", "c"};
    QTest::addRow("text replaced") << "QRDBTextName" << QStringList{"1", "A", "2", "B", "3", "C"};
}

void TestReportLayout::hooksChangeTextAndVisibility()
{
    QFETCH(QString, hooked);
    QFETCH(QStringList, printed);

    Report report("TQRTest", "Test");
    report.addBand("DetailBand1", BandType::Detail, 19);
    report.addDataField("QRDBTextNr", {0, 0, 50, 19}, "Nr");
    report.addDataField("QRDBTextName", {60, 0, 50, 19}, "Name");
    report.setRows(
        std::make_unique<MemoryRows>(QStringList{"Nr", "Name"}, QList<QVariantList>{{1, "a"}, {2, "b"}, {3, "c"}}));
    // The Name field gets an upper-casing hook; any other name gets a hook that hides the element
    // on the row whose Nr is 2. An empty name adds no hook.
    if (hooked == "QRDBTextName")
        report.onPrint(hooked, [](PrintedElement &element) { element.text = element.text.toUpper(); });
    else if (!hooked.isEmpty())
        report.onPrint(hooked, [](PrintedElement &element) { element.visible = element.row.value("Nr") != 2; });
    ReportLayout layout(report);
    QStringList texts;
    for (const Placed &item : placedItems(layout))
        if (item.name.startsWith("QRDBText"))
            texts << item.text;
    QCOMPARE(texts, printed);
}

void TestReportLayout::laysOutLazily()
{
    MasterDetailReport fixture(100000);
    ReportLayout layout(fixture.report);
    // ensurePage takes a zero-based index and lays out only as far as that page.
    QVERIFY(layout.ensurePage(0));
    QCOMPARE(layout.pageCount(), 1);
    // Fewer than 100 rows read shows that only the rows for page one were pulled, not all 100000.
    QVERIFY2(fixture.rowsRead < 100, qPrintable(QString::number(fixture.rowsRead)));
    QVERIFY(layout.ensurePage(2));
    QCOMPARE(layout.pageCount(), 3);
    QVERIFY(!layout.isFinished());
}

void TestReportLayout::bandTallerThanThePageStandsAlone()
{
    Report report("TQRTest", "Test");
    report.addBand("PageHeaderBand1", BandType::PageHeader, 38);
    // The detail band is far taller than any page; each of the three rows still gets a page of its
    // own, so there are three pages.
    report.addBand("DetailBand1", BandType::Detail, 2000000000);
    report.setRows(std::make_unique<MemoryRows>(QStringList{"Nr"}, QList<QVariantList>{{1}, {2}, {3}}));
    ReportLayout layout(report);
    layout.finish();
    QCOMPARE(layout.pageCount(), 3);
}

void TestReportLayout::elementsOffTheReportNeverPrint()
{
    Report report("TQRTest", "Test");
    // A label added before any band belongs to no band and never prints.
    report.addLabel("QRLabelVorher", {0, 0, 50, 19}, "vorher");
    report.addBand("DetailBand1", BandType::Detail, 19);
    // The disabled label is skipped, while the enabled label after it still prints inside
    // DetailBand1; the disabled band prints nothing even though a row exists.
    report.addLabel("QRLabelAus", {0, 0, 50, 19}, "aus").enabled = false;
    report.addLabel("QRLabelAn", {0, 0, 50, 19}, "an");
    report.addBand("QRBandAus", BandType::Detail, 19).enabled = false;
    report.setRows(std::make_unique<MemoryRows>(QStringList{"Nr"}, QList<QVariantList>{{1}}));
    ReportLayout layout(report);
    QStringList names;
    for (const Placed &item : placedItems(layout))
        names << item.name;
    QCOMPARE(names, QStringList({"DetailBand1", "QRLabelAn"}));
}

void TestReportLayout::systemDataPrintsDateTimeAndPage()
{
    Report report("TQRTest", "Test");
    // A fixed clock makes the date and time texts predictable.
    report.setNow(QDateTime(QDate(2026, 3, 4), QTime(7, 5, 9)));
    report.addBand("PageHeaderBand1", BandType::PageHeader, 19);
    report.addSystemData("QRSysData1", {0, 0, 50, 19}, SystemData::Date);
    report.addSystemData("QRSysData2", {0, 0, 50, 19}, SystemData::Time);
    report.addSystemData("QRSysData3", {0, 0, 50, 19}, SystemData::DateTime, "Druck: ");
    report.addSystemData("QRSysData4", {0, 0, 50, 19}, SystemData::PageNumber);
    ReportLayout layout(report);
    QStringList texts;
    for (const Placed &item : placedItems(layout))
        if (item.name.startsWith("QRSysData"))
            texts << item.text;
    // The date prints as zero-padded day.month.year and the time as hours:minutes without seconds.
    // DateTime joins both with a space after its prefix, and the page number has no prefix.
    QCOMPARE(texts, QStringList({"04.03.2026", "07:05", "Druck: 04.03.2026 07:05", "1"}));
}

void TestReportLayout::dumpsPlacedItems()
{
    Report report("TQRTest", "Test");
    report.addBand("DetailBand1", BandType::Detail, 38);
    report.addDataField("QRDBText1", {19, 38, 76, 19}, "Text");
    report.addImage("QRImage1", {0, 0, 38, 38}, QImage(4, 3, QImage::Format_RGB32));
    report.addRichTextField("QRDBRichText1", {0, 0, 38, 38}, "Kopf");
    report.addRichText("QRRichText1", {0, 0, 38, 38}, "{\\rtf1\\ansi Stra\\'dfe}");
    report.setRows(std::make_unique<MemoryRows>(
        QStringList{"Text", "Kopf"},
        QList<QVariantList>{{"zwei\r\nZeilen", "{\\rtf1\\ansi {\\b Firma}\\par M\\'fcller GmbH}"}}));
    ReportLayout layout(report);
    // Each item gives one tab-separated line: page, name, kind, then left, top, width and height
    // in mm with two decimals, then the text. QRDBText1 at 19, 38 px inside the band at 10, 10 mm
    // gives 10 + 5 = 15 and 10 + 10 = 20, and 76 × 19 px become 20 × 5 mm. A CR LF shows as an
    // escaped \n, an image as its pixel size, and rich text as plain text with paragraphs split by
    // \n.
    QCOMPARE(layoutLines(layout), QStringList({"1\tDetailBand1\tband\t10.00\t10.00\t190.00\t10.00\t",
                                               "1\tQRDBText1\tdata_field\t15.00\t20.00\t20.00\t5.00\tzwei\\nZeilen",
                                               "1\tQRImage1\timage\t10.00\t10.00\t10.00\t10.00\t[Bild 4x3]",
                                               "1\tQRDBRichText1\trich_text_field\t10.00\t10.00\t10.00\t10.00\t"
                                               "Firma\\nMüller GmbH",
                                               "1\tQRRichText1\trich_text\t10.00\t10.00\t10.00\t10.00\tStraße"}));
}

QTEST_MAIN(TestReportLayout)
#include "TestReportLayout.moc"
