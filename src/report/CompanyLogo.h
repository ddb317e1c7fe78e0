#pragma once

#include <QByteArray>
#include <QImage>

namespace tekvora::report {

/// The company logo from the bytes of its store field: a BMP, PNG or JPEG picture. With
/// `transparent` the colour of the bottom-left pixel becomes transparent, as the logo has always
/// been drawn. A null image when the bytes hold no picture or one too large for a logo.
QImage companyLogo(const QByteArray &bytes, bool transparent);

} // namespace tekvora::report
