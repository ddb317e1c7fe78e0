#include "app/DirectorySwap.h"

#include "app/AppTexts.h"
#include "app/FileSync.h"
#include "app/FileUtils.h"
#include "app/UserPrompt.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QTextStream>

#include <cstdio>
#include <optional>

namespace tekvora::app {

namespace {

enum class Stage { Preparing = 1, Swapping = 2, RollingBack = 3 };

const QString kStageKey = QStringLiteral("Stand");
const QString kTargetKey = QStringLiteral("Ziel");

struct Target
{
    QString path;
    bool existed = false;
};

struct Journal
{
    Stage stage = Stage::Preparing;
    QList<Target> targets;
};

QString plainPath(const QString &dir)
{
    return QDir::cleanPath(QDir(dir).absolutePath());
}

QString sibling(const QString &target, const QString &suffix)
{
    const QFileInfo info(plainPath(target));
    return info.path() + QStringLiteral("/.") + info.fileName() + suffix;
}

bool isDir(const QString &path)
{
    const QFileInfo info(path);
    return info.isDir() && !info.isSymLink();
}

bool exists(const QString &path)
{
    return QFileInfo(path).exists() || QFileInfo(path).isSymLink();
}

bool moveDir(const QString &from, const QString &to)
{
    return std::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0;
}

// Whatever lies under one of the swap's own names goes: a directory with its content, else the entry.
void removeEntry(UserPrompt &prompt, const QString &path)
{
    if (isDir(path))
        deleteTree(prompt, path);
    else if (exists(path))
        QFile::remove(path);
}

bool writeJournal(const QString &file, const Journal &journal)
{
    QSaveFile out(file);
    if (!out.open(QIODevice::WriteOnly | QIODevice::Text))
        return false;
    QTextStream stream(&out);
    stream << kStageKey << '=' << int(journal.stage) << '\n';
    for (const Target &target : journal.targets)
        stream << kTargetKey << '=' << (target.existed ? 1 : 0) << '|' << target.path << '\n';
    stream.flush();
    return stream.status() == QTextStream::Ok && out.commit() && syncDirectory(QFileInfo(file).path());
}

// nullopt when the file is missing; an empty target list when it cannot be understood.
std::optional<Journal> readJournal(const QString &file)
{
    QFile in(file);
    if (!in.open(QIODevice::ReadOnly | QIODevice::Text))
        return std::nullopt;
    Journal journal;
    bool haveStage = false;
    QTextStream stream(&in);
    while (!stream.atEnd()) {
        const QString line = stream.readLine();
        const QString key = line.section(QLatin1Char('='), 0, 0);
        const QString value = line.section(QLatin1Char('='), 1);
        if (key == kStageKey) {
            const int stage = value.toInt(&haveStage);
            haveStage = haveStage && stage >= int(Stage::Preparing) && stage <= int(Stage::RollingBack);
            journal.stage = Stage(stage);
        } else if (key == kTargetKey && value.size() > 2 && value.at(1) == QLatin1Char('|')) {
            journal.targets << Target{value.mid(2), value.at(0) == QLatin1Char('1')};
        }
    }
    if (!haveStage)
        journal.targets.clear();
    return journal;
}

void syncParents(const QList<Target> &targets)
{
    for (const Target &target : targets)
        syncDirectory(QFileInfo(target.path).path());
}

void finish(const QString &journalFile, const QList<Target> &targets, UserPrompt &prompt)
{
    for (const Target &target : targets) {
        removeEntry(prompt, DirectorySwap::replacementDirOf(target.path));
        removeEntry(prompt, DirectorySwap::previousDirOf(target.path));
    }
    QFile::remove(journalFile);
    syncDirectory(QFileInfo(journalFile).path());
}

// Puts every target back the way it was before the swap began.
bool rollBack(const QList<Target> &targets)
{
    bool ok = true;
    for (const Target &target : targets) {
        const QString replacement = DirectorySwap::replacementDirOf(target.path);
        const QString previous = DirectorySwap::previousDirOf(target.path);
        const bool swapped = target.existed ? isDir(previous) : !isDir(replacement) && exists(target.path);
        if (!swapped)
            continue;
        if (exists(target.path))
            ok = (!isDir(replacement) || QDir(replacement).removeRecursively()) && moveDir(target.path, replacement)
                 && ok;
        if (target.existed)
            ok = moveDir(previous, target.path) && ok;
    }
    syncParents(targets);
    return ok;
}

// Swaps what a crash left unswapped; the replacements were complete before the first swap.
bool rollForward(const QList<Target> &targets)
{
    for (const Target &target : targets) {
        const QString replacement = DirectorySwap::replacementDirOf(target.path);
        const QString previous = DirectorySwap::previousDirOf(target.path);
        if (!isDir(replacement)) {
            if (!exists(target.path) && isDir(previous))
                return false; // neither the new directory nor the old one in place: undo
            continue;         // swapped already
        }
        if (exists(target.path)) {
            // A directory made again after the crash holds nothing yet; anything else is not ours.
            const bool moved = isDir(previous) ? QDir().rmdir(target.path) : moveDir(target.path, previous);
            if (!moved)
                return false;
        }
        if (!moveDir(replacement, target.path))
            return false;
    }
    syncParents(targets);
    return true;
}

} // namespace

DirectorySwap::DirectorySwap(QString journalFile, QStringList targets, UserPrompt &prompt)
    : m_journalFile(std::move(journalFile)), m_prompt(prompt)
{
    for (const QString &target : targets)
        m_targets << plainPath(target);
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

Result<> DirectorySwap::begin()
{
    Journal journal{Stage::Preparing, {}};
    for (const QString &target : std::as_const(m_targets))
        journal.targets << Target{target, exists(target)};
    if (!writeJournal(m_journalFile, journal))
        return failure(texts::journalNotWritten(m_journalFile));
    for (const QString &target : std::as_const(m_targets)) {
        const QString replacement = replacementDirOf(target);
        removeEntry(m_prompt, replacement);
        removeEntry(m_prompt, previousDirOf(target));
        if (exists(replacement) || exists(previousDirOf(target)) || !QDir().mkpath(replacement)) {
            abandon();
            return failure(texts::replacementNotPrepared(target));
        }
    }
    step(Step::Prepared);
    return {};
}

Result<> DirectorySwap::commit()
{
    Journal journal{Stage::Swapping, {}};
    for (const QString &target : std::as_const(m_targets)) {
        journal.targets << Target{target, exists(target)};
        syncFileSystem(replacementDirOf(target));
    }
    syncParents(journal.targets);
    if (!writeJournal(m_journalFile, journal)) {
        abandon();
        return failure(texts::journalNotWritten(m_journalFile));
    }
    for (const Target &target : std::as_const(journal.targets)) {
        const bool movedAside = !target.existed || moveDir(target.path, previousDirOf(target.path));
        step(Step::MovedAside);
        if (!movedAside || !moveDir(replacementDirOf(target.path), target.path)) {
            journal.stage = Stage::RollingBack;
            writeJournal(m_journalFile, journal);
            rollBack(journal.targets);
            finish(m_journalFile, journal.targets, m_prompt);
            return failure(texts::directoryNotReplaced(target.path));
        }
        step(Step::Replaced);
    }
    syncParents(journal.targets);
    finish(m_journalFile, journal.targets, m_prompt);
    step(Step::Committed);
    return {};
}

void DirectorySwap::abandon()
{
    QList<Target> targets;
    for (const QString &target : std::as_const(m_targets))
        targets << Target{target, true};
    finish(m_journalFile, targets, m_prompt);
}

Result<> recoverDirectorySwap(const QString &journalFile, const QStringList &allowedTargets, UserPrompt &prompt)
{
    std::optional<Journal> journal = readJournal(journalFile);
    if (!journal)
        return {};
    QStringList allowed;
    for (const QString &dir : allowedTargets)
        allowed << plainPath(dir);
    bool valid = !journal->targets.isEmpty();
    for (const Target &target : std::as_const(journal->targets))
        valid = valid && allowed.contains(target.path);
    if (!valid)
        return failure(texts::journalInvalid(journalFile));

    if (journal->stage == Stage::Swapping && !rollForward(journal->targets)) {
        journal->stage = Stage::RollingBack;
        if (!writeJournal(journalFile, *journal))
            return failure(texts::journalNotWritten(journalFile));
    }
    if (journal->stage == Stage::RollingBack && !rollBack(journal->targets))
        return failure(texts::swapNotRecovered(journalFile));
    finish(journalFile, journal->targets, prompt);
    return {};
}

} // namespace tekvora::app
