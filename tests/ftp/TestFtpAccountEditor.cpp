/*
 * Tests the editor model behind the account setup without any widgets, each case on its own
 * temporary database with a PresetPrompt that answers questions from the list it is built with and
 * records each text it showed in shown. After open on a fresh store the editor holds one protected
 * row, the service account with id 1. Tests drive it through insert, setText, save, moveTo, close
 * and remove. They then check what reached the database with loadAccount or loadAccounts, and
 * which questions were asked by comparing prompt.shown, where "?" marks a question.
 */
#include "ftp/FtpAccountEditor.h"
#include "ftp/FtpAccounts.h"
#include "support/PresetPrompt.h"
#include "support/TempDatabase.h"

#include <QTest>

using namespace tekvora;
using ftp::AccountField;

/// The editing behind "FTP-Zugang einrichten": the protected service account, new accounts, the questions
/// when a changed record is left and the deletion rules.
class TestFtpAccountEditor : public QObject
{
    Q_OBJECT

private slots:
    void serviceAccountIsProtected_data();
    void serviceAccountIsProtected();
    void newAccountIsStored();
    void leavingAChangedRecord_data();
    void leavingAChangedRecord();
    void failingValidationKeepsTheRecord();
    void deletion();
};

namespace {

// Fills a new record so that save() accepts it. The description is the one deletion() expects in
// its question, and the quota text "200" is what newAccountIsStored reads back as 200 MB;
// failingValidationKeepsTheRecord blanks the quota afterwards to make validation fail.
void fillValid(ftp::FtpAccountEditor &editor)
{
    editor.setText(AccountField::Description, QStringLiteral("Eigener Tresor"));
    editor.setText(AccountField::HostName, QStringLiteral("ftp.example.de:2121"));
    editor.setText(AccountField::UserDir, QStringLiteral("tresor"));
    editor.setText(AccountField::UserName, QStringLiteral("kunde"));
    editor.setText(AccountField::Password, QStringLiteral("geheim"));
    editor.setText(AccountField::CryptKey, QStringLiteral("Schluessel"));
    editor.setText(AccountField::Quota, QStringLiteral("200"));
}

} // namespace

// One row per field with whether the service account lets it be edited: host, user, password, key,
// quota, authentication and recipient are locked; description, remote directory, sender and
// notification stay open.
void TestFtpAccountEditor::serviceAccountIsProtected_data()
{
    QTest::addColumn<int>("field");
    QTest::addColumn<bool>("editable");

    QTest::addRow("host") << int(AccountField::HostName) << false;
    QTest::addRow("user") << int(AccountField::UserName) << false;
    QTest::addRow("password") << int(AccountField::Password) << false;
    QTest::addRow("key") << int(AccountField::CryptKey) << false;
    QTest::addRow("quota") << int(AccountField::Quota) << false;
    QTest::addRow("authentication") << int(AccountField::Authentication) << false;
    QTest::addRow("recipient") << int(AccountField::RecipientAddress) << false;
    QTest::addRow("description") << int(AccountField::Description) << true;
    QTest::addRow("remote directory") << int(AccountField::UserDir) << true;
    QTest::addRow("sender") << int(AccountField::SenderAddress) << true;
    QTest::addRow("notification") << int(AccountField::SendMail) << true;
}

void TestFtpAccountEditor::serviceAccountIsProtected()
{
    QFETCH(int, field);
    QFETCH(bool, editable);

    test::TempDatabase store;
    test::PresetPrompt prompt;
    ftp::FtpAccountEditor editor(store.database(), prompt);
    // Opening on an empty store yields exactly one row, and that row is protected; the editable
    // check then depends only on the field.
    QVERIFY(editor.open(QStringLiteral("Mandant")).ok());
    QCOMPARE(editor.rowCount(), 1);
    QVERIFY(editor.isProtected());
    QCOMPARE(editor.isEditable(AccountField(field)), editable);

    // A new record is fully editable.
    QVERIFY(editor.insert());
    QVERIFY(!editor.isProtected());
    QVERIFY(editor.isEditable(AccountField(field)));
}

void TestFtpAccountEditor::newAccountIsStored()
{
    test::TempDatabase store;
    test::PresetPrompt prompt;
    ftp::FtpAccountEditor editor(store.database(), prompt);
    QVERIFY(editor.open(QStringLiteral("Mandant")).ok());
    QVERIFY(!editor.isChanged());
    // Insert appends at index 1 behind the service account and makes it current; filling marks the
    // record changed, saving clears the mark again.
    QVERIFY(editor.insert());
    QCOMPARE(editor.rowCount(), 2);
    QCOMPARE(editor.currentRow(), 1);
    fillValid(editor);
    QVERIFY(editor.isChanged());
    QVERIFY(editor.save());
    QVERIFY(!editor.isChanged());
    // The service account holds id 1, so the first stored new account gets id 2.
    QCOMPARE(editor.current().id, 2);
    QCOMPARE(editor.text(AccountField::Quota), QStringLiteral("200"));

    // Reads the row back from the database itself, proving save wrote it and did not only update
    // the editor's copy.
    const auto stored = ftp::loadAccount(store.database(), 2);
    QVERIFY(stored.ok());
    QCOMPARE(stored.value().hostName, QStringLiteral("ftp.example.de:2121"));
    QCOMPARE(stored.value().password, QStringLiteral("geheim"));
    QCOMPARE(stored.value().maxCapacityMb, 200);
    // An explicit save asks nothing, so no question may have been shown.
    QVERIFY(prompt.shown.isEmpty());
}

