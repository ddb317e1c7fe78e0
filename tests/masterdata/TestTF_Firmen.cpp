/*
 * Tests for the company master-data dialog TF_Firmen. Each test builds a fresh CompanyWindow
 * fixture, which renames the Firmen row and adds two banks before the dialog is opened over
 * db::database(). The fixture's stored() helper then reads the saved columns back with SQL.
 * Messages and questions go to a PresetPrompt: its shown list records each text behind a
 * one-character mark ("i ", "? "), and its answers queue supplies the yes/no replies in order. The
 * logo tests write small generated images into the fixture's temporary directory, load them
 * through loadLogo, and then compare both the F_Logo column and the in-memory logo().
 */
#include "app/ClientDirs.h"
#include "db/SqlHelpers.h"
#include "masterdata/ui/FormattedFields.h"
#include "masterdata/ui/TF_Firmen.h"
#include "printforms/ui/TF_Texteditor.h"
#include "report/CompanyLogo.h"
#include "support/ModalDialog.h"
#include "support/PresetPrompt.h"
#include "support/TempDatabase.h"
#include "support/UnboundedInput.h"

#include <QCheckBox>
#include <QComboBox>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>

using namespace tekvora;
using namespace tekvora::masterdata;

namespace {

// Per-test database, directories and prompt. The constructor prepares the rows that every
// TF_Firmen test opens on.
struct CompanyWindow
{
    // The constructor body runs after every member is built, so store already exists when these
    // statements execute.
    CompanyWindow()
    {
        // There is no WHERE clause, so every Firmen row is changed. The tests assume a single row,
        // because stored() reads only the first one.
        test::executeOrDie("UPDATE Firmen SET F_NameIntern = 'Glanz GmbH', F_Name1 = 'Glanz Gebäudereinigung'");
        // Two banks give both lookup combos exactly two entries, which bankListsFillEachOther
        // checks.
        test::executeOrDie("INSERT INTO Banken (BankName, BankBLZ) VALUES ('Postbank, 10117 Berlin', '10010010')");
        test::executeOrDie("INSERT INTO Banken (BankName, BankBLZ) VALUES ('Volksbank, 10117 Berlin', '10020030')");
    }

    // Returns the first Firmen row's value, or an invalid QVariant when the table is empty. The
    // field name is pasted into the SQL text, so it must be a plain column name.
    QVariant stored(const QString &field) const
    {
        QSqlQuery query("SELECT " + field + " FROM Firmen", store.database());
        return query.next() ? query.value(0) : QVariant();
    }

    // Builds a white picture, 4x3 by default, with one red pixel at (1,1). The corner (0,0) stays
    // white, which transparentAtOnce relies on. Each call writes logo.<format> in root and
    // overwrites an earlier file of the same name. The path is returned whether or not the save
    // succeeded.
    QString picture(const char *format, QSize size = {4, 3}) const
    {
        QImage image(size, QImage::Format_RGB32);
        image.fill(Qt::white);
        image.setPixel(1, 1, qRgb(200, 0, 0));
        const QString path = root.filePath(QStringLiteral("logo.") + format);
        image.save(path, format);
        return path;
    }

    // Members are built in declaration order, so root exists before dirs reads root.path() on the
    // next lines.
    test::TempDatabase store;
    QTemporaryDir root;
    // The trailing '/' is added to the directory path given to ClientDirs.
    app::ClientDirs dirs{root.path() + '/', 1, root.filePath("settings")};
    test::PresetPrompt prompt;
};

} // namespace

class TestTF_Firmen : public QObject
{
    Q_OBJECT

private slots:
    void showsAndPostsTheRecord();
    void bankListsFillEachOther();
    void logoInfoWithoutPicture();
    void loadsLogos_data();
    void loadsLogos();
    void refusesFilesThatAreNoLogo_data();
    void refusesFilesThatAreNoLogo();
    void refusesUnboundedLogoFiles_data() { test::addUnboundedInputRows(); }
    void refusesUnboundedLogoFiles();
    void deletesLogoAfterTheQuestion();
    void transparentAtOnce();
    void reasonSettingSavesAndLoads_data();
    void reasonSettingSavesAndLoads();
    void listHeadingInTheTextEditor();
};

// Posting writes the typed Name2 into the database. Cancelling throws away an unposted edit,
// restoring the stored minimum of 1 in both the database and the field.
void TestTF_Firmen::showsAndPostsTheRecord()
{
    CompanyWindow fixture;
    TF_Firmen window(db::database(), fixture.dirs, fixture.prompt);
    QCOMPARE(window.windowTitle(), "Firmendaten");
    auto *internalName = window.findChild<QLineEdit *>("DBEditNameIntern");
    QCOMPARE(internalName->text(), "Glanz GmbH");
    QVERIFY(internalName->isReadOnly());
    auto *name2 = window.findChild<QLineEdit *>("DBEditName2");
    name2->setFocus();
    QTest::keyClicks(name2, "Filiale Nord");
    window.findChild<QPushButton *>("btnPost")->click();
    QCOMPARE(fixture.stored("F_Name2").toString(), "Filiale Nord");
    auto *minimum = window.findChild<QLineEdit *>("DBEditMinObjekt");
    minimum->setFocus();
    // Selecting all first makes the typed "500" replace the field's text instead of being appended
    // to it.
    minimum->selectAll();
    QTest::keyClicks(minimum, "500");
    window.findChild<QPushButton *>("btnCancel")->click();
    QCOMPARE(fixture.stored("F_MinNrObjekt").toInt(), 1);
    QCOMPARE(minimum->text(), "1");
}

