#include "printforms/TextBlockFiles.h"

#include "printforms/PrintFormsTexts.h"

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

app::InputFileKind textBlockFileKind()
{
    // Far above any text block; a larger file is no text block but a mistake.
    return {texts::textBlockFileNoun, 16 * 1024 * 1024};
}

} // namespace tekvora::printforms
