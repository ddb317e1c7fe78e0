/*
 * Imports a fixed-width bank code file into the Banken table and provides single-row edits for a
 * bank editor. importBankList chains readBankList, which parses lines and drops repeated names,
 * with replaceBanks, which deletes all rows and inserts the new list in one transaction.
 * readBanks, setBankField, appendBank and deleteBank work directly on the table. The last three
 * address rows by SQLite rowid.
 */
#include "masterdata/BankList.h"

#include "app/ProgressSink.h"
#include "app/InputFile.h"
#include "db/DbTexts.h"
#include "db/SqlTransaction.h"
#include "masterdata/MasterDataTexts.h"

#include <QSet>
#include <QSqlError>
#include <QSqlQuery>

namespace tekvora::masterdata {

namespace {

/// Characters `from` to `to` of the line, counted from 1 as the list's description counts them, trimmed.
QString columns(const QString &line, int from, int to)
{
    // Columns 106 to 110 become mid(105, 5); both ends are inclusive.
    return line.mid(from - 1, to - from + 1).trimmed();
}

/// Control characters (binary bytes in a damaged file) become blanks, so no name carries them.
QString withoutControls(QString text)
{
    // Every code below 32 is replaced, tabs and line breaks included.
    for (QChar &c : text)
        if (c.unicode() < 32)
            c = u' ';
    return text;
}

} // namespace

std::optional<Bank> bankOfLine(const QString &line)
{
    // A line is taken only if it has exactly the record length and the ninth character (index 8)
    // is '1'.
    if (line.size() != kBankLineLength || line.at(8) != u'1')
        return std::nullopt;
    const QString code = line.left(8);
    bool isNumber = false;
    // The trimmed code must parse as a nonzero number. The stored code keeps the untrimmed first
    // eight characters.
    const qlonglong number = code.trimmed().toLongLong(&isNumber);
    if (!isNumber || number == 0)
        return std::nullopt;
    // The name is built as columns 140–166, then ", ", then 106–110, a space, and 111–139. With
    // those parts "A", "B", "C" the result is "A, B C", which is then cut to kBankNameLength.
    const QString name =
        columns(line, 140, 166) + QStringLiteral(", ") + columns(line, 106, 110) + u' ' + columns(line, 111, 139);
    return Bank{withoutControls(name.left(kBankNameLength)), withoutControls(code)};
}

app::Result<QList<Bank>> readBankList(const QString &path, app::ProgressSink &progress)
{
    const app::Result<QStringList> lines = app::readInputLines(path, {texts::bankFileNoun, kLargestBankFile});
    if (!lines)
        return lines.error();
    // Only the first line's length is checked for the whole file. Later lines of another length
    // are skipped one by one in bankOfLine.
    if (lines.value().isEmpty() || lines.value().first().size() != kBankLineLength)
        return app::failure(texts::invalidBankFile);
    QList<Bank> banks;
    QSet<QString> names;
    for (const QString &line : lines.value()) {
        const std::optional<Bank> bank = bankOfLine(line);
        // Repeats are detected by case-folded name, and the first occurrence wins. Two entries
        // with one code but different names are both kept.
        if (!bank || names.contains(bank->name.toCaseFolded()))
            continue;
        names.insert(bank->name.toCaseFolded());
        banks.append(*bank);
        // Progress counts kept banks, not lines read.
        progress.setValue(banks.size());
    }
    return banks;
}

app::Result<int> replaceBanks(const QList<Bank> &banks, QSqlDatabase db)
{
    // An empty list fails before the delete, so the table keeps its old rows.
    if (banks.isEmpty())
        return app::failure(texts::noRecordsFound);
    db::SqlTransaction transaction(db);
    if (const app::Result<> &begun = transaction.begun(); !begun)
        return app::failure(texts::notSaved.arg(begun.errorText()));
    QSqlQuery query(db);
    // The delete and all inserts share one transaction, so a failed insert returns before anything
    // is committed.
    if (!query.exec(QStringLiteral("DELETE FROM \"Banken\"")))
        return app::failure(texts::notSaved.arg(query.lastError().text()));
    query.prepare(QStringLiteral("INSERT INTO \"Banken\" (\"BankName\", \"BankBLZ\") VALUES (?, ?)"));
    for (const Bank &bank : banks) {
        query.addBindValue(bank.name);
        query.addBindValue(bank.code);
        if (!query.exec())
            return app::failure(texts::notSaved.arg(query.lastError().text()));
    }
    if (const app::Result<> committed = transaction.commit(); !committed)
        return app::failure(texts::notSaved.arg(committed.errorText()));
    // The result is the number of rows inserted, which equals the list's size.
    return int(banks.size());
}

app::Result<int> importBankList(const QString &path, QSqlDatabase db, app::ProgressSink &progress)
{
    const app::Result<QList<Bank>> banks = readBankList(path, progress);
    if (!banks)
        return banks.error();
    return replaceBanks(banks.value(), db);
}

QList<Bank> readBanks(QSqlDatabase db)
{
    QList<Bank> banks;
    QSqlQuery query(db);
    query.setForwardOnly(true);
    // Rows are ordered by name ignoring case, then by code. A failing query yields an empty list
    // and no error.
    if (!query.exec(QStringLiteral("SELECT \"BankName\", \"BankBLZ\" FROM \"Banken\" "
                                   "ORDER BY \"BankName\" COLLATE NOCASE, \"BankBLZ\"")))
        return banks;
    while (query.next())
        banks.append({query.value(0).toString(), query.value(1).toString()});
    return banks;
}

app::Result<> setBankField(qint64 rowId, const QString &field, const QString &value, QSqlDatabase db)
{
    // The caller's field text only chooses between the two fixed column names; it never enters the
    // statement itself.
    const bool isName = field.compare(QLatin1String("BankName"), Qt::CaseInsensitive) == 0;
    const bool isCode = field.compare(QLatin1String("BankBLZ"), Qt::CaseInsensitive) == 0;
    if (!isName && !isCode)
        return app::failure(texts::notSaved.arg(field));
    // The code limit of 8 matches the eight characters bankOfLine takes for a code.
    const int size = isName ? kBankNameLength : 8;
    if (value.size() > size)
        return app::failure(db::texts::textTooLong.arg(field).arg(size));
    QSqlQuery query(db);
    query.prepare(QStringLiteral("UPDATE \"Banken\" SET \"%1\" = ? WHERE rowid = ?")
                      .arg(isName ? QStringLiteral("BankName") : QStringLiteral("BankBLZ")));
    query.addBindValue(value);
    query.addBindValue(rowId);
    if (!query.exec())
        return app::failure(texts::notSaved.arg(query.lastError().text()));
    return {};
}

app::Result<qint64> appendBank(QSqlDatabase db)
{
    QSqlQuery query(db);
    // An empty row is inserted, and its rowid is returned for later setBankField and deleteBank
    // calls.
    if (!query.exec(QStringLiteral("INSERT INTO \"Banken\" (\"BankName\", \"BankBLZ\") VALUES ('', '')")))
        return app::failure(texts::notSaved.arg(query.lastError().text()));
    return query.lastInsertId().toLongLong();
}

app::Result<> deleteBank(qint64 rowId, QSqlDatabase db)
{
    QSqlQuery query(db);
    query.prepare(QStringLiteral("DELETE FROM \"Banken\" WHERE rowid = ?"));
    query.addBindValue(rowId);
    // A rowid with no row still returns success, since the number of affected rows is not checked.
    if (!query.exec())
        return app::failure(texts::notDeleted.arg(query.lastError().text()));
    return {};
}

} // namespace tekvora::masterdata
