#pragma once

#include "app/ProgressSink.h"

#include <QProgressDialog>

namespace tekvora::demo {

/// The progress of filling the demo client, in a window of its own before the main window exists.
class DemoProgressDialog : public app::ProgressSink
{
public:
    DemoProgressDialog();

    void setRange(qint64 minimum, qint64 maximum) override;
    void setValue(qint64 value) override;
    void setText(const QString &text) override;
    bool cancelRequested() override;

private:
    QProgressDialog m_dialog;
};

} // namespace tekvora::demo
