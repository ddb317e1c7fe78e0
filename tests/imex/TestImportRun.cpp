/*
 * Runs whole imports through imex::runImport against a temporary database and a temporary
 * import/export directory. Each test then checks the stored rows, the phase and status texts the
 * progress window received, and the messages and questions the preset prompt recorded. init gives
 * every test a fresh database, directory, prompt and progress recorder, and writes the template
 * definition and data files into the directory; tests replace only the files they need. run queues
 * the prompt answers, builds the request and passes the outcome through told. rows flattens query
 * results into strings, so whole tables can be compared with one QCOMPARE.
 */
#include "app/TextFile.h"
#include "db/ImportTemplateFiles.h"
#include "db/SqlHelpers.h"
#include "imex/ImportMerge.h"
#include "imex/ImportProgress.h"
#include "imex/ImportRun.h"
#include "imex/ImportStaging.h"
#include "support/PresetPrompt.h"
#include "support/TempDatabase.h"
#include "support/UnboundedInput.h"

#include <QDir>
#include <QFile>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <QTest>

using namespace tekvora;

namespace {

/// Records the import window's lines; cancels once `cancelAfter` values were set (negative: never).
class RecordingImportProgress : public imex::ImportProgress
{
public:
    void setPhase(const QString &text) override { phases << text; }
    void setSource(const QString &text) override { source = text; }
    void setText(const QString &text) override { texts << text; }
    void setValue(qint64) override { ++valuesSet; }
    // With cancelAfter 4, this is false until the fourth setValue call and true from then on. With
    // 0 it is true before any value is set, so the very first check cancels.
    bool cancelRequested() override { return cancelAfter >= 0 && valuesSet >= cancelAfter; }

    QStringList phases;
    QString source;
    QStringList texts;
    // Counts setValue calls only; the values themselves are dropped, because cancelling depends on
    // how many were reported.
    int valuesSet = 0;
    // Any negative value keeps cancelRequested false for the whole run.
    int cancelAfter = -1;
};

} // namespace

/// A whole import run on a client store: the phases, the staging and the merge into the target table,
/// with the questions and messages the user sees.
class TestImportRun : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void templatesImportTheirExamples_data();
    void templatesImportTheirExamples();
    void readsTabSeparatedWithoutDelimiter();
    void updatesExistingRowsAndKeepsWhatIsEmpty();
    void findsInactiveStaffByNumber();
    void comparesHeaderNamesCaseSensitively();
    void appendsRowsWithEmptyKey();
    void mergesOnlyTheSharedCursorFields();
    void noToRowsFoundReportsMergeFailed();
    void failsWithoutUsableFiles_data();
    void failsWithoutUsableFiles();
    void refusesUnboundedFiles_data();
    void refusesUnboundedFiles();
    void refusesNumbersBeyondTheSiteRange_data();
    void refusesNumbersBeyondTheSiteRange();
    void valueBeyondItsFieldStopsBeforeTheMerge();
    void tellsWhatTheMergeChanges_data();
    void tellsWhatTheMergeChanges();
    void keepsWhatWasMergedBeforeCancel();
    void cancelBeforeReadingImportsNothing();
    void survivesMalformedData();
    void unreadableStagingRowLeavesTheTargetAsItWas();
    void readsUtf8DataFiles();

private:
    void writeFile(const QString &name, const QByteArray &content);
    void writeLines(const QString &name, const QStringList &lines);
    // The default single true answers the first question with yes, normally the merge question.
    // Tests that expect more questions pass one answer for each.
    imex::ImportOutcome run(imex::ImportKind kind, QList<bool> answers = {true});
    /// What the import window does with the outcome: a failure's reason is shown.
    imex::ImportOutcome told(const imex::ImportOutcome &outcome);
    QStringList rows(const QString &sql);

    // Held by pointer so init can build a new database for each test and cleanup can drop it.
    std::unique_ptr<test::TempDatabase> m_db;
    std::unique_ptr<QTemporaryDir> m_imex;
    // Records what was shown and with which preset button, and answers questions from its queue.
    test::PresetPrompt m_prompt;
    RecordingImportProgress m_progress;
};

