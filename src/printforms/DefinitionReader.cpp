#include "printforms/DefinitionReader.h"

#include "app/Conversions.h"
#include "app/TextFile.h"
#include "app/UserPrompt.h"
#include "printforms/DefinitionNotation.h"
#include "printforms/PrintFormsTexts.h"
#include "report/Report.h"

#include <QFile>
#include <QRegularExpression>

#include <optional>

namespace tekvora::printforms {

namespace {

using report::Element;
using report::ElementKind;

// Real definition files have a few kilobytes; anything this large is not one.
constexpr qint64 kLargestDefinitionFile = 16 * 1024 * 1024;

struct KeyValue
{
    QString key; ///< upper case
    QString value;
};

KeyValue splitLine(const QString &line)
{
    const qsizetype equals = line.indexOf(u'=');
    if (equals < 0)
        return {line.toUpper(), QString()};
    return {line.left(equals).toUpper(), line.mid(equals + 1)};
}

bool isCommonKey(const QString &key)
{
    static const QStringList keys{"ENABLED",    "HEIGHT",   "WIDTH",     "LEFT",    "TOP",        "FRAMECOLOR",
                                  "DRAWBOTTOM", "DRAWLEFT", "DRAWRIGHT", "DRAWTOP", "FRAMESTYLE", "FRAMELINEWIDTH"};
    return keys.contains(key);
}

bool isKeyOfKind(const QString &key, ElementKind kind)
{
    static const QStringList fontKeys{"COLOR", "FONTNAME", "FONTSIZE", "FONTSTYLE", "FONTCOLOR"};
    if (isCommonKey(key))
        return true;
    switch (kind) {
    case ElementKind::TextLabel:
        return fontKeys.contains(key) || key == u"CAPTION" || key == u"ALIGNMENT" || key == u"TRANSPARENT";
    case ElementKind::DataField:
        return fontKeys.contains(key) || key == u"ALIGNMENT" || key == u"TRANSPARENT" || key == u"MASK";
    case ElementKind::RichTextField:
    case ElementKind::RichText:
        return fontKeys.contains(key);
    case ElementKind::Image:
        return key == u"CENTER" || key == u"STRETCH";
    case ElementKind::SystemData:
    case ElementKind::Expression:
        return fontKeys.contains(key) || key == u"ALIGNMENT" || key == u"TRANSPARENT";
    default:
        return false;
    }
}

void applyProperty(Element &element, const KeyValue &line)
{
    const QString &key = line.key;
    const QString &value = line.value;
    if (key == u"ENABLED")
        element.enabled = truthValue(value);
    else if (key == u"HEIGHT")
        element.height = numberValue(value);
    else if (key == u"WIDTH")
        element.width = numberValue(value);
    else if (key == u"LEFT")
        element.left = numberValue(value);
    else if (key == u"TOP")
        element.top = numberValue(value);
    else if (key == u"COLOR")
        element.color = numberValue(value);
    else if (key == u"CAPTION")
        element.caption = value;
    else if (key == u"MASK")
        element.mask = value;
    else if (key == u"ALIGNMENT")
        element.alignment = alignmentValue(value);
    else if (key == u"FONTNAME")
        element.font.name = value;
    else if (key == u"FONTSIZE")
        element.font.size = numberValue(value);
    else if (key == u"FONTSTYLE")
        element.font.style = fontStyleValue(value);
    else if (key == u"FONTCOLOR")
        element.font.color = numberValue(value);
    else if (key == u"TRANSPARENT")
        element.transparent = truthValue(value);
    else if (key == u"CENTER")
        element.center = truthValue(value);
    else if (key == u"STRETCH")
        element.stretch = truthValue(value);
    else if (key == u"FRAMECOLOR")
        element.frame.color = numberValue(value);
    else if (key == u"FRAMESTYLE")
        element.frame.style = frameStyleValue(value);
    else if (key == u"FRAMELINEWIDTH")
        element.frame.lineWidth = numberValue(value);
    else if (key == u"DRAWTOP")
        element.frame.drawTop = truthValue(value);
    else if (key == u"DRAWBOTTOM")
        element.frame.drawBottom = truthValue(value);
    else if (key == u"DRAWLEFT")
        element.frame.drawLeft = truthValue(value);
    else if (key == u"DRAWRIGHT")
        element.frame.drawRight = truthValue(value);
}

void applyMargin(report::PageSetup &page, const KeyValue &line)
{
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

void resetPrintOptions(report::PageSetup &page)
{
    page.printer = -1;
    page.binFirst = 0;
    page.binNext = 0;
}

std::optional<QStringList> readDefinitionLines(const QString &path)
{
    QFile file(path);
    if (file.size() > kLargestDefinitionFile || !file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QString text = app::decodeText(file.readAll());
    if (file.error() != QFileDevice::NoError)
        return std::nullopt;
    static const QRegularExpression lineBreak(QStringLiteral("\r\n|\r|\n"));
    QStringList lines = text.split(lineBreak);
    // A line break ends the last line; it does not start another.
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

} // namespace

void applyDefinition(report::Report &report, const QStringList &lines)
{
    resetPrintOptions(report.page());
    QString lastBand;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const KeyValue line = splitLine(lines.at(i));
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
        if (!element || element->kind == ElementKind::Other)
            continue;
        if (element->kind == ElementKind::Band) {
            element->parent = report.name();
            lastBand = element->name;
        } else {
            element->parent = lastBand;
        }
        // The block runs while the keys belong to the element; the line that ends it is passed over.
        for (++i; i < lines.size(); ++i) {
            const KeyValue property = splitLine(lines.at(i));
            if (property.key == u"PARENT")
                continue;
            if (!isKeyOfKind(property.key, element->kind))
                break;
            applyProperty(*element, property);
        }
    }
}

bool applyDefinitionFile(report::Report &report, const QString &path, app::UserPrompt &prompt)
{
    const std::optional<QStringList> lines = readDefinitionLines(path);
    if (!lines) {
        resetPrintOptions(report.page());
        prompt.inform(texts::layoutNotLoaded(path));
        return false;
    }
    applyDefinition(report, *lines);
    return true;
}

} // namespace tekvora::printforms
