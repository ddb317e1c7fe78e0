/*
 * Drives the help window and the about box as a user would. The help tree is built from a
 * directory of .txt files: a TITLE: line names each node, an FNAME: line names its document, the
 * other lines form its description, and a subdirectory named like a .txt file holds that node's
 * children. Selecting a node fills the directory, document and description fields, and btnAnzeigen
 * is enabled only when a document is named. Each show request is read back as a path from
 * test::OpenRequests. Every window gets a settings file path in its own temporary directory.
 */
#include "TestDataDir.h"
#include "app/ClientDirs.h"
#include "support/OpenRequests.h"
#include "help/ui/TF_About.h"
#include "help/ui/TF_Hilfe.h"

#include <QDesktopServices>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>
#include <QUrl>

using namespace tekvora;
using namespace tekvora::help;

namespace {

// The help shipped with the program, reached from the test data directory, so the real chapter
// files are checked rather than a tree written by the test.
const QString kShippedHelp = QStringLiteral(TEKVORA_TEST_DATA "/../../resources/Help");

// Creates the parent directories first, since nested nodes live in subdirectories such as
// Einrichtung/scanner.txt; the content is written byte for byte, line feeds included.
void writeFile(const QString &path, const QByteArray &content)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(content);
}

// Returns column 0 of each top-level item in tree order, so a comparison checks the order as well
// as the titles.
QStringList topLevelTitles(const QTreeWidget &tree)
{
    QStringList titles;
    for (int i = 0; i < tree.topLevelItemCount(); ++i)
        titles << tree.topLevelItem(i)->text(0);
    return titles;
}

} // namespace

class TestTF_Hilfe : public QObject
{
    Q_OBJECT

private slots:
    void showsTheChosenNode();
    void showsDocumentsOnly_data();
    void showsDocumentsOnly();
    void listsTheShippedChapters();
    void aboutBoxFigures();
};

void TestTF_Hilfe::showsTheChosenNode()
{
    // Einrichtung.txt has a TITLE but no FNAME, so it is a chapter; the directory Einrichtung
    // beside it supplies its child, whose FNAME makes that child a document.
    QTemporaryDir help;
    writeFile(help.filePath("Einrichtung.txt"), "TITLE:Einrichtung\nErste Schritte\n");
    writeFile(help.filePath("Einrichtung/scanner.txt"),
              "TITLE:Scanner anschließen\nFNAME:scanner.pdf\nDas Kabel einstecken.\nDen Scanner lesen.\n");
    QTemporaryDir settings;
    TF_Hilfe window(help.path(), settings.filePath("TV9001.ini"));
    QCOMPARE(window.windowTitle(), "Tekvora Hilfesystem");
    QTreeWidget *tree = window.tree();
    QTreeWidgetItem *chapter = tree->topLevelItem(0);
    QCOMPARE(chapter->text(0), "Einrichtung");
    // Only a node with a document is bold and blue; the chapter keeps the plain font.
    QVERIFY(!chapter->font(0).bold());
    QTreeWidgetItem *document = chapter->child(0);
    QCOMPARE(document->text(0), "Scanner anschließen");
    QVERIFY(document->font(0).bold());
    QCOMPARE(document->foreground(0).color(), QColor(Qt::blue));

    auto *show = window.findChild<QPushButton *>("btnAnzeigen");
    tree->setCurrentItem(chapter);
    // For the chapter the directory field shows the chapter's own subdirectory and the document
    // field stays empty, which keeps btnAnzeigen disabled.
    QCOMPARE(window.findChild<QLineEdit *>("EditVerzeichnis")->text(), help.filePath("Einrichtung"));
    QCOMPARE(window.findChild<QLineEdit *>("EditDokument")->text(), QString());
    QVERIFY(!show->isEnabled());
    tree->setCurrentItem(document);
    QCOMPARE(window.findChild<QLineEdit *>("EditVerzeichnis")->text(), help.filePath("Einrichtung"));
    // FNAME is resolved against the directory holding scanner.txt, giving
    // help/Einrichtung/scanner.pdf, and the button is enabled although that PDF was never written.
    QCOMPARE(window.findChild<QLineEdit *>("EditDokument")->text(), help.filePath("Einrichtung/scanner.pdf"));
    // The description is every line after TITLE and FNAME, with the final line feed dropped.
    QCOMPARE(window.findChild<QPlainTextEdit *>("MemoBeschreibung")->toPlainText(),
             "Das Kabel einstecken.\nDen Scanner lesen.");
    QVERIFY(show->isEnabled());
}

void TestTF_Hilfe::showsDocumentsOnly_data()
{
    // Each row shows the current node in one of three ways: the button, Return in the tree, or a
    // double click.
    QTest::addColumn<QString>("how");
    QTest::addRow("button") << "button";
    QTest::addRow("enter") << "enter";
    QTest::addRow("double click") << "double click";
}

