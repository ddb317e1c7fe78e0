/*
 * Tests the rich-text editor opened over a read-only field display: its context menu, calculation,
 * default font, style buttons, storing, placement and text-block files. Owner builds a shown
 * window with the display and supplies the FormattedTextField, whose read and write callbacks go
 * to Owner's stored string and count writes; an optional setTarget callback receives a calculated
 * sum. Each test builds its own Owner, so nothing carries over between tests.
 */
#include "app/ClientDirs.h"
#include "printforms/TextBlockFiles.h"
#include "printforms/ui/TF_Texteditor.h"
#include "report/RtfText.h"
#include "support/PresetPrompt.h"
#include "support/UnboundedInput.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QToolBar>
#include <QVBoxLayout>

using namespace tekvora;
using namespace tekvora::printforms;

namespace {

/// An owner window with its read-only display of the field, and the field's stored text.
struct Owner
{
    Owner()
    {
        // The display's size and place are what placedOverTheFieldAndLarge derives the editor's
        // geometry from.
        display->setGeometry(20, 120, 400, 150);
        window.resize(600, 400);
        window.show();
    }

    // The callbacks capture this, so a field must not outlive its Owner.
    FormattedTextField field(bool withTarget)
    {
        FormattedTextField f{[this] { return stored; },
                             [this](const QString &memo) {
                                 stored = memo;
                                 ++writes;
                                 return true;
                             }};
        // Only a field with setTarget offers the editor a place for the sum, and only then does
        // the menu contain Berechnen.
        if (withTarget)
            f.setTarget = [this](double sum) {
                target = sum;
                return true;
            };
        return f;
    }

    QWidget window;
    // Parented to the window, which deletes it.
    QTextEdit *display = new QTextEdit(&window);
    QString stored;
    int writes = 0;
    std::optional<double> target;
    QTemporaryDir root;
    app::ClientDirs dirs{root.path() + '/', 1, root.filePath("settings")};
    // Collects each message the editor shows in shown, so tests can count and read them.
    test::PresetPrompt prompt;
    // The font an empty text is typed in, checked by emptyTextTakesTheDefaultFont.
    QFont defaultFont{QStringLiteral("DejaVu Sans"), 14};
};

QStringList menuTexts(const TF_Texteditor &editor)
{
    QStringList texts;
    for (const QAction *action : editor.contextMenu()->actions())
        texts << action->text();
    return texts;
}

QString plainTextOf(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return "(fehlt)";
    QTextDocument document;
    report::rtfToDocument(file.readAll(), document);
    return document.toPlainText();
}

} // namespace

class TestTF_Texteditor : public QObject
{
    Q_OBJECT

private slots:
    void calculateOnlyWithTarget();
    void calculate_data();
    void calculate();
    void emptyTextTakesTheDefaultFont();
    void styleButtonsFollowTheSelection();
    void storesOnlyAChangedText();
    void placedOverTheFieldAndLarge();
    void savesTextBlocks_data();
    void savesTextBlocks();
    void insertsTextBlocks_data();
    void insertsTextBlocks();
    void refusesUnboundedTextBlocks_data() { test::addUnboundedInputRows(); }
    void refusesUnboundedTextBlocks();
};

void TestTF_Texteditor::calculateOnlyWithTarget()
{
    Owner owner;
    TF_Texteditor without(owner.display, owner.field(false), owner.dirs, owner.prompt, owner.defaultFont);
    // The field without setTarget gives three entries, the one with it a fourth, Berechnen, in
    // first place.
    QCOMPARE(menuTexts(without), QStringList({"Textbaustein laden", "Textbaustein speichern", "Abbrechen"}));
    TF_Texteditor with(owner.display, owner.field(true), owner.dirs, owner.prompt, owner.defaultFont);
    QCOMPARE(menuTexts(with), QStringList({"Berechnen", "Textbaustein laden", "Textbaustein speichern", "Abbrechen"}));
}

void TestTF_Texteditor::calculate_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("target"); // negative: left alone
    QTest::addRow("quantity and price") << "Glasreinigung @2 Stunden zu @25,50" << 51.0;
    // A single amount gives no sum, so the target stays unset while the text is still written
    // once.
    QTest::addRow("single amount") << "Glasreinigung @2 Stunden" << -1.0;
}

