#pragma once

#include "app/ProgressSink.h"

class QProgressBar;

namespace tekvora::app {

/// Moves a dialog's progress bar and lets the window repaint during long work. Ranges beyond
/// what the bar holds (archives of gigabytes) are scaled down.
class ProgressBarSink : public ProgressSink
{
public:
    explicit ProgressBarSink(QProgressBar &bar) : m_bar(bar) {}
    void setRange(qint64 minimum, qint64 maximum) override;
    void setValue(qint64 value) override;

private:
    QProgressBar &m_bar;
    qint64 m_minimum = 0;
    qint64 m_divisor = 1;
};

} // namespace tekvora::app
