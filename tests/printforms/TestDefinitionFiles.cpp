/*
 * Qt Test cases for report definition files. applyDefinition reads lines into a Report, and
 * applyDefinitionFile reads a whole file. definitionLines and writeDefinitionFile produce the
 * text, and reportModelJson turns a report into JSON so two reports can be compared. Every case
 * starts from definitionFixture, so elements a file does not name keep known values. Data-driven
 * cases pair a _data slot with a slot of the same name that fetches each row. Files go into a
 * QTemporaryDir that is removed when the case ends.
 */
#include "DefinitionFixture.h"
#include "support/PresetPrompt.h"
#include "support/UnboundedInput.h"
#include "printforms/DefinitionReader.h"
#include "printforms/DefinitionWriter.h"
#include "printforms/FormIds.h"
#include "printforms/PrintFormsTexts.h"
#include "printforms/ReportModelJson.h"
#include "report/ReportLayout.h"

#include <QFile>
#include <QJsonDocument>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>

using namespace tekvora;
using report::Element;
using report::Report;

/// Definition files: how they are read into a report and written from it.
class TestDefinitionFiles : public QObject
{
    Q_OBJECT

private slots:
    void readsPageSettings_data();
    void readsPageSettings();
    void choosesThePrinterOfTheOptions_data();
    void choosesThePrinterOfTheOptions();
    void readsValues_data();
    void readsValues();
    void blocksWithoutSeparatorLoseEverySecondElement();
    void elementsFollowTheLastBandRead();
    void blockEndsAtAKeyOfAnotherKind();
    void unreadableFileKeepsTheBuiltInLayout_data();
    void unreadableFileKeepsTheBuiltInLayout();
    void writesInTheDesignersOrder();
    void writtenFileReadsBackTheSame();
    void badFilesNeverBreakTheReport_data();
    void badFilesNeverBreakTheReport();
    void namesFormFiles();
};

namespace {

// Each call applies the lines to a new fixture, so an assertion sees only what these lines
// changed.
Report readInto(const QStringList &lines)
{
    Report report = test::definitionFixture();
    printforms::applyDefinition(report, lines);
    return report;
}

// Forty dashes close an element block. The writer puts one after every band and element, and fifty
// '=' after the page header lines.
QString blockEnd()
{
    return QString(40, u'-');
}

} // namespace

void TestDefinitionFiles::readsPageSettings_data()
{
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QList<double>>("margins");
    QTest::addColumn<double>("paperLength");

    // Margins a row does not set keep the fixture's 10 mm on each side.
    const QList<double> builtIn{10, 10, 10, 10};
    // Margins are read as pixels at 3.8 per millimetre: 38 gives 10, 19 gives 5, 57 gives 15, and
    // 76 gives 20. Key case and spaces around the value do not matter.
    QTest::addRow("a left margin of 38 pixels is 10 mm")
        << QStringList{"FormBorderleft=38", "FormBordertop=19", "FormBorderright=57", "FORMBORDERBOTTOM= 76 "}
        << QList<double>{10, 5, 15, 20} << 0.0;
    // "zehn" is not a number, so the left margin becomes 0, and an unknown FormBorder key changes
    // no margin.
    QTest::addRow("an unreadable margin counts 0, other border keys nothing")
        << QStringList{"FormBorderleft=zehn", "FormBorderMitte=99"} << QList<double>{0, 10, 10, 10} << 0.0;
    // A paper length of 0 or less leaves customPaper off, and the page stays 210 by 297 mm.
    QTest::addRow("paper length 0 keeps the paper") << QStringList{"FORMPAPERLEN=0"} << builtIn << 0.0;
    QTest::addRow("paper length with a comma") << QStringList{"FormPaperLen=150,5"} << builtIn << 150.5;
    QTest::addRow("paper length with a point") << QStringList{"FORMPAPERLEN=99.25"} << builtIn << 99.25;
    QTest::addRow("a negative paper length keeps the paper") << QStringList{"FORMPAPERLEN=-10"} << builtIn << 0.0;
}

