#include "printforms/TextBlockFiles.h"

#include <QFileInfo>

namespace tekvora::printforms {

QString textBlockFileName(const QString &chosen)
{
    const QFileInfo file(chosen);
    if (file.suffix().compare(QLatin1String("rtf"), Qt::CaseInsensitive) == 0)
        return chosen;
    const QString withoutSuffix =
        file.suffix().isEmpty() ? chosen : chosen.left(chosen.size() - file.suffix().size() - 1);
    return withoutSuffix + QStringLiteral(".rtf");
}

} // namespace tekvora::printforms
