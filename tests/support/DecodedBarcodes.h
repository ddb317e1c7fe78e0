#pragma once

#include <QStringList>

#include <optional>

namespace tekvora::test {

/// Every barcode a real reader finds on the pages of a PDF rendered at 300 dpi (pdftoppm, zbarimg),
/// as "CODE-39:ON4711", sorted; nothing when one of the tools is not installed. Page pictures go to
/// `workDir`.
std::optional<QStringList> decodedBarcodes(const QString &pdf, const QString &workDir);

/// What a test says when it skips for want of the tools.
inline const char *const kNoBarcodeReader =
    "zbarimg or pdftoppm is not installed (packages zbar-tools, poppler-utils): barcodes not decoded";

} // namespace tekvora::test
