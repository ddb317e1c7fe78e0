#pragma once

#include "app/ClientDirs.h"
#include "app/Result.h"
#include "app/SwapJournal.h"

#include <QString>
#include <QStringList>

#include <functional>

namespace tekvora::app {

/// Replaces several directories of a client by replacements built beside them, as one step: a journal
/// file records the stage, and after a crash at any moment recoverDirectorySwap() completes the swap
/// or undoes it, so the directories are either all old or all new, never a mix. A replacement is
/// built in ".<name>.restore" next to its target, with a marker naming the swap inside; the old
/// directory waits in ".<name>.previous" until every target is swapped.
class DirectorySwap
{
public:
    /// Points a crash test can stop at.
    enum class Step { Prepared, MovedAside, Replaced, Committed };

    /// A swap of `targets` for replacements restored from `archive` with the checksum `checksum`,
    /// under the client's restore journal.
    DirectorySwap(const ClientDirs &dirs, const QStringList &targets, const QString &archive, const QString &checksum);

    static QString replacementDirOf(const QString &target);
    static QString previousDirOf(const QString &target);

    const QStringList &targets() const { return m_targets; }
    QString replacementDirOf(int index) const { return replacementDirOf(m_targets.at(index)); }

    /// Records the coming swap and creates the empty replacement directories, each with its marker;
    /// the targets stay untouched. Refused when something lies under a replacement's or an old
    /// directory's name already: it is not this swap's to remove.
    Result<> begin();
    /// Seals a file of replacement `index` that the caller has checked (the restored store): a start
    /// after a crash puts the replacement in place only while that file is unchanged.
    Result<> seal(int index, const QString &fileName);
    /// Makes the replacements durable, then swaps every target for its replacement and removes
    /// the old directories. When a swap fails, the targets done so far are put back.
    Result<> commit();
    /// Removes the replacements; the targets stay as they were.
    void abandon();

    /// Called at each step; crash tests end the process there.
    std::function<void(Step)> stepHook;

private:
    void step(Step reached) const;
    SwapJournal journal(SwapJournal::Stage stage) const;

    ClientDirs m_dirs;
    QStringList m_targets;
    SwapSource m_source;
    QList<QStringList> m_seals; ///< per target
};

/// Completes or undoes the swap a crash interrupted, before anything else uses the client's
/// directories. Only a journal of this client that names nothing but its directories, in a state
/// the swap can have left them in, is followed: a replacement goes in only with its marker and
/// seals intact, and nothing is removed that the journal and a marker do not prove the swap made.
/// Otherwise nothing changes and the failure says why. Ok when there was no journal or the
/// directories are consistent again.
Result<> recoverDirectorySwap(const ClientDirs &dirs);

} // namespace tekvora::app
