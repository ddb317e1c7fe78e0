#pragma once

#include "app/Result.h"
#include "app/UserPrompt.h"
#include "imex/ImportKind.h"

#include <QSqlDatabase>
#include <QString>

namespace tekvora::imex {

class ImportProgress;

/// What to import: the kind, the client's import/export directory, and files that replace the definition's.
struct ImportRequest
{
    ImportKind kind = ImportKind::Sites;
    QString imexDir;        ///< ends with "/"
    QString definitionFile; ///< empty: the kind's definition file in imexDir
    QString dataFile;       ///< empty: the definition's SFILE, else the kind's default data file in imexDir
};

enum class ImportStatus { Finished, Cancelled, Failed };

/// How an import ended. Failing and cancelled runs come with the reason; a cancelled run has reasons of
/// its own and ends without one when the user stopped it, so the reason goes with the status instead of
/// replacing it.
struct ImportOutcome
{
    ImportStatus status = ImportStatus::Finished;
    qint64 transferred = 0;
    bool mergeFailed = false;
    app::Result<> result; ///< a failure's reason, for the caller to show
};

/// The definition file of the request.
QString definitionPath(const ImportRequest &request);

/// Runs an import's phases: stages the data file's rows as the definition says and merges them into the
/// kind's table, asking through prompt, with the window's lines on progress.
ImportOutcome runImport(const ImportRequest &request, QSqlDatabase db, app::UserPrompt &prompt,
                        ImportProgress &progress);

/// "Datenimport ist beendet", "... wurde abgebrochen", "... ist fehlgeschlagen".
QString statusText(ImportStatus status);

} // namespace tekvora::imex
