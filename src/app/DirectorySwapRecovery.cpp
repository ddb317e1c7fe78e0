/*
 * Completes or undoes an interrupted directory swap. It reads the journal, refuses it unless every
 * target is one of the client's own directories, and classifies what lies under each target,
 * replacement and old-directory name. For each target, a planner for the journal's stage turns
 * this into moves and cleanup steps, and any mismatch refuses the whole plan before anything is
 * touched. When a move fails in the Swapping stage, the journal is rewritten as RollingBack and
 * the plan is made again from what is now on disk. The cleanup and the removal of the journal come
 * last.
 */
#include "app/AppTexts.h"
#include "app/DirectorySwap.h"
#include "app/FileUtils.h"
#include "app/SwapPaths.h"

namespace tekvora::app {

using namespace swappaths;

namespace {

using Stage = SwapJournal::Stage;

/// What lies under a target's or a replacement's name.
enum class Found { Absent, Ours, Empty, Other };

/// One step of a recovery. Every step is planned, and checked, before the first is taken.
struct Op
{
    // Move renames an entry. RemoveOurs removes a whole tree or a file. RemoveEmpty removes only a
    // directory that is still empty. RemoveMarker deletes just the marker file inside a directory.
    enum class Kind { Move, RemoveOurs, RemoveEmpty, RemoveMarker };
    Kind kind;
    QString path;
    QString to; ///< for Move
};

/// What lies under a target's names: its replacement, its old directory and itself.
struct Seen
{
    QString replacement;
    QString previous;
    // Set through isMovedAside, so a file under the old-directory name does not count as the
    // moved-aside directory.
    bool previousThere = false;
    Found live = Found::Absent;
    Found staged = Found::Absent;
};

struct Plan
{
    QList<Op> moves;   ///< put every directory in place
    QList<Op> cleanup; ///< then remove what the swap left over
};

// What the swap moves aside is a directory, or a link standing in for one; a file under that name is not its own.
bool isMovedAside(const QString &previous)
{
    return isPlainDir(previous) || QFileInfo(previous).isSymLink();
}

class Recovery
{
public:
    // Holds a reference to dirs, so the caller's ClientDirs must outlive the Recovery.
    Recovery(const ClientDirs &dirs, SwapJournal journal) : m_dirs(dirs), m_journal(std::move(journal)) {}

    Result<Plan> plan() const;
    bool run(const QList<Op> &ops) const;
    const SwapJournal &journal() const { return m_journal; }
    void setStage(Stage stage) { m_journal.stage = stage; }

private:
    Error refused(const QString &reason) const
    {
        return failure(texts::swapJournalRefused(m_dirs.restoreJournalFile(), reason));
    }
    Found found(const QString &dir, const QString &target) const;
    Seen look(const SwapJournal::Target &target) const;
    bool sealsHold(const QString &dir, const QString &target) const;
    Result<> planPreparing(const SwapJournal::Target &target, Plan &plan) const;
    Result<> planSwapping(const SwapJournal::Target &target, Plan &plan) const;
    Result<> planRollingBack(const SwapJournal::Target &target, Plan &plan) const;

