#pragma once

#include "report/PageSetup.h"
#include "report/ReportElement.h"
#include "report/RowSource.h"

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QRect>

#include <functional>
#include <memory>

namespace tekvora::report {

/// One element about to print, as a print hook sees it.
struct PrintedElement
{
    const Element &element;
    const Row &row;      ///< the row of its band; empty on bands without rows
    QString text;        ///< what will print; the hook may replace it
    bool visible = true; ///< false: this occurrence does not print (a band: with all its elements)
};

/// Runs once for every occurrence of its element, in print order: add the printed text to a
/// running total, print a total, or switch the element off for this row.
using PrintHook = std::function<void(PrintedElement &)>;

/// The rows of a sub-detail band for one row of its master; nullptr means none.
using DetailRows = std::function<std::unique_ptr<RowSource>(const Row &master)>;

/// A band report: a page set-up and named elements in component order, fed with rows.
///
/// Declare the built-in layout by adding elements in order; each band comes directly before the
/// elements placed on it, which get it as their container. The references that the add functions
/// return stay valid until the next element is added.
class Report
{
public:
    /// `name` is the report's class name ("TQRBankList1"), `title` its layout title.
    Report(QString name, QString title);

    const QString &name() const { return m_name; }
    const QString &title() const { return m_title; }
    void setTitle(const QString &title) { m_title = title; }

    PageSetup &page() { return m_page; }
    const PageSetup &page() const { return m_page; }

    Element &addBand(const QString &name, BandType type, int height);
    /// A sub-detail band printed for every row `rows` gives for a row of the band `master`.
    Element &addSubDetail(const QString &name, const QString &master, int height, DetailRows rows);
    /// A group header printed before the first row and whenever `field` changes.
    Element &addGroupHeader(const QString &name, const QString &field, int height);
    /// A child band printed right after the band `master`.
    Element &addChild(const QString &name, const QString &master, int height);
    Element &addLabel(const QString &name, const QRect &geometry, const QString &caption);
    /// Prints `field` of its band's row, or of the named record when `record` is given.
    Element &addDataField(const QString &name, const QRect &geometry, const QString &field, const QString &record = {});
    Element &addRichTextField(const QString &name, const QRect &geometry, const QString &field,
                              const QString &record = {});
    Element &addRichText(const QString &name, const QRect &geometry, const QByteArray &rtf);
    Element &addImage(const QString &name, const QRect &geometry, const QImage &picture = {});
    Element &addSystemData(const QString &name, const QRect &geometry, SystemData data, const QString &prefix = {});
    /// An expression prints what its print hook makes of it.
    Element &addExpression(const QString &name, const QRect &geometry);
    Element &addOther(const QString &name, const QRect &geometry);

    QList<Element> &elements() { return m_elements; }
    const QList<Element> &elements() const { return m_elements; }
    /// The element of that name (compared without regard to case), or nullptr.
    Element *find(const QString &name);
    const Element *find(const QString &name) const;
    int indexOf(const QString &name) const;

    /// The master rows, read once while the report is laid out.
    void setRows(std::unique_ptr<RowSource> rows) { m_rows = std::move(rows); }
    RowSource *rows() const { return m_rows.get(); }
    DetailRows detailRows(const QString &subDetailBand) const { return m_detailRows.value(subDetailBand.toUpper()); }

    /// A record that data fields name as their `record` (the company data, for example).
    void setRecord(const QString &name, const Row &row) { m_records.insert(name.toUpper(), row); }
    Row record(const QString &name) const { return m_records.value(name.toUpper()); }

    void onPrint(const QString &elementName, PrintHook hook) { m_hooks.insert(elementName.toUpper(), std::move(hook)); }
    const PrintHook *hook(const QString &elementName) const;

    /// The moment system data prints; the time of creation unless set.
    const QDateTime &now() const { return m_now; }
    void setNow(const QDateTime &now) { m_now = now; }

private:
    Element &add(ElementKind kind, const QString &name, const QRect &geometry);
    Element &addBound(ElementKind kind, const QString &name, const QRect &geometry, const QString &field,
                      const QString &record);

    QString m_name;
    QString m_title;
    PageSetup m_page;
    QList<Element> m_elements;
    QHash<QString, int> m_index;
    QString m_currentBand;
    std::unique_ptr<RowSource> m_rows;
    QHash<QString, DetailRows> m_detailRows;
    QHash<QString, Row> m_records;
    QHash<QString, PrintHook> m_hooks;
    QDateTime m_now = QDateTime::currentDateTime();
};

} // namespace tekvora::report
