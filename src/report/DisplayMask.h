#pragma once

#include <QString>
#include <QVariant>

namespace tekvora::report {

/// A data field's value as it prints, in German formats. Without a mask: the program's usual text
/// (dates "dd.mm.yyyy", numbers with a decimal comma, "Ja"/"Nein"). With a mask, numbers follow a
/// number mask ("#,##0.00": "0" a digit always shown, "#" a digit shown when needed, "." the decimal
/// comma, "," thousands points, up to three sections for positive;negative;zero, quoted text kept)
/// and dates and times a date mask ("dd.mm.yyyy hh:nn:ss"; "m" after "h" means minutes, "mmm" and
/// "mmmm" and "ddd" and "dddd" the German names). Texts ignore the mask.
QString maskedText(const QVariant &value, const QString &mask);

/// The number formatted by a number mask.
QString formatNumber(double value, const QString &mask);
/// The moment formatted by a date mask; dates alone print at 00:00.
QString formatDateTime(const QDateTime &when, const QString &mask);

} // namespace tekvora::report
