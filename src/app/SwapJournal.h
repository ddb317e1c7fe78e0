#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace tekvora::app {

/// Whose replacements a directory swap puts in place: the client, the archive they come from, and a
/// random id of the one run. The journal and the marker in every replacement carry it, so a start
/// after a crash can tell the swap's own directories from anything else lying under the same names.
struct SwapSource
{
    QString client;   ///< "0001"
    QString archive;  ///< the archive's file name
    QString checksum; ///< the archive's checksum
    QString id;

    bool isComplete() const;
    bool operator==(const SwapSource &) const = default;
};

/// The record of a running swap, beside the directories it replaces.
struct SwapJournal
{
    enum class Stage {
        Preparing = 1,  ///< replacements are being built; the targets are untouched
        Swapping = 2,   ///< every replacement is complete and sealed; targets are being swapped
        RollingBack = 3 ///< a swap failed; the targets are being put back
    };
    struct Target
    {
        QString path;
        bool existed = false;
    };

    Stage stage = Stage::Preparing;
    SwapSource source;
    QList<Target> targets;

    /// The journal in `file`; nullopt when it cannot be read or understood.
    static std::optional<SwapJournal> read(const QString &file);
    /// Replaces `file` in one step and makes it durable.
    bool write(const QString &file) const;
};

/// The file a swap writes into every replacement directory it creates: proof that the directory is
/// the swap's own. It names the target it replaces and seals the files the restore checked.
struct SwapMarker
{
    SwapSource source;
    QString target;
    QStringList seals;

    static QString fileName();
    /// The marker inside `dir`; nullopt when there is none or it cannot be understood.
    static std::optional<SwapMarker> read(const QString &dir);
    bool write(const QString &dir) const;
};

/// A file's seal: its name, size, modification time and the digest of its first bytes; empty when the
/// file cannot be read. Cheap even for a large store, and any write to it breaks the seal.
QString fileSeal(const QString &dir, const QString &fileName);
/// True when the file the seal names is still as it was sealed.
bool sealHolds(const QString &dir, const QString &seal);

} // namespace tekvora::app
