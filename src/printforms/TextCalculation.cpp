#include "printforms/TextCalculation.h"

#include "app/Conversions.h"
#include "printforms/PrintFormsTexts.h"

#include <QRegularExpression>

#include <cmath>

namespace tekvora::printforms {

namespace {

bool isAmountCharacter(QChar c)
{
    return c == u' ' || c.isDigit() || c == u'+' || c == u',' || c == u'-';
}

/// The amount that starts at `from`: its characters up to the first other one, comma as decimal point.
double amountAt(const QString &line, qsizetype from)
{
    qsizetype end = from;
    while (end < line.size() && isAmountCharacter(line.at(end)))
        ++end;
    bool ok = false;
    const double amount = line.mid(from, end - from).replace(u',', u'.').trimmed().toDouble(&ok);
    return ok && std::isfinite(amount) ? amount : 0.0;
}

} // namespace

app::Result<std::optional<double>> sumOfAmounts(const QString &text)
{
    static const QRegularExpression lineEnds(QStringLiteral("[\\n\\r\\x{2028}\\x{2029}]"));
    // The amounts alternate: a quantity waits for its price.
    bool quantityWaits = false;
    double quantity = 0.0;
    std::optional<double> sum;
    for (const QString &line : text.split(lineEnds)) {
        for (qsizetype at = line.indexOf(u'@'); at >= 0; at = line.indexOf(u'@', at + 1)) {
            const double amount = amountAt(line, at + 1);
            if (!quantityWaits) {
                quantity = amount;
                quantityWaits = true;
                continue;
            }
            sum = app::centsValue(sum.value_or(0.0) + quantity * amount);
            quantityWaits = false;
        }
    }
    if (sum && !std::isfinite(*sum))
        return app::failure(texts::sumTooLarge);
    return sum;
}

} // namespace tekvora::printforms
