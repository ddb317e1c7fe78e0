/*
 * Checks that DirectorySwap swaps the data and print-form directories in place of prepared
 * replacements, and that recoverDirectorySwap either finishes or undoes a swap that stopped
 * partway. Each test row starts from a fresh temporary root that holds an old store and old forms.
 * A swap must be driven in this order: begin, then fill and seal the replacements, then commit.
 * crashAt runs a real swap and throws from its step hook, so the journal and directories stay
 * exactly as they were at that step. The recovery tests then change the journal or the
 * directories. They check either the finished state or that the error names the reason and nothing
 * below the root changed.
 */
#include "app/ClientDirs.h"
#include "app/DirectorySwap.h"
#include "support/PresetPrompt.h"

#include <QDir>
#include <QDirIterator>
#include <QTemporaryDir>
#include <QTest>

using namespace tekvora::app;

/// Replacing a client's directories as one step: the swap, its undoing when a rename fails, and what a
/// start does with the journal a crash left - including journals and directories that are not the
/// swap's own, which must leave everything as it is.
class TestDirectorySwap : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void commitReplacesEveryTarget();
    void failedRenamePutsEverythingBack();
    void abandonKeepsTheTargets();
    void foreignLeftOverIsNotRemoved();
    void recoveryFinishesEachStage_data();
    void recoveryFinishesEachStage();
    void untrustedJournalIsNotFollowed_data();
    void untrustedJournalIsNotFollowed();
    void inconsistentDirectoriesAreNotTouched_data();
    void inconsistentDirectoriesAreNotTouched();

private:
    // Thrown only by the step hook in crashAt. Since crashAt catches nothing else, any exception
    // the swap itself throws still reaches the test.
    struct Crash
    {};

    // Joins without adding a separator, so relative paths carry no leading slash. The "@Data0001"
    // spellings in the journal rows rely on the same joining.
    QString path(const QString &relative) const { return m_dirs.root() + relative; }
    void write(const QString &relative, const QByteArray &content) const
    {
        // Parents are made first so that writes into replacement directories that do not exist
        // yet, such as .Data0001.restore, succeed. A failed QVERIFY here returns only from this
        // helper, not from the test.
        QVERIFY(QDir().mkpath(QFileInfo(path(relative)).path()));
        QFile file(path(relative));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(content);
    }
    QByteArray read(const QString &relative) const
    {
        QFile file(path(relative));
        // A missing file reads as "<missing>", so a comparison reports the absence rather than an
        // empty content.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
    }
    /// Every directory and file below the root with its content: what must not change.
    QMap<QString, QByteArray> everything() const
    {
        QMap<QString, QByteArray> found;
        // Hidden and System are included so that the dot-named working directories and the
        // .Wiederherstellung markers count. Directories are recorded as "<dir>", so even an added
        // empty directory changes the map.
        QDirIterator it(m_dirs.root(), QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString entry = it.next();
            found.insert(QDir(m_dirs.root()).relativeFilePath(entry),
                         it.fileInfo().isDir() ? QByteArray("<dir>")
                                               : read(QDir(m_dirs.root()).relativeFilePath(entry)));
        }
        return found;
    }
    QStringList rootEntries() const
    {
        // Lists hidden entries sorted by name. Comparing it after commit or recovery therefore
        // also proves that no .restore or .previous directory is left at the root.
        return QDir(m_dirs.root()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
    }
    // The data directory comes first. The step numbers in crashAt, and rows named "first moved
    // aside", follow this order.
    QStringList targets() const { return {m_dirs.dataDir(), m_dirs.printFormDir()}; }
    /// Fills the replacements as a restore does, with the store sealed.
    void fill(DirectorySwap &swap) const
    {
        // Each replacement is the target's name with a leading dot and a ".restore" suffix. Index
        // 0 given to seal is the data directory's place in targets(), and its store is what later
        // checks compare against.
        write(".Data0001.restore/Tekvora.sqlite", "new store");
        write(".QRFD0001.restore/file", "new forms");
        QVERIFY(swap.seal(0, "Tekvora.sqlite"));
    }
    /// Runs a swap and stops it dead at step `crashAt` (1 to 5), as a power cut would.
    void crashAt(int crashAt)
    {
        // The hook counts every step the swap reports and throws at the crashAt-th one. Nothing
        // after the throw runs, so the disk stays as it was at that step.
        DirectorySwap swap(m_dirs, targets(), "FB20060131Gv000.CC9", "abc123");
        int steps = 0;
        swap.stepHook = [&](DirectorySwap::Step) {
            if (++steps == crashAt)
                throw Crash{};
        };
        try {
            QVERIFY(swap.begin());
            fill(swap);
            QVERIFY(swap.commit());
            // Reached only if the swap finished without reporting crashAt steps. A crashAt larger
            // than the step count therefore fails the test instead of passing silently.
            QFAIL("no crash");
        } catch (const Crash &) {
        }
    }
    // Keeps the journal the crashed swap wrote and changes only its stage. This makes it look as
    // if a rollback had started, without writing a journal the program would not write.
    void rewriteJournal(SwapJournal::Stage stage) const
    {
        std::optional<SwapJournal> journal = SwapJournal::read(m_dirs.restoreJournalFile());
        QVERIFY(journal);
        journal->stage = stage;
        QVERIFY(journal->write(m_dirs.restoreJournalFile()));
    }

    // Recreated in init, so every test and every data row gets a new directory. Replacing the
    // pointer deletes the previous QTemporaryDir along with its contents.
    std::unique_ptr<QTemporaryDir> m_temp;
    ClientDirs m_dirs;
};

