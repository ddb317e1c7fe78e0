/*
 * Exercises the import window, the definition editor and the SQL viewer on a fresh client for each
 * test. init makes a new temporary root, a temporary database, client directories and an empty
 * PresetPrompt, and writes every import template into the import directory; cleanup releases the
 * database and the root again. PresetPrompt answers each confirm from its answers queue and
 * collects every message shown in shown. The SQL viewer's file choosers and workbook opener are
 * function members the tests replace, so saving, loading and opening run without a dialog.
 */
#include "app/ClientDirs.h"
#include "app/TextFile.h"
#include "db/ImportTemplateFiles.h"
#include "db/SqlHelpers.h"
#include "imex/ui/TF_EditExport.h"
#include "imex/ui/TF_ExecImport.h"
#include "imex/ui/TF_SqlView.h"
#include "support/PresetPrompt.h"
#include "support/TempDatabase.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

using namespace tekvora;

/// The import window, the definition editor and the SQL viewer driven as a user would.
class TestImexWindows : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void importWindowRunsThePhases();
    void importWindowStopsOnAbbruch();
    void editorWritesTheDefinition();
    void editorRefusesAMissingFile();
    void sqlViewListsTablesAndFieldTypes();
    void sqlViewComposesByDoubleClicks();
    void sqlViewShowsAndExportsTheResult();
    void sqlViewReportsBadQueries();
    void sqlViewSavesAndLoadsQueries();

private:
    QString imexPath(const QString &name) const { return m_root->path() + "/IMEX0001/" + name; }
    void writeImexFile(const QString &name, const QByteArray &content);

    // Held by pointer so init can make a new directory and database for every test and cleanup can
    // drop them.
    std::unique_ptr<QTemporaryDir> m_root;
    std::unique_ptr<test::TempDatabase> m_db;
    app::ClientDirs m_dirs;
    test::PresetPrompt m_prompt;
};

void TestImexWindows::init()
{
    m_root = std::make_unique<QTemporaryDir>();
    m_db = std::make_unique<test::TempDatabase>();
    // Client number 1 under the new root; the trailing slash belongs to the root path the other
    // directories are built from.
    m_dirs = app::ClientDirs(m_root->path() + u'/', 1, m_root->path() + "/settings");
    QVERIFY(QDir().mkpath(m_dirs.imexDir()));
    QVERIFY(QDir().mkpath(m_dirs.tempDir()));
    // A fresh prompt per test, so queued answers and shown messages never carry over between
    // tests.
    m_prompt = test::PresetPrompt();
    // The templates include Taetig.asc and Taetig.imp, which the import window and the editor
    // tests read without writing them first.
    for (const db::ImportTemplateFile &file : db::importTemplateFiles())
        writeImexFile(file.name, file.content);
}

void TestImexWindows::cleanup()
{
    m_db.reset();
    m_root.reset();
}

void TestImexWindows::writeImexFile(const QString &name, const QByteArray &content)
{
    QFile file(imexPath(name));
    // Truncate replaces a template outright, as importWindowStopsOnAbbruch does with Taetig.imp.
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(content);
}

void TestImexWindows::importWindowRunsThePhases()
{
    // One Yes answers the import's question; the import starts once the window is shown.
    m_prompt.answers.enqueue(true);
    imex::TF_ExecImport window({imex::ImportKind::Activities, m_dirs.imexDir(), {}, {}}, m_db->database(),
                               m_dirs.settingsFile(), m_prompt);
    QCOMPARE(window.windowTitle(), "Datenimport : Leistungsdaten");
    auto *button = window.findChild<QPushButton *>("btnAbbruch");
    QCOMPARE(button->text(), "A&bbruch");
    window.show();
    // QTRY_VERIFY keeps processing events until the phase label reaches its closing Datenimport
    // text, as the import runs after show.
    QTRY_VERIFY(window.findChild<QLabel *>("lblPhase")->text().startsWith("Datenimport"));
    QVERIFY(!window.isRunning());
    QCOMPARE(window.findChild<QLabel *>("lblPhase")->text(), "Datenimport ist beendet");
    QCOMPARE(window.findChild<QLabel *>("lblSatz")->text(), "Es wurden 3 Datensätze übernommen");
    QCOMPARE(window.findChild<QLabel *>("lblQuelle")->text(), "Import aus Datei " + imexPath("Taetig.asc"));
    // After the run the same button reads Schließen, and clicking it closes the dialog as
    // accepted.
    QCOMPARE(button->text(), "&Schließen");
    button->click();
    QCOMPARE(window.result(), int(QDialog::Accepted));
    QVERIFY(!window.isVisible());
}

