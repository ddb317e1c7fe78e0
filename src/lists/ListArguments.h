#pragma once

#include "app/Result.h"

#include <QVariantMap>

namespace tekvora::lists {

/// A whole-number argument of a list within [minimum, maximum]; `fallback` when it is not given.
app::Result<int> numberArgument(const QVariantMap &arguments, const QString &name, int fallback, int minimum,
                                int maximum);

} // namespace tekvora::lists
