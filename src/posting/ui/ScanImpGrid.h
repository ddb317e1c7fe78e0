#pragma once

#include "db/GridColumn.h"

#include <QVariant>

namespace tekvora::db {
class SqlGridModel;
}

namespace tekvora::posting {

/// The posting dialog's grid over the raw scan records outside a tour plan: its columns in their
/// order ("Tätigkeit", "Beginn", "Ende" and "Dauer" editable) and the fields read besides them.
db::GridColumns scanImpColumns();
QStringList scanImpExtraFields();

/// A cell's colour: red for a missing start or end or a zero duration, blue for a site change, else
/// by the record's entry type.
QVariant scanImpBackground(const db::SqlGridModel &model, int row, int column);

} // namespace tekvora::posting
