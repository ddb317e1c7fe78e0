#pragma once

#include "imex/ImportKind.h"

#include <QSqlDatabase>

class QWidget;

namespace tekvora::app {
class ClientDirs;
class UserPrompt;
} // namespace tekvora::app

namespace tekvora::imex {

/// What "Funktion wählen" offers for an import kind.
enum class ImportFunction { Run, Define, SetPath };

/// The radio-button choice "Funktion wählen" at the main window's corner plus 100; nullopt when cancelled.
std::optional<ImportFunction> chooseImportFunction(ImportKind kind, QWidget *mainWindow);

/// Offers a backup (the backup window with the kind's description), then runs the import in its window.
void runImportWithBackupOffer(ImportKind kind, QSqlDatabase db, app::ClientDirs &dirs, app::UserPrompt &prompt,
                              QWidget *parent);

/// The definition editor on the kind's definition file.
void editImportDefinition(ImportKind kind, const app::ClientDirs &dirs, app::UserPrompt &prompt, QWidget *parent);

/// Lets the user choose the data file (SFILE) or directory (SPATH) that the kind's definition names first.
void setImportPath(ImportKind kind, const app::ClientDirs &dirs, app::UserPrompt &prompt, QWidget *parent);

} // namespace tekvora::imex
