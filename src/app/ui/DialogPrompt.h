#pragma once

#include "app/ChoicePrompt.h"

class QWidget;

namespace tekvora::app {

/// The user prompt of the windows: the program's message boxes over the given window.
class DialogPrompt : public UserPrompt, public ChoicePrompt
{
public:
    explicit DialogPrompt(QWidget *parent = nullptr) : m_parent(parent) {}

    bool confirm(const QString &text, Preset preset = Preset::Yes) override;
    void inform(const QString &text) override;
    void error(const QString &text) override;
    std::optional<QString> askText(const QString &question, const QStringList &offered) override;
    Choice confirmOrCancel(const QString &text) override;

private:
    QWidget *m_parent;
};

} // namespace tekvora::app
