#pragma once

#include <QString>

namespace tekvora::lists {

/// The text a barcode prints from: "!" + the two letters of the kind code (13 "ON", 20 "MA",
/// 21 "TN", "??" for a number without code) + the value text as printed, trimmed, with every blank
/// inside as "=", + "!". Site 4711 gives "!ON4711!". An empty value text gives an empty text, so
/// a record without number prints no barcode that would scan as a bare code.
QString barcodeText(int kindCode, const QString &valueText);
/// The same for a number in plain decimal.
QString barcodeText(int kindCode, qint64 number);

} // namespace tekvora::lists
