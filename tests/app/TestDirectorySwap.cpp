#include "app/DirectorySwap.h"
#include "support/PresetPrompt.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

using namespace tekvora::app;

/// Replacing directories as one step: the swap, its undoing when a rename fails, and what a start
/// does with the journal a crash left - including journals that are not to be trusted.
class TestDirectorySwap : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void commitReplacesEveryTarget();
    void failedRenamePutsEverythingBack();
    void abandonKeepsTheTargets();
    void recoveryFinishesEachStage_data();
    void recoveryFinishesEachStage();
    void untrustedJournalIsNotFollowed_data();
    void untrustedJournalIsNotFollowed();

private:
    QString path(const QString &relative) const { return m_root->path() + u'/' + relative; }
    void write(const QString &relative, const QByteArray &content) const
    {
        QVERIFY(QDir().mkpath(QFileInfo(path(relative)).path()));
        QFile file(path(relative));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(content);
    }
    QByteArray read(const QString &relative) const
    {
        QFile file(path(relative));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
    }
    QStringList targets() const { return {path("A"), path("B")}; }
    QString journal() const { return path("Restore.0001"); }

    std::unique_ptr<QTemporaryDir> m_root;
    tekvora::test::PresetPrompt m_prompt;
};

void TestDirectorySwap::init()
{
    m_root = std::make_unique<QTemporaryDir>();
    write("A/file", "old A");
    write("B/file", "old B");
}

void TestDirectorySwap::commitReplacesEveryTarget()
{
    DirectorySwap swap(journal(), targets(), m_prompt);
    QVERIFY(swap.begin());
    write(".A.restore/file", "new A");
    write(".B.restore/file", "new B");
    QVERIFY(swap.commit());
    QCOMPARE(read("A/file"), QByteArray("new A"));
    QCOMPARE(read("B/file"), QByteArray("new B"));
    QCOMPARE(QDir(m_root->path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
             QStringList({"A", "B"}));
}

void TestDirectorySwap::failedRenamePutsEverythingBack()
{
    DirectorySwap swap(journal(), targets(), m_prompt);
    QVERIFY(swap.begin());
    write(".A.restore/file", "new A");
    write(".B.restore/file", "new B");
    write(".B.previous", "a file where B must go aside"); // the rename of B fails
    const Result<> committed = swap.commit();
    QVERIFY(!committed);
    QCOMPARE(committed.errorText(), QStringLiteral("Das Verzeichnis %1 kann nicht ersetzt werden; alle Verzeichnisse "
                                                   "sind wieder wie vorher.")
                                        .arg(path("B")));
    QCOMPARE(read("A/file"), QByteArray("old A"));
    QCOMPARE(read("B/file"), QByteArray("old B"));
    QVERIFY(!QFileInfo::exists(journal()));
    QVERIFY(!QFileInfo::exists(path(".A.restore")));
}

void TestDirectorySwap::abandonKeepsTheTargets()
{
    DirectorySwap swap(journal(), targets(), m_prompt);
    QVERIFY(swap.begin());
    write(".A.restore/file", "new A");
    swap.abandon();
    QCOMPARE(read("A/file"), QByteArray("old A"));
    QCOMPARE(QDir(m_root->path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
             QStringList({"A", "B"}));
}

void TestDirectorySwap::recoveryFinishesEachStage_data()
{
    QTest::addColumn<QString>("journalText");
    QTest::addColumn<QStringList>("layout"); // directories renamed before the "crash": from>to
    QTest::addColumn<QString>("expected");   // "old" or "new"
    QTest::addRow("building replacements") << "Stand=1" << QStringList{} << "old";
    QTest::addRow("swap not begun") << "Stand=2" << QStringList{} << "new";
    QTest::addRow("first moved aside") << "Stand=2" << QStringList{"A>.A.previous"} << "new";
    QTest::addRow("first swapped") << "Stand=2" << QStringList{"A>.A.previous", ".A.restore>A"} << "new";
    QTest::addRow("all swapped") << "Stand=2"
                                 << QStringList{"A>.A.previous", ".A.restore>A", "B>.B.previous", ".B.restore>B"}
                                 << "new";
    QTest::addRow("rolling back") << "Stand=3" << QStringList{"A>.A.previous", ".A.restore>A"} << "old";
}

void TestDirectorySwap::recoveryFinishesEachStage()
{
    QFETCH(QString, journalText);
    QFETCH(QStringList, layout);
    QFETCH(QString, expected);
    write(".A.restore/file", "new A");
    write(".B.restore/file", "new B");
    for (const QString &move : layout)
        QVERIFY(QDir().rename(path(move.section(u'>', 0, 0)), path(move.section(u'>', 1))));
    write("Restore.0001", (journalText + "\nZiel=1|" + path("A") + "\nZiel=1|" + path("B") + "\n").toUtf8());

    QVERIFY(recoverDirectorySwap(journal(), targets(), m_prompt));
    QCOMPARE(read("A/file"), (expected + " A").toUtf8());
    QCOMPARE(read("B/file"), (expected + " B").toUtf8());
    QCOMPARE(QDir(m_root->path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
             QStringList({"A", "B"}));
}

void TestDirectorySwap::untrustedJournalIsNotFollowed_data()
{
    QTest::addColumn<QString>("journalText");
    QTest::addRow("directory outside") << "Stand=2\nZiel=1|OUTSIDE";
    QTest::addRow("no stage") << "Ziel=1|A";
    QTest::addRow("unknown stage") << "Stand=7\nZiel=1|A";
    QTest::addRow("no targets") << "Stand=2";
    QTest::addRow("garbage") << "\x01\x02 nonsense";
}

void TestDirectorySwap::untrustedJournalIsNotFollowed()
{
    QFETCH(QString, journalText);
    QTemporaryDir outside;
    write(".A.restore/file", "planted");
    const QString text = journalText.replace("OUTSIDE", outside.path()).replace("|A", u'|' + path("A"));
    write("Restore.0001", text.toUtf8());
    const Result<> recovered = recoverDirectorySwap(journal(), targets(), m_prompt);
    QVERIFY(!recovered);
    QVERIFY(recovered.errorText().startsWith(QStringLiteral("Das Protokoll %1 einer unterbrochenen").arg(journal())));
    QCOMPARE(read("A/file"), QByteArray("old A"));
    QCOMPARE(read(".A.restore/file"), QByteArray("planted"));
    QVERIFY(QFileInfo(outside.path()).isDir());
}

QTEST_GUILESS_MAIN(TestDirectorySwap)
#include "TestDirectorySwap.moc"