void TestTF_Texteditor::calculate()
{
    QFETCH(QString, text);
    QFETCH(double, target);
    Owner owner;
    TF_Texteditor editor(owner.display, owner.field(true), owner.dirs, owner.prompt, owner.defaultFont);
    QTest::keyClicks(editor.editor(), text);
    editor.calculate();
    // The text is stored first, then the sum goes to the target field.
    QCOMPARE(owner.writes, 1);
    QCOMPARE(owner.target.has_value(), target >= 0);
    if (owner.target)
        QCOMPARE(*owner.target, target);
}

void TestTF_Texteditor::emptyTextTakesTheDefaultFont()
{
    Owner owner;
    TF_Texteditor editor(owner.display, owner.field(false), owner.dirs, owner.prompt, owner.defaultFont);
    QTest::keyClicks(editor.editor(), "Neu");
    // The format of the first fragment of the first block is the one the typed text received.
    const QTextCharFormat format = editor.editor()->document()->begin().begin().fragment().charFormat();
    QCOMPARE(format.font().family(), "DejaVu Sans");
    QCOMPARE(format.font().pointSize(), 14);
}

void TestTF_Texteditor::styleButtonsFollowTheSelection()
{
    Owner owner;
    // The text reads Fett normal with only the first word bold.
    owner.stored = "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0\\b Fett\\b0  normal\\par}";
    TF_Texteditor editor(owner.display, owner.field(false), owner.dirs, owner.prompt, owner.defaultFont);
    auto *bold = editor.findChild<QAction *>("btnFett");
    QTextCursor cursor = editor.editor()->textCursor();
    // The button follows the character before the cursor: at 2 that is inside the bold word, at 8
    // inside the normal one.
    cursor.setPosition(2);
    editor.editor()->setTextCursor(cursor);
    QVERIFY(bold->isChecked());
    cursor.setPosition(8);
    editor.editor()->setTextCursor(cursor);
    QVERIFY(!bold->isChecked());
    // The button sets the style on the selection.
    cursor.setPosition(6);
    cursor.setPosition(12, QTextCursor::KeepAnchor);
    editor.editor()->setTextCursor(cursor);
    bold->trigger();
    QVERIFY(editor.editor()->textCursor().charFormat().fontWeight() >= QFont::Bold);
    // Centring applies to the paragraph, checked through the horizontal bits of the alignment.
    editor.findChild<QAction *>("btnzentriert")->trigger();
    QCOMPARE(editor.editor()->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
}

void TestTF_Texteditor::storesOnlyAChangedText()
{
    Owner owner;
    owner.stored = "Alter Text";
    {
        TF_Texteditor editor(owner.display, owner.field(false), owner.dirs, owner.prompt, owner.defaultFont);
        // Closing an editor whose text was not changed writes nothing back.
        editor.close();
    }
    QCOMPARE(owner.writes, 0);
    QCOMPARE(owner.stored, "Alter Text");
    TF_Texteditor editor(owner.display, owner.field(false), owner.dirs, owner.prompt, owner.defaultFont);
    editor.editor()->moveCursor(QTextCursor::End);
    QTest::keyClicks(editor.editor(), " und neu");
    // Ending the editing after a change writes exactly once.
    editor.findChild<QAction *>("btnBearbeitungbeenden")->trigger();
    QCOMPARE(owner.writes, 1);
    QTextDocument stored;
    // The stored memo is read back through memoToDocument to compare plain text only.
    report::memoToDocument(owner.stored, stored);
    QCOMPARE(stored.toPlainText(), "Alter Text und neu");
}

void TestTF_Texteditor::placedOverTheFieldAndLarge()
{
    Owner owner;
    TF_Texteditor editor(owner.display, owner.field(false), owner.dirs, owner.prompt, owner.defaultFont);
    const int toolBar = editor.toolBar()->sizeHint().height();
    const QPoint corner = owner.display->mapToGlobal(QPoint(0, 0));
    // The editor starts at the display's left corner, raised by the toolbar height less 1; width
    // 397, height 150 plus toolbar less 6. With a toolbar of 30 the top is 29 above the display
    // and the height 174.
    QCOMPARE(editor.geometry(), QRect(corner.x(), corner.y() - toolBar + 1, 397, 150 + toolBar - 6));
    QVERIFY(editor.windowFlags().testFlag(Qt::FramelessWindowHint));
    editor.show();
    // The large form gets a window frame and covers the owner window's centre; toggling back
    // restores the frameless form at the same top-left.
    editor.toggleSize();
    QVERIFY(editor.isLarge());
    QVERIFY(!editor.windowFlags().testFlag(Qt::FramelessWindowHint));
    QVERIFY(editor.frameGeometry().contains(owner.window.geometry().center()));
    editor.toggleSize();
    QVERIFY(editor.windowFlags().testFlag(Qt::FramelessWindowHint));
    QCOMPARE(editor.geometry().topLeft(), QPoint(corner.x(), corner.y() - toolBar + 1));
}

void TestTF_Texteditor::savesTextBlocks_data()
{
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<QString>("written");
    QTest::addColumn<bool>("selection");
    QTest::addRow(".txt becomes .rtf") << "Angebot.txt"
                                       << "Angebot.rtf" << false;
    QTest::addRow(".RTF kept") << "Angebot.RTF"
                               << "Angebot.RTF" << false;
    QTest::addRow("only the selection") << "Teil.rtf"
                                        << "Teil.rtf" << true;
}

void TestTF_Texteditor::savesTextBlocks()
{
    QFETCH(QString, chosen);
    QFETCH(QString, written);
    QFETCH(bool, selection);
    Owner owner;
    owner.stored = "Fenster innen und außen";
    TF_Texteditor editor(owner.display, owner.field(false), owner.dirs, owner.prompt, owner.defaultFont);
    if (selection) {
        QTextCursor cursor = editor.editor()->textCursor();
        cursor.setPosition(0);
        // Selecting positions 0 to 7 saves only the first word.
        cursor.setPosition(7, QTextCursor::KeepAnchor);
        editor.editor()->setTextCursor(cursor);
    }
    QVERIFY(editor.saveTextBlock(owner.root.filePath(chosen)));
    QCOMPARE(plainTextOf(owner.root.filePath(written)), selection ? "Fenster" : "Fenster innen und außen");
    // No .txt file is written in any row.
    QCOMPARE(QDir(owner.root.path()).entryList({"*.txt"}), QStringList());
}

void TestTF_Texteditor::insertsTextBlocks_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("text"); // empty: refused
    QTest::addRow("rtf") << QByteArray("{\\rtf1\\ansi\\b Baustein\\b0\\par}") << "Baustein";
    QTest::addRow("plain text") << QByteArray("Nur Text") << "Nur Text";
    // Broken RTF still inserts its readable words.
    QTest::addRow("broken rtf") << QByteArray("{\\rtf1{{{\\b kaputt\\'") << "kaputt";
    // 17 MB of data, one above the 16 MB limit named in the refusal.
    QTest::addRow("too large") << QByteArray(17 * 1024 * 1024, 'x') << "";
}