void TestImportRun::init()
{
    m_db = std::make_unique<test::TempDatabase>();
    m_imex = std::make_unique<QTemporaryDir>();
    // QTest runs every slot on the same object, so the prompt and recorder are replaced here;
    // otherwise shown messages and counters would carry over between tests.
    m_prompt = test::PresetPrompt();
    m_progress = RecordingImportProgress();
    // Every kind starts with its shipped definition and example data, so a test without its own
    // files imports those examples.
    for (const db::ImportTemplateFile &file : db::importTemplateFiles())
        writeFile(file.name, file.content);
}

void TestImportRun::cleanup()
{
    m_db.reset();
    m_imex.reset();
}

void TestImportRun::writeFile(const QString &name, const QByteArray &content)
{
    QFile file(QDir(m_imex->path()).filePath(name));
    // On failure QVERIFY marks the test as failed and returns only from this helper.
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(content);
}

void TestImportRun::writeLines(const QString &name, const QStringList &lines)
{
    // Lines are joined with CRLF, one after the last line as well, and encoded as Windows-1252, so
    // a character such as ü in "Türen" becomes one byte.
    writeFile(name, app::encodeWindows1252(lines.join("\r\n") + "\r\n"));
}

imex::ImportOutcome TestImportRun::run(imex::ImportKind kind, QList<bool> answers)
{
    // Answers are cleared first so answers left from an earlier call in the same test cannot
    // answer this run's questions.
    m_prompt.answers.clear();
    for (const bool answer : answers)
        m_prompt.answers.enqueue(answer);
    // The directory is passed with a trailing slash. The two empty fields are the definition and
    // data file paths that refusesUnboundedFiles fills in.
    const imex::ImportRequest request{kind, m_imex->path() + u'/', {}, {}};
    return told(imex::runImport(request, m_db->database(), m_prompt, m_progress));
}

imex::ImportOutcome TestImportRun::told(const imex::ImportOutcome &outcome)
{
    // Only failures are shown here. Their text reaches m_prompt.shown, which is why failure tests
    // expect exactly one "!" message.
    if (!outcome.result)
        m_prompt.error(outcome.result.errorText());
    return outcome;
}

/// The rows of a query, each as its values joined by "|" (null as "-").
QStringList TestImportRun::rows(const QString &sql)
{
    app::Result<QSqlQuery> opened = db::openQuery(sql, m_db->database());
    QStringList result;
    // A query that cannot be opened yields its error text as the only row, so the comparison fails
    // and shows the reason.
    if (!opened)
        return {opened.errorText()};
    QSqlQuery &query = opened.value();
    while (query.next()) {
        QStringList values;
        for (int i = 0; i < query.record().count(); ++i)
            values << (query.value(i).isNull() ? QStringLiteral("-") : query.value(i).toString());
        result << values.join(u'|');
    }
    return result;
}

void TestImportRun::templatesImportTheirExamples_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QStringList>("expected");
    // The expected rows are the examples in the shipped template data files. IDs count up from 1
    // on an empty table, and every row is stored as active.
    QTest::addRow("sites") << int(imex::ImportKind::Sites)
                           << "select O_ID, O_Nr, O_Match, O_Name1, O_Name2, O_Strasse, O_Plz, O_Ort, O_Telefon, "
                              "O_Aktiv from Objekte order by O_ID"
                           << QStringList{"1|9001|RATHAUS|Rathaus Musterstadt|Verwaltung|Marktplatz 1|12345|"
                                          "Musterstadt|01234 5678-0|1",
                                          "2|9002|SCHULE NORD|Grundschule Nord|-|Schulweg 7|12345|Musterstadt|"
                                          "01234 5678-20|1",
                                          "3|9003|BAD|Hallenbad am Park|Eingang Süd|Parkstraße 12|12347|"
                                          "Musterstadt|-|1"};
    QTest::addRow("staff") << int(imex::ImportKind::Staff)
                           << "select P_ID, P_Nr, P_Match, P_Name1, P_Vorname, P_Strasse, P_Plz, P_Ort, P_Telefon, "
                              "P_Geburtsdatum, P_Aktiv from Personal order by P_ID"
                           << QStringList{"1|901|MÜLLER|Müller|Anna|Gartenstraße 3|12345|Musterstadt|01234 11111|"
                                          "1975-03-12|1",
                                          "2|902|SCHMIDT|Schmidt|Jörg|Am Anger 9|12346|Musterstadt|-|1968-11-02|1"};
    QTest::addRow("activities") << int(imex::ImportKind::Activities)
                                << "select T_ID, T_Nr, T_Match, T_Gruppe, T_Druckabschnitt from Taetig order by T_ID"
                                << QStringList{"1|910|Unterhaltsreinigung|Reinigung|1",
                                               "2|920|Glasreinigung|Reinigung|1", "3|930|Winterdienst|Außenanlagen|1"};
}

