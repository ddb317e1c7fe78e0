/*
 * Tests the FTP account store in table FtpDef. Each database test starts from a fresh temporary
 * database, and all of them except missingTable call ensureFtpDef first, which creates the table
 * and the protected service account with number 1. Accounts are written with saveAccount and read
 * back with loadAccount or loadAccounts. storedField reads the raw columns, so a test sees both
 * the plain values the functions return and the form kept on disk. validateAccount and
 * notificationRecipient take only a TFtpInfoRec, so their tests are driven by data rows and need
 * no database.
 */
#include "ftp/FieldCipher.h"
#include "ftp/FtpAccounts.h"
#include "ftp/Notification.h"
#include "support/TempDatabase.h"

#include <QSqlQuery>
#include <QTest>

using namespace tekvora;

/// The FTP accounts of table "FtpDef": the service account, the stored form of the secret fields, the
/// editor's validation and the protected account.
class TestFtpAccounts : public QObject
{
    Q_OBJECT

private slots:
    void missingTable();
    void serviceAccountCreatedOnce();
    void secretFieldsStoredEnciphered();
    void newAccountsGetTheNextNumber();
    void validation_data();
    void validation();
    void deletion();
    void loadingCutsToCapacity();
    void damagedFieldIsReported();
    void notification_data();
    void notification();
};

namespace {

// Builds an account that passes validateAccount with quota "200", as the "valid" row shows. Its id
// stays at the type's default, which saveAccount treats as a new account, as
// newAccountsGetTheNextNumber shows. The key holds a non-ASCII "ü", so the round trip also covers
// such characters.
ftp::TFtpInfoRec validAccount()
{
    ftp::TFtpInfoRec account;
    account.description = QStringLiteral("Eigener Tresor");
    account.hostName = QStringLiteral("ftp.example.de");
    account.userDir = QStringLiteral("tresor");
    account.userName = QStringLiteral("kunde");
    account.password = QStringLiteral("ABCDEFGHIJKLMNOPQRST");
    account.cryptKey = QStringLiteral("Mein geheimer Schlüssel");
    account.maxCapacityMb = 200;
    account.mailUser = QStringLiteral("post");
    account.mailPassword = QStringLiteral("Postpasswort");
    return account;
}

// Reads one column exactly as stored, without the deciphering that loadAccount does. The column
// name is put into the SQL text, because only values can be bound.
QString storedField(QSqlDatabase db, int id, const QString &field)
{
    QSqlQuery query(db);
    query.prepare(QStringLiteral("SELECT %1 FROM FtpDef WHERE Ftp_ID=?").arg(field));
    query.addBindValue(id);
    return query.exec() && query.next() ? query.value(0).toString() : QStringLiteral("<none>");
}

} // namespace

// No ensureFtpDef here, so the table is absent.
void TestFtpAccounts::missingTable()
{
    test::TempDatabase store;
    // Both loaders must then fail with the same "no accounts" text.
    QVERIFY(!ftp::ftpDefExists(store.database()));
    for (const auto &result :
         {ftp::loadAccount(store.database(), 1).error(), ftp::loadAccounts(store.database()).error()})
        QCOMPARE(result.text, QStringLiteral("Es sind keine FTP-Konten eingerichtet."));
}

void TestFtpAccounts::serviceAccountCreatedOnce()
{
    test::TempDatabase store;
    QVERIFY(ftp::ensureFtpDef(store.database(), QStringLiteral("Glanz & Gloria")).ok());
    // A second call with another name must neither add nor rewrite the service row: afterwards
    // there is one account, and its subject still carries the first call's name.
    QVERIFY(ftp::ensureFtpDef(store.database(), QStringLiteral("Anderer Name")).ok());
    const auto accounts = ftp::loadAccounts(store.database());
    QVERIFY(accounts.ok());
    QCOMPARE(accounts.value().size(), 1);
    const ftp::TFtpInfoRec &service = accounts.value().at(0);
    QCOMPARE(service.id, 1);
    QVERIFY(!service.notServiceAccount());
    // Most defaults are placeholder texts for the user to replace; the transfer-related flags
    // start off.
    QCOMPARE(service.description, QStringLiteral("Norka-Service"));
    QCOMPARE(service.senderAddress, QStringLiteral("Ihre Mailadresse"));
    QCOMPARE(service.userDir, QStringLiteral("????????"));
    QCOMPARE(service.maxCapacityMb, 500);
    QVERIFY(!service.sendMail);
    QVERIFY(!service.authentication);
    QCOMPARE(service.mailUser, QStringLiteral("Ihr Mail-Benutzname"));
    QCOMPARE(service.mailPassword, QStringLiteral("Ihr Mail-Passwort"));
    QCOMPARE(service.mailHost, QStringLiteral("Ihr SMTP-Server"));
    QCOMPARE(service.subject, QStringLiteral("Datenbereitstellung Glanz & Gloria"));
    // The mail text uses CRLF line breaks and ends with the name passed to the first ensureFtpDef
    // call.
    QCOMPARE(service.mailText, QStringLiteral("Sehr geehrte Damen und Herren,\r\nwir haben unsere Daten auf Ihrem "
                                              "Ftp-Server bereitgestellt\r\nMit freundlichem Gruß\r\nGlanz & Gloria"));
    // The operator's values are there, usable by a transfer, and the table holds them only enciphered.
    for (const QString &value :
         {service.hostName, service.userName, service.password, service.cryptKey, service.recipientAddress})
        QVERIFY(!value.isEmpty());
    QVERIFY(service.recipientAddress.contains(u'@'));
    // Equality with encipherField of the loaded value shows that loading deciphers the column and
    // that encipherField gives the same output for the same input.
    QCOMPARE(storedField(store.database(), 1, "Ftp_Password"), ftp::encipherField(service.password));
    QCOMPARE(storedField(store.database(), 1, "Ftp_CryptString"), ftp::encipherField(service.cryptKey));
}

