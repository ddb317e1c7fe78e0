#include "posting/PostingActions.h"

#include "app/UserPrompt.h"
#include "posting/PostingTexts.h"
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

bool deleteAllRawScans(QSqlDatabase db, app::UserPrompt &prompt)
{
    if (!prompt.confirm(texts::confirmDeleteAll, app::UserPrompt::Preset::No))
        return false;
    QSqlQuery remove(db);
    if (!remove.exec(QStringLiteral("DELETE FROM Scanimp"))) {
        prompt.error(texts::deleteAllFailed);
        return false;
    }
    return true;
}

} // namespace tekvora::posting
