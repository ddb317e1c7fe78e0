/*
 * Runs the check, posting and delete-all actions of the posting dialog: each calls the matching
 * scan function, passes a failure back to the caller as an error and, on success, informs the user
 * through the prompt. Posting also needs the statistics tables and a successful beforePosting step
 * before anything is posted; delete-all needs the user's confirmation and a correction origin.
 */
#include "posting/PostingActions.h"

#include "app/UserPrompt.h"
#include "posting/PostingTexts.h"
#include "posting/ScanCorrections.h"
#include "posting/ScanCheck.h"
#include "posting/ScanPosting.h"

#include <QSqlError>
#include <QSqlQuery>

namespace tekvora::posting {

namespace {

// Only looks whether MdeObj and MdePJ exist, ignoring case; nothing is created here, so a store
// without them refuses posting.
bool ensureStatisticsTables(QSqlDatabase &db)
{
    const QStringList tables = db.tables();
    const auto has = [&tables](const QString &name) { return tables.contains(name, Qt::CaseInsensitive); };
    return has(QStringLiteral("MdeObj")) && has(QStringLiteral("MdePJ"));
}

} // namespace

app::Result<> runScanCheck(QSqlDatabase db, app::UserPrompt &prompt, app::ProgressSink &progress)
{
    if (const app::Result<int> checked = checkRawScanRecords(db, progress); !checked)
        return checked.error();
    prompt.inform(texts::checkDone);
    return {};
}

app::Result<> runScanPosting(QSqlDatabase db, app::UserPrompt &prompt, app::ProgressSink &progress,
                             const BeforePosting &beforePosting)
{
    if (!ensureStatisticsTables(db))
        return app::failure(texts::cannotCreateStore);
    if (beforePosting)
        if (const app::Result<> ready = beforePosting(); !ready)
            return ready;
    if (const app::Result<PostedCounts> posted = postRawScanRecords(db, progress); !posted)
        return posted.error();
    prompt.inform(texts::postingDone);
    return {};
}

app::Result<bool> deleteAllRawScans(QSqlDatabase db, app::UserPrompt &prompt, const QString &source)
{
    if (!prompt.confirm(texts::confirmDeleteAll, app::UserPrompt::Preset::No))
        return false;
    const std::optional<records::CorrectionOrigin> origin = records::askCorrectionOrigin(db, prompt, source);
    if (!origin)
        return false;
    // "1 = 1" with no bound values selects every Scanimp row for both the journal and the delete.
    if (const app::Result<> removed = deleteScanRecords(db, QStringLiteral("1 = 1"), {}, *origin); !removed)
        return app::failure(texts::deleteAllFailed + u'\r' + removed.errorText());
    return true;
}

} // namespace tekvora::posting
