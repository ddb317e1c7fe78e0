/*
 * Builds a tooltip-coloured panel with a wrapped hint text and a row of tool buttons, one per
 * given action, left-aligned by a trailing stretch. Each button uses its action as the default
 * action, so clicking it triggers that action. The button shows the action's text beside its icon.
 * Each button's object name is "hint" followed by the action's object name.
 */
#include "stats/ui/StartHint.h"

#include "stats/StatsTexts.h"

#include <QAction>
#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

namespace tekvora::stats {

StartHint::StartHint(const QList<QAction *> &steps, QWidget *parent) : QFrame(parent)
{
    setObjectName(QStringLiteral("StartHint"));
    setFrameShape(QFrame::StyledPanel);
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::ToolTipBase);
    auto *text = new QLabel(texts::startHint, this);
    text->setObjectName(QStringLiteral("lblStartHint"));
    text->setWordWrap(true);
    text->setForegroundRole(QPalette::ToolTipText);

    auto *buttons = new QHBoxLayout;
    for (QAction *step : steps) {
        auto *button = new QToolButton(this);
        button->setDefaultAction(step);
        button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        button->setIconSize(QSize(24, 24));
        button->setObjectName(QStringLiteral("hint") + step->objectName());
        buttons->addWidget(button);
    }
    buttons->addStretch();

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(text);
    layout->addLayout(buttons);
}

} // namespace tekvora::stats
