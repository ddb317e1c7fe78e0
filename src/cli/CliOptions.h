#pragma once

#include "app/Result.h"

#include <QHash>
#include <QString>
#include <QStringList>

namespace tekvora::cli {

/// The "--name value" pairs of a subcommand's arguments, each name one of `known`; an unknown argument or a
/// name without its value is refused with the German message.
app::Result<QHash<QString, QString>> valueOptions(const QStringList &args, const QStringList &known);

} // namespace tekvora::cli