void TestFtpAccounts::secretFieldsStoredEnciphered()
{
    test::TempDatabase store;
    QVERIFY(ftp::ensureFtpDef(store.database(), QStringLiteral("x")).ok());
    const auto saved = ftp::saveAccount(store.database(), validAccount());
    QVERIFY(saved.ok());
    // A fixed literal pins the stored form, so a change to the cipher fails here even if
    // enciphering and deciphering still match each other.
    QCOMPARE(storedField(store.database(), saved.value(), "Ftp_Password"),
             QStringLiteral("EB8357303B023C912D4271726EF2E223F44E1D14"));
    QCOMPARE(storedField(store.database(), saved.value(), "Ftp_Hostname"), ftp::encipherField("ftp.example.de"));
    QCOMPARE(storedField(store.database(), saved.value(), "Ftp_Username"), ftp::encipherField("kunde"));
    QCOMPARE(storedField(store.database(), saved.value(), "Ftp_MailUser"), ftp::encipherField("post"));
    QCOMPARE(storedField(store.database(), saved.value(), "Ftp_MailPassword"), ftp::encipherField("Postpasswort"));
    // The remote directory is the one column here stored in plain text; host, user and both mail
    // fields are enciphered.
    QCOMPARE(storedField(store.database(), saved.value(), "Ftp_Userdir"), QStringLiteral("tresor"));

    const auto loaded = ftp::loadAccount(store.database(), saved.value());
    QVERIFY(loaded.ok());
    QCOMPARE(loaded.value().password, QStringLiteral("ABCDEFGHIJKLMNOPQRST"));
    QCOMPARE(loaded.value().cryptKey, QStringLiteral("Mein geheimer Schlüssel"));
    // The saved account gets number 2 here and does not count as the service account.
    QVERIFY(loaded.value().notServiceAccount());
}

void TestFtpAccounts::newAccountsGetTheNextNumber()
{
    test::TempDatabase store;
    QVERIFY(ftp::ensureFtpDef(store.database(), QStringLiteral("x")).ok());
    // The service account holds number 1, so the first new accounts get 2 and then 3.
    QCOMPARE(ftp::saveAccount(store.database(), validAccount()).value(), 2);
    QCOMPARE(ftp::saveAccount(store.database(), validAccount()).value(), 3);
    QVERIFY(ftp::deleteAccount(store.database(), 2).ok());
    // With 1 and 3 left, the next new account gets 4: the freed 2 is not handed out again.
    QCOMPARE(ftp::saveAccount(store.database(), validAccount()).value(), 4);

    // Saving a known account changes it in place.
    ftp::TFtpInfoRec changed = validAccount();
    changed.id = 3;
    changed.description = QStringLiteral("Geändert");
    // Setting an existing id updates that row and returns the same id.
    QCOMPARE(ftp::saveAccount(store.database(), changed).value(), 3);
    QCOMPARE(ftp::loadAccount(store.database(), 3).value().description, QStringLiteral("Geändert"));
    // Still three rows (1, 3 and 4): the update added none.
    QCOMPARE(ftp::loadAccounts(store.database()).value().size(), 3);
}

