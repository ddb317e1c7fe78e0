#pragma once

#include "app/ChoicePrompt.h"

#include <QQueue>
#include <QStringList>

namespace tekvora::test {

/// Answers questions from a queue of preset answers (empty queue: "Nein") and records every
/// text it was shown, prefixed with "?", "i" or "!" for confirm, inform and error, and the preset
/// answer of each question. Ja/Nein/Abbrechen questions are answered from `choices` (empty: "Nein").
class PresetPrompt : public app::UserPrompt, public app::ChoicePrompt
{
public:
    explicit PresetPrompt(QList<bool> answers = {});

    bool confirm(const QString &text, Preset preset = Preset::Yes) override;
    void inform(const QString &text) override;
    void error(const QString &text) override;
    /// Records the question and the offered texts ("|"-separated) in `asked`, answers from `texts`.
    std::optional<QString> askText(const QString &question, const QStringList &offered) override;
    app::Choice confirmOrCancel(const QString &text) override;

    QStringList shown;
    QList<Preset> presets; ///< the preset of each question, in order
    QQueue<bool> answers;
    QQueue<app::Choice> choices;
    QStringList asked;                    ///< what askText was asked: "question [offer|offer]"
    QQueue<std::optional<QString>> texts; ///< answers of askText; empty: cancelled
};

} // namespace tekvora::test