void TestTF_Firmen::bankListsFillEachOther()
{
    CompanyWindow fixture;
    TF_Firmen window(db::database(), fixture.dirs, fixture.prompt);
    auto *name = window.findChild<QComboBox *>("DBLookupComboBankName");
    auto *code = window.findChild<QComboBox *>("DBLookupComboBlz");
    QCOMPARE(name->count(), 2);
    // A name typed by hand gives way to the chosen code's bank.
    name->lineEdit()->setFocus();
    QTest::keyClicks(name->lineEdit(), "Meine Hausbank");
    // The activated signal is emitted with an index to act like a user's pick without opening the
    // popup. The hand-typed name is then replaced by the bank of code 10020030.
    emit code->activated(code->findText("10020030"));
    QCOMPARE(name->currentText(), "Volksbank, 10117 Berlin");
    emit name->activated(name->findText("Postbank, 10117 Berlin"));
    QCOMPARE(code->currentText(), "10010010");
    // Accepting the dialog saves the bank name and code pair that was chosen last.
    window.accept();
    QCOMPARE(fixture.stored("F_BankName").toString(), "Postbank, 10117 Berlin");
    QCOMPARE(fixture.stored("F_Blz").toString(), "10010010");
}

void TestTF_Firmen::logoInfoWithoutPicture()
{
    CompanyWindow fixture;
    TF_Firmen window(db::database(), fixture.dirs, fixture.prompt);
    window.showLogoInfo();
    QCOMPARE(fixture.prompt.shown, QStringList{"i Kein Bild geladen!"});
}

// Each row names both the file suffix and the Qt image format used to save the picture.
void TestTF_Firmen::loadsLogos_data()
{
    QTest::addColumn<QByteArray>("format");
    QTest::addRow("bitmap") << QByteArray("bmp");
    QTest::addRow("png") << QByteArray("png");
    QTest::addRow("jpeg") << QByteArray("jpg");
}

void TestTF_Firmen::loadsLogos()
{
    QFETCH(QByteArray, format);
    CompanyWindow fixture;
    TF_Firmen window(db::database(), fixture.dirs, fixture.prompt);
    QVERIFY(window.loadLogo(fixture.picture(format.constData())));
    QVERIFY(!fixture.stored("F_Logo").toByteArray().isEmpty());
    window.showLogoInfo();
    // The fixture's default 4x3 picture gives width 4 and height 3 in the info text.
    QCOMPARE(fixture.prompt.shown, QStringList{"i Breite : 4\nHöhe  : 3"});
}

// Rows: plain text, a bitmap cut off after its first 6 bytes, and 50 MB of 'x'. The last row's
// expected message names a 10 MB limit.
void TestTF_Firmen::refusesFilesThatAreNoLogo_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("message");
    QTest::addRow("text") << QByteArray("kein Bild") << "enthält kein Bild";
    QTest::addRow("broken bitmap") << QByteArray("BM\x10\x00\x00\x00", 6) << "enthält kein Bild";
    QTest::addRow("50 MB") << QByteArray(50 * 1024 * 1024, 'x') << "ist zu groß (50 MB, höchstens 10 MB)";
}

void TestTF_Firmen::refusesFilesThatAreNoLogo()
{
    QFETCH(QByteArray, content);
    QFETCH(QString, message);
    CompanyWindow fixture;
    TF_Firmen window(db::database(), fixture.dirs, fixture.prompt);
    // A valid png is loaded first so the test can show that a refused file leaves both the stored
    // and the shown logo unchanged.
    QVERIFY(window.loadLogo(fixture.picture("png")));
    const QByteArray before = fixture.stored("F_Logo").toByteArray();
    // The bad content goes into logo.bmp, a different file from the loaded logo.png.
    const QString path = fixture.root.filePath("logo.bmp");
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(content);
    file.close();
    QVERIFY(!window.loadLogo(path));
    QVERIFY2(fixture.prompt.shown.last().contains(message), qPrintable(fixture.prompt.shown.last()));
    QCOMPARE(fixture.stored("F_Logo").toByteArray(), before);
    QVERIFY(!window.logo().isNull());
}

