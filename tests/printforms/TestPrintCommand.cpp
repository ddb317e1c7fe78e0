/*
 * Runs the print command of the command-line tool as a child process against a client folder built
 * fresh for every test, and checks its three outputs: the JSON model of a form, the tab-separated
 * layout and a PDF file. init creates a data store with two banks, a company header, two sites,
 * one activity and one staff member, plus an empty forms folder that single tests fill. The print
 * helper prepends the root and the print verb and keeps only the last error line, so each expected
 * message is compared whole. Exit code 0 means printed, 1 a failure at run time and 2 a wrong
 * call.
 */
#include "db/Database.h"
#include "support/CliRun.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

using namespace tekvora;

/// tekvora-cli print over the bank list and the master-data lists of a fresh client.
class TestPrintCommand : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void modelOfTheAppliedForm();
    void layoutOfTheBankList();
    void writesPdf();
    void unreadableFormPrintsTheBuiltInLayout();
    void wrongCalls_data();
    void wrongCalls();
    void missingStoreFails();
    void listsByTheirNames_data();
    void listsByTheirNames();
    void nothingToPrint();

private:
    // Replaced in every init, so each test gets its own folder; the previous QTemporaryDir is
    // destroyed at that point and removes its files.
    std::unique_ptr<QTemporaryDir> m_root;
};

namespace {

using Run = test::CliRun;

// Each call starts a new process, so no state of one call reaches the next except what it wrote
// into the folder.
Run print(const QString &root, const QStringList &args)
{
    Run run = test::runCli(QStringList{"--root", root, "print"} + args);
    // Only the command's own last line: Qt may warn about the session before it.
    const QStringList errLines = run.err.split('\n', Qt::SkipEmptyParts);
    // value() of index -1 gives an empty string when stderr stayed empty, so tests expecting no
    // message can compare against an empty QString.
    run.err = errLines.value(errLines.size() - 1);
    return run;
}

// QVERIFY inside a void helper returns only from this helper on failure, so the calling test goes
// on and fails later at its own checks.
void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

} // namespace

void TestPrintCommand::init()
{
    m_root = std::make_unique<QTemporaryDir>();
    // Data0001 receives the database; QRFD0001 is the folder the form files are read from, as the
    // form tests place ORM45001.QFD there.
    QVERIFY(QDir(m_root->path()).mkpath("Data0001"));
    QVERIFY(QDir(m_root->path()).mkpath("QRFD0001"));
    const QString connection = "print-command";
    // The connection is opened only to fill the rows and is closed again before any test runs the
    // command.
    QVERIFY(db::createDatabase(connection, m_root->filePath("Data0001")).ok());
    {
        // The query lives in its own block so it is destroyed before the connection is closed.
        QSqlQuery query(db::database(connection));
        // Entered out of alphabetical order: the list keeps the order of entry.
        QVERIFY(query.exec("INSERT INTO Banken (BankName, BankBLZ) VALUES ('Volksbank Zell', '66290000')"));
        QVERIFY(query.exec("INSERT INTO Banken (BankName, BankBLZ) VALUES ('Sparkasse Aachen', '39050000')"));
        // No WHERE clause: every company record gets this header, which the bank list prints as
        // its first text.
        QVERIFY(query.exec("UPDATE Firmen SET F_REListenKopf = 'Gebäudereinigung Muster GmbH'"));
        // Both sites are selected; site 7 is active and site 8 inactive, so the default site list
        // prints one barcode and --mode 0 prints both.
        QVERIFY(query.exec("INSERT INTO Objekte (O_ID, O_Nr, O_Match, O_Selected, O_Aktiv) VALUES "
                           "(1, 7, 'Rathaus', 1, 1), (2, 8, 'Alte Schule', 1, 0)"));
        // Links activity number 3 to site 7 by site ID and site number, which site-activities
        // --site 7 and all-site-activities print as activity 3.
        QVERIFY(query.exec("INSERT INTO OTaetNeu (TS_ID, TS_ObjID, TS_Objekt, TS_Taetigkeit) VALUES (1, 1, 7, 3)"));
        QVERIFY(query.exec("INSERT INTO Taetig (T_ID, T_Nr, T_Match, T_Druckabschnitt) VALUES (1, 3, 'Fenster', 0)"));
        // Staff number 12 is what the staff list prints as a barcode and the staff labels as a
        // plain number.
        QVERIFY(query.exec("INSERT INTO Personal (P_ID, P_Nr, P_Match, P_Aktiv) VALUES (1, 12, 'Kraft', 1)"));
    }
    db::closeDatabase(connection);
}

