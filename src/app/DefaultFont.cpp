/*
 * Reads the editor's default font from a text file: a family name on the first line and a point
 * size on the second. Each value is taken only when it passes its checks; otherwise the
 * EditorFont's own default stays.
 */
#include "app/DefaultFont.h"

#include "app/TextFile.h"

#include <algorithm>

namespace tekvora::app {

namespace {

// A size counts only when it is above 5 and at most 400.
constexpr int kMinSizeExclusive = 5;
constexpr int kMaxSize = 400;
constexpr int kMaxNameLength = 64;

// Blank or binary text is no font name.
bool isFontName(const QString &name)
{
    return !name.isEmpty() && name.size() <= kMaxNameLength
           && std::none_of(name.begin(), name.end(), [](QChar ch) { return ch.category() == QChar::Other_Control; });
}

} // namespace

EditorFont readDefaultEditorFont(const QString &path)
{
    EditorFont font;
    const std::optional<QStringList> lines = readTextLines(path, 2, 255);
    if (!lines || lines->isEmpty())
        return font;
    const QString name = lines->at(0).trimmed();
    if (isFontName(name))
        font.family = name;
    if (lines->size() > 1) {
        // toInt gives 0 for text that is not a number, and 0 is outside the range, so the default
        // stays.
        const int size = lines->at(1).trimmed().toInt();
        if (size > kMinSizeExclusive && size <= kMaxSize)
            font.pointSize = size;
    }
    return font;
}

} // namespace tekvora::app
