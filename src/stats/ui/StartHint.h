#pragma once

#include <QFrame>

class QAction;

namespace tekvora::stats {

/// Shown above the statistics while the client has neither sites nor staff: what to do first, with a
/// button for each first step that does what the step's toolbar button does. A hint, not a question:
/// nothing waits for it.
class StartHint : public QFrame
{
    Q_OBJECT

public:
    StartHint(const QList<QAction *> &steps, QWidget *parent = nullptr);
};

} // namespace tekvora::stats
