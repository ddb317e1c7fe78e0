/*
 * Converts archives between plain form and vault form. The vault form is a 4-byte little-endian
 * length followed by AES-128-ECB blocks with zero fill. encipherArchive and decipherArchive stream
 * the file in chunks through one OpenSSL context from makeContext. They write through QSaveFile,
 * so the target changes only on commit. decipherToArchive deciphers into a hidden staging file,
 * runs the caller's check on it and renames it onto the target. The staging file is removed on
 * every return.
 */
#include "ftp/VaultCipher.h"

#include "app/AppTexts.h"
#include "app/TextFile.h"
#include "ftp/FtpTexts.h"

#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>
#include <QSaveFile>
#include <QtEndian>

#include <openssl/evp.h>

#include <filesystem>
#include <limits>
#include <memory>

namespace tekvora::ftp {

namespace {

// AES block size in bytes, and also the key length that vaultKey produces.
constexpr int kBlock = 16;
// Because each chunk is a multiple of 16, only the last chunk of a file ever needs fill bytes.
constexpr qint64 kChunk = 4 * 1024 * 1024; // a multiple of the block size

using CipherContext = std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)>;

// Returns an empty pointer when allocation or setup fails, and callers test for that. Padding is
// off because the code fills blocks itself, and the length field marks where the real data ends.
CipherContext makeContext(const QByteArray &key, bool encipher)
{
    CipherContext context(EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free);
    const auto *keyBytes = reinterpret_cast<const unsigned char *>(key.constData());
    if (!context
        || EVP_CipherInit_ex(context.get(), EVP_aes_128_ecb(), nullptr, keyBytes, nullptr, encipher ? 1 : 0) != 1
        || EVP_CIPHER_CTX_set_padding(context.get(), 0) != 1)
        context.reset();
    return context;
}

// Runs whole blocks through the cipher in place.
bool transform(EVP_CIPHER_CTX *context, QByteArray &blocks)
{
    int written = 0;
    auto *data = reinterpret_cast<unsigned char *>(blocks.data());
    // With padding off and whole blocks, ECB writes exactly as many bytes as it reads. Any other
    // count counts as failure.
    return EVP_CipherUpdate(context, data, &written, data, static_cast<int>(blocks.size())) == 1
           && written == blocks.size();
}

qint64 roundUpToBlock(qint64 size)
{
    // Example: 1000 gives 1008, 1008 stays 1008, 0 stays 0.
    return (size + kBlock - 1) / kBlock * kBlock;
}

} // namespace

QByteArray vaultKey(const QString &keyText)
{
    // A 20-character key text is cut to 16. A 5-character one gets 11 blanks. The truncate flag
    // also cuts any encoded bytes beyond 16.
    return app::encodeWindows1252(keyText.left(kBlock)).leftJustified(kBlock, ' ', true);
}

qint64 vaultSize(qint64 plainSize)
{
    // Example: a 1000-byte archive becomes 4 + 1008 = 1012 bytes.
    return 4 + roundUpToBlock(plainSize);
}

app::Result<void> encipherArchive(const QString &plainPath, const QString &vaultPath, const QString &keyText)
{
    QFile in(plainPath);
    if (!in.open(QIODevice::ReadOnly))
        return app::failure(app::texts::fileNotRead(plainPath));
    const qint64 length = in.size();
    // The length field is a signed 32-bit number, so longer files cannot be described.
    if (length > std::numeric_limits<qint32>::max())
        return app::failure(texts::tooLarge.arg(plainPath));
    CipherContext context = makeContext(vaultKey(keyText), true);
    if (!context)
        return app::failure(texts::cipherFailed);
    QSaveFile out(vaultPath);
    if (!out.open(QIODevice::WriteOnly))
        return app::failure(app::texts::fileNotWritten(vaultPath));

    char lengthField[4];
    qToLittleEndian(static_cast<qint32>(length), lengthField);
    if (out.write(lengthField, 4) != 4)
        return app::failure(app::texts::fileNotWritten(vaultPath));
    qint64 done = 0;
    // The loop counts bytes against the size taken at open. A file that yields nothing before that
    // count is reached ends in a read failure, not in a short vault.
    while (done < length) {
        QByteArray chunk = in.read(kChunk);
        if (chunk.isEmpty())
            return app::failure(app::texts::fileNotRead(plainPath));
        done += chunk.size();
        // Example: a last chunk of 1000 bytes gets 8 zero bytes.
        chunk.append(QByteArray(roundUpToBlock(chunk.size()) - chunk.size(), '\0'));
        if (!transform(context.get(), chunk))
            return app::failure(texts::cipherFailed);
        if (out.write(chunk) != chunk.size())
            return app::failure(app::texts::fileNotWritten(vaultPath));
    }
    // vaultPath changes only here. An early return leaves the save file uncommitted and the target
    // untouched.
    if (!out.commit())
        return app::failure(app::texts::fileNotWritten(vaultPath));
    return {};
}