void TestDirectorySwap::init()
{
    m_temp = std::make_unique<QTemporaryDir>();
    // The root does not exist yet. The mkpath inside write creates it along with the first
    // directory.
    m_dirs = ClientDirs(m_temp->path() + "/root");
    write("Data0001/Tekvora.sqlite", "old store");
    write("QRFD0001/file", "old forms");
}

void TestDirectorySwap::commitReplacesEveryTarget()
{
    DirectorySwap swap(m_dirs, targets(), "FB20060131Gv000.CC9", "abc123");
    QVERIFY(swap.begin());
    fill(swap);
    QVERIFY(swap.commit());
    QCOMPARE(read("Data0001/Tekvora.sqlite"), QByteArray("new store"));
    QCOMPARE(read("QRFD0001/file"), QByteArray("new forms"));
    // Only the two targets remain: no replacement, old copy or other leftover stays at the root.
    QCOMPARE(rootEntries(), QStringList({"Data0001", "QRFD0001"}));
    // The marker that tagged the replacement as this run's own must not survive inside the live
    // directory.
    QVERIFY(!QFileInfo::exists(path("Data0001/.Wiederherstellung")));
}

void TestDirectorySwap::failedRenamePutsEverythingBack()
{
    DirectorySwap swap(m_dirs, targets(), "FB20060131Gv000.CC9", "abc123");
    QVERIFY(swap.begin());
    fill(swap);
    write(".QRFD0001.previous", "a file where QRFD0001 must go aside"); // the rename of QRFD0001 fails
    const Result<> committed = swap.commit();
    QVERIFY(!committed);
    // The data directory has already been swapped when QRFD0001 fails to move aside. Old content
    // in both therefore proves that the swap already done was reversed.
    QCOMPARE(committed.errorText(), QStringLiteral("Das Verzeichnis %1 kann nicht ersetzt werden; alle Verzeichnisse "
                                                   "sind wieder wie vorher.")
                                        .arg(path("QRFD0001")));
    QCOMPARE(read("Data0001/Tekvora.sqlite"), QByteArray("old store"));
    QCOMPARE(read("QRFD0001/file"), QByteArray("old forms"));
    // The file in the way is not the swap's: it stays.
    QCOMPARE(rootEntries(), QStringList({".QRFD0001.previous", "Data0001", "QRFD0001"}));
}

void TestDirectorySwap::abandonKeepsTheTargets()
{
    DirectorySwap swap(m_dirs, targets(), "FB20060131Gv000.CC9", "abc123");
    QVERIFY(swap.begin());
    write(".Data0001.restore/Tekvora.sqlite", "new store");
    swap.abandon();
    // abandon drops the half-filled .Data0001.restore and leaves the targets alone, as the root
    // listing below confirms.
    QCOMPARE(read("Data0001/Tekvora.sqlite"), QByteArray("old store"));
    QCOMPARE(rootEntries(), QStringList({"Data0001", "QRFD0001"}));
}

