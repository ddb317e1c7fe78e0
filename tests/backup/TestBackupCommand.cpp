/*
 * Runs the command-line program as a child process against a fresh BackupFixture and checks the
 * backup subcommands by exit code, standard output, standard error and the files left under the
 * client root. run starts the program with --root and collects its results. archives lists the
 * .CC9 files by name, so for one day and kind an older serial sorts before a newer one.
 * restoredState captures the store's rows and every other backed-up file, so whole client states
 * can be compared. Some tests hold a session marker or the client data lock from the test process
 * itself, so the child sees another user or another run.
 */
#include "BackupFixture.h"
#include "UpgradeFixture.h"

#include "app/ClientDataLock.h"
#include "backup/ArchiveLayout.h"
#include "db/Database.h"
#include "db/SessionMarker.h"

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

namespace fx = tekvora::test::upgradefixture;
using tekvora::test::BackupFixture;

/// tekvora-cli backup: create, list, verify, restore and delete, their exit codes and messages.
class TestBackupCommand : public QObject
{
    Q_OBJECT

private slots:
    void createListVerifyRestore();
    void usageErrors_data();
    void usageErrors();
    void listingFollowsKindAndVersion();
    void damagedArchiveGivesItsCode();
    void restoreRefusedWhileAnotherCopyIsConnected();
    void restoreAsksAndNamesTheBackupOfTodaysData();
    void workWaitsForTheOtherAndChangesNothing_data();
    void workWaitsForTheOtherAndChangesNothing();
    void parallelRestoresEndWithOneArchiveWhole();
    void deleteAsksAndTouchesArchivesOnly();

private:
    struct Run
    {
        // Stays -1 when the program does not finish within 60 seconds.
        int code = -1;
        QString out;
        QString err;
    };

    static Run run(const BackupFixture &fixture, const QStringList &args)
    {
        QProcess cli;
        // Every call puts --root and the fixture's root before the test's own arguments.
        cli.start(QStringLiteral(TEKVORA_CLI), QStringList{QStringLiteral("--root"), fixture.root()} + args);
        Run result;
        if (!cli.waitForFinished(60000))
            return result;
        result.code = cli.exitCode();
        result.out = QString::fromUtf8(cli.readAllStandardOutput());
        result.err = QString::fromUtf8(cli.readAllStandardError());
        return result;
    }

    static QStringList archives(const BackupFixture &fixture)
    {
        // Sorted by name, so among archives of one day and kind the lower serial comes first and
        // the one made last comes last.
        return QDir(fixture.dirs.backupDir()).entryList({QStringLiteral("*.CC9")}, QDir::Files, QDir::Name);
    }

    /// What a restore of a complete backup brings back: the store's rows and every other file of the
    /// client's backed-up directories.
    using ClientState = std::pair<QMap<QString, QStringList>, QMap<QString, QByteArray>>;
    static ClientState restoredState(const BackupFixture &fixture)
    {
        QMap<QString, QByteArray> files;
        for (const QString &dir : fixture.dirs.backupScopeDirs(tekvora::app::BackupScope::Complete)) {
            const QMap<QString, QByteArray> inDir = BackupFixture::files(dir);
            for (auto file = inDir.begin(); file != inDir.end(); ++file)
                if (!file.key().startsWith(tekvora::db::kDatabaseFileName))
                    files.insert(QDir(fixture.root()).relativeFilePath(dir + file.key()), file.value());
        }
        return {BackupFixture::storeData(fixture.dirs.dataDir()), files};
    }
};