app::Result<void> decipherArchive(const QString &vaultPath, const QString &plainPath, const QString &keyText)
{
    QFile in(vaultPath);
    if (!in.open(QIODevice::ReadOnly))
        return app::failure(app::texts::fileNotRead(vaultPath));
    const QByteArray lengthField = in.read(4);
    if (lengthField.size() != 4)
        return app::failure(texts::noLengthField);
    const qint32 length = qFromLittleEndian<qint32>(lengthField.constData());
    // A negative field cannot be a length and is refused before any size check.
    if (length < 0)
        return app::failure(texts::badLengthField);
    // The body must be exactly the block-rounded length. A field of 1000 needs a 1008-byte body,
    // that is a 1012-byte file. Shorter and longer files are refused, each with the actual size
    // and the expected one.
    const qint64 body = in.size() - 4;
    if (body % kBlock != 0)
        return app::failure(texts::notWholeBlocks);
    if (body < roundUpToBlock(length))
        return app::failure(texts::shorterThanLength.arg(in.size()).arg(vaultSize(length)));
    if (body > roundUpToBlock(length))
        return app::failure(texts::longerThanLength.arg(in.size()).arg(vaultSize(length)));

    CipherContext context = makeContext(vaultKey(keyText), false);
    if (!context)
        return app::failure(texts::cipherFailed);
    QSaveFile out(plainPath);
    if (!out.open(QIODevice::WriteOnly))
        return app::failure(app::texts::fileNotWritten(plainPath));
    qint64 remaining = length;
    while (remaining > 0) {
        // Reads at most one chunk and never more blocks than the remaining length needs.
        QByteArray chunk = in.read(qMin(kChunk, roundUpToBlock(remaining)));
        if (chunk.isEmpty() || chunk.size() % kBlock != 0)
            return app::failure(app::texts::fileNotRead(vaultPath));
        if (!transform(context.get(), chunk))
            return app::failure(texts::cipherFailed);
        // Drops the fill of the last block. With a length of 1000, the single 1008-byte chunk
        // writes only 1000 bytes.
        const qint64 keep = qMin<qint64>(chunk.size(), remaining);
        if (out.write(chunk.constData(), keep) != keep)
            return app::failure(app::texts::fileNotWritten(plainPath));
        remaining -= keep;
    }
    if (!out.commit())
        return app::failure(app::texts::fileNotWritten(plainPath));
    return {};
}

app::Result<void> decipherToArchive(const QString &vaultPath, const QString &archivePath, const QString &keyText,
                                    const ArchiveCheck &check)
{
    const QFileInfo target(archivePath);
    // The staging file sits in the target's own directory under a name prefixed with ".Ftptemp",
    // so the final rename stays within one directory.
    const QString staging = target.absolutePath() + QStringLiteral("/.Ftptemp") + target.fileName();
    // Runs on every return. After a successful rename the staging name no longer exists, and the
    // removal finds nothing.
    const auto removeStaging = qScopeGuard([&] { QFile::remove(staging); });
    if (auto deciphered = decipherArchive(vaultPath, staging, keyText); !deciphered)
        return deciphered;
    if (auto checked = check(staging); !checked)
        return checked;
    std::error_code error;
    // std::filesystem::rename replaces an existing target, so an older archive of that name gives
    // way only here, after the check has passed.
    std::filesystem::rename(QFile::encodeName(staging).constData(), QFile::encodeName(archivePath).constData(), error);
    if (error)
        return app::failure(app::texts::fileNotWritten(archivePath));
    return {};
}

} // namespace tekvora::ftp
