#pragma once

#include "app/UserPrompt.h"

namespace tekvora::app {

/// The answer to a question that can also be cancelled.
enum class Choice { Yes, No, Cancel };

/// A prompt that can offer "Abbrechen" beside "Ja" and "Nein".
class ChoicePrompt
{
public:
    virtual ~ChoicePrompt() = default;

    /// A Ja/Nein/Abbrechen question; Enter chooses "Ja", Esc "Abbrechen".
    virtual Choice confirmOrCancel(const QString &text) = 0;
};

/// Asks through `prompt` with "Abbrechen" where it offers it; other prompts ask Ja/Nein.
inline Choice confirmOrCancel(UserPrompt &prompt, const QString &text)
{
    if (auto *choices = dynamic_cast<ChoicePrompt *>(&prompt))
        return choices->confirmOrCancel(text);
    return prompt.confirm(text) ? Choice::Yes : Choice::No;
}

} // namespace tekvora::app
