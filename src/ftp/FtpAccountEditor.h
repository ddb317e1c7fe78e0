#pragma once

#include "app/Result.h"
#include "ftp/TFtpInfoRec.h"

#include <QList>
#include <QSqlDatabase>
#include <QString>

namespace tekvora::app {
class UserPrompt;
}

namespace tekvora::ftp {

/// The values of an account as the editor's grid columns and controls show them.
enum class AccountField {
    Description,
    SenderAddress,
    RecipientAddress,
    HostName,
    UserName,
    Password,
    UserDir,
    CryptKey,
    Quota,
    SendMail,
    Authentication,
    Subject,
    MailHost,
    MailUser,
    MailPassword,
    MailText,
};

/// The editing behind "FTP-Zugang einrichten": the accounts in number order, the one being looked at and
/// its changes. A change marks the record changed; "Speichern" validates and stores; leaving a changed
/// record (another row, a new record, closing) validates it — a failure keeps it — and asks whether to
/// save. The service account is protected: its connection fields and quota cannot be changed and it
/// cannot be deleted.
class FtpAccountEditor
{
public:
    FtpAccountEditor(QSqlDatabase db, app::UserPrompt &prompt);

    /// Creates "FtpDef" with the service account when it is missing and reads the accounts.
    app::Result<void> open(const QString &clientName);

    /// Rows of the grid: the stored accounts and a new one being inserted.
    int rowCount() const { return static_cast<int>(m_rows.size()); }
    int currentRow() const { return m_row; }
    /// The account of a row; the current row shows its changes.
    const TFtpInfoRec &rowAccount(int row) const;
    const TFtpInfoRec &current() const { return m_edit; }
    /// The quota as typed (validation needs the text: "   " is no quota).
    const QString &quotaText() const { return m_quotaText; }
    QString text(AccountField field) const;
    bool flag(AccountField field) const;

    bool isChanged() const { return m_changed; }
    bool isInserting() const { return m_inserting; }
    /// The service account, unless a new record is being inserted.
    bool isProtected() const;
    /// Whether the field can be changed for the current record.
    bool isEditable(AccountField field) const;

    /// Changes a text field of the current record; refused (false) for a protected field.
    bool setText(AccountField field, const QString &value);
    bool setFlag(AccountField field, bool value);

    /// "Speichern": validates and stores the current record.
    app::Result<> save();
    /// Moves to another row; fails when a changed record keeps the user (failing validation), false for
    /// a row that is not there.
    app::Result<bool> moveTo(int row);
    /// A new record after the last one; its number is given when it is stored.
    app::Result<> insert();
    /// Deletes the current record after a question whose preset answer is "Nein"; false on "Nein", for the
    /// service account and an empty table.
    app::Result<bool> remove();
    /// Leaving the editor; fails when the user has to stay (failing validation).
    app::Result<> close();

private:
    app::Result<> leaveCurrent();
    void show(int row);
    app::Result<> reload(int keepId);

    QSqlDatabase m_db;
    app::UserPrompt &m_prompt;
    QList<TFtpInfoRec> m_rows;
    TFtpInfoRec m_edit;
    QString m_quotaText;
    int m_row = -1;
    bool m_changed = false;
    bool m_inserting = false;
};

} // namespace tekvora::ftp
