/*
 * Tests the register of print forms against a temporary database and form directory. init rebuilds
 * both, plus a FormRegister bound to them, before every test, and cleanup tears them down again,
 * so no test sees rows or files from another. Most tests call the register and then check its
 * effects directly: they read QrFrmDef rows through titleOf and userIds and look at the files
 * under the form directory. Covered are ID allocation, copying, titles, deletion, the invoice-head
 * copy, importing from another directory and registering files already in place.
 */
#include "app/ClientDirs.h"
#include "db/Database.h"
#include "printforms/FormIds.h"
#include "printforms/FormRegister.h"
#include "support/PresetPrompt.h"
#include "support/TempDatabase.h"
#include "support/UnboundedInput.h"

#include <QDir>
#include <QFile>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

using namespace tekvora;

/// The register of print forms: new, copied, renamed and deleted user forms, imported and
/// registered definition files.
class TestFormRegister : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void newFormTakesTheFirstFreeId_data();
    void newFormTakesTheFirstFreeId();
    void newFormNeedsABuiltInForm();
    void newFormFailsWhenAllIdsAreTaken();
    void copyTakesTitleAndFile();
    void copyWithoutFileAddsTheRowOnly();
    void titles_data();
    void titles();
    void deleteRemovesFileThenRow();
    void deleteKeepsTheRowWhenTheFileStays();
    void deleteRefuses_data();
    void deleteRefuses();
    void invoiceHeadCopy_data();
    void invoiceHeadCopy();
    void importCopiesOrCounts();
    void importFromMissingDirectory();
    // The data rows come from the shared helper, so this test runs once for each kind of unbounded
    // input it defines.
    void importRefusesUnboundedFiles_data() { test::addUnboundedInputRows(); }
    void importRefusesUnboundedFiles();
    void registerFiles_data();
    void registerFiles();

private:
    // An empty dir means the register's form directory. A failed QVERIFY here returns only from
    // the helper, but QtTest still records the failure.
    void writeFile(const QString &name, const QByteArray &content, const QString &dir = {});
    QString titleOf(int formId);
    QList<int> userIds();

    // The members are held in unique_ptr so that init can replace them with fresh instances for
    // every test function.
    std::unique_ptr<test::TempDatabase> m_db;
    std::unique_ptr<QTemporaryDir> m_formDir;
    std::unique_ptr<printforms::FormRegister> m_register;
};

void TestFormRegister::init()
{
    m_db = std::make_unique<test::TempDatabase>();
    m_formDir = std::make_unique<QTemporaryDir>();
    m_register = std::make_unique<printforms::FormRegister>(m_db->database(), m_formDir->path() + "/");
}

void TestFormRegister::cleanup()
{
    // The register is reset first because it was built from the database and the directory. The
    // directory goes before the database.
    m_register.reset();
    m_formDir.reset();
    m_db.reset();
}

void TestFormRegister::writeFile(const QString &name, const QByteArray &content, const QString &dir)
{
    QFile file(QDir(dir.isEmpty() ? m_formDir->path() : dir).filePath(name));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(content);
}

QString TestFormRegister::titleOf(int formId)
{
    QSqlQuery query(m_db->database());
    query.prepare("SELECT Q_Comment FROM QrFrmDef WHERE QF_ID = ?");
    query.addBindValue(formId);
    return query.exec() && query.next() ? query.value(0).toString() : QStringLiteral("<none>");
}

QList<int> TestFormRegister::userIds()
{
    QList<int> ids;
    // Q_Protect = 0 selects the user forms only. A fresh database already holds protected built-in
    // rows such as 38000, and these never show up here.
    QSqlQuery query("SELECT QF_ID FROM QrFrmDef WHERE Q_Protect = 0 ORDER BY QF_ID", m_db->database());
    while (query.next())
        ids << query.value(0).toInt();
    return ids;
}

