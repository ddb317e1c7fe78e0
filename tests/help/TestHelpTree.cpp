/*
 * Builds help folders in temporary directories and compares the tree that readHelpTree makes of
 * them. A .txt file with a TITLE line becomes a chapter when a folder of the same base name sits
 * beside it, a file with an FNAME line becomes a document pointing at that name, and the lines
 * that follow become the description. Files that fit neither case, hidden folders, folders without
 * a chapter file and a 10 MB file with no line ends are left out. Symbolic links that lead back up
 * the tree produce empty chapters instead of endless nesting, and a missing root gives an empty
 * tree.
 */
#include "help/HelpTree.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace tekvora::help;

namespace {

void writeFile(const QString &path, const QByteArray &content)
{
    // Creates the parent folders first, so nested help files can be written in a single call.
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(content);
}

/// "Chapter[Document, ...]" of the nodes, to compare whole trees at once.
QString outline(const QList<HelpNode> &nodes)
{
    QStringList parts;
    for (const HelpNode &node : nodes)
        parts << (node.kind == HelpNode::Kind::Chapter ? u'+' + node.title + u'[' + outline(node.children) + u']'
                                                       : node.title);
    return parts.join(u',');
}

} // namespace

class TestHelpTree : public QObject
{
    Q_OBJECT

private slots:
    void chapterWithDocument();
    void levelsAreSorted();
    void documentWithoutTitle();
    void leftOut_data();
    void leftOut();
    void loopOfLinks();
    void missingFolder();
};

void TestHelpTree::chapterWithDocument()
{
    QTemporaryDir help;
    writeFile(help.filePath("Einrichtung.txt"), "TITLE:Einrichtung\r\nErste Schritte\r\n");
    writeFile(help.filePath("Einrichtung/scanner.txt"),
              "TITLE:Scanner anschließen\r\nFNAME:scanner.pdf\r\nDas Kabel einstecken.\r\nDen Scanner lesen.\r\n");
    const QList<HelpNode> tree = readHelpTree(help.path());
    QCOMPARE(outline(tree), "+Einrichtung[Scanner anschließen]");
    QCOMPARE(tree[0].path, help.filePath("Einrichtung"));
    // Each description line ends in a single \r, whether the file used \r\n or \n.
    QCOMPARE(tree[0].description, "Erste Schritte\r");
    const HelpNode &document = tree[0].children[0];
    QCOMPARE(document.kind, HelpNode::Kind::Document);
    // FNAME is resolved against the folder that holds the .txt file.
    QCOMPARE(document.path, help.filePath("Einrichtung/scanner.pdf"));
    QCOMPARE(document.description, "Das Kabel einstecken.\rDen Scanner lesen.\r");
}

void TestHelpTree::levelsAreSorted()
{
    QTemporaryDir help;
    writeFile(help.filePath("b.txt"), "TITLE:b\nFNAME:b.html\n");
    writeFile(help.filePath("a.txt"), "TITLE:a\nFNAME:a.html\n");
    writeFile(help.filePath("Z.txt"), "TITLE:Zubehör\n");
    writeFile(help.filePath("Z/y.txt"), "TITLE:y\nFNAME:y.html\n");
    writeFile(help.filePath("Z/X.txt"), "TITLE:X\nFNAME:x.html\n");
    // Documents a and b come before the chapter Zubehör, and inside it X comes before y.
    QCOMPARE(outline(readHelpTree(help.path())), "a,b,+Zubehör[X,y]");
}

void TestHelpTree::documentWithoutTitle()
{
    QTemporaryDir help;
    // An upper-case .TXT extension is read too, and an FNAME line alone, without a title, is
    // enough for a document.
    writeFile(help.filePath("LIESMICH.TXT"), "FNAME:liesmich.html\nOhne Titel\n");
    const QList<HelpNode> tree = readHelpTree(help.path());
    QCOMPARE(tree.size(), 1);
    QCOMPARE(tree[0].kind, HelpNode::Kind::Document);
    QCOMPARE(tree[0].title, QString());
    QCOMPARE(tree[0].description, "Ohne Titel\r");
}

void TestHelpTree::leftOut_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QByteArray>("content");
    // Every row must yield an empty tree, so each case here has to be left out on its own.
    QTest::addRow("folder without chapter file") << "Leer/doc.txt" << QByteArray("TITLE:d\nFNAME:d.html\n");
    QTest::addRow("chapter file without title") << "Ohne.txt" << QByteArray("Nur Text\n");
    // A chapter file with a title is not enough for a hidden folder such as .git.
    QTest::addRow("hidden folder") << ".git.txt" << QByteArray("TITLE:versteckt\n");
    QTest::addRow("description without FNAME") << "notiz.txt" << QByteArray("TITLE:Notiz\n");
    QTest::addRow("other extension") << "bild.png" << QByteArray("TITLE:Bild\nFNAME:bild.png\n");
    // The FNAME line never ends, so nothing usable is read from this file.
    QTest::addRow("10 MB without line ends")
        << "riesig.txt" << QByteArray("FNAME:riesig.html ") + QByteArray(10 * 1024 * 1024, 'x');
}

void TestHelpTree::leftOut()
{
    QFETCH(QString, file);
    QFETCH(QByteArray, content);
    QTemporaryDir help;
    // In every row there are also a folder without a chapter file and a hidden folder, both
    // holding valid documents that must not show up.
    writeFile(help.filePath("Ohne/doc.txt"), "TITLE:d\nFNAME:d.html\n");
    writeFile(help.filePath(".git/doc.txt"), "TITLE:d\nFNAME:d.html\n");
    writeFile(help.filePath(file), content);
    QCOMPARE(outline(readHelpTree(help.path())), QString());
}

void TestHelpTree::loopOfLinks()
{
    QTemporaryDir help;
    writeFile(help.filePath("A.txt"), "TITLE:A\n");
    writeFile(help.filePath("A/doc.txt"), "TITLE:d\nFNAME:d.html\n");
    writeFile(help.filePath("A/Zurueck.txt"), "TITLE:Zurück\n");
    // Links back to the root and to A itself; the tree shows these linked chapters empty instead
    // of descending into them again.
    QVERIFY(QFile::link(help.path(), help.filePath("A/Zurueck")));
    writeFile(help.filePath("A/Selbst.txt"), "TITLE:Selbst\n");
    QVERIFY(QFile::link(help.filePath("A"), help.filePath("A/Selbst")));
    QCOMPARE(outline(readHelpTree(help.path())), "+A[d,+Selbst[],+Zurück[]]");
}

void TestHelpTree::missingFolder()
{
    // A root folder that does not exist yields no nodes instead of an error.
    QCOMPARE(readHelpTree(QStringLiteral("/nicht/vorhanden/Help")).size(), 0);
}

QTEST_GUILESS_MAIN(TestHelpTree)
#include "TestHelpTree.moc"
