#pragma once

#include "app/ProgressSink.h"

#include <QList>
#include <QString>

namespace tekvora::ftp {

/// One row of the transfer list: "Dateiname", "Kommentar", "Wahl".
struct TransferRow
{
    QString name;
    QString comment;
    QString choice;    ///< "Ja", "Nein", then "senden.."/"empf..." and "OK"/"ERR"
    qint64 size = 0;   ///< the size the server listed (downloads)
    QString localPath; ///< the archive to send (uploads)
};

/// What a transfer run shows: the protocol lines (setText), the progress of the file being moved
/// (setRange/setValue), the status line, the text above the list, the rows and which buttons work.
/// cancelRequested is the Abort button; it is polled while files move, also from a worker thread,
/// and so are setRange, setValue and setText: a window's view must take those from any thread.
class TransferView : public app::ProgressSink
{
public:
    virtual void clearProtocol() {}
    virtual void setStatus(const QString &text) { Q_UNUSED(text) }
    virtual void setHeading(const QString &text) { Q_UNUSED(text) }
    virtual void showRows(const QList<TransferRow> &rows) { Q_UNUSED(rows) }
    virtual void setChoice(int row, const QString &choice)
    {
        Q_UNUSED(row)
        Q_UNUSED(choice)
    }
    virtual void selectRow(int row) { Q_UNUSED(row) }
    /// While connecting Abort does not work; while a run moves files it does.
    virtual void setAbortEnabled(bool enabled) { Q_UNUSED(enabled) }
    /// A run starts: Start is disabled and an earlier abort request is forgotten.
    virtual void runStarted() {}
    /// A run ended: Start works again, as a Close button when `closes`.
    virtual void runEnded(bool closes) { Q_UNUSED(closes) }
};

} // namespace tekvora::ftp
