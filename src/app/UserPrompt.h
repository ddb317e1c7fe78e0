#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace tekvora::app {

/// How logic asks the user (and notes the end of a long action): windows answer with message boxes, the
/// command line with flags and text, tests with preset answers. Logic never opens a dialog itself, and it
/// never reports a failure here: it answers with app::Result, and the caller decides how to show it.
class UserPrompt
{
public:
    virtual ~UserPrompt() = default;

    /// What Enter chooses in a question. A question whose "Ja" deletes or overwrites data
    /// presets "Nein", so a hasty Enter keeps the data.
    enum class Preset { Yes, No };

    /// A Yes/No question; true means "Ja".
    virtual bool confirm(const QString &text, Preset preset = Preset::Yes) = 0;
    virtual void inform(const QString &text) = 0;
    /// Shows a failure that logic answered with: the callers' way, never logic's.
    virtual void error(const QString &text) = 0;
    /// A short text, with earlier answers offered to pick; nothing when the user cancels. A prompt that
    /// cannot ask (scripts, quiet runs) answers nothing.
    virtual std::optional<QString> askText(const QString &question, const QStringList &offered)
    {
        Q_UNUSED(question);
        Q_UNUSED(offered);
        return std::nullopt;
    }
};

} // namespace tekvora::app