void TestTF_Firmen::refusesUnboundedLogoFiles()
{
    QFETCH(int, input);
    CompanyWindow fixture;
    TF_Firmen window(db::database(), fixture.dirs, fixture.prompt);
    QVERIFY(window.loadLogo(fixture.picture("png")));
    const QByteArray before = fixture.stored("F_Logo").toByteArray();
    // placeUnboundedInput builds the data row's input at the given path using
    // report::kLargestLogoFile. refusalOf gives the message expected for that row.
    const QString path = test::placeUnboundedInput(input, fixture.root.filePath("logo.bmp"), report::kLargestLogoFile);
    QVERIFY(!window.loadLogo(path));
    QVERIFY2(fixture.prompt.shown.last().contains(test::refusalOf(input, path)),
             qPrintable(fixture.prompt.shown.last()));
    QCOMPARE(fixture.stored("F_Logo").toByteArray(), before);
}

void TestTF_Firmen::deletesLogoAfterTheQuestion()
{
    CompanyWindow fixture;
    TF_Firmen window(db::database(), fixture.dirs, fixture.prompt);
    QVERIFY(window.loadLogo(fixture.picture("png")));
    // The first answer is No: the question is shown with No as its preset and the stored logo
    // survives. The second answer, Yes, sets F_Logo to NULL and clears logo().
    fixture.prompt.answers.enqueue(false);
    window.deleteLogo();
    QCOMPARE(fixture.prompt.shown.last(), "? Soll die Grafik wirklich gelöscht werden?");
    QCOMPARE(fixture.prompt.presets.last(), app::UserPrompt::Preset::No);
    QVERIFY(!fixture.stored("F_Logo").toByteArray().isEmpty());
    fixture.prompt.answers.enqueue(true);
    window.deleteLogo();
    QVERIFY(fixture.stored("F_Logo").isNull());
    QVERIFY(window.logo().isNull());
}

void TestTF_Firmen::transparentAtOnce()
{
    CompanyWindow fixture;
    TF_Firmen window(db::database(), fixture.dirs, fixture.prompt);
    QVERIFY(window.loadLogo(fixture.picture("png")));
    // Before the box is ticked, the white corner pixel is fully opaque.
    QCOMPARE(qAlpha(window.logo().pixel(0, 0)), 255);
    window.findChild<QCheckBox *>("CheckTransparent")->click();
    // The corner's white is gone at once, the red stays.
    QCOMPARE(qAlpha(window.logo().pixel(0, 0)), 0);
    QCOMPARE(qAlpha(window.logo().pixel(1, 1)), 255);
    window.accept();
    QVERIFY(fixture.stored("F_BitMapTransparent").toBool());
}

// A NULL value, as in an older store, reads as ticked. Each row clicks the box once, so the saved
// value is the opposite of the one shown.
void TestTF_Firmen::reasonSettingSavesAndLoads_data()
{
    QTest::addColumn<QVariant>("stored");
    QTest::addColumn<bool>("shown");
    QTest::addRow("empty, as an older store has it") << QVariant() << true;
    QTest::addRow("on") << QVariant(1) << true;
    QTest::addRow("off") << QVariant(0) << false;
}

void TestTF_Firmen::reasonSettingSavesAndLoads()
{
    QFETCH(QVariant, stored);
    QFETCH(bool, shown);
    CompanyWindow fixture;
    QSqlQuery query(fixture.store.database());
    query.prepare("UPDATE Firmen SET F_KorrGrundVerlangt = ?");
    query.addBindValue(stored);
    QVERIFY(query.exec());
    {
        TF_Firmen window(db::database(), fixture.dirs, fixture.prompt);
        auto *box = window.findChild<QCheckBox *>("CheckKorrGrundVerlangt");
        QCOMPARE(box->text(), "Grund für Korrekturen verlangen");
        QCOMPARE(box->isChecked(), shown);
        box->click();
        window.findChild<QPushButton *>("btnPost")->click();
    }
    // After posting, a NULL column holds an explicit value.
    QVERIFY(!fixture.stored("F_KorrGrundVerlangt").isNull());
    QCOMPARE(fixture.stored("F_KorrGrundVerlangt").toBool(), !shown);
    TF_Firmen window(db::database(), fixture.dirs, fixture.prompt);
    QCOMPARE(window.findChild<QCheckBox *>("CheckKorrGrundVerlangt")->isChecked(), !shown);
}

void TestTF_Firmen::listHeadingInTheTextEditor()
{
    CompanyWindow fixture;
    TF_Firmen window(db::database(), fixture.dirs, fixture.prompt);
    // The handler is registered before edit() opens the modal editor. It types the heading and
    // closes the editor, after which the text is stored as RTF and shown as plain text in
    // RichEditKopf.
    test::whenModal<printforms::TF_Texteditor>([](printforms::TF_Texteditor *editor) {
        QTest::keyClicks(editor->editor(), "Glanz GmbH - Objektliste");
        editor->close();
    });
    window.listHeading().edit();
    QVERIFY(fixture.stored("F_REListenKopf").toString().startsWith("{\\rtf1"));
    QCOMPARE(window.findChild<QTextEdit *>("RichEditKopf")->toPlainText(), "Glanz GmbH - Objektliste");
}

QTEST_MAIN(TestTF_Firmen)
#include "TestTF_Firmen.moc"
