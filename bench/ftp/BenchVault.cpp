// The vault's throughput: a 100 MB archive up to a local FTP server and back, enciphering and
// deciphering included (target: at least 100 MB/s each way).

#include "ftp/FtpTestServer.h"
#include "ftp/RecordingTransferView.h"
#include "ftp/VaultCipher.h"
#include "ftp/VaultTransfer.h"
#include "support/PresetPrompt.h"

#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include "BenchMain.h"

#include <benchmark/benchmark.h>

using namespace tekvora;

namespace {

// 10^8 bytes, also the byte count given to SetBytesProcessed.
constexpr qint64 kArchiveBytes = 100 * 1000 * 1000;
// The one file name used for writing, uploading and enciphering the archive.
const QString kName = QStringLiteral("FB20260105Gv000.CC9");

// An archive's signature and header, then bytes that do not compress.
void writeArchive(const QString &path)
{
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    // The rest of the header is spaces after its first four bytes.
    QByteArray header(328, ' ');
    header.replace(0, 4, "900\n");
    file.write(header);
    // A 1 MiB buffer refilled from a seeded generator each round, so the data is random and the
    // same on every run.
    QByteArray chunk(1024 * 1024, Qt::Uninitialized);
    QRandomGenerator generator(4711);
    // written starts at the header size, and left() trims the last chunk so the file ends at
    // exactly kArchiveBytes.
    for (qint64 written = header.size(); written < kArchiveBytes; written += chunk.size()) {
        // size / 4 fills the whole buffer as 32-bit words.
        generator.fillRange(reinterpret_cast<quint32 *>(chunk.data()), chunk.size() / 4);
        file.write(chunk.left(qMin<qint64>(chunk.size(), kArchiveBytes - written)));
    }
}

// Holds the test server, the backup and temp directories and the account. All of them live for the
// whole benchmark.
struct Vault
{
    Vault()
    {
        writeArchive(backup.filePath(kName));
        account = server.account(2, QStringLiteral("bench"));
    }

    // A fresh transfer over the backup and temp directories on every call, sharing the prompt and
    // view.
    ftp::VaultTransfer transfer()
    {
        return ftp::VaultTransfer(account, {backup.path() + u'/', temp.path() + u'/'}, prompt, view);
    }

    test::FtpTestServer server;
    QTemporaryDir backup;
    QTemporaryDir temp;
    ftp::TFtpInfoRec account;
    test::PresetPrompt prompt;
    test::RecordingTransferView view;
};

void vaultUpload(benchmark::State &state)
{
    Vault vault;
    for (auto _ : state) {
        ftp::VaultTransfer transfer = vault.transfer();
        if (!transfer.upload(vault.backup.filePath(kName)))
            state.SkipWithError("upload failed");
    }
    state.SetBytesProcessed(state.iterations() * kArchiveBytes);
}
BENCHMARK(vaultUpload)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

void vaultDownload(benchmark::State &state)
{
    Vault vault;
    // Uploaded once, untimed, so the download has something to list.
    if (!vault.transfer().upload(vault.backup.filePath(kName)))
        state.SkipWithError("upload failed");
    for (auto _ : state) {
        ftp::VaultTransfer transfer = vault.transfer();
        if (!transfer.listDownloads(u'G'))
            state.SkipWithError("nothing listed");
        // Selects the first listed entry for download.
        transfer.toggleChoice(0);
        if (!transfer.download(false))
            state.SkipWithError("download failed");
    }
    state.SetBytesProcessed(state.iterations() * kArchiveBytes);
}
BENCHMARK(vaultDownload)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

// The cipher alone, for comparison with the transfers.
void encipherAndDecipher(benchmark::State &state)
{
    QTemporaryDir dir;
    writeArchive(dir.filePath(kName));
    for (auto _ : state) {
        if (!ftp::encipherArchive(dir.filePath(kName), dir.filePath("vault"), QStringLiteral("Schluessel"))
            || !ftp::decipherArchive(dir.filePath("vault"), dir.filePath("plain"), QStringLiteral("Schluessel")))
            state.SkipWithError("cipher failed");
    }
    // Counted twice, since each iteration both enciphers and deciphers the whole archive.
    state.SetBytesProcessed(state.iterations() * 2 * kArchiveBytes);
}
BENCHMARK(encipherAndDecipher)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

} // namespace

int main(int argc, char **argv)
{
    return tekvora::bench::runBenchmarks(argc, argv);
}
