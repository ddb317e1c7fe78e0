/*
 * Exposes the FormDesign rows as a flat two-column table model, showing each element's name and
 * active text. Every call reads straight from the design with no cache, so a change to a row is
 * announced through rowChanged.
 */
#include "printforms/ui/ElementListModel.h"

#include "printforms/FormDesign.h"
#include "printforms/PrintFormsTexts.h"
#include "report/ElementStyle.h"

#include <QFont>

namespace tekvora::printforms {

namespace {

constexpr qint32 kBandRowColour = 255;
constexpr qint32 kDisabledRowColour = 10526880;

} // namespace

ElementListModel::ElementListModel(FormDesign &design, QObject *parent) : QAbstractTableModel(parent), m_design(design)
{
}

void ElementListModel::rowChanged(int row)
{
    // Covers both columns of the row, so the active text and the row colour both repaint.
    emit dataChanged(index(row, 0), index(row, columnCount() - 1));
}

int ElementListModel::rowCount(const QModelIndex &parent) const
{
    // The table is flat, so a valid parent has no children.
    return parent.isValid() ? 0 : m_design.rowCount();
}

int ElementListModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : 2;
}

QVariant ElementListModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid())
        return {};
    const int row = index.row();
    switch (role) {
    case Qt::DisplayRole:
        // Column 0 is the element name and column 1 is the design's active text.
        return index.column() == 0 ? m_design.element(row).name : m_design.activeText(row);
    case Qt::ForegroundRole:
        // Bands are tested first, so a band row stays in the band colour even when it is switched
        // off.
        if (m_design.isBandRow(row))
            return report::colourOf(kBandRowColour, Qt::red);
        if (!m_design.element(row).enabled)
            return report::colourOf(kDisabledRowColour, Qt::gray);
        return {};
    default:
        return {};
    }
}

QVariant ElementListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal)
        return {};
    if (role == Qt::DisplayRole)
        return section == 0 ? texts::elementNameColumn : texts::elementActiveColumn;
    if (role == Qt::FontRole) {
        // A default application font, made bold.
        QFont bold;
        bold.setBold(true);
        return bold;
    }
    return {};
}

} // namespace tekvora::printforms
