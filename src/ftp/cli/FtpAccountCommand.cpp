// tekvora-cli ftp-account: the FTP accounts of the vault, secrets masked.

#include "app/AppState.h"
#include "app/ClientDirs.h"
#include "app/UserPrompt.h"
#include "cli/CliCommand.h"
#include "db/ClientName.h"
#include "db/Database.h"
#include "db/DbTexts.h"
#include "ftp/FtpAccounts.h"
#include "ftp/FtpTexts.h"

namespace tekvora::ftp {

namespace {

// The same fixed text replaces every secret, whatever its length, so the output tells nothing
// about how long a secret is.
const QString kMasked = QStringLiteral("********");

// An empty secret prints as empty rather than masked, so the listing still shows which secrets are
// unset.
QString masked(const QString &value)
{
    return value.isEmpty() ? QString() : kMasked;
}

// Prints one account as "label: value" lines in a fixed order. Host and user are masked only for
// the service account, where notServiceAccount() is false. Password, key, mail user and mail
// password are masked for every account.
void printAccount(QTextStream &out, const TFtpInfoRec &account)
{
    const bool service = !account.notServiceAccount();
    // The mail text is copied before its CRLF breaks become " / ", so the account stays unchanged
    // and each field keeps to one output line.
    const QList<std::pair<QString, QString>> fields = {
        {texts::columnNumber, QString::number(account.id)},
        {texts::columnDescription, account.description},
        {texts::labelHost, service ? masked(account.hostName) : account.hostName},
        {texts::labelUser, service ? masked(account.userName) : account.userName},
        {texts::labelPassword, masked(account.password)},
        {texts::labelUserDir, account.userDir},
        {texts::labelKey, masked(account.cryptKey)},
        {texts::labelQuota, QString::number(account.maxCapacityMb) + QStringLiteral(" MB")},
        {texts::labelSendMail, account.sendMail ? QStringLiteral("Ja") : QStringLiteral("Nein")},
        {texts::columnSender, account.senderAddress},
        {texts::columnRecipient, account.recipientAddress},
        {texts::labelAuthentication, account.authentication ? QStringLiteral("Ja") : QStringLiteral("Nein")},
        {texts::labelSubject, account.subject},
        {texts::labelMailHost, account.mailHost},
        {texts::labelMailUser, masked(account.mailUser)},
        {texts::labelMailPassword, masked(account.mailPassword)},
        {texts::labelMailText, QString(account.mailText).replace(QLatin1String("\r\n"), QLatin1String(" / "))},
    };
    for (const auto &[label, value] : fields)
        out << label << ": " << value << '\n';
}

// Accepts only "list" with no further argument, or "show N" with an integer N; anything else,
// including extra arguments, is a usage error. The database must open first. show prints one
// account in full. list first calls ensureFtpDef and then prints one tab-separated line per
// account.
int runFtpAccount(cli::CliContext &ctx, const QStringList &args)
{
    if (cli::wantsHelp(args)) {
        ctx.out << texts::accountUsage;
        return cli::ExitOk;
    }
    const QString action = args.value(0);
    bool numberOk = false;
    // toInt leaves numberOk false when the second argument is missing or is not a number, so
    // "show" alone or "show x" fail the check below.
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
    // Only the list path calls ensureFtpDef. It gets the client name read from the store or, when
    // none is stored, the startup state's name. show reads the account directly.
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
    // One line per account: number, description and recipient address, separated by tabs so
    // scripts can split them.
    for (const TFtpInfoRec &account : accounts.value())
        ctx.out << account.id << '\t' << account.description << '\t' << account.recipientAddress << '\n';
    ctx.out.flush();
    return cli::ExitOk;
}

// Registers the command under "ftp-account" during static initialisation; the anonymous namespace
// keeps the object local to this file.
const cli::RegisterCliCommand registration{
    {QStringLiteral("ftp-account"), QStringLiteral("FTP-Konten des Datentresors anzeigen"), &runFtpAccount}};

} // namespace

} // namespace tekvora::ftp