void TestFormRegister::newFormTakesTheFirstFreeId_data()
{
    QTest::addColumn<QStringList>("files");
    QTest::addColumn<int>("existingRows");
    QTest::addColumn<int>("expected");

    // In the last row, the one existing row is added while the files for 15001 and 15003 are
    // present, so it takes 15002. The new form then gets 15004.
    QTest::addRow("nothing there") << QStringList() << 0 << 15001;
    QTest::addRow("a file without its row") << QStringList{"ORM15001.QFD"} << 0 << 15002;
    QTest::addRow("a row without its file") << QStringList() << 1 << 15002;
    QTest::addRow("files and rows in turn") << QStringList{"ORM15001.QFD", "ORM15003.QFD"} << 1 << 15004;
}

void TestFormRegister::newFormTakesTheFirstFreeId()
{
    QFETCH(QStringList, files);
    QFETCH(int, existingRows);
    QFETCH(int, expected);

    for (const QString &file : files)
        writeFile(file, "FRMTITLE:x\r\n");
    for (int i = 0; i < existingRows; ++i)
        QVERIFY(m_register->addForm(15000, "vorhanden").ok());
    // The first free number is found from any ID of the type.
    const app::Result<int> id = m_register->addForm(15042);
    QVERIFY2(id.ok(), qPrintable(id.errorText()));
    QCOMPARE(id.value(), expected);
    // A form added without a title has a row with an empty title, not a missing row.
    QCOMPARE(titleOf(expected), QString());
    QSqlQuery query(m_db->database());
    // The row takes the type's base ID as both form type and select group, e.g. 15000 for a
    // request made with 15042. It is stored unprotected, with the file name ORM<id>.QFD.
    QVERIFY(query.exec(QStringLiteral("SELECT Q_FormType, Q_SelectGroup, Q_FileName, Q_Protect FROM QrFrmDef "
                                      "WHERE QF_ID = %1")
                           .arg(expected)));
    QVERIFY(query.next());
    QCOMPARE(query.value(0).toInt(), 15000);
    QCOMPARE(query.value(1).toInt(), 15000);
    QCOMPARE(query.value(2).toString(), QStringLiteral("ORM%1.QFD").arg(expected));
    QCOMPARE(query.value(3).toInt(), 0);
}

void TestFormRegister::newFormNeedsABuiltInForm()
{
    // Type 77000 has no built-in form, so the request is refused and no row is added.
    const app::Result<int> id = m_register->addForm(77000);
    QCOMPARE(id.errorText(), QStringLiteral("Ungültige Formular-Identifizierung!"));
    QCOMPARE(userIds(), QList<int>());
}

void TestFormRegister::newFormFailsWhenAllIdsAreTaken()
{
    // The IDs above 99999 and those of the next type are never taken.
    for (int id = 92001; id <= 92099; ++id)
        writeFile(QStringLiteral("ORM%1.QFD").arg(id), "");
    // Files for 92001 through 92099 occupy every user number of the type. Files alone are enough
    // to block an ID, so the call fails without inserting a row.
    const app::Result<int> id = m_register->addForm(92000);
    QVERIFY(!id.ok());
    QCOMPARE(id.errorText(), QStringLiteral("Für das Formular 92000 sind alle 99 Formularnummern vergeben!"));
    QCOMPARE(userIds(), QList<int>());
}

void TestFormRegister::copyTakesTitleAndFile()
{
    // The file is written only after the row exists. The copy then takes the next free number,
    // 20002, and copies both the title and the exact bytes of the file.
    QVERIFY(m_register->addForm(20000, "Meine Liste").ok());
    writeFile("ORM20001.QFD", "FRMTITLE:Meine Liste\r\nQRLabel1\r\n");
    const app::Result<int> copy = m_register->copyForm(20001);
    QVERIFY2(copy.ok(), qPrintable(copy.errorText()));
    QCOMPARE(copy.value(), 20002);
    QCOMPARE(titleOf(20002), QStringLiteral("Meine Liste"));
    QFile file(m_register->filePath(20002));
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), QByteArray("FRMTITLE:Meine Liste\r\nQRLabel1\r\n"));
}