    const ClientDirs &m_dirs;
    SwapJournal m_journal;
};

Found Recovery::found(const QString &dir, const QString &target) const
{
    if (!entryExists(dir))
        return Found::Absent;
    // Anything other than a plain directory is Other. A directory counts as Ours only when its
    // marker names both this swap's source and this target. Otherwise it is Empty if it has no
    // entries at all, hidden ones included, and Other if it has any.
    if (!isPlainDir(dir))
        return Found::Other;
    const std::optional<SwapMarker> marker = SwapMarker::read(dir);
    if (marker && marker->source == m_journal.source && marker->target == target)
        return Found::Ours;
    return QDir(dir).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot) ? Found::Empty
                                                                                                    : Found::Other;
}

Seen Recovery::look(const SwapJournal::Target &target) const
{
    const QString replacement = DirectorySwap::replacementDirOf(target.path);
    const QString previous = DirectorySwap::previousDirOf(target.path);
    return Seen{replacement, previous, isMovedAside(previous), found(target.path, target.path),
                found(replacement, target.path)};
}

// The data directory goes in only with the store the restore checked, unchanged since.
bool Recovery::sealsHold(const QString &dir, const QString &target) const
{
    const std::optional<SwapMarker> marker = SwapMarker::read(dir);
    // A data directory whose marker holds no seals is refused. Other targets without seals pass.
    if (!marker || (marker->seals.isEmpty() && target == plainPath(m_dirs.dataDir())))
        return false;
    for (const QString &seal : marker->seals)
        if (!sealHolds(dir, seal))
            return false;
    return true;
}

Result<> Recovery::planPreparing(const SwapJournal::Target &target, Plan &plan) const
{
    const QString replacement = DirectorySwap::replacementDirOf(target.path);
    const QString previous = DirectorySwap::previousDirOf(target.path);
    // Nothing was moved in this stage, so a target that carries our marker does not match the
    // journal.
    if (found(target.path, target.path) == Found::Ours)
        return refused(texts::swapDirDoesNotMatch(target.path));
    // This stage never creates an old directory, so anything under that name is not the swap's.
    if (entryExists(previous))
        return refused(texts::swapDirNotMade(previous));
    switch (found(replacement, target.path)) {
    case Found::Ours:
        plan.cleanup << Op{Op::Kind::RemoveOurs, replacement, {}};
        break;
    case Found::Empty:
        plan.cleanup << Op{Op::Kind::RemoveEmpty, replacement, {}};
        break;
    case Found::Other:
        return refused(texts::swapDirNotMade(replacement));
    case Found::Absent:
        break;
    }
    return {};
}

Result<> Recovery::planSwapping(const SwapJournal::Target &target, Plan &plan) const
{
    const auto [replacement, previous, previousThere, live, staged] = look(target);
    if (live == Found::Ours) {
        // Swapped already: the old directory waiting beside it is the one the swap moved aside.
        if (staged != Found::Absent)
            return refused(texts::swapDirDoesNotMatch(replacement));
        if (!sealsHold(target.path, target.path))
            return refused(texts::swapStoreNotSealed(target.path));
        if (previousThere)
            plan.cleanup << Op{Op::Kind::RemoveOurs, previous, {}};
        plan.cleanup << Op{Op::Kind::RemoveMarker, target.path, {}};
        return {};
    }
    if (staged != Found::Ours) {
        // Nothing of the swap left: it was complete up to the journal.
        if (staged != Found::Absent)
            return refused(texts::swapDirNotMade(replacement));
        if (previousThere)
            return refused(texts::swapDirDoesNotMatch(previous));
        return {};
    }
    if (!sealsHold(replacement, target.path))
        return refused(texts::swapStoreNotSealed(replacement));
    // A foreign target is refused when an old directory already waits beside it, or when the
    // target did not exist before the swap: in neither case is it the original.
    if (live == Found::Other && (previousThere || !target.existed))
        return refused(texts::swapDirDoesNotMatch(target.path));
    // The original is still in place and has not been moved aside, so it moves aside first. If it
    // has already been moved aside, an empty directory at the target was made after the crash and
    // is removed so the replacement can take its name.
    const bool movesAside = live != Found::Absent && target.existed && !previousThere;
    if (movesAside)
        plan.moves << Op{Op::Kind::Move, target.path, previous};
    else if (live == Found::Empty)
        plan.moves << Op{Op::Kind::RemoveEmpty, target.path, {}}; // made again after the crash
    plan.moves << Op{Op::Kind::Move, replacement, target.path};
    if (previousThere || movesAside)
        plan.cleanup << Op{Op::Kind::RemoveOurs, previous, {}};
    plan.cleanup << Op{Op::Kind::RemoveMarker, target.path, {}};
    return {};
}

Result<> Recovery::planRollingBack(const SwapJournal::Target &target, Plan &plan) const
{
    const auto [replacement, previous, previousThere, live, staged] = look(target);
    if (staged == Found::Other)
        return refused(texts::swapDirNotMade(replacement));
    if (live == Found::Ours) {
        // Swapped in already: it goes back aside, and the old directory returns.
        if (staged == Found::Ours || (target.existed && !previousThere))
            return refused(texts::swapDirDoesNotMatch(target.path));
        // An empty directory under the replacement name is cleared first, so the swapped-in
        // directory can move back to that name.
        if (staged == Found::Empty)
            plan.moves << Op{Op::Kind::RemoveEmpty, replacement, {}};
        plan.moves << Op{Op::Kind::Move, target.path, replacement};
        if (target.existed)
            plan.moves << Op{Op::Kind::Move, previous, target.path};
        plan.cleanup << Op{Op::Kind::RemoveOurs, replacement, {}};
        return {};
    }
    // The original waits aside, so it returns. An empty directory that took its name in the
    // meantime goes first, and foreign content under that name is refused.
    if (previousThere) {
        if (live == Found::Other)
            return refused(texts::swapDirDoesNotMatch(target.path));
        if (live == Found::Empty)
            plan.moves << Op{Op::Kind::RemoveEmpty, target.path, {}};
        plan.moves << Op{Op::Kind::Move, previous, target.path};
    } else if (!target.existed && live == Found::Other) {
        return refused(texts::swapDirDoesNotMatch(target.path));
    }
    if (staged == Found::Ours)
        plan.cleanup << Op{Op::Kind::RemoveOurs, replacement, {}};
    else if (staged == Found::Empty)
        plan.cleanup << Op{Op::Kind::RemoveEmpty, replacement, {}};
    return {};
}

Result<Plan> Recovery::plan() const
{
    Plan plan;
    for (const SwapJournal::Target &target : m_journal.targets) {
        // Neither stage makes an old directory beside a target that did not exist.
        if (!target.existed && m_journal.stage != Stage::Preparing
            && isMovedAside(DirectorySwap::previousDirOf(target.path)))
            return refused(texts::swapDirNotMade(DirectorySwap::previousDirOf(target.path)));
        // Every target is planned before any step runs, so one refusal leaves all the directories
        // untouched.
        const Result<> planned = m_journal.stage == Stage::Preparing  ? planPreparing(target, plan)
                                 : m_journal.stage == Stage::Swapping ? planSwapping(target, plan)
                                                                      : planRollingBack(target, plan);
        if (!planned)
            return planned.error();
    }
    return plan;
}

bool Recovery::run(const QList<Op> &ops) const
{
    for (const Op &op : ops) {
        bool done = false;
        switch (op.kind) {
        case Op::Kind::Move:
            done = moveEntry(op.path, op.to);
            break;
        case Op::Kind::RemoveOurs:
            // A file that will not go fails the recovery, which names the journal to look into.
            done = isPlainDir(op.path) ? deleteTree(op.path).valueOr(false) : deleteFileForced(op.path);
            break;
        case Op::Kind::RemoveEmpty:
            // rmdir fails on a directory that is not empty, so content that appeared after
            // planning stops the run.
            done = QDir().rmdir(op.path);
            break;
        case Op::Kind::RemoveMarker:
            done = QFile::remove(QDir(op.path).filePath(SwapMarker::fileName()));
            break;
        }
        // The run stops at the first failing step, and the steps after it are not taken.
        if (!done)
            return false;
    }
    return true;
}

// A journal of this client that names each of its own directories at most once.
Result<SwapJournal> trustedJournal(const ClientDirs &dirs)
{
    const QString file = dirs.restoreJournalFile();
    const std::optional<SwapJournal> journal = SwapJournal::read(file);
    // A missing or unreadable journal is refused in the same way as one from another client.
    if (!journal || journal->source.client != ClientDirs::clientTag(dirs.client()))
        return failure(texts::swapJournalRefused(file, texts::swapJournalNotOurs));
    QStringList allowed;
    for (const QString &dir : dirs.backupScopeDirs(BackupScope::Complete))
        allowed << plainPath(dir);
    QStringList named;
    for (const SwapJournal::Target &target : journal->targets) {
        // Each target must already be in normal form, must be one of the client's complete-backup
        // directories, and must appear only once.
        if (target.path != plainPath(target.path) || !allowed.contains(target.path) || named.contains(target.path))
            return failure(texts::swapJournalRefused(file, texts::swapJournalNamesOtherDir(target.path)));
        named << target.path;
    }
    return *journal;
}

} // namespace