void TestImportRun::templatesImportTheirExamples()
{
    QFETCH(int, kind);
    QFETCH(QString, sql);
    QFETCH(QStringList, expected);
    const imex::ImportOutcome outcome = run(imex::ImportKind(kind));
    QCOMPARE(outcome.status, imex::ImportStatus::Finished);
    QCOMPARE(outcome.transferred, expected.size());
    QCOMPARE(rows(sql), expected);
    // Staging table, reading and merge are reported in this order and exactly once.
    QCOMPARE(m_progress.phases,
             QStringList({"Erzeuge temporäre Tabelle", "Importiere Daten", "Führe Tabellen zusammen"}));
    QVERIFY(m_progress.source.startsWith("Import aus Datei " + m_imex->path() + u'/'));
    QCOMPARE(m_prompt.shown.size(), 1);
    // The prompt separates lines with \r. The leading "?" marks a question, while failure messages
    // start with "!".
    QCOMPARE(m_prompt.shown.first(),
             QStringLiteral("? Es wurden %1 Datensätze gefunden.\r%1 Datensätze werden neu angelegt.\rKein vorhandener "
                            "Datensatz wird geändert.\rSollen diese Sätze in Ihre Datenbank eingefügt werden?")
                 .arg(expected.size()));
    // The preset is Yes because no stored record changes; tellsWhatTheMergeChanges expects No once
    // one does.
    QCOMPARE(m_prompt.presets.first(), app::UserPrompt::Preset::Yes);
    QCOMPARE(m_progress.texts.last(), QStringLiteral("Es wurden %1 Datensätze übernommen").arg(expected.size()));
    QCOMPARE(imex::statusText(outcome.status), "Datenimport ist beendet");
}

void TestImportRun::readsTabSeparatedWithoutDelimiter()
{
    // An empty DELIM turns quoting off, and SEPAR=#9 selects the tab used in the data file below.
    writeLines("Taetig.imp", {"DELIM=", "SEPAR=#9", "1:T_Nr=Nr", "2:T_Match=Text"});
    writeLines("Taetig.asc", {"Nr\tText", "5\t\"Fenster\"; innen", "6\tTüren"});
    QCOMPARE(run(imex::ImportKind::Activities).transferred, 2);
    // Without quoting, the quote marks and the semicolon remain part of the text.
    QCOMPARE(rows("select T_Nr, T_Match from Taetig order by T_Nr"), QStringList({"5|\"Fenster\"; innen", "6|Türen"}));
}

void TestImportRun::updatesExistingRowsAndKeepsWhatIsEmpty()
{
    // The existing 9002 is inactive and has a Name2 that the example file leaves empty.
    QVERIFY(db::execute("insert into Objekte (O_ID, O_Nr, O_Match, O_Name2, O_Ort, O_Aktiv) "
                        "values (7, 9002, 'ALT', 'bleibt', 'Altstadt', 'false')",
                        m_db->database()));
    QCOMPARE(run(imex::ImportKind::Sites).transferred, 3);
    // 9002 keeps its internal key and the Name2 its empty column did not overwrite; new rows follow 7.
    QCOMPARE(rows("select O_ID, O_Nr, O_Match, O_Name2, O_Ort, O_Aktiv from Objekte order by O_ID"),
             QStringList({"7|9002|SCHULE NORD|bleibt|Musterstadt|1", "8|9001|RATHAUS|Verwaltung|Musterstadt|1",
                          "9|9003|BAD|Eingang Süd|Musterstadt|1"}));
    // Each merged record reports a zero-based position and the total, both padded to four places,
    // and its number in brackets, in file order.
    QCOMPARE(m_progress.texts.mid(0, 3), QStringList({"Satz    0 von    3 : [9001]", "Satz    1 von    3 : [9002]",
                                                      "Satz    2 von    3 : [9003]"}));
}

