/*
 * Runs the command-line "init" command as a separate process and checks its exit code, its output
 * text and the files it leaves on disk. Each child process gets an environment built by
 * isolatedEnvironment around the single temporary directory m_temp. Every test works in its own
 * subdirectory of m_temp, so the cases don't reuse one another's roots even though the directory
 * lives as long as the test object. The cases cover a fresh root, a root taken from TEKVORA_ROOT
 * or from its empty fallback, a root that can't be created, a damaged database store and bad
 * arguments.
 */
#include "db/Schema.h"
#include "support/CliRun.h"

#include <QDir>
#include <QFile>
#include <QSqlDatabase>
#include <QTemporaryDir>
#include <QTest>

class TestInitCommand : public QObject
{
    Q_OBJECT

private slots:
    void preparesAFreshRoot();
    void rootFromEnvironment();
    void failureIsReported();
    void damagedStoreIsReported_data();
    void damagedStoreIsReported();
    void wrongArguments_data();
    void wrongArguments();

private:
    using Result = tekvora::test::CliRun;
    // TEKVORA_ROOT is always inserted, even when tekvoraRoot is empty, so any value
    // isolatedEnvironment put there is overwritten and the child sees the variable as set but
    // empty.
    Result run(const QStringList &args, const QString &tekvoraRoot = {});
    // One directory shared by all test functions; each test picks a distinct path under it.
    QTemporaryDir m_temp;
};

TestInitCommand::Result TestInitCommand::run(const QStringList &args, const QString &tekvoraRoot)
{
    QProcessEnvironment env = tekvora::test::isolatedEnvironment(m_temp.path());
    env.insert("TEKVORA_ROOT", tekvoraRoot);
    return tekvora::test::runCli(args, env);
}

void TestInitCommand::preparesAFreshRoot()
{
    const QString root = m_temp.path() + "/fresh";
    const Result result = run({"--root", root, "init"});
    QCOMPARE(result.exitCode, 0);
    // The database check and upgrade report first; a store that opens ends the run.
    QVERIFY2(result.out.endsWith("Mandant 0001 vorbereitet: " + root + "/\n"), qPrintable(result.out));
    // These are the nine directories a successful init must leave under the root for client 0001.
    for (const char *dir :
         {"Netdir", "Privates/Priv0001", "Data0001", "DTBU0001", "IMEX0001", "QRFD0001", "Scan0001", "Temp", "Sounds"})
        QVERIFY2(QFileInfo(root + "/" + dir).isDir(), dir);
    QFile paths(root + "/Pfade.0001");
    QVERIFY(paths.open(QIODevice::ReadOnly));
    // Pfade.0001 must hold exactly two CRLF-terminated lines, encoded as UTF-8: the home
    // directory, then the root's DTBU0001 directory, each with a trailing slash.
    QCOMPARE(paths.readAll(), (QDir::homePath() + "/\r\n" + root + "/DTBU0001/\r\n").toUtf8());

    QCOMPARE(run({"--root", root, "init"}).exitCode, 0); // again: nothing to do, still fine
}

void TestInitCommand::rootFromEnvironment()
{
    // With no --root argument, the non-empty TEKVORA_ROOT supplies the root.
    QCOMPARE(run({"init"}, m_temp.path() + "/env").exitCode, 0);
    QVERIFY(QFileInfo(m_temp.path() + "/env/Data0001").isDir());
    // With TEKVORA_ROOT empty, the store lands under m_temp/xdg/tekvora, the location the isolated
    // environment leads to.
    QCOMPARE(run({"init"}).exitCode, 0);
    QVERIFY(QFileInfo(m_temp.path() + "/xdg/tekvora/Data0001").isDir());
}

void TestInitCommand::failureIsReported()
{
    // A plain file at the root path makes every directory beneath it impossible to create.
    QFile blocker(m_temp.path() + "/blocker");
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    const Result result = run({"--root", blocker.fileName(), "init"});
    // A failed preparation exits with 1, unlike the usage errors in wrongArguments, which exit
    // with 2.
    QCOMPARE(result.exitCode, 1);
    QVERIFY2(
        result.err.contains("Das Verzeichnis\n" + blocker.fileName() + "/Data0001/\nkonnte nicht angelegt werden."),
        qPrintable(result.err));
    // The general message about client 0001 must appear in addition to the specific directory
    // error.
    QVERIFY(result.err.contains("Der Mandant 0001 kann nicht vorbereitet werden."));
}

