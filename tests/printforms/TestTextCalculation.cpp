/*
 * Checks sumOfAmounts, the calculation behind Berechnen, and the file name a text block is saved
 * under. The rows show that amounts marked with @ are taken in pairs, each pair multiplied and
 * added, that an odd last amount is left out and that fewer than two amounts give no sum.
 * textBlockFileName is checked on its own by the last two slots.
 */
#include "printforms/TextBlockFiles.h"
#include "printforms/TextCalculation.h"

#include <QTest>

using namespace tekvora::printforms;

/// "Berechnen" of the text editor and the names text blocks are saved under.
class TestTextCalculation : public QObject
{
    Q_OBJECT

private slots:
    void sums_data();
    void sums();
    void hugeSumIsRefused();
    void textBlockNames_data();
    void textBlockNames();
};

void TestTextCalculation::sums_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("sum"); // negative: nothing to set
    QTest::addRow("quantity and price") << "Fenster @2 Stück zu je @25,50 EUR" << 51.0;
    // Spaces after the @ and line breaks between amounts are allowed: 3 times 10 gives 30.
    QTest::addRow("on different lines") << "Menge @ 3\nPreis @ 10,00\n" << 30.0;
    QTest::addRow("paragraph separator") << QString("Menge @3") + QChar(0x2029) + "Preis @1,5" << 4.5;
    // The comma is the decimal sign; a full stop ends the number, so 25.50 is read as 25 and 2
    // times 25 gives 50.
    QTest::addRow("full stop ends the price") << "@2 @25.50" << 50.0;
    QTest::addRow("single amount") << "Nur eine Menge @4" << -1.0;
    QTest::addRow("no amounts") << "Kein Betrag" << -1.0;
    // 2 times 3 gives 6; the third amount has no partner, so it adds nothing.
    QTest::addRow("third amount waits for a price") << "@2 @3 @7" << 6.0;
    QTest::addRow("two products") << "@2 @1,25\n@3 @0,10" << 2.8;
    // abc reads as 0 and pairs with 5, giving 0; then 2 times 3 adds 6.
    QTest::addRow("unreadable counts 0 and takes its turn") << "@abc @5 @2 @3" << 6.0;
    // The second amount, with two commas, reads as 0, so 2 times 0 gives a sum of 0.
    QTest::addRow("two commas unreadable") << "@2 @1,000,50" << 0.0;
    QTest::addRow("signs") << "@-2 @-1,5 @+1 @+1" << 4.0;
    // Each product 0.004 rounds to 0 when it is added, so the sum is 0, not 0.008.
    QTest::addRow("rounded after each addition") << "@1 @0,004 @1 @0,004" << 0.0;
    // A 100-digit amount is still read: 1 times 1e100.
    QTest::addRow("100 digits") << "@1 @" + QString(100, u'9') << 1e100;
}

void TestTextCalculation::sums()
{
    QFETCH(QString, text);
    QFETCH(double, sum);
    const tekvora::app::Result<std::optional<double>> result = sumOfAmounts(text);
    QVERIFY(result.ok());
    QCOMPARE(result.value().has_value(), sum >= 0);
    if (sum >= 0)
        QCOMPARE(*result.value(), sum);
}

void TestTextCalculation::hugeSumIsRefused()
{
    const QString huge = QString(200, u'9');
    const tekvora::app::Result<std::optional<double>> result = sumOfAmounts("@" + huge + " @" + huge);
    // The product of two 200-digit amounts exceeds the range of double, so an error is returned
    // instead of a value.
    QCOMPARE(result.errorText(), QStringLiteral("Die berechnete Summe ist zu groß und wird nicht übernommen."));
}

void TestTextCalculation::textBlockNames_data()
{
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<QString>("saved");
    // The last extension is replaced with .rtf unless it is rtf in any case; a name without
    // extension gets .rtf, and only the part after the last dot changes.
    QTest::addRow(".txt replaced") << "/t/Tbst0001/Angebot.txt"
                                   << "/t/Tbst0001/Angebot.rtf";
    QTest::addRow(".RTF kept") << "/t/Tbst0001/Angebot.RTF"
                               << "/t/Tbst0001/Angebot.RTF";
    QTest::addRow(".rtf kept") << "/t/Angebot.rtf"
                               << "/t/Angebot.rtf";
    QTest::addRow("no extension") << "/t/Angebot"
                                  << "/t/Angebot.rtf";
    QTest::addRow("dots in the name") << "/t/Angebot.2024.doc"
                                      << "/t/Angebot.2024.rtf";
}

void TestTextCalculation::textBlockNames()
{
    QFETCH(QString, chosen);
    QTEST(textBlockFileName(chosen), "saved");
}

QTEST_GUILESS_MAIN(TestTextCalculation)
#include "TestTextCalculation.moc"
