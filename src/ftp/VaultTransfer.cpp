/*
 * Runs uploads and downloads between the backup directory and an account's vault directory on an
 * FTP server. Each step is reported to a TransferView, and results go to the user through
 * UserPrompt. A run calls startRun, opens a session, moves the rows marked "Ja" with
 * moveMarkedRows, and ends in finishRun. Downloads take two runs: listDownloads fills m_rows,
 * toggleChoice marks rows, and download fetches them. Every session call passes through blocking
 * and m_runBlocking. m_failure holds the run's first failure and m_aborted holds the abort.
 */
#include "ftp/VaultTransfer.h"

#include "app/AppTexts.h"
#include "app/UserPrompt.h"
#include "backup/ArchiveReader.h"
#include "ftp/ArchiveDescription.h"
#include "ftp/FtpHost.h"
#include "ftp/FtpTexts.h"
#include "ftp/ListingLine.h"
#include "ftp/VaultCipher.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>

#include <algorithm>
#include <optional>

namespace tekvora::ftp {

namespace {

// Quota megabytes are decimal: a quota of 50 allows 50,000,000 bytes.
constexpr qint64 kBytesPerQuotaMb = 1000000;

// The format receives the date as %1 and the time as %2.
QString stamped(const QString &format)
{
    const QDateTime now = QDateTime::currentDateTime();
    return format.arg(now.toString(QStringLiteral("dd.MM.yyyy")), now.toString(QStringLiteral("hh:mm:ss")));
}

} // namespace

// The default m_runBlocking runs each step at once on the calling thread.
VaultTransfer::VaultTransfer(TFtpInfoRec account, VaultPaths paths, app::UserPrompt &prompt, TransferView &view,
                             FtpSessionOptions base)
    : m_account(std::move(account)),
      m_paths(std::move(paths)),
      m_prompt(prompt),
      m_view(view),
      m_base(std::move(base)),
      m_runBlocking([](const std::function<void()> &step) { step(); })
{
}

VaultTransfer::~VaultTransfer()
{
    closeSession();
}

// The result is built inside the step, so m_runBlocking must have run the step once before it
// returns, or the optional is still empty when it is dereferenced.
template<typename T>
app::Result<T> VaultTransfer::blocking(const std::function<app::Result<T>()> &step)
{
    std::optional<app::Result<T>> result;
    m_runBlocking([&] { result.emplace(step()); });
    return std::move(*result);
}

// Starts from the base options and adds the account's credentials and its trimmed directory.
FtpSessionOptions VaultTransfer::sessionOptions(bool createDir) const
{
    FtpSessionOptions options = m_base;
    options.user = m_account.userName;
    options.password = m_account.password;
    options.remoteDir = m_account.userDir.trimmed();
    options.createRemoteDir = createDir;
    return options;
}

QString VaultTransfer::tempFile(const QString &name) const
{
    // tempDir is joined without a separator, so the file lands inside it only when tempDir ends
    // with one.
    return m_paths.tempDir + QStringLiteral("Ftptemp") + name;
}

void VaultTransfer::startRun(const QString &heading)
{
    // Clears the outcome of an earlier run, because finishRun and the callers read these three
    // fields.
    m_failure.reset();
    m_aborted = false;
    m_succeeded = false;
    m_view.runStarted();
    m_view.setAbortEnabled(true);
    m_view.setHeading(heading);
}

void VaultTransfer::noteFailure(const QString &boxText)
{
    // Only the first failure is kept. For example, openSession's noConnection survives, and the
    // transferNotPossible that upload notes afterwards is dropped.
    if (!m_failure)
        m_failure = app::failure(boxText);
}

void VaultTransfer::protocolReason(const app::Error &error)
{
    m_view.setText(texts::serverReason.arg(error.text));
}

bool VaultTransfer::wasAborted(const app::Error &error) const
{
    return error.code == FtpSession::kAborted;
}

void VaultTransfer::noteAbort(bool transferring)
{
    // During a transfer the abort text replaces any earlier failure, so finishRun reports the
    // abort. Between files only the flag is set, and finishRun then returns an earlier failure or
    // plain false.
    m_aborted = true;
    if (transferring) {
        m_failure = app::failure(texts::transferAborted);
        m_view.setText(texts::transferAborted);
    }
    m_view.setText(texts::functionAborted);
    m_view.setText(stamped(texts::endedAt));
}

bool VaultTransfer::openSession(bool createDir)
{
    // Any session left from before is disconnected first. Abort stays disabled until the
    // connection attempt ends.
    closeSession();
    m_view.setStatus(texts::connecting);
    m_view.setAbortEnabled(false);
    const auto endpoint = parseFtpHost(m_account.hostName);
    // A host text that does not parse fails like a refused connection, and no session is created.
    app::Result<void> connected = endpoint ? app::Result<void>() : app::Result<void>(endpoint.error());
    if (endpoint) {
        FtpSessionOptions options = sessionOptions(createDir);
        options.endpoint = endpoint.value();
        m_session = std::make_unique<FtpSession>(options);
        // Protocol lines go to the view, cancel is polled from the view, and progress reports only
        // the bytes done.
        m_session->setProtocol([this](const QString &line) { m_view.setText(line); });
        m_session->setCancel([this] { return m_view.cancelRequested(); });
        m_session->setProgress([this](qint64 done, qint64) { m_view.setValue(done); });
        connected = blocking<void>([this] { return m_session->connect(); });
    }
    m_view.setAbortEnabled(true);
    if (!connected) {
        m_view.setStatus({});
        protocolReason(connected.error());
        noteFailure(texts::noConnection);
        return false;
    }
    m_view.setStatus(texts::connected);
    m_view.setText(texts::connectionActive);
    return true;
}

bool VaultTransfer::enterDirectory()
{
    // With no user directory the session stays where the login put it.
    if (m_account.userDir.trimmed().isEmpty())
        return true;
    const auto entered = blocking<void>([this] { return m_session->enterDirectory(); });
    if (!entered)
        protocolReason(entered.error());
    return entered.ok();
}

void VaultTransfer::closeSession()
{
    if (!m_session)
        return;
    // Disconnect goes through m_runBlocking like every other session call. Called with no session,
    // the method does nothing.
    m_runBlocking([this] { m_session->disconnect(); });
    m_session.reset();
}

app::Result<bool> VaultTransfer::finishRun(bool ok, const QString &finishedLine, const QString &doneText,
                                           const QString &failedText)
{
    // Returns true after informing the user on success. Otherwise it returns the first noted
    // failure, with failedText noted when nothing was noted and no abort happened. After a bare
    // abort between files it returns false.
    closeSession();
    m_view.setStatus({});
    m_view.runEnded(true);
    m_view.setHeading({});
    // A range of 0 to 0 leaves the progress display empty until the next run sets a range.
    m_view.setRange(0, 0);
    m_view.setValue(0);
    m_view.setText(stamped(finishedLine));
    m_succeeded = ok && !m_aborted;
    if (m_succeeded) {
        m_prompt.inform(doneText);
        return true;
    }
    if (!m_aborted)
        noteFailure(failedText);
    if (m_failure)
        return *m_failure;
    return false;
}

// Quota minus what the remote directory holds, each file's size asked from the server.
std::optional<qint64> VaultTransfer::freeSpace()
{
    const auto listing = blocking<QByteArray>([this] { return m_session->list(); });
    if (!listing) {
        protocolReason(listing.error());
        if (wasAborted(listing.error()))
            noteAbort(false);
        return std::nullopt;
    }
    qint64 used = 0;
    for (const QString &line : listingLines(listing.value())) {
        const auto entry = readListingLine(line);
        // Directories, unreadable entries and unusable names are not counted.
        if (!entry || entry->type == u'D' || entry->type == u'?' || !isPlainFileName(entry->name))
            continue;
        const auto size = blocking<qint64>([&] { return m_session->size(entry->name); });
        if (!size) {
            protocolReason(size.error());
            if (wasAborted(size.error()))
                noteAbort(false);
            return std::nullopt;
        }
        // A negative size answer means the server gave none, so the size from the listing is
        // counted instead.
        used += size.value() >= 0 ? size.value() : entry->size;
    }
    // The cast keeps the product in 64 bits. Example: quota 100 with 30,000,000 bytes used gives
    // 70,000,000. The result turns negative when the directory holds more than the quota.
    return static_cast<qint64>(m_account.maxCapacityMb) * kBytesPerQuotaMb - used;
}

// The archive travels under a temporary name and takes its own only once the server holds it whole, so
// an interrupted upload never replaces the copy that is there.
app::Result<void> VaultTransfer::sendRow(const TransferRow &row)
{
    // The local vault copy is made in tempDir and removed on every return.
    const QString temp = tempFile(row.name);
    const auto removeTemp = qScopeGuard([&] { QFile::remove(temp); });
    const auto enciphered = blocking<void>([&] { return encipherArchive(row.localPath, temp, m_account.cryptKey); });
    if (!enciphered)
        return enciphered;
    // The vault size is what travels, so it sets the progress range and the size expected on the
    // server.
    const qint64 expected = QFileInfo(temp).size();
    m_view.setRange(0, expected);
    m_view.setValue(0);
    const QString partial = partialName(row.name);
    auto sent = blocking<void>([&] { return m_session->store(temp, partial); });
    // Store, check and rename run in order, and each runs only if the previous step succeeded.
    // After any failure the partial upload is removed.
    if (sent)
        sent = checkArrived(temp, partial, expected);
    if (sent)
        sent = replaceRemote(partial, row.name);
    if (!sent)
        discardRemote(partial);
    return sent;
}

// Example: "x" travels as ".x.part".
QString VaultTransfer::partialName(const QString &name)
{
    // A leading dot keeps it out of the download list.
    return u'.' + name + QStringLiteral(".part");
}

// A server that took less than was sent keeps a damaged copy; that is found out now, not on the day it is
// needed. Where the server lets the file be read, its bytes are compared too.
app::Result<void> VaultTransfer::checkArrived(const QString &localPath, const QString &remoteName, qint64 expected)
{
    // A negative size means the server could not tell. Only a known size that differs is refused.
    const auto arrived = blocking<qint64>([&] { return m_session->size(remoteName); });
    if (!arrived)
        return arrived.error();
    if (arrived.value() >= 0 && arrived.value() != expected)
        return app::failure(texts::incompleteOnServer.arg(remoteName).arg(arrived.value()).arg(expected));
    const auto remote = blocking<QByteArray>([&] { return m_session->checksum(remoteName); });
    if (!remote)
        return remote.error();
    // An empty checksum means the server offers none. The upload then counts as done, with a
    // protocol line saying so.
    if (remote.value().isEmpty()) {
        m_view.setText(texts::notReadBack.arg(remoteName));
        return {};
    }
    QFile local(localPath);
    // The comparison below matches only when the server's answer equals the raw SHA-256 digest of
    // the local vault file.
    QCryptographicHash hash(QCryptographicHash::Sha256);
    if (!local.open(QIODevice::ReadOnly) || !hash.addData(&local))
        return app::failure(app::texts::fileNotRead(localPath));
    if (hash.result() != remote.value())
        return app::failure(texts::changedOnServer.arg(remoteName));
    return {};
}

// Servers that refuse to rename onto an existing file get the old copy set aside first and put back
// when the new one cannot take its place.
app::Result<void> VaultTransfer::replaceRemote(const QString &partial, const QString &name)
{
    const auto renamed = blocking<void>([&] { return m_session->rename(partial, name); });
    // A first rename that worked or was aborted ends here. Only other errors take the set-aside
    // route.
    if (renamed || wasAborted(renamed.error()))
        return renamed;
    const QString previous = u'.' + name + QStringLiteral(".old");
    // If the old copy cannot be moved aside, the first rename's error is reported.
    if (!blocking<void>([&] { return m_session->rename(name, previous); }))
        return renamed;
    const auto replaced = blocking<void>([&] { return m_session->rename(partial, name); });
    if (!replaced) {
        // The put-back's outcome is ignored, and the user sees the rename error.
        [[maybe_unused]] const auto restored = blocking<void>([&] { return m_session->rename(previous, name); });
        return replaced;
    }
    // A failed removal leaves the dotted ".old" copy behind, but the upload still counts as done.
    [[maybe_unused]] const auto removed = blocking<void>([&] { return m_session->remove(previous); });
    return {};
}

// What arrived under the temporary name is of no use. An abort must not stop its removal, and whether the
// removal succeeds changes nothing for the user.
void VaultTransfer::discardRemote(const QString &name)
{
    // Without a cancel callback a pending abort cannot stop the removal. The callback is restored
    // afterwards.
    m_session->setCancel({});
    [[maybe_unused]] const auto removed = blocking<void>([&] { return m_session->remove(name); });
    m_session->setCancel([this] { return m_view.cancelRequested(); });
}

app::Result<bool> VaultTransfer::upload(const QString &archivePath)
{
    m_view.clearProtocol();
    m_rows.clear();
    startRun(texts::sendingData);
    QFile archive(archivePath);
    // The archive is opened only to prove it can be read. Its header supplies the row's comment.
    if (!archive.open(QIODevice::ReadOnly)) {
        m_view.showRows(m_rows);
        noteFailure(app::texts::fileNotOpened(archivePath));
        return finishRun(false, texts::uploadFinished, texts::uploadDone, texts::uploadFailed);
    }
    archive.close();
    const std::optional<backup::ArchiveHeader> header = backup::readArchiveHeader(archivePath);
    m_rows << TransferRow{QFileInfo(archivePath).fileName(), header ? header->description : QString(), texts::choiceYes,
                          QFileInfo(archivePath).size(), archivePath};
    m_view.showRows(m_rows);

    // Only accounts other than the service account may create the remote directory.
    if (!openSession(m_account.notServiceAccount()) || !enterDirectory()) {
        noteFailure(texts::transferNotPossible);
        m_view.setText(texts::transferNotPossibleLine);
        return finishRun(false, texts::uploadFinished, texts::uploadDone, texts::uploadFailed);
    }
    std::optional<qint64> free = freeSpace();
    if (!free) {
        // After an abort the outcome stays an abort, without the transferNotPossible text.
        if (!m_aborted)
            noteFailure(texts::transferNotPossible);
        return finishRun(false, texts::uploadFinished, texts::uploadDone, texts::uploadFailed);
    }
    m_view.setText(texts::freeSpace(*free));
    m_view.setText(texts::uploadBegins);

    const bool ok = moveMarkedRows(texts::choiceSending, [&](const TransferRow &row) {
        const qint64 size = QFileInfo(row.localPath).size();
        // Compares the plain archive size with the free space. A size equal to the free space is
        // already refused.
        if (size >= *free) {
            noteFailure(texts::notEnoughSpace);
            m_view.setText(texts::notEnoughSpace);
            return false;
        }
        const auto sent = sendRow(row);
        m_view.setText(sent ? texts::fileOk(row.name) : texts::fileError(row.name));
        if (sent) {
            *free -= size;
            m_view.setText(texts::freeSpace(*free));
        } else if (wasAborted(sent.error())) {
            noteAbort(true);
        } else {
            protocolReason(sent.error());
        }
        return sent.ok();
    });
    return finishRun(ok, texts::uploadFinished, texts::uploadDone, texts::uploadFailed);
}

app::Result<bool> VaultTransfer::listDownloads(QChar kindLetter)
{
    m_rows.clear();
    // m_firstDownloaded belongs to the following download run and starts empty for each listing.
    m_firstDownloaded.clear();
    startRun(texts::fetchingList);
    bool ok = openSession(false);
    if (ok) {
        m_view.setText(texts::listRequested);
        ok = enterDirectory();
        if (!ok)
            noteFailure(texts::listNotPossible);
    }
    if (ok) {
        const auto listing = blocking<QByteArray>([this] { return m_session->list(); });
        ok = listing.ok();
        if (!ok && wasAborted(listing.error())) {
            noteAbort(false);
        } else if (!ok) {
            protocolReason(listing.error());
            noteFailure(texts::listNotPossible);
        }
        // A failed listing loops over an empty list.
        for (const QString &line : ok ? listingLines(listing.value()) : QStringList()) {
            const auto entry = readListingLine(line);
            if (!entry || !isOfferedForDownload(*entry, kindLetter))
                continue;
            // Names holding separators, control characters, "." or ".." are reported in the
            // protocol and skipped.
            if (!isPlainFileName(entry->name)) {
                m_view.setText(texts::unsafeName.arg(entry->name));
                continue;
            }
            m_rows << TransferRow{entry->name, describeArchiveName(entry->name), texts::choiceNo, entry->size, {}};
        }
    }
    if (!ok)
        m_view.setText(texts::listNotPossibleLine);
    m_view.setText(texts::listFinished);
    closeSession();
    m_view.setStatus({});
    m_succeeded = ok;

    // A successful listing without rows tells the user there is nothing to fetch. Either way Start
    // acts as Close, and a noted failure is returned.
    if (!ok || m_rows.isEmpty()) {
        m_view.setHeading({});
        m_view.runEnded(true);
        if (ok)
            m_prompt.inform(texts::nothingToDownload);
        m_rows.clear();
        m_view.showRows(m_rows);
        if (m_failure)
            return *m_failure;
        return false;
    }
    // Sorted by name in descending order.
    std::sort(m_rows.begin(), m_rows.end(), [](const TransferRow &a, const TransferRow &b) { return a.name > b.name; });
    m_view.setHeading(texts::markFiles);
    m_view.showRows(m_rows);
    // The run stays open for marking rows, so Start is not a Close button and download can follow.
    m_view.runEnded(false);
    m_view.setAbortEnabled(true);
    return true;
}

// Moves the rows marked "Ja" in order, each shown with `movingChoice` while it moves and with "OK" or "ERR"
// afterwards; stops at the first failure or when the user aborts between two files.
bool VaultTransfer::moveMarkedRows(const QString &movingChoice, const std::function<bool(const TransferRow &)> &move)
{
    // Cancel is checked only before each marked row. During a transfer, the session's cancel
    // callback catches it.
    for (int i = 0; i < m_rows.size(); ++i) {
        TransferRow &row = m_rows[i];
        if (row.choice != texts::choiceYes)
            continue;
        if (m_view.cancelRequested()) {
            noteAbort(false);
            return false;
        }
        m_view.selectRow(i);
        row.choice = movingChoice;
        m_view.setChoice(i, row.choice);
        const bool moved = move(row);
        // The final mark stays on the row, so a later run skips rows marked "OK" or "ERR".
        row.choice = moved ? texts::choiceOk : texts::choiceError;
        m_view.setChoice(i, row.choice);
        if (!moved)
            return false;
    }
    return true;
}

void VaultTransfer::abortBetweenRuns()
{
    // Notes the abort without a failure text and lets Start close the window.
    noteAbort(false);
    m_view.runEnded(true);
}

void VaultTransfer::toggleChoice(int row)
{
    // Out-of-range rows are ignored. Only "Nein" becomes "Ja", and every other choice, "OK" and
    // "ERR" included, becomes "Nein".
    if (row < 0 || row >= m_rows.size())
        return;
    m_rows[row].choice = m_rows[row].choice == texts::choiceNo ? texts::choiceYes : texts::choiceNo;
    m_view.setChoice(row, m_rows[row].choice);
}

app::Result<void> VaultTransfer::fetchRow(const TransferRow &row)
{
    // The enciphered download lands in tempDir and is removed on every return. decipherToArchive
    // then places the checked archive into backupDir under the listed name.
    const QString temp = tempFile(row.name);
    const auto removeTemp = qScopeGuard([&] { QFile::remove(temp); });
    // The listed size is the vault size, which is what the server sends.
    m_view.setRange(0, row.size);
    m_view.setValue(0);
    const auto fetched = blocking<void>([&] { return m_session->retrieve(row.name, temp); });
    if (!fetched)
        return fetched;
    return blocking<void>(
        [&] { return decipherToArchive(temp, m_paths.backupDir + row.name, m_account.cryptKey, m_checkArchive); });
}

app::Result<bool> VaultTransfer::download(bool deleteAfter)
{
    // Refused before any connection when no row is marked "Ja".
    if (std::none_of(m_rows.begin(), m_rows.end(),
                     [](const TransferRow &row) { return row.choice == texts::choiceYes; }))
        return app::failure(texts::nothingChosen);
    startRun(texts::downloading);
    if (!openSession(false) || !enterDirectory()) {
        noteFailure(texts::transferNotPossible);
        m_view.setText(texts::transferNotPossibleLine);
        return finishRun(false, texts::downloadFinished, texts::downloadDone, texts::downloadFailed);
    }
    m_view.setText(texts::downloadBegins);
    const bool ok = moveMarkedRows(texts::choiceReceiving, [&](const TransferRow &row) {
        const auto fetched = fetchRow(row);
        m_view.setText(fetched ? texts::fileOk(row.name) : texts::fileError(row.name));
        if (!fetched) {
            if (wasAborted(fetched.error()))
                noteAbort(true);
            else
                noteFailure(texts::decodeFailed(fetched.errorText()));
            return false;
        }
        // Keeps the name of the first archive fetched in this run.
        if (m_firstDownloaded.isEmpty())
            m_firstDownloaded = row.name;
        // The server copy is deleted only after the archive has been placed and checked. A failed
        // delete goes to the protocol, and the row still counts as OK.
        if (deleteAfter) {
            const auto removed = blocking<void>([&] { return m_session->remove(row.name); });
            if (removed)
                m_view.setText(texts::deletedFromServer(row.name));
            else
                protocolReason(removed.error());
        }
        return true;
    });
    return finishRun(ok, texts::downloadFinished, texts::downloadDone, texts::downloadFailed);
}

} // namespace tekvora::ftp
