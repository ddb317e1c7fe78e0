/*
 * Parses a subcommand's arguments strictly as "--name value" pairs. The first unknown name, or a
 * name left without a value, ends parsing with a failure.
 */
#include "cli/CliOptions.h"

#include "app/AppTexts.h"

namespace tekvora::cli {

app::Result<QHash<QString, QString>> valueOptions(const QStringList &args, const QStringList &known)
{
    QHash<QString, QString> values;
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString &name = args.at(i);
        if (!known.contains(name))
            return app::failure(app::texts::unknownArgument(name));
        if (i + 1 >= args.size())
            return app::failure(app::texts::optionNeedsValue(name));
        // A repeated name overwrites the earlier value. The value is taken as it is, even when it
        // starts with "--".
        values.insert(name, args.at(++i));
    }
    return values;
}

} // namespace tekvora::cli
