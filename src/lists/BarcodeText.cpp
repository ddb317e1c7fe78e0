/*
 * Builds the text a barcode prints from; the number overload formats in decimal and goes through
 * the same trimming, blank replacement and '!' framing.
 */
#include "lists/BarcodeText.h"

#include "posting/KindCodes.h"

namespace tekvora::lists {

QString barcodeText(int kindCode, const QString &valueText)
{
    const QString value = valueText.trimmed();
    if (value.isEmpty())
        return {};
    QString text = posting::kindCodeText(kindCode) + value;
    // Blanks anywhere in the code text or the value become '='.
    text.replace(u' ', u'=');
    return u'!' + text + u'!';
}

QString barcodeText(int kindCode, qint64 number)
{
    return barcodeText(kindCode, QString::number(number));
}

} // namespace tekvora::lists
