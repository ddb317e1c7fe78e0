/*
 * Collects the German texts of the FTP vault as inline QString constants and a few functions that
 * assemble texts from parts. They are grouped by where they appear: the account table and editor,
 * validation, the enciphered archive, the transfer dialog and its protocol, failure reasons, and
 * the command-line help. As inline variables, each constant is a single object shared by every
 * translation unit that includes the header. Texts containing %1, %2 or %3 are templates whose
 * placeholders the caller fills in number order, for example with QString::arg. The functions
 * instead join their arguments by plain concatenation, so no argument is ever scanned for
 * placeholders.
 */
#pragma once

#include <QString>

// The FTP vault's own words: accounts, transfers, the enciphered archive and the remote service.
namespace tekvora::ftp::texts {

// Accounts.
inline const QString noAccounts = QStringLiteral("Es sind keine FTP-Konten eingerichtet.");
inline const QString accountNotFound = QStringLiteral("Das FTP-Konto %1 ist nicht eingerichtet.");
inline const QString chooseAccountCaption = QStringLiteral("FTP-Konto auswählen");
inline const QString chooseAccountGrid = QStringLiteral("Ftp-Konto wählen");
inline const QString columnNumber = QStringLiteral("Lfd. Nr.");
inline const QString columnDescription = QStringLiteral("Beschreibung");
inline const QString columnMailAddress = QStringLiteral("Email-Adresse");
inline const QString columnSender = QStringLiteral("Absender-Mailadresse");
inline const QString columnRecipient = QStringLiteral("Empfänger-Mailadresse");
inline const QString tableNotReadable = QStringLiteral("Die FTP-Konten können nicht gelesen werden:\n%1");
inline const QString tableNotWritable = QStringLiteral("Das FTP-Konto kann nicht gespeichert werden:\n%1");
// Two placeholders: %1 is the field and %2 is the account; the message says the stored value is
// not a valid encoding.
inline const QString fieldNotHex =
    QStringLiteral("Das Feld %1 des FTP-Kontos %2 ist beschädigt (keine gültige Verschlüsselung).");
// %1 is the entered value, shown in quotes, and %2 lists the characters in it that cannot be
// stored.
inline const QString fieldNotStorable =
    QStringLiteral("\"%1\" enthält Zeichen, die nicht gespeichert werden können: %2");

// The service account, created with the table.
inline const QString serviceDescription = QStringLiteral("Norka-Service");
// These service-account values are prompts asking for the user's own address, mail user, password
// and SMTP server, so a freshly created table carries text to replace, not working settings.
inline const QString serviceSenderAddress = QStringLiteral("Ihre Mailadresse");
inline const QString serviceUserDir = QStringLiteral("????????");
inline const QString serviceMailUser = QStringLiteral("Ihr Mail-Benutzname");
inline const QString serviceMailPassword = QStringLiteral("Ihr Mail-Passwort");
inline const QString serviceMailHost = QStringLiteral("Ihr SMTP-Server");
// Plain concatenation, so a client name "X" gives "Datenbereitstellung X", and a name containing
// %1 stays as it is.
inline QString serviceSubject(const QString &clientName)
{
    return QStringLiteral("Datenbereitstellung ") + clientName;
}
// Each of the three lines ends in CRLF, the line ending of mail text; the client name follows as
// the signature, with no line break after it.
inline QString serviceMailText(const QString &clientName)
{
    return QStringLiteral("Sehr geehrte Damen und Herren,\r\n"
                          "wir haben unsere Daten auf Ihrem Ftp-Server bereitgestellt\r\n"
                          "Mit freundlichem Gruß\r\n")
           + clientName;
}

// Validation, in the order it runs.
inline const QString noDescription = QStringLiteral("Sie haben keinen Suchbegriff für das Ftp-Konto eingegeben!");
inline const QString noHost = QStringLiteral("Sie haben keinen Hostnamen eingegeben");
inline const QString noUserDir = QStringLiteral("Sie haben keine Benutzerverzeichnis eingegeben");
inline const QString noUser = QStringLiteral("Sie haben keinen Benutzernamen eingegeben");
inline const QString noPassword = QStringLiteral("Sie haben kein Zugangspasswort eingegeben");
inline const QString noKey = QStringLiteral("Sie haben keinen Verschlüsselungscode eingegeben");
inline const QString noQuota = QStringLiteral("Sie haben keinen Wert für den verfügbaren Speicherplatz eingegeben");
inline const QString saveChanges = QStringLiteral("Möchten Sie die Änderungen speichern?");
inline const QString serviceAccountProtected = QStringLiteral("Das Norka-Servicekonto kann nicht gelöscht werden.");
// %1 is the account's description, shown in quotes in the confirmation question.
inline const QString deleteAccount = QStringLiteral("FTP-Konto \"%1\" löschen?");

// The account editor.
inline const QString editorCaption = QStringLiteral("FTP-Zugang einrichten");
inline const QString saveButton = QStringLiteral("Speichern");
inline const QString labelHost = QStringLiteral("FTP-Hostname");
inline const QString labelUser = QStringLiteral("Ftp-Benutzername");
inline const QString labelPassword = QStringLiteral("Ftp-Passwort");
inline const QString labelUserDir = QStringLiteral("FTP-Verzeichnis");
inline const QString labelKey = QStringLiteral("Chiffrierschlüssel");
inline const QString labelQuota = QStringLiteral("Maximal verwendbarer Speicherplatz");
inline const QString labelMegabytes = QStringLiteral("MB");
inline const QString labelSendMail = QStringLiteral("Benachrichtigung per Email");
inline const QString labelAuthentication = QStringLiteral("Email-Authentifizierung");
inline const QString labelSubject = QStringLiteral("Mail-Betreff");
inline const QString labelMailText = QStringLiteral("Nachricht");
inline const QString labelMailHost = QStringLiteral("Hostname (SMTP)");
inline const QString labelMailUser = QStringLiteral("Mail-Benutzername");
inline const QString labelMailPassword = QStringLiteral("Mail-Passwort");

// Hints of the account editor, one per control.
inline const QString hintDescription = QStringLiteral("Geben Sie hier einen Suchbegriff für den FTP-Zugang ein.");
inline const QString hintSender = QStringLiteral("Tragen Sie hier Ihre eigene Emailadresse ein, wenn Sie eine "
                                                 "Benachrichtigung per Email wünschen.");
inline const QString hintRecipient = QStringLiteral("Tragen Sie hier die Emailadresse des Empfängers ein, wenn Sie "
                                                    "eine Benachrichtigung per Email wünschen.");
inline const QString hintHost =
    QStringLiteral("Geben Sie hier die Bezeichnung des FTP-Servers ein. Diese Bezeichnung entspricht normalerweise "
                   "dem Namen\nIhrer Internetpräsenz mit vorangestelltem \"ftp.\", zum Beispiel ftp.ihre-firma.de");
inline const QString hintUserDir =
    QStringLiteral("Geben Sie hier ein Unterverzeichnis ein, das für den Datenaustausch verwendet werden soll. "
                   "Tekvora-FTP\nerzeugt dieses Verzeichnis beim ersten Zugriff, wenn es noch nicht existiert. Für "
                   "den Norka-Servicezugang muss\ndas Verzeichnis bereits existieren. Tragen Sie den Namen ein, der "
                   "Ihnen von Norka mitgeteilt wurde");
inline const QString hintUser =
    QStringLiteral("Der Benutzername wird Ihnen von Ihrem Internet-Provider mitgeteilt. Geben Sie diese "
                   "Zugangskennung exakt so ein,\nwie Sie Ihnen mitgeteilt wurde.");
// The limits of 20 and 40 characters in these two hints are only words; nothing in this header
// enforces them.
inline const QString hintPassword = QStringLiteral("Geben Sie hier das Passwort ein, das Sie bei der Einrichtung "
                                                   "Ihres FTP-Servers angegeben haben. (max 20 Zeichen)");
inline const QString hintKey = QStringLiteral("Geben Sie hier ein Schlüsselwort ein, mit dem Ihre Daten vor dem "
                                              "Transfer verschlüsselt werden sollen. (max 40 Zeichen)");
// The quota is entered in megabytes, matching labelMegabytes; the hint asks the user to split the
// server space among several vaults by hand.
inline const QString hintQuota =
    QStringLiteral("Geben Sie hier an, wieviel Speicherplatz auf Ihrem Webserver für den Datentresor verwendet "
                   "werden darf.\nDer eingegebene Wert (in MB) darf den gemieteten Speicherplatz abzüglich des für "
                   "Ihre Website benötigten\nSpeicherbedarfs nicht überschreiten!  Wenn Sie mehrere Tresore "
                   "verwalten, müssen Sie den verfügbaren\nSpeicherplatz durch die Anzahl der Tresore dividieren!");
inline const QString hintSendMail = QStringLiteral("Setzen hier den Haken, wenn Sie möchten, dass der Empfänger der "
                                                   "Ftp-Daten automatisch benachrichtigt wird.");
// Hint for editor controls that currently have no effect.
inline const QString hintNotUsed = QStringLiteral("Zur Zeit nicht verwendet");

// Host names.
inline const QString hostWithBlanks = QStringLiteral("Der FTP-Hostname \"%1\" enthält Leerzeichen.");
inline const QString hostInvalid = QStringLiteral("Der FTP-Hostname \"%1\" ist ungültig.");
// The text names the valid port range as 1 to 65535; %1 is the whole host name as entered.
inline const QString hostBadPort = QStringLiteral("Der FTP-Hostname \"%1\" nennt keinen gültigen Port (1 bis 65535).");

// The enciphered archive.
inline const QString tooLarge = QStringLiteral("Die Datei %1 ist größer als 2 GB und kann nicht übertragen werden.");
inline const QString noLengthField = QStringLiteral("Die Datei ist zu kurz: ihr fehlt die Längenangabe (4 Bytes).");
inline const QString badLengthField = QStringLiteral("Die Längenangabe der Datei ist negativ.");
// After the 4-byte length field the rest must fill whole 16-byte blocks: 4 + 48 bytes passes (48 =
// 3 × 16), while 4 + 50 bytes fails.
inline const QString notWholeBlocks =
    QStringLiteral("Die Datei ist beschädigt: ihre Länge nach der Längenangabe ist kein Vielfaches von 16.");
// %1 is the length actually present and %2 is the length the field announces; here the file is
// shorter than announced, in longerThanLength it is longer.
inline const QString shorterThanLength =
    QStringLiteral("Die Datei ist kürzer als ihre Längenangabe (%1 statt %2 Bytes): sie ist unvollständig.");
inline const QString longerThanLength =
    QStringLiteral("Die Datei ist länger als ihre Längenangabe (%1 statt %2 Bytes).");
inline const QString cipherFailed = QStringLiteral("Die Verschlüsselung ist fehlgeschlagen.");
// Reported when the deciphered result is not recognised as a backup file; a wrong key and a
// damaged file cannot be told apart, so the text names both.
inline const QString notAnArchive = QStringLiteral("Das Ergebnis ist keine Sicherungsdatei: der "
                                                   "Chiffrierschlüssel ist falsch oder die Datei beschädigt.");
inline const QString emptyKey = QStringLiteral("Der Chiffrierschlüssel ist leer.");

// Archive names in the transfer list.
inline const QString unknownFormat = QStringLiteral("Unbekanntes Sicherungsformat");
// Each kind ends with a blank so that archiveDescription can append "vom " directly.
inline const QString kindMovement = QStringLiteral("Datenbanken ");
inline const QString kindComplete = QStringLiteral("Gesamtsicherung ");
inline const QString kindAuxiliary = QStringLiteral("Hilfsdaten ");
// Concatenates kind, date and serial: kindComplete with date "D" and serial "7" gives
// "Gesamtsicherung vom D Version 7".
inline QString archiveDescription(const QString &kind, const QString &date, const QString &serial)
{
    return kind + QStringLiteral("vom ") + date + QStringLiteral(" Version ") + serial;
}

// The transfer dialog.
inline const QString transferCaption = QStringLiteral("Ftp-Transfer");
inline const QString columnFileName = QStringLiteral("Dateiname");
inline const QString columnComment = QStringLiteral("Kommentar");
inline const QString columnChoice = QStringLiteral("Wahl");
// Values of the choice column: Ja/Nein mark a row as chosen or not, the two dotted words show a
// row in transfer, and OK/ERR show how it ended.
inline const QString choiceYes = QStringLiteral("Ja");
inline const QString choiceNo = QStringLiteral("Nein");
inline const QString choiceSending = QStringLiteral("senden..");
inline const QString choiceReceiving = QStringLiteral("empf...");
inline const QString choiceOk = QStringLiteral("OK");
inline const QString choiceError = QStringLiteral("ERR");
inline const QString protocolTitle = QStringLiteral("Protokoll");
inline const QString deleteAfterDownload = QStringLiteral("Dateien nach Download vom Server löschen");
inline const QString startButton = QStringLiteral("Start");
inline const QString abortButton = QStringLiteral("Abbruch");

inline const QString connecting = QStringLiteral("Verbinde mit FTP-Server. Einen Moment bitte...");
inline const QString connected = QStringLiteral("Verbunden");
inline const QString connectionActive = QStringLiteral("FTP-Verbindung aktiv");
// Multi-line form for a message box; the \n breaks are part of the text.
inline const QString noConnection =
    QStringLiteral("Keine FTP-Verbindung möglich!\nStellen Sie sicher, dass Ihr Internetzugang aktiv\n"
                   "oder auf \"automatisch verbinden\" eingestellt ist!");
// Protocol line for the session's one-way switch from active to passive data connections, which
// FtpSession reports through its Protocol callback.
inline const QString passiveFallback =
    QStringLiteral("Aktive Datenverbindung nicht möglich, weiter im passiven Modus.");
// %1 is the reason given for a failure, prefixed with "Grund:".
inline const QString serverReason = QStringLiteral("Grund: %1");

inline const QString sendingData = QStringLiteral("Daten werden versendet...");
inline const QString transferNotPossible =
    QStringLiteral("Transfer konnte nicht ausgeführt werden.\nÜberprüfen Sie, ob das eingestellte Zielverzeichnis\n"
                   "auf Ihrem FTP-Server eingerichtet ist!");
// The first sentence of transferNotPossible without the advice about the target directory, giving
// a text that fits on one line.
inline const QString transferNotPossibleLine = QStringLiteral("Transfer konnte nicht ausgeführt werden.");
// Integer division by 1048576 (2^20) truncates toward zero: 5,000,000 bytes give "4 MB" (about
// 4.77) and 1,048,575 bytes give "0 MB".
inline QString freeSpace(qint64 bytes)
{
    return QStringLiteral("Freier Speicherplatz: ") + QString::number(bytes / 1048576) + QStringLiteral(" MB");
}
inline const QString uploadBegins = QStringLiteral("Transfer zum Ftp-Server beginnt.");
inline const QString notEnoughSpace = QStringLiteral("Nicht genügend Speicherplatz auf dem Server!");
// Appends the same OK and ERR markers as choiceOk and choiceError, after a blank and in
// parentheses.
inline QString fileOk(const QString &name)
{
    return name + QStringLiteral(" (OK)");
}
inline QString fileError(const QString &name)
{
    return name + QStringLiteral(" (ERR)");
}
// %1 is the file, %2 the size found on the server and %3 the size sent, for example "(900 statt
// 1000 Bytes)".
inline const QString incompleteOnServer =
    QStringLiteral("Die Datei %1 ist auf dem Server unvollständig (%2 statt %3 Bytes).");
// Used when the read-back content does not match what was sent; FtpSession::checksum gives the
// SHA-256 of the file as read back.
inline const QString changedOnServer =
    QStringLiteral("Die Datei %1 ist auf dem Server nicht dieselbe wie die gesendete.");
// Used for the case where FtpSession::checksum returns an empty result because the server does not
// let the file be read; then only the size comparison was done.
inline const QString notReadBack =
    QStringLiteral("Der Server lässt die Datei %1 nicht zurücklesen; geprüft wurde ihre Größe.");
// %1 and %2 take the date and the time of day of the end of the upload; downloadFinished and
// endedAt take the same two values.
inline const QString uploadFinished = QStringLiteral("Upload beendet: %1 um %2 Uhr");
inline const QString uploadDone = QStringLiteral("Datentransfer beendet");
inline const QString uploadFailed = QStringLiteral("Beim DatenTransfer ist ein Fehler aufgetreten!");

inline const QString fetchingList = QStringLiteral("Datenliste wird abgerufen...");
inline const QString listRequested = QStringLiteral("Liste der bereitstehenden Daten wird abgerufen");
inline const QString listNotPossible =
    QStringLiteral("Listenabruf konnte nicht ausgeführt werden.\nÜberprüfen Sie, ob das eingestellte Zielverzeichnis\n"
                   "auf Ihrem FTP-Server eingerichtet ist!");
// One-line form of listNotPossible, without the advice after the first line break.
inline const QString listNotPossibleLine = QStringLiteral("Listenabruf konnte nicht ausgeführt werden.");
inline const QString listFinished = QStringLiteral("Listenabruf beendet.");
inline const QString nothingToDownload = QStringLiteral("Es stehen keine Dateien zum Download bereit!");
inline const QString markFiles = QStringLiteral("Bitte Dateien markieren");
// Listing entries whose name is not a plain file name are skipped with this note rather than
// transferred; %1 is the name as listed.
inline const QString unsafeName = QStringLiteral("Der Name \"%1\" wird übergangen: er ist kein einfacher Dateiname.");

inline const QString nothingChosen = QStringLiteral("Sie haben keine Listeneinträge gewählt!");
inline const QString downloading = QStringLiteral("Daten werden heruntergeladen...");
inline const QString downloadBegins = QStringLiteral("Transfer vom Ftp-Server beginnt.");
inline const QString decodeError = QStringLiteral("Fehler beim Decodieren:");
// Puts the reason on its own line below the "Fehler beim Decodieren:" heading.
inline QString decodeFailed(const QString &reason)
{
    return decodeError + QLatin1Char('\n') + reason;
}
// Protocol line appended after a downloaded file was deleted on the server, as the delete option
// asks.
inline QString deletedFromServer(const QString &name)
{
    return name + QStringLiteral(" vom Server gelöscht.");
}
inline const QString downloadFinished = QStringLiteral("Download beendet: %1 um %2 Uhr");
inline const QString downloadDone = QStringLiteral("Datenaustausch beendet");
inline const QString downloadFailed = QStringLiteral("Beim Datenaustausch ist ein Fehler aufgetreten!");

// Shown when a transfer was stopped; FtpSession fails a cancelled operation with kAborted.
inline const QString transferAborted = QStringLiteral("Der FTP-Transfer wurde abgebrochen");
inline const QString functionAborted = QStringLiteral("Die Funktion wurde abgebrochen");
inline const QString endedAt = QStringLiteral("Beendet: %1 um %2 Uhr");

// Reasons a transfer failed, after "Fehler beim Decodieren:" or in the protocol.
inline const QString hostUnreachable = QStringLiteral("Der FTP-Server %1 ist nicht erreichbar.");
inline const QString uploadRefused = QStringLiteral("Der FTP-Server nimmt die Datei nicht an.");
inline const QString deleteRefused = QStringLiteral("Der FTP-Server kann die Datei nicht löschen.");
inline const QString renameRefused = QStringLiteral("Der FTP-Server kann die Datei nicht umbenennen.");
inline const QString serverTimeout = QStringLiteral("Der FTP-Server antwortet nicht (Zeitüberschreitung).");
inline const QString connectionLost = QStringLiteral("Die Verbindung zum FTP-Server ist abgebrochen.");
inline const QString loginRefused = QStringLiteral("Der FTP-Server lehnt Benutzername oder Passwort ab.");
inline const QString tlsFailed = QStringLiteral("Die verschlüsselte Verbindung (TLS) kam nicht zustande.");
// %1 is the remote directory, as set in FtpSessionOptions::remoteDir, that could not be entered.
inline const QString remoteDirMissing =
    QStringLiteral("Das Verzeichnis \"%1\" ist auf dem FTP-Server nicht vorhanden.");
// %1 is the remote file name, in quotes.
inline const QString remoteFileMissing = QStringLiteral("Die Datei \"%1\" ist auf dem FTP-Server nicht vorhanden.");
inline const QString localFileFailed = QStringLiteral("Die lokale Datei %1 kann nicht geschrieben werden.");
// %1 carries a description of a failure that none of the texts above covers.
inline const QString ftpFailure = QStringLiteral("FTP-Fehler: %1");

// The notification and the remote service.
inline QString remoteServiceFailed(const QString &path)
{
    return QStringLiteral("Fehler beim Aufruf von \n") + path;
}

// Help for the account command; the adjacent string literals join into one literal at compile
// time. It documents exit codes 0, 1 and 2 and masks passwords and keys as asterisks in "show".
inline const QString accountUsage =
    QStringLiteral("Aufruf: tekvora-cli [--root VERZEICHNIS] ftp-account list\n"
                   "        tekvora-cli [--root VERZEICHNIS] ftp-account show N\n\n"
                   "Die FTP-Konten des Datentresors (Tabelle \"FtpDef\").\n"
                   "  list  eine Zeile je Konto: Nummer, Beschreibung, Empfänger-Mailadresse; legt die Tabelle\n"
                   "        mit dem Norka-Servicekonto an, wenn sie fehlt (wie der Dialog \"FTP-Zugang einrichten\")\n"
                   "  show  alle Felder des Kontos N; Passwörter und Schlüssel erscheinen als \"********\",\n"
                   "        beim Servicekonto auch Hostname und Benutzername\n"
                   "Exit-Code 0: ausgegeben; 1: Datenbankfehler oder Konto fehlt; 2: falscher Aufruf.\n");

// Help for the vault command, with upload, list, download, encipher and decipher. The protocol
// goes to stderr, and the same three exit codes as the account help are listed.
inline const QString vaultUsage =
    QStringLiteral("Aufruf: tekvora-cli [--root VERZEICHNIS] vault upload DATEI --account N\n"
                   "        tekvora-cli [--root VERZEICHNIS] vault list --account N [--kind B|H|G]\n"
                   "        tekvora-cli [--root VERZEICHNIS] vault download NAME --account N [--delete]\n"
                   "        tekvora-cli vault encipher|decipher EINGABE AUSGABE --key TEXT\n\n"
                   "Der Datentresor: Sicherungsdateien verschlüsselt auf den FTP-Server eines FTP-Kontos\n"
                   "(\"FtpDef\", siehe tekvora-cli ftp-account) übertragen und zurückholen.\n"
                   "  upload    verschlüsselt DATEI und legt sie im Verzeichnis des Kontos ab\n"
                   "            (Speicherplatz-Grenze des Kontos beachtet)\n"
                   "  list      listet die bereitstehenden Sicherungen (Name, Größe, Beschreibung),\n"
                   "            neueste zuerst; --kind B Bewegungsdaten, H Hilfsdaten, G Komplettsicherung\n"
                   "  download  holt NAME, entschlüsselt und prüft sie und legt sie im Sicherungsverzeichnis\n"
                   "            ab; --delete löscht sie danach auf dem Server\n"
                   "  encipher  verschlüsselt eine Datei wie für den Tresor (zum Prüfen von Hand)\n"
                   "  decipher  entschlüsselt eine Tresor-Datei; sie muss eine Sicherungsdatei ergeben\n"
                   "Das Protokoll erscheint auf stderr. Exit-Code 0: erfolgreich; 1: fehlgeschlagen;\n"
                   "2: falscher Aufruf.\n");
// One-line summary of the vault command, shorter than vaultUsage.
inline const QString vaultSummary = QStringLiteral("Sicherungen verschlüsselt zum FTP-Tresor und zurück");

} // namespace tekvora::ftp::texts
