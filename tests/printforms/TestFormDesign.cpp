/*
 * Tests FormDesign, the model behind the designer, without windows. It covers opening a form type
 * with or without a definition file, toggling Aktiv, dragging, arrow keys, margins, undo, saving
 * and its failures, and a round trip of every form type. One temporary folder and database, set up
 * in initTestCase, serve all slots, so missingDefinitionOpensBuiltInAndSavesNew and roundTrip
 * delete the files they write. The round trip changes one element and saves it. It reads the file
 * back with readBlocks, independently of the loader, and compares it with the JSON model. It then
 * prints through prepareForm and reopens the file to compare preview positions.
 */
#include "app/ClientDirs.h"
#include "db/Database.h"
#include "printforms/FormDesign.h"
#include "printforms/FormIds.h"
#include "printforms/FormPrinting.h"
#include "printforms/ReportModelJson.h"
#include "printforms/ReportTypes.h"
#include "report/ReportLayout.h"
#include "support/PresetPrompt.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTest>

using namespace tekvora;
using printforms::ArrowKey;
using printforms::FormDesign;

namespace {

/// Reads a definition file by its format alone: each element name with the "key=value" lines of
/// its block, keys in upper case.
QHash<QString, QHash<QString, QString>> readBlocks(const QString &path)
{
    // A missing or unreadable file gives an empty hash, which then fails the block count check in
    // roundTrip.
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    // Lines are split on CR LF only, as the saved format uses, and decoded as Latin-1.
    const QStringList lines = QString::fromLatin1(file.readAll()).split(QStringLiteral("\r\n"));
    QHash<QString, QHash<QString, QString>> blocks;
    QString current;
    for (const QString &line : lines) {
        // A line starting with 40 dashes closes the current block.
        if (line.startsWith(QString(40, u'-'))) {
            current.clear();
        } else if (line.startsWith(u'=') || line.isEmpty()) {
            continue;
        } else if (current.isEmpty()) {
            // Outside a block, a line with neither "=" nor ":" names an element, so header lines
            // such as "FRMTITLE:..." or "FormBorderleft=57" are skipped.
            if (!line.contains(u'=') && !line.contains(u':'))
                current = line;
        } else {
            // Keys are upper-cased so they match the JSON property names whatever their case; the
            // value is everything after the first "=", so values that contain "=" stay whole.
            const qsizetype equals = line.indexOf(u'=');
            blocks[current].insert(line.left(equals).toUpper(), line.mid(equals + 1));
        }
    }
    return blocks;
}

QString valueText(const QJsonValue &value)
{
    // Gives the text a value takes in the definition file: booleans as true or false, numbers
    // truncated to whole numbers, anything else as its string.
    if (value.isBool())
        return value.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    if (value.isDouble())
        return QString::number(qint64(value.toDouble()));
    return value.toString();
}

/// The first text label of the report, else its first data field: the element the round trip changes.
int changedElement(const FormDesign &design)
{
    // Text labels are searched across all rows first, then data fields; a candidate must be
    // enabled and belong to a band, and -1 is returned when none qualifies.
    for (const report::ElementKind kind : {report::ElementKind::TextLabel, report::ElementKind::DataField})
        for (int row = 0; row < design.rowCount(); ++row)
            if (design.element(row).kind == kind && design.element(row).enabled && design.bandRow(row) >= 0)
                return row;
    return -1;
}

/// Where the element first prints in the report's preview.
std::optional<report::PlacedItem> firstPlacement(const report::Report &report, const QString &name)
{
    // Only the first page is laid out; the result is nullopt when there is no page or the element
    // is not placed on it.
    report::ReportLayout layout(report);
    layout.ensurePage(0);
    if (layout.pageCount() == 0)
        return std::nullopt;
    const int index = report.indexOf(name);
    for (const report::PlacedItem &item : layout.page(0).items)
        if (item.element == index)
            return item;
    return std::nullopt;
}

} // namespace

/// The designer's logic: opening a form, the element list, mouse and keys, margins, undo, saving,
/// and the round trip of every form type through a saved definition file.
class TestFormDesign : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void unknownTypeIsRefused();
    void missingDefinitionOpensBuiltInAndSavesNew();
    void activeToggles();
    void draggingOnTheBand();
    void keysOnTheSelection();
    void margins();
    void undoTakesBackEachChange();
    void saveFailures_data();
    void saveFailures();
    void roundTrip_data();
    void roundTrip();