// In each row, "field" names the member that is set to "value", "quota" is the raw text passed as
// the quota, and "message" is the expected error, empty when the account is valid.
void TestFtpAccounts::validation_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("quota");
    QTest::addColumn<QString>("message");

    // Each row breaks the first check that fails; the later ones would fail too where emptied.
    QTest::addRow("valid") << ""
                           << ""
                           << "200"
                           << "";
    QTest::addRow("description blank") << "description"
                                       << " \t"
                                       << "200"
                                       << "Sie haben keinen Suchbegriff für das Ftp-Konto eingegeben!";
    QTest::addRow("host empty") << "hostName"
                                << ""
                                << ""
                                << "Sie haben keinen Hostnamen eingegeben";
    QTest::addRow("remote directory empty") << "userDir"
                                            << "  "
                                            << ""
                                            << "Sie haben keine Benutzerverzeichnis eingegeben";
    QTest::addRow("user empty") << "userName"
                                << ""
                                << ""
                                << "Sie haben keinen Benutzernamen eingegeben";
    QTest::addRow("password empty") << "password"
                                    << ""
                                    << ""
                                    << "Sie haben kein Zugangspasswort eingegeben";
    QTest::addRow("key empty") << "cryptKey"
                               << ""
                               << ""
                               << "Sie haben keinen Verschlüsselungscode eingegeben";
    // The quota is checked after all the text fields, so this check is reached only when they are
    // all valid.
    QTest::addRow("quota blank") << ""
                                 << ""
                                 << "   "
                                 << "Sie haben keinen Wert für den verfügbaren Speicherplatz eingegeben";
    // Zero counts as missing, with the same message as a blank entry.
    QTest::addRow("quota 0") << ""
                             << ""
                             << "0"
                             << "Sie haben keinen Wert für den verfügbaren Speicherplatz eingegeben";
    // Text that is only partly a number is rejected as well.
    QTest::addRow("quota no number") << ""
                                     << ""
                                     << "12a"
                                     << "Sie haben keinen Wert für den verfügbaren Speicherplatz eingegeben";
    // The message names the character that cannot be stored after the colon. The "ü" in the valid
    // account's key passes validation.
    QTest::addRow("password not storable")
        << "password"
        << "pass✓"
        << "200"
        << "\"Ftp-Passwort\" enthält Zeichen, die nicht gespeichert werden können: ✓";
    // A blank inside the host name is refused, and the message quotes the name.
    QTest::addRow("host with blanks") << "hostName"
                                      << "ftp example.de"
                                      << "200"
                                      << "Der FTP-Hostname \"ftp example.de\" enthält Leerzeichen.";
}

// Sets the row's field and then checks that validateAccount returns exactly the expected text.
void TestFtpAccounts::validation()
{
    QFETCH(QString, field);
    QFETCH(QString, value);
    QFETCH(QString, quota);
    QFETCH(QString, message);

    ftp::TFtpInfoRec account = validAccount();
    // Pointers to members let a data row name its field as a string.
    const QHash<QString, QString ftp::TFtpInfoRec::*> members{
        {"description", &ftp::TFtpInfoRec::description}, {"hostName", &ftp::TFtpInfoRec::hostName},
        {"userDir", &ftp::TFtpInfoRec::userDir},         {"userName", &ftp::TFtpInfoRec::userName},
        {"password", &ftp::TFtpInfoRec::password},       {"cryptKey", &ftp::TFtpInfoRec::cryptKey},
    };
    // Empty fields from the failing one on, so the order of the checks shows.
    bool reached = false;
    // The names run in the order of the checks. In the "host empty" row, host, directory, user,
    // password and key all end up empty, and the message must still name the host, which proves
    // that the host check comes first. Rows with a non-blank value leave the later fields valid.
    for (const QString name : {"description", "hostName", "userDir", "userName", "password", "cryptKey"}) {
        // reached is set before the comparisons, so the named field itself takes the row's value
        // and is not blanked.
        reached = reached || name == field;
        if (name == field)
            account.*members.value(name) = value;
        else if (reached && value.trimmed().isEmpty())
            account.*members.value(name) = QString();
    }
    const auto result = ftp::validateAccount(account, quota);
    // errorText is empty on success, which matches the "valid" row.
    QCOMPARE(result.errorText(), message);
}

void TestFtpAccounts::deletion()
{
    test::TempDatabase store;
    QVERIFY(ftp::ensureFtpDef(store.database(), QStringLiteral("x")).ok());
    QCOMPARE(ftp::saveAccount(store.database(), validAccount()).value(), 2);
    // Deleting the service account is refused; the result converts to false and carries its own
    // message.
    const auto refused = ftp::deleteAccount(store.database(), 1);
    QVERIFY(!refused);
    QCOMPARE(refused.errorText(), QStringLiteral("Das Norka-Servicekonto kann nicht gelöscht werden."));
    QVERIFY(ftp::deleteAccount(store.database(), 2).ok());
    const auto left = ftp::loadAccounts(store.database());
    QCOMPARE(left.value().size(), 1);
    QCOMPARE(left.value().at(0).id, 1);
}

