#include "support/PresetPrompt.h"

namespace tekvora::test {

PresetPrompt::PresetPrompt(QList<bool> presetAnswers)
{
    for (bool answer : presetAnswers)
        answers.enqueue(answer);
}

bool PresetPrompt::confirm(const QString &text, Preset preset)
{
    shown << QStringLiteral("? ") + text;
    presets << preset;
    return answers.isEmpty() ? false : answers.dequeue();
}

app::Choice PresetPrompt::confirmOrCancel(const QString &text)
{
    shown << QStringLiteral("? ") + text;
    // Recorded as Yes so that presets keeps one entry for each question shown.
    presets << Preset::Yes;
    return choices.isEmpty() ? app::Choice::No : choices.dequeue();
}

void PresetPrompt::inform(const QString &text)
{
    shown << QStringLiteral("i ") + text;
}

void PresetPrompt::error(const QString &text)
{
    shown << QStringLiteral("! ") + text;
}

std::optional<QString> PresetPrompt::askText(const QString &question, const QStringList &offered)
{
    asked << question + QStringLiteral(" [") + offered.join(u'|') + u']';
    return texts.isEmpty() ? std::nullopt : texts.dequeue();
}

} // namespace tekvora::test
