/*
 * Checks lists::barcodeText for value texts and numbers: the result must be the kind's two-letter
 * code and the number between '!' marks. report::code39Payload must turn it back into what a
 * scanner reader sees, and posting::kindCodeNumber must turn its code back into the kind.
 */
#include "lists/BarcodeText.h"
#include "posting/KindCodes.h"
#include "report/Code39.h"

#include <QTest>

using namespace tekvora;

class TestBarcodeText : public QObject
{
    Q_OBJECT

private slots:
    void fromValueText_data();
    void fromValueText();
    void fromNumber_data();
    void fromNumber();
};

void TestBarcodeText::fromValueText_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("scanned");

    // The expected payload is the text without its '!' marks.
    QTest::addRow("site") << 13 << "4711"
                          << "!ON4711!"
                          << "ON4711";
    QTest::addRow("employee") << 20 << "12"
                              << "!MA12!"
                              << "MA12";
    QTest::addRow("activity") << 21 << "305"
                              << "!TN305!"
                              << "TN305";
    QTest::addRow("blanks around") << 13 << "  4711 "
                                   << "!ON4711!"
                                   << "ON4711";
    // Outer blanks are trimmed and an inner blank is written as '=', which the payload turns back
    // into a blank.
    QTest::addRow("blanks inside") << 13 << " 47 11"
                                   << "!ON47=11!"
                                   << "ON47 11";
    QTest::addRow("number 0") << 21 << "0"
                              << "!TN0!"
                              << "TN0";
    QTest::addRow("largest site") << 13 << "999999"
                                  << "!ON999999!"
                                  << "ON999999";
    QTest::addRow("kind without code") << 7 << "5"
                                       << "!??5!"
                                       << "??5";
    // An empty or blank-only value yields no barcode text at all.
    QTest::addRow("no number") << 13 << ""
                               << ""
                               << "";
    QTest::addRow("only blanks") << 20 << "   "
                                 << ""
                                 << "";
}

void TestBarcodeText::fromValueText()
{
    QFETCH(int, kind);
    QFETCH(QString, value);
    QFETCH(QString, text);
    QCOMPARE(lists::barcodeText(kind, value), text);
    // What the bars stand for is what the scanner reader gets back.
    QTEST(report::code39Payload(text), "scanned");
}

void TestBarcodeText::fromNumber_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<qint64>("number");
    QTest::addColumn<QString>("text");
    QTest::addRow("site 123") << int(posting::KindSite) << qint64(123) << "!ON123!";
    QTest::addRow("staff 9") << int(posting::KindStaff) << qint64(9) << "!MA9!";
    QTest::addRow("activity 100") << int(posting::KindActivity) << qint64(100) << "!TN100!";
    QTest::addRow("zero") << int(posting::KindSite) << qint64(0) << "!ON0!";
}

void TestBarcodeText::fromNumber()
{
    QFETCH(int, kind);
    QFETCH(qint64, number);
    QTEST(lists::barcodeText(kind, number), "text");
    // The reader turns the code back into its kind.
    QCOMPARE(posting::kindCodeNumber(lists::barcodeText(kind, number).mid(1, 2)), kind);
}

QTEST_GUILESS_MAIN(TestBarcodeText)
#include "TestBarcodeText.moc"
