#pragma once

#include <QWidget>

#include <functional>

namespace tekvora::printforms {

class FormDesign;

/// What a design control tells the designer: a press (with the button, relative to the control),
/// a move of the held left button (relative to the band) and the release.
struct DesignControlEvents
{
    std::function<void(int row, Qt::MouseButton button, QPoint point, QPoint globalPoint)> pressed;
    std::function<void(QPoint bandPoint)> dragged;
    std::function<void()> released;
};

/// One element of the report on its band's panel: its text, name or picture in its font, colour and
/// alignment, the frame edges it draws and its four corner marks; red text while selected.
class DesignControl : public QWidget
{
public:
    DesignControl(const FormDesign &design, int row, const DesignControlEvents &events, QWidget *band);

    int row() const { return m_row; }
    /// Takes the element's geometry, visibility and looks again.
    void showElement();
    void setSelected(bool selected);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    const FormDesign &m_design;
    int m_row;
    const DesignControlEvents &m_events;
    bool m_selected = false;
    bool m_pressed = false;
    QString m_text;
};

} // namespace tekvora::printforms