void TestInitCommand::damagedStoreIsReported_data()
{
    QTest::addColumn<QString>("damage");
    QTest::addRow("garbage") << "garbage";
    QTest::addRow("empty file") << "empty";
    QTest::addRow("truncated") << "truncated";
    QTest::addRow("database of another program") << "foreign";
}

void TestInitCommand::damagedStoreIsReported()
{
    QFETCH(QString, damage);
    const QString root = m_temp.path() + "/damaged-" + damage;
    // A first init creates a working store, and the test then damages it in the way named by the
    // row.
    QCOMPARE(run({"--root", root, "init"}).exitCode, 0);
    const QString store = root + "/Data0001/Tekvora.sqlite";
    QFile file(store);
    if (damage == "truncated") {
        // The store must exceed 64 KiB before it is cut to 32 KiB, so the truncation really
        // removes content.
        QVERIFY(file.size() > 65536);
        QVERIFY(file.resize(32768));
    } else {
        QVERIFY(file.remove());
        if (damage == "foreign") {
            QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "foreign");
            db.setDatabaseName(store);
            QVERIFY(db.open());
            // A table under a name that is none of ours.
            QVERIFY(tekvora::db::createTable(*tekvora::db::tableDef("Banken"), db, "moz_places").ok());
            db.close();
        } else {
            QVERIFY(file.open(QIODevice::WriteOnly));
            // The "garbage" row writes 7 bytes repeated 1000 times, which is 7000 bytes; the
            // "empty" row writes zero bytes.
            file.write(damage == "garbage" ? QByteArray("garbage").repeated(1000) : QByteArray());
            file.close();
        }
    }
    // Runs for every row. Once the connection's last handle has left scope, this drops it without
    // Qt's "still in use" warning; rows that never added it are unaffected.
    QSqlDatabase::removeDatabase("foreign");
    QVERIFY(file.open(QIODevice::ReadOnly));
    // This snapshot of the damaged file lets the end of the test prove that no command rewrote it.
    const QByteArray bytes = file.readAll();
    file.close();

    const Result init = run({"--root", root, "init"});
    QCOMPARE(init.exitCode, 1);
    QVERIFY2(init.err.startsWith("Datenbank-Alias (Daten)Vidizavid\nin Pfad:" + root
                                 + "/Data0001/\n"
                                   "kann nicht erstellt werden!\nMessage: "),
             qPrintable(init.err));
    QVERIFY(!init.out.contains("vorbereitet"));
    // Every command fails the same way instead of reporting an empty store.
    for (const QStringList &command :
         {QStringList{"stats", "--view", "1", "--from", "01.03.2026", "--to", "31.03.2026"},
          QStringList{"sql", "select 1"}, QStringList{"scan", "check"}}) {
        // The local result is named run, so the method has to be reached through this->run.
        const Result run = this->run(QStringList{"--root", root} + command);
        QCOMPARE(run.exitCode, 1);
        QVERIFY2(run.err.startsWith("Datenbank-Alias (Daten)Vidizavid\n"), qPrintable(run.err));
    }
    QVERIFY(file.open(QIODevice::ReadOnly));
    // Byte-for-byte equality shows that neither init nor the three other commands touched the
    // damaged store.
    QCOMPARE(file.readAll(), bytes);
}

void TestInitCommand::wrongArguments_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("output");
    // A help request exits with 0, and an unexpected positional argument exits with 2.
    QTest::addRow("help") << QStringList{"init", "--help"} << 0 << "Aufruf: tekvora-cli";
    QTest::addRow("extra argument") << QStringList{"init", "x"} << 2 << "Unbekanntes Argument: x";
}

void TestInitCommand::wrongArguments()
{
    QFETCH(QStringList, args);
    QFETCH(QString, output);
    const Result result = run(QStringList{"--root", m_temp.path() + "/w"} + args);
    QTEST(result.exitCode, "exitCode");
    // Help and error texts may go to different streams, so the check searches both together.
    QVERIFY2((result.out + result.err).contains(output), qPrintable(result.out + result.err));
}

QTEST_GUILESS_MAIN(TestInitCommand)
#include "TestInitCommand.moc"
