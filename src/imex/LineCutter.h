#pragma once

#include <QChar>
#include <QString>
#include <QStringList>

#include <optional>

namespace tekvora::imex {

/// The fields of one line of a data file. A separator is appended when the line does not end with one;
/// a delimiter switches quoting on and the next one off, and only a separator outside quotes ends a field
/// (text after the last such separator is no field). One leading and one trailing delimiter are removed from
/// each field; doubled delimiters stay as they are and blanks are kept.
QStringList cutLine(const QString &line, QChar separator, std::optional<QChar> delimiter);

} // namespace tekvora::imex