void TestImexWindows::importWindowStopsOnAbbruch()
{
    // "Abbruch" pressed while the question stands: the merge stops before its first row.
    QStringList lines{"Nr"};
    // A header line and 50 numbers, mapped only to T_Nr, give the merge rows it could insert.
    for (int n = 1; n <= 50; ++n)
        lines << QString::number(n);
    QVERIFY(app::writeTextLines(imexPath("Taetig.asc"), lines));
    writeImexFile("Taetig.imp", "1:T_Nr=Nr\r\n");
    // Clicks Abbruch at the moment the question is asked, then answers Yes from the queue; the
    // import still ends cancelled with 0 records, so the click during the question wins over the
    // answer.
    class ClickingPrompt : public test::PresetPrompt
    {
    public:
        bool confirm(const QString &text, Preset preset) override
        {
            abbruch->click();
            return test::PresetPrompt::confirm(text, preset);
        }
        QPushButton *abbruch = nullptr;
    } prompt;
    prompt.answers.enqueue(true);
    imex::TF_ExecImport window({imex::ImportKind::Activities, m_dirs.imexDir(), {}, {}}, m_db->database(),
                               m_dirs.settingsFile(), prompt);
    // Set before show, which starts the run that asks the question and so calls confirm.
    prompt.abbruch = window.findChild<QPushButton *>("btnAbbruch");
    window.show();
    QTRY_VERIFY(window.findChild<QLabel *>("lblPhase")->text().startsWith("Datenimport"));
    QCOMPARE(window.outcome().status, imex::ImportStatus::Cancelled);
    QCOMPARE(window.findChild<QLabel *>("lblPhase")->text(), "Datenimport wurde abgebrochen");
    QCOMPARE(window.findChild<QLabel *>("lblSatz")->text(), "Es wurden 0 Datensätze übernommen");
}

void TestImexWindows::editorWritesTheDefinition()
{
    const std::unique_ptr<imex::TF_EditExport> editor =
        imex::TF_EditExport::open(imexPath("Taetig.imp"), m_dirs.settingsFile(), m_prompt);
    QVERIFY(editor);
    QCOMPARE(editor->windowTitle(), "Definitionen bearbeiten  [" + imexPath("Taetig.imp") + "]");
    QCOMPARE(editor->editor()->lineWrapMode(), QPlainTextEdit::NoWrap);
    // The editor shows mapping lines padded, the number right-aligned in four places and a further
    // number after >.
    QVERIFY(editor->editor()->toPlainText().contains("   1:T_Nr=Nummer>   1"));
    editor->editor()->setPlainText("DELIM=\nSEPAR=#9\n1:T_Nr=Nummer\n2:T_Match=Bezeichnung für Ä");
    editor->findChild<QPushButton *>("btnOK")->click();
    QFile written(imexPath("Taetig.imp"));
    QVERIFY(written.open(QIODevice::ReadOnly));
    // Saving writes CR LF after every line, the last one included, and each umlaut as a single
    // byte.
    QCOMPARE(written.readAll(),
             QByteArray("DELIM=\r\nSEPAR=#9\r\n1:T_Nr=Nummer\r\n2:T_Match=Bezeichnung f\xFCr \xC4\r\n"));
}

void TestImexWindows::editorRefusesAMissingFile()
{
    // A missing definition yields no editor, and the prompt records one message whose lines are
    // separated by \r.
    QVERIFY(!imex::TF_EditExport::open(imexPath("Nix.imp"), m_dirs.settingsFile(), m_prompt));
    QCOMPARE(m_prompt.shown, QStringList{"! Datei " + imexPath("Nix.imp")
                                         + "\rist nicht vorhanden!\rDer Datenimport muss neu konfiguriert werden."});
}

void TestImexWindows::sqlViewListsTablesAndFieldTypes()
{
    imex::TF_SqlView view(m_dirs, m_db->database(), m_prompt);
    QCOMPARE(view.windowTitle(), "SQL-Viewer");
    QCOMPARE(view.exportTarget()->currentText(), "Excel direkt");
    const QList<QTableWidgetItem *> found = view.tableList()->findItems("Personal", Qt::MatchExactly);
    QCOMPARE(found.size(), 1);
    view.tableList()->selectRow(found.first()->row());
    // Selecting a table starts the query text with Select.
    QCOMPARE(view.queryText()->toPlainText(), "Select ");
    QHash<QString, QString> types;
    // Each field maps to its size and type label; memo and graphic types carry a - or * marker,
    // and the integer, logical, date, money and float fields report size 0.
    for (int row = 0; row < view.fieldList()->rowCount(); ++row)
        types.insert(view.fieldList()->item(row, 0)->text(),
                     view.fieldList()->item(row, 1)->text() + u' ' + view.fieldList()->item(row, 2)->text());
    QCOMPARE(types.value("P_Nr"), "0 Ganzzahl");
    QCOMPARE(types.value("P_Name1"), "30 Text");
    QCOMPARE(types.value("P_Aktiv"), "0 Logisch");
    QCOMPARE(types.value("P_Eintritt"), "0 Datum");
    QCOMPARE(types.value("P_Memo"), "240 - Memo");
    QCOMPARE(types.value("P_Passfoto"), "0 * Grafik");
    QCOMPARE(types.value("P_Bruttolohn"), "0 Währung");
    QCOMPARE(types.value("P_Kinder"), "0 Kommazahl");
}

