/*
 * Builds the barcode label sheet: a three-column detail band, with one label per row of a label
 * table. `createLabelSheet` turns list arguments into a `LabelRequest`, collects the labels, and
 * hands the table to `createLabelSheetOf`. `createLabelSheetOf` reads the table's selected rows in
 * number order. The table's ownership moves into the report's row source, so the table exists
 * exactly as long as its rows are needed.
 */
#include "lists/TQRLabels.h"

#include "lists/ListArguments.h"

namespace tekvora::lists {

using namespace report;

namespace {

// Sheets of 3 x 8 labels of 70 x 36 mm, printed from the sheet's left edge.
constexpr int kLabelHeight = 137;
inline const QString kBarcodeFont = QStringLiteral("IDAutomationHC39M");

void declareLayout(Report &report)
{
    PageSetup &page = report.page();
    page.leftMm = page.rightMm = 0;
    page.topMm = 4.5;
    page.bottomMm = 4;
    page.columns = 3;
    page.columnSpacingMm = 0;

    report.addBand(QStringLiteral("DetailBand1"), BandType::Detail, kLabelHeight);
    Element &number =
        report.addDataField(QStringLiteral("QRDBTextField1"), {15, 10, 70, 19}, QStringLiteral("L_Field1"));
    number.font.style.bold = true;
    Element &text =
        report.addDataField(QStringLiteral("QRDBTextField2"), {90, 10, 165, 19}, QStringLiteral("L_Field2"));
    text.font.style.bold = true;
    report.addDataField(QStringLiteral("QRDBTextField3"), {15, 36, 236, 90}, QStringLiteral("L_Field3")).font.name =
        kBarcodeFont;
    // Fields 4 to 8 are disabled lines spaced 18 apart, from 36 to 108, over the barcode area.
    for (int field = 4; field <= 8; ++field)
        report
            .addDataField(QStringLiteral("QRDBTextField%1").arg(field), {15, 36 + (field - 4) * 18, 236, 17},
                          QStringLiteral("L_Field%1").arg(field))
            .enabled = false;
}

/// The label rows; the table is removed after the rows are done with.
class LabelRows : public RowSource
{
public:
    // Takes ownership of both the table and the query over it.
    LabelRows(std::unique_ptr<LabelTable> table, std::unique_ptr<SqlRows> rows)
        : m_table(std::move(table)), m_rows(std::move(rows))
    {
    }
    bool next(Row &row) override { return m_rows->next(row); }

private:
    // Members are destroyed in reverse order, so the query closes before the table's destructor
    // drops the table.
    std::unique_ptr<LabelTable> m_table; // declared first: goes last
    std::unique_ptr<SqlRows> m_rows;
};

std::unique_ptr<Report> labelSheetLayout()
{
    auto report = std::make_unique<Report>(QStringLiteral("TQRLabels"), QStringLiteral("Druck Barcode-Labels"));
    declareLayout(*report);
    return report;
}

// The mode defaults to 1 within 0 to 3, and the site defaults to 0. Both are read for every set,
// so an invalid value fails even when that set does not use it.
app::Result<LabelRequest> labelRequest(LabelSet set, const QVariantMap &arguments)
{
    const auto mode = numberArgument(arguments, QStringLiteral("mode"), 1, 0, 3);
    if (!mode)
        return mode.error();
    const auto site = numberArgument(arguments, QStringLiteral("site"), 0, 0, 999999);
    if (!site)
        return site.error();
    return LabelRequest{set, mode.value(), site.value()};
}

} // namespace

app::Result<std::unique_ptr<Report>> createLabelSheet(LabelSet set, const ReportRequest &request)
{
    // A layout-only request gets the empty sheet without reading arguments or touching the
    // database.
    if (request.layoutOnly)
        return labelSheetLayout();
    const auto labels = labelRequest(set, request.arguments);
    if (!labels)
        return labels.error();
    auto table = collectLabels(request.db, labels.value());
    if (!table)
        return table.error();
    return createLabelSheetOf(std::move(table).value(), request.db);
}

app::Result<std::unique_ptr<Report>> createLabelSheetOf(std::unique_ptr<LabelTable> table, const QSqlDatabase &db)
{
    std::unique_ptr<Report> report = labelSheetLayout();
    // The number is stored right-padded to ten characters for sorting, so the padding is trimmed
    // for printing.
    report->onPrint(QStringLiteral("QRDBTextField1"),
                    [](PrintedElement &element) { element.text = element.text.trimmed(); });
    // The "SORT" index: the numbers are right-aligned, so the text order is the number order.
    auto rows = SqlRows::open(db, QStringLiteral("SELECT * FROM %1 WHERE L_Selected='true' "
                                                 "ORDER BY L_Field1 COLLATE NOCASE, L_ID")
                                      .arg(table->name()));
    if (!rows)
        return rows.error();
    report->setRows(std::make_unique<LabelRows>(std::move(table), std::move(rows).value()));
    return report;
}

} // namespace tekvora::lists
