/*
 * Describes the Scanimp grid for the generic db::SqlGridModel: the columns with their display
 * kinds and editable flags, one field fetched without a column of its own, and a cell background.
 * scanImpBackground reads SC_EntryType for every row, which is why scanImpExtraFields lists it
 * alongside the visible columns.
 */
#include "posting/ui/ScanImpGrid.h"

#include "db/ui/SqlGridModel.h"
#include "posting/PostingTexts.h"
#include "posting/RawScanRecord.h"
#include "posting/ScanCheck.h"
#include "posting/ScanStorage.h"

#include <QBrush>
#include <QColor>

namespace tekvora::posting {

namespace {

QString calcModeText(const QVariant &stored)
{
    // Any non-zero stored mode shows as "Calc".
    return stored.toInt() == 0 ? QStringLiteral("Scan") : QStringLiteral("Calc");
}

QString stateText(const QVariant &stored)
{
    return scanStateText(stored.toInt());
}

QColor entryTypeColour(int entryType)
{
    // Entry types other than 0, 1 and 3 all share the default colour.
    switch (entryType) {
    case 0:
        return Qt::white;
    case 1:
        return QColor(0xCB, 0xFF, 0x97);
    case 3:
        return QColor(0xE9, 0xE9, 0xE9);
    default:
        return QColor(0xFA, 0xF8, 0x9C);
    }
}

} // namespace

db::GridColumns scanImpColumns()
{
    return {
        {.field = QStringLiteral("SC_TourDate"), .title = texts::columnTourDate, .display = db::GridDisplay::Date},
        {.field = QStringLiteral("SC_ObjID"), .title = texts::columnSiteId},
        {.field = QStringLiteral("SC_ObjNr"), .title = texts::columnSiteNumber},
        {.field = QStringLiteral("SC_PersNr"), .title = texts::columnStaffNumber},
        {.field = QStringLiteral("SC_JobID"), .title = texts::columnJobId},
        {.field = QStringLiteral("SC_TaetigNr"), .title = texts::columnActivity, .editable = true},
        {.field = QStringLiteral("SC_StartTime"),
         .title = texts::columnStart,
         .display = db::GridDisplay::DateTime,
         .editable = true},
        {.field = QStringLiteral("SC_EndTime"),
         .title = texts::columnEnd,
         .display = db::GridDisplay::DateTime,
         .editable = true},
        {.field = QStringLiteral("SC_Dauer"),
         .title = texts::columnDuration,
         .display = db::GridDisplay::Hours,
         .editable = true},
        {.field = QStringLiteral("SC_CalcMode"), .title = texts::columnMode, .valueText = calcModeText},
        {.field = QStringLiteral("SC_State"), .title = texts::columnState, .valueText = stateText},
        {.field = QStringLiteral("SC_ScannerID"), .title = texts::columnScannerId},
    };
}

QStringList scanImpExtraFields()
{
    return {QStringLiteral("SC_EntryType")};
}

QVariant scanImpBackground(const db::SqlGridModel &model, int row, int column)
{
    // A column index outside the list gives a default column with an empty field. That matches
    // none of the checks below and takes the entry-type colour.
    const QString field = model.columns().value(column).field;
    const QVariant value = model.fieldValue(row, field);
    const QColor red(0xFF, 0x00, 0x00);
    // Blue marks a site change; every other activity number stays white.
    if (field == QLatin1String("SC_TaetigNr"))
        return QBrush(value.toInt() == kActivitySiteChange ? QColor(0x00, 0x00, 0xFF) : QColor(Qt::white));
    if (field == QLatin1String("SC_StartTime") || field == QLatin1String("SC_EndTime"))
        return QBrush(scanMinuteFromStorage(value) == 0 ? red : QColor(Qt::white));
    if (field == QLatin1String("SC_Dauer"))
        return QBrush(value.toDouble() == 0.0 ? red : QColor(Qt::white));
    // All columns without a rule of their own take the colour of the row's SC_EntryType.
    return QBrush(entryTypeColour(model.fieldValue(row, QStringLiteral("SC_EntryType")).toInt()));
}

} // namespace tekvora::posting