Result<> recoverDirectorySwap(const ClientDirs &dirs)
{
    const QString file = dirs.restoreJournalFile();
    // Without a journal there is nothing to recover.
    if (!entryExists(file))
        return {};
    const Result<SwapJournal> journal = trustedJournal(dirs);
    if (!journal)
        return journal.error();
    Recovery recovery(dirs, journal.value());
    Result<Plan> plan = recovery.plan();
    if (!plan)
        return plan.error();
    QStringList touched;
    for (const SwapJournal::Target &target : recovery.journal().targets)
        touched << target.path;

    if (!recovery.run(plan.value().moves)) {
        // A replacement that cannot be put in place: everything goes back as it was.
        if (recovery.journal().stage != Stage::Swapping)
            return failure(texts::swapNotRecovered(file));
        recovery.setStage(Stage::RollingBack);
        // The new stage is written before any further move, so a crash from here on resumes the
        // rollback.
        if (!recovery.journal().write(file))
            return failure(texts::journalNotWritten(file));
        // Planned again from the disk as the partial moves left it.
        plan = recovery.plan();
        if (!plan)
            return plan.error();
        if (!recovery.run(plan.value().moves))
            return failure(texts::swapNotRecovered(file));
    }
    // The renames are made durable before anything is removed.
    syncParentsOf(touched);
    if (!recovery.run(plan.value().cleanup))
        return failure(texts::swapNotRecovered(file));
    // The journal goes last. A crash during the cleanup keeps the journal, and the next recovery
    // finishes the cleanup.
    QFile::remove(file);
    syncDirectory(QFileInfo(file).path());
    return {};
}

} // namespace tekvora::app
