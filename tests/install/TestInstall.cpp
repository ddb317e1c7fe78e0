/*
 * Installs the build tree once with cmake into a prefix under a temporary directory. It then
 * checks that the programs, manual pages, help files, sounds, menu entry, icon, udev rule and
 * README land at their FHS paths, and that the menu entry and udev rule hold the expected lines.
 * Last, the installed CLI must report its version and, on init, name the prefix's manual and sound
 * directories. Every child process runs through run, which gives it its own XDG directories.
 */
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

/// "cmake --install" into a fresh prefix: the FHS places, and the installed programs run from there
/// and find their manual pages and sounds in the prefix's share directory.
class TestInstall : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void filesInTheirPlaces_data();
    void filesInTheirPlaces();
    void desktopEntryInGerman();
    void udevRuleNamesTheScanner();
    void installedCliRuns();

private:
    // exitCode stays -1 and both texts stay empty when the process does not finish in time.
    struct Run
    {
        int exitCode = -1;
        QString out;
        QString err;
    };
    Run run(const QString &program, const QStringList &args) const;

    QTemporaryDir m_temp;
    QString m_prefix;
};

TestInstall::Run TestInstall::run(const QString &program, const QStringList &args) const
{
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // XDG config and data go under the temporary directory so the installed programs do not read
    // or write the user's own. TEKVORA_ROOT is removed so a value in the test's environment does
    // not reach them.
    env.insert("XDG_CONFIG_HOME", m_temp.path() + "/cfg");
    env.insert("XDG_DATA_HOME", m_temp.path() + "/xdg");
    env.remove("TEKVORA_ROOT");
    process.setProcessEnvironment(env);
    process.start(program, args);
    // Allows two minutes per process; on timeout the default Run is returned.
    if (!process.waitForFinished(120000))
        return {};
    return {process.exitCode(), QString::fromUtf8(process.readAllStandardOutput()),
            QString::fromUtf8(process.readAllStandardError())};
}

void TestInstall::initTestCase()
{
    // The prefix is built from the canonical temp path, since installedCliRuns compares printed
    // paths with m_prefix as plain text.
    m_prefix = QFileInfo(m_temp.path()).canonicalFilePath() + "/prefix";
    const Run install =
        run(QStringLiteral(CMAKE_COMMAND), {"--install", QStringLiteral(BUILD_DIR), "--prefix", m_prefix});
    // A failure in initTestCase stops the remaining tests, which all need the installed files.
    QVERIFY2(install.exitCode == 0, qPrintable(install.out + install.err));
}

void TestInstall::filesInTheirPlaces_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<bool>("executable");

    for (const char *program : {"tekvora", "tekvora-cli", "tekvora-scanner-emu"})
        QTest::addRow("%s", program) << QString("bin/") + program << true;
    for (const char *page : {"Mdestat.html", "objekte.html", "Mitarbeiter.html", "tatigkeiten.html", "Firmendaten.html",
                             "banken.html", "Scanimp.html"})
        QTest::addRow("%s", page) << QString("share/tekvora/Handbuch/Html/") + page << false;
    for (const char *help : {"Help/Start.txt", "Help/Start/ersteschritte.txt", "Help/Start/ersteschritte.html",
                             "Handbuch/Html/Bilder/firmendaten.png"})
        QTest::addRow("%s", help) << QString("share/tekvora/") + help << false;
    for (const char *sound : {"notify.wav", "chimes.wav", "chord.wav", "Ding.wav"})
        QTest::addRow("%s", sound) << QString("share/tekvora/Sounds/") + sound << false;
    QTest::addRow("menu entry") << "share/applications/tekvora.desktop" << false;
    QTest::addRow("icon") << "share/icons/hicolor/scalable/apps/tekvora.svg" << false;
    QTest::addRow("udev rule") << "lib/udev/rules.d/60-tekvora-opn2001.rules" << false;
    QTest::addRow("README") << "share/doc/tekvora/README.md" << false;
}

void TestInstall::filesInTheirPlaces()
{
    QFETCH(QString, path);
    QFETCH(bool, executable);
    const QFileInfo file(m_prefix + '/' + path);
    QVERIFY2(file.isFile() && file.size() > 0, qPrintable(file.filePath()));
    QCOMPARE(file.isExecutable(), executable);
}

void TestInstall::desktopEntryInGerman()
{
    QFile entry(m_prefix + "/share/applications/tekvora.desktop");
    QVERIFY(entry.open(QIODevice::ReadOnly));
    const QStringList lines = QString::fromUtf8(entry.readAll()).split('\n');
    // Each line must appear exactly as written; "Exec=tekvora --demo" is a second Exec line beside
    // the main one.
    for (const char *line : {"[Desktop Entry]", "Type=Application", "Name=Tekvora", "Exec=tekvora", "Icon=tekvora",
                             "GenericName[de]=Zeiterfassung mit Barcode-Scanner", "Exec=tekvora --demo"})
        QVERIFY2(lines.contains(line), line);
    // Matched as a substring, and exactly one line may carry it.
    QVERIFY(lines.filter("Comment[de]=Scanner auslesen, Scans verbuchen").size() == 1);
}

void TestInstall::udevRuleNamesTheScanner()
{
    QFile rule(m_prefix + "/lib/udev/rules.d/60-tekvora-opn2001.rules");
    QVERIFY(rule.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(rule.readAll());
    QVERIFY(text.contains(R"(ATTRS{idVendor}=="065a", ATTRS{idProduct}=="0009")"));
    // The rule must name the scanner by USB vendor and product ID and mention the dialout group.
    QVERIFY(text.contains("dialout"));
}

void TestInstall::installedCliRuns()
{
    const QString cli = m_prefix + "/bin/tekvora-cli";
    const Run version = run(cli, {"--version"});
    QCOMPARE(version.exitCode, 0);
    // Compared exactly after trimming the trailing newline.
    QCOMPARE(version.out.trimmed(), QString("Tekvora v1.31 [036]"));

    const QString root = m_temp.path() + "/root";
    // init with a fresh --root prints where it found the manual and sounds, which must be the
    // installed share directory, and creates the store in the first data directory.
    const Run init = run(cli, {"--root", root, "init"});
    QVERIFY2(init.exitCode == 0, qPrintable(init.err));
    QVERIFY2(init.out.contains("Handbuch: " + m_prefix + "/share/tekvora/Handbuch/Html/\n"), qPrintable(init.out));
    QVERIFY2(init.out.contains("Klänge: " + m_prefix + "/share/tekvora/Sounds/\n"), qPrintable(init.out));
    QVERIFY(QFile::exists(root + "/Data0001/Tekvora.sqlite"));
}

QTEST_GUILESS_MAIN(TestInstall)
#include "TestInstall.moc"
