#pragma once

#include "app/Result.h"
#include "ftp/FtpHost.h"

#include <QByteArray>
#include <QString>

#include <functional>
#include <memory>

namespace tekvora::ftp {

/// How a session reaches its server.
struct FtpSessionOptions
{
    FtpEndpoint endpoint;
    QString user;
    QString password;
    QString remoteDir;            ///< below the login directory; empty for the login directory
    bool createRemoteDir = false; ///< MKD when the change into remoteDir fails
    int connectTimeoutMs = 30000;
    int responseTimeoutS = 60;   ///< waiting for a reply of the server
    int stallTimeoutS = 60;      ///< a data connection that moves no byte for this long fails
    int acceptTimeoutMs = 10000; ///< waiting for the server to open an active data connection
    QString caFile;              ///< certificates to trust for FTPS; empty: the system's trust store
};

/// An FTP connection through libcurl: binary transfers, active data connections first and, when the
/// server cannot open one (the usual case behind a home router), passive ones for the rest of the
/// session. The connection stays open between operations. Failures carry a German reason; the
/// password never appears in any text. The callbacks run inside the operations, on the calling thread.
class FtpSession
{
public:
    /// The code of a failure that the cancel callback caused.
    static constexpr int kAborted = 42;

    /// Bytes moved so far of the current transfer and its announced total (0 when unknown).
    using Progress = std::function<void(qint64 done, qint64 total)>;
    /// A line for the protocol (the switch to passive mode).
    using Protocol = std::function<void(const QString &line)>;
    /// Polled while an operation runs; true stops it (it fails with kAborted).
    using Cancel = std::function<bool()>;

    explicit FtpSession(FtpSessionOptions options);
    ~FtpSession();
    FtpSession(const FtpSession &) = delete;
    FtpSession &operator=(const FtpSession &) = delete;

    void setProgress(Progress progress) { m_progress = std::move(progress); }
    void setProtocol(Protocol protocol) { m_protocol = std::move(protocol); }
    void setCancel(Cancel cancel) { m_cancel = std::move(cancel); }

    /// Connects and logs in.
    app::Result<void> connect();
    /// Changes into the remote directory, creating it when the options say so.
    app::Result<void> enterDirectory();
    /// The detailed listing (LIST) of the remote directory.
    app::Result<QByteArray> list();
    /// The size of a file of the remote directory (SIZE); -1 when the server does not tell it.
    app::Result<qint64> size(const QString &name);
    /// Stores the local file under `name` in the remote directory, replacing a file of that name.
    app::Result<void> store(const QString &localPath, const QString &name);
    /// Retrieves `name` of the remote directory into the local file (created anew).
    app::Result<void> retrieve(const QString &name, const QString &localPath);
    /// Reads `name` of the remote directory back and gives its SHA-256; empty when the server does not
    /// let the file be read.
    app::Result<QByteArray> checksum(const QString &name);
    /// Renames `from` to `to` in the remote directory (RNFR, RNTO); whether an existing `to` is replaced
    /// is the server's choice.
    app::Result<void> rename(const QString &from, const QString &to);
    /// Deletes `name` in the remote directory.
    app::Result<void> remove(const QString &name);
    /// Closes the connection; errors are of no interest then.
    void disconnect();

    bool isPassive() const { return m_passive; }

private:
    struct Handle;
    struct Transfer;

    app::Result<void> perform(const QString &url, Transfer &transfer, bool needsData);
    app::Error failure(int code) const;

    FtpSessionOptions m_options;
    std::unique_ptr<Handle> m_handle;
    Progress m_progress;
    Protocol m_protocol;
    Cancel m_cancel;
    bool m_passive = false;
};

} // namespace tekvora::ftp
