/*
 * Turns a layout into tab-separated text lines, one for each placed item in page order.
 * layoutLines finishes the layout, walks each page's items, finds each item's element by its index
 * and joins the page number, name, kind, four millimetre values and the shown text. shownText
 * chooses the text by element kind and flattens line breaks so that each item stays on a single
 * line.
 */
#include "report/LayoutText.h"

#include "report/ReportLayout.h"
#include "report/RtfText.h"

#include <QTextDocument>

namespace tekvora::report {

namespace {

QString millimetres(double value)
{
    // Fixed notation with two decimals, so 12.5 becomes "12.50" and 3 becomes "3.00".
    return QString::number(value, 'f', 2);
}

QString shownText(const Element &element, const PlacedItem &item)
{
    QString text;
    switch (element.kind) {
    case ElementKind::Image:
        return element.picture.isNull()
                   ? QStringLiteral("[Bild]")
                   : QStringLiteral("[Bild %1x%2]").arg(element.picture.width()).arg(element.picture.height());
    case ElementKind::RichText:
    case ElementKind::RichTextField: {
        // Rich text is loaded into a scratch document so that only its plain text is kept: fixed
        // RTF for rich text, the row's memo text for rich-text fields.
        QTextDocument document;
        if (element.kind == ElementKind::RichText)
            rtfToDocument(element.richText, document);
        else
            memoToDocument(item.text, document);
        text = document.toPlainText();
        break;
    }
    default:
        text = item.text;
        break;
    }
    // "\r\n" is replaced first so that a Windows line break becomes one "\n" and not two; lone
    // "\r" and "\n" follow. Tabs become spaces because tabs separate the columns.
    text.replace(QLatin1String("\r\n"), QLatin1String("\\n"));
    text.replace(u'\r', QLatin1String("\\n"));
    text.replace(u'\n', QLatin1String("\\n"));
    text.replace(u'\t', u' ');
    return text;
}

} // namespace

QStringList layoutLines(ReportLayout &layout)
{
    // The layout is finished before pageCount is read.
    layout.finish();
    const QList<Element> &elements = layout.report().elements();
    QStringList lines;
    for (int p = 0; p < layout.pageCount(); ++p) {
        for (const PlacedItem &item : layout.page(p).items) {
            const Element &element = elements.at(item.element);
            // Pages are indexed from 0 but shown from 1.
            lines << QStringList{QString::number(p + 1),
                                 element.name,
                                 kindName(element.kind),
                                 millimetres(item.rectMm.left()),
                                 millimetres(item.rectMm.top()),
                                 millimetres(item.rectMm.width()),
                                 millimetres(item.rectMm.height()),
                                 shownText(element, item)}
                         .join(u'\t');
        }
    }
    return lines;
}

} // namespace tekvora::report
