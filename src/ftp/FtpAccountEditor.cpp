/*
 * Keeps the editing state of the FTP account grid. m_rows holds the accounts as loaded, m_edit
 * holds a copy of the current row with its changes, and m_quotaText holds the quota as typed.
 * show() is where a row becomes current and the changed and inserting marks are reset. reload()
 * rereads the table through loadAccounts and calls show(). moveTo, insert and close leave a record
 * through leaveCurrent, which validates and asks whether to save. The setters refuse any field
 * isEditable forbids, which keeps the service account's connection fields fixed.
 */
#include "ftp/FtpAccountEditor.h"

#include "app/Conversions.h"
#include "app/UserPrompt.h"
#include "ftp/FtpAccounts.h"
#include "ftp/FtpTexts.h"

namespace tekvora::ftp {

namespace {

// Maps a field to the TFtpInfoRec member that holds its text. Quota and the two flags give
// nullptr, so text() and setText() either handle them apart or refuse them.
QString TFtpInfoRec::*textMember(AccountField field)
{
    switch (field) {
    case AccountField::Description:
        return &TFtpInfoRec::description;
    case AccountField::SenderAddress:
        return &TFtpInfoRec::senderAddress;
    case AccountField::RecipientAddress:
        return &TFtpInfoRec::recipientAddress;
    case AccountField::HostName:
        return &TFtpInfoRec::hostName;
    case AccountField::UserName:
        return &TFtpInfoRec::userName;
    case AccountField::Password:
        return &TFtpInfoRec::password;
    case AccountField::UserDir:
        return &TFtpInfoRec::userDir;
    case AccountField::CryptKey:
        return &TFtpInfoRec::cryptKey;
    case AccountField::Subject:
        return &TFtpInfoRec::subject;
    case AccountField::MailHost:
        return &TFtpInfoRec::mailHost;
    case AccountField::MailUser:
        return &TFtpInfoRec::mailUser;
    case AccountField::MailPassword:
        return &TFtpInfoRec::mailPassword;
    case AccountField::MailText:
        return &TFtpInfoRec::mailText;
    default:
        return nullptr;
    }
}

bool TFtpInfoRec::*flagMember(AccountField field)
{
    switch (field) {
    case AccountField::SendMail:
        return &TFtpInfoRec::sendMail;
    case AccountField::Authentication:
        return &TFtpInfoRec::authentication;
    default:
        return nullptr;
    }
}

} // namespace

FtpAccountEditor::FtpAccountEditor(QSqlDatabase db, app::UserPrompt &prompt) : m_db(std::move(db)), m_prompt(prompt) {}

app::Result<void> FtpAccountEditor::open(const QString &clientName)
{
    if (auto created = ensureFtpDef(m_db, clientName); !created)
        return created;
    return reload(0);
}

const TFtpInfoRec &FtpAccountEditor::rowAccount(int row) const
{
    // The current row is read from m_edit, so the grid shows unsaved changes. Other rows come from
    // m_rows, and at() requires the row to be in range.
    return row == m_row ? m_edit : m_rows.at(row);
}

QString FtpAccountEditor::text(AccountField field) const
{
    if (field == AccountField::Quota)
        return m_quotaText;
    const auto member = textMember(field);
    return member ? m_edit.*member : QString();
}

bool FtpAccountEditor::flag(AccountField field) const
{
    const auto member = flagMember(field);
    return member && m_edit.*member;
}

bool FtpAccountEditor::isProtected() const
{
    // A record being inserted is never protected. Only the current stored row with the service
    // number is.
    return m_row >= 0 && !m_inserting && m_edit.id == kServiceAccountId;
}

bool FtpAccountEditor::isEditable(AccountField field) const
{
    // With no current row (an empty table) nothing is editable, so every setter refuses.
    if (m_row < 0)
        return false;
    switch (field) {
    case AccountField::HostName:
    case AccountField::UserName:
    case AccountField::Password:
    case AccountField::CryptKey:
    case AccountField::Quota:
    case AccountField::Authentication:
    case AccountField::RecipientAddress:
        return !isProtected();
    default:
        return true;
    }
}

bool FtpAccountEditor::setText(AccountField field, const QString &value)
{
    if (!isEditable(field))
        return false;
    if (field == AccountField::Quota) {
        // m_changed only goes from false to true here. Typing a value back to what it was leaves
        // it set until show() clears it.
        m_changed = m_changed || value != m_quotaText;
        m_quotaText = value;
        return true;
    }
    const auto member = textMember(field);
    if (!member)
        return false;
    m_changed = m_changed || m_edit.*member != value;
    m_edit.*member = value;
    return true;
}

bool FtpAccountEditor::setFlag(AccountField field, bool value)
{
    const auto member = flagMember(field);
    if (!member || !isEditable(field))
        return false;
    m_changed = m_changed || m_edit.*member != value;
    m_edit.*member = value;
    return true;
}

app::Result<> FtpAccountEditor::save()
{
    if (m_row < 0)
        return {};
    if (const auto valid = validateAccount(m_edit, m_quotaText); !valid)
        return valid.error();
    TFtpInfoRec stored = m_edit;
    // Only the stored copy gets the converted quota. m_edit keeps its old maxCapacityMb until the
    // reload below replaces it.
    stored.maxCapacityMb = app::textToInt(m_quotaText);
    const auto saved = saveAccount(m_db, stored);
    if (!saved)
        return saved.error();
    // Reloading with the returned number finds a new record at its stored place, because
    // saveAccount gives it a number when it had none.
    return reload(saved.value());
}

app::Result<> FtpAccountEditor::leaveCurrent()
{
    if (!m_changed)
        return {};
    // A failing validation returns before the question is asked. The record stays current and the
    // caller has to keep the user on it.
    if (const auto valid = validateAccount(m_edit, m_quotaText); !valid)
        return valid.error();
    if (m_prompt.confirm(texts::saveChanges))
        return save();
    // Not saved: the record shows what is stored again, a new one goes.
    if (m_inserting) {
        // m_row goes to -1 so that no index to the removed entry is left behind.
        m_rows.removeAt(m_row);
        m_inserting = false;
        m_row = -1;
    }
    m_changed = false;
    return {};
}

app::Result<bool> FtpAccountEditor::moveTo(int row)
{
    // Staying on the current row counts as success (true). A row out of range gives false without
    // leaving the current record.
    if (row == m_row || row < 0 || row >= m_rows.size())
        return row == m_row;
    // The target is remembered by its number, because its index can change while the current
    // record is left.
    const int target = m_rows.at(row).id;
    if (const app::Result<> left = leaveCurrent(); !left)
        return left.error();
    // Leaving may have reordered the rows (a new record stored) or removed one.
    for (int i = 0; i < m_rows.size(); ++i) {
        if (m_rows.at(i).id == target) {
            show(i);
            return true;
        }
    }
    // When that number is gone, the same index is shown, clamped to the last row. With an empty
    // list this gives -1 and show() clears the record.
    show(qMin(row, static_cast<int>(m_rows.size()) - 1));
    return true;
}

app::Result<> FtpAccountEditor::insert()
{
    if (const app::Result<> left = leaveCurrent(); !left)
        return left;
    m_rows.append(TFtpInfoRec());
    show(static_cast<int>(m_rows.size()) - 1);
    // This is set after show(), because show() clears the mark.
    m_inserting = true;
    // The quota starts empty instead of the number show() wrote for the default record.
    m_quotaText.clear();
    return {};
}

app::Result<bool> FtpAccountEditor::remove()
{
    if (m_row < 0 || isProtected())
        return false;
    // An unsaved new record is only dropped from the list, with no question and no database call.
    if (m_inserting) {
        m_rows.removeAt(m_row);
        m_inserting = false;
        m_changed = false;
        show(qMin(m_row, static_cast<int>(m_rows.size()) - 1));
        return true;
    }
    // The question names the stored description from m_rows, not the edited one.
    if (!m_prompt.confirm(texts::deleteAccount.arg(m_rows.at(m_row).description), app::UserPrompt::Preset::No))
        return false;
    if (const auto removed = deleteAccount(m_db, m_edit.id); !removed)
        return removed.error();
    const int row = m_row;
    m_changed = false;
    m_row = -1;
    if (const app::Result<> reloaded = reload(0); !reloaded)
        return reloaded.error();
    // The same index is shown again, which is now the following record, or the last one when the
    // deleted row was last. On an empty table it is -1.
    show(qMin(row, static_cast<int>(m_rows.size()) - 1));
    return true;
}

app::Result<> FtpAccountEditor::close()
{
    return leaveCurrent();
}

void FtpAccountEditor::show(int row)
{
    m_row = row;
    // A negative row means no current record: m_edit becomes an empty account and the quota text
    // becomes empty.
    m_edit = row >= 0 ? m_rows.at(row) : TFtpInfoRec();
    m_quotaText = row >= 0 ? QString::number(m_edit.maxCapacityMb) : QString();
    m_changed = false;
    m_inserting = false;
}

// Reads the accounts again and shows the one with number keepId (the first row when it is gone).
app::Result<> FtpAccountEditor::reload(int keepId)
{
    auto accounts = loadAccounts(m_db);
    if (!accounts)
        return accounts.error();
    m_rows = std::move(accounts).value();
    // Without a row matching keepId the first row is shown, or -1 when the table is empty. The
    // loop keeps the last match.
    int row = m_rows.isEmpty() ? -1 : 0;
    for (int i = 0; i < m_rows.size(); ++i) {
        if (m_rows.at(i).id == keepId)
            row = i;
    }
    show(row);
    return {};
}

} // namespace tekvora::ftp
