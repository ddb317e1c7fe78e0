#pragma once

#include "app/Result.h"
#include "db/Schema.h"

#include <QString>
#include <QVariant>

namespace tekvora::db {

/// Text typed into a field, read the way the program shows values: whole numbers within the field's
/// range, numbers with a decimal comma, dates "dd.mm.yyyy", date-times "dd.mm.yyyy hh:mm", marks "Ja"/"Nein", text
/// within the field's size. An empty entry clears every field but a text field. A refused entry gives the German
/// reason.
app::Result<QVariant> valueFromInput(const QString &text, const FieldDef &field);
/// A whole number that is not negative, typed into an Integer column; else the German request for one.
app::Result<QVariant> countFromInput(const QString &text);

} // namespace tekvora::db
