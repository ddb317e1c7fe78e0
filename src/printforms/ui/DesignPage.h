#pragma once

#include "printforms/ui/DesignControl.h"

#include <QHash>
#include <QList>
#include <QWidget>

namespace tekvora::printforms {

class FormDesign;

/// What the band panels tell the designer: a click on a band (left selects it, right opens its
/// frame dialog) and a new height from its splitter.
struct BandEvents
{
    std::function<void(int row, Qt::MouseButton button)> clicked;
    std::function<void(int row, int height)> resized;
};

/// The page of the designer: the printable area at the margins, a grey panel per band across the
/// printable width with a splitter below it for the band's height, and on each panel the design
/// controls of the band's elements.
class DesignPage : public QWidget
{
public:
    DesignPage(const FormDesign &design, DesignControlEvents controlEvents, BandEvents bandEvents,
               QWidget *parent = nullptr);

    /// Builds the panels and controls anew (after margins or band heights changed, or an undo).
    void rebuild();
    /// Shows one element again; only its control repaints.
    void showElement(int row);
    void setSelected(int row);
    DesignControl *control(int row) const { return m_controls.value(row); }
    QWidget *bandPanel(int row) const { return m_panels.value(row); }

private:
    const FormDesign &m_design;
    DesignControlEvents m_controlEvents;
    BandEvents m_bandEvents;
    QHash<int, DesignControl *> m_controls;
    QHash<int, QWidget *> m_panels;
    QList<QWidget *> m_bandWidgets; ///< panels and splitters
    int m_selected = -1;
};

} // namespace tekvora::printforms