void TestDefinitionFiles::readsPageSettings()
{
    QFETCH(QStringList, lines);
    QFETCH(QList<double>, margins);
    QFETCH(double, paperLength);

    const Report report = readInto(lines);
    const report::PageSetup &page = report.page();
    QCOMPARE((QList<double>{page.leftMm, page.topMm, page.rightMm, page.bottomMm}), margins);
    QCOMPARE(page.customPaper, paperLength != 0);
    QCOMPARE(page.paperLengthMm, paperLength);
    if (paperLength == 0)
        QCOMPARE(page.paperSizeMm(), QSizeF(210, 297));
}

void TestDefinitionFiles::choosesThePrinterOfTheOptions_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<QList<int>>("options");
    QTest::addColumn<int>("printerOfThree");

    // The last column is installedPrinterPosition with three installed printers. Index 7 lies
    // beyond them and a negative index is below them, so both give -1, the default printer.
    QTest::addRow("printer 7 on three printers is the default printer, bin 2")
        << "OPTIONS:PRINDEX=7;OBINFIRST=2;OBINNEXT=3;" << QList<int>{7, 2, 3} << -1;
    QTest::addRow("the second of three, without the last semicolon")
        << "OPTIONS:PRINDEX=1;OBINFIRST=4" << QList<int>{1, 4, 0} << 1;
    QTest::addRow("unknown names and pieces without = are passed over")
        << "Options:prindex=2;FOO=1;OBINNEXT;obinfirst=x" << QList<int>{2, 0, 0} << 2;
    QTest::addRow("a negative printer is the default printer") << "OPTIONS:PRINDEX=-5" << QList<int>{-5, 0, 0} << -1;
    // A file with no OPTIONS line resets the printer to -1 and both bins to 0, overwriting the 2
    // and 9 set in the test.
    QTest::addRow("a file without options resets them") << "FRMTITLE:x" << QList<int>{-1, 0, 0} << -1;
}

void TestDefinitionFiles::choosesThePrinterOfTheOptions()
{
    QFETCH(QString, line);
    QFETCH(QList<int>, options);
    QFETCH(int, printerOfThree);

    Report report = test::definitionFixture();
    // Values that differ from the reset ones are set first, so a reset is visible in the
    // comparison.
    report.page().printer = 2;
    report.page().binFirst = report.page().binNext = 9;
    printforms::applyDefinition(report, {line});
    const report::PageSetup &page = report.page();
    QCOMPARE((QList<int>{page.printer, page.binFirst, page.binNext}), options);
    QCOMPARE(report::installedPrinterPosition(page.printer, 3), printerOfThree);
}

void TestDefinitionFiles::readsValues_data()
{
    QTest::addColumn<QString>("element");
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("property");
    QTest::addColumn<QVariant>("value");

    // Each row names an element, one definition line, and a key into the property table built in
    // readsValues.
    QTest::addRow("font style []") << "QRLabelKopf"
                                   << "FontStyle=[]"
                                   << "bold,italic,underline,strikeOut" << QVariant("false,false,false,false");
    QTest::addRow("font style [Underline]") << "QRLabelKopf"
                                            << "FontStyle=[Underline]"
                                            << "bold,italic,underline,strikeOut" << QVariant("false,false,true,false");
    QTest::addRow("font style bold, italic") << "QRLabelKopf"
                                             << "FONTSTYLE=bold, italic"
                                             << "bold,italic,underline,strikeOut" << QVariant("true,true,false,false");
    // Only the first = splits key from value, and a caption keeps its spaces.
    QTest::addRow("a caption keeps everything after the first =") << "QRLabelKopf"
                                                                  << "Caption= Summe = 3 "
                                                                  << "caption" << QVariant(" Summe = 3 ");
    QTest::addRow("font name and mask as written") << "QRDBTextNr"
                                                   << "MASK= #,##0.00"
                                                   << "mask" << QVariant(" #,##0.00");
    QTest::addRow("truth values read TRUE in any case") << "QRLabelKopf"
                                                        << "Transparent= True "
                                                        << "transparent" << QVariant(true);
    QTest::addRow("anything else is false") << "QRLabelKopf"
                                            << "Transparent=yes"
                                            << "transparent" << QVariant(false);
    QTest::addRow("numbers trimmed") << "QRLabelKopf"
                                     << "Left= 42 "
                                     << "left" << QVariant(42);
    QTest::addRow("negative numbers") << "QRLabelKopf"
                                      << "Top=-7"
                                      << "top" << QVariant(-7);
    // 12.5 is not an integer, so the width reads as 0.
    QTest::addRow("an unreadable number counts 0") << "QRLabelKopf"
                                                   << "Width=12.5"
                                                   << "width" << QVariant(0);
    // 99999999999 does not fit in an int, so the height reads as 0.
    QTest::addRow("a number too large counts 0") << "QRLabelKopf"
                                                 << "Height=99999999999"
                                                 << "height" << QVariant(0);
    QTest::addRow("colour") << "QRLabelKopf"
                            << "Color=-16777201"
                            << "color" << QVariant(-16777201);
    // Alignments are compared as their integer values; the right-alignment name gives 1, and the
    // unknown name "links" gives 2.
    QTest::addRow("right alignment") << "QRLabelKopf"
                                     << "Alignment=taRightJustify"
                                     << "alignment" << QVariant(1);
    QTest::addRow("an unknown alignment centres") << "QRLabelKopf"
                                                  << "Alignment=links"
                                                  << "alignment" << QVariant(2);
    // Frame style names are matched without regard to case; psWavy is unknown and gives 0.
    QTest::addRow("frame style by name") << "DetailBand1"
                                         << "FrameStyle=PSDASHDOT"
                                         << "frameStyle" << QVariant(3);
    QTest::addRow("an unknown frame style is solid") << "DetailBand1"
                                                     << "FrameStyle=psWavy"
                                                     << "frameStyle" << QVariant(0);
    QTest::addRow("image centre") << "QRImage1"
                                  << "Center=true"
                                  << "center" << QVariant(true);
    QTest::addRow("disabled") << "QRSysData1"
                              << "Enabled=false"
                              << "enabled" << QVariant(false);
}