void TestImportRun::findsInactiveStaffByNumber()
{
    // The only row with number 101 is inactive, so the lookup must not skip inactive rows.
    QVERIFY(db::execute("insert into Personal (P_ID, P_Nr, P_Name1, P_Aktiv) values (4, 101, 'Alt', 'false')",
                        m_db->database()));
    writeLines("Personal.imp", {"1:P_Nr=Nr", "2:P_Name1=Name"});
    writeLines("Personal.asc", {"Nr;Name", "101;Neu"});
    QCOMPARE(run(imex::ImportKind::Staff).transferred, 1);
    // The row is updated in place: it keeps ID 4 and stays inactive, because this file has no
    // column for P_Aktiv.
    QCOMPARE(rows("select P_ID, P_Nr, P_Name1, P_Aktiv from Personal"), QStringList({"4|101|Neu|0"}));
}

void TestImportRun::comparesHeaderNamesCaseSensitively()
{
    writeLines("Taetig.imp", {"1:T_Nr=Nr", "2:T_Match=Text"});
    // The header says "text" while the definition asks for "Text", so only Nr is matched.
    writeLines("Taetig.asc", {"Nr;text", "5;Fenster"});
    QCOMPARE(run(imex::ImportKind::Activities).transferred, 1);
    // The record is still imported with its number, and T_Match stays null.
    QCOMPARE(rows("select T_Nr, T_Match from Taetig"), QStringList({"5|-"}));
}

void TestImportRun::appendsRowsWithEmptyKey()
{
    QVERIFY(db::execute("insert into Taetig (T_ID, T_Nr, T_Match) values (3, 5, 'alt')", m_db->database()));
    writeLines("Taetig.imp", {"1:T_Nr=Nr", "2:T_Match=Text"});
    // Both lines with an empty number are appended, while "5;neu" updates the stored record with
    // number 5.
    writeLines("Taetig.asc", {"Nr;Text", ";eins", ";zwei", "5;neu"});
    QCOMPARE(run(imex::ImportKind::Activities).transferred, 3);
    // The new rows get IDs 4 and 5, following the highest stored ID 3.
    QCOMPARE(rows("select T_ID, T_Nr, T_Match from Taetig order by T_ID"),
             QStringList({"3|5|neu", "4|-|eins", "5|-|zwei"}));
}

void TestImportRun::mergesOnlyTheSharedCursorFields()
{
    // T_ID and T_BasisPreis are mapped as well, so staging has more fields than the merge writes.
    writeLines("Taetig.imp", {"1:T_ID=Nr", "2:T_Nr=Nr", "3:T_BasisPreis=Preis", "4:T_Gruppe=Gruppe"});
    writeLines("Taetig.asc", {"Nr;Preis;Gruppe", "40;12,50;Glas"});
    QCOMPARE(run(imex::ImportKind::Activities).transferred, 1);
    // The target gets ID 1 of its own, not the 40 from the file, and no price, although staging
    // read one.
    QCOMPARE(rows("select T_ID, T_Nr, T_BasisPreis, T_Gruppe from Taetig"), QStringList({"1|40|-|Glas"}));
    // The staging table keeps what was read, the line number in the first field.
    QCOMPARE(rows("select T_ID, T_Nr, T_BasisPreis from Temp"), QStringList({"1|40|12.5"}));
}

void TestImportRun::noToRowsFoundReportsMergeFailed()
{
    // Answering no to the merge question is reported as a failed merge, not as a cancel.
    const imex::ImportOutcome outcome = run(imex::ImportKind::Sites, {false});
    QVERIFY(outcome.mergeFailed);
    QCOMPARE(outcome.transferred, 0);
    QCOMPARE(m_prompt.shown.last(), "! Das Zusammenführen der Datenbanken ist fehlgeschlagen!");
    QCOMPARE(m_progress.texts.last(), "Es wurden 0 Datensätze übernommen");
    QCOMPARE(rows("select count(*) from Objekte"), QStringList({"0"}));
}