void TestBackupCommand::createListVerifyRestore()
{
    BackupFixture fixture;
    const QMap<QString, QStringList> rows = BackupFixture::storeData(fixture.dirs.dataDir());
    // Kind 0 with a description, a two-line comment and --verbose, which prints one line per file
    // with its size.
    Run created = run(fixture, {"backup", "create", "--kind", "0", "--description", "Vor dem Umbau", "--comment",
                                "Zeile 1\nZeile 2", "--verbose"});
    QVERIFY2(created.code == 0, qPrintable(created.err));
    QCOMPARE(archives(fixture).size(), 1);
    const QString archive = fixture.dirs.backupDir() + archives(fixture).first();
    QVERIFY(created.out.contains(QStringLiteral("Data0001/Tekvora.sqlite  ")));
    QVERIFY(created.out.contains(QStringLiteral("Data0001/Sub2009/notiz.txt  25 -> ")));
    // The last line names the full path of the new archive.
    QVERIFY(created.out.endsWith(QStringLiteral("Sicherung beendet: ") + archive + u'\n'));

    const Run listed = run(fixture, {"backup", "list"});
    QCOMPARE(listed.code, 0);
    // A listing line starts with the archive name and version 0126 and ends with the description.
    QVERIFY(listed.out.startsWith(archives(fixture).first() + QStringLiteral("  0126  ")));
    QVERIFY(listed.out.endsWith(QStringLiteral("  Vor dem Umbau\n")));

    const Run verified = run(fixture, {"backup", "verify", archive});
    QCOMPARE(verified.code, 0);
    QCOMPARE(verified.out, QStringLiteral("Die Sicherung ist fehlerfrei lesbar: 4 Dateien geprüft.\n"));

    // Emptying Personal gives the restore something to bring back.
    fx::exec(fixture.dirs.dataDir(), QStringLiteral("DELETE FROM Personal"));
    const Run restored = run(fixture, {"--yes", "backup", "restore", archive, "--verbose"});
    QVERIFY2(restored.code == 0, qPrintable(restored.err));
    QVERIFY(restored.out.contains(QStringLiteral("Data0001/Tekvora.sqlite  OK\n")));
    // There are now two archives: the restore first backs up today's data, and that backup sorts
    // after the restored one.
    QCOMPARE(archives(fixture).size(), 2); // and the automatic backup of the data replaced
    QVERIFY2(restored.out.endsWith(QStringLiteral("4 Dateien restauriert\nDie Daten vor der Wiederherstellung liegen "
                                                  "in der Sicherung ")
                                   + fixture.dirs.backupDir() + archives(fixture).last() + QStringLiteral(".\n")),
             qPrintable(restored.out));
    QCOMPARE(BackupFixture::storeData(fixture.dirs.dataDir()), rows);
    // The journal gets one entry that names the command, both archives and the day of the restored
    // backup.
    QCOMPARE(BackupFixture::journal(fixture.dirs.dataDir()),
             QStringList{"tekvora-cli backup restore|Datensicherung|Wiederherstellung|" + archives(fixture).last() + '|'
                         + archives(fixture).first() + "|Sicherung vom "
                         + QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy")) + " wiederhergestellt"});
}

void TestBackupCommand::usageErrors_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("message");
    // Each row is a wrong call plus a piece of the message expected on standard error.
    QTest::addRow("no subcommand") << QStringList{"backup"} << "Aufruf: tekvora-cli backup";
    QTest::addRow("unknown subcommand") << QStringList{"backup", "copy"} << "Unbekannter Unterbefehl: backup copy";
    QTest::addRow("kind missing") << QStringList{"backup", "create"} << "--kind 0|1|2 ist anzugeben.";
    QTest::addRow("kind 5") << QStringList{"backup", "create", "--kind", "5"} << "--kind 0|1|2 ist anzugeben.";
    QTest::addRow("destination") << QStringList{"backup", "list", "--dest", "tresor"} << "ungültiges Ziel";
    QTest::addRow("value missing") << QStringList{"backup", "create", "--kind"} << "--kind braucht einen Wert.";
    QTest::addRow("no archive") << QStringList{"backup", "restore"} << "Genau eine Sicherungsdatei ist anzugeben.";
    QTest::addRow("nothing to delete") << QStringList{"backup", "delete"} << "Mindestens eine Sicherungsdatei";
    QTest::addRow("salvage without folder")
        << QStringList{"backup", "salvage", "FB20060131Bv000.CC9"} << "Eine Sicherungsdatei und --to ORDNER";
}

void TestBackupCommand::usageErrors()
{
    QFETCH(QStringList, args);
    QFETCH(QString, message);
    BackupFixture fixture;
    const Run result = run(fixture, args);
    // Every usage error ends with exit code 2 and creates no archive.
    QCOMPARE(result.code, 2);
    QVERIFY2(result.err.contains(message), qPrintable(result.err));
    QVERIFY(archives(fixture).isEmpty());
}

void TestBackupCommand::listingFollowsKindAndVersion()
{
    BackupFixture fixture;
    // Two kind-1 archives of the same day, with serials 000 and 001.
    QCOMPARE(run(fixture, {"backup", "create", "--kind", "1"}).code, 0);
    QCOMPARE(run(fixture, {"backup", "create", "--kind", "1"}).code, 0);
    QCOMPARE(archives(fixture).size(), 2);
    // An archive of version 125 is listed only when any version is asked for.
    const QString older = fixture.dirs.backupDir() + archives(fixture).first();
    QFile file(older);
    QVERIFY(file.open(QIODevice::ReadWrite));
    // Overwrites four bytes at offset 6 with 0125; the listing below then reports this archive as
    // version 0125.
    QVERIFY(file.seek(6));
    file.write("0125");
    file.close();

    // Without --all-versions, only the newer, unchanged archive is listed.
    const QStringList current = run(fixture, {"backup", "list", "--kind", "1"}).out.split(u'\n', Qt::SkipEmptyParts);
    QCOMPARE(current.size(), 1);
    QVERIFY(current.first().startsWith(archives(fixture).last()));
    const QStringList all =
        run(fixture, {"backup", "list", "--kind", "1", "--all-versions"}).out.split(u'\n', Qt::SkipEmptyParts);
    QCOMPARE(all.size(), 2);
    // The changed archive is listed after the current one, even though its name sorts first.
    QVERIFY(all.last().startsWith(archives(fixture).first() + QStringLiteral("  0125")));
    // No kind-0 archive exists, so that listing prints nothing.
    QCOMPARE(run(fixture, {"backup", "list", "--kind", "0"}).out, QString());
}

void TestBackupCommand::damagedArchiveGivesItsCode()
{
    BackupFixture fixture;
    QCOMPARE(run(fixture, {"backup", "create", "--kind", "0"}).code, 0);
    const QString archive = fixture.dirs.backupDir() + archives(fixture).first();
    QByteArray bytes = fx::readFile(archive);
    // Flipping the low bit of the third byte from the end damages only the last block, and its
    // file is the one the restore names.
    bytes[bytes.size() - 3] = char(bytes.at(bytes.size() - 3) ^ 0x01); // the checksum of the last block
    fx::writeTextFile(archive, bytes);
    const QMap<QString, QByteArray> before = BackupFixture::files(fixture.dirs.dataDir());

    const Run verified = run(fixture, {"backup", "verify", archive});
    // Verify and restore both end with code 9 and leave the live data alone; the restore also
    // names the damaged file and says nothing was changed.
    QCOMPARE(verified.code, 9);
    QVERIFY2(verified.err.startsWith(QStringLiteral("Fehler bei der Datenrestauration.\nFehlercode = 9 [Fehler beim "
                                                    "Expandieren der Daten]")),
             qPrintable(verified.err));
    const Run restored = run(fixture, {"--yes", "backup", "restore", archive});
    QCOMPARE(restored.code, 9);
    QVERIFY(restored.err.contains(QStringLiteral("Data0001/Version.Dat\nEs wurden keine Daten verändert.")));
    QCOMPARE(BackupFixture::files(fixture.dirs.dataDir()), before);

    // What can be read is salvaged into a new folder; the live data stay as they are.
    QTemporaryDir elsewhere;
    const QString folder = elsewhere.filePath(QStringLiteral("Rettung"));
    // Salvage writes the three readable files into a folder that must not exist yet. It also ends
    // with code 9 because one file was lost, and it lists that file.
    const Run salvaged = run(fixture, {"backup", "salvage", archive, "--to", folder});
    QCOMPARE(salvaged.code, 9);
    QCOMPARE(salvaged.out, QStringLiteral("3 Dateien gerettet nach ") + folder
                               + QStringLiteral("/\n\nBeschädigt und nicht gerettet:\nData0001/Version.Dat\n\nDie "
                                                "heutigen Daten wurden nicht verändert.\n"));
    QCOMPARE(BackupFixture::files(folder).keys(),
             QStringList({"Data0001/Sub2009/notiz.txt", "Data0001/Tekvora.sqlite", "Data0001/data.lck"}));
    QCOMPARE(BackupFixture::files(fixture.dirs.dataDir()), before);
    QCOMPARE(run(fixture, {"backup", "salvage", archive, "--to", folder}).code, 1); // the folder is no longer new
}

void TestBackupCommand::restoreRefusedWhileAnotherCopyIsConnected()
{
    BackupFixture fixture;
    QCOMPARE(run(fixture, {"backup", "create", "--kind", "0"}).code, 0);
    const QString archive = fixture.dirs.backupDir() + archives(fixture).first();
    {
        // While this marker is held, the child sees another connected copy and refuses before
        // asking the restore question.
        tekvora::db::SessionMarker otherCopy(fixture.dirs.dataDir());
        QVERIFY(otherCopy.isHeld());
        const QMap<QString, QByteArray> before = BackupFixture::files(fixture.dirs.dataDir());
        const Run refused = run(fixture, {"backup", "restore", archive});
        QCOMPARE(refused.code, 1);
        QCOMPARE(refused.err, QStringLiteral("Es sind noch andere Benutzer mit Ihren Datenbanken verbunden!\nZur "
                                             "Wiederherstellung von Daten müssen alle anderen Benutzer\nTekvora "
                                             "beenden!\n"));
        QCOMPARE(BackupFixture::files(fixture.dirs.dataDir()), before);
    }
    // Once the block has released the marker, the same restore succeeds.
    QCOMPARE(run(fixture, {"--yes", "backup", "restore", archive}).code, 0);
}

void TestBackupCommand::restoreAsksAndNamesTheBackupOfTodaysData()
{
    BackupFixture fixture;
    QCOMPARE(run(fixture, {"backup", "create", "--kind", "0"}).code, 0);
    const QString archive = fixture.dirs.backupDir() + archives(fixture).first();
    fx::exec(fixture.dirs.dataDir(), QStringLiteral("DELETE FROM Personal"));
    const QMap<QString, QStringList> today = BackupFixture::storeData(fixture.dirs.dataDir());
    const QMap<QString, QByteArray> before = BackupFixture::files(fixture.root());
    const QString question = QStringLiteral("Die Daten vom %1 ersetzen die heutigen Daten. Alle Änderungen seit "
                                            "dieser Sicherung gehen verloren. Wiederherstellen?")
                                 .arg(QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy")));

    // Without --yes the question is answered No on standard output. The exit code is 1 and no file
    // under the root changes, not even through a new backup.
    const Run declined = run(fixture, {"backup", "restore", archive});
    QCOMPARE(declined.code, 1);
    QCOMPARE(declined.out, question + QStringLiteral(" -> Nein\n"));
    QCOMPARE(BackupFixture::files(fixture.root()), before);

    const Run restored = run(fixture, {"--yes", "backup", "restore", archive});
    QCOMPARE(restored.code, 0);
    QVERIFY(restored.out.startsWith(question + QStringLiteral(" -> Ja\n")));
    // The backup of today's data is the newest archive, and the output names it at the end.
    const QString undo = fixture.dirs.backupDir() + archives(fixture).last();
    QVERIFY(restored.out.endsWith(QStringLiteral("in der Sicherung ") + undo + QStringLiteral(".\n")));
    QVERIFY(BackupFixture::storeData(fixture.dirs.dataDir()) != today);
    // A wrong restore is undone by restoring the backup it named.
    QCOMPARE(run(fixture, {"--yes", "backup", "restore", undo}).code, 0);
    QCOMPARE(BackupFixture::storeData(fixture.dirs.dataDir()), today);
}

void TestBackupCommand::workWaitsForTheOtherAndChangesNothing_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addRow("restore") << QStringList{"--yes", "backup", "restore", "ARCHIVE"};
    QTest::addRow("backup") << QStringList{"backup", "create", "--kind", "2"};
}

void TestBackupCommand::workWaitsForTheOtherAndChangesNothing()
{
    QFETCH(QStringList, args);
    BackupFixture fixture;
    QCOMPARE(run(fixture, {"backup", "create", "--kind", "0"}).code, 0);
    // The ARCHIVE placeholder in the restore row becomes the archive just made.
    args.replaceInStrings(QStringLiteral("ARCHIVE"), fixture.dirs.backupDir() + archives(fixture).first());
    tekvora::app::ClientDataLock otherRun(fixture.dirs);
    // While this process holds the client data lock, both a restore and a new backup must end with
    // code 1 and the busy message.
    QVERIFY(otherRun.acquire(0));
    const QMap<QString, QByteArray> before = BackupFixture::files(fixture.root());

    const Run refused = run(fixture, args);
    QCOMPARE(refused.code, 1);
    QCOMPARE(refused.err, QStringLiteral("Eine andere Datensicherung oder Wiederherstellung läuft gerade.\n"));
    QCOMPARE(BackupFixture::files(fixture.root()), before);
}

void TestBackupCommand::parallelRestoresEndWithOneArchiveWhole()
{
    // A few rounds here; TEKVORA_RESTORE_TRIALS=50 runs more by hand.
    const int rounds = qMax(3, qEnvironmentVariableIntValue("TEKVORA_RESTORE_TRIALS"));
    BackupFixture fixture;
    QCOMPARE(run(fixture, {"backup", "create", "--kind", "2"}).code, 0);
    const ClientState first = restoredState(fixture);
    // The second archive differs in the store and in the print forms, import definitions and scanner set-up.
    fx::fillTable(fixture.dirs.dataDir(), QStringLiteral("Objekte"), 20);
    fixture.write(QStringLiteral("QRFD0001/ORM00100.QFD"), "Formular der zweiten Sicherung");
    fixture.write(QStringLiteral("IMEX0001/Objekt.imp"), "Importdefinition der zweiten Sicherung");
    fixture.write(QStringLiteral("Scan0001/Scandata.ini"), "[Scanner]\r\nSCANPORT=2\r\n");
    QCOMPARE(run(fixture, {"backup", "create", "--kind", "2"}).code, 0);
    const ClientState second = restoredState(fixture);
    QVERIFY(first != second);
    // Captured before the loop, because each successful restore adds a backup of today's data,
    // which would shift later names in the list.
    const QStringList both = archives(fixture);

    for (int round = 0; round < rounds; ++round) {
        QProcess runs[2];
        // Two restores start together. (i + round) % 2 gives process 0 the first archive in even
        // rounds and the second in odd rounds, and the other process gets the other archive.
        for (int i = 0; i < 2; ++i)
            runs[i].start(QStringLiteral(TEKVORA_CLI),
                          {QStringLiteral("--root"), fixture.root(), QStringLiteral("--yes"), QStringLiteral("backup"),
                           QStringLiteral("restore"), fixture.dirs.backupDir() + both.at((i + round) % 2)});
        int succeeded = 0;
        for (QProcess &restore : runs) {
            QVERIFY(restore.waitForFinished(60000));
            const QString err = QString::fromUtf8(restore.readAllStandardError());
            if (restore.exitCode() == 0)
                ++succeeded;
            else
                QCOMPARE(err, QStringLiteral("Eine andere Datensicherung oder Wiederherstellung läuft gerade.\n"));
        }
        // At least one restore must succeed; a losing one may fail only with the busy message.
        QVERIFY(succeeded > 0);
        const ClientState now = restoredState(fixture);
        // The end state must be one archive restored whole, never a mix of the two.
        QVERIFY2(now == first || now == second, qPrintable(QStringLiteral("round %1").arg(round)));
        // No restore journal may be left, and no dot-named directory may remain under the root.
        QVERIFY(!QFileInfo::exists(fixture.dirs.restoreJournalFile()));
        QCOMPARE(
            QDir(fixture.root()).entryList({QStringLiteral(".*")}, QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot),
            QStringList());
    }
}

void TestBackupCommand::deleteAsksAndTouchesArchivesOnly()
{
    BackupFixture fixture;
    QCOMPARE(run(fixture, {"backup", "create", "--kind", "0"}).code, 0);
    const QString archive = fixture.dirs.backupDir() + archives(fixture).first();
    // The archive is made read-only for its owner, and deletion must still remove it.
    QVERIFY(QFile::setPermissions(archive, QFileDevice::ReadOwner));
    // A file with an archive's name but non-archive content, placed in the backup directory.
    fixture.write(QStringLiteral("DTBU0001/FB20060131Bv000.CC9"), "no archive inside");
    const QString impostor = fixture.dirs.backupDir() + QStringLiteral("FB20060131Bv000.CC9");
    const QString question =
        QStringLiteral("Diese Sicherungen werden endgültig gelöscht:\n") + archive + QStringLiteral("\nLöschen?");

    // Without --yes the question is answered No, the exit code is 1 and the archive stays.
    const Run declined = run(fixture, {"backup", "delete", archive});
    QCOMPARE(declined.code, 1);
    QCOMPARE(declined.out, question + QStringLiteral(" -> Nein\n"));
    QVERIFY(QFileInfo::exists(archive));

    // The question lists only the real archive. The impostor is rejected with a message on
    // standard error, the version file is not touched, and the run ends with code 1.
    const Run deleted = run(fixture, {"--yes", "backup", "delete", archive, impostor, fixture.dirs.versionFile()});
    QCOMPARE(deleted.code, 1);
    QCOMPARE(deleted.out, question + QStringLiteral(" -> Ja\nGelöscht: ") + archive + u'\n');
    QVERIFY(deleted.err.contains(impostor + QStringLiteral(" ist keine Sicherungsdatei")));
    QVERIFY(!QFileInfo::exists(archive));
    QVERIFY(QFileInfo::exists(impostor));
    QVERIFY(QFileInfo::exists(fixture.dirs.versionFile()));
}

QTEST_GUILESS_MAIN(TestBackupCommand)
#include "TestBackupCommand.moc"