void TestDefinitionFiles::readsValues()
{
    QFETCH(QString, element);
    QFETCH(QString, line);
    QFETCH(QString, property);
    QFETCH(QVariant, value);

    Report report = test::definitionFixture();
    // Bold and transparent are switched on first, so rows that read "[]" or "yes" prove the value
    // was really cleared and not just left at a default.
    report.find("QRLabelKopf")->font.style.bold = true;
    report.find("QRLabelKopf")->transparent = true;
    // The element block is placed after a band name and a block end, so it is read as the tests'
    // first element inside a band.
    printforms::applyDefinition(report, {"PageHeaderBand1", blockEnd(), element, line, blockEnd()});
    const Element &read = *report.find(element);
    // Each property becomes one QVariant. The four font-style flags are joined into one comma
    // string, so a single row can check them all.
    const QHash<QString, QVariant> properties{
        {"bold,italic,underline,strikeOut",
         QStringList{read.font.style.bold ? "true" : "false", read.font.style.italic ? "true" : "false",
                     read.font.style.underline ? "true" : "false", read.font.style.strikeOut ? "true" : "false"}
             .join(u',')},
        {"caption", read.caption},
        {"mask", read.mask},
        {"transparent", read.transparent},
        {"left", read.left},
        {"top", read.top},
        {"width", read.width},
        {"height", read.height},
        {"color", read.color},
        {"alignment", int(read.alignment)},
        {"frameStyle", int(read.frame.style)},
        {"center", read.center},
        {"enabled", read.enabled},
    };
    QCOMPARE(properties.value(property), value);
}

void TestDefinitionFiles::blocksWithoutSeparatorLoseEverySecondElement()
{
    // Without a block end between elements, only every second block is applied. QRDBTextNr and
    // QRSysData1 take their Left values, while QRDBTextName and QRExpr1 keep the fixture's 90 and
    // 500.
    const Report report = readInto({"DetailBand1", blockEnd(), "QRDBTextNr", "Left=11", "QRDBTextName", "Left=22",
                                    "QRSysData1", "Left=33", "QRExpr1", "Left=44", blockEnd()});
    QCOMPARE(report.find("QRDBTextNr")->left, 11);
    QCOMPARE(report.find("QRDBTextName")->left, 90);
    QCOMPARE(report.find("QRSysData1")->left, 33);
    QCOMPARE(report.find("QRExpr1")->left, 500);
}