void TestFtpAccountEditor::leavingAChangedRecord_data()
{
    QTest::addColumn<bool>("answer");
    QTest::addColumn<QString>("description");

    // The answer to "save changes?" and the description row 1 must then hold: Ja keeps the edited
    // text, Nein brings back the service account's own description.
    QTest::addRow("Ja saves") << true << "Neu beschrieben";
    QTest::addRow("Nein drops the change") << false << "Norka-Service";
}

void TestFtpAccountEditor::leavingAChangedRecord()
{
    QFETCH(bool, answer);
    QFETCH(QString, description);

    test::TempDatabase store;
    // ensureFtpDef creates the account table with the service account for "x"; a copy with id 0 is
    // saved as a new record and gets id 2, giving a second row to move to.
    QVERIFY(ftp::ensureFtpDef(store.database(), QStringLiteral("x")).ok());
    ftp::TFtpInfoRec second = ftp::serviceAccount(QStringLiteral("x"));
    second.id = 0;
    second.description = QStringLiteral("Zweites Konto");
    QCOMPARE(ftp::saveAccount(store.database(), second).value(), 2);

    test::PresetPrompt prompt({answer});
    ftp::FtpAccountEditor editor(store.database(), prompt);
    QVERIFY(editor.open(QStringLiteral("x")).ok());
    editor.setText(AccountField::Description, QStringLiteral("Neu beschrieben"));
    // setText shows in the row at once, before anything is saved.
    QCOMPARE(editor.rowAccount(0).description, QStringLiteral("Neu beschrieben"));
    // The move asks exactly once, then goes on whatever the answer; a true value means the move
    // happened.
    QVERIFY(editor.moveTo(1).valueOr(false));
    QCOMPARE(prompt.shown, QStringList{"? Möchten Sie die Änderungen speichern?"});
    QCOMPARE(editor.currentRow(), 1);
    QCOMPARE(editor.current().description, QStringLiteral("Zweites Konto"));
    // Database and row view agree with the answer: Ja wrote the new text, Nein restored the stored
    // one in row 0 too.
    QCOMPARE(ftp::loadAccount(store.database(), 1).value().description, description);
    QCOMPARE(editor.rowAccount(0).description, description);

    // A new record left unsaved goes again; closing asks the same question.
    test::PresetPrompt closing({answer});
    ftp::FtpAccountEditor again(store.database(), closing);
    QVERIFY(again.open(QStringLiteral("x")).ok());
    QVERIFY(again.insert());
    fillValid(again);
    QVERIFY(again.close());
    QCOMPARE(closing.shown, QStringList{"? Möchten Sie die Änderungen speichern?"});
    // Service account plus second account make 2 rows; Ja adds the new record as a third.
    QCOMPARE(ftp::loadAccounts(store.database()).value().size(), answer ? 3 : 2);
}

void TestFtpAccountEditor::failingValidationKeepsTheRecord()
{
    test::TempDatabase store;
    test::PresetPrompt prompt;
    ftp::FtpAccountEditor editor(store.database(), prompt);
    QVERIFY(editor.open(QStringLiteral("x")).ok());
    QVERIFY(editor.insert());
    fillValid(editor);
    // A quota of only spaces counts as no value at all.
    editor.setText(AccountField::Quota, QStringLiteral("   "));
    const QString noQuota = QStringLiteral("Sie haben keinen Wert für den verfügbaren Speicherplatz eingegeben");
    // save, moveTo and close all refuse with the same message, so leaving the record never gets as
    // far as the save question.
    QCOMPARE(editor.save().errorText(), noQuota);
    QCOMPARE(editor.moveTo(0).errorText(), noQuota);
    QCOMPARE(editor.close().errorText(), noQuota);
    QCOMPARE(editor.currentRow(), 1);
    QVERIFY(editor.isInserting());
    QVERIFY(prompt.shown.isEmpty());
    // Only the service account is stored; the rejected record exists only in the editor.
    QCOMPARE(ftp::loadAccounts(store.database()).value().size(), 1);
}

void TestFtpAccountEditor::deletion()
{
    test::TempDatabase store;
    // Answers are used in order: the first delete question gets Nein, the second Ja.
    test::PresetPrompt prompt({false, true});
    ftp::FtpAccountEditor editor(store.database(), prompt);
    QVERIFY(editor.open(QStringLiteral("x")).ok());
    QVERIFY(!editor.remove().valueOr(true)); // the service account: refused without a question
    QVERIFY(prompt.shown.isEmpty());

    QVERIFY(editor.insert());
    fillValid(editor);
    QVERIFY(editor.save());
    QVERIFY(!editor.remove().valueOr(true)); // "Nein"
    QVERIFY(editor.remove().valueOr(false)); // "Ja"
    // Both questions name the record by its description, and both offered No as the preset choice.
    QCOMPARE(prompt.shown, QStringList(2, "? FTP-Konto \"Eigener Tresor\" löschen?"));
    QCOMPARE(prompt.presets, QList<app::UserPrompt::Preset>(2, app::UserPrompt::Preset::No));
    QCOMPARE(editor.rowCount(), 1);
    // After deleting, the current row falls back to the service account, the only one left.
    QCOMPARE(editor.current().id, 1);
    QCOMPARE(ftp::loadAccounts(store.database()).value().size(), 1);
}

// Runs without a GUI application object, since this test uses the editor model only.
QTEST_GUILESS_MAIN(TestFtpAccountEditor)
#include "TestFtpAccountEditor.moc"