void TestPrintCommand::modelOfTheAppliedForm()
{
    // The form's first line carries the print options, then page settings, then elements separated
    // by ---- lines, each a name followed by property lines; the label before any band and the
    // label after the summary band test where read elements are attached.
    writeFile(
        m_root->filePath("QRFD0001/ORM45001.QFD"),
        "OPTIONS:PRINDEX=7;OBINFIRST=2;OBINNEXT=1;\r\nFormBorderleft=38\r\nFORMPAPERLEN=0\r\n"
        "QRLabelEnde\r\nCaption=vorher\r\n----\r\nSummaryBand1\r\n----\r\nQRLabelBLZ\r\nFontStyle=[Underline]\r\n");
    // --model prints the report as one JSON object on stdout, which is parsed whole.
    const Run run = print(m_root->path(), {"TQRBankList1", "--form", "45001", "--model"});
    QCOMPARE(run.exitCode, 0);
    const QJsonObject model = QJsonDocument::fromJson(run.out.toUtf8()).object();
    QCOMPARE(model.value("report").toString(), QString("TQRBankList1"));
    // The margins stay at 10 mm on every side even though the file sets a left border, and
    // FORMPAPERLEN=0 yields no custom paper and a null length.
    QCOMPARE(model.value("margins_mm").toObject(),
             QJsonObject({{"left", 10}, {"top", 10}, {"right", 10}, {"bottom", 10}}));
    QCOMPARE(model.value("paper").toObject(), QJsonObject({{"custom", false}, {"length_mm", QJsonValue()}}));
    // PRINDEX, OBINFIRST and OBINNEXT from the options line appear as printer, bin_first and
    // bin_next.
    QCOMPARE(model.value("options").toObject(), QJsonObject({{"printer", 7}, {"bin_first", 2}, {"bin_next", 1}}));

    // Indexed by name so each element is found regardless of its place in the array; a name
    // occurring twice would keep its last entry.
    QHash<QString, QJsonObject> elements;
    for (const QJsonValue &value : model.value("elements").toArray())
        elements.insert(value.toObject().value("name").toString(), value.toObject());
    const QJsonObject band = elements.value("SummaryBand1");
    QCOMPARE(band.value("kind").toString(), QString("band"));
    QCOMPARE(band.value("band_type").toString(), QString("plain"));
    QCOMPARE(band.value("parent").toString(), QString("TQRBankList1"));
    // QJsonObject keys come sorted, so these lists are alphabetical; the band lists its built-in
    // props although the form file set none for it.
    QCOMPARE(band.value("props").toObject().keys(),
             QStringList({"DrawBottom", "DrawLeft", "DrawRight", "DrawTop", "Enabled", "FrameColor", "FrameLineWidth",
                          "FrameStyle", "Height", "Left", "Top", "Width"}));
    // Read before any band: off the report; read after the summary band: moved onto it.
    QVERIFY(elements.value("QRLabelEnde").value("parent").isNull());
    QCOMPARE(elements.value("QRLabelEnde").value("props").toObject().value("Caption").toString(), QString("vorher"));
    const QJsonObject label = elements.value("QRLabelBLZ");
    QCOMPARE(label.value("kind").toString(), QString("text_label"));
    QCOMPARE(label.value("parent").toString(), QString("SummaryBand1"));
    // Only bands carry band_type; a label has no such key at all.
    QVERIFY(!label.contains("band_type"));
    const QJsonObject props = label.value("props").toObject();
    QCOMPARE(props.value("FontStyle").toString(), QString("[Underline]"));
    // Alignment is not in the form file, so its value is the built-in default while FontStyle
    // comes from the file.
    QCOMPARE(props.value("Alignment").toString(), QString("taLeftJustify"));
    QCOMPARE(props.keys(), QStringList({"Alignment", "Caption",   "Color",      "DrawBottom",     "DrawLeft",
                                        "DrawRight", "DrawTop",   "Enabled",    "FontColor",      "FontName",
                                        "FontSize",  "FontStyle", "FrameColor", "FrameLineWidth", "FrameStyle",
                                        "Height",    "Left",      "Top",        "Transparent",    "Width"}));
    // An element the form file does not mention still comes from the built-in layout; an absent or
    // empty Mask both read as an empty string here.
    QCOMPARE(elements.value("QRDBTextBLZ").value("props").toObject().value("Mask").toString(), QString());
    QCOMPARE(elements.value("QRDBRichTextKopf").value("kind").toString(), QString("rich_text_field"));
    QCOMPARE(elements.value("QRSysDataSeite").value("kind").toString(), QString("system_data"));
}

