#pragma once

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QList>

namespace tekvora::demo {

struct DemoCatalog;

/// One barcode as a crew's scanner stores it.
struct DemoScan
{
    QDateTime time;
    QByteArray barcode; ///< "ON1001", "MA101", "TN3", "MD1000"
};

/// The scans of one shift of a crew on `day`, as the crew scans them: the first site, the badges (unless the
/// scanner is bound), an activity card at every change of work, the next site after a short drive, and
/// "MD1000" at the end. Drawn from `seed`, the crew, the shift and the day alone, so it is the same every
/// time. Now and then a member is absent, leaves early ("TN-2001") or changes to another site ("TN-2002"),
/// one member takes over a separate task, or a crew that scans out forgets to. Empty when nothing is due.
QList<DemoScan> shiftScans(const DemoCatalog &catalog, int crew, int shift, const QDate &day, quint64 seed);

/// How many seconds a crew's scanner clock runs ahead in the calendar week of `monday`: now and then (about one
/// week in twelve) a scanner's clock was set wrong, by 6 to 12 minutes, and its scans carry the wrong times until
/// the next read sets it right; 0 otherwise.
int scannerClockAhead(int crew, const QDate &monday, quint64 seed);

/// Every scan of a crew from `first` to `last` (shifts by the day they start), in time order, since a crew's
/// shifts never overlap. The live
/// crew's live shift on `liveDay` is left out: its scans went to the emulated scanner instead.
QList<DemoScan> crewScans(const DemoCatalog &catalog, int crew, const QDate &first, const QDate &last, quint64 seed,
                          const QDate &liveDay = {});

} // namespace tekvora::demo
