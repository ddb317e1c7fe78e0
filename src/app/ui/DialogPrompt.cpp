#include "app/ui/DialogPrompt.h"

#include "app/ui/MessageDialogs.h"

#include <QInputDialog>

namespace tekvora::app {

bool DialogPrompt::confirm(const QString &text, Preset preset)
{
    return askYesNo(text, m_parent, preset);
}

Choice DialogPrompt::confirmOrCancel(const QString &text)
{
    return askYesNoCancel(text, m_parent);
}

void DialogPrompt::inform(const QString &text)
{
    showInformation(text, m_parent);
}

void DialogPrompt::error(const QString &text)
{
    showError(text, m_parent);
}

std::optional<QString> DialogPrompt::askText(const QString &question, const QStringList &offered)
{
    bool ok = false;
    // An empty first entry, so Enter without typing gives no text rather than the last answer.
    const QString text =
        QInputDialog::getItem(m_parent, question, question, QStringList{QString()} + offered, 0, true, &ok);
    if (!ok)
        return std::nullopt;
    return text;
}

} // namespace tekvora::app
