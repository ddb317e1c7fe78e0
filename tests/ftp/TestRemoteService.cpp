/*
 * Tests startRemoteService, which takes the program root with a trailing slash and starts a
 * program found there. A script named either "Gast" or "Gast.exe" must start. A "Gast.exe" that is
 * missing or not executable must give an error naming that path.
 */
#include "ftp/RemoteService.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace tekvora;

/// "Fernservice starten": the remote-maintenance program of the program root is started on its own.
class TestRemoteService : public QObject
{
    Q_OBJECT

private slots:
    void startsTheProgram_data();
    void startsTheProgram();
    void missingOrBrokenProgram_data();
    void missingOrBrokenProgram();
};

namespace {

// A QVERIFY failure here returns only from this helper; the calling test then goes on and fails
// later. Only the owner's execute bit is added.
void writeProgram(const QString &path, const QByteArray &content, bool executable)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(content);
    file.close();
    if (executable)
        file.setPermissions(file.permissions() | QFileDevice::ExeOwner);
}

} // namespace

void TestRemoteService::startsTheProgram_data()
{
    QTest::addColumn<QString>("name");
    QTest::addRow("Gast") << "Gast";
    QTest::addRow("Gast.exe") << "Gast.exe";
}

void TestRemoteService::startsTheProgram()
{
    QFETCH(QString, name);

    QTemporaryDir root;
    // The program runs in the program root and without arguments.
    writeProgram(root.filePath(name), "#!/bin/sh\necho \"$#\" > gestartet\n", true);
    QVERIFY(ftp::startRemoteService(root.path() + u'/').ok());
    const auto marker = [&] {
        QFile file(root.filePath("gestartet"));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    };
    // The script may finish after startRemoteService returns, so the check polls.
    QTRY_COMPARE(marker(), QByteArray("0\n"));
}

void TestRemoteService::missingOrBrokenProgram_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<bool>("executable");

    QTest::addRow("missing") << QByteArray() << false;
    // A file with content but without execute permission must fail like a missing one.
    QTest::addRow("not executable") << QByteArray("MZ") << false;
}

void TestRemoteService::missingOrBrokenProgram()
{
    QFETCH(QByteArray, content);
    QFETCH(bool, executable);

    QTemporaryDir root;
    if (!content.isEmpty())
        writeProgram(root.filePath("Gast.exe"), content, executable);
    const auto started = ftp::startRemoteService(root.path() + u'/');
    QVERIFY(!started);
    // The message names "Gast.exe" in both cases.
    QCOMPARE(started.errorText(), "Fehler beim Aufruf von \n" + root.filePath("Gast.exe"));
}

QTEST_GUILESS_MAIN(TestRemoteService)
#include "TestRemoteService.moc"
