#include "BackupFixture.h"
#include "UpgradeFixture.h"

#include "backup/ArchiveLayout.h"
#include "db/SessionMarker.h"

#include <QDir>
#include <QProcess>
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
    void deleteTouchesArchivesOnly();

private:
    struct Run
    {
        int code = -1;
        QString out;
        QString err;
    };

    static Run run(const BackupFixture &fixture, const QStringList &args)
    {
        QProcess cli;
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
        return QDir(fixture.dirs.backupDir()).entryList({QStringLiteral("*.CC9")}, QDir::Files, QDir::Name);
    }
};

void TestBackupCommand::createListVerifyRestore()
{
    BackupFixture fixture;
    const QMap<QString, QStringList> rows = BackupFixture::storeRows(fixture.dirs.dataDir());
    Run created = run(fixture, {"backup", "create", "--kind", "0", "--description", "Vor dem Umbau", "--comment",
                                "Zeile 1\nZeile 2", "--verbose"});
    QVERIFY2(created.code == 0, qPrintable(created.err));
    QCOMPARE(archives(fixture).size(), 1);
    const QString archive = fixture.dirs.backupDir() + archives(fixture).first();
    QVERIFY(created.out.contains(QStringLiteral("Data0001/Tekvora.sqlite  ")));
    QVERIFY(created.out.contains(QStringLiteral("Data0001/Sub2009/notiz.txt  25 -> ")));
    QVERIFY(created.out.endsWith(QStringLiteral("Sicherung beendet: ") + archive + u'\n'));

    const Run listed = run(fixture, {"backup", "list"});
    QCOMPARE(listed.code, 0);
    QVERIFY(listed.out.startsWith(archives(fixture).first() + QStringLiteral("  0126  ")));
    QVERIFY(listed.out.endsWith(QStringLiteral("  Vor dem Umbau\n")));

    const Run verified = run(fixture, {"backup", "verify", archive});
    QCOMPARE(verified.code, 0);
    QCOMPARE(verified.out, QStringLiteral("Die Sicherung ist fehlerfrei lesbar: 4 Dateien geprüft.\n"));

    fx::exec(fixture.dirs.dataDir(), QStringLiteral("DELETE FROM Personal"));
    const Run restored = run(fixture, {"backup", "restore", archive, "--verbose"});
    QVERIFY2(restored.code == 0, qPrintable(restored.err));
    QVERIFY(restored.out.contains(QStringLiteral("Data0001/Tekvora.sqlite  OK\n")));
    QVERIFY(restored.out.endsWith(QStringLiteral("4 Dateien restauriert\n")));
    QCOMPARE(BackupFixture::storeRows(fixture.dirs.dataDir()), rows);
}

void TestBackupCommand::usageErrors_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("message");
    QTest::addRow("no subcommand") << QStringList{"backup"} << "Aufruf: tekvora-cli backup";
    QTest::addRow("unknown subcommand") << QStringList{"backup", "copy"} << "Unbekannter Unterbefehl: backup copy";
    QTest::addRow("kind missing") << QStringList{"backup", "create"} << "--kind 0|1|2 ist anzugeben.";
    QTest::addRow("kind 5") << QStringList{"backup", "create", "--kind", "5"} << "--kind 0|1|2 ist anzugeben.";
    QTest::addRow("destination") << QStringList{"backup", "list", "--dest", "tresor"} << "ungültiges Ziel";
    QTest::addRow("value missing") << QStringList{"backup", "create", "--kind"} << "--kind braucht einen Wert.";
    QTest::addRow("no archive") << QStringList{"backup", "restore"} << "Genau eine Sicherungsdatei ist anzugeben.";
    QTest::addRow("nothing to delete") << QStringList{"backup", "delete"} << "Mindestens eine Sicherungsdatei";
}

void TestBackupCommand::usageErrors()
{
    QFETCH(QStringList, args);
    QFETCH(QString, message);
    BackupFixture fixture;
    const Run result = run(fixture, args);
    QCOMPARE(result.code, 2);
    QVERIFY2(result.err.contains(message), qPrintable(result.err));
    QVERIFY(archives(fixture).isEmpty());
}

