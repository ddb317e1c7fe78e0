#pragma once

#include "app/InputFile.h"

#include <QString>

namespace tekvora::printforms {

/// The file a text block is saved to: the chosen name, with its extension replaced by ".rtf" unless
/// it is ".rtf" in any letter case already ("Angebot.txt" -> "Angebot.rtf", "Angebot.RTF" stays).
QString textBlockFileName(const QString &chosen);

/// The name and size limit of a text block file as the editor reads it.
app::InputFileKind textBlockFileKind();

} // namespace tekvora::printforms
