/*
 * Drives the real account window and the account choice dialog with simulated keys, clicks and
 * model edits, then checks widget states, stored rows and the settings file. EditorFixture builds
 * a temporary database, a PresetPrompt and the window, opens it on "Mandant" and waits until it is
 * active, because the focus and key tests need an active window. Errors appear in prompt.shown as
 * lines starting with "!" and questions as lines starting with "?". The choice tests use whenModal
 * to act on the selection dialog while chooseFtpAccount waits in it.
 */
#include "app/ui/RecordNavigator.h"
#include "db/ui/SortGridView.h"
#include "db/ui/SqlGridModel.h"
#include "ftp/FtpAccounts.h"
#include "ftp/ui/FtpAccountChoice.h"
#include "ftp/ui/TF_EditFtpDef.h"
#include "masterdata/ui/TF_DbSelect.h"
#include "support/ModalDialog.h"
#include "support/PresetPrompt.h"
#include "support/TempDatabase.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSettings>
#include <QSqlQuery>
#include <QTableView>
#include <QTest>
#include <QToolButton>

using namespace tekvora;

/// The account editor "FTP-Zugang einrichten" as the user sees it, and the account choice before a transfer.
class TestFtpAccountWindows : public QObject
{
    Q_OBJECT

private slots:
    void serviceAccountIsShownProtected();
    void newAccountTypedAndSaved();
    void focusKeys_data();
    void focusKeys();
    void downOnTheLastRowInserts();
    void hintFollowsTheFocus_data();
    void hintFollowsTheFocus();
    void closingAsksAndKeepsThePlacement_data();
    void closingAsksAndKeepsThePlacement();
    void choiceWithoutTable();
    void choiceLoadsTheChosenAccount();
};

namespace {

/// A store with the service account and a second account, and the editor window over it, shown.
struct EditorFixture
{
    // The answers go to the prompt, which the window uses for every question it asks, so tests
    // that close or leave a changed record set them here.
    explicit EditorFixture(QList<bool> answers = {}) : prompt(std::move(answers))
    {
        window.open(QStringLiteral("Mandant"));
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
    }

    // Looks a widget up by object name; the type defaults to QLineEdit, so most calls give only
    // the name, and the result is null when no widget of that name and type exists.
    template<typename W = QLineEdit>
    W *child(const QString &name) const
    {
        return window.findChild<W *>(name);
    }
    QTableView *grid() const { return child<QTableView>(QStringLiteral("gridAccounts")); }
    QToolButton *navigatorButton(app::RecordNavigator::Button which) const
    {
        // Takes the first RecordNavigator in the window, without a name.
        return window.findChild<app::RecordNavigator *>()->button(which);
    }
    // The ini file lies in the store's data directory; closingAsksAndKeepsThePlacement reads the
    // window placement back from it.
    QString settingsFile() const { return store.dataDir() + QStringLiteral("/TV9001.ini"); }

    test::TempDatabase store;
    test::PresetPrompt prompt;
    // Declared after store and prompt because its initializer uses both, and members are built in
    // declaration order.
    ftp::TF_EditFtpDef window{store.database(), settingsFile(), prompt};
};

// Like the editor test's second account, but with its own password, so the choice test can tell
// that the full record of id 2 was loaded.
void addSecondAccount(QSqlDatabase db)
{
    QVERIFY(ftp::ensureFtpDef(db, QStringLiteral("Mandant")).ok());
    ftp::TFtpInfoRec second = ftp::serviceAccount(QStringLiteral("Mandant"));
    second.id = 0;
    second.description = QStringLiteral("Eigener Tresor");
    second.password = QStringLiteral("geheim-2");
    QCOMPARE(ftp::saveAccount(db, second).value(), 2);
}

} // namespace

