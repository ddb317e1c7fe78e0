#pragma once

#include <QDate>

namespace tekvora::records {

/// The first day whose records and journal rows must still be kept on `today`: each is kept for two full
/// calendar years after its month, so on 13.12.2026 everything from 01.01.2024 on stays.
inline QDate retainedFrom(const QDate &today)
{
    return QDate(today.year() - 2, 1, 1);
}

} // namespace tekvora::records
