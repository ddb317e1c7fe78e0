/*
 * Builds the check that runs on a downloaded archive. It checks the archive signature, then runs
 * the backup restore's verification with a prompt that confirms every question and a progress sink
 * that reports nothing.
 */
#include "ftp/ArchiveVerification.h"

#include "app/ProgressSink.h"
#include "app/UserPrompt.h"
#include "backup/ArchiveRestore.h"

namespace tekvora::ftp {

namespace {

// The verification's only question is whether to stop after a damaged file: always.
class StopAtFirstDamage : public app::UserPrompt
{
public:
    bool confirm(const QString &, Preset) override { return true; }
    void inform(const QString &) override {}
    void error(const QString &) override {}
};

} // namespace

ArchiveCheck restorableArchiveCheck(const app::ClientDirs &dirs)
{
    // dirs is captured by value, so the check still works after the caller's ClientDirs is gone.
    return [dirs](const QString &path) -> app::Result<void> {
        if (auto signature = checkArchiveFile(path); !signature)
            return signature;
        StopAtFirstDamage noQuestions;
        app::ProgressSink quiet;
        backup::ArchiveRestore archive(dirs, noQuestions, quiet);
        // The count that verify returns is discarded; only failure matters here.
        if (const app::Result<int> verified = archive.verify(path); !verified)
            return verified.error();
        return {};
    };
}

} // namespace tekvora::ftp