void TestDefinitionFiles::elementsFollowTheLastBandRead()
{
    const Report report =
        readInto({"QRLabelEnde", "Left=7", blockEnd(), QString(50, u'='), "SummaryBand1", "Parent=TQRTest", blockEnd(),
                  "QRDBTextNr", "Parent=DetailBand1", "Left=3", blockEnd(), "QRSubDetail1", blockEnd(), "QRImage1"});
    // Read before any band: taken off the report, its properties still read.
    QCOMPARE(report.find("QRLabelEnde")->parent, QString());
    QCOMPARE(report.find("QRLabelEnde")->left, 7);
    // After the summary band: moved onto it, whatever its Parent line says.
    QCOMPARE(report.find("QRDBTextNr")->parent, QString("SummaryBand1"));
    QCOMPARE(report.find("QRDBTextNr")->left, 3);
    // A name on the last line gets its container.
    QCOMPARE(report.find("QRImage1")->parent, QString("QRSubDetail1"));
    // Bands belong to the report; elements not in the file stay where they were.
    QCOMPARE(report.find("SummaryBand1")->parent, QString("TQRTest"));
    QCOMPARE(report.find("QRDBTextName")->parent, QString("DetailBand1"));

    // An element taken off the report does not print.
    Report printed = readInto({"QRLabelEnde"});
    report::ReportLayout layout(printed);
    layout.finish();
    for (const report::PlacedItem &item : layout.page(0).items)
        QVERIFY(printed.elements().at(item.element).name != "QRLabelEnde");
}

void TestDefinitionFiles::blockEndsAtAKeyOfAnotherKind()
{
    // An image has no caption: "Caption=" ends its block and is passed over, so "QRLabelKopf" two
    // lines on is read as a name again; "Left=5" after the passed-over line is no element.
    const Report report =
        readInto({"PageHeaderBand1", blockEnd(), "QRImage1", "Stretch=true", "Caption=x", "Left=5", "QRLabelKopf",
                  "Caption=neu", "QRShape1", "Left=1", blockEnd(), "NoSuchElement", "Left=9", blockEnd()});
    // Stretch comes before the foreign key and is applied. Left=5 comes after it and is not, so
    // the image keeps its left of 300.
    QVERIFY(report.find("QRImage1")->stretch);
    QCOMPARE(report.find("QRImage1")->left, 300);
    QCOMPARE(report.find("QRLabelKopf")->caption, QString("neu"));
    // QRShape1's Left=1 is not applied, and the shape stays under QRSubDetail1. An unknown name
    // such as NoSuchElement is passed over without failing the read.
    QCOMPARE(report.find("QRShape1")->left, 600);
    QCOMPARE(report.find("QRShape1")->parent, QString("QRSubDetail1"));
}

void TestDefinitionFiles::unreadableFileKeepsTheBuiltInLayout_data()
{
    // Adds the shared rows of unreadable inputs from UnboundedInput, plus -1 for a file that does
    // not exist.
    test::addUnboundedInputRows();
    QTest::addRow("missing") << -1;
}

void TestDefinitionFiles::unreadableFileKeepsTheBuiltInLayout()
{
    QFETCH(int, input);
    Report report = test::definitionFixture();
    report.page().printer = 3;
    // Snapshot taken before the read. A failed read still resets the printer to -1, so it is set
    // back to 3 before comparing, which shows that nothing else moved.
    const QJsonObject before = printforms::reportModelJson(report);
    QTemporaryDir dir;
    const QString path =
        test::placeUnboundedInput(input, dir.filePath("ORM15001.QFD"), printforms::definitionFileKind().limit);
    const app::Result<> applied = printforms::applyDefinitionFile(report, path);
    QVERIFY(!applied);
    // The error text uses carriage returns as line breaks and names the path.
    QCOMPARE(applied.errorText(),
             "Formularlayout konnte nicht aus\r" + path + "\rgeladen werden!\rVoreinstellungen werden verwendet");
    QCOMPARE(report.page().printer, -1);
    report.page().printer = 3;
    QCOMPARE(printforms::reportModelJson(report), before);
}