void TestPrintCommand::layoutOfTheBankList()
{
    // The report name is given in lower case and still found, so names match without regard to
    // case.
    const Run run = print(m_root->path(), {"tqrbanklist1", "--layout"});
    QCOMPARE(run.exitCode, 0);
    QStringList texts;
    for (const QString &line : run.out.split('\n', Qt::SkipEmptyParts)) {
        const QStringList fields = line.split('\t');
        // Every layout line has eight tab-separated fields: the page number first, the element
        // name second and the printed text last; with this data all of it fits on page 1.
        QCOMPARE(fields.size(), 8);
        QCOMPARE(fields.first(), QString("1"));
        // The print date is skipped because its text changes from day to day; elements without
        // text are skipped too.
        if (!fields.last().isEmpty() && fields.at(1) != "QRLabelDruckdatum")
            texts << fields.last();
    }
    // Header, title, column heads and page label come first, then the page number, the bank rows
    // in entry order and the end label.
    QCOMPARE(texts,
             QStringList({"Gebäudereinigung Muster GmbH", "Banken", "Datum:", "Bankleitzahl", "Name der Bank", "Seite",
                          "1", "66290000", "Volksbank Zell", "39050000", "Sparkasse Aachen", "Ende der Liste"}));
}

void TestPrintCommand::writesPdf()
{
    const QString pdf = m_root->filePath("Banken.pdf");
    const Run run = print(m_root->path(), {"TQRBankList1", "--pdf", pdf});
    QCOMPARE(run.exitCode, 0);
    QFile file(pdf);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QVERIFY(file.readAll().startsWith("%PDF-"));
    // A file in a folder that does not exist cannot be written, which counts as a run-time failure
    // with exit code 1, not as a wrong call.
    const Run refused = print(m_root->path(), {"TQRBankList1", "--pdf", m_root->filePath("kein/Banken.pdf")});
    QCOMPARE(refused.exitCode, 1);
    QCOMPARE(refused.err.trimmed(),
             "Die PDF-Datei " + m_root->filePath("kein/Banken.pdf") + " kann nicht geschrieben werden!");
}

void TestPrintCommand::unreadableFormPrintsTheBuiltInLayout()
{
    // ORM45002.QFD does not exist: the user form cannot be read, the built-in layout prints.
    const Run run = print(m_root->path(), {"TQRBankList1", "--form", "45002", "--layout"});
    QCOMPARE(run.exitCode, 0);
    // The notice is the last stderr line and the run still ends with exit code 0.
    QCOMPARE(run.err, QString("Voreinstellungen werden verwendet"));
    // The layout begins with the built-in page header band, as no user form was applied.
    QVERIFY(run.out.startsWith("1\tPageHeaderBand1\tband\t"));
    QVERIFY(run.out.contains("\tVolksbank Zell\n"));
}

void TestPrintCommand::wrongCalls_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("message");

    // Each row pairs the arguments with the message expected before the help hint.
    QTest::addRow("no report") << QStringList{"--layout"} << "Welcher Bericht?";
    QTest::addRow("unknown report") << QStringList{"TQRGibtsNicht", "--layout"} << "Unbekannter Bericht: TQRGibtsNicht";
    QTest::addRow("no output") << QStringList{"TQRBankList1"} << "--pdf, --layout oder --model angeben.";
    QTest::addRow("two outputs") << QStringList{"TQRBankList1", "--layout", "--model"}
                                 << "Nur eine der Ausgaben --pdf, --layout oder --model angeben.";
    QTest::addRow("form of another report") << QStringList{"TQRBankList1", "--form", "15001", "--layout"}
                                            << "Das Formular 15001 gehört nicht zum Bericht TQRBankList1.";
    // A form number that is not a number gets the same message as a form of another report.
    QTest::addRow("form not a number") << QStringList{"TQRBankList1", "--form", "x", "--layout"}
                                       << "Das Formular x gehört nicht zum Bericht TQRBankList1.";
    // --site belongs to site-activities; a report that does not take it rejects it as unknown.
    QTest::addRow("argument the report does not take")
        << QStringList{"TQRBankList1", "--site", "1", "--layout"} << "Unbekanntes Argument: --site";
    QTest::addRow("pdf without file") << QStringList{"TQRBankList1", "--pdf"} << "--pdf braucht einen Wert.";
    // labels alone is taken as a report name, and no report of that name exists.
    QTest::addRow("labels of nothing") << QStringList{"labels", "--layout"} << "Unbekannter Bericht: labels";
    QTest::addRow("landscape of another list")
        << QStringList{"sites", "--landscape", "--layout"} << "Unbekanntes Argument: --landscape";
    // With a list named, the labels command resolves to the TQRLabels report, and form 15300 is
    // not one of its forms.
    QTest::addRow("form of another label sheet") << QStringList{"labels", "staff", "--form", "15300", "--layout"}
                                                 << "Das Formular 15300 gehört nicht zum Bericht TQRLabels.";
}

void TestPrintCommand::wrongCalls()
{
    QFETCH(QStringList, args);
    QFETCH(QString, message);

    const Run run = print(m_root->path(), args);
    // Wrong calls end with exit code 2 and the message followed by the help hint.
    QCOMPARE(run.exitCode, 2);
    QCOMPARE(run.err.trimmed(), message + " (tekvora-cli print --help)");
}

