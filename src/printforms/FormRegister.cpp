/*
 * Keeps the QrFrmDef table and the definition files of one print-form directory in step. Adding
 * and copying take the first of the 99 IDs above a type that has neither a row nor a file. They
 * insert a row whose type, selection group and file name all follow from the ID. Deleting removes
 * the file before the row and refuses protected forms. Importing copies another directory's files
 * under their canonical names. Registering scans the directory in one transaction, adding rows,
 * and titles on request, for files of registered types.
 */
#include "printforms/FormRegister.h"

#include "app/AppTexts.h"
#include "app/FileUtils.h"
#include "app/TextFile.h"
#include "app/UserPrompt.h"
#include "db/SqlTransaction.h"
#include "printforms/FormIds.h"
#include "printforms/PrintFormsTexts.h"

#include <QDir>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>

#include <algorithm>

namespace tekvora::printforms {

namespace {

/// The form types whose layouts carry the head of the invoice forms.
constexpr int kInvoiceHeadTypes[] = {11000, 12000, 13000, 14000, 40000, 57000, 76000};
// The form whose file copyInvoiceHead copies onto the chosen form.
constexpr int kFirstInvoiceForm = 10001;
/// A definition file's title line is near its top; the lines after it are element blocks.
constexpr int kTitleSearchLines = 50;
// Matched at a line's start in any case; the rest of the line is the title.
const QString kTitleKey = QStringLiteral("FRMTITLE:");

/// The form ID of a definition file name "ORM?????.QFD" (any case); -1 when characters 4 to 8 are
/// not five digits.
int idOfFileName(const QString &fileName)
{
    // Takes characters 4 to 8, so "orm15001.qfd" gives 15001. A name shorter than eight characters
    // yields fewer digits and gives -1.
    const QString digits = fileName.mid(3, 5);
    if (digits.size() != 5)
        return -1;
    for (const QChar c : digits)
        if (!c.isDigit() || c.unicode() > 127)
            return -1;
    return digits.toInt();
}

/// With `QDir::System` pipes and devices of that name too, for a caller that refuses them aloud.
QStringList definitionFilesIn(const QString &dir, QDir::Filters more = {})
{
    // The names are sorted, so importing and registering go through the files in name order.
    return QDir(dir).entryList({kDefinitionFileMask}, QDir::Files | more, QDir::Name);
}

app::Error storeFailure(const QSqlQuery &query)
{
    return app::failure(texts::registerNotChanged(query.lastError().text()));
}

} // namespace

QString storableTitle(const QString &title)
{
    QString line = title;
    // Line breaks become blanks so the title stays on one line; it is then cut to kMaxTitleLength.
    line.replace(u'\r', u' ').replace(u'\n', u' ');
    return line.left(kMaxTitleLength);
}

QString definitionFileTitle(const QString &path)
{
    // Only the first 50 lines are read; an unreadable file gives an empty title.
    const std::optional<QStringList> lines = app::readTextLines(path, kTitleSearchLines, 1024);
    if (!lines)
        return {};
    for (const QString &line : *lines)
        if (line.startsWith(kTitleKey, Qt::CaseInsensitive))
            return storableTitle(line.mid(kTitleKey.size()));
    return {};
}

FormRegister::FormRegister(QSqlDatabase db, QString printFormDir) : m_db(std::move(db)), m_dir(std::move(printFormDir))
{
}

QString FormRegister::filePath(int formId) const
{
    return QDir(m_dir).filePath(definitionFileName(formId));
}

bool FormRegister::rowExists(int formId) const
{
    QSqlQuery query(m_db);
    query.prepare(QStringLiteral("SELECT COUNT(*) FROM QrFrmDef WHERE QF_ID = ?"));
    query.addBindValue(formId);
    // A failed query counts as no row.
    return query.exec() && query.next() && query.value(0).toInt() > 0;
}

app::Result<int> FormRegister::nextFreeId(int formType) const
{
    const int type = printforms::formType(formType);
    // The 99 IDs above a type are its own; the next hundred belongs to another report.
    for (int id = type + 1; id < type + 100; ++id)
        if (!rowExists(id) && !QFileInfo::exists(filePath(id)))
            return id;
    return app::failure(texts::noFreeFormId(type));
}

app::Result<void> FormRegister::insertRow(int formId, const QString &title)
{
    QSqlQuery query(m_db);
    query.prepare(QStringLiteral("INSERT INTO QrFrmDef (QF_ID, Q_FormType, Q_SelectGroup, Q_FileName, Q_Comment, "
                                 "Q_Protect) VALUES (?, ?, ?, ?, ?, 0)"));
    query.addBindValue(formId);
    // Type and selection group follow from the ID: 15123 gives type 15100 and group 15000.
    query.addBindValue(formType(formId));
    query.addBindValue(selectionGroup(formId));
    query.addBindValue(definitionFileName(formId));
    query.addBindValue(storableTitle(title));
    if (!query.exec())
        return storeFailure(query);
    return {};
}

app::Result<int> FormRegister::addForm(int formType, const QString &title)
{
    // The type's own row, its built-in form, must exist.
    if (!rowExists(printforms::formType(formType)))
        return app::failure(texts::invalidFormId);
    const app::Result<int> id = nextFreeId(formType);
    if (!id)
        return id;
    if (const app::Result<void> inserted = db::inTransaction(
            m_db, [&] { return insertRow(id.value(), title); }, texts::registerNotChanged);
        !inserted)
        return inserted.error();
    return id;
}

app::Result<int> FormRegister::copyForm(int formId)
{
    QSqlQuery query(m_db);
    query.prepare(QStringLiteral("SELECT Q_Comment FROM QrFrmDef WHERE QF_ID = ?"));
    query.addBindValue(formId);
    if (!query.exec())
        return storeFailure(query);
    // A missing row gives an empty title, but the copy still goes ahead.
    const QString title = query.next() ? query.value(0).toString() : QString();
    // The ID is rounded down to its type, so copying 15003 takes the first free ID in 15001 to
    // 15099.
    const app::Result<int> id = nextFreeId(formId);
    if (!id)
        return id;
    const QString source = filePath(formId);
    const QString target = filePath(id.value());
    // Without a file the original prints the built-in layout, and so does its copy.
    const bool withFile = QFileInfo::exists(source);
    // The file is copied before the row is inserted. If the insert fails, the copy is removed, so
    // no file is left holding the new ID.
    if (withFile && !app::copyOneFile(source, target))
        return app::failure(app::texts::fileNotCopied(source));
    const app::Result<void> inserted = db::inTransaction(
        m_db, [&] { return insertRow(id.value(), title); }, texts::registerNotChanged);
    if (!inserted) {
        if (withFile)
            QFile::remove(target);
        return inserted.error();
    }
    return id;
}

app::Result<void> FormRegister::setTitle(int formId, const QString &title)
{
    // Over-long titles are refused here, while insertRow just cuts them.
    if (title.size() > kMaxTitleLength)
        return app::failure(texts::titleTooLong);
    QSqlQuery query(m_db);
    query.prepare(QStringLiteral("UPDATE QrFrmDef SET Q_Comment = ? WHERE QF_ID = ?"));
    query.addBindValue(storableTitle(title));
    query.addBindValue(formId);
    if (!query.exec())
        return storeFailure(query);
    return {};
}

app::Result<void> FormRegister::deleteForm(int formId)
{
    QSqlQuery form(m_db);
    form.prepare(QStringLiteral("SELECT Q_Protect FROM QrFrmDef WHERE QF_ID = ?"));
    form.addBindValue(formId);
    if (!form.exec())
        return storeFailure(form);
    if (!form.next())
        return app::failure(texts::noSuchForm(formId));
    // A built-in form is what its type prints; without it the type cannot print at all.
    if (form.value(0).toBool())
        return app::failure(texts::builtInFormKept(formId));
    // Ends the SELECT before the file and the row are deleted on the same connection.
    form.finish();
    const QString path = filePath(formId);
    QFile file(path);
    // The file goes first. If it cannot be removed, the row stays and the form is unchanged.
    if (file.exists() && !file.remove())
        return app::failure(app::texts::fileNotDeleted(path, int(file.error())));
    db::SqlTransaction transaction(m_db);
    if (const app::Result<> &begun = transaction.begun(); !begun)
        return app::failure(texts::registerNotChanged(begun.errorText()));
    QSqlQuery query(m_db);
    query.prepare(QStringLiteral("DELETE FROM QrFrmDef WHERE QF_ID = ?"));
    query.addBindValue(formId);
    if (!query.exec())
        return storeFailure(query);
    if (const app::Result<> committed = transaction.commit(); !committed)
        return app::failure(texts::registerNotChanged(committed.errorText()));
    return {};
}

app::Result<bool> FormRegister::copyInvoiceHead(int formId, app::UserPrompt &prompt)
{
    // Only the listed types qualify. The question defaults to No, and declining returns false
    // rather than a failure.
    if (std::find(std::begin(kInvoiceHeadTypes), std::end(kInvoiceHeadTypes), formType(formId))
        == std::end(kInvoiceHeadTypes))
        return app::failure(texts::functionNotAllowed);
    if (!prompt.confirm(texts::invoiceHeadQuestion, app::UserPrompt::Preset::No))
        return false;
    const QString target = filePath(formId);
    // Form 10001's file replaces the chosen form's file; a write-protected target is refused.
    if (app::isWriteProtected(target) || !app::copyOneFile(filePath(kFirstInvoiceForm), target))
        return app::failure(texts::invoiceHeadFailed);
    return true;
}

app::Result<int> FormRegister::importFiles(const QString &sourceDir) const
{
    // Empty when the source directory does not exist.
    const QString source = QFileInfo(sourceDir).canonicalFilePath();
    if (source.isEmpty())
        return app::failure(texts::importDirMissing(sourceDir));
    // Importing from the form directory itself copies nothing and reports how many files are
    // already there.
    if (source == QFileInfo(m_dir).canonicalFilePath())
        return int(definitionFilesIn(m_dir).size());
    if (!app::forceDirs(m_dir))
        return app::failure(app::texts::dirNotCreated(m_dir));
    // Every file is checked before the first is copied, so a refused one leaves the forms as they were.
    QList<std::pair<QString, int>> files;
    // With QDir::System, special files named like definitions are listed too, so checkInputFile
    // refuses them with its message instead of skipping them silently.
    for (const QString &name : definitionFilesIn(source, QDir::System)) {
        const int id = idOfFileName(name);
        if (id < 0)
            continue;
        const QString file = QDir(source).filePath(name);
        // A single refused file ends the import before any file is copied.
        if (const app::Result<> checked = app::checkInputFile(file, definitionFileKind()); !checked)
            return checked.error();
        files.append({file, id});
    }
    for (const auto &[file, id] : files) {
        // Under the name the program looks for, whatever case the other machine gave it.
        if (!app::copyOneFile(file, filePath(id)))
            return app::failure(app::texts::fileNotCopied(QFileInfo(file).fileName()));
    }
    // Names whose characters 4 to 8 are not digits are skipped and not counted.
    return int(files.size());
}

app::Result<int> FormRegister::registerFiles(bool replaceTitles)
{
    // Any failed insert or title change returns before the commit.
    db::SqlTransaction transaction(m_db);
    if (const app::Result<> &begun = transaction.begun(); !begun)
        return app::failure(texts::registerNotChanged(begun.errorText()));
    int added = 0;
    for (const QString &name : definitionFilesIn(m_dir)) {
        const int id = idOfFileName(name);
        // Files whose type has no row in the table are left out.
        if (id < 0 || !rowExists(formType(id)))
            continue;
        QString path = QDir(m_dir).filePath(name);
        // Printing looks for the canonical name; a file copied in by hand in another case gets it.
        if (name != definitionFileName(id) && !QFileInfo::exists(filePath(id)) && QFile::rename(path, filePath(id)))
            path = filePath(id);
        const QString title = definitionFileTitle(path);
        if (!rowExists(id)) {
            if (const app::Result<void> inserted = insertRow(id, title); !inserted)
                return inserted.error();
            ++added;
        } else if (replaceTitles && !title.isEmpty()) {
            if (const app::Result<void> renamed = setTitle(id, title); !renamed)
                return renamed.error();
        }
    }
    if (const app::Result<> committed = transaction.commit(); !committed)
        return app::failure(texts::registerNotChanged(committed.errorText()));
    // Counts only new rows, not changed titles.
    return added;
}

} // namespace tekvora::printforms
