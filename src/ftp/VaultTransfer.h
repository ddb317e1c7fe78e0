#pragma once

#include "ftp/FtpSession.h"
#include "ftp/TFtpInfoRec.h"
#include "ftp/TransferView.h"
#include "ftp/VaultCipher.h"

#include <QChar>
#include <QList>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

namespace tekvora::app {
class UserPrompt;
}

namespace tekvora::ftp {

/// Where a transfer keeps its files.
struct VaultPaths
{
    QString backupDir; ///< downloads land here; ends with "/"
    QString tempDir;   ///< the private directory, for "Ftptemp" + archive name; ends with "/"
};

/// Runs a step that blocks (network, enciphering). A window runs it on a worker thread and lets its
/// events flow meanwhile; elsewhere it runs inline.
using BlockingRunner = std::function<void(const std::function<void()> &step)>;

/// The runs of the transfer dialog: the upload of an archive, the list of archives ready for download
/// and the download of the marked ones. Archives are enciphered on the way out, sent under a temporary
/// name, checked on the server and only then renamed onto their own name; they are deciphered and checked
/// on the way in; a downloaded archive replaces a local one only when it deciphered into an archive. The
/// temporary file is always removed and the connection always closed. A run answers with its first
/// failure (the box text); the protocol goes to the view, the closing "done" to the prompt.
class VaultTransfer
{
public:
    /// `base` gives the time-outs and trusted certificates; the account gives everything else.
    VaultTransfer(TFtpInfoRec account, VaultPaths paths, app::UserPrompt &prompt, TransferView &view,
                  FtpSessionOptions base = {});
    ~VaultTransfer();

    void setBlockingRunner(BlockingRunner runner) { m_runBlocking = std::move(runner); }
    /// How a downloaded archive is checked before it replaces one; by its signature unless set.
    void setArchiveCheck(ArchiveCheck check) { m_checkArchive = std::move(check); }

    /// Sends the archive; true when it arrived complete, false when the user aborted before it moved.
    app::Result<bool> upload(const QString &archivePath);

    /// Lists the archives of the kind ("B", "H", "G"; any kind when null) ready for download, newest
    /// first, all marked "Nein"; true when there is something to choose.
    app::Result<bool> listDownloads(QChar kindLetter);
    /// "Ja" becomes "Nein", anything else "Ja".
    void toggleChoice(int row);
    /// Downloads the rows marked "Ja" into the backup directory, deleting them on the server afterwards
    /// when asked; true when all arrived, false when the user aborted between two files.
    app::Result<bool> download(bool deleteAfter);

    /// The Abort button while no run is going on: the dialog can only be closed afterwards.
    void abortBetweenRuns();

    const QList<TransferRow> &rows() const { return m_rows; }
    /// The first archive downloaded in this dialog; empty when none.
    const QString &firstDownloaded() const { return m_firstDownloaded; }
    /// The outcome of the last run; for a listing, whether the server could be asked.
    bool succeeded() const { return m_succeeded; }

private:
    template<typename T>
    app::Result<T> blocking(const std::function<app::Result<T>()> &step);
    FtpSessionOptions sessionOptions(bool createDir) const;

    void startRun(const QString &heading);
    bool openSession(bool createDir);
    bool enterDirectory();
    void closeSession();
    void noteFailure(const QString &boxText);
    void protocolReason(const app::Error &error);
    void noteAbort(bool transferring);
    bool wasAborted(const app::Error &error) const;
    app::Result<bool> finishRun(bool ok, const QString &finishedLine, const QString &doneText,
                                const QString &failedText);

    bool moveMarkedRows(const QString &movingChoice, const std::function<bool(const TransferRow &)> &move);
    std::optional<qint64> freeSpace();
    app::Result<void> sendRow(const TransferRow &row);
    static QString partialName(const QString &name);
    app::Result<void> checkArrived(const QString &localPath, const QString &remoteName, qint64 expected);
    app::Result<void> replaceRemote(const QString &partial, const QString &name);
    void discardRemote(const QString &name);
    app::Result<void> fetchRow(const TransferRow &row);
    QString tempFile(const QString &name) const;

    TFtpInfoRec m_account;
    VaultPaths m_paths;
    app::UserPrompt &m_prompt;
    TransferView &m_view;
    FtpSessionOptions m_base;
    BlockingRunner m_runBlocking;
    ArchiveCheck m_checkArchive = checkArchiveFile;
    std::unique_ptr<FtpSession> m_session;
    QList<TransferRow> m_rows;
    QString m_firstDownloaded;
    bool m_succeeded = false;
    std::optional<app::Error> m_failure; ///< the first of the run
    bool m_aborted = false;
};

} // namespace tekvora::ftp
