/*
 * Table-driven check of parseStartupArguments. Each row gives the argument strings and the
 * expected singleInstance, soundOn, serviceMode, root and demo values. The rows show that +DS
 * clears single-instance, +NS turns sound off and +SM sets service mode, each matched
 * case-insensitively after trimming and at any position. --root takes the next argument or an "="
 * value, and --demo is recognised only in lower case.
 */
#include "app/StartupArguments.h"

#include <QTest>

using namespace tekvora::app;

class TestStartupArguments : public QObject
{
    Q_OBJECT

private slots:
    void switches_data();
    void switches();
};

void TestStartupArguments::switches_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<bool>("singleInstance");
    QTest::addColumn<bool>("soundOn");
    QTest::addColumn<bool>("serviceMode");
    QTest::addColumn<QString>("root");
    QTest::addColumn<bool>("demo");

    // Without arguments the copy runs alone, with sound and no service mode.
    QTest::addRow("none") << QStringList{} << true << true << false << "" << false;
    QTest::addRow("+DS") << QStringList{"+DS"} << false << true << false << "" << false;
    QTest::addRow("+NS") << QStringList{"+NS"} << true << false << false << "" << false;
    QTest::addRow("+SM") << QStringList{"+SM"} << true << true << true << "" << false;
    QTest::addRow("lower case") << QStringList{"+ds", "+ns"} << false << false << false << "" << false;
    QTest::addRow("blanks around") << QStringList{"  +sm "} << true << true << true << "" << false;
    // Arguments that are no switch, such as "x.db", are passed over, and "/r" is taken as the root
    // value.
    QTest::addRow("any position") << QStringList{"x.db", "--root", "/r", "+Sm", "+dS"} << false << true << true << "/r"
                                  << false;
    QTest::addRow("all three") << QStringList{"+NS", "+SM", "+DS"} << false << false << true << "" << false;
    // A switch must be the whole trimmed argument; extra letters, a prefix or an inner blank
    // prevent the match.
    QTest::addRow("part of a word") << QStringList{"+DSX", "a+NS", "+S M"} << true << true << false << "" << false;
    QTest::addRow("minus is no switch") << QStringList{"-DS"} << true << true << false << "" << false;
    QTest::addRow("root with equals") << QStringList{"--root=/srv/tv"} << true << true << false << "/srv/tv" << false;
    // --root as the last argument leaves the root empty without spoiling the +DS before it.
    QTest::addRow("root without value") << QStringList{"+DS", "--root"} << false << true << false << "" << false;
    QTest::addRow("demo") << QStringList{"--root", "/r", " --demo "} << true << true << false << "/r" << true;
    // "--DEMO" in upper case and "+demo" are not taken as the demo switch.
    QTest::addRow("demo is no switch") << QStringList{"--DEMO", "+demo"} << true << true << false << "" << false;
}

void TestStartupArguments::switches()
{
    QFETCH(QStringList, arguments);
    const StartupArguments parsed = parseStartupArguments(arguments);
    QTEST(parsed.singleInstance, "singleInstance");
    QTEST(parsed.soundOn, "soundOn");
    QTEST(parsed.serviceMode, "serviceMode");
    QTEST(parsed.root, "root");
    QTEST(parsed.demo, "demo");
}

QTEST_GUILESS_MAIN(TestStartupArguments)
#include "TestStartupArguments.moc"
