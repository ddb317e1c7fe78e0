/*
 * Reads one whole-number argument from a list's argument map and checks it against an inclusive
 * range, falling back to a default only when the key is absent.
 */
#include "lists/ListArguments.h"

#include "lists/ListsTexts.h"

namespace tekvora::lists {

app::Result<int> numberArgument(const QVariantMap &arguments, const QString &name, int fallback, int minimum,
                                int maximum)
{
    // Only a missing key gives the fallback. A key that is present but empty fails `toInt` and is
    // reported as an error.
    if (!arguments.contains(name))
        return fallback;
    bool ok = false;
    // Surrounding whitespace is ignored, so " 7 " gives 7. Fractions or other text fail the
    // conversion.
    const int number = arguments.value(name).toString().trimmed().toInt(&ok);
    if (!ok || number < minimum || number > maximum)
        return app::failure(texts::badArgument(name, arguments.value(name).toString(), minimum, maximum));
    return number;
}

} // namespace tekvora::lists