void TestTF_Hilfe::showsDocumentsOnly()
{
    QFETCH(QString, how);
    QTemporaryDir help;
    // a.txt is a top-level document whose PDF exists; K.txt is a chapter with the single document
    // b.txt below it.
    writeFile(help.filePath("a.txt"), "TITLE:Anleitung\nFNAME:anleitung.pdf\n");
    writeFile(help.filePath("anleitung.pdf"), "%PDF");
    writeFile(help.filePath("K.txt"), "TITLE:Kapitel\n");
    writeFile(help.filePath("K/b.txt"), "TITLE:b\nFNAME:b.pdf\n");
    test::OpenRequests requests;
    QTemporaryDir settings;
    TF_Hilfe window(help.path(), settings.filePath("TV9001.ini"));
    window.show();
    QTreeWidget *tree = window.tree();
    QCOMPARE(topLevelTitles(*tree), QStringList({"Anleitung", "Kapitel"}));
    // The double click is emitted as the tree's own signal for the current item in column 0, not
    // simulated with the mouse.
    const auto showCurrent = [&] {
        if (how == "button")
            window.findChild<QPushButton *>("btnAnzeigen")->click();
        else if (how == "enter")
            QTest::keyClick(tree, Qt::Key_Return);
        else
            emit tree->itemDoubleClicked(tree->currentItem(), 0);
    };
    // Showing a chapter must request nothing, whichever of the three ways is used.
    tree->setCurrentItem(tree->topLevelItem(1));
    showCurrent();
    QCOMPARE(requests.paths, QStringList());
    tree->setCurrentItem(tree->topLevelItem(0));
    showCurrent();
    // The document request carries the full path under the help directory.
    QCOMPARE(requests.paths, QStringList{help.filePath("anleitung.pdf")});
}

void TestTF_Hilfe::listsTheShippedChapters()
{
    QTemporaryDir settings;
    TF_Hilfe window(kShippedHelp, settings.filePath("TV9001.ini"));
    // Each of the seven expected chapters must be present; contains lets further chapters exist
    // beside them.
    const QStringList chapters = topLevelTitles(*window.tree());
    for (const char *chapter :
         {"Erste Schritte und der Scanner", "Scannerdaten lesen und verbuchen", "Statistik und Korrekturen",
          "Stammdaten und Barcodes drucken", "Druckformulare", "Datensicherung und FTP-Tresor", "Import und Export"})
        QVERIFY2(chapters.contains(QString::fromUtf8(chapter)), chapter);
    // Every document the shipped help names is there.
    QList<QTreeWidgetItem *> open;
    // Breadth-first walk: the queue starts with the top-level items and each visited item appends
    // its children, so every node is selected once.
    for (int i = 0; i < window.tree()->topLevelItemCount(); ++i)
        open << window.tree()->topLevelItem(i);
    int documents = 0;
    while (!open.isEmpty()) {
        QTreeWidgetItem *item = open.takeFirst();
        for (int i = 0; i < item->childCount(); ++i)
            open << item->child(i);
        // Selecting the item is what fills EditDokument; an empty field marks a node without a
        // document, which is skipped.
        window.tree()->setCurrentItem(item);
        const QString document = window.findChild<QLineEdit *>("EditDokument")->text();
        if (document.isEmpty())
            continue;
        ++documents;
        QVERIFY2(QFileInfo(document).isFile(), qPrintable(document));
    }
    // At least seven documents must be found and checked, so a walk that reaches almost nothing
    // still fails.
    QVERIFY(documents >= 7);
}

void TestTF_Hilfe::aboutBoxFigures()
{
    QTemporaryDir root;
    // The root with a trailing slash, client number 1 and a settings path; the box must show
    // dirs.netDir() and the private directory set on the next line.
    app::ClientDirs dirs(root.path() + '/', 1, root.filePath("settings"));
    dirs.setPrivateDir(root.filePath("Privates/Priv0001/"));
    // 1.30 is the program version passed in; the database version 1.26 the box is expected to show
    // does not come from these arguments.
    TF_About about(dirs, "1.30");
    QCOMPARE(about.windowTitle(), "Über Tekvora");
    QStringList texts;
    for (const QLabel *label : about.findChildren<QLabel *>())
        texts << label->text();
    for (const QString &expected :
         {QString("Mobile Datenerfassung"), QString("Programm-Version "), QString("1.30"), QString("Datenbank-Version"),
          QString(" 1.26"), QString("Netfiledir: "), dirs.netDir(), QString("Privatedir: "), dirs.privateDir(),
          QString("Angemeldete Benutzer:\nBenutzername                 Session"), QString("Einzelplatzversion")})
        QVERIFY2(texts.contains(expected), qPrintable(expected));
    // The size and percentage figures are not fixed by the test, so only their shape is checked:
    // exactly one label like 12.5 KB and one like 40 %.
    QVERIFY(texts.filter(QRegularExpression("^[0-9.]+ KB$")).size() == 1);
    QVERIFY(texts.filter(QRegularExpression("^[0-9]+ %$")).size() == 1);
}

QTEST_MAIN(TestTF_Hilfe)
#include "TestTF_Hilfe.moc"
