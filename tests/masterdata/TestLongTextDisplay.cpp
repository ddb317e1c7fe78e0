/*
 * Checks that the activity editor and the site editor show an activity's stored long text
 * read-only. RTF is rendered to its text and formatting, and plain text is shown as it is. Both
 * tests share the same data rows and build an Editors bundle that owns the seeded store, a
 * temporary client root with settings, and the prompt. The rows are inserted before the window is
 * built, and the text is checked without showing the window, so the editors load their rows when
 * constructed.
 */
#include "SiteFixture.h"
#include "app/ClientDirs.h"
#include "masterdata/ui/TF_Objekt.h"
#include "masterdata/ui/TF_Taetig.h"
#include "support/PresetPrompt.h"

#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextEdit>

using namespace tekvora;
using namespace tekvora::masterdata;

namespace {

struct Editors
{
    test::SiteFixture data;
    QTemporaryDir root;
    // Built from root, which is declared before it and so exists when dirs is initialised.
    app::ClientDirs dirs{root.path(), 1, root.filePath("settings")};
    test::PresetPrompt prompt;
};

bool firstRunBold(const QTextEdit &edit)
{
    // Looks at the first fragment of the first block. An empty document has no fragment, and that
    // counts as not bold.
    const auto run = edit.document()->begin().begin();
    return !run.atEnd() && run.fragment().charFormat().font().bold();
}

void addLongTextRows()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<bool>("bold");
    // The RTF makes only "Fenster" bold and escapes one character, which the expected text shows
    // as ß. The first run must therefore be bold.
    QTest::addRow("formatted") << "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0\\b Fenster\\b0  au\\'dfen\\par}"
                               << "Fenster außen" << true;
    QTest::addRow("plain") << "Alle Fenster innen und außen"
                           << "Alle Fenster innen und außen" << false;
    // Empty stored text must give an empty, unbolded box rather than leftover content.
    QTest::addRow("empty") << ""
                           << "" << false;
}

} // namespace

/// The editors show an activity's long text formatted, as it will be printed.
class TestLongTextDisplay : public QObject
{
    Q_OBJECT

private slots:
    void activityEditor_data() { addLongTextRows(); }
    void activityEditor();
    void siteEditor_data() { addLongTextRows(); }
    void siteEditor();
};

void TestLongTextDisplay::activityEditor()
{
    QFETCH(QString, stored);
    Editors editors;
    editors.data.addActivity(1, 5, QStringLiteral("Fenster putzen"), stored);
    TF_Taetig window(db::database(), editors.dirs, editors.prompt);
    auto *longText = window.findChild<QTextEdit *>(QStringLiteral("DBRichEdit1"));
    QVERIFY(longText->isReadOnly());
    QTEST(longText->toPlainText(), "shown");
    QTEST(firstRunBold(*longText), "bold");
}

void TestLongTextDisplay::siteEditor()
{
    QFETCH(QString, stored);
    Editors editors;
    editors.data.addSite(1, 10, QStringLiteral("AKTIV"));
    editors.data.addActivity(1, 5, QStringLiteral("Fenster putzen"), stored);
    // The site editor shows the long text through the site's activity row, so site 1 gets a row
    // for activity number 5.
    editors.data.addActivityRow(1, 1, 5);
    TF_Objekt window(db::database(), editors.dirs, editors.prompt);
    auto *longText = window.findChild<QTextEdit *>(QStringLiteral("MemoLangtext"));
    QVERIFY(longText->isReadOnly());
    QTEST(longText->toPlainText(), "shown");
    QTEST(firstRunBold(*longText), "bold");
}

QTEST_MAIN(TestLongTextDisplay)
#include "TestLongTextDisplay.moc"
