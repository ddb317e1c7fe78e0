#pragma once

#include <QString>

namespace tekvora::printforms {

/// The file a text block is saved to: the chosen name, with its extension replaced by ".rtf" unless
/// it is ".rtf" in any letter case already ("Angebot.txt" -> "Angebot.rtf", "Angebot.RTF" stays).
QString textBlockFileName(const QString &chosen);

} // namespace tekvora::printforms