private:
    std::unique_ptr<FormDesign> open(int formType, const QString &path, test::PresetPrompt &prompt);
    int rowNamed(const FormDesign &design, const QString &name);

    QTemporaryDir m_root;
    app::ClientDirs m_dirs;
};

void TestFormDesign::initTestCase()
{
    // ClientDirs rooted in the shared temporary folder, which lives as long as the test object.
    m_dirs = app::ClientDirs(m_root.path() + "/");
    QVERIFY(QDir().mkpath(m_dirs.dataDir()));
    QVERIFY(QDir().mkpath(m_dirs.printFormDir()));
    QVERIFY(db::createDatabase(db::kConnectionName, m_dirs.dataDir()).ok());
}

void TestFormDesign::cleanupTestCase()
{
    // Only the database is closed here; m_root removes the folder when the test object is
    // destroyed.
    db::closeDatabase();
}

std::unique_ptr<FormDesign> TestFormDesign::open(int formType, const QString &path, test::PresetPrompt &prompt)
{
    // The title passed here becomes the definition's FRMTITLE line.
    auto design = FormDesign::open(formType, "Mein Formular", path, {db::database(), m_dirs, {}}, prompt);
    if (!design)
        qWarning("%s", qPrintable(design.errorText()));
    return design ? std::move(design).value() : nullptr;
}

int TestFormDesign::rowNamed(const FormDesign &design, const QString &name)
{
    return design.report().indexOf(name);
}

void TestFormDesign::unknownTypeIsRefused()
{
    test::PresetPrompt prompt;
    // 77000 has no built-in report, so opening fails before any prompt, and the error text holds
    // two messages joined by a carriage return.
    const auto design =
        FormDesign::open(77000, "x", m_dirs.printFormDir() + "ORM77001.QFD", {db::database(), m_dirs, {}}, prompt);
    QVERIFY(!design.ok());
    QCOMPARE(
        design.errorText(),
        QStringLiteral("Basis-Report nicht zugewiesen GetControlList(77000)\rUngültige Formular-Identifizierung!"));
    QVERIFY(prompt.shown.isEmpty());
}

void TestFormDesign::missingDefinitionOpensBuiltInAndSavesNew()
{
    const QString path = m_dirs.printFormDir() + "ORM45001.QFD";
    test::PresetPrompt prompt;
    auto design = open(45000, path, prompt);
    QVERIFY(design);
    // Without a file the built-in definition is used and the notice is shown; reopening the saved
    // file shows nothing.
    QCOMPARE(prompt.shown, QStringList{"i Neue Formulardefinition wird erzeugt!"});
    QCOMPARE(design->element(rowNamed(*design, "QRLabelTitel")).caption, QStringLiteral("Banken"));
    QVERIFY(design->save().ok());
    QVERIFY(QFile::exists(path));

    test::PresetPrompt again;
    auto reopened = open(45000, path, again);
    QVERIFY(reopened);
    QCOMPARE(again.shown, QStringList());
    QCOMPARE(reopened->definitionLines(), design->definitionLines());
    QCOMPARE(reopened->definitionLines().value(1), QStringLiteral("FormBorderleft=57"));
    QCOMPARE(reopened->definitionLines().value(5), QStringLiteral("FRMTITLE:Mein Formular"));
    // Removed so later slots sharing the folder start without this file.
    QVERIFY(QFile::remove(path));
}

void TestFormDesign::activeToggles()
{
    test::PresetPrompt prompt;
    auto design = open(45000, {}, prompt);
    const int band = rowNamed(*design, "DetailBand1");
    QVERIFY(design->isBandRow(band));
    // Toggling a band returns false and leaves it active; toggling an element returns true and
    // writes Enabled=false into the definition lines.
    QVERIFY(!design->toggleActive(band));
    QCOMPARE(design->activeText(band), QStringLiteral("Ja"));

    const int label = rowNamed(*design, "QRLabelTitel");
    QVERIFY(!design->isBandRow(label));
    QVERIFY(design->toggleActive(label));
    QCOMPARE(design->activeText(label), QStringLiteral("Nein"));
    QVERIFY(design->definitionLines().contains("Enabled=false"));
    QVERIFY(design->toggleActive(label));
    QCOMPARE(design->activeText(label), QStringLiteral("Ja"));
}

