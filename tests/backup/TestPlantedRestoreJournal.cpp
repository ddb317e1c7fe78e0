/*
 * Checks that restore journals left in the data root by something other than this client's own
 * restore are refused. Each of four planted journals, some with a dot-named directory beside them,
 * is crossed with the CLI commands "init" and "backup list". Every run must end with exit code 1
 * and print on stderr why the journal is not carried out. everything() takes a snapshot of the
 * whole root before and after the run, and the two snapshots must match byte for byte.
 */
#include "BackupFixture.h"
#include "support/CliRun.h"

#include <QDirIterator>
#include <QTest>

using tekvora::test::BackupFixture;

/// Restore journals planted in the data root, as a probe left them: whichever command starts next,
/// the client's data stay byte for byte as they were and the command fails, saying why.
class TestPlantedRestoreJournal : public QObject
{
    Q_OBJECT

private slots:
    void plantedJournalChangesNothing_data();
    void plantedJournalChangesNothing();

private:
    /// Every directory and file below the root with its content.
    static QMap<QString, QByteArray> everything(const QString &root)
    {
        // Keys are paths relative to the root. Directories are stored as "<dir>", so even an empty
        // directory added or removed changes the map. Files that cannot be opened are stored as
        // "<unreadable>".
        QMap<QString, QByteArray> found;
        // Hidden and System entries are included so that dot-named directories such as
        // ".Data0001.restore" are compared as well.
        QDirIterator it(root, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            QFile file(path);
            found.insert(QDir(root).relativeFilePath(path), it.fileInfo().isDir() ? QByteArray("<dir>")
                                                            : file.open(QIODevice::ReadOnly)
                                                                ? file.readAll()
                                                                : QByteArray("<unreadable>"));
        }
        return found;
    }
};

void TestPlantedRestoreJournal::plantedJournalChangesNothing_data()
{
    QTest::addColumn<QString>("journal"); // "@" stands for the root
    QTest::addColumn<QString>("plantedDir");
    QTest::addColumn<QStringList>("command");
    // Each case gives a journal text and, optionally, a directory to create in the root beside it;
    // an empty string creates none.
    const struct
    {
        const char *name;
        const char *journal;
        const char *plantedDir;
    } cases[] = {
        {"data said to be new, rolling back", "Stand=3\nZiel=0|@Data0001\n", ""},
        {"empty replacement of the data, swapping", "Stand=2\nZiel=1|@Data0001\n", ".Data0001.restore"},
        {"empty old data, rolling back", "Stand=3\nZiel=1|@Data0001\n", ".Data0001.previous"},
        {"print forms said to be new, rolling back", "Stand=3\nZiel=0|@QRFD0001\n", ""},
    };
    // Every case is run once with each of the two commands, which makes eight rows.
    for (const auto &planted : cases) {
        for (const QStringList &command : {QStringList{"init"}, QStringList{"backup", "list"}})
            QTest::addRow("%s: %s", planted.name, qPrintable(command.join(' ')))
                << planted.journal << planted.plantedDir << command;
    }
}

void TestPlantedRestoreJournal::plantedJournalChangesNothing()
{
    QFETCH(QString, journal);
    QFETCH(QString, plantedDir);
    QFETCH(QStringList, command);
    const BackupFixture fixture;
    // fixture.root() ends in "/", so replacing "@" turns each target into an absolute path inside
    // this client's root.
    fixture.write("Restore.0001", journal.replace("@", fixture.root()).toUtf8());
    if (!plantedDir.isEmpty())
        QVERIFY(QDir().mkdir(fixture.root() + plantedDir));
    const QMap<QString, QByteArray> before = everything(fixture.root());
    // The snapshot has to hold the store and a print form; otherwise an untouched snapshot would
    // prove nothing about them.
    QVERIFY(before.contains("Data0001/Tekvora.sqlite"));
    QVERIFY(before.contains("QRFD0001/ORM00100.QFD"));

    QTemporaryDir home;
    // The CLI runs with the environment that isolatedEnvironment builds around a fresh temporary
    // home directory.
    const tekvora::test::CliRun run = tekvora::test::runCli(QStringList{"--root", fixture.root()} + command,
                                                            tekvora::test::isolatedEnvironment(home.path()));
    QCOMPARE(run.exitCode, 1);
    // QVERIFY2 prints the whole stderr when the expected message is missing.
    QVERIFY2(run.err.contains("Das Protokoll " + fixture.root()
                              + "Restore.0001 einer unterbrochenen "
                                "Wiederherstellung wird nicht ausgeführt:\nEs stammt nicht von einer Wiederherstellung "
                                "dieses Mandanten.\nEs wurden keine Daten verändert."),
             qPrintable(run.err));
    QCOMPARE(everything(fixture.root()), before);
}

QTEST_GUILESS_MAIN(TestPlantedRestoreJournal)
#include "TestPlantedRestoreJournal.moc"
