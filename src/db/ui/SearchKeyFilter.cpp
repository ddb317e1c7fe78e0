/*
 * Decides for each key typed into a grid's search box whether it is taken, whether the box is
 * emptied first, and whether to tell the user the column cannot be searched. The outcome depends
 * on the kind of the sort column, and for numbers also on the current box text.
 */
#include "db/ui/SearchKeyFilter.h"

#include <algorithm>

namespace tekvora::db {

namespace {

bool isDigit(QChar c)
{
    // Only ASCII 0–9 count as digits, unlike QChar::isDigit, which also accepts other scripts'
    // digits.
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

} // namespace

SearchKeyDecision decideSearchKey(int column, SearchFieldKind kind, const QString &searchText, QChar key)
{
    if (column < 0)
        return {};
    switch (kind) {
    case SearchFieldKind::NotSearchable:
        // The fields are, in order: accept, clearText, notSearchable.
        return {false, false, true};
    case SearchFieldKind::Text:
        return {true, false, false};
    case SearchFieldKind::Logical:
        return {QStringLiteral("JNjn").contains(key), false, false};
    case SearchFieldKind::DateTime:
        // Date-time search takes no typed key and empties the box.
        return {false, true, false};
    case SearchFieldKind::Number:
        break;
    }
    // If the box holds anything but digits, it is emptied first. For example, box "ab" with key
    // '5' empties the box and takes the '5'. Only digits and backspace are taken.
    const bool clear = !std::all_of(searchText.cbegin(), searchText.cend(), isDigit);
    return {key == kBackspaceKey || isDigit(key), clear, false};
}

} // namespace tekvora::db