void TestFormRegister::copyWithoutFileAddsTheRowOnly()
{
    QVERIFY(m_register->addForm(20000, "Ohne Datei").ok());
    // valueOr(0) turns a failed copy into 0, so this comparison also catches a failure.
    QCOMPARE(m_register->copyForm(20001).valueOr(0), 20002);
    QVERIFY(!QFile::exists(m_register->filePath(20002)));
    QCOMPARE(titleOf(20002), QStringLiteral("Ohne Datei"));
}

void TestFormRegister::titles_data()
{
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("error");

    // The limit is 60 characters. A longer title is refused and the old title "alt" stays, while
    // '=' is kept as it is and a line break becomes a blank.
    QTest::addRow("plain") << "Liste A4"
                           << "Liste A4" << QString();
    QTest::addRow("with =") << "Breite=20 cm"
                            << "Breite=20 cm" << QString();
    QTest::addRow("60 characters") << QString(60, u'x') << QString(60, u'x') << QString();
    QTest::addRow("200 characters") << QString(200, u'x') << "alt"
                                    << "Der Formularname darf höchstens 60 Zeichen lang sein!";
    QTest::addRow("line breaks become blanks") << "zwei\nZeilen"
                                               << "zwei Zeilen" << QString();
}

void TestFormRegister::titles()
{
    QFETCH(QString, title);
    QFETCH(QString, stored);
    QFETCH(QString, error);

    // Each row starts from form 21001 titled "alt". On success the error text is compared against
    // an empty string.
    QVERIFY(m_register->addForm(21000, "alt").ok());
    const app::Result<void> set = m_register->setTitle(21001, title);
    QCOMPARE(set.errorText(), error);
    QCOMPARE(titleOf(21001), stored);
}

void TestFormRegister::deleteRemovesFileThenRow()
{
    QVERIFY(m_register->addForm(16000).ok());
    // Here the file exists and is removed together with the row.
    writeFile("ORM16001.QFD", "x");
    QVERIFY(m_register->deleteForm(16001).ok());
    QVERIFY(!QFile::exists(m_register->filePath(16001)));
    QCOMPARE(userIds(), QList<int>());
    // A row whose file is already gone is deleted all the same.
    QVERIFY(m_register->addForm(16000).ok());
    QVERIFY(m_register->deleteForm(16001).ok());
    QCOMPARE(userIds(), QList<int>());
}

void TestFormRegister::deleteKeepsTheRowWhenTheFileStays()
{
    QVERIFY(m_register->addForm(16000).ok());
    // A directory of the file's name cannot be removed as a file.
    QVERIFY(QDir(m_formDir->path()).mkpath("ORM16001.QFD/inhalt"));
    const app::Result<void> deleted = m_register->deleteForm(16001);
    QVERIFY(!deleted.ok());
    // startsWith is used because further text may follow the message. The row 16001 must survive
    // the failed file removal.
    QVERIFY(deleted.errorText().startsWith("Datei " + m_register->filePath(16001) + "\nkann nicht gelöscht werden!"));
    QCOMPARE(userIds(), QList<int>{16001});
}

void TestFormRegister::deleteRefuses_data()
{
    QTest::addColumn<int>("formId");
    QTest::addColumn<QString>("error");

    // 38001 has a file on disk but no row, and it is refused just like an ID with neither.
    QTest::addRow("built-in form") << 38000
                                   << "Das Formular 38000 ist ein Grundformular und kann nicht gelöscht werden.";
    QTest::addRow("no such form") << 4711 << "Das Formular 4711 gibt es nicht.";
    QTest::addRow("a file without its row") << 38001 << "Das Formular 38001 gibt es nicht.";
}

void TestFormRegister::deleteRefuses()
{
    QFETCH(int, formId);
    QFETCH(QString, error);

    // The number is zero-padded to five digits, so 4711 gives ORM04711.QFD. A file is written for
    // every row so that the test can show it survives the refusal.
    const QString file = QStringLiteral("ORM%1.QFD").arg(formId, 5, 10, QLatin1Char('0'));
    writeFile(file, "FRMTITLE:Eigenes Layout\r\n");
    const QString title = titleOf(formId);
    const app::Result<void> deleted = m_register->deleteForm(formId);
    QVERIFY(!deleted.ok());
    QCOMPARE(deleted.errorText(), error);
    QVERIFY(QFile::exists(m_register->filePath(formId)));
    QCOMPARE(titleOf(formId), title);
    // The built-in row 38000 is untouched in every case.
    QCOMPARE(titleOf(38000), QStringLiteral("Firmendaten"));
}

