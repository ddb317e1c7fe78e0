/*
 * Drives one import from files to table. It creates the staging table, reads the definition, cuts
 * the data file's header to map columns, stages the rows and then merges them. A step that fails
 * returns at once as an ImportOutcome with no records transferred, and the progress phase is set
 * between the steps.
 */
#include "imex/ImportRun.h"

#include "imex/ImexTexts.h"
#include "imex/ImportDefinition.h"
#include "imex/ImportMerge.h"
#include "imex/ImportProgress.h"
#include "imex/ImportStaging.h"
#include "imex/LineCutter.h"

namespace tekvora::imex {

namespace {

ImportOutcome failed(const QString &message)
{
    return {ImportStatus::Failed, 0, false, app::failure(message)};
}

// The request's file comes first, then the definition's SFILE, then the kind's default in imexDir,
// which is joined without adding a separator.
QString dataPath(const ImportRequest &request, const ImportDefinition &definition)
{
    if (!request.dataFile.isEmpty())
        return request.dataFile;
    if (!definition.dataFile.isEmpty())
        return definition.dataFile;
    return request.imexDir + importKindInfo(request.kind).defaultDataFile;
}

bool mapsAnyColumn(const QHash<QString, int> &columns)
{
    // A negative column index counts as unmapped.
    return std::any_of(columns.cbegin(), columns.cend(), [](int column) { return column >= 0; });
}

} // namespace

QString definitionPath(const ImportRequest &request)
{
    return request.definitionFile.isEmpty() ? request.imexDir + importKindInfo(request.kind).definitionFile
                                            : request.definitionFile;
}

ImportOutcome runImport(const ImportRequest &request, QSqlDatabase db, app::UserPrompt &prompt,
                        ImportProgress &progress)
{
    const db::TableDef target = *db::tableDef(importKindInfo(request.kind).table);
    progress.setPhase(texts::phaseStaging);
    if (const app::Result<> staging = createStagingTable(target, db); !staging)
        return failed(staging.errorText());

    const QString definitionFile = definitionPath(request);
    const app::Result<ImportDefinition> definition = readImportDefinition(definitionFile, target);
    if (!definition)
        return failed(definition.errorText());

    const QString dataFile = dataPath(request, definition.value());
    progress.setSource(texts::importFrom(dataFile));
    const app::Result<QStringList> lines = app::readInputLines(dataFile, importDataFile());
    if (!lines)
        return failed(lines.errorCode() == int(app::InputFileFailure::Missing) ? texts::dataFileMissing(dataFile)
                                                                               : lines.errorText());
    // The first data line is the header; an empty data file gives no header, maps nothing and
    // fails below.
    const QStringList header = lines.value().isEmpty() ? QStringList()
                                                       : cutLine(lines.value().first(), definition.value().separator,
                                                                 definition.value().delimiter);
    const QHash<QString, int> columns = mappedColumns(definition.value(), header);
    if (!mapsAnyColumn(columns))
        return failed(texts::noMappedColumn(dataFile, definitionFile));

    progress.setPhase(texts::phaseReading);
    // A cancel asked for before staging skips reading the rows altogether.
    const app::Result<StagingEnd> staged =
        progress.cancelRequested() ? app::Result<StagingEnd>(StagingEnd::Cancelled)
                                   : stageRows(target, definition.value(), columns, lines.value(), db, progress);
    // A staging failure is reported as Cancelled too, with its error following the cancel text
    // after a carriage return.
    if (!staged || staged.value() == StagingEnd::Cancelled) {
        // A row that cannot be stored stops the reading as a cancel does; the target is not touched yet.
        return {ImportStatus::Cancelled, 0, false,
                app::failure(staged ? texts::importCancelled : texts::importCancelled + u'\r' + staged.errorText())};
    }

    progress.setPhase(texts::phaseMerging);
    const app::Result<MergeOutcome> merge = mergeStagedRows(request.kind, db, prompt, progress);
    if (!merge)
        return {ImportStatus::Cancelled, 0, false, merge.error()};
    const MergeOutcome &merged = merge.value();
    // A No to the preview question leaves stopped false, so its status is Finished, with refused
    // set and the mergeFailed text.
    return {merged.stopped ? ImportStatus::Cancelled : ImportStatus::Finished, merged.transferred, merged.refused,
            merged.refused ? app::Result<>(app::failure(texts::mergeFailed)) : app::Result<>()};
}

QString statusText(ImportStatus status)
{
    switch (status) {
    case ImportStatus::Finished:
        return texts::statusFinished;
    case ImportStatus::Cancelled:
        return texts::statusCancelled;
    case ImportStatus::Failed:
        return texts::statusFailed;
    }
    // Reached only for a value outside the enumerators, and gives an empty text.
    return {};
}

} // namespace tekvora::imex
