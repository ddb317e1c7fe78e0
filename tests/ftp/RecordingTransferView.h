#pragma once

#include "ftp/TransferView.h"

#include <QStringList>

#include <functional>

namespace tekvora::test {

/// Records what a transfer run shows; `onValue` sees every progress value (to cancel or to stop the
/// server in the middle of a transfer).
class RecordingTransferView : public ftp::TransferView
{
public:
    void setText(const QString &text) override { protocol << text; }
    void clearProtocol() override { protocol.clear(); }
    void setValue(qint64 value) override
    {
        if (onValue)
            onValue(value);
    }
    bool cancelRequested() override { return cancel; }
    void runStarted() override { cancel = false; }
    void runEnded(bool closes) override { closeButton = closes; }
    void setChoice(int row, const QString &choice) override { choices << QString::number(row) + u' ' + choice; }

    /// True when a protocol line starts with `text`.
    bool logged(const QString &text) const
    {
        return std::any_of(protocol.begin(), protocol.end(),
                           [&](const QString &line) { return line.startsWith(text); });
    }

    QStringList protocol;
    QStringList choices;
    bool cancel = false;
    bool closeButton = false;
    std::function<void(qint64)> onValue;
};

} // namespace tekvora::test