void TestFormRegister::invoiceHeadCopy_data()
{
    QTest::addColumn<int>("formId");
    QTest::addColumn<bool>("withInvoiceForm");
    QTest::addColumn<QList<bool>>("answers");
    QTest::addColumn<QString>("error");
    QTest::addColumn<QByteArray>("content");

    // 15001 is refused and keeps its file. 11001 answered yes gets the invoice file's bytes, while
    // 40001 answered no keeps its own. 76001 fails because ORM10001.QFD was not written.
    const QString notAllowed = "Funktion ist für dieses Formular nicht erlaubt!";
    const QString failed = "Die Formularanpassung ist fehlgeschlagen.\rPrüfen Sie, ob Rechnungsformular 1 "
                           "(QRM10001.QFD) existiert!";
    QTest::addRow("site list") << 15001 << true << QList<bool>{true} << notAllowed << QByteArray("eigen");
    QTest::addRow("invoice type, yes") << 11001 << true << QList<bool>{true} << QString() << QByteArray("Rechnung");
    QTest::addRow("invoice type, no") << 40001 << true << QList<bool>{false} << QString() << QByteArray("eigen");
    QTest::addRow("invoice form missing") << 76001 << false << QList<bool>{true} << failed << QByteArray("eigen");
}

void TestFormRegister::invoiceHeadCopy()
{
    QFETCH(int, formId);
    QFETCH(bool, withInvoiceForm);
    QFETCH(QList<bool>, answers);
    QFETCH(QString, error);
    QFETCH(QByteArray, content);

    if (withInvoiceForm)
        writeFile("ORM10001.QFD", "Rechnung");
    writeFile(QStringLiteral("ORM%1.QFD").arg(formId), "eigen");
    // The prompt answers the register's questions from the preset list, in order.
    test::PresetPrompt prompt(answers);
    const app::Result<bool> copied = m_register->copyInvoiceHead(formId, prompt);
    QCOMPARE(copied.errorText(), error);
    QFile file(m_register->filePath(formId));
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), content);
    // Outside the refused row, exactly one question must have been asked, with preset No and the
    // exact text checked below.
    if (error.isEmpty() || error.startsWith("Die Formular")) {
        QCOMPARE(prompt.presets, QList<app::UserPrompt::Preset>{app::UserPrompt::Preset::No});
        QCOMPARE(prompt.shown.value(0), "? Aktuelles Formular an das erste Rechnungsformular (ORM10001.QFD) anpassen?");
    }
}

void TestFormRegister::importCopiesOrCounts()
{
    QTemporaryDir source;
    // Only the two numbered ORM files are imported, one of them in lower case. ORMABCDE and the
    // text file are left behind, which gives a count of 2.
    writeFile("ORM15001.QFD", "FRMTITLE:A\r\n", source.path());
    writeFile("orm20001.qfd", "FRMTITLE:B\r\n", source.path());
    writeFile("ORMABCDE.QFD", "kein Layout", source.path());
    writeFile("andere.txt", "", source.path());
    const app::Result<int> imported = m_register->importFiles(source.path());
    QCOMPARE(imported.valueOr(-1), 2);
    QVERIFY(QFile::exists(m_register->filePath(15001)));
    QVERIFY(QFile::exists(m_register->filePath(20001)));
    QVERIFY(!QFile::exists(m_formDir->filePath("ORMABCDE.QFD")));
    // From the print-form directory itself the files are only counted.
    writeFile("ORM38001.QFD", "");
    // The form directory now holds 15001, 20001 and 38001, so the count is 3 and nothing is
    // copied. The path is given with a trailing slash.
    QCOMPARE(m_register->importFiles(m_formDir->path() + "/").valueOr(-1), 3);
}

