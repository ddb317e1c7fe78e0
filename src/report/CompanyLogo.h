#pragma once

#include <QByteArray>
#include <QImage>

namespace tekvora::report {

/// The largest picture file taken as a logo, in bytes.
inline constexpr qint64 kLargestLogoFile = 10 * 1024 * 1024;

/// The company logo from the bytes of its store field: a BMP, PNG or JPEG picture. With
/// `transparent` the colour of the bottom-left pixel becomes transparent, as the logo has always
/// been drawn. A null image when the bytes hold no picture or one too large for a logo.
QImage companyLogo(const QByteArray &bytes, bool transparent);

} // namespace tekvora::report