void TestImportRun::failsWithoutUsableFiles_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QByteArray>("content"); // "remove" deletes the file
    QTest::addColumn<QString>("message");    // %1 is the import/export directory
    const QString missingDefinition =
        "! Datei %1/Objekt.imp\rist nicht vorhanden!\rDer Datenimport muss neu konfiguriert werden.";
    const QString noColumn = "! Die Kopfzeile der Datei %1/Objekte.asc\renthält keine Spalte, die in %1/Objekt.imp "
                             "zugeordnet ist.\rDer Datenimport kann nicht ausgeführt werden.";
    // An empty definition file counts as missing.
    QTest::addRow("definition missing") << "Objekt.imp" << QByteArray("remove") << missingDefinition;
    QTest::addRow("definition empty") << "Objekt.imp" << QByteArray() << missingDefinition;
    // The binary bytes and the unknown field names still leave no mapped column, so these cases
    // fail at the header check.
    QTest::addRow("definition binary") << "Objekt.imp" << QByteArray("\x00\x01\xff\xfe:\x80", 6) << noColumn;
    QTest::addRow("definition naming no field")
        << "Objekt.imp" << QByteArray("1:O_Nix=Objektnummer\r\n2:Nr=Objektnummer\r\n") << noColumn;
    QTest::addRow("data file missing")
        << "Objekte.asc" << QByteArray("remove")
        << "! Datei %1/Objekte.asc\rist nicht vorhanden!\rDer Datenimport kann nicht ausgeführt werden.";
    QTest::addRow("data file empty") << "Objekte.asc" << QByteArray() << noColumn;
    // The first line is taken as the header, and its quoted values match no mapped column name.
    QTest::addRow("data file without header") << "Objekte.asc" << QByteArray("\"1001\";\"RATHAUS\"\r\n") << noColumn;
}

void TestImportRun::failsWithoutUsableFiles()
{
    QFETCH(QString, file);
    QFETCH(QByteArray, content);
    QFETCH(QString, message);
    // "remove" is a marker for deleting the file, never content to write.
    if (content == "remove")
        QVERIFY(QFile::remove(QDir(m_imex->path()).filePath(file)));
    else
        writeFile(file, content);
    const imex::ImportOutcome outcome = run(imex::ImportKind::Sites);
    QCOMPARE(outcome.status, imex::ImportStatus::Failed);
    QCOMPARE(imex::statusText(outcome.status), "Datenimport ist fehlgeschlagen");
    // Exactly one message is expected, with %1 replaced by the directory path without the trailing
    // slash.
    QCOMPARE(m_prompt.shown, QStringList{message.arg(m_imex->path())});
    QCOMPARE(rows("select count(*) from Objekte"), QStringList({"0"}));
}

void TestImportRun::refusesUnboundedFiles_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<int>("input");
    // Each of the two files is replaced by each of the three kinds of input in turn.
    for (const QString file : {"Objekt.imp", "Objekte.asc"}) {
        QTest::addRow("%s, /dev/zero", qPrintable(file)) << file << int(test::UnboundedInput::Device);
        QTest::addRow("%s, FIFO", qPrintable(file)) << file << int(test::UnboundedInput::Pipe);
        QTest::addRow("%s, oversized", qPrintable(file)) << file << int(test::UnboundedInput::Oversized);
    }
}

void TestImportRun::refusesUnboundedFiles()
{
    QFETCH(QString, file);
    QFETCH(int, input);
    // A stored row shows that a refused file leaves the target table untouched.
    QVERIFY(db::execute("insert into Objekte (O_ID, O_Nr, O_Match) values (1, 9001, 'ALT')", m_db->database()));
    const QString placed = QDir(m_imex->path()).filePath(file);
    // The template file is removed so the unbounded input can take its place.
    QVERIFY(QFile::remove(placed));
    // The size limit of that kind of file is passed to placeUnboundedInput.
    const qint64 limit = file.endsWith(".imp") ? imex::importDefinitionFile().limit : imex::importDataFile().limit;
    const QString path = test::placeUnboundedInput(input, placed, limit);
    // Only the replaced file gets an explicit path; the other is left empty in the request.
    const imex::ImportRequest request{imex::ImportKind::Sites, m_imex->path() + u'/', file.endsWith(".imp") ? path : "",
                                      file.endsWith(".asc") ? path : ""};
    // Called directly instead of through run because the request carries its own path. No answers
    // are queued, since a refusal asks nothing.
    const imex::ImportOutcome outcome = told(imex::runImport(request, m_db->database(), m_prompt, m_progress));
    QCOMPARE(outcome.status, imex::ImportStatus::Failed);
    QCOMPARE(m_prompt.shown.size(), 1);
    QVERIFY2(m_prompt.shown.first().contains(test::refusalOf(input, path)), qPrintable(m_prompt.shown.first()));
    QCOMPARE(rows("select O_ID, O_Nr, O_Match from Objekte"), QStringList({"1|9001|ALT"}));
}

void TestImportRun::refusesNumbersBeyondTheSiteRange_data()
{
    QTest::addColumn<bool>("stop");
    QTest::addColumn<QStringList>("stored");
    QTest::addRow("go on") << false << QStringList{"5", "6"};
    QTest::addRow("stop") << true << QStringList{"5"};
}

