/*
 * Carries out the swap of a client's directories in stages, each recorded in the restore journal.
 * begin() checks that the sibling names are free, writes a Preparing journal and creates each
 * replacement with an unsealed marker. The caller then fills the replacements and seals the
 * checked files. commit() rewrites the markers with their seals, syncs them, writes a Swapping
 * journal, moves each target aside and its replacement in, and then leaves the cleanup to
 * recoverDirectorySwap, the same path a start after a crash takes. stepHook is called between the
 * stages.
 */
#include "app/DirectorySwap.h"

#include "app/AppTexts.h"
#include "app/FileSync.h"
#include "app/SwapPaths.h"

#include <QUuid>

namespace tekvora::app {

using namespace swappaths;

namespace {

QString sibling(const QString &target, const QString &suffix)
{
    const QFileInfo info(plainPath(target));
    // A hidden sibling: for example, "/data/store" with ".restore" gives "/data/.store.restore".
    return info.path() + QStringLiteral("/.") + info.fileName() + suffix;
}

} // namespace

DirectorySwap::DirectorySwap(const ClientDirs &dirs, const QStringList &targets, const QString &archive,
                             const QString &checksum)
    : m_dirs(dirs),
      m_source{ClientDirs::clientTag(dirs.client()), archive, checksum,
               QUuid::createUuid().toString(QUuid::WithoutBraces)}
{
    for (const QString &target : targets)
        m_targets << plainPath(target);
    // One seal list per target, at the same index as m_targets.
    m_seals.resize(m_targets.size());
}

QString DirectorySwap::replacementDirOf(const QString &target)
{
    return sibling(target, QStringLiteral(".restore"));
}

QString DirectorySwap::previousDirOf(const QString &target)
{
    return sibling(target, QStringLiteral(".previous"));
}

void DirectorySwap::step(Step reached) const
{
    if (stepHook)
        stepHook(reached);
}

SwapJournal DirectorySwap::journal(SwapJournal::Stage stage) const
{
    SwapJournal journal{stage, m_source, {}};
    for (const QString &target : m_targets)
        journal.targets << SwapJournal::Target{target, entryExists(target)};
    return journal;
}

Result<> DirectorySwap::begin()
{
    // Checked before the journal is written, so a refusal leaves nothing behind.
    for (const QString &target : std::as_const(m_targets)) {
        for (const QString &ours : {replacementDirOf(target), previousDirOf(target)})
            if (entryExists(ours))
                return failure(texts::replacementNotPrepared(target) + u'\n' + texts::swapNameTaken(ours));
    }
    // The journal comes before the first directory is created, so a crash in between can be
    // cleaned up by recovery in the Preparing stage.
    if (!journal(SwapJournal::Stage::Preparing).write(m_dirs.restoreJournalFile()))
        return failure(texts::journalNotWritten(m_dirs.restoreJournalFile()));
    for (const QString &target : std::as_const(m_targets)) {
        const QString replacement = replacementDirOf(target);
        if (!QDir().mkdir(replacement) || !SwapMarker{m_source, target, {}}.write(replacement)) {
            // Recovery, working from the Preparing journal, removes what this loop has created so
            // far.
            abandon();
            return failure(texts::replacementNotPrepared(target));
        }
    }
    step(Step::Prepared);
    return {};
}

Result<> DirectorySwap::seal(int index, const QString &fileName)
{
    const QString seal = fileSeal(replacementDirOf(index), fileName);
    if (seal.isEmpty())
        return failure(texts::replacementNotPrepared(m_targets.at(index)));
    m_seals[index] << seal;
    return {};
}

Result<> DirectorySwap::commit()
{
    // Written last, so whatever the filling put under the marker's name is replaced.
    for (int i = 0; i < m_targets.size(); ++i) {
        if (!SwapMarker{m_source, m_targets.at(i), m_seals.at(i)}.write(replacementDirOf(i))) {
            abandon();
            return failure(texts::replacementNotPrepared(m_targets.at(i)));
        }
        // Each replacement is synced before the journal says Swapping, so a swap that recovery
        // completes puts complete contents in place.
        syncFileSystem(replacementDirOf(i));
    }
    syncParentsOf(m_targets);
    // Whether each target exists is recorded now, before any move, so recovery knows which targets
    // have an old directory to bring back.
    SwapJournal swapping = journal(SwapJournal::Stage::Swapping);
    if (!swapping.write(m_dirs.restoreJournalFile())) {
        abandon();
        return failure(texts::journalNotWritten(m_dirs.restoreJournalFile()));
    }
    for (const SwapJournal::Target &target : std::as_const(swapping.targets)) {
        // A target that did not exist has nothing to move aside.
        const bool movedAside = !target.existed || moveEntry(target.path, previousDirOf(target.path));
        step(Step::MovedAside);
        if (!movedAside || !moveEntry(replacementDirOf(target.path), target.path)) {
            // The journal is switched to RollingBack before recovery runs, so recovery puts back
            // the targets swapped so far. A crash during that rollback resumes the rollback.
            swapping.stage = SwapJournal::Stage::RollingBack;
            if (!swapping.write(m_dirs.restoreJournalFile()) || !recoverDirectorySwap(m_dirs))
                return failure(texts::swapNotRecovered(m_dirs.restoreJournalFile()));
            return failure(texts::directoryNotReplaced(target.path));
        }
        step(Step::Replaced);
    }
    syncParentsOf(m_targets);
    // The same completion as after a crash: old directories and markers go, then the journal.
    if (const Result<> completed = recoverDirectorySwap(m_dirs); !completed)
        return completed;
    step(Step::Committed);
    return {};
}

void DirectorySwap::abandon()
{
    // What cannot be removed now stays for the next start, which says why.
    static_cast<void>(recoverDirectorySwap(m_dirs));
}

} // namespace tekvora::app