void TestFtpAccountWindows::serviceAccountIsShownProtected()
{
    EditorFixture f;
    QCOMPARE(f.grid()->model()->rowCount(), 1);
    QCOMPARE(f.grid()->model()->index(0, 0).data().toString(), QStringLiteral("Norka-Service"));
    // Host and user are not only read-only but echoed as password, so the service account's values
    // cannot be read on screen.
    for (const char *name : {"edHost", "edUser"}) {
        QVERIFY2(f.child(name)->isReadOnly(), name);
        QCOMPARE(f.child(name)->echoMode(), QLineEdit::Password);
    }
    for (const char *name : {"edPassword", "edKey", "edQuota"})
        QVERIFY2(f.child(name)->isReadOnly(), name);
    QVERIFY(!f.child("edUserDir")->isReadOnly());
    QCOMPARE(f.child("edUserDir")->text(), QStringLiteral("????????"));
    QCOMPARE(f.child("edQuota")->text(), QStringLiteral("500"));
    QVERIFY(!f.child<QCheckBox>("cbAuthentication")->isEnabled());
    // The service account can't be deleted, and save stays off while nothing has changed.
    QVERIFY(!f.navigatorButton(app::RecordNavigator::Delete)->isEnabled());
    QVERIFY(!f.child<QPushButton>("btnSave")->isEnabled());

    // The recipient column of the service account takes nothing.
    QVERIFY(!f.grid()->model()->setData(f.grid()->model()->index(0, 2), QStringLiteral("x@example.de")));
    QVERIFY(!f.child<QPushButton>("btnSave")->isEnabled());
}

void TestFtpAccountWindows::newAccountTypedAndSaved()
{
    EditorFixture f;
    // Insert adds row 1 and makes it current; the host field becomes writable and shows plain
    // text.
    f.navigatorButton(app::RecordNavigator::Insert)->click();
    QCOMPARE(f.grid()->model()->rowCount(), 2);
    QCOMPARE(f.grid()->currentIndex().row(), 1);
    QVERIFY(!f.child("edHost")->isReadOnly());
    QCOMPARE(f.child("edHost")->echoMode(), QLineEdit::Normal);
    // Grid columns 0 and 2 hold description and recipient and are edited through the model, as the
    // grid would.
    QVERIFY(f.grid()->model()->setData(f.grid()->model()->index(1, 0), QStringLiteral("Eigener Tresor")));
    QVERIFY(f.grid()->model()->setData(f.grid()->model()->index(1, 2), QStringLiteral("chef@example.de")));
    QCOMPARE(f.grid()->model()->index(1, 0).data().toString(), QStringLiteral("Eigener Tresor"));
    const QList<std::pair<const char *, QString>> typed{{"edHost", "ftp.example.de:2121"}, {"edUser", "kunde"},
                                                        {"edPassword", "geheim"},          {"edUserDir", "tresor"},
                                                        {"edKey", "Schluessel"},           {"edQuota", "2x00"}};
    for (const auto &[name, text] : typed)
        QTest::keyClicks(f.child(name), text);
    // The x in "2x00" was rejected, so only the digits arrived.
    QCOMPARE(f.child("edQuota")->text(), QStringLiteral("200")); // digits only
    QTest::mouseClick(f.child<QCheckBox>("cbSendMail"), Qt::LeftButton);
    QVERIFY(f.child<QPushButton>("btnSave")->isEnabled());

    // Saving asks nothing, disables save again, keeps the row current and enables delete, because
    // the new record isn't protected.
    f.child<QPushButton>("btnSave")->click();
    QVERIFY(f.prompt.shown.isEmpty());
    QVERIFY(!f.child<QPushButton>("btnSave")->isEnabled());
    QCOMPARE(f.grid()->model()->rowCount(), 2);
    QCOMPARE(f.grid()->currentIndex().row(), 1);
    QVERIFY(f.navigatorButton(app::RecordNavigator::Delete)->isEnabled());
    const ftp::TFtpInfoRec stored = ftp::loadAccount(f.store.database(), 2).value();
    QCOMPARE(stored.description, QStringLiteral("Eigener Tresor"));
    QCOMPARE(stored.recipientAddress, QStringLiteral("chef@example.de"));
    QCOMPARE(stored.hostName, QStringLiteral("ftp.example.de:2121"));
    QCOMPARE(stored.password, QStringLiteral("geheim"));
    QCOMPARE(stored.maxCapacityMb, 200);
    QVERIFY(stored.sendMail);

    // Failing validation keeps the record and stores nothing.
    QTest::keyClick(f.child("edQuota"), Qt::Key_End);
    for (int i = 0; i < 3; ++i)
        QTest::keyClick(f.child("edQuota"), Qt::Key_Backspace);
    f.child<QPushButton>("btnSave")->click();
    // The validation message appears as an error, and the stored quota is still 200.
    QCOMPARE(f.prompt.shown, QStringList{"! Sie haben keinen Wert für den verfügbaren Speicherplatz eingegeben"});
    QCOMPARE(ftp::loadAccount(f.store.database(), 2).value().maxCapacityMb, 200);
}