void TestImportRun::refusesNumbersBeyondTheSiteRange()
{
    QFETCH(bool, stop);
    QFETCH(QStringList, stored);
    writeLines("Objekt.imp", {"1:O_Nr=Nr"});
    // 1000000 lies beyond the range 0 to 999999 that the message names, while 5 and 6 fit.
    writeLines("Objekte.asc", {"Nr", "5", "1000000", "6"});
    // The first answer accepts the merge question. The second answers the range question asked
    // during the merge: true stops after 5 was stored, false skips the bad line and stores 6 too.
    const imex::ImportOutcome outcome = run(imex::ImportKind::Sites, {true, stop});
    QCOMPARE(outcome.status, stop ? imex::ImportStatus::Cancelled : imex::ImportStatus::Finished);
    QCOMPARE(outcome.transferred, stored.size());
    // The range question is the second message shown, after the merge question.
    QCOMPARE(m_prompt.shown.at(1), "? Beim Import ist ein Fehler aufgetreten:\r1000000 ist kein gültiger Wert für das "
                                   "Feld O_Nr. Der erlaubte Bereich ist 0 bis 999999.\rMöchten Sie den Import "
                                   "abbrechen?");
    QCOMPARE(rows("select O_Nr from Objekte order by O_Nr"), stored);
}

void TestImportRun::valueBeyondItsFieldStopsBeforeTheMerge()
{
    // Each of these numbers was once stored as 0, and all three merged into one record.
    QVERIFY(db::execute("insert into Taetig (T_ID, T_Nr, T_Match) values (1, 0, 'Null')", m_db->database()));
    writeLines("Taetig.imp", {"1:T_Nr=Nr", "2:T_Match=Text"});
    // 99999999999 exceeds a 32-bit integer, 2147483648 is one above its maximum and -2147483649 is
    // one below its minimum.
    writeLines("Taetig.asc", {"Nr;Text", "5;Richtig", "99999999999;Falsch", "2147483648;Falsch", "-2147483649;Falsch"});
    const imex::ImportOutcome outcome = run(imex::ImportKind::Activities);
    // Only the first bad line is reported, and the run ends as cancelled before any merge.
    QCOMPARE(outcome.status, imex::ImportStatus::Cancelled);
    QCOMPARE(outcome.transferred, 0);
    // The third line of the file; no question, since nothing is merged.
    QCOMPARE(m_prompt.shown,
             QStringList{"! Der Datenimport wurde abgebrochen!\rZeile 3: 99999999999 ist kein gültiger "
                         "Wert für das Feld T_Nr. Der erlaubte Bereich ist -2147483648 bis 2147483647."});
    // The stored record with number 0 is unchanged and gained no duplicates.
    QCOMPARE(rows("select T_ID, T_Nr, T_Match from Taetig"), QStringList({"1|0|Null"}));
}