void TestFormRegister::importFromMissingDirectory()
{
    const app::Result<int> imported = m_register->importFiles(m_formDir->filePath("fehlt"));
    // The message names the path exactly as it was passed in.
    QCOMPARE(imported.errorText(), "Das Verzeichnis " + m_formDir->filePath("fehlt") + " existiert nicht!");
}

void TestFormRegister::importRefusesUnboundedFiles()
{
    QFETCH(int, input);
    QTemporaryDir source;
    writeFile("ORM15001.QFD", "FRMTITLE:A\r\n", source.path());
    const QString path = source.filePath("ORM20001.QFD");
    // The import reads what a directory holds: the endless device stands there as a link.
    if (input == int(test::UnboundedInput::Device))
        QVERIFY(QFile::link("/dev/zero", path));
    else
        test::placeUnboundedInput(input, path, printforms::definitionFileKind().limit);
    const app::Result<int> imported = m_register->importFiles(source.path());
    QVERIFY2(imported.errorText().contains(test::refusalOf(input, path)), qPrintable(imported.errorText()));
    // Checked before the first copy: nothing came in.
    QCOMPARE(QDir(m_formDir->path()).entryList(QDir::Files | QDir::System), QStringList{});
}

void TestFormRegister::registerFiles_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<bool>("replace");
    QTest::addColumn<QString>("title15001");

    // The key is matched without regard to case. A missing FRMTITLE gives an empty title, and a
    // long title is cut to 60 characters: "a=b" plus 57 'y'.
    QTest::addRow("title from FRMTITLE") << QByteArray("OPTIONS:PRINDEX=-1;\r\nfrmtitle:Neue Liste\r\n") << false
                                         << "Neue Liste";
    QTest::addRow("without FRMTITLE: empty title") << QByteArray("OPTIONS:PRINDEX=-1;\r\n") << false << QString();
    QTest::addRow("title with = and 200 characters")
        << QByteArray("FRMTITLE:a=b" + QByteArray(198, 'y') + "\r\n") << false << "a=b" + QString(57, u'y');
}

void TestFormRegister::registerFiles()
{
    QFETCH(QByteArray, content);
    QFETCH(bool, replace);
    QFETCH(QString, title15001);

    // 77001 has no built-in form and 1500X is no number, so both are skipped. The lower-case
    // orm20005.qfd is registered, giving 2.
    writeFile("ORM15001.QFD", content);
    writeFile("ORM77001.QFD", "FRMTITLE:ohne Grundformular\r\n"); // type without a built-in form
    writeFile("ORM1500X.QFD", "FRMTITLE:keine Nummer\r\n");
    writeFile("orm20005.qfd", "FRMTITLE:klein geschrieben\r\n");
    const app::Result<int> added = m_register->registerFiles(replace);
    QVERIFY2(added.ok(), qPrintable(added.errorText()));
    QCOMPARE(added.value(), 2);
    QCOMPARE(userIds(), (QList<int>{15001, 20005}));
    QCOMPARE(titleOf(15001), title15001);
    QCOMPARE(titleOf(20005), QStringLiteral("klein geschrieben"));
    // The path that filePath gives for 20005 must exist after registration, although the file was
    // written in lower case.
    QVERIFY(QFile::exists(m_register->filePath(20005)));

    // Registered again: with replacement the file's title wins, an empty title never does.
    QVERIFY(m_register->setTitle(15001, "vom Benutzer").ok());
    QVERIFY(m_register->setTitle(20005, "vom Benutzer").ok());
    // Files whose rows already exist are not counted again, and without replacement the user's
    // title stays.
    QCOMPARE(m_register->registerFiles(false).valueOr(-1), 0);
    QCOMPARE(titleOf(20005), QStringLiteral("vom Benutzer"));
    QCOMPARE(m_register->registerFiles(true).valueOr(-1), 0);
    QCOMPARE(titleOf(20005), QStringLiteral("klein geschrieben"));
    // For the row whose file has no title, the user's title survives even with replacement.
    QCOMPARE(titleOf(15001), title15001.isEmpty() ? QStringLiteral("vom Benutzer") : title15001);
}

QTEST_GUILESS_MAIN(TestFormRegister)
#include "TestFormRegister.moc"
