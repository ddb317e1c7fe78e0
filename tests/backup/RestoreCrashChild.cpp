// Restores an archive into the client below a root and ends the process abruptly, without any
// clean-up, when the restore reaches its n-th step: the crash test's stand-in for a power cut.
//   RestoreCrashChild ROOT ARCHIVE N
#include "UpgradeFixture.h"
#include "support/PresetPrompt.h"

#include "app/ProgressSink.h"
#include "backup/ArchiveRestore.h"

#include <QCoreApplication>

#include <unistd.h>

namespace {

// Every file expanded into the replacements is a step too.
class StepCounter : public tekvora::backup::RestoreObserver
{
public:
    explicit StepCounter(int crashAt) : m_crashAt(crashAt) {}
    void step()
    {
        if (++m_steps == m_crashAt)
            _exit(3);
    }
    void opened(const tekvora::backup::TDsTable &) override {}
    void fileStarted(int, const QString &) override {}
    void fileFinished(int, bool) override { step(); }

private:
    int m_crashAt;
    int m_steps = 0;
};

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 4)
        return 2;
    const tekvora::app::ClientDirs dirs = tekvora::test::upgradefixture::clientDirs(args.at(1));
    tekvora::test::PresetPrompt prompt; // every question: "Nein"
    tekvora::app::ProgressSink progress;
    StepCounter counter(args.at(3).toInt());
    tekvora::backup::ArchiveRestore restore(dirs, prompt, progress);
    restore.observer = &counter;
    restore.stepHook = [&counter](tekvora::backup::ArchiveRestore::Step) { counter.step(); };
    restore.swapStepHook = [&counter](tekvora::app::DirectorySwap::Step) { counter.step(); };
    return restore.restore(args.at(2)) ? 0 : 1;
}