void TestImexWindows::sqlViewComposesByDoubleClicks()
{
    imex::TF_SqlView view(m_dirs, m_db->database(), m_prompt);
    view.show();
    const int row = view.tableList()->findItems("Objekte", Qt::MatchExactly).first()->row();
    view.tableList()->selectRow(row);
    // Selects the field's row, then emits the double click for that cell.
    auto doubleClickField = [&view](const QString &name) {
        const int fieldRow = view.fieldList()->findItems(name, Qt::MatchExactly).first()->row();
        view.fieldList()->setCurrentCell(fieldRow, 0);
        emit view.fieldList()->cellDoubleClicked(fieldRow, 0);
    };
    doubleClickField("O_Nr");
    doubleClickField("O_Match");
    // Each field is appended with an alias and a comma: O_Nr becomes O_Nr as Nr, and O_Match
    // becomes O_Match as Match,.
    QCOMPARE(view.queryText()->toPlainText(), "Select O_Nr as Nr,O_Match as Match,");
    view.queryText()->moveCursor(QTextCursor::End);
    view.queryText()->insertPlainText("   ");
    // Double-clicking the table drops the trailing comma but keeps the three typed blanks, then
    // appends a blank and from Objekte, so Match is followed by four blanks.
    emit view.tableList()->cellDoubleClicked(row, 0);
    QCOMPARE(view.queryText()->toPlainText(), "Select O_Nr as Nr,O_Match as Match    from Objekte");
    view.queryText()->moveCursor(QTextCursor::End);
    view.queryText()->insertPlainText(" order by ");
    // After from, a field double click inserts the bare name with no alias or comma, and the
    // cursor ends at the end of the text.
    doubleClickField("O_Ort");
    QCOMPARE(view.queryText()->toPlainText(), "Select O_Nr as Nr,O_Match as Match    from Objekte order by O_Ort");
    QCOMPARE(view.queryText()->textCursor().position(), view.queryText()->toPlainText().size());
}

void TestImexWindows::sqlViewShowsAndExportsTheResult()
{
    // The first row has the separator inside O_Match and a memo, the second a null memo.
    QVERIFY(db::execute("insert into Objekte (O_ID, O_Nr, O_Match, O_Aktiv, O_Beschreibung) values "
                        "(1, 10, 'A;B', 'true', 'lang'), (2, 11, 'C', 'false', null)",
                        m_db->database()));
    imex::TF_SqlView view(m_dirs, m_db->database(), m_prompt);
    view.queryText()->setPlainText("select O_Nr, O_Match, O_Aktiv, O_Beschreibung from Objekte order by O_Nr");
    view.findChild<QPushButton *>("btnExecute")->click();
    QCOMPARE(m_prompt.shown, QStringList());
    QAbstractItemModel *model = view.resultGrid()->model();
    QVERIFY(model);
    QCOMPARE(model->rowCount(), 2);
    QCOMPARE(model->columnCount(), 4);
    QCOMPARE(model->headerData(0, Qt::Horizontal).toString(), "O_Nr");
    // Booleans are shown as Ja in the result grid.
    QCOMPARE(model->index(0, 2).data().toString(), "Ja");
    view.resultGrid()->setCurrentIndex(model->index(1, 0));

    // Twice from the current row on: both files hold every row, the memo left out.
    view.exportTarget()->setCurrentIndex(1);
    QString chosen;
    // Replaces the save dialog: records the preset name, suffix and filter it receives and returns
    // a file in the temp directory.
    view.chooseSaveFile = [&](const QString &preset, const QString &suffix, const QString &filter) {
        chosen = preset + u' ' + suffix + u' ' + filter;
        return m_dirs.tempDir() + "Tekvoexport.cdf";
    };
    // The first click exports and the second writes the same file again; the content below holds
    // the rows once, so the file is overwritten, not appended to.
    view.findChild<QPushButton *>("btnExport")->click();
    QCOMPARE(chosen, "Tekvoexport cdf Ascii-Datei (*.cdf)");
    view.findChild<QPushButton *>("btnExport")->click();
    QFile cdf(m_dirs.tempDir() + "Tekvoexport.cdf");
    QVERIFY(cdf.open(QIODevice::ReadOnly));
    // A;B is written without quotes, so the separator also appears inside the value; booleans
    // become J and N.
    QCOMPARE(cdf.readAll(), QByteArray("10;A;B;J;\r\n11;C;N;\r\n"));

    // "Excel direkt" writes a workbook and opens it.
    QString opened;
    // Records the path it is asked to open, so the test can check the workbook file.
    view.openWorkbook = [&opened](const QString &path) { opened = path; };
    view.chooseSaveFile = [&](const QString &, const QString &, const QString &) {
        return m_dirs.tempDir() + "Objekte.xlsx";
    };
    // Index 0 is Excel direkt, the default that sqlViewListsTablesAndFieldTypes checks.
    view.exportTarget()->setCurrentIndex(0);
    view.findChild<QPushButton *>("btnExport")->click();
    QCOMPARE(opened, m_dirs.tempDir() + "Objekte.xlsx");
    QVERIFY(QFile(opened).size() > 0);

    // Closing the query removes the grid's model; exporting afterwards only shows a warning.
    view.findChild<QPushButton *>("btnCloseQuery")->click();
    QVERIFY(!view.resultGrid()->model());
    view.findChild<QPushButton *>("btnExport")->click();
    QCOMPARE(m_prompt.shown, QStringList{"! Es ist keine Abfrage geöffnet."});
}

