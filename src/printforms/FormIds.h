#pragma once

#include "app/InputFile.h"

#include <QString>

namespace tekvora::app {
class ClientDirs;
}

namespace tekvora::printforms {

/// The report a form prints: its ID rounded down to a multiple of 100. The built-in form of a
/// type has the type as its ID; the user's variants take the IDs above it.
int formType(int formId);
/// The forms offered together in the print-form choice: the ID rounded down to a multiple of 1000.
int selectionGroup(int formId);
bool sameFormType(int first, int second);

/// Finds every definition file of a print-form directory.
inline const QString kDefinitionFileMask = QStringLiteral("ORM?????.QFD");
/// "ORM" + the ID as five digits + ".QFD" ("ORM15001.QFD").
QString definitionFileName(int formId);
/// The definition file of the ID in the client's print-form directory.
QString definitionFilePath(const app::ClientDirs &dirs, int formId);
/// The name and size limit of a definition file as every reader of one checks it.
app::InputFileKind definitionFileKind();

} // namespace tekvora::printforms