void TestBackupCommand::listingFollowsKindAndVersion()
{
    BackupFixture fixture;
    QCOMPARE(run(fixture, {"backup", "create", "--kind", "1"}).code, 0);
    QCOMPARE(run(fixture, {"backup", "create", "--kind", "1"}).code, 0);
    QCOMPARE(archives(fixture).size(), 2);
    // An archive of version 125 is listed only when any version is asked for.
    const QString older = fixture.dirs.backupDir() + archives(fixture).first();
    QFile file(older);
    QVERIFY(file.open(QIODevice::ReadWrite));
    QVERIFY(file.seek(6));
    file.write("0125");
    file.close();

    const QStringList current = run(fixture, {"backup", "list", "--kind", "1"}).out.split(u'\n', Qt::SkipEmptyParts);
    QCOMPARE(current.size(), 1);
    QVERIFY(current.first().startsWith(archives(fixture).last()));
    const QStringList all =
        run(fixture, {"backup", "list", "--kind", "1", "--all-versions"}).out.split(u'\n', Qt::SkipEmptyParts);
    QCOMPARE(all.size(), 2);
    QVERIFY(all.last().startsWith(archives(fixture).first() + QStringLiteral("  0125")));
    QCOMPARE(run(fixture, {"backup", "list", "--kind", "0"}).out, QString());
}

void TestBackupCommand::damagedArchiveGivesItsCode()
{
    BackupFixture fixture;
    QCOMPARE(run(fixture, {"backup", "create", "--kind", "0"}).code, 0);
    const QString archive = fixture.dirs.backupDir() + archives(fixture).first();
    QByteArray bytes = fx::readFile(archive);
    bytes[bytes.size() - 3] = char(bytes.at(bytes.size() - 3) ^ 0x01); // the checksum of the last block
    fx::writeTextFile(archive, bytes);
    const QMap<QString, QByteArray> before = BackupFixture::files(fixture.dirs.dataDir());

    const Run verified = run(fixture, {"backup", "verify", archive});
    QCOMPARE(verified.code, 9);
    QVERIFY2(verified.err.startsWith(QStringLiteral("Fehler bei der Datenrestauration.\nFehlercode = 9 [Fehler beim "
                                                    "Expandieren der Daten]")),
             qPrintable(verified.err));
    const Run restored = run(fixture, {"backup", "restore", archive});
    QCOMPARE(restored.code, 9);
    QVERIFY(restored.err.contains(QStringLiteral("Data0001/Version.Dat\nEs wurden keine Daten verändert.")));
    QCOMPARE(BackupFixture::files(fixture.dirs.dataDir()), before);
}

void TestBackupCommand::restoreRefusedWhileAnotherCopyIsConnected()
{
    BackupFixture fixture;
    QCOMPARE(run(fixture, {"backup", "create", "--kind", "0"}).code, 0);
    const QString archive = fixture.dirs.backupDir() + archives(fixture).first();
    {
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
    QCOMPARE(run(fixture, {"backup", "restore", archive}).code, 0);
}

void TestBackupCommand::deleteTouchesArchivesOnly()
{
    BackupFixture fixture;
    QCOMPARE(run(fixture, {"backup", "create", "--kind", "0"}).code, 0);
    const QString archive = fixture.dirs.backupDir() + archives(fixture).first();
    QVERIFY(QFile::setPermissions(archive, QFileDevice::ReadOwner));
    fixture.write(QStringLiteral("DTBU0001/FB20060131Bv000.CC9"), "no archive inside");
    const QString impostor = fixture.dirs.backupDir() + QStringLiteral("FB20060131Bv000.CC9");

    const Run deleted = run(fixture, {"backup", "delete", archive, impostor, fixture.dirs.versionFile()});
    QCOMPARE(deleted.code, 1);
    QCOMPARE(deleted.out, QStringLiteral("Gelöscht: ") + archive + u'\n');
    QVERIFY(deleted.err.contains(impostor + QStringLiteral(" ist keine Sicherungsdatei")));
    QVERIFY(!QFileInfo::exists(archive));
    QVERIFY(QFileInfo::exists(impostor));
    QVERIFY(QFileInfo::exists(fixture.dirs.versionFile()));
}

QTEST_GUILESS_MAIN(TestBackupCommand)
#include "TestBackupCommand.moc"
