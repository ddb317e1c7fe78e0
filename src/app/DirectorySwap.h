#pragma once

#include "app/Result.h"

#include <QString>
#include <QStringList>

#include <functional>

namespace tekvora::app {

class UserPrompt;

/// Replaces several directories by replacements built beside them, as one step: a journal file
/// records the stage, and after a crash at any moment recoverDirectorySwap() completes the swap
/// or undoes it, so the directories are either all old or all new, never a mix. A replacement is
/// built in ".<name>.restore" next to its target; the old directory waits in ".<name>.previous"
/// until every target is swapped.
class DirectorySwap
{
public:
    /// Points a crash test can stop at.
    enum class Step { Prepared, MovedAside, Replaced, Committed };

    DirectorySwap(QString journalFile, QStringList targets, UserPrompt &prompt);

    static QString replacementDirOf(const QString &target);
    static QString previousDirOf(const QString &target);

    const QStringList &targets() const { return m_targets; }
    QString replacementDirOf(int index) const { return replacementDirOf(m_targets.at(index)); }

    /// Records the coming swap and creates the empty replacement directories; the targets stay
    /// untouched. Left-overs of an earlier, abandoned run are removed first.
    Result<> begin();
    /// Makes the replacements durable, then swaps every target for its replacement and removes
    /// the old directories. When a swap fails, the targets done so far are put back.
    Result<> commit();
    /// Removes the replacements; the targets stay as they were.
    void abandon();

    /// Called at each step; crash tests end the process there.
    std::function<void(Step)> stepHook;

private:
    void step(Step reached) const;

    QString m_journalFile;
    QStringList m_targets;
    UserPrompt &m_prompt;
};

/// Completes or undoes the swap of a journal left by a crash, before anything else uses the
/// directories. A journal that names a directory outside `allowedTargets` is not followed. Ok when
/// there was no journal or the directories are consistent again.
Result<> recoverDirectorySwap(const QString &journalFile, const QStringList &allowedTargets, UserPrompt &prompt);

} // namespace tekvora::app
