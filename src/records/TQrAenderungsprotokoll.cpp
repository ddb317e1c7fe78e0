/*
 * Builds the "Änderungsprotokoll" report. declareLayout places the bands and elements by name, and
 * hookTexts attaches print callbacks to those same names, so the names in both must match.
 * createAuditReport declares the layout and stops there for a layout-only request. Otherwise it
 * parses the filter, hooks the texts, loads the company record and logo, and feeds rows from the
 * audit query. When no journal table exists yet, it feeds an empty row set instead.
 */
#include "records/TQrAenderungsprotokoll.h"

#include "db/Schema.h"
#include "records/AuditQuery.h"
#include "records/MonthClose.h"
#include "records/RecordsTexts.h"
#include "records/RestoreJournal.h"
#include "report/CompanyRecord.h"
#include "report/ReportTexts.h"

#include <QRegularExpression>

namespace tekvora::records {

using namespace report;

namespace {

// A4 landscape with 10 mm margins: 277 mm, 1052 designer pixels across.
constexpr int kWidth = 1052;

// Each column yields one heading label and one detail element at the same left edge and width, in
// designer pixels. The columns leave 5-pixel gaps between them. The last column runs to kWidth:
// 905 + 147 = 1052.
struct Column
{
    QString name; ///< the element's name without its prefix
    QString caption;
    int left;
    int width;
    // An empty field makes the detail element an expression named "QRExpr"+name instead of a data
    // field named "QRDBText"+name. hookTexts relies on the names QRExprSatz, QRExprAltNeu,
    // QRDBTextZeitpunkt and QRDBTextBeginn.
    QString field; ///< of the audit query; empty for a line the hooks compose
};

const QList<Column> &columns()
{
    static const QList<Column> kColumns{
        {QStringLiteral("Zeitpunkt"), QStringLiteral("Zeitpunkt"), 0, 95, QStringLiteral("Zeitpunkt")},
        {QStringLiteral("Benutzer"), QStringLiteral("Benutzer"), 100, 80, QStringLiteral("Benutzer")},
        {QStringLiteral("Quelle"), QStringLiteral("Fenster/Befehl"), 185, 125, QStringLiteral("Quelle")},
        {QStringLiteral("Satz"), QStringLiteral("Satz"), 315, 85, QString()},
        {QStringLiteral("Beginn"), QStringLiteral("Beginn"), 405, 95, QStringLiteral("Beginn")},
        {QStringLiteral("Objekt"), QStringLiteral("Objekt"), 505, 45, QStringLiteral("Objekt")},
        {QStringLiteral("Mitarbeiter"), QStringLiteral("Mitarb."), 555, 45, QStringLiteral("Mitarbeiter")},
        {QStringLiteral("Feld"), QStringLiteral("Feld"), 605, 90, QStringLiteral("Feld")},
        {QStringLiteral("AltNeu"), QStringLiteral("alter / neuer Wert"), 700, 200, QString()},
        {QStringLiteral("Grund"), QStringLiteral("Grund"), 905, kWidth - 905, QStringLiteral("Grund")},
    };
    return kColumns;
}

void declareLayout(Report &report)
{
    PageSetup &page = report.page();
    page.landscape = true;
    // All four margins are set to 10 mm in one chained assignment.
    page.leftMm = page.topMm = page.rightMm = page.bottomMm = 10;

    report.addBand(QStringLiteral("PageHeaderBand1"), BandType::PageHeader, 130);
    report.addRichTextField(QStringLiteral("QRDBRichTextKopf"), {0, 0, 700, 90}, QStringLiteral("F_REListenKopf"),
                            kCompanyRecord);
    // The logo takes the top-right 150 pixels, from 902 to 1052, next to the 700-pixel company
    // heading.
    report.addImage(QStringLiteral("QRImageLogo"), {kWidth - 150, 0, 150, 90}).stretch = true;
    Element &heading =
        report.addLabel(QStringLiteral("QRLabelTitel"), {0, 96, 400, 30}, QStringLiteral("Änderungsprotokoll"));
    heading.font.size = 16;
    heading.font.style.bold = true;
    report.addLabel(QStringLiteral("QRLabelDatum"), {kWidth - 235, 104, 60, 19}, QStringLiteral("Datum:")).alignment =
        Alignment::Right;
    // Left empty here; its print callback in hookTexts writes the print time into it.
    report.addLabel(QStringLiteral("QRLabelDruckdatum"), {kWidth - 170, 104, 170, 19}, QString());

    Element &title = report.addBand(QStringLiteral("TitleBand1"), BandType::Title, 52);
    title.frame.drawTop = true;
    report.addLabel(QStringLiteral("QRLabelBerichtszeitraum"), {0, 6, 130, 19}, QStringLiteral("Zeitraum"))
        .font.style.bold = true;
    // Both empty labels in the title band are filled at print time with the period and the active
    // filter.
    report.addLabel(QStringLiteral("QRLabelZeitraum"), {140, 6, 600, 19}, QString());
    report.addLabel(QStringLiteral("QRLabelAuswahl"), {0, 28, 130, 19}, QStringLiteral("Auswahl")).font.style.bold =
        true;
    report.addLabel(QStringLiteral("QRLabelFilter"), {140, 28, 600, 19}, QString());

    Element &header = report.addBand(QStringLiteral("ColumnHeaderBand1"), BandType::ColumnHeader, 24);
    header.frame.drawBottom = true;
    for (const Column &column : columns()) {
        Element &label = report.addLabel(QStringLiteral("QRLabel") + column.name, {column.left, 4, column.width, 17},
                                         column.caption);
        label.font.size = 8;
        label.font.style.bold = true;
    }

    report.addBand(QStringLiteral("DetailBand1"), BandType::Detail, 17);
    for (const Column &column : columns()) {
        const QRect geometry{column.left, 1, column.width, 15};
        // A column without a query field gets an expression element, which only its print callback
        // fills. Every other column gets a data field.
        Element &line = column.field.isEmpty()
                            ? report.addExpression(QStringLiteral("QRExpr") + column.name, geometry)
                            : report.addDataField(QStringLiteral("QRDBText") + column.name, geometry, column.field);
        line.font.size = 8;
    }

    Element &summary = report.addBand(QStringLiteral("SummaryBand1"), BandType::Summary, 52);
    summary.frame.drawTop = true;
    // Filled by the line-count callback when the summary band prints.
    report.addExpression(QStringLiteral("QRExprAnzahl"), {0, 8, 400, 19});
    report.addLabel(QStringLiteral("QRLabelEndeListe"), {0, 30, 200, 19}, report::texts::endOfList).font.style.italic =
        true;

    Element &footer = report.addBand(QStringLiteral("PageFooterBand1"), BandType::PageFooter, 46);
    footer.frame.drawTop = true;
    report.addRichTextField(QStringLiteral("QRDBRichTextFuss"), {0, 4, 800, 38}, QStringLiteral("F_REBrieffussKA"),
                            kCompanyRecord);
    report.addLabel(QStringLiteral("QRLabelSeite"), {kWidth - 115, 10, 60, 19}, QStringLiteral("Seite")).alignment =
        Alignment::Right;
    report.addSystemData(QStringLiteral("QRSysDataSeite"), {kWidth - 50, 10, 50, 19}, SystemData::PageNumber);
}

/// A journal value as people read it: stored date-times in German form, fractions with a decimal comma.
QString shownValue(const QVariant &value)
{
    // A real date-time value is formatted directly and loses its seconds.
    if (value.typeId() == QMetaType::QDateTime)
        return value.toDateTime().toString(QStringLiteral("dd.MM.yyyy hh:mm"));
    const QString text = value.toString();
    // Only the exact stored form yyyy-MM-dd hh:mm:ss is converted: "2026-03-05 14:30:00" becomes
    // "05.03.2026 14:30".
    static const QRegularExpression storedDateTime(QStringLiteral("^\\d{4}-\\d{2}-\\d{2} \\d{2}:\\d{2}:\\d{2}$"));
    if (storedDateTime.match(text).hasMatch())
        return QDateTime::fromString(text, QStringLiteral("yyyy-MM-dd hh:mm:ss"))
            .toString(QStringLiteral("dd.MM.yyyy hh:mm"));
    // Hours are kept to the minute as fractions; four places tell any two minutes apart.
    static const QRegularExpression decimal(QStringLiteral("^-?\\d+\\.\\d+$"));
    // Anything that is not a signed decimal with a dot, such as integers or plain text, is
    // returned as it is.
    if (!decimal.match(text).hasMatch())
        return text;
    // Rounds to four places, drops trailing zeros and any bare dot, then swaps in a comma. "7.5"
    // goes "7.5000" → "7.5" → "7,5"; "8.0" ends as "8"; "-1.25" as "-1,25".
    QString rounded = QString::number(text.toDouble(), 'f', 4);
    while (rounded.endsWith(u'0'))
        rounded.chop(1);
    if (rounded.endsWith(u'.'))
        rounded.chop(1);
    return rounded.replace(u'.', u',');
}

/// The record a line names: a month by its month, anything else by its table and key.
QString recordText(const Row &row)
{
    // Month rows carry the month's key in Satz and are shown as "Monat MM.yyyy". Restore rows show
    // a fixed text whatever their key. Any other row shows its table name and key, such as
    // "Schicht 42".
    const QString table = row.value(QStringLiteral("Tabelle")).toString();
    const int key = row.value(QStringLiteral("Satz")).toInt();
    if (table == kMonthTable)
        return texts::auditMonth(monthOfKey(key));
    if (table == kRestoreTable)
        return texts::auditRestore;
    return table + u' ' + QString::number(key);
}

void hookTexts(Report &report, const AuditFilter &filter)
{
    // Reads the report's time only when the label prints, not when the hooks are attached.
    report.onPrint(QStringLiteral("QRLabelDruckdatum"), [list = &report](PrintedElement &element) {
        element.text = list->now().toString(QStringLiteral("dd.MM.yyyy   hh:mm")) + QStringLiteral(" Uhr");
    });
    const QString period = filter.from.toString(QStringLiteral("dd.MM.yyyy")) + QStringLiteral(" bis ")
                           + filter.to.toString(QStringLiteral("dd.MM.yyyy"));
    report.onPrint(QStringLiteral("QRLabelZeitraum"), [period](PrintedElement &element) { element.text = period; });
    report.onPrint(QStringLiteral("QRLabelFilter"),
                   [text = auditFilterText(filter)](PrintedElement &element) { element.text = text; });
    // Both date columns go through shownValue, so stored date-time strings print in German form.
    for (const QString &field : {QStringLiteral("Zeitpunkt"), QStringLiteral("Beginn")})
        report.onPrint(QStringLiteral("QRDBText") + field,
                       [field](PrintedElement &element) { element.text = shownValue(element.row.value(field)); });
    report.onPrint(QStringLiteral("QRExprSatz"),
                   [](PrintedElement &element) { element.text = recordText(element.row); });
    // One counter is shared through a shared_ptr by three callbacks. The title band resets it,
    // each printed old/new element adds one, and the summary prints the total. It therefore counts
    // lines since the last title band.
    auto count = std::make_shared<int>(0);
    report.onPrint(QStringLiteral("TitleBand1"), [count](PrintedElement &) { *count = 0; });
    report.onPrint(QStringLiteral("QRExprAltNeu"), [count](PrintedElement &element) {
        ++*count;
        element.text = shownValue(element.row.value(QStringLiteral("Alt"))) + QStringLiteral(" → ")
                       + shownValue(element.row.value(QStringLiteral("Neu")));
    });
    report.onPrint(QStringLiteral("QRExprAnzahl"),
                   [count](PrintedElement &element) { element.text = texts::auditLines(*count); });
}

} // namespace

app::Result<std::unique_ptr<Report>> createAuditReport(const ReportRequest &request)
{
    auto report = std::make_unique<Report>(QStringLiteral("TQrAenderungsprotokoll"), texts::auditTitle);
    declareLayout(*report);
    // A layout-only request returns before any arguments are parsed, so it needs neither a filter
    // nor a database.
    if (request.layoutOnly)
        return report;
    const app::Result<AuditFilter> filter = auditFilterOf(request.arguments);
    // A bad filter is returned before anything is read from the store.
    if (!filter)
        return filter.error();
    hookTexts(*report, filter.value());

    auto company = readCompanyRecord(request.db);
    if (!company)
        return company.error();
    report->setRecord(kCompanyRecord, company.value());
    // The logo is set only when the layout still holds the logo element.
    if (Element *logo = report->find(QStringLiteral("QRImageLogo")))
        setCompanyLogo(*logo, company.value());
    // A store in which nobody corrected anything yet has no journal.
    if (!db::tableExists(QStringLiteral("Korrektur"), request.db)) {
        // With no journal table, an empty row set with no columns lets the report print just its
        // frame and a count of 0.
        report->setRows(std::make_unique<MemoryRows>(QStringList(), QList<QVariantList>()));
        return report;
    }
    auto rows = SqlRows::open(request.db, auditQuery(filter.value()));
    if (!rows)
        return rows.error();
    report->setRows(std::move(rows).value());
    return report;
}

} // namespace tekvora::records