void TestFtpAccountWindows::focusKeys_data()
{
    // Widget to start from, grid column made current first, key and modifiers pressed, and the
    // widget that must have focus afterwards.
    QTest::addColumn<QString>("from");
    QTest::addColumn<int>("column");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<QString>("to");

    // Tab leaves the grid only from its last column, the recipient column 2.
    QTest::addRow("Tab in the recipient column") << "gridAccounts" << 2 << int(Qt::Key_Tab) << 0 << "edHost";
    QTest::addRow("Ctrl+PageDown in the grid")
        << "gridAccounts" << 0 << int(Qt::Key_PageDown) << int(Qt::ControlModifier) << "edHost";
    QTest::addRow("Ctrl+PageUp in a control")
        << "edUserDir" << 0 << int(Qt::Key_PageUp) << int(Qt::ControlModifier) << "gridAccounts";
    QTest::addRow("Ctrl+PageUp in the message")
        << "memMailText" << 0 << int(Qt::Key_PageUp) << int(Qt::ControlModifier) << "gridAccounts";
}

void TestFtpAccountWindows::focusKeys()
{
    QFETCH(QString, from);
    QFETCH(int, column);
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(QString, to);

    EditorFixture f;
    // The current column is set first, since the Tab case depends on it.
    f.grid()->setCurrentIndex(f.grid()->model()->index(0, column));
    auto *source = f.child<QWidget>(from);
    source->setFocus();
    QTest::keyClick(source, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    QCOMPARE(QApplication::focusWidget(), f.child<QWidget>(to));
}

void TestFtpAccountWindows::downOnTheLastRowInserts()
{
    EditorFixture f;
    f.grid()->setFocus();
    // Down on the last row doesn't stop there but inserts a new record.
    QTest::keyClick(f.grid(), Qt::Key_Down);
    QCOMPARE(f.grid()->model()->rowCount(), 2);
    QCOMPARE(f.window.editor().currentRow(), 1);
    QVERIFY(f.window.editor().isInserting());

    // Back up without typing anything: the empty new record goes again without a question.
    QTest::keyClick(f.grid(), Qt::Key_Up);
    // Waits, re-checking, until the editor is back on row 0.
    QTRY_COMPARE(f.window.editor().currentRow(), 0);
    // The untouched new row is gone again and no question was shown.
    QCOMPARE(f.grid()->model()->rowCount(), 1);
    QVERIFY(f.prompt.shown.isEmpty());
}

void TestFtpAccountWindows::hintFollowsTheFocus_data()
{
    // Widget to focus, grid column made current, and the text the hint field must start with.
    QTest::addColumn<QString>("control");
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("hintBegins");

    QTest::addRow("description") << "gridAccounts" << 0 << "Geben Sie hier einen Suchbegriff";
    QTest::addRow("sender") << "gridAccounts" << 1 << "Tragen Sie hier Ihre eigene Emailadresse";
    QTest::addRow("recipient") << "gridAccounts" << 2 << "Tragen Sie hier die Emailadresse des Empfängers";
    QTest::addRow("host") << "edHost" << 0 << "Geben Sie hier die Bezeichnung des FTP-Servers";
    QTest::addRow("remote directory") << "edUserDir" << 0 << "Geben Sie hier ein Unterverzeichnis";
    QTest::addRow("key") << "edKey" << 0 << "Geben Sie hier ein Schlüsselwort";
    QTest::addRow("quota") << "edQuota" << 0 << "Geben Sie hier an, wieviel Speicherplatz";
    QTest::addRow("notification") << "cbSendMail" << 0 << "Setzen hier den Haken";
    QTest::addRow("mail host") << "edMailHost" << 0 << "Zur Zeit nicht verwendet";
    QTest::addRow("message") << "memMailText" << 0 << "Zur Zeit nicht verwendet";
}

void TestFtpAccountWindows::hintFollowsTheFocus()
{
    QFETCH(QString, control);
    QFETCH(int, column);
    QFETCH(QString, hintBegins);

    EditorFixture f;
    // Focus goes elsewhere first, so that focusing the control under test is a real focus change
    // for the hint to follow.
    f.child<QWidget>(QStringLiteral("edSubject"))->setFocus();
    // The grid's hint depends on its current column, so the column is set before the grid gets
    // focus.
    f.grid()->setCurrentIndex(f.grid()->model()->index(0, column));
    f.child<QWidget>(control)->setFocus();
    const QString hint = f.child<QPlainTextEdit>(QStringLiteral("memHint"))->toPlainText();
    QVERIFY2(hint.startsWith(hintBegins), qPrintable(hint));
    if (control == QLatin1String("edUserDir"))
        QVERIFY2(hint.contains(QStringLiteral("Tekvora-FTP")), qPrintable(hint)); // the program names itself
}

void TestFtpAccountWindows::closingAsksAndKeepsThePlacement_data()
{
    // The answer to "save changes?" on closing and the description account 1 must then hold in the
    // database.
    QTest::addColumn<bool>("answer");
    QTest::addColumn<QString>("stored");

    QTest::addRow("Ja stores the change") << true << "Norka-Fernwartung";
    QTest::addRow("Nein drops it") << false << "Norka-Service";
}

void TestFtpAccountWindows::closingAsksAndKeepsThePlacement()
{
    QFETCH(bool, answer);
    QFETCH(QString, stored);

    EditorFixture f({answer});
    // Changes the service account's description, which is editable, so closing has something to
    // ask about.
    QVERIFY(f.grid()->model()->setData(f.grid()->model()->index(0, 0), QStringLiteral("Norka-Fernwartung")));
    // Moves the window so there is a placement to write on closing.
    f.window.move(123, 77);
    f.window.close();
    // The window closes with either answer; only what is stored differs.
    QVERIFY(!f.window.isVisible());
    QCOMPARE(f.prompt.shown, QStringList{"? Möchten Sie die Änderungen speichern?"});
    QCOMPARE(ftp::loadAccount(f.store.database(), 1).value().description, stored);
    QSettings settings(f.settingsFile(), QSettings::IniFormat);
    // The placement is kept in the ini file under the group EditFtpDef.
    QVERIFY(settings.childGroups().contains(QStringLiteral("EditFtpDef")));
}

void TestFtpAccountWindows::choiceWithoutTable()
{
    test::TempDatabase store;
    test::PresetPrompt prompt;
    // A fresh store has no accounts table, so the choice shows an error and returns nothing
    // without opening a dialog.
    QVERIFY(!ftp::chooseFtpAccount(store.database(), prompt));
    QCOMPARE(prompt.shown, QStringList{"! Es sind keine FTP-Konten eingerichtet."});
}

void TestFtpAccountWindows::choiceLoadsTheChosenAccount()
{
    test::TempDatabase store;
    addSecondAccount(store.database());
    test::PresetPrompt prompt;

    QString caption;
    // The handler must be registered before the call, since chooseFtpAccount waits inside the
    // modal dialog until it is closed.
    test::whenModal<masterdata::TF_DbSelect>([&caption](masterdata::TF_DbSelect *dialog) {
        caption = dialog->windowTitle();
        QCOMPARE(dialog->currentKey().toInt(), 1); // the service account preselected
        dialog->reject();
    });
    // Rejecting the dialog returns no account.
    QVERIFY(!ftp::chooseFtpAccount(store.database(), prompt));
    QCOMPARE(caption, QStringLiteral("FTP-Konto auswählen"));

    test::whenModal<masterdata::TF_DbSelect>([](masterdata::TF_DbSelect *dialog) {
        auto *grid = dialog->findChild<db::SortGridView *>(QStringLiteral("grid"));
        // Selects the row whose key is 2, the second account, before accepting.
        grid->goToRow(grid->gridModel()->rowOfKey(2));
        dialog->accept();
    });
    const std::optional<ftp::TFtpInfoRec> chosen = ftp::chooseFtpAccount(store.database(), prompt);
    QVERIFY(chosen);
    QCOMPARE(chosen->id, 2);
    QCOMPARE(chosen->description, QStringLiteral("Eigener Tresor"));
    // The password of account 2 is among the values returned, so the chosen record was loaded in
    // full from the store.
    QCOMPARE(chosen->password, QStringLiteral("geheim-2"));
    QVERIFY(prompt.shown.isEmpty());
}

// Needs a full application object, because this test shows real widgets.
QTEST_MAIN(TestFtpAccountWindows)
#include "TestFtpAccountWindows.moc"