void TestPrintCommand::missingStoreFails()
{
    // An empty root has no Data0001 folder, so the store cannot be opened: exit code 1, nothing on
    // stdout, some message on stderr.
    QTemporaryDir empty;
    const Run run = print(empty.path(), {"TQRBankList1", "--layout"});
    QCOMPARE(run.exitCode, 1);
    QVERIFY(run.out.isEmpty());
    QVERIFY(!run.err.isEmpty());
}

void TestPrintCommand::listsByTheirNames_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("element");
    QTest::addColumn<QStringList>("texts");

    // element names the layout element whose texts are collected, texts gives them in printed
    // order; an empty list means that element prints nothing.
    QTest::addRow("sites, active by default") << QStringList{"sites"} << "QRDBTextBarcode" << QStringList{"!ON7!"};
    QTest::addRow("sites of a filter mode")
        << QStringList{"sites", "--mode", "0"} << "QRDBTextBarcode" << QStringList{"!ON7!", "!ON8!"};
    QTest::addRow("one site's activities")
        << QStringList{"site-activities", "--site", "7"} << "QRDBTextBarcode" << QStringList{"!TN3!"};
    // --landscape selects the check list wherever it stands among the arguments, before or after
    // --site.
    QTest::addRow("the check list") << QStringList{"site-activities", "--landscape", "--site", "7"} << "QRLabelErledigt"
                                    << QStringList{"Erledigt am"};
    QTest::addRow("the check list, flag last")
        << QStringList{"site-activities", "--site", "7", "--landscape"} << "QRLabelTitel"
        << QStringList{"Tätigkeiten-Liste zu Objekt-Nr. 7--Rathaus"};
    QTest::addRow("all sites' activities") << QStringList{"all-site-activities"} << "QRDBTextTNr" << QStringList{"3"};
    QTest::addRow("staff") << QStringList{"staff"} << "QRDBTextBarcode" << QStringList{"!MA12!"};
    // With the data of init the activities list prints no barcode row at all.
    QTest::addRow("activities, none marked") << QStringList{"activities"} << "QRDBTextBarcode" << QStringList{};
    QTest::addRow("company") << QStringList{"company"} << "QRLabelEnde" << QStringList{"Ende der Liste"};
    QTest::addRow("banks") << QStringList{"banks"} << "QRDBTextBLZ" << QStringList{"66290000", "39050000"};
    // With --mode 2 only site 8, the inactive one, appears on the site labels.
    QTest::addRow("site labels") << QStringList{"labels", "sites", "--mode", "2"} << "QRDBTextField3"
                                 << QStringList{"!ON8!"};
    QTest::addRow("labels of a site's activities")
        << QStringList{"labels", "site-activities", "--site", "7"} << "QRDBTextField3" << QStringList{"!TN3!"};
    QTest::addRow("staff labels") << QStringList{"labels", "staff"} << "QRDBTextField1" << QStringList{"12"};
    // The report class name works in place of a list name; --mode 3 prints both sites.
    QTest::addRow("by class name") << QStringList{"TQRObjList01", "--mode", "3"} << "QRDBTextNr"
                                   << QStringList{"7", "8"};
}

void TestPrintCommand::listsByTheirNames()
{
    QFETCH(QStringList, args);
    QFETCH(QString, element);
    QFETCH(QStringList, texts);
    // --layout is appended to every row so each list prints as text lines instead of a PDF.
    const Run run = print(m_root->path(), args + QStringList{"--layout"});
    QCOMPARE(run.exitCode, 0);
    QStringList printed;
    for (const QString &line : run.out.split('\n', Qt::SkipEmptyParts))
        if (line.section('\t', 1, 1) == element)
            printed << line.section('\t', 7);
    QCOMPARE(printed, texts);
}

void TestPrintCommand::nothingToPrint()
{
    // No activity is selected, so there is nothing for the labels: exit code 1 and no PDF file is
    // created.
    const Run run = print(m_root->path(), {"labels", "activities", "--pdf", m_root->filePath("leer.pdf")});
    QCOMPARE(run.exitCode, 1);
    QCOMPARE(run.err, QString("Keine Datensätze gewählt"));
    QVERIFY(!QFile::exists(m_root->filePath("leer.pdf")));
    // A site number not in the store is a run-time failure with exit code 1, not a wrong call.
    const Run unknown = print(m_root->path(), {"site-activities", "--site", "4711", "--layout"});
    QCOMPARE(unknown.exitCode, 1);
    QCOMPARE(unknown.err, QString("Es gibt kein Objekt mit der Nummer 4711."));
}

QTEST_GUILESS_MAIN(TestPrintCommand)
#include "TestPrintCommand.moc"
