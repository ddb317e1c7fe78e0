/*
 * Wraps one libcurl easy handle as an FTP session. Each public operation fills a Transfer that
 * says what to move and calls perform(), which creates and configures the handle on first use and
 * reuses it after that. Transfer's static callbacks write downloads into a file, a hash or a
 * memory buffer, read uploads from a file, and report progress or stop on cancellation. Data
 * transfers start in active mode unless TLS is used, and switch to passive mode for the rest of
 * the session when an active data connection fails. A libcurl error drops the handle, and
 * failure() turns codes into user messages.
 */
#include "ftp/FtpSession.h"

#include "app/AppTexts.h"
#include "ftp/FtpTexts.h"

#include <QCryptographicHash>
#include <QFile>

#include <curl/curl.h>

namespace tekvora::ftp {

namespace {

// A listing larger than this is no listing of a backup directory.
constexpr qsizetype kMaxListing = 8 * 1024 * 1024;

void initialiseCurl()
{
    // The static local runs curl_global_init once per process, on the first session constructed,
    // and C++ makes its initialisation thread-safe.
    static const bool initialised = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
    Q_UNUSED(initialised)
}

// The codes with which an active data connection fails: the server cannot take PORT/EPRT, never
// connects back, or says it cannot open the data connection.
bool isActiveModeFailure(CURLcode code, long reply)
{
    return code == CURLE_FTP_PORT_FAILED || code == CURLE_FTP_ACCEPT_FAILED || code == CURLE_FTP_ACCEPT_TIMEOUT
           || (code != CURLE_OK && reply == 425);
}

// The codes with which a server refuses to hand out a file (RETR answered 550 and the like).
bool isRetrieveRefused(int code)
{
    return code == CURLE_REMOTE_FILE_NOT_FOUND || code == CURLE_FTP_COULDNT_RETR_FILE
           || code == CURLE_REMOTE_ACCESS_DENIED;
}

} // namespace

struct FtpSession::Handle
{
    CURL *curl = nullptr;
    curl_slist *postQuote = nullptr;

    Handle() : curl(curl_easy_init()) {}
    ~Handle()
    {
        if (curl)
            curl_easy_cleanup(curl); // sends QUIT
        curl_slist_free_all(postQuote);
    }
    Handle(const Handle &) = delete;
    Handle &operator=(const Handle &) = delete;
};

// What one perform moves: nothing (NOBODY), a file up, a file down, or a reply into memory.
struct FtpSession::Transfer
{
    FtpSession *session = nullptr;
    bool noBody = false;
    bool createDirs = false;
    QFile *source = nullptr;
    QFile *target = nullptr;
    QCryptographicHash *hash = nullptr;
    QByteArray *buffer = nullptr;
    QByteArrayList postQuote;

    static size_t write(char *data, size_t size, size_t count, void *self)
    {
        auto *transfer = static_cast<Transfer *>(self);
        // size * count is the number of bytes libcurl hands over; returning any other number stops
        // the transfer with a write error.
        const qint64 bytes = static_cast<qint64>(size * count);
        if (transfer->target)
            return transfer->target->write(data, bytes) == bytes ? size * count : 0;
        if (transfer->hash) {
            transfer->hash->addData(QByteArrayView(data, bytes));
            return size * count;
        }
        // Without a target only a listing is kept; what libcurl reports of a file without fetching it
        // (its size, as header lines) is of no use here.
        if (!transfer->buffer)
            return size * count;
        // A listing that would pass kMaxListing stops the transfer with a write error, so the
        // buffer cannot grow without bound.
        if (transfer->buffer->size() + bytes > kMaxListing)
            return 0;
        transfer->buffer->append(data, bytes);
        return size * count;
    }

    static size_t read(char *data, size_t size, size_t count, void *self)
    {
        const qint64 bytes = static_cast<Transfer *>(self)->source->read(data, static_cast<qint64>(size * count));
        // A read error aborts the upload, and 0 at the end of the file ends it.
        return bytes < 0 ? CURL_READFUNC_ABORT : static_cast<size_t>(bytes);
    }

