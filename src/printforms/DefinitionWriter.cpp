/*
 * Writes a report as a definition file in the layout that DefinitionReader reads back: page lines
 * first, then one block per element with its common geometry and the properties its kind carries.
 * Keys are written in mixed case, which the reader upper-cases, and each block ends with a
 * separator line that matches no key and so closes the block when read.
 */
#include "printforms/DefinitionWriter.h"

#include "app/TextFile.h"
#include "printforms/DefinitionNotation.h"
#include "printforms/PrintFormsTexts.h"
#include "report/Report.h"

#include <cmath>

namespace tekvora::printforms {

namespace {

using report::Element;
using report::ElementKind;

int pixels(double mm)
{
    // Halves to even, as the designer rounds.
    return int(std::nearbyint(mm * report::kPixelsPerMm));
}

QString line(const char *key, const QString &value)
{
    return QLatin1String(key) + u'=' + value;
}

// Numbers are written as plain decimal text, which numberValue reads back.
QString line(const char *key, int value)
{
    return line(key, QString::number(value));
}

QString line(const char *key, bool value)
{
    return line(key, truthText(value));
}

// The four font keys, all of which the reader accepts only for kinds in kWithFont.
void appendFont(QStringList &lines, const Element &element)
{
    lines << line("FontName", element.font.name) << line("FontSize", element.font.size)
          << line("FontStyle", fontStyleText(element.font.style)) << line("FontColor", int(element.font.color));
}

void appendFrame(QStringList &lines, const Element &element)
{
    const report::ElementFrame &frame = element.frame;
    lines << line("FrameColor", int(frame.color)) << line("DrawBottom", frame.drawBottom)
          << line("DrawLeft", frame.drawLeft) << line("DrawRight", frame.drawRight) << line("DrawTop", frame.drawTop)
          << line("FrameStyle", frameStyleText(frame.style)) << line("FrameLineWidth", frame.lineWidth);
}

// Each kind gets exactly the keys that kPropertyKeys allows for it, so the reader never stops a
// block early on its own output.
void appendKindLines(QStringList &lines, const Element &element)
{
    switch (element.kind) {
    case ElementKind::Band:
        appendFrame(lines, element);
        break;
    case ElementKind::TextLabel:
    case ElementKind::DataField:
        // The label's text goes under Caption, a data field's under MASK, matching the reader's
        // table.
        lines << line("Color", int(element.color));
        if (element.kind == ElementKind::TextLabel)
            lines << line("Caption", element.caption);
        else
            lines << line("MASK", element.mask);
        lines << line("Alignment", alignmentText(element.alignment));
        appendFont(lines, element);
        appendFrame(lines, element);
        lines << line("Transparent", element.transparent);
        break;
    case ElementKind::RichTextField:
    case ElementKind::RichText:
        lines << line("Color", int(element.color));
        appendFont(lines, element);
        appendFrame(lines, element);
        break;
    case ElementKind::Image:
        appendFrame(lines, element);
        lines << line("Center", element.center) << line("Stretch", element.stretch);
        break;
    case ElementKind::SystemData:
    case ElementKind::Expression:
        lines << line("Color", int(element.color)) << line("Alignment", alignmentText(element.alignment));
        appendFont(lines, element);
        appendFrame(lines, element);
        lines << line("Transparent", element.transparent);
        break;
    case ElementKind::Other:
        break;
    }
}

} // namespace

QStringList definitionLines(const report::Report &report)
{
    const report::PageSetup &page = report.page();
    QStringList lines;
    // Printer and both bins, ending in ';', as applyOptions parses them.
    lines << QStringLiteral("OPTIONS:PRINDEX=%1;OBINFIRST=%2;OBINNEXT=%3;")
                 .arg(page.printer)
                 .arg(page.binFirst)
                 .arg(page.binNext);
    // Margins go back to designer pixels; applyMargin divides by the same factor when reading.
    lines << line("FormBorderleft", pixels(page.leftMm)) << line("FormBordertop", pixels(page.topMm))
          << line("FormBorderright", pixels(page.rightMm)) << line("FormBorderbottom", pixels(page.bottomMm));
    lines << QStringLiteral("FRMTITLE:") + report.title();
    for (const Element &element : report.elements()) {
        // The 50 '=' and the 40 '-' separators have no '=' key match and name no element, so the
        // reader passes them over.
        if (element.kind == ElementKind::Band && report::isPlainBand(element.bandType))
            lines << QString(50, u'=');
        lines << element.name;
        // Written only for elements with a parent; the reader ignores it in any case.
        if (!element.parent.isEmpty())
            lines << line("Parent", element.parent);
        lines << line("Enabled", element.enabled) << line("Height", element.height) << line("Width", element.width)
              << line("Left", element.left) << line("Top", element.top);
        appendKindLines(lines, element);
        lines << QString(40, u'-');
    }
    return lines;
}

app::Result<void> writeDefinitionFile(const report::Report &report, const QString &path)
{
    // A failed write is reported with the path, not the underlying error.
    if (!app::writeTextLines(path, definitionLines(report)))
        return app::failure(texts::fileNotCreated(path));
    return {};
}

} // namespace tekvora::printforms
