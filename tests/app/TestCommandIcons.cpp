/*
 * Checks that commandIcon maps each command text of the main window to an icon from the current
 * icon theme, and maps any other text to a null icon. The data slot feeds the texts one per row,
 * the main test fetches one and asks commandIcon for it together with the application style, and a
 * separate slot covers texts outside the list. QTEST_MAIN starts a full QApplication, which the
 * style and pixmap rendering need.
 */
#include "app/ui/CommandIcons.h"

#include <QApplication>
#include <QStyle>
#include <QTest>

using tekvora::app::commandIcon;

/// The pictures of the main window's commands come from the icon theme by names that exist in it.
class TestCommandIcons : public QObject
{
    Q_OBJECT

private slots:
    void commandsHaveThemeIcons_data();
    void commandsHaveThemeIcons();
    void otherTextsHaveNone();
};

void TestCommandIcons::commandsHaveThemeIcons_data()
{
    QTest::addColumn<QString>("command");
    // Each text becomes one row named by the text itself, so a failure names the command. fromUtf8
    // keeps the umlauts of literals such as "Tätigkeiten" intact in the QString.
    for (const char *command : {"Objekte",
                                "Mitarbeiter",
                                "Tätigkeiten",
                                "Banken",
                                "Personalisierung",
                                "Druckformulare",
                                "Objekte importieren",
                                "Mitarbeiter importieren",
                                "Tätigkeiten importieren",
                                "Scanner auslesen",
                                "Scannerdaten verbuchen",
                                "Statistikdaten bearbeiten",
                                "Daten exportieren",
                                "Monatsabschluss",
                                "Formulare Grundeinstellung",
                                "Daten sichern",
                                "Daten wieder herstellen",
                                "Sicherungsdaten löschen",
                                "Ftp-Zugänge einrichten",
                                "Fernservice starten",
                                "Über Tekvora",
                                "Tekvora-Hilfe anzeigen",
                                "Abbruch",
                                "Abbrechen",
                                "Scanner einlesen",
                                "Objekte bearbeiten",
                                "Mitarbeiter bearbeiten",
                                "Tätigkeiten bearbeiten",
                                "Drucken",
                                "Druckvorschau",
                                "Statistk bearbeiten",
                                "Prüfliste",
                                "Prüfregeln",
                                "Bearbeitung beenden",
                                "Editierfenster groß/klein",
                                "Editierfenster klein",
                                "Datei/Block laden",
                                "Datei/Block speichern",
                                "Text drucken",
                                "Schrift auswählen",
                                "Fett",
                                "Kursiv",
                                "Unterstrichen",
                                "linksbündig",
                                "zentriert",
                                "rechtsbündig",
                                "Auswahl löschen",
                                "Auswahl kopieren",
                                "Zwischenablage einfügen",
                                "Widerrufen"})
        QTest::addRow("%s", command) << QString::fromUtf8(command);
}

void TestCommandIcons::commandsHaveThemeIcons()
{
    QFETCH(QString, command);
    // The application's style is passed along with the text, so this call needs the QApplication
    // that QTEST_MAIN creates.
    const QIcon icon = commandIcon(command, *QApplication::style());
    QVERIFY(!icon.isNull());
    // A misspelt theme name would fall back to Qt's plain icons unnoticed.
    QVERIFY2(!icon.name().isEmpty() && QIcon::hasThemeIcon(icon.name()), qPrintable(icon.name()));
    // A theme name alone does not prove that the theme holds a drawable image, so a 24 by 24
    // pixmap must also come out non-null.
    QVERIFY(!icon.pixmap(24, 24).isNull());
}

void TestCommandIcons::otherTextsHaveNone()
{
    // An empty text and the lowercase "objekte" both give a null icon, so the lookup needs the
    // exact text, case included, and has no default picture.
    QVERIFY(commandIcon(QString(), *QApplication::style()).isNull());
    QVERIFY(commandIcon(QStringLiteral("objekte"), *QApplication::style()).isNull());
}

QTEST_MAIN(TestCommandIcons)
#include "TestCommandIcons.moc"
