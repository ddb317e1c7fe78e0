/*
 * Lets the user pick an FTP account from a selection grid over the FtpDef table, then loads the
 * chosen record in full. It stops early when the table is missing and preselects the service
 * account. Failures are reported to the prompt here, so callers only ever see an empty optional.
 */
#include "ftp/ui/FtpAccountChoice.h"

#include "app/UserPrompt.h"
#include "app/ui/WindowPlacement.h"
#include "ftp/FtpAccounts.h"
#include "ftp/FtpTexts.h"
#include "masterdata/ui/TF_DbSelect.h"

namespace tekvora::ftp {

std::optional<TFtpInfoRec> chooseFtpAccount(QSqlDatabase store, app::UserPrompt &prompt, QWidget *parent)
{
    if (!ftpDefExists(store)) {
        prompt.error(texts::noAccounts);
        return std::nullopt;
    }
    masterdata::DbSelectRequest request;
    request.db = store;
    request.table = QStringLiteral("FtpDef");
    request.keyField = QStringLiteral("Ftp_ID");
    request.columns = {{QStringLiteral("Ftp_ID"), texts::columnNumber, 60},
                       {QStringLiteral("Ftp_Description"), texts::columnDescription, 220},
                       {QStringLiteral("Ftp_SenderMail"), texts::columnMailAddress, 200}};
    request.gridHeight = 240;
    request.caption = texts::chooseAccountCaption;
    const QWidget *main = app::mainWindow();
    // The dialog opens at an offset from the main window's position, or at the same offset from
    // the screen origin when there is no main window.
    request.topLeft = main ? main->pos() + QPoint(40, 240) : QPoint(40, 240);

    // key goes in as the preselection and comes back holding the chosen Ftp_ID.
    QVariant key = kServiceAccountId;
    QString sortField = QStringLiteral("Ftp_Description");
    if (!masterdata::TF_DbSelect::choose(request, key, sortField, prompt, parent))
        return std::nullopt;
    auto account = loadAccount(store, key.toInt());
    if (!account) {
        prompt.error(account.errorText());
        return std::nullopt;
    }
    return std::move(account).value();
}

} // namespace tekvora::ftp
