/*
 * Maps element kinds and band types to the names that the command line and definition files use,
 * and tells plain bands apart from the three special band types.
 */
#include "report/ReportElement.h"

namespace tekvora::report {

QString kindName(ElementKind kind)
{
    switch (kind) {
    case ElementKind::Band:
        return QStringLiteral("band");
    case ElementKind::TextLabel:
        return QStringLiteral("text_label");
    case ElementKind::DataField:
        return QStringLiteral("data_field");
    case ElementKind::RichTextField:
        return QStringLiteral("rich_text_field");
    case ElementKind::RichText:
        return QStringLiteral("rich_text");
    case ElementKind::Image:
        return QStringLiteral("image");
    case ElementKind::SystemData:
        return QStringLiteral("system_data");
    case ElementKind::Expression:
        return QStringLiteral("expression");
    // Other breaks out to the fallback after the switch, which also covers any value outside the
    // enum.
    case ElementKind::Other:
        break;
    }
    return QStringLiteral("other");
}

bool isPlainBand(BandType type)
{
    // Page header, title, column header, detail, summary and page footer count as plain.
    return type != BandType::SubDetail && type != BandType::GroupHeader && type != BandType::Child;
}

QString bandTypeName(BandType type)
{
    switch (type) {
    case BandType::SubDetail:
        return QStringLiteral("subdetail");
    case BandType::GroupHeader:
        return QStringLiteral("group");
    case BandType::Child:
        return QStringLiteral("child");
    default:
        return QStringLiteral("plain");
    }
}

} // namespace tekvora::report
