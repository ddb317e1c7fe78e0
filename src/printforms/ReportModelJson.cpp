/*
 * Turns a report's page setup and element list into one JSON object for display: margins rounded
 * to thousandths of a millimetre, paper and printer options, then one object per element in list
 * order. Each element object carries name, kind, a band type only for bands, its parent or null,
 * and a props object whose keys depend on the kind. Element geometry is written as stored, without
 * the rounding the margins get.
 */
#include "printforms/ReportModelJson.h"

#include "printforms/DefinitionNotation.h"
#include "report/Report.h"

#include <QJsonArray>

#include <cmath>

namespace tekvora::printforms {

namespace {

using report::Element;
using report::ElementKind;

double millimetres(double value)
{
    // Rounds to three decimals: 12.34567 becomes round(12345.67) = 12346, divided by 1000 gives
    // 12.346; halves round away from zero as std::round does.
    return std::round(value * 1000) / 1000;
}

void addFont(QJsonObject &props, const Element &element)
{
    props.insert("FontName", element.font.name);
    props.insert("FontSize", element.font.size);
    props.insert("FontStyle", fontStyleText(element.font.style));
    props.insert("FontColor", element.font.color);
}

void addFrame(QJsonObject &props, const Element &element)
{
    const report::ElementFrame &frame = element.frame;
    props.insert("FrameColor", frame.color);
    props.insert("FrameStyle", frameStyleText(frame.style));
    props.insert("FrameLineWidth", frame.lineWidth);
    props.insert("DrawTop", frame.drawTop);
    props.insert("DrawBottom", frame.drawBottom);
    props.insert("DrawLeft", frame.drawLeft);
    props.insert("DrawRight", frame.drawRight);
}

QJsonObject props(const Element &element)
{
    // Every kind gets Enabled and the four geometry values; all kinds but Other add the frame;
    // text-like and rich kinds add Color and font; only the four text-like kinds add Alignment and
    // Transparent; labels, data fields and images add their own keys.
    QJsonObject props{{"Enabled", element.enabled},
                      {"Height", element.height},
                      {"Width", element.width},
                      {"Left", element.left},
                      {"Top", element.top}};
    const bool textual = element.kind == ElementKind::TextLabel || element.kind == ElementKind::DataField
                         || element.kind == ElementKind::SystemData || element.kind == ElementKind::Expression;
    const bool rich = element.kind == ElementKind::RichTextField || element.kind == ElementKind::RichText;
    if (element.kind == ElementKind::Other)
        return props;
    addFrame(props, element);
    // Bands are neither textual, rich nor Image, so they end with geometry and frame only.
    if (textual || rich) {
        props.insert("Color", element.color);
        addFont(props, element);
    }
    if (textual) {
        props.insert("Alignment", alignmentText(element.alignment));
        props.insert("Transparent", element.transparent);
    }
    if (element.kind == ElementKind::TextLabel)
        props.insert("Caption", element.caption);
    if (element.kind == ElementKind::DataField)
        props.insert("Mask", element.mask);
    if (element.kind == ElementKind::Image) {
        props.insert("Center", element.center);
        props.insert("Stretch", element.stretch);
    }
    return props;
}

QJsonObject elementJson(const Element &element)
{
    QJsonObject json{{"name", element.name}, {"kind", report::kindName(element.kind)}};
    if (element.kind == ElementKind::Band)
        json.insert("band_type", report::bandTypeName(element.bandType));
    // An empty parent is written as JSON null rather than an empty string.
    json.insert("parent", element.parent.isEmpty() ? QJsonValue() : QJsonValue(element.parent));
    json.insert("props", props(element));
    return json;
}

} // namespace

QJsonObject reportModelJson(const report::Report &report)
{
    const report::PageSetup &page = report.page();
    QJsonArray elements;
    for (const Element &element : report.elements())
        elements.append(elementJson(element));
    // length_mm is null unless custom paper is set, and unlike the margins it is not rounded.
    return {
        {"report", report.name()},
        {"margins_mm", QJsonObject{{"left", millimetres(page.leftMm)},
                                   {"top", millimetres(page.topMm)},
                                   {"right", millimetres(page.rightMm)},
                                   {"bottom", millimetres(page.bottomMm)}}},
        {"paper", QJsonObject{{"custom", page.customPaper},
                              {"length_mm", page.customPaper ? QJsonValue(page.paperLengthMm) : QJsonValue()}}},
        {"options", QJsonObject{{"printer", page.printer}, {"bin_first", page.binFirst}, {"bin_next", page.binNext}}},
        {"elements", elements}};
}

} // namespace tekvora::printforms
