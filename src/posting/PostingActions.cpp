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

bool ensureStatisticsTables(QSqlDatabase &db)
{
    const QStringList tables = db.tables();
    const auto has = [&tables](const QString &name) { return tables.contains(name, Qt::CaseInsensitive); };
    return has(QStringLiteral("MdeObj")) && has(QStringLiteral("MdePJ"));
}

} // namespace

bool runScanCheck(QSqlDatabase db, app::UserPrompt &prompt, app::ProgressSink &progress)
{
    if (const app::Result<int> checked = checkRawScanRecords(db, progress); !checked) {
        prompt.error(checked.errorText());
        return false;
    }
    prompt.inform(texts::checkDone);
    return true;
}

bool runScanPosting(QSqlDatabase db, app::UserPrompt &prompt, app::ProgressSink &progress,
                    const BeforePosting &beforePosting)
{
    if (!ensureStatisticsTables(db)) {
        prompt.error(texts::cannotCreateStore);
        return false;
    }
    if (beforePosting)
        if (const app::Result<> ready = beforePosting(); !ready) {
            prompt.error(ready.errorText());
            return false;
        }
    if (const app::Result<PostedCounts> posted = postRawScanRecords(db, progress); !posted) {
        prompt.error(posted.errorText());
        return false;
    }
    prompt.inform(texts::postingDone);
    return true;
}

bool deleteAllRawScans(QSqlDatabase db, app::UserPrompt &prompt, const QString &source)
{
    if (!prompt.confirm(texts::confirmDeleteAll, app::UserPrompt::Preset::No))
        return false;
    const std::optional<records::CorrectionOrigin> origin = records::askCorrectionOrigin(db, prompt, source);
    if (!origin)
        return false;
    if (const app::Result<> removed = deleteScanRecords(db, QStringLiteral("1 = 1"), {}, *origin); !removed) {
        prompt.error(texts::deleteAllFailed + u'\r' + removed.errorText());
        return false;
    }
    return true;
}

} // namespace tekvora::posting