    static int progress(void *self, curl_off_t downTotal, curl_off_t downNow, curl_off_t upTotal, curl_off_t upNow)
    {
        FtpSession *session = static_cast<Transfer *>(self)->session;
        // A nonzero return makes libcurl stop with CURLE_ABORTED_BY_CALLBACK, which failure() maps
        // to kAborted.
        if (session->m_cancel && session->m_cancel())
            return 1;
        // Upload bytes are reported once any have gone up, otherwise download bytes. Calls made
        // before anything has moved are skipped.
        if (session->m_progress && (downNow > 0 || upNow > 0))
            session->m_progress(upNow > 0 ? upNow : downNow, upNow > 0 ? upTotal : downTotal);
        return 0;
    }

    // Back to the start for a second attempt in passive mode.
    bool rewind()
    {
        // Each destination goes back to empty: the source to its start, the target file truncated,
        // and the hash and buffer cleared. This stops the passive retry from adding to partial
        // data from the failed attempt.
        if (source && !source->seek(0))
            return false;
        if (target && (!target->seek(0) || !target->resize(0)))
            return false;
        if (hash)
            hash->reset();
        if (buffer)
            buffer->clear();
        return true;
    }
};

FtpSession::FtpSession(FtpSessionOptions options)
    : m_options(std::move(options)),
      // With TLS a router cannot read the PORT command to let the server's data connection in, so active
      // mode does not work behind one; and libcurl 7.88 receives nothing over an active TLS data connection.
      m_passive(m_options.endpoint.tls)
{
    initialiseCurl();
}

FtpSession::~FtpSession() = default;

app::Result<void> FtpSession::perform(const QString &url, Transfer &transfer, bool needsData)
{
    // Options that hold for the whole connection are set only when a new handle is made, and
    // perform also makes one after any error.
    if (!m_handle) {
        m_handle = std::make_unique<Handle>();
        if (!m_handle->curl)
            return failure(CURLE_FAILED_INIT);
        CURL *curl = m_handle->curl;
        curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "ftp");
        curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
        // An empty proxy string turns off any proxy taken from the environment.
        curl_easy_setopt(curl, CURLOPT_PROXY, "");
        curl_easy_setopt(curl, CURLOPT_USERNAME, m_options.user.toUtf8().constData());
        curl_easy_setopt(curl, CURLOPT_PASSWORD, m_options.password.toUtf8().constData());
        curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(m_options.connectTimeoutMs));
        curl_easy_setopt(curl, CURLOPT_SERVER_RESPONSE_TIMEOUT, static_cast<long>(m_options.responseTimeoutS));
        // Together with the next option, a rate below 1 byte per second for stallTimeoutS seconds
        // aborts the transfer as a timeout.
        curl_easy_setopt(curl, CURLOPT_LOW_SPEED_LIMIT, 1L);
        curl_easy_setopt(curl, CURLOPT_LOW_SPEED_TIME, static_cast<long>(m_options.stallTimeoutS));
        curl_easy_setopt(curl, CURLOPT_ACCEPTTIMEOUT_MS, static_cast<long>(m_options.acceptTimeoutMs));
        curl_easy_setopt(curl, CURLOPT_TCP_KEEPALIVE, 1L);
        curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
        curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, &Transfer::progress);
        curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &Transfer::write);
        curl_easy_setopt(curl, CURLOPT_READFUNCTION, &Transfer::read);
        if (m_options.endpoint.tls) {
            // CURLUSESSL_ALL requires TLS on both the control and the data connection; the
            // transfer fails when the server does not agree.
            curl_easy_setopt(curl, CURLOPT_USE_SSL, static_cast<long>(CURLUSESSL_ALL));
            if (!m_options.caFile.isEmpty())
                curl_easy_setopt(curl, CURLOPT_CAINFO, QFile::encodeName(m_options.caFile).constData());
        }
    }
    CURL *curl = m_handle->curl;
    // Per-operation options are set on every call, so no upload mode, NOBODY or quote commands
    // carry over from the previous transfer.
    transfer.session = this;
    curl_easy_setopt(curl, CURLOPT_URL, url.toUtf8().constData());
    curl_easy_setopt(curl, CURLOPT_NOBODY, transfer.noBody ? 1L : 0L);
    curl_easy_setopt(curl, CURLOPT_UPLOAD, transfer.source ? 1L : 0L);
    curl_easy_setopt(curl, CURLOPT_INFILESIZE_LARGE,
                     static_cast<curl_off_t>(transfer.source ? transfer.source->size() : -1));
    curl_easy_setopt(curl, CURLOPT_FTP_CREATE_MISSING_DIRS,
                     static_cast<long>(transfer.createDirs ? CURLFTP_CREATE_DIR_RETRY : CURLFTP_CREATE_DIR_NONE));
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &transfer);
    curl_easy_setopt(curl, CURLOPT_READDATA, &transfer);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &transfer);
    // The previous list is freed only here, because libcurl uses the list set with
    // CURLOPT_POSTQUOTE until it is replaced.
    curl_slist_free_all(m_handle->postQuote);
    m_handle->postQuote = nullptr;
    for (const QByteArray &command : std::as_const(transfer.postQuote))
        m_handle->postQuote = curl_slist_append(m_handle->postQuote, command.constData());
    curl_easy_setopt(curl, CURLOPT_POSTQUOTE, m_handle->postQuote);

    const bool active = !m_passive;
    // "-" lets libcurl choose the local address for PORT/EPRT, and nullptr selects passive mode.
    curl_easy_setopt(curl, CURLOPT_FTPPORT, active ? "-" : nullptr);
    CURLcode code = curl_easy_perform(curl);
    long reply = 0;
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &reply);
    // Only operations that open a data connection retry. After the switch m_passive stays true for
    // the session, and the note goes to the protocol callback when one is set.
    if (needsData && active && isActiveModeFailure(code, reply)) {
        m_passive = true;
        if (m_protocol)
            m_protocol(texts::passiveFallback);
        // When the destination cannot be reset, no second attempt is made.
        if (!transfer.rewind())
            return failure(CURLE_WRITE_ERROR);
        curl_easy_setopt(curl, CURLOPT_FTPPORT, nullptr);
        code = curl_easy_perform(curl);
    }
    if (code != CURLE_OK) {
        // A connection in an unknown state is not used again.
        m_handle.reset();
        return failure(code);
    }
    return {};
}

