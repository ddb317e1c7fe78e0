#include "app/ui/ProgressBarSink.h"

#include <QApplication>
#include <QProgressBar>

#include <algorithm>
#include <limits>

namespace tekvora::app {

void ProgressBarSink::setRange(qint64 minimum, qint64 maximum)
{
    m_minimum = minimum;
    const qint64 span = std::max<qint64>(0, maximum - minimum);
    m_divisor = span / std::numeric_limits<int>::max() + 1;
    m_bar.setRange(0, int(span / m_divisor));
    m_bar.setValue(0);
}

void ProgressBarSink::setValue(qint64 value)
{
    const int position = int((value - m_minimum) / m_divisor);
    // Every item would be too often for a long run; a step of the bar is enough.
    if (position == m_bar.maximum() || position - m_bar.value() >= std::max(1, m_bar.maximum() / 100)) {
        m_bar.setValue(position);
        QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    }
}

} // namespace tekvora::app
