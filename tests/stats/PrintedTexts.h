#pragma once

#include "PrintedHours.h"

#include "report/ReportLayout.h"

#include <QMap>
#include <QStringList>

namespace tekvora::test {

/// What each element of a report printed, in print order, by element name.
inline QMap<QString, QStringList> printedTexts(const report::Report &report)
{
    report::ReportLayout layout(report);
    layout.finish();
    QMap<QString, QStringList> texts;
    for (int page = 0; page < layout.pageCount(); ++page) {
        for (const report::PlacedItem &item : layout.page(page).items)
            texts[report.elements().at(item.element).name] << item.text;
    }
    return texts;
}

} // namespace tekvora::test