void TestFormDesign::draggingOnTheBand()
{
    test::PresetPrompt prompt;
    auto design = open(45000, {}, prompt);
    const int row = rowNamed(*design, "QRLabelTitel");
    const report::Element start = design->element(row);
    // The band spans the full printable width.
    const QSize band = design->bandSize(design->bandRow(row));
    QCOMPARE(band.width(), design->printableWidth());

    // Grabbed in the middle and dragged far to the right: it stops at the band's edge.
    const QPoint grab(start.width / 2, start.height / 2);
    design->beginDrag(row, grab);
    QCOMPARE(design->selectedRow(), row);
    // dragTo takes the mouse position in band coordinates: the element's corner plus the grab
    // offset plus the shift.
    QVERIFY(design->dragTo(QPoint(start.left, start.top) + grab + QPoint(5000, 0)));
    design->endDrag();
    // A 5000-pixel push stops where the right edge meets the band, so left becomes band width
    // minus element width.
    QCOMPARE(design->element(row).left, band.width() - start.width);
    QCOMPARE(design->element(row).width, start.width);

    // The right edge, grabbed 2 pixels inside, narrows the element.
    const report::Element moved = design->element(row);
    // Two pixels inside the right edge lie in the right handle's 8-pixel zone, so this drag
    // resizes instead of moving; edges do not snap, so 30 pixels narrow the width by exactly 30
    // and left stays.
    design->beginDrag(row, QPoint(moved.width - 2, moved.height / 2));
    QVERIFY(design->dragTo(QPoint(moved.left + moved.width - 2 - 30, moved.top + moved.height / 2)));
    design->endDrag();
    QCOMPARE(design->element(row).width, start.width - 30);
    QCOMPARE(design->element(row).left, moved.left);

    // A band's row selects, but nothing drags.
    const int bandRow = design->bandRow(row);
    // A drag begun on a band row does not start dragging, and dragTo then returns false.
    design->beginDrag(bandRow, QPoint(3, 3));
    QVERIFY(!design->isDragging());
    QVERIFY(!design->dragTo(QPoint(100, 100)));
}

void TestFormDesign::keysOnTheSelection()
{
    test::PresetPrompt prompt;
    auto design = open(45000, {}, prompt);
    const int row = rowNamed(*design, "QRLabelTitel");
    // Keys act only on the selection, so with nothing selected moveByKey returns false.
    QVERIFY(!design->moveByKey(ArrowKey::Right)); // nothing selected
    design->select(row);
    const int left = design->element(row).left;
    QVERIFY(design->moveByKey(ArrowKey::Right));
    QCOMPARE(design->element(row).left, left + 1);

    // Narrowed to 9, then Shift+Left gives 8, then nothing.
    const int width = design->element(row).width;
    // Narrows one pixel per call down to 9, and each call must return true.
    for (int i = 0; i < width - 9; ++i)
        QVERIFY(design->resizeByKey(ArrowKey::Left));
    QCOMPARE(design->element(row).width, 9);
    QVERIFY(design->resizeByKey(ArrowKey::Left));
    QCOMPARE(design->element(row).width, 8);
    // At the minimum width of 8 a further step changes nothing and returns false.
    QVERIFY(!design->resizeByKey(ArrowKey::Left));
    QCOMPARE(design->element(row).width, 8);
}

void TestFormDesign::margins()
{
    test::PresetPrompt prompt;
    auto design = open(45000, {}, prompt);
    const int width = design->printableWidth();
    const int oldLeft = design->marginLeft();
    // The arguments are left, top, right and bottom: "10" without a unit counts as millimetres and
    // "etwas" as 0.
    QVERIFY(design->setMargins("12,5 mm", "10", "15 mm", "etwas").ok());
    QCOMPARE(design->marginLeft(), 48);
    QCOMPARE(design->marginTop(), 38);
    QCOMPARE(design->marginRight(), 57);
    QCOMPARE(design->marginBottom(), 0);
    // The printable width follows the change of the left margin.
    QCOMPARE(design->printableWidth(), width - (48 - oldLeft) - (57 - 38));
    QVERIFY(design->definitionLines().contains("FormBorderleft=48"));

    // 150 mm on each side leaves no printable width; the call fails with a message and keeps the
    // earlier margins.
    const app::Result<void> tooWide = design->setMargins("150", "10", "150", "10");
    QCOMPARE(tooWide.errorText(), QStringLiteral("Die Formularränder lassen keinen Platz zum Drucken!"));
    QCOMPARE(design->marginLeft(), 48);
}

