/*
 * Turns a closed print-form dialog into the form to print and whether to store it, and works out
 * where the dialog opens.
 */
#include "masterdata/PrintFormChoiceRules.h"

#include <algorithm>

namespace tekvora::masterdata {

PrintFormOutcome resolvePrintFormChoice(std::optional<int> chosen, std::optional<int> fieldForm)
{
    const int current = fieldForm.value_or(0);
    const int yielded = chosen.value_or(0);
    // With a field holding 7, a cancel (0) or choosing 7 gives {7, false} and choosing 9 gives {9,
    // true}; without a field, choosing 9 gives {9, false}.
    if (yielded == 0 || yielded == current)
        return {current, false};
    return {yielded, fieldForm.has_value()};
}

QPoint printFormChoiceTopLeft(std::optional<QRect> anchorOnScreen, const QRect &mainWindow)
{
    if (anchorOnScreen)
        return {std::max(0, anchorOnScreen->left() - 420), anchorOnScreen->top() + anchorOnScreen->height()};
    return {mainWindow.left() + mainWindow.width() / 2 - 210, mainWindow.top() + mainWindow.height() / 2 - 150};
}

} // namespace tekvora::masterdata
