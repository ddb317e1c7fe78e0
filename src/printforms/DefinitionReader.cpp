/*
 * Reads a definition file's lines into an existing report. Lines whose key mentions a border, the
 * paper or the options set the page; any other line that names an element of the report starts
 * that element's block, whose key=value lines follow and are routed through kPropertyKeys
 * according to the element's kind. Bands become the parent of every element read after them, so
 * the order of blocks in the file decides the containment.
 */
#include "printforms/DefinitionReader.h"

#include "app/Conversions.h"
#include "app/InputFile.h"
#include "printforms/DefinitionNotation.h"
#include "printforms/FormIds.h"
#include "printforms/PrintFormsTexts.h"
#include "report/Report.h"

#include <optional>

namespace tekvora::printforms {

namespace {

using report::Element;
using report::ElementKind;

struct KeyValue
{
    // Upper case so every comparison with the table and the page keys ignores the case used in the
    // file.
    QString key; ///< upper case
    QString value;
};

// "Left=12" gives {"LEFT", "12"}; a line without '=' becomes a key with an empty value, which is
// how element name lines are looked up.
KeyValue splitLine(const QString &line)
{
    const qsizetype equals = line.indexOf(u'=');
    if (equals < 0)
        return {line.toUpper(), QString()};
    return {line.left(equals).toUpper(), line.mid(equals + 1)};
}

// One bit per ElementKind, so an enum value must stay below 32.
constexpr unsigned kindBit(ElementKind kind)
{
    return 1u << unsigned(kind);
}

constexpr unsigned kEveryKind = ~0u;
constexpr unsigned kAligned = kindBit(ElementKind::TextLabel) | kindBit(ElementKind::DataField)
                              | kindBit(ElementKind::SystemData) | kindBit(ElementKind::Expression);
// Every aligned kind plus both rich text kinds carries the font keys.
constexpr unsigned kWithFont = kAligned | kindBit(ElementKind::RichTextField) | kindBit(ElementKind::RichText);

/// A key of an element's block: the kinds of element that carry it, and where its value goes.
struct PropertyKey
{
    const char *key; ///< upper case
    // Mask of kindBit values for the element kinds that accept the key.
    unsigned kinds;
    // Parses the value and stores it in the element.
    void (*apply)(Element &, const QString &);
};

// clang-format off
const PropertyKey kPropertyKeys[] = {
    {"ENABLED",        kEveryKind, [](Element &e, const QString &v) { e.enabled = truthValue(v); }},
    {"HEIGHT",         kEveryKind, [](Element &e, const QString &v) { e.height = numberValue(v); }},
    {"WIDTH",          kEveryKind, [](Element &e, const QString &v) { e.width = numberValue(v); }},
    {"LEFT",           kEveryKind, [](Element &e, const QString &v) { e.left = numberValue(v); }},
    {"TOP",            kEveryKind, [](Element &e, const QString &v) { e.top = numberValue(v); }},
    {"FRAMECOLOR",     kEveryKind, [](Element &e, const QString &v) { e.frame.color = numberValue(v); }},
    {"DRAWBOTTOM",     kEveryKind, [](Element &e, const QString &v) { e.frame.drawBottom = truthValue(v); }},
    {"DRAWLEFT",       kEveryKind, [](Element &e, const QString &v) { e.frame.drawLeft = truthValue(v); }},
    {"DRAWRIGHT",      kEveryKind, [](Element &e, const QString &v) { e.frame.drawRight = truthValue(v); }},
    {"DRAWTOP",        kEveryKind, [](Element &e, const QString &v) { e.frame.drawTop = truthValue(v); }},
    {"FRAMESTYLE",     kEveryKind, [](Element &e, const QString &v) { e.frame.style = frameStyleValue(v); }},
    {"FRAMELINEWIDTH", kEveryKind, [](Element &e, const QString &v) { e.frame.lineWidth = numberValue(v); }},
    {"COLOR",          kWithFont,  [](Element &e, const QString &v) { e.color = numberValue(v); }},
    {"FONTNAME",       kWithFont,  [](Element &e, const QString &v) { e.font.name = v; }},
    {"FONTSIZE",       kWithFont,  [](Element &e, const QString &v) { e.font.size = numberValue(v); }},
    {"FONTSTYLE",      kWithFont,  [](Element &e, const QString &v) { e.font.style = fontStyleValue(v); }},
    {"FONTCOLOR",      kWithFont,  [](Element &e, const QString &v) { e.font.color = numberValue(v); }},
    {"ALIGNMENT",      kAligned,   [](Element &e, const QString &v) { e.alignment = alignmentValue(v); }},
    {"TRANSPARENT",    kAligned,   [](Element &e, const QString &v) { e.transparent = truthValue(v); }},
    {"CAPTION",        kindBit(ElementKind::TextLabel), [](Element &e, const QString &v) { e.caption = v; }},
    {"MASK",           kindBit(ElementKind::DataField), [](Element &e, const QString &v) { e.mask = v; }},
    {"CENTER",         kindBit(ElementKind::Image),     [](Element &e, const QString &v) { e.center = truthValue(v); }},
    {"STRETCH",        kindBit(ElementKind::Image),     [](Element &e, const QString &v) { e.stretch = truthValue(v); }},
};
// clang-format on

/// The key's entry when an element of this kind carries it.
const PropertyKey *propertyOfKind(const QString &key, ElementKind kind)
{
    // Names are unique in the table; the first match decides, so a known key on the wrong kind of
    // element returns null and ends that element's block.
    for (const PropertyKey &property : kPropertyKeys) {
        if (key == QLatin1String(property.key))
            return (property.kinds & kindBit(kind)) ? &property : nullptr;
    }
    return nullptr;
}

void applyMargin(report::PageSetup &page, const KeyValue &line)
{
    // The file stores margins in designer pixels; they are converted to millimetres for the page,
    // and unreadable numbers give 0 mm.
    const double mm = numberValue(line.value) / report::kPixelsPerMm;
    if (line.key == u"FORMBORDERLEFT")
        page.leftMm = mm;
    else if (line.key == u"FORMBORDERTOP")
        page.topMm = mm;
    else if (line.key == u"FORMBORDERRIGHT")
        page.rightMm = mm;
    else if (line.key == u"FORMBORDERBOTTOM")
        page.bottomMm = mm;
}

void applyPaperLength(report::PageSetup &page, const KeyValue &line)
{
    if (line.key != u"FORMPAPERLEN")
        return;
    // A length of 0 keeps the paper; so does a negative one, which no paper has.
    const double length = app::textToFloat(line.value);
    if (length > 0) {
        page.customPaper = true;
        page.paperLengthMm = length;
    }
}

// Gets the raw line, since it carries several name=value pairs after its ':'. The ';' appended
// makes the last pair end like the others; with no ':' nothing is cut off.
// "OPTIONS:PRINDEX=2;OBINFIRST=1" sets printer 2 and first bin 1.
void applyOptions(report::PageSetup &page, QString line)
{
    if (!line.endsWith(u';'))
        line.append(u';');
    line.remove(0, line.indexOf(u':') + 1);
    for (const QString &piece : line.split(u';')) {
        const qsizetype equals = piece.indexOf(u'=');
        if (equals < 0)
            continue;
        const QString name = piece.left(equals).toUpper();
        const int value = numberValue(piece.mid(equals + 1));
        if (name == u"PRINDEX")
            page.printer = value;
        else if (name == u"OBINFIRST")
            page.binFirst = value;
        else if (name == u"OBINNEXT")
            page.binNext = value;
    }
}

// The values used when a file sets no options, or cannot be read.
void resetPrintOptions(report::PageSetup &page)
{
    page.printer = -1;
    page.binFirst = 0;
    page.binNext = 0;
}

// The read error is dropped; the caller reports the path instead.
std::optional<QStringList> readDefinitionLines(const QString &path)
{
    app::Result<QStringList> lines = app::readInputLines(path, definitionFileKind());
    return lines ? std::optional<QStringList>(std::move(lines).value()) : std::nullopt;
}

} // namespace

void applyDefinition(report::Report &report, const QStringList &lines)
{
    resetPrintOptions(report.page());
    QString lastBand;
    // The index is shared with the inner block loop, which advances it past each element's
    // properties.
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const KeyValue line = splitLine(lines.at(i));
        // A substring test, so any key containing FORMBORDER, FORMPAPER or OPTIONS is taken as a
        // page line, checked in that order, before any element lookup.
        if (line.key.contains(QLatin1String("FORMBORDER"))) {
            applyMargin(report.page(), line);
            continue;
        }
        if (line.key.contains(QLatin1String("FORMPAPER"))) {
            applyPaperLength(report.page(), line);
            continue;
        }
        if (line.key.contains(QLatin1String("OPTIONS"))) {
            applyOptions(report.page(), lines.at(i));
            continue;
        }
        Element *element = report.find(line.key);
        // A name line of an unknown element, or of kind Other, is skipped alone, so its property
        // lines are then tried one by one as names.
        if (!element || element->kind == ElementKind::Other)
            continue;
        if (element->kind == ElementKind::Band) {
            // A band belongs to the report itself; elements before the first band get an empty
            // parent.
            element->parent = report.name();
            lastBand = element->name;
        } else {
            element->parent = lastBand;
        }
        // The block runs while the keys belong to the element; the line that ends it is passed over.
        for (++i; i < lines.size(); ++i) {
            const KeyValue property = splitLine(lines.at(i));
            // The file's parent entry is ignored; the parent comes from the band order above.
            if (property.key == u"PARENT")
                continue;
            const PropertyKey *known = propertyOfKind(property.key, element->kind);
            if (!known)
                break;
            known->apply(*element, property.value);
        }
    }
}

app::Result<> applyDefinitionFile(report::Report &report, const QString &path)
{
    const std::optional<QStringList> lines = readDefinitionLines(path);
    if (!lines) {
        // The print options are reset as applyDefinition would have done, while the rest of the
        // layout stays untouched.
        resetPrintOptions(report.page());
        return app::failure(texts::layoutNotLoaded(path));
    }
    applyDefinition(report, *lines);
    return {};
}

} // namespace tekvora::printforms
