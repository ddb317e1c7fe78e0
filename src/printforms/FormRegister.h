#pragma once

#include "app/Result.h"

#include <QSqlDatabase>
#include <QString>

namespace tekvora::app {
class UserPrompt;
}

namespace tekvora::printforms {

/// The most characters a form's title keeps ("Q_Comment").
inline constexpr int kMaxTitleLength = 60;

/// The title of a definition file: the rest of its first line starting with "FRMTITLE:" (any case),
/// empty without one, cut to what the register keeps.
QString definitionFileTitle(const QString &path);

/// A title as the register and the definition file can keep it: one line, at most kMaxTitleLength.
QString storableTitle(const QString &title);

/// The register of print forms ("QrFrmDef") and their definition files in the client's print-form
/// directory: new, copied and deleted user forms, imported and registered definition files. Each change
/// of the register is one transaction; files are written before the row that names them and removed
/// before the row goes, so a row never outlives a failure to remove its file.
class FormRegister
{
public:
    FormRegister(QSqlDatabase db, QString printFormDir);

    /// The first ID above the type with neither a row nor a definition file; fails when all 99 are taken.
    app::Result<int> nextFreeId(int formType) const;
    /// Appends a user form of the type with the next free ID and the title; its ID.
    app::Result<int> addForm(int formType, const QString &title = {});
    /// Appends a user form of the same type with the form's title and a copy of its definition file.
    app::Result<int> copyForm(int formId);
    /// Sets a user form's title; refuses one longer than kMaxTitleLength.
    app::Result<void> setTitle(int formId, const QString &title);
    /// Removes a user form's definition file, then its row; the row stays when the file cannot go.
    /// Refuses a built-in form and a form that is not registered.
    app::Result<void> deleteForm(int formId);
    /// Copies the first invoice form's definition onto the form's, for the types with an invoice head.
    /// Asks first; false when the user declined.
    app::Result<bool> copyInvoiceHead(int formId, app::UserPrompt &prompt);

    /// Copies the definition files of the directory into the print-form directory (under their
    /// canonical names, stopping at the first failure), or counts them when it is that directory;
    /// the number of layouts.
    app::Result<int> importFiles(const QString &sourceDir) const;
    /// Registers the definition files of the print-form directory whose type has a built-in form;
    /// with `replaceTitles` a registered form takes the file's title when that is not empty.
    /// The number of forms added.
    app::Result<int> registerFiles(bool replaceTitles);

    QString filePath(int formId) const;

private:
    bool rowExists(int formId) const;
    app::Result<void> insertRow(int formId, const QString &title);

    QSqlDatabase m_db;
    QString m_dir;
};

} // namespace tekvora::printforms
