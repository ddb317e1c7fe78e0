#pragma once

#include <QSqlDatabase>
#include <QString>

#include <optional>

namespace tekvora::db {

/// The client name of captions and of the service FTP account: the trimmed internal name of the first
/// company record in key order (empty when that field is empty); nullopt when the table cannot be read.
std::optional<QString> readClientName(QSqlDatabase db);

} // namespace tekvora::db
