#pragma once

#include "db/Schema.h"
#include "db/StoredRow.h"

#include <QString>
#include <QVariant>

namespace tekvora::db {

/// A field value as text in the program's formats: dates "dd.mm.yyyy", times "hh:mm", date-times
/// "dd.mm.yyyy hh:mm" (the date alone at midnight), numbers with a decimal comma and up to 15 digits,
/// booleans "Ja"/"Nein"; empty for null. Takes values as fromStorage gives them, or the stored text of a date,
/// date-time or time field as it is.
QString valueText(const QVariant &value, FieldType type);

/// Appends what valueText gives for the row's stored value read back as the type (fromStorage), without a
/// QVariant where the value's storage class fits the type: writers of many rows use it.
void appendValueText(QString &out, const StoredRow &row, int column, FieldType type);

/// A floating-point number the way the program writes it for people: shortest form, decimal comma.
QString floatText(double value);

} // namespace tekvora::db
