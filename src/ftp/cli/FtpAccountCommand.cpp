// tekvora-cli ftp-account: the FTP accounts of the vault, secrets masked.

#include "app/AppState.h"
#include "app/ClientDirs.h"
#include "app/UserPrompt.h"
#include "cli/CliCommand.h"
#include "db/ClientName.h"
#include "db/Database.h"
#include "db/DbTexts.h"
#include "ftp/FtpAccounts.h"

namespace tekvora::ftp {

namespace {

const char *const kUsage =
    "Aufruf: tekvora-cli [--root VERZEICHNIS] ftp-account list\n"
    "        tekvora-cli [--root VERZEICHNIS] ftp-account show N\n\n"
    "Die FTP-Konten des Datentresors (Tabelle \"FtpDef\").\n"
    "  list  eine Zeile je Konto: Nummer, Beschreibung, Empfänger-Mailadresse; legt die Tabelle\n"
    "        mit dem Norka-Servicekonto an, wenn sie fehlt (wie der Dialog \"FTP-Zugang einrichten\")\n"
    "  show  alle Felder des Kontos N; Passwörter und Schlüssel erscheinen als \"********\",\n"
    "        beim Servicekonto auch Hostname und Benutzername\n"
    "Exit-Code 0: ausgegeben; 1: Datenbankfehler oder Konto fehlt; 2: falscher Aufruf.\n";

const QString kMasked = QStringLiteral("********");

QString masked(const QString &value)
{
    return value.isEmpty() ? QString() : kMasked;
}

void printAccount(QTextStream &out, const TFtpInfoRec &account)
{
    const bool service = !account.notServiceAccount();
    const QList<std::pair<const char *, QString>> fields = {
        {"Lfd. Nr.", QString::number(account.id)},
        {"Beschreibung", account.description},
        {"FTP-Hostname", service ? masked(account.hostName) : account.hostName},
        {"Ftp-Benutzername", service ? masked(account.userName) : account.userName},
        {"Ftp-Passwort", masked(account.password)},
        {"FTP-Verzeichnis", account.userDir},
        {"Chiffrierschlüssel", masked(account.cryptKey)},
        {"Maximal verwendbarer Speicherplatz", QString::number(account.maxCapacityMb) + QStringLiteral(" MB")},
        {"Benachrichtigung per Email", account.sendMail ? QStringLiteral("Ja") : QStringLiteral("Nein")},
        {"Absender-Mailadresse", account.senderAddress},
        {"Empfänger-Mailadresse", account.recipientAddress},
        {"Email-Authentifizierung", account.authentication ? QStringLiteral("Ja") : QStringLiteral("Nein")},
        {"Mail-Betreff", account.subject},
        {"Hostname (SMTP)", account.mailHost},
        {"Mail-Benutzername", masked(account.mailUser)},
        {"Mail-Passwort", masked(account.mailPassword)},
        {"Nachricht", QString(account.mailText).replace(QLatin1String("\r\n"), QLatin1String(" / "))},
    };
    for (const auto &[label, value] : fields)
        out << QString::fromUtf8(label) << ": " << value << '\n';
}

int runFtpAccount(cli::CliContext &ctx, const QStringList &args)
{
    if (cli::wantsHelp(args)) {
        ctx.out << kUsage;
        return cli::ExitOk;
    }
    const QString action = args.value(0);
    bool numberOk = false;
    const int number = args.value(1).toInt(&numberOk);
    const bool list = action == QLatin1String("list") && args.size() == 1;
    const bool show = action == QLatin1String("show") && args.size() == 2 && numberOk;
    if (!list && !show) {
        ctx.err << "ftp-account erwartet list oder show N (tekvora-cli ftp-account --help)." << Qt::endl;
        return cli::ExitUsage;
    }
    const QString dataDir = app::ClientDirs(ctx.root).dataDir();
    const app::Result<void> opened = db::openDatabase(db::kConnectionName, dataDir);
    if (!opened.ok()) {
        ctx.prompt.error(db::texts::storeNotOpened(db::kConnectionName, dataDir, opened.errorText()));
        return cli::ExitFailed;
    }
    QSqlDatabase store = db::database();
    if (show) {
        const auto account = loadAccount(store, number);
        if (!account) {
            ctx.prompt.error(account.errorText());
            return cli::ExitFailed;
        }
        printAccount(ctx.out, account.value());
        ctx.out.flush();
        return cli::ExitOk;
    }
    const QString clientName = db::readClientName(store).value_or(app::StartupState().clientName);
    if (const auto created = ensureFtpDef(store, clientName); !created) {
        ctx.prompt.error(created.errorText());
        return cli::ExitFailed;
    }
    const auto accounts = loadAccounts(store);
    if (!accounts) {
        ctx.prompt.error(accounts.errorText());
        return cli::ExitFailed;
    }
    for (const TFtpInfoRec &account : accounts.value())
        ctx.out << account.id << '\t' << account.description << '\t' << account.recipientAddress << '\n';
    ctx.out.flush();
    return cli::ExitOk;
}

const cli::RegisterCliCommand registration{
    {QStringLiteral("ftp-account"), QStringLiteral("FTP-Konten des Datentresors anzeigen"), &runFtpAccount}};

} // namespace

} // namespace tekvora::ftp
