#pragma once

#include "records/MonthClose.h"

#include <QDate>

namespace tekvora::checks {

/// What "Abschließen" asks of a month: no critical finding in its exception list. Windows and commands hand it
/// to the month close; `today` decides what lies in the future.
records::CloseCheck noCriticalFindings(const QDate &today);

} // namespace tekvora::checks
