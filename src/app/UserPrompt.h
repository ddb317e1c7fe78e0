#pragma once

#include <QString>

namespace tekvora::app {

/// How logic asks and tells the user: windows answer with message boxes, the command line with
/// flags and text, tests with preset answers. Logic never opens a dialog itself.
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
    virtual void error(const QString &text) = 0;
};

} // namespace tekvora::app