void TestDefinitionFiles::writesInTheDesignersOrder()
{
    Report report("TQRKlein", "Kleine Liste");
    // 12.5 mm is written as 48 pixels: 12.5 × 3.8 = 47.5, rounded up. The default 10 mm margins
    // are written as 38.
    report.page().leftMm = 12.5;
    report.page().printer = 1;
    report.page().binFirst = 2;
    report.addBand("DetailBand1", report::BandType::Detail, 20).frame.drawBottom = true;
    Element &label = report.addLabel("QRLabel1", {1, 2, 3, 4}, "Grüße = 1");
    label.font.style = {true, true, false, false};
    label.alignment = report::Alignment::Right;
    report.addSubDetail("QRSubDetail1", "DetailBand1", 10, {});
    report.addImage("QRImage1", {5, 6, 7, 8}).center = true;
    const QString frame =
        "FrameColor=0\nDrawBottom=%1\nDrawLeft=false\nDrawRight=false\nDrawTop=false\nFrameStyle=psSolid\n"
        "FrameLineWidth=1";
    // Writer order: the options line, four margins and the title, fifty '='. Then each band and
    // element with Parent, geometry, its kind's own keys and the frame keys, each closed by forty
    // dashes. The = inside the caption is written as is.
    const QString expected =
        QString("OPTIONS:PRINDEX=1;OBINFIRST=2;OBINNEXT=0;\n"
                "FormBorderleft=48\nFormBordertop=38\nFormBorderright=38\nFormBorderbottom=38\n"
                "FRMTITLE:Kleine Liste\n")
        + QString(50, u'=') + "\nDetailBand1\nParent=TQRKlein\n" + "Enabled=true\nHeight=20\nWidth=713\nLeft=0\nTop=0\n"
        + frame.arg("true") + "\n" + blockEnd() + "\nQRLabel1\nParent=DetailBand1\n"
        + "Enabled=true\nHeight=4\nWidth=3\nLeft=1\nTop=2\nColor=16777215\nCaption=Grüße = 1\n"
        + "Alignment=taRightJustify\nFontName=Arial\nFontSize=10\nFontStyle=[Bold,Italic]\n" + "FontColor=0\n"
        + frame.arg("false") + "\nTransparent=false\n" + blockEnd()
        + "\nQRSubDetail1\nParent=TQRKlein\nEnabled=true\nHeight=10\nWidth=713\nLeft=0\nTop=0\n" + frame.arg("false")
        + "\n" + blockEnd() + "\nQRImage1\nParent=QRSubDetail1\nEnabled=true\nHeight=8\nWidth=7\nLeft=5\nTop=6\n"
        + frame.arg("false") + "\nCenter=true\nStretch=false\n" + blockEnd();
    QCOMPARE(printforms::definitionLines(report), expected.split(u'\n'));

    QTemporaryDir dir;
    const QString path = dir.filePath("ORM45001.QFD");
    QVERIFY(printforms::writeDefinitionFile(report, path).ok());
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    // In the file, ü and ß take one byte each, and every line ends in CRLF, up to and including
    // the last block end.
    QVERIFY(bytes.contains("Caption=Gr\xfc\xdf"
                           "e = 1\r\n"));
    QVERIFY(bytes.endsWith(QByteArray(40, '-') + "\r\n"));
    // A path in a directory that does not exist fails with a message naming that path.
    const auto failed = printforms::writeDefinitionFile(report, dir.filePath("kein/Verzeichnis.QFD"));
    QCOMPARE(failed.errorText(), "Datei " + dir.filePath("kein/Verzeichnis.QFD") + " kann nicht erzeugt werden!");
}

void TestDefinitionFiles::writtenFileReadsBackTheSame()
{
    Report changed = test::definitionFixture();
    // Every kind of value the writer handles is changed. This includes a caption with leading
    // spaces and an =, a font, a frame, and a disabled element, so the round trip proves each one
    // survives.
    changed.page().leftMm = 20;
    changed.page().bottomMm = 5;
    changed.page().printer = 2;
    changed.page().binFirst = 3;
    changed.page().binNext = 4;
    Element &label = *changed.find("QRLabelKopf");
    label.caption = "  Überschrift=neu  ";
    label.font = {"Times New Roman", 14, {false, true, true, true}, 255};
    label.frame = {65280, report::FrameStyle::DashDotDot, 3, true, false, true, false};
    label.transparent = true;
    changed.find("QRDBTextName")->mask = "dd.mm.yyyy";
    changed.find("QRDBTextName")->enabled = false;
    changed.find("QRImage1")->stretch = true;
    changed.find("QRSysData1")->alignment = report::Alignment::Center;
    changed.find("QRExpr1")->color = 12345;

    QTemporaryDir dir;
    const QString path = dir.filePath("ORM15001.QFD");
    QVERIFY(printforms::writeDefinitionFile(changed, path).ok());
    Report read = test::definitionFixture();
    QVERIFY(printforms::applyDefinitionFile(read, path));
    // Reading the written file into a fresh fixture must give the same model JSON as the changed
    // report.
    QCOMPARE(printforms::reportModelJson(read), printforms::reportModelJson(changed));
}