void TestDirectorySwap::foreignLeftOverIsNotRemoved()
{
    // An old copy without this run's marker. begin must refuse it rather than delete it.
    write(".Data0001.previous/Tekvora.sqlite", "someone's copy");
    const QMap<QString, QByteArray> before = everything();
    DirectorySwap swap(m_dirs, targets(), "FB20060131Gv000.CC9", "abc123");
    const Result<> begun = swap.begin();
    QVERIFY(!begun);
    QCOMPARE(begun.errorText(),
             QStringLiteral("Das Verzeichnis %1 kann nicht zum Ersetzen vorbereitet werden.\nUnter dem Namen %2 liegt "
                            "bereits etwas, das nicht zu dieser Wiederherstellung gehört.")
                 .arg(path("Data0001"), path(".Data0001.previous")));
    // An unchanged tree means begin created nothing before refusing, not even a replacement
    // directory.
    QCOMPARE(everything(), before);
}

// "expected" is "old" when recovery must roll back and "new" when it must finish. For example,
// crashAt 1 stops after the replacements are built and leads to "old", while crashAt 2 stops after
// the first target moved aside and leads to "new". Rows with a "then" value also simulate recovery
// steps that ran before a second crash.
void TestDirectorySwap::recoveryFinishesEachStage_data()
{
    QTest::addColumn<int>("crashAt");
    QTest::addColumn<QString>("then"); // what else happened before the crash
    QTest::addColumn<QString>("expected");
    QTest::addRow("replacements built") << 1 << ""
                                        << "old";
    QTest::addRow("first moved aside") << 2 << ""
                                       << "new";
    QTest::addRow("first swapped") << 3 << ""
                                   << "new";
    QTest::addRow("second moved aside") << 4 << ""
                                        << "new";
    QTest::addRow("all swapped") << 5 << ""
                                 << "new";
    QTest::addRow("first old directory removed") << 5 << "remove .Data0001.previous"
                                                 << "new";
    QTest::addRow("markers removed") << 5 << "remove markers"
                                     << "new";
    QTest::addRow("rolling back one swapped") << 3 << "roll back"
                                              << "old";
    QTest::addRow("rolling back all swapped") << 5 << "roll back"
                                              << "old";
    QTest::addRow("rolling back, one put back") << 5 << "roll back QRFD0001"
                                                << "old";
    // Unlike the "fill Data0001" row in inconsistentDirectoriesAreNotTouched, this recreated data
    // directory is empty, and recovery still completes.
    QTest::addRow("data directory made again") << 2 << "make Data0001"
                                               << "new";
}

void TestDirectorySwap::recoveryFinishesEachStage()
{
    QFETCH(int, crashAt);
    QFETCH(QString, then);
    QFETCH(QString, expected);
    // QFETCH declares a local int named crashAt, which hides the member function. this-> is needed
    // to call the helper.
    this->crashAt(crashAt);
    if (then == "remove .Data0001.previous") {
        QVERIFY(QDir(path(".Data0001.previous")).removeRecursively());
    } else if (then == "remove markers") {
        QVERIFY(QDir(path(".Data0001.previous")).removeRecursively());
        QVERIFY(QDir(path(".QRFD0001.previous")).removeRecursively());
        QVERIFY(QFile::remove(path("Data0001/.Wiederherstellung")));
        QVERIFY(QFile::remove(path("QRFD0001/.Wiederherstellung")));
    } else if (then.startsWith("roll back")) {
        // Only the stage changes. The "QRFD0001" variant also reverses the second target's swap by
        // hand: it puts the new directory back under its .restore name and the old copy back in
        // place, as a rollback that stopped halfway would leave them.
        rewriteJournal(SwapJournal::Stage::RollingBack);
        if (then.endsWith("QRFD0001")) {
            QVERIFY(QDir().rename(path("QRFD0001"), path(".QRFD0001.restore")));
            QVERIFY(QDir().rename(path(".QRFD0001.previous"), path("QRFD0001")));
        }
    } else if (then == "make Data0001") {
        QVERIFY(QDir().mkdir(path("Data0001")));
    }

    // Gets only the client's directories, so it must find and read the journal on its own.
    const Result<> recovered = recoverDirectorySwap(m_dirs);
    QVERIFY2(recovered, qPrintable(recovered.errorText()));
    QCOMPARE(read("Data0001/Tekvora.sqlite"), (expected + " store").toUtf8());
    QCOMPARE(read("QRFD0001/file"), (expected + " forms").toUtf8());
    QCOMPARE(rootEntries(), QStringList({"Data0001", "QRFD0001"}));
    QVERIFY(!QFileInfo::exists(path("Data0001/.Wiederherstellung")));
    QVERIFY(!QFileInfo::exists(path("QRFD0001/.Wiederherstellung")));
}