// Values longer than the columns' limits come back cut: 100 description characters become 80, and
// 50 password or 45 key characters become 40.
void TestFtpAccounts::loadingCutsToCapacity()
{
    test::TempDatabase store;
    QVERIFY(ftp::ensureFtpDef(store.database(), QStringLiteral("x")).ok());
    ftp::TFtpInfoRec account = validAccount();
    account.description = QString(100, u'd');
    account.password = QString(50, u'p');
    account.cryptKey = QString(45, u'k');
    const int id = ftp::saveAccount(store.database(), account).value();
    const auto loaded = ftp::loadAccount(store.database(), id);
    QCOMPARE(loaded.value().description, QString(80, u'd'));
    QCOMPARE(loaded.value().password, QString(40, u'p'));
    QCOMPARE(loaded.value().cryptKey, QString(40, u'k'));
}

void TestFtpAccounts::damagedFieldIsReported()
{
    test::TempDatabase store;
    QVERIFY(ftp::ensureFtpDef(store.database(), QStringLiteral("x")).ok());
    // Writes plain text straight into the enciphered password column.
    QSqlQuery(store.database()).exec(QStringLiteral("UPDATE FtpDef SET Ftp_Password='klartext' WHERE Ftp_ID=1"));
    // Loading must fail and name both the column and the account instead of returning the damaged
    // value.
    const auto loaded = ftp::loadAccount(store.database(), 1);
    QVERIFY(!loaded);
    QCOMPARE(loaded.errorText(),
             QStringLiteral("Das Feld Ftp_Password des FTP-Kontos 1 ist beschädigt (keine gültige Verschlüsselung)."));
    // An unknown number gets its own "not set up" message.
    QCOMPARE(ftp::loadAccount(store.database(), 7).errorText(),
             QStringLiteral("Das FTP-Konto 7 ist nicht eingerichtet."));
}

// "recipient" is what notificationRecipient must return: the account's recipient address when a
// mail should go out, and otherwise an empty string.
void TestFtpAccounts::notification_data()
{
    QTest::addColumn<bool>("uploaded");
    QTest::addColumn<bool>("sendMail");
    QTest::addColumn<QString>("mailHost");
    QTest::addColumn<QString>("sender");
    QTest::addColumn<bool>("authentication");
    QTest::addColumn<QString>("ftpUser");
    QTest::addColumn<QString>("recipient");

    QTest::addRow("sent") << true << true << "smtp.example.de"
                          << "buero@example.de" << false << "kunde"
                          << "tresor@example.de";
    QTest::addRow("upload failed") << false << true << "smtp.example.de"
                                   << "buero@example.de" << false << "kunde"
                                   << "";
    QTest::addRow("not wanted") << true << false << "smtp.example.de"
                                << "buero@example.de" << false << "kunde"
                                << "";
    // A mail host of only blanks counts as missing.
    QTest::addRow("no mail host") << true << true << " "
                                  << "buero@example.de" << false << "kunde"
                                  << "";
    QTest::addRow("no sender") << true << true << "smtp.example.de"
                               << "" << false << "kunde"
                               << "";
    QTest::addRow("authentication with user") << true << true << "smtp.example.de"
                                              << "buero@example.de" << true << "kunde"
                                              << "tresor@example.de";
    // With authentication on, an empty FTP user name suppresses the mail.
    QTest::addRow("authentication without user") << true << true << "smtp.example.de"
                                                 << "buero@example.de" << true << ""
                                                 << "";
}

// Applies one row's conditions to the valid account and checks the recipient that
// notificationRecipient returns for it.
void TestFtpAccounts::notification()
{
    QFETCH(bool, uploaded);
    QFETCH(bool, sendMail);
    QFETCH(QString, mailHost);
    QFETCH(QString, sender);
    QFETCH(bool, authentication);
    QFETCH(QString, ftpUser);
    QFETCH(QString, recipient);

    ftp::TFtpInfoRec account = validAccount();
    account.sendMail = sendMail;
    account.mailHost = mailHost;
    account.senderAddress = sender;
    account.authentication = authentication;
    account.userName = ftpUser;
    // The recipient is fixed, so only the row's conditions decide between it and an empty result.
    account.recipientAddress = QStringLiteral("tresor@example.de");
    QCOMPARE(ftp::notificationRecipient(account, uploaded), recipient);
}

QTEST_GUILESS_MAIN(TestFtpAccounts)
#include "TestFtpAccounts.moc"
