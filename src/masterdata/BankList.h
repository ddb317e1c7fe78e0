#pragma once

#include "app/Result.h"

#include <QList>
#include <QSqlDatabase>
#include <QString>

#include <optional>

namespace tekvora::app {
class ProgressSink;
}

namespace tekvora::masterdata {

/// A row of the bank table ("Banken"): name and German bank code.
struct Bank
{
    QString name;
    QString code;

    bool operator==(const Bank &) const = default;
};

/// Every line of the Bundesbank's bank code list (PC format) has this many characters.
inline constexpr int kBankLineLength = 188;
/// The largest list file read: the Bundesbank's has some 20,000 lines, under 4 MB.
inline constexpr qint64 kLargestBankFile = 64 * 1024 * 1024;
/// The most characters of a bank name the table keeps.
inline constexpr int kBankNameLength = 40;

/// The bank a line of the list names, or nullopt for a line the import passes over: one of another
/// length, one whose 9th character is not "1" (a branch that is no main office) or one whose code
/// (characters 1 to 8) is no number other than 0. The name is "short name, postcode place", cut to 40.
std::optional<Bank> bankOfLine(const QString &line);

/// Reads the whole list: its first line must have 188 characters, else "Keine gültige Importdatei!";
/// banks come in file order, each name once with the first code found for it; the count of banks
/// taken so far goes to `progress` as it grows.
app::Result<QList<Bank>> readBankList(const QString &path, app::ProgressSink &progress);

/// Replaces the bank table by `banks` in one transaction; with no banks ("Es wurden keine Datensätze
/// gefunden!") or a failing store the old list stays. The number of banks stored.
app::Result<int> replaceBanks(const QList<Bank> &banks, QSqlDatabase db);

/// Reads the list and replaces the bank table by it; the old list stays on every failure.
app::Result<int> importBankList(const QString &path, QSqlDatabase db, app::ProgressSink &progress);

/// The banks of the table, ordered by name, for the choice of a bank.
QList<Bank> readBanks(QSqlDatabase db);

// The bank window edits the table in place; its rows have no key of their own, so they go by "rowid".

/// Sets `field` ("BankName" or "BankBLZ") of a bank; a text longer than the field is refused.
app::Result<> setBankField(qint64 rowId, const QString &field, const QString &value, QSqlDatabase db);
/// Adds an empty bank; its rowid.
app::Result<qint64> appendBank(QSqlDatabase db);
app::Result<> deleteBank(qint64 rowId, QSqlDatabase db);

} // namespace tekvora::masterdata
