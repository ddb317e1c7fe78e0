/*
 * Checks small helpers with direct examples: hex codes of text, command switch matching, window
 * placement arithmetic, link addresses, sorting grid rows below a header, and free temporary label
 * list names. Each slot calls its helper with fixed input and compares the result, so every
 * expectation here is a worked example of the helper's rules.
 */
#include "app/CommandSwitch.h"
#include "app/GridRows.h"
#include "app/HexCodes.h"
#include "app/LabelListName.h"
#include "app/LinkAddresses.h"
#include "app/Placement.h"

#include <QtTest>

using namespace tekvora::app;

class TestSmallHelpers : public QObject
{
    Q_OBJECT

private slots:
    void hex();
    void switches();
    void placement();
    void links_data();
    void links();
    void gridRows();
    void labelListNames();
};

void TestSmallHelpers::hex()
{
    QCOMPARE(byteHex(0), "00");
    QCOMPARE(byteHex(0xAF), "AF");
    // Each character becomes one byte and two upper-case hex digits: 'A' gives 41 and 'ä' gives
    // E4.
    QCOMPARE(textHex(QStringLiteral("Aä")), "41E4");
    QCOMPARE(hexText("41E4"), QStringLiteral("Aä"));
    // A trailing odd digit is ignored, so "41e" gives only "A".
    QCOMPARE(hexText("41e"), "A");
    // An invalid pair such as "ZZ" yields a NUL character instead of an error, and decoding goes
    // on.
    QCOMPARE(hexText("ZZ41"), QString(QChar(0)) + QLatin1Char('A'));
    // Windows-1252 like every text the program writes; its unused codes pass through.
    QCOMPARE(textHex(QStringLiteral("€„")), "8084");
    QCOMPARE(hexText("8084"), QStringLiteral("€„"));
    QCOMPARE(hexText("81"), QString(QChar(0x81)));
    // A character without a single-byte code becomes '?', which is 3F.
    QCOMPARE(textHex(QStringLiteral("日")), "3F");
}

void TestSmallHelpers::switches()
{
    // Matching ignores case and surrounding blanks but needs the whole argument, and an empty
    // argument list matches nothing.
    QVERIFY(switchGiven({"tekvora", "+sm"}, "+SM"));
    QVERIFY(switchGiven({"tekvora", " +NS "}, "+ns"));
    QVERIFY(!switchGiven({"tekvora", "+SMX"}, "+SM"));
    QVERIFY(!switchGiven({}, "+DS"));
}

void TestSmallHelpers::placement()
{
    // The four numbers are added to x, y, width and height: 10+100=110, 20+64=84, 800-75=725,
    // 600+100=700.
    QCOMPARE(relativeGeometry(QRect(10, 20, 800, 600), 100, 64, -75, 100), QRect(110, 84, 725, 700));
    QCOMPARE(offsetOnScreen(QPoint(300, 200), -120, 22), QPoint(180, 222));
    // 50-120 and -40+22 are both negative, so both coordinates are clamped to 0.
    QCOMPARE(offsetOnScreen(QPoint(50, -40), -120, 22), QPoint(0, 0));
}

void TestSmallHelpers::links_data()
{
    QTest::addColumn<bool>("mail");
    QTest::addColumn<QString>("address");
    QTest::addColumn<QString>("url");
    QTest::addColumn<QString>("error");

    // A mail address is trimmed and gets a "mailto:" prefix, while one with a scheme in any case
    // is kept as given.
    QTest::addRow("mail") << true << " info@example.de "
                          << "mailto:info@example.de"
                          << "";
    QTest::addRow("mail with scheme") << true << "MAILTO:info@example.de"
                                      << "MAILTO:info@example.de"
                                      << "";
    QTest::addRow("mail without at") << true << "info.example.de"
                                     << ""
                                     << "Die Email-Adresse ist ungültig!";
    // A blank address gives an empty link without an error.
    QTest::addRow("mail empty") << true << "  "
                                << ""
                                << "";
    QTest::addRow("web") << false << "www.example.de"
                         << "http://www.example.de"
                         << "";
    QTest::addRow("web with scheme") << false << "HTTP://example.de"
                                     << "HTTP://example.de"
                                     << "";
    QTest::addRow("web https") << false << "https://example.de"
                               << "https://example.de"
                               << "";
    QTest::addRow("web empty") << false << ""
                               << ""
                               << "";
}

void TestSmallHelpers::links()
{
    QFETCH(bool, mail);
    QFETCH(QString, address);
    QFETCH(QString, url);
    QFETCH(QString, error);
    // webLink returns a LinkAddress directly; wrapping it in Result lets both kinds be checked the
    // same way.
    const Result<LinkAddress> checked = mail ? mailLink(address) : Result<LinkAddress>(webLink(address));
    QCOMPARE(checked.errorText(), error);
    // On error valueOr gives an empty link, so the url comparison holds for failing rows too.
    const LinkAddress link = checked.valueOr({});
    QCOMPARE(link.url, url);
    if (!url.isEmpty())
        QCOMPARE(link.failureText, mail ? QStringLiteral("Fehler beim Mailversand!")
                                        : QStringLiteral("Fehler beim Aufsuchen der Website!"));
}

void TestSmallHelpers::gridRows()
{
    QList<QStringList> rows{{"Name", "Nr"}, {"c", "3"}, {"a", "1"}, {"b", "2"}, {"a", "0"}};
    // With these arguments row 0 stays as the header and the rest are ordered by their first cell;
    // the two "a" rows keep their input order, so the sort is stable and the second cell is not
    // used.
    sortGridRows(rows, 1, 0, [](const QString &a, const QString &b) { return QString::compare(a, b); });
    QCOMPARE(rows, (QList<QStringList>{{"Name", "Nr"}, {"a", "1"}, {"a", "0"}, {"b", "2"}, {"c", "3"}}));

    QList<QStringList> two{{"h"}, {"z"}};
    // The same call starting at row 0 sorts all rows; these two are already in order and stay so.
    sortGridRows(two, 0, 0, [](const QString &a, const QString &b) { return QString::compare(a, b); });
    QCOMPARE(two, (QList<QStringList>{{"h"}, {"z"}}));
}

void TestSmallHelpers::labelListNames()
{
    QStringList taken;
    const auto isTaken = [&taken](const QString &name) { return taken.contains(name); };
    // Names are tried from Tmppr000 upward, so the first gap, Tmppr002, is taken; when every name
    // is taken the result is an empty string.
    QCOMPARE(freeLabelListName(".db", isTaken), "Tmppr000.db");
    taken = {"Tmppr000.db", "Tmppr001.db", "Tmppr003.db"};
    QCOMPARE(freeLabelListName(".db", isTaken), "Tmppr002.db");
    QCOMPARE(freeLabelListName(".db", [](const QString &) { return true; }), QString());
}

QTEST_GUILESS_MAIN(TestSmallHelpers)
#include "TestSmallHelpers.moc"
