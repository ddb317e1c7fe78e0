#pragma once

#include "TestDataDir.h"
#include "ftp/TFtpInfoRec.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

namespace tekvora::test {

/// A real FTP server (pyftpdlib) for one test: 127.0.0.1, a free port, one user and a home directory in
/// a temporary directory; stopped when the object goes. It reports its control connections, so a test
/// can check that all it opened was closed again.
class FtpTestServer
{
public:
    struct Options
    {
        bool tls = false;               ///< TLS required on control and data connections
        bool noActive = false;          ///< PORT/EPRT refused, as behind a router
        int rate = 0;                   ///< bytes per second on data connections; 0: no limit
        bool writeOnly = false;         ///< RETR refused, as by a drop box
        bool renameKeepsTarget = false; ///< RNTO onto an existing file refused
    };

    static constexpr const char *kUser = "tresor";
    static constexpr const char *kPassword = "Geheim-2006";

    FtpTestServer() : FtpTestServer(Options{}) {}
    explicit FtpTestServer(Options options)
    {
        QStringList args{QStringLiteral(TEKVORA_TEST_DATA "/ftp/ftp_test_server.py"),
                         QStringLiteral("--home"),
                         m_home.path(),
                         QStringLiteral("--user"),
                         QString::fromLatin1(kUser),
                         QStringLiteral("--password"),
                         QString::fromLatin1(kPassword)};
        if (options.tls)
            args << QStringLiteral("--tls-cert") << QStringLiteral(TEKVORA_TEST_DATA "/ftp/server.pem");
        if (options.noActive)
            args << QStringLiteral("--no-active");
        if (options.writeOnly)
            args << QStringLiteral("--write-only");
        if (options.renameKeepsTarget)
            args << QStringLiteral("--rename-keeps-target");
        if (options.rate > 0)
            args << QStringLiteral("--rate") << QString::number(options.rate);
        m_process.setStandardErrorFile(QProcess::nullDevice());
        m_process.start(QStringLiteral("/usr/bin/python3"), args);
        QElapsedTimer waited;
        waited.start();
        while (m_port == 0 && waited.elapsed() < 30000 && m_process.state() != QProcess::NotRunning) {
            m_process.waitForReadyRead(200);
            readEvents();
        }
    }

    ~FtpTestServer() { stop(); }
    FtpTestServer(const FtpTestServer &) = delete;
    FtpTestServer &operator=(const FtpTestServer &) = delete;

    bool isRunning() const { return m_port != 0 && m_process.state() == QProcess::Running; }
    int port() const { return m_port; }
    QString hostName(bool tls = false) const
    {
        return (tls ? QStringLiteral("ftps://") : QString()) + QStringLiteral("127.0.0.1:") + QString::number(m_port);
    }
    /// The user's home on the server, ending with "/".
    QString home() const { return m_home.path() + u'/'; }
    /// Certificates that make the test server's FTPS certificate trusted.
    static QString caFile() { return QStringLiteral(TEKVORA_TEST_DATA "/ftp/ca.pem"); }

    /// An account on this server: account number `id`, remote directory `dir`, key and quota as given.
    ftp::TFtpInfoRec account(int id, const QString &dir, const QString &key = QStringLiteral("Tresorschluessel-1"),
                             int quotaMb = 500) const
    {
        ftp::TFtpInfoRec account;
        account.id = id;
        account.description = QStringLiteral("Testtresor");
        account.hostName = hostName();
        account.userName = QString::fromLatin1(kUser);
        account.password = QString::fromLatin1(kPassword);
        account.userDir = dir;
        account.cryptKey = key;
        account.maxCapacityMb = quotaMb;
        return account;
    }

    /// Puts a file into the home directory (creating the directories on the way).
    void putFile(const QString &relativePath, const QByteArray &content) const
    {
        const QString path = home() + relativePath;
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(content);
    }

    /// True once every control connection opened so far was closed again (waits a little for it).
    bool allConnectionsClosed(int timeoutMs = 5000)
    {
        QElapsedTimer waited;
        waited.start();
        readEvents();
        while (m_open != m_closed && waited.elapsed() < timeoutMs) {
            m_process.waitForReadyRead(100);
            readEvents();
        }
        return m_open == m_closed;
    }
    int connectionsOpened()
    {
        readEvents();
        return m_open;
    }

    /// Kills the server at once, as when it goes down in the middle of a transfer.
    void stop()
    {
        if (m_process.state() == QProcess::NotRunning)
            return;
        m_process.kill();
        m_process.waitForFinished(5000);
    }

private:
    void readEvents()
    {
        while (m_process.canReadLine()) {
            const QByteArray line = m_process.readLine().trimmed();
            if (m_port == 0)
                m_port = line.toInt();
            else if (line == "open")
                ++m_open;
            else if (line == "closed")
                ++m_closed;
        }
    }

    QTemporaryDir m_home;
    QProcess m_process;
    int m_port = 0;
    int m_open = 0;
    int m_closed = 0;
};

} // namespace tekvora::test