void TestImexWindows::sqlViewReportsBadQueries()
{
    QVERIFY(db::execute("insert into Objekte (O_ID, O_Nr) values (1, 10)", m_db->database()));
    imex::TF_SqlView view(m_dirs, m_db->database(), m_prompt);
    // An unknown column yields one message naming it and leaves no result model.
    view.queryText()->setPlainText("select Nix from Objekte");
    view.findChild<QPushButton *>("btnExecute")->click();
    QCOMPARE(m_prompt.shown.size(), 1);
    QVERIFY2(m_prompt.shown.first().contains("Nix"), qPrintable(m_prompt.shown.first()));
    QVERIFY(!view.resultGrid()->model());
    // The viewer only reads: a statement that would change data is refused and changes nothing.
    view.queryText()->setPlainText("delete from Objekte");
    view.findChild<QPushButton *>("btnExecute")->click();
    QCOMPARE(m_prompt.shown.size(), 2);
    // lookupInt falls back to -1, so reading 1 shows the row inserted above survived the refused
    // delete.
    QCOMPARE(db::lookupInt("select count(*) as n from Objekte", "n", -1, m_db->database()).valueOr(-1), 1);
}

void TestImexWindows::sqlViewSavesAndLoadsQueries()
{
    imex::TF_SqlView view(m_dirs, m_db->database(), m_prompt);
    // Two lines and an umlaut, so line ends and encoding are checked on the way out and back.
    view.queryText()->setPlainText("select *\nfrom Taetig -- Größe");
    QString preset;
    view.chooseSaveFile = [&](const QString &name, const QString &suffix, const QString &filter) {
        preset = name + u' ' + suffix + u' ' + filter;
        return m_dirs.tempDir() + "Abfrage.qbe";
    };
    view.findChild<QPushButton *>("btnSaveQuery")->click();
    QCOMPARE(preset, "Abfrage qbe Abfrage-Datei (*.qbe)");
    QFile saved(m_dirs.tempDir() + "Abfrage.qbe");
    QVERIFY(saved.open(QIODevice::ReadOnly));
    // The file gets CR LF and one byte for each non-ASCII character; loading turns it back into
    // the same text with line feeds.
    QCOMPARE(saved.readAll(), QByteArray("select *\r\nfrom Taetig -- Gr\xF6\xDF\x65\r\n"));
    view.queryText()->clear();
    view.chooseOpenFile = [&](const QString &name, const QString &filter) {
        preset = name + u' ' + filter;
        return m_dirs.tempDir() + "Abfrage.qbe";
    };
    view.findChild<QPushButton *>("btnLoadQuery")->click();
    // The open dialog gets the plural filter text, the save dialog the singular one.
    QCOMPARE(preset, "Abfrage Abfrage-Dateien (*.qbe)");
    QCOMPARE(view.queryText()->toPlainText(), "select *\nfrom Taetig -- Größe");
}

QTEST_MAIN(TestImexWindows)
#include "TestImexWindows.moc"