app::Result<void> FtpSession::connect()
{
    Transfer transfer;
    transfer.noBody = true;
    // A NOBODY request for the login directory logs in without moving data.
    return perform(m_options.endpoint.url({}), transfer, false);
}

app::Result<void> FtpSession::enterDirectory()
{
    Transfer transfer;
    transfer.noBody = true;
    transfer.createDirs = m_options.createRemoteDir;
    auto result = perform(m_options.endpoint.url(m_options.remoteDir), transfer, false);
    // libcurl reports a CWD that fails as CURLE_REMOTE_ACCESS_DENIED, so that code is shown as a
    // missing remote directory.
    if (!result && result.errorCode() == CURLE_REMOTE_ACCESS_DENIED)
        return app::failure(texts::remoteDirMissing.arg(m_options.remoteDir), CURLE_REMOTE_ACCESS_DENIED);
    return result;
}

app::Result<QByteArray> FtpSession::list()
{
    QByteArray reply;
    Transfer transfer;
    transfer.buffer = &reply;
    // url() ends a directory URL in a slash, which makes libcurl fetch a listing of it.
    const auto result = perform(m_options.endpoint.url(m_options.remoteDir), transfer, true);
    if (!result)
        return result.error();
    return reply;
}

app::Result<qint64> FtpSession::size(const QString &name)
{
    Transfer transfer;
    transfer.noBody = true;
    const auto result = perform(m_options.endpoint.url(m_options.remoteDir, name), transfer, false);
    // A missing file gives -1 as the result, not an error, although perform has already dropped
    // the handle.
    if (!result && result.errorCode() == CURLE_REMOTE_FILE_NOT_FOUND)
        return qint64(-1);
    if (!result)
        return result.error();
    curl_off_t length = -1;
    // The length is read from the handle that just succeeded; -1 means libcurl reported none.
    curl_easy_getinfo(m_handle->curl, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length);
    return static_cast<qint64>(length);
}

app::Result<void> FtpSession::store(const QString &localPath, const QString &name)
{
    QFile source(localPath);
    if (!source.open(QIODevice::ReadOnly))
        return app::failure(app::texts::fileNotRead(localPath));
    Transfer transfer;
    transfer.source = &source;
    return perform(m_options.endpoint.url(m_options.remoteDir, name), transfer, true);
}

