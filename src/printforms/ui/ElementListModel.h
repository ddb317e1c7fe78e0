#pragma once

#include <QAbstractTableModel>

namespace tekvora::printforms {

class FormDesign;

/// The designer's element list: "Feldbezeichnung" and "Aktiv" of every element in report order,
/// bands in red, switched-off elements in grey.
class ElementListModel : public QAbstractTableModel
{
public:
    explicit ElementListModel(FormDesign &design, QObject *parent = nullptr);

    /// The row's "Aktiv" changed.
    void rowChanged(int row);

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    FormDesign &m_design;
};

} // namespace tekvora::printforms