void TestFormDesign::undoTakesBackEachChange()
{
    test::PresetPrompt prompt;
    auto design = open(45000, {}, prompt);
    const QStringList original = design->definitionLines();
    const int row = rowNamed(*design, "QRLabelTitel");
    QVERIFY(!design->canUndo());

    design->beginDrag(row, QPoint(10, 5));
    design->endDrag(); // a click alone is no change
    QVERIFY(!design->canUndo());

    // Two dragTo calls within one drag make a single undo step, so the drag, caption, font,
    // margins and Aktiv give five steps in all.
    design->beginDrag(row, QPoint(10, 5));
    design->dragTo(QPoint(design->element(row).left + 30, design->element(row).top + 5));
    design->dragTo(QPoint(design->element(row).left + 60, design->element(row).top + 5));
    design->endDrag();
    design->setCaptionOrMask(row, "Unsere Banken");
    report::ElementFont font = design->element(row).font;
    font.size = 20;
    design->setFont(row, font);
    QVERIFY(design->setMargins("20", "20", "20", "20").ok());
    design->toggleActive(row);

    for (int steps = 0; steps < 5; ++steps) {
        QVERIFY(design->canUndo());
        design->undo();
    }
    QVERIFY(!design->canUndo());
    // Five undos restore the definition lines exactly as they were opened.
    QCOMPARE(design->definitionLines(), original);
}

void TestFormDesign::saveFailures_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<bool>("protect");

    // A read-only existing file and a path in a folder that does not exist must both fail with the
    // same message.
    QTest::addRow("write-protected file") << "ORM45002.QFD" << true;
    QTest::addRow("missing directory") << "fehlt/ORM45002.QFD" << false;
}

void TestFormDesign::saveFailures()
{
    QFETCH(QString, path);
    QFETCH(bool, protect);

    const QString fullPath = m_dirs.printFormDir() + path;
    if (protect) {
        QFile file(fullPath);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("FRMTITLE:alt\r\n");
        file.close();
        // Owner and group may only read, so writing the file fails.
        QVERIFY(file.setPermissions(QFileDevice::ReadOwner | QFileDevice::ReadGroup));
    }
    test::PresetPrompt prompt;
    // The protected file can still be read, so it opens as the existing definition.
    auto design = open(45000, fullPath, prompt);
    QVERIFY(design);
    const app::Result<void> saved = design->save();
    QCOMPARE(saved.errorText(), "Datei " + fullPath + " kann nicht erzeugt werden!");
    if (protect) {
        QFile file(fullPath);
        QVERIFY(file.open(QIODevice::ReadOnly));
        // The failed save must leave the old content untouched.
        QCOMPARE(file.readAll(), QByteArray("FRMTITLE:alt\r\n"));
        // Write permission is restored so the temporary folder can be removed at the end.
        QVERIFY(file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner));
    }
    // A failed save must leave no temporary or hidden files in the print-form folder.
    QVERIFY(QDir(m_dirs.printFormDir()).entryList({"*.tmp", ".*"}, QDir::Files | QDir::Hidden).isEmpty());
}

void TestFormDesign::roundTrip_data()
{
    QTest::addColumn<int>("formType");
    // One row per form type of each report type, labelled with the number and the type's name.
    for (const printforms::ReportType &type : printforms::reportTypes())
        for (const int formType : type.formTypes)
            QTest::addRow("%d %s", formType, qPrintable(type.name)) << formType;
}