// A journal is refused when its source lines are missing or name another client, or when its stage
// or targets are missing, unknown or unreadable. All of these give the same generic reason. Only
// journals whose source matches get as far as the path checks, and those reasons name the
// offending directory.
void TestDirectorySwap::untrustedJournalIsNotFollowed_data()
{
    QTest::addColumn<QString>("journalText");
    QTest::addColumn<QString>("reason");
    const QString source = "Mandant=0001\nArchiv=FB20060131Gv000.CC9\nPruefsumme=abc123\nKennung=1234\n";
    const QString notOurs = "Es stammt nicht von einer Wiederherstellung dieses Mandanten.";
    QTest::addRow("rolling back a directory said to be new") << "Stand=3\nZiel=0|@Data0001" << notOurs;
    QTest::addRow("swapping in an empty replacement") << "Stand=2\nZiel=1|@Data0001" << notOurs;
    QTest::addRow("rolling back to an empty old directory") << "Stand=3\nZiel=1|@Data0001" << notOurs;
    QTest::addRow("rolling back the print forms") << "Stand=3\nZiel=0|@QRFD0001" << notOurs;
    QTest::addRow("no stage") << "Ziel=1|@Data0001" << notOurs;
    QTest::addRow("unknown stage") << "Stand=7\n" + source + "Ziel=1|@Data0001" << notOurs;
    QTest::addRow("no targets") << "Stand=2\n" + source << notOurs;
    QTest::addRow("garbage") << "\x01\x02 nonsense" << notOurs;
    QTest::addRow("another client") << "Stand=3\n" + QString(source).replace("0001", "0002") + "Ziel=0|@Data0001"
                                    << notOurs;
    QTest::addRow("directory outside") << "Stand=3\n" + source + "Ziel=0|OUTSIDE"
                                       << "Es nennt das Verzeichnis OUTSIDE, das nicht zu diesem Mandanten gehört.";
    QTest::addRow("backup directory") << "Stand=3\n" + source + "Ziel=0|@DTBU0001"
                                      << "Es nennt das Verzeichnis @DTBU0001, das nicht zu diesem Mandanten gehört.";
    // Naming the same target twice is refused with the same reason as a foreign directory.
    QTest::addRow("data directory twice")
        << "Stand=3\n" + source + "Ziel=0|@Data0001\nZiel=0|@Data0001"
        << "Es nennt das Verzeichnis @Data0001, das nicht zu diesem Mandanten gehört.";
}

void TestDirectorySwap::untrustedJournalIsNotFollowed()
{
    QFETCH(QString, journalText);
    QFETCH(QString, reason);
    // The planted replacement and old copy carry no marker, and DTBU0001 holds an archive.
    // Following any of these journals would therefore have something real to rename or delete.
    QTemporaryDir outside;
    write(".Data0001.restore/planted", "");
    write(".Data0001.previous/planted", "");
    write("DTBU0001/archive.CC9", "archive");
    // "@" becomes the client root and "OUTSIDE" becomes a directory outside it. OUTSIDE is
    // replaced first so that the expected reason can contain the real outside path.
    const auto place = [&](QString text) {
        return text.replace("OUTSIDE", outside.path()).replace("@", m_dirs.root());
    };
    // The error is expected to name restoreJournalFile(), so this file must be the one recovery
    // reads.
    write("Restore.0001", place(journalText).toUtf8());
    const QMap<QString, QByteArray> before = everything();

    const Result<> recovered = recoverDirectorySwap(m_dirs);
    QVERIFY(!recovered);
    QCOMPARE(recovered.errorText(),
             QStringLiteral("Das Protokoll %1 einer unterbrochenen Wiederherstellung wird nicht ausgeführt:\n%2\nEs "
                            "wurden keine Daten verändert. Entfernen Sie die Datei, wenn keine Wiederherstellung "
                            "unterbrochen wurde.")
                 .arg(m_dirs.restoreJournalFile(), place(reason)));
    // Along with the check that the outside directory still exists, an unchanged tree proves
    // recovery refused before it touched anything.
    QCOMPARE(everything(), before);
    QVERIFY(QFileInfo(outside.path()).isDir());
}

