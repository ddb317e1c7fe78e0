#pragma once

#include "ftp/TFtpInfoRec.h"

#include <QSqlDatabase>

#include <optional>

class QWidget;

namespace tekvora::app {
class UserPrompt;
}

namespace tekvora::ftp {

/// "FTP-Konto auswählen": the user chooses an account of "FtpDef" (the service account preselected) and it
/// is loaded with its secrets deciphered. Nothing when the table is missing ("Es sind keine FTP-Konten
/// eingerichtet."), the choice is cancelled or the account cannot be read (the user has been told).
std::optional<TFtpInfoRec> chooseFtpAccount(QSqlDatabase store, app::UserPrompt &prompt, QWidget *parent = nullptr);

} // namespace tekvora::ftp