app::Result<void> FtpSession::retrieve(const QString &name, const QString &localPath)
{
    QFile target(localPath);
    if (!target.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return app::failure(texts::localFileFailed.arg(localPath));
    Transfer transfer;
    transfer.target = &target;
    auto result = perform(m_options.endpoint.url(m_options.remoteDir, name), transfer, true);
    // flush() writes QFile's buffered data now, so a failing write shows up here and not only when
    // target is closed.
    if (result && !target.flush())
        return app::failure(texts::localFileFailed.arg(localPath));
    if (!result && result.errorCode() == CURLE_WRITE_ERROR)
        return app::failure(texts::localFileFailed.arg(localPath), CURLE_WRITE_ERROR);
    if (!result
        && (result.errorCode() == CURLE_REMOTE_FILE_NOT_FOUND || result.errorCode() == CURLE_FTP_COULDNT_RETR_FILE))
        return app::failure(texts::remoteFileMissing.arg(name), result.errorCode());
    return result;
}

app::Result<QByteArray> FtpSession::checksum(const QString &name)
{
    QCryptographicHash hash(QCryptographicHash::Sha256);
    Transfer transfer;
    transfer.hash = &hash;
    const auto result = perform(m_options.endpoint.url(m_options.remoteDir, name), transfer, true);
    // A file the server will not hand out gives an empty checksum instead of an error, so callers
    // can tell a refused file apart from a failed connection.
    if (!result && isRetrieveRefused(result.errorCode()))
        return QByteArray();
    if (!result)
        return result.error();
    return hash.result();
}

app::Result<void> FtpSession::rename(const QString &from, const QString &to)
{
    Transfer transfer;
    transfer.noBody = true;
    // RNFR and RNTO are sent after the request for the remote directory, on the same connection.
    // The names are sent as UTF-8, unencoded.
    transfer.postQuote = {QByteArrayLiteral("RNFR ") + from.toUtf8(), QByteArrayLiteral("RNTO ") + to.toUtf8()};
    const auto result = perform(m_options.endpoint.url(m_options.remoteDir), transfer, false);
    // CURLE_QUOTE_ERROR means the server refused one of the two commands.
    if (!result && result.errorCode() == CURLE_QUOTE_ERROR)
        return app::failure(texts::renameRefused, CURLE_QUOTE_ERROR);
    return result;
}

app::Result<void> FtpSession::remove(const QString &name)
{
    Transfer transfer;
    transfer.noBody = true;
    transfer.postQuote = {QByteArrayLiteral("DELE ") + name.toUtf8()};
    return perform(m_options.endpoint.url(m_options.remoteDir), transfer, false);
}

void FtpSession::disconnect()
{
    // Dropping the handle runs curl_easy_cleanup in Handle's destructor.
    m_handle.reset();
}

app::Error FtpSession::failure(int code) const
{
    switch (code) {
    case CURLE_ABORTED_BY_CALLBACK:
        return app::failure(texts::transferAborted, kAborted);
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_CONNECT:
        return app::failure(texts::hostUnreachable.arg(m_options.endpoint.host), code);
    case CURLE_OPERATION_TIMEDOUT:
    case CURLE_FTP_ACCEPT_TIMEOUT:
        return app::failure(texts::serverTimeout, code);
    case CURLE_LOGIN_DENIED:
        return app::failure(texts::loginRefused, code);
    case CURLE_SSL_CONNECT_ERROR:
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_USE_SSL_FAILED:
    case CURLE_SSL_CERTPROBLEM:
    case CURLE_SSL_CACERT_BADFILE:
        return app::failure(texts::tlsFailed, code);
    case CURLE_PARTIAL_FILE:
    case CURLE_SEND_ERROR:
    case CURLE_RECV_ERROR:
    case CURLE_GOT_NOTHING:
    case CURLE_WEIRD_SERVER_REPLY:
        return app::failure(texts::connectionLost, code);
    case CURLE_UPLOAD_FAILED:
        return app::failure(texts::uploadRefused, code);
    case CURLE_QUOTE_ERROR:
        // Outside rename(), a quote error comes from DELE, the only other post-quote command.
        return app::failure(texts::deleteRefused, code);
    default:
        // Any other code puts libcurl's own text into the general message and keeps the code.
        return app::failure(texts::ftpFailure.arg(QString::fromUtf8(curl_easy_strerror(static_cast<CURLcode>(code)))),
                            code);
    }
}

} // namespace tekvora::ftp