// Journals the program wrote, with directories someone changed: nothing proves them the swap's own.
void TestDirectorySwap::inconsistentDirectoriesAreNotTouched_data()
{
    QTest::addColumn<int>("crashAt");
    QTest::addColumn<QString>("change");
    QTest::addColumn<QString>("reason");
    // Each change is applied after the crash, to a journal that the program itself wrote.
    QTest::addRow("replacement without marker")
        << 2 << "unmark .QRFD0001.restore"
        << "Das Verzeichnis @.QRFD0001.restore wurde nicht von dieser Wiederherstellung angelegt.";
    QTest::addRow("marker of another run")
        << 2 << "foreign marker .QRFD0001.restore"
        << "Das Verzeichnis @.QRFD0001.restore wurde nicht von dieser Wiederherstellung angelegt.";
    QTest::addRow("replacement store changed")
        << 2 << "change .Data0001.restore/Tekvora.sqlite"
        << "Das Verzeichnis @.Data0001.restore enthält nicht die Datenbank, die die Wiederherstellung geprüft hat.";
    QTest::addRow("swapped store changed")
        << 5 << "change Data0001/Tekvora.sqlite"
        << "Das Verzeichnis @Data0001 enthält nicht die Datenbank, die die Wiederherstellung geprüft hat.";
    QTest::addRow("data directory made again and filled")
        << 2 << "fill Data0001"
        << "Das Verzeichnis @Data0001 passt nicht zum Stand der Wiederherstellung.";
    QTest::addRow("old directory beside an unswapped target")
        << 1 << "make .QRFD0001.previous"
        << "Das Verzeichnis @.QRFD0001.previous wurde nicht von dieser Wiederherstellung angelegt.";
    QTest::addRow("rolling back over live data")
        << 3 << "roll back, unmark Data0001"
        << "Das Verzeichnis @Data0001 passt nicht zum Stand der Wiederherstellung.";
}

void TestDirectorySwap::inconsistentDirectoriesAreNotTouched()
{
    QFETCH(int, crashAt);
    QFETCH(QString, change);
    QFETCH(QString, reason);
    this->crashAt(crashAt);
    // Last word of the change, up to its first slash. For example, "change
    // .Data0001.restore/Tekvora.sqlite" gives ".Data0001.restore" and "roll back, unmark Data0001"
    // gives "Data0001".
    const QString dir = change.section(' ', -1).section('/', 0, 0);
    if (change.startsWith("unmark")) {
        QVERIFY(QFile::remove(path(dir + "/.Wiederherstellung")));
        // The unmarked directory keeps content that must survive the refused recovery.
        write(dir + "/planted", "");
    } else if (change.startsWith("foreign marker")) {
        QByteArray marker = read(dir + "/.Wiederherstellung");
        // Only the run's Kennung value changes, so the marker looks like it comes from another
        // run.
        write(dir + "/.Wiederherstellung", marker.replace("Kennung=", "Kennung=x"));
    } else if (change.startsWith("change")) {
        // Writes the full path from the change text, not just the directory, so only the store
        // itself differs.
        write(change.section(' ', -1), "planted store");
    } else if (change == "fill Data0001") {
        write("Data0001/Tekvora.sqlite", "someone's store");
    } else if (change.startsWith("make")) {
        write(dir + "/planted", "");
    } else if (change.startsWith("roll back")) {
        rewriteJournal(SwapJournal::Stage::RollingBack);
        // The data directory, already swapped at crash 3, loses its marker. Rolling back would
        // then move aside live data that nothing proves is the swap's own.
        QVERIFY(QFile::remove(path("Data0001/.Wiederherstellung")));
    }
    const QMap<QString, QByteArray> before = everything();

    const Result<> recovered = recoverDirectorySwap(m_dirs);
    QVERIFY(!recovered);
    // The reason must stand on its own line, with newlines on both sides, so a message that merely
    // starts with it does not pass.
    QVERIFY2(recovered.errorText().contains("\n" + QString(reason).replace("@", m_dirs.root()) + "\n"),
             qPrintable(recovered.errorText()));
    QCOMPARE(everything(), before);
}

QTEST_GUILESS_MAIN(TestDirectorySwap)
#include "TestDirectorySwap.moc"
