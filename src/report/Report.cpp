/*
 * Builds a report's element list in declaration order and finds elements by name. Each add call
 * appends one Element, records its index under the upper-cased name and sets its container. A band
 * belongs to the report; any other element belongs to the last band added, so elements must follow
 * their band. The typed add functions fill in kind-specific fields on the reference that add
 * returns. Lookups of elements, detail rows, records and hooks all upper-case the name, so case
 * does not matter.
 */
#include "report/Report.h"

#include <cmath>

namespace tekvora::report {

Report::Report(QString name, QString title) : m_name(std::move(name)), m_title(std::move(title)) {}

Element &Report::add(ElementKind kind, const QString &name, const QRect &geometry)
{
    Element element;
    element.name = name;
    element.kind = kind;
    // Elements added before any band get an empty container, because m_currentBand starts empty.
    element.parent = kind == ElementKind::Band ? m_name : m_currentBand;
    element.left = geometry.left();
    element.top = geometry.top();
    element.width = geometry.width();
    element.height = geometry.height();
    if (kind == ElementKind::Band)
        m_currentBand = name;
    // The index is taken before appending, so it equals the new element's position. A repeated
    // name replaces the hash entry, so lookups find the later element.
    m_index.insert(name.toUpper(), int(m_elements.size()));
    m_elements.append(element);
    return m_elements.last();
}

Element &Report::addBand(const QString &name, BandType type, int height)
{
    // Bands span the printable width, converted from millimetres to designer pixels and rounded to
    // the nearest pixel.
    const int width = int(std::lround(m_page.printableMm().width() * kPixelsPerMm));
    Element &band = add(ElementKind::Band, name, QRect(0, 0, width, height));
    band.bandType = type;
    return band;
}

Element &Report::addSubDetail(const QString &name, const QString &master, int height, DetailRows rows)
{
    // Stored under the upper-cased band name, which is where detailRows looks it up.
    m_detailRows.insert(name.toUpper(), std::move(rows));
    Element &band = addBand(name, BandType::SubDetail, height);
    band.master = master;
    return band;
}

Element &Report::addGroupHeader(const QString &name, const QString &field, int height)
{
    Element &band = addBand(name, BandType::GroupHeader, height);
    band.field = field;
    return band;
}

Element &Report::addChild(const QString &name, const QString &master, int height)
{
    Element &band = addBand(name, BandType::Child, height);
    band.master = master;
    return band;
}

Element &Report::addLabel(const QString &name, const QRect &geometry, const QString &caption)
{
    Element &label = add(ElementKind::TextLabel, name, geometry);
    label.caption = caption;
    return label;
}

Element &Report::addBound(ElementKind kind, const QString &name, const QRect &geometry, const QString &field,
                          const QString &record)
{
    Element &bound = add(kind, name, geometry);
    bound.field = field;
    bound.record = record;
    return bound;
}

Element &Report::addDataField(const QString &name, const QRect &geometry, const QString &field, const QString &record)
{
    return addBound(ElementKind::DataField, name, geometry, field, record);
}

Element &Report::addRichTextField(const QString &name, const QRect &geometry, const QString &field,
                                  const QString &record)
{
    return addBound(ElementKind::RichTextField, name, geometry, field, record);
}

Element &Report::addRichText(const QString &name, const QRect &geometry, const QByteArray &rtf)
{
    Element &rich = add(ElementKind::RichText, name, geometry);
    rich.richText = rtf;
    return rich;
}

Element &Report::addImage(const QString &name, const QRect &geometry, const QImage &picture)
{
    Element &image = add(ElementKind::Image, name, geometry);
    image.picture = picture;
    return image;
}

Element &Report::addSystemData(const QString &name, const QRect &geometry, SystemData data, const QString &prefix)
{
    Element &system = add(ElementKind::SystemData, name, geometry);
    system.systemData = data;
    system.caption = prefix;
    return system;
}

Element &Report::addExpression(const QString &name, const QRect &geometry)
{
    return add(ElementKind::Expression, name, geometry);
}

Element &Report::addOther(const QString &name, const QRect &geometry)
{
    return add(ElementKind::Other, name, geometry);
}

int Report::indexOf(const QString &name) const
{
    // Returns -1 when no element has this name.
    return m_index.value(name.toUpper(), -1);
}

Element *Report::find(const QString &name)
{
    const int index = indexOf(name);
    return index >= 0 ? &m_elements[index] : nullptr;
}

const Element *Report::find(const QString &name) const
{
    const int index = indexOf(name);
    return index >= 0 ? &m_elements[index] : nullptr;
}

const PrintHook *Report::hook(const QString &elementName) const
{
    // Returns a pointer into the hash, so the hook is not copied. The pointer is nullptr when no
    // hook is registered, and a later onPrint may invalidate it.
    const auto found = m_hooks.constFind(elementName.toUpper());
    return found == m_hooks.constEnd() ? nullptr : &found.value();
}

} // namespace tekvora::report
