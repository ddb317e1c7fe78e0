#pragma once

#include "FtpTestServer.h"
#include "RecordingTransferView.h"
#include "ftp/VaultTransfer.h"
#include "support/PresetPrompt.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>

namespace tekvora::test {

/// The bytes of a backup archive as far as the vault cares: the header's signature and description,
/// then `payloadSize` bytes that do not compress.
inline QByteArray archiveBytes(const QString &description, int payloadSize)
{
    QByteArray header(328, ' ');
    const QByteArray lines = QByteArrayLiteral("900\n0\n0126\n05.01.2026\n10:00:00\n");
    header.replace(0, lines.size(), lines);
    const QByteArray text = description.toLatin1().left(80);
    header.replace(31, text.size(), text);
    QByteArray payload(payloadSize, Qt::Uninitialized);
    QRandomGenerator generator(4711);
    for (char &byte : payload)
        byte = static_cast<char>(generator.bounded(256));
    return header + payload;
}

inline QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

inline void writeFile(const QString &path, const QByteArray &content)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(content), content.size());
}

/// What the transfer window does with a run's outcome: a failure is shown through the prompt. True when
/// the run did all it was asked.
inline bool told(const app::Result<bool> &run, PresetPrompt &prompt)
{
    if (!run)
        prompt.error(run.errorText());
    return run.valueOr(false);
}

/// The local side of a transfer: a backup directory, a private directory, a prompt and a recording view.
struct VaultFixture
{
    QTemporaryDir backup;
    QTemporaryDir privateDir;
    QTemporaryDir settings;
    PresetPrompt prompt;
    RecordingTransferView view;

    ftp::VaultPaths paths() const { return {backup.path() + u'/', privateDir.path() + u'/'}; }
    QString settingsFile() const { return settings.filePath(QStringLiteral("TV9001.ini")); }

    /// Short time-outs and the test server's certificate.
    static ftp::FtpSessionOptions quickOptions()
    {
        ftp::FtpSessionOptions options;
        options.connectTimeoutMs = 5000;
        options.responseTimeoutS = 5;
        options.stallTimeoutS = 5;
        options.acceptTimeoutMs = 3000;
        options.caFile = FtpTestServer::caFile();
        return options;
    }

    /// Writes an archive into the backup directory; returns its path.
    QString archive(const QString &name, int payloadSize = 100000, const QString &description = QStringLiteral("Test"))
    {
        const QString path = backup.path() + u'/' + name;
        writeFile(path, archiveBytes(description, payloadSize));
        return path;
    }

    /// True when the private directory holds no temporary file.
    bool noTemporaryFiles() const { return QDir(privateDir.path()).entryList(QDir::Files | QDir::Hidden).isEmpty(); }
};

} // namespace tekvora::test