void TestTF_Texteditor::refusesUnboundedTextBlocks()
{
    QFETCH(int, input);
    Owner owner;
    owner.stored = "Vorher: ";
    TF_Texteditor editor(owner.display, owner.field(false), owner.dirs, owner.prompt, owner.defaultFont);
    // The input is placed at the text-block path, sized against the limit for text-block files.
    const QString path =
        test::placeUnboundedInput(input, owner.root.filePath("block.rtf"), printforms::textBlockFileKind().limit);
    // Refused: exactly one message is shown, it names the refusal for this input, and the text
    // stays as it was.
    QVERIFY(!editor.insertTextBlock(path));
    QCOMPARE(owner.prompt.shown.size(), 1);
    QVERIFY2(owner.prompt.shown.first().contains(test::refusalOf(input, path)), qPrintable(owner.prompt.shown.first()));
    QCOMPARE(editor.editor()->toPlainText(), "Vorher: ");
}

void TestTF_Texteditor::insertsTextBlocks()
{
    QFETCH(QByteArray, content);
    QFETCH(QString, text);
    Owner owner;
    owner.stored = "Vorher: ";
    TF_Texteditor editor(owner.display, owner.field(false), owner.dirs, owner.prompt, owner.defaultFont);
    editor.editor()->moveCursor(QTextCursor::End);
    const QString path = owner.root.filePath("block.rtf");
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(content);
    file.close();
    // insertTextBlock reports true exactly when a text is expected.
    QCOMPARE(editor.insertTextBlock(path), !text.isEmpty());
    if (text.isEmpty())
        QCOMPARE(owner.prompt.shown,
                 QStringList{"! Die Textbausteindatei " + path + " ist zu groß (17 MB, höchstens 16 MB)."});
    // startsWith leaves room for anything the inserted block adds after its text.
    QVERIFY2(editor.editor()->toPlainText().startsWith("Vorher: " + text), qPrintable(editor.editor()->toPlainText()));
}

QTEST_MAIN(TestTF_Texteditor)
#include "TestTF_Texteditor.moc"