void TestFormDesign::roundTrip()
{
    QFETCH(int, formType);

    // The form number is the type plus one; any file at the path is removed first so the built-in
    // definition opens.
    const int formId = formType + 1;
    const QString path = printforms::definitionFilePath(m_dirs, formId);
    QFile::remove(path);
    test::PresetPrompt prompt;
    auto design = open(formType, path, prompt);
    QVERIFY(design);
    const int row = changedElement(*design);
    QVERIFY2(row >= 0, "a text label or data field to change");
    const QString name = design->element(row).name;
    // The preview position before any change is kept to measure the printed shift later.
    const auto before = firstPlacement(*design->previewReport().value(), name);
    QVERIFY2(before, "the element prints in the preview");

    // A caption (or mask), a font, a frame and a position.
    const bool label = design->element(row).kind == report::ElementKind::TextLabel;
    // Text labels get a caption containing "=", which must survive saving as a value; data fields
    // get a number mask.
    design->setCaptionOrMask(row, label ? QStringLiteral("Geändert = neu") : QStringLiteral("#,##0.00"));
    report::ElementFont font = design->element(row).font;
    font.name = QStringLiteral("Courier New");
    font.size = 13;
    font.style = {true, false, true, false};
    design->setFont(row, font);
    report::ElementFrame frame;
    frame.drawTop = frame.drawBottom = true;
    frame.lineWidth = 2;
    frame.color = 255;
    design->setFrame(row, frame);
    // Four pixels in the first direction the band leaves room for.
    design->select(row);
    const QPoint start(design->element(row).left, design->element(row).top);
    // Tries four single-pixel moves per direction in the order left, right, up, down; when the
    // band stops the element earlier, the partial moves are undone and the next direction is
    // tried, so the element ends 4 pixels from its start along one axis.
    for (const ArrowKey step : {ArrowKey::Left, ArrowKey::Right, ArrowKey::Up, ArrowKey::Down}) {
        int moved = 0;
        while (moved < 4 && design->moveByKey(step))
            ++moved;
        if (moved == 4)
            break;
        while (moved-- > 0)
            design->undo();
    }
    const QPoint shift = QPoint(design->element(row).left, design->element(row).top) - start;
    QCOMPARE(shift.manhattanLength(), 4);
    QVERIFY(design->save().ok());

    // The saved file agrees with the model, read by its format alone.
    const auto blocks = readBlocks(path);
    // Each element of the model must have a block in the file, and each property must appear under
    // its upper-cased key with the text valueText gives.
    const QJsonArray model = printforms::reportModelJson(design->report()).value("elements").toArray();
    QCOMPARE(blocks.size(), model.size());
    for (const QJsonValue &value : model) {
        const QJsonObject element = value.toObject();
        const QHash<QString, QString> block = blocks.value(element.value("name").toString());
        const QJsonObject props = element.value("props").toObject();
        for (auto it = props.begin(); it != props.end(); ++it)
            QCOMPARE(block.value(it.key().toUpper()), valueText(it.value()));
    }

    // Printing through the form shows the changes.
    test::PresetPrompt printPrompt;
    // prepareForm receives only the form number, not the design, so the changes it shows must come
    // from what was saved; it must raise no prompt.
    auto printed = printforms::prepareForm(formId, {db::database(), m_dirs, {}, true}, printPrompt);
    QVERIFY2(printed.ok(), qPrintable(printed.errorText()));
    QCOMPARE(printPrompt.shown, QStringList());
    const report::Element *element = printed.value()->find(name);
    QVERIFY(element);
    // The checked text depends on the kind: the caption for labels, the mask for data fields.
    QCOMPARE(label ? element->caption : element->mask, design->element(row).kind == report::ElementKind::TextLabel
                                                           ? QStringLiteral("Geändert = neu")
                                                           : QStringLiteral("#,##0.00"));
    QCOMPARE(element->font.name, QStringLiteral("Courier New"));
    QCOMPARE(element->font.size, 13);
    QCOMPARE(element->font.style, font.style);
    // Only top and bottom were set on the frame, so the left side must stay off.
    QVERIFY(element->frame.drawTop && element->frame.drawBottom && !element->frame.drawLeft);
    QCOMPARE(element->frame.lineWidth, 2);
    QCOMPARE(element->left, design->element(row).left);

    test::PresetPrompt reopenPrompt;
    auto reopened = open(formType, path, reopenPrompt);
    QVERIFY(reopened);
    const auto after = firstPlacement(*reopened->previewReport().value(), name);
    QVERIFY(after);
    // Preview rectangles are in millimetres; scaling their difference by kPixelsPerMm and rounding
    // must give back the pixel shift made by the arrow keys.
    const QPointF printedShift = (after->rectMm.topLeft() - before->rectMm.topLeft()) * report::kPixelsPerMm;
    QCOMPARE(QPoint(qRound(printedShift.x()), qRound(printedShift.y())), shift);
    if (label)
        QCOMPARE(after->text, QStringLiteral("Geändert = neu"));
    // The file is removed so the next form type's row starts without it.
    QVERIFY(QFile::remove(path));
}

QTEST_MAIN(TestFormDesign)
#include "TestFormDesign.moc"
