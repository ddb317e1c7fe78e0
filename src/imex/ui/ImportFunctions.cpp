/*
 * Carries out the functions the import menu offers for an import kind: choosing one, running the
 * import after an optional backup, editing the kind's definition file, and setting the data path
 * named inside that file. The choice returns the list index, which maps straight onto
 * ImportFunction. The definition file lives under the client's imex directory and its name comes
 * from the kind's info. setImportPath reads that file, finds its path line, lets the user pick a
 * file or directory, and writes the file back only when the pick was confirmed.
 */
#include "imex/ui/ImportFunctions.h"

#include "app/AppTexts.h"
#include "app/ClientDirs.h"
#include "app/Dates.h"
#include "app/TextFile.h"
#include "app/UserPrompt.h"
#include "app/ui/ChooseDirectory.h"
#include "app/ui/WindowPlacement.h"
#include "backup/ui/TF_DsSave.h"
#include "imex/ImexTexts.h"
#include "imex/ImportDefinition.h"
#include "imex/ImportPath.h"
#include "imex/ui/TF_EditExport.h"
#include "imex/ui/TF_ExecImport.h"
#include "masterdata/ui/TF_SelRB.h"

#include <QFileDialog>

namespace tekvora::imex {

namespace {

QString definitionFileOf(ImportKind kind, const app::ClientDirs &dirs)
{
    // The two parts are concatenated with no separator added, so the separator has to come from
    // the directory text or from the info's file name.
    return dirs.imexDir() + importKindInfo(kind).definitionFile;
}

} // namespace

std::optional<ImportFunction> chooseImportFunction(ImportKind kind, QWidget *mainWindow)
{
    // Without a main window the corner is (0, 0), so the list opens at (100, 100) on the screen.
    const QPoint corner = mainWindow ? app::frameRect(*mainWindow).topLeft() : QPoint();
    // The items are separated by '|' in enum order (run, define, set path), so the chosen index is
    // the ImportFunction value.
    const QString items =
        importKindInfo(kind).runItem + u'|' + texts::defineImport + u'|' + texts::setImportPath + u'|';
    const int chosen =
        masterdata::TF_SelRB::choose(corner.x() + 100, corner.y() + 100, 0, texts::chooseFunction, items, mainWindow);
    // Any index outside 0..2 gives nullopt, so the cast below only ever sees values that name an
    // enumerator.
    if (chosen < 0 || chosen > 2)
        return std::nullopt;
    return ImportFunction(chosen);
}

void runImportWithBackupOffer(ImportKind kind, QSqlDatabase db, app::ClientDirs &dirs, app::UserPrompt &prompt,
                              QWidget *parent)
{
    // Declining the backup does not stop the import; the import window opens either way.
    if (prompt.confirm(texts::offerBackup)) {
        backup::TF_DsSave backup(dirs, prompt, parent);
        backup.prepare(0, 0, importKindInfo(kind).backupDescription + app::todayText());
        backup.exec();
    }
    // The request carries only the kind and the imex directory; its data file and definition file
    // stay empty.
    TF_ExecImport window({kind, dirs.imexDir(), {}, {}}, std::move(db), dirs.settingsFile(), prompt, parent);
    window.exec();
}

void editImportDefinition(ImportKind kind, const app::ClientDirs &dirs, app::UserPrompt &prompt, QWidget *parent)
{
    if (const std::unique_ptr<TF_EditExport> editor =
            TF_EditExport::open(definitionFileOf(kind, dirs), dirs.settingsFile(), prompt, parent))
        editor->exec();
}

void setImportPath(ImportKind kind, const app::ClientDirs &dirs, app::UserPrompt &prompt, QWidget *parent)
{
    const QString definition = definitionFileOf(kind, dirs);
    const app::Result<QStringList> lines = readDefinitionLines(definition);
    // A read failure shows its own error text, while a file that reads but has no lines shows the
    // missing-definition text for that path.
    if (!lines || lines.value().isEmpty()) {
        prompt.error(lines ? texts::definitionMissing(definition) : lines.errorText());
        return;
    }
    const std::optional<ImportPathLine> line = findImportPathLine(lines.value());
    // Without a path line there is nothing to set, so it returns without a message.
    if (!line)
        return;
    QString chosen = line->value;
    bool confirmed = false;
    if (line->isDirectory) {
        confirmed = app::chooseDirectory(chosen, dirs.imexDir(), parent);
    } else {
        // A cancelled file dialog returns an empty string, which counts as not confirmed.
        chosen = QFileDialog::getOpenFileName(parent, QString(), line->value);
        confirmed = !chosen.isEmpty();
    }
    // The definition is rewritten only after a confirmed choice; the chosen value replaces the one
    // in the found line, and a failed write is reported.
    if (confirmed && !app::writeTextLines(definition, withImportPath(lines.value(), *line, chosen)))
        prompt.error(app::texts::fileNotWritten(definition));
}

} // namespace tekvora::imex