void TestImportRun::tellsWhatTheMergeChanges_data()
{
    QTest::addColumn<QStringList>("data");
    QTest::addColumn<QString>("question");
    QTest::addColumn<bool>("presetNo");
    const QString ask = "Sollen diese Sätze in Ihre Datenbank eingefügt werden?";
    // Stored before each run: 1 "Boden" in group "Innen", 2 "Glas" in "Innen", 3 to 9 "Alt 3" to "Alt 9".
    QTest::addRow("only new records") << QStringList{"20;Neu;X", "21;Neu;X"}
                                      << "Es wurden 2 Datensätze gefunden.\r2 Datensätze werden neu angelegt.\r"
                                         "Kein vorhandener Datensatz wird geändert.\r"
                                             + ask
                                      << false;
    // The empty group of the second line keeps the stored "Innen", so neither record counts as
    // changed.
    QTest::addRow("same values, an empty one keeps the stored")
        << QStringList{"1;Boden;Innen", "2;Glas;"}
        << "Es wurden 2 Datensätze gefunden.\r0 Datensätze werden neu angelegt.\rKein vorhandener Datensatz wird "
           "geändert.\r2 vorhandene Datensätze bleiben unverändert.\r"
               + ask
        << false;
    // A changed record is listed by its number and its stored name "Glas", not by the new
    // "Fenster". Because one changes, the preset becomes No.
    QTest::addRow("one changed by its number and stored name")
        << QStringList{"1;Boden;Innen", "2;Fenster;Innen", "20;Neu;X"}
        << "Es wurden 3 Datensätze gefunden.\r1 Datensatz wird neu angelegt.\r1 vorhandener Datensatz wird "
           "geändert:\r   2 Glas\r1 vorhandener Datensatz bleibt unverändert.\r"
               + ask
        << true;
    // A change to the group alone makes the record count as changed.
    QTest::addRow("a changed group counts")
        << QStringList{"1;Boden;Außen"}
        << "Es wurden 1 Datensätze gefunden.\r0 Datensätze werden neu angelegt.\r1 vorhandener Datensatz wird "
           "geändert:\r   1 Boden\r"
               + ask
        << true;
    // Only the first five changed records are listed, in the order of the file lines, and the
    // other two are counted.
    QTest::addRow("five listed in line order, the rest counted")
        << QStringList{"9;x;", "8;x;", "7;x;", "6;x;", "5;x;", "4;x;", "3;x;"}
        << "Es wurden 7 Datensätze gefunden.\r0 Datensätze werden neu angelegt.\r7 vorhandene Datensätze werden "
           "geändert:\r   9 Alt 9\r   8 Alt 8\r   7 Alt 7\r   6 Alt 6\r   5 Alt 5\r   und 2 weitere\r"
               + ask
        << true;
    // Number 20 appears twice but makes one new record, and each of the two empty numbers makes
    // another, so three are new. Number 2 appears twice but is one changed record.
    QTest::addRow("a key twice is one record, each empty key a new one")
        << QStringList{"20;a;", "20;b;", ";c;", ";d;", "2;x;", "2;y;"}
        << "Es wurden 6 Datensätze gefunden.\r3 Datensätze werden neu angelegt.\r1 vorhandener Datensatz wird "
           "geändert:\r   2 Glas\r"
               + ask
        << true;
}

void TestImportRun::tellsWhatTheMergeChanges()
{
    QFETCH(QStringList, data);
    QFETCH(QString, question);
    QFETCH(bool, presetNo);
    test::executeOrDie("insert into Taetig (T_ID, T_Nr, T_Match, T_Gruppe) values (1, 1, 'Boden', 'Innen'), "
                       "(2, 2, 'Glas', 'Innen')");
    for (int number = 3; number <= 9; ++number)
        test::executeOrDie(
            QStringLiteral("insert into Taetig (T_ID, T_Nr, T_Match) values (%1, %1, 'Alt %1')").arg(number));
    // The whole table is kept so it can be compared after the merge has been declined.
    const QStringList before = rows("select * from Taetig order by T_ID");
    writeLines("Taetig.imp", {"1:T_Nr=Nr", "2:T_Match=Text", "3:T_Gruppe=Gruppe"});
    writeLines("Taetig.asc", QStringList{"Nr;Text;Gruppe"} + data);
    // Answering no leaves the table unchanged, which lets every case inspect the question alone.
    const imex::ImportOutcome outcome = run(imex::ImportKind::Activities, {false});
    QVERIFY(outcome.mergeFailed);
    QCOMPARE(m_prompt.shown.first(), "? " + question);
    QCOMPARE(m_prompt.presets.first(), presetNo ? app::UserPrompt::Preset::No : app::UserPrompt::Preset::Yes);
    QCOMPARE(rows("select * from Taetig order by T_ID"), before);
}

void TestImportRun::keepsWhatWasMergedBeforeCancel()
{
    // Three values while staging, then the first merged row; before the second the user stops.
    m_progress.cancelAfter = 4;
    const imex::ImportOutcome outcome = run(imex::ImportKind::Sites);
    QCOMPARE(outcome.status, imex::ImportStatus::Cancelled);
    // The first merged site is counted and kept although the run was cancelled.
    QCOMPARE(outcome.transferred, 1);
    QCOMPARE(rows("select O_Nr from Objekte"), QStringList({"9001"}));
    // For exactly one record the final text uses the singular form.
    QCOMPARE(m_progress.texts.last(), "Es wurde 1 Datensatz übernommen");
}

void TestImportRun::cancelBeforeReadingImportsNothing()
{
    // Zero makes cancelRequested true before the first value is reported.
    m_progress.cancelAfter = 0;
    const imex::ImportOutcome outcome = run(imex::ImportKind::Sites);
    QCOMPARE(outcome.status, imex::ImportStatus::Cancelled);
    QCOMPARE(imex::statusText(outcome.status), "Datenimport wurde abgebrochen");
    // Only the cancel message appears; no merge question is asked.
    QCOMPARE(m_prompt.shown, QStringList{"! Der Datenimport wurde abgebrochen!"});
    QCOMPARE(rows("select count(*) from Objekte"), QStringList({"0"}));
}

