/*
 * Presents the Scandev table for a grid. The binding flag shows as Ja/Nein and is edited as a
 * bool. Stored text dates are shown in German form and edited as QDate, then written back in
 * storage form. Captions come in bold from the register column list, and the last-read column
 * cannot be edited. Rows are sorted by SV_ID, and OnRowChange writes edits when the current row
 * changes. Every override finds the column's field name through fieldOf and leaves other fields
 * and roles to the base model.
 */
#include "scanner/ui/ScannerRegisterModel.h"

#include "scanner/ScannerRegisterColumns.h"

#include <QFont>
#include <QSqlRecord>

namespace tekvora::scanner {

namespace {
// Storage formats of the date columns as text; a stored value that does not match parses to an
// invalid date, which displays as an empty string.
const QString kDateStorage = QStringLiteral("yyyy-MM-dd");
const QString kDateTimeStorage = QStringLiteral("yyyy-MM-dd hh:mm:ss");
} // namespace

ScannerRegisterModel::ScannerRegisterModel(QSqlDatabase db, QObject *parent) : QSqlTableModel(parent, db)
{
    setTable(QStringLiteral("Scandev"));
    setEditStrategy(QSqlTableModel::OnRowChange);
    setSort(fieldIndex(QStringLiteral("SV_ID")), Qt::AscendingOrder);
}

QString ScannerRegisterModel::fieldOf(int column) const
{
    return record().fieldName(column);
}

QVariant ScannerRegisterModel::data(const QModelIndex &index, int role) const
{
    const QString field = fieldOf(index.column());
    // The raw stored value is read once with EditRole, because the display forms below are derived
    // from it rather than from the base display text.
    const QVariant value = QSqlTableModel::data(index, Qt::EditRole);
    if (field == QLatin1String("SV_Bindung")) {
        // Any value that converts to true shows "Ja", for example a stored 1; a stored 0 shows
        // "Nein".
        if (role == Qt::DisplayRole)
            return value.toBool() ? QStringLiteral("Ja") : QStringLiteral("Nein");
        if (role == Qt::TextAlignmentRole)
            return int(Qt::AlignCenter);
        if (role == Qt::EditRole)
            return value.toBool();
    }
    if (role == Qt::DisplayRole && field == QLatin1String("SV_ErhaltenAm"))
        return QDate::fromString(value.toString(), kDateStorage).toString(QStringLiteral("dd.MM.yyyy"));
    if (role == Qt::DisplayRole && field == QLatin1String("SV_Zuletztgelesen"))
        return QDateTime::fromString(value.toString(), kDateTimeStorage).toString(QStringLiteral("dd.MM.yyyy hh:mm"));
    // Editors get a real QDate, and setData turns it back into storage text.
    if (role == Qt::EditRole && field == QLatin1String("SV_ErhaltenAm"))
        return QDate::fromString(value.toString(), kDateStorage);
    return QSqlTableModel::data(index, role);
}

bool ScannerRegisterModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    const QString field = fieldOf(index.column());
    // Booleans are stored as 1 or 0.
    if (role == Qt::EditRole && field == QLatin1String("SV_Bindung"))
        return QSqlTableModel::setData(index, value.toBool() ? 1 : 0, role);
    if (role == Qt::EditRole && field == QLatin1String("SV_ErhaltenAm")) {
        const QDate date = value.toDate();
        // An invalid or empty date is stored as null, not as empty text.
        return QSqlTableModel::setData(index, date.isValid() ? QVariant(date.toString(kDateStorage)) : QVariant(),
                                       role);
    }
    return QSqlTableModel::setData(index, value, role);
}

QVariant ScannerRegisterModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal) {
        const QString field = fieldOf(section);
        // The caption comes from the first register column whose field matches. A field not in the
        // list falls through to the base header, which is the raw field name.
        if (role == Qt::DisplayRole)
            for (const RegisterColumn &column : registerColumns())
                if (column.field == field)
                    return column.caption;
        if (role == Qt::FontRole) {
            QFont bold;
            bold.setBold(true);
            return bold;
        }
    }
    return QSqlTableModel::headerData(section, orientation, role);
}

Qt::ItemFlags ScannerRegisterModel::flags(const QModelIndex &index) const
{
    const Qt::ItemFlags base = QSqlTableModel::flags(index);
    // Only the editable flag is removed, so the column can still be selected.
    return fieldOf(index.column()) == QLatin1String("SV_Zuletztgelesen") ? base & ~Qt::ItemIsEditable : base;
}

} // namespace tekvora::scanner