void TestDefinitionFiles::badFilesNeverBreakTheReport_data()
{
    QTest::addColumn<QByteArray>("content");

    // The fixed seed gives the same random bytes on every run.
    QRandomGenerator random(14);
    QByteArray binary(100000, '\0');
    for (char &byte : binary)
        byte = char(random.bounded(256));
    QByteArray tenMegabytes;
    // The same label block is repeated until the content reaches ten MiB, with a long caption and
    // extreme Left and Top values.
    while (tenMegabytes.size() < 10 * 1024 * 1024)
        tenMegabytes += "QRLabelKopf\r\nCaption=" + QByteArray(200, 'x') + "\r\nLeft=-99999\r\nTop=2147483647\r\n";
    QTest::addRow("empty") << QByteArray();
    QTest::addRow("binary") << binary;
    QTest::addRow("ten megabytes") << tenMegabytes;
    QTest::addRow("lines of 100000 characters")
        << "DetailBand1\r\n" + QByteArray(100000, 'A') + "\r\nQRDBTextNr\r\nMASK=" + QByteArray(100000, '0') + "\r\n";
    // Values at and past the int range, a huge paper length and negative sizes must all be
    // absorbed without breaking the layout.
    QTest::addRow("huge and negative numbers")
        << QByteArray("FormBorderleft=2147483647\nFormBordertop=-2147483648\nFORMPAPERLEN=1e308\n"
                      "OPTIONS:PRINDEX=99999999999;OBINFIRST=-3\nDetailBand1\nHeight=-50\nWidth=2147483647\n"
                      "QRDBTextNr\nQRDBTextName\nFontSize=2147483647\nFrameLineWidth=2147483647\n"
                      "DrawTop=true\nLeft=-2147483648\n");
    QTest::addRow("unknown names and keys") << QByteArray("Foo\nBar=1\n=\n==\nPARENT=x\nQRImage1\nFoo=2\n");
}

void TestDefinitionFiles::badFilesNeverBreakTheReport()
{
    QFETCH(QByteArray, content);

    QTemporaryDir dir;
    const QString path = dir.filePath("ORM15001.QFD");
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(content);
    file.close();
    Report report = test::definitionFixture();
    // Thirty data rows are attached, so the layout has real detail bands to place.
    report.setRows(
        std::make_unique<report::MemoryRows>(QStringList{"Nr", "Name"}, QList<QVariantList>(30, QVariantList{1, "x"})));
    // None of these contents makes the read report failure.
    QVERIFY(printforms::applyDefinitionFile(report, path));
    report::ReportLayout layout(report);
    layout.finish();
    QVERIFY(layout.pageCount() >= 1);
    // Whatever sizes the file set, the thirty rows must lay out on at least one and at most
    // thirty-one pages.
    QVERIFY(layout.pageCount() <= 31);
}

void TestDefinitionFiles::namesFormFiles()
{
    // The form number is padded to five digits: 800 becomes ORM00800.QFD.
    QCOMPARE(printforms::definitionFileName(15001), QString("ORM15001.QFD"));
    QCOMPARE(printforms::definitionFileName(800), QString("ORM00800.QFD"));
    // The form type and selection group round down to the thousand: 15099 gives 15000, and 16350
    // gives 16000.
    QCOMPARE(printforms::formType(15099), 15000);
    QCOMPARE(printforms::selectionGroup(16350), 16000);
    QVERIFY(printforms::sameFormType(94101, 94199));
    QVERIFY(!printforms::sameFormType(94100, 94200));
}

// No widgets are created here, so the test runs without a GUI application.
QTEST_GUILESS_MAIN(TestDefinitionFiles)
#include "TestDefinitionFiles.moc"