void TestImportRun::unreadableStagingRowLeavesTheTargetAsItWas()
{
    // The staging rows seen through a view whose second row fails while it is read (an integer overflow).
    const db::TableDef sites = *db::tableDef(QStringLiteral("Objekte"));
    QVERIFY(imex::createStagingTable(sites, m_db->database()).ok());
    // The real staging table is renamed so that a view can take the name Temp that the merge
    // reads.
    test::executeOrDie("ALTER TABLE Temp RENAME TO Staged");
    test::executeOrDie("INSERT INTO Staged (O_ID, O_Nr, O_Match) VALUES (1, 1001, 'Erstes'), (2, 1002, 'Zweites')");
    QStringList columns;
    // Every field passes through unchanged except O_Match on row 2. There SQLite's abs of the
    // smallest 64-bit integer raises an error while the row is read; the literal is written as
    // minus one to stay within range.
    for (const db::FieldDef &field : sites.fields)
        columns << (field.name == "O_Match" ? "CASE WHEN O_ID = 2 THEN abs(-9223372036854775807 - 1) ELSE O_Match END "
                                              "AS O_Match"
                                            : field.name);
    test::executeOrDie("CREATE VIEW Temp AS SELECT " + columns.join(',') + " FROM Staged");

    // Yes accepts the merge question, so reading the staged rows actually starts.
    m_prompt.answers.enqueue(true);
    // The merge is called alone, so the prepared view is read instead of newly staged rows.
    const app::Result<imex::MergeOutcome> outcome =
        imex::mergeStagedRows(imex::ImportKind::Sites, m_db->database(), m_prompt, m_progress);
    QVERIFY(!outcome);
    QVERIFY2(outcome.errorText().contains("integer overflow"), qPrintable(outcome.errorText()));
    // Not even the readable first row is kept in the target.
    QCOMPARE(rows("select count(*) from Objekte"), QStringList({"0"}));
}

void TestImportRun::survivesMalformedData()
{
    writeLines("Objekt.imp", {"1:O_Nr=Nr", "2:O_Match=Match", "3:O_Name1=Name"});
    QByteArray data = "Nr;Match;Name\r\n"
                      "1;kurz\r\n"                   // fewer fields than the header
                      "2;a;b;c;d;e\r\n"              // more
                      "\r\n"                         // an empty line is no record
                      "4;\x01\x02\xff\xfe\x7f;bin;"; // control and binary bytes
    // A NUL byte ends the binary line.
    data += QByteArray(1, '\0') + "\r\n";
    // A 100000-character match value on one line.
    data += "5;" + QByteArray(100000, 'x') + ";lang\r\n";
    writeFile("Objekte.asc", data);
    const imex::ImportOutcome outcome = run(imex::ImportKind::Sites);
    QCOMPARE(outcome.status, imex::ImportStatus::Finished);
    QCOMPARE(outcome.transferred, 4);
    // The short line leaves Name null, and the long line keeps 40 characters of O_Match. The empty
    // line is not counted, so four of the five lines become records.
    QCOMPARE(rows("select O_Nr, length(O_Match), O_Name1 from Objekte order by O_ID"),
             QStringList({"1|4|-", "2|1|b", "4|5|bin", "5|40|lang"}));
}

void TestImportRun::readsUtf8DataFiles()
{
    writeLines("Taetig.imp", {"1:T_Nr=Nr", "2:T_Match=Text"});
    // The data file starts with the UTF-8 byte order mark and ends with a bare LF, unlike the
    // Windows-1252 CRLF files from writeLines.
    writeFile("Taetig.asc", "\xEF\xBB\xBFNr;Text\r\n7;Gr\xC3\xBC\x6E\x66l\xC3\xA4\x63he\n");
    QCOMPARE(run(imex::ImportKind::Activities).transferred, 1);
    // The text is read as UTF-8 and stored as shown.
    QCOMPARE(rows("select T_Nr, T_Match from Taetig"), QStringList({"7|Grünfläche"}));
}

// Runs the tests without a GUI application. The moc include is needed because the Q_OBJECT class
// is defined in this source file.
QTEST_GUILESS_MAIN(TestImportRun)
#include "TestImportRun.moc"
