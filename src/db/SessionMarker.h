#pragma once

#include <QList>
#include <QString>

namespace tekvora::db {

/// Marks this process as attached to a data directory for as long as it lives: a small file in the
/// directory, holding the user's name, held under an exclusive lock. The operating system drops the lock when the
/// process ends, however it ends, so a crashed copy no longer counts.
class SessionMarker
{
public:
    explicit SessionMarker(const QString &dataDir);
    ~SessionMarker();
    SessionMarker(const SessionMarker &) = delete;
    SessionMarker &operator=(const SessionMarker &) = delete;

    bool isHeld() const { return m_fd >= 0; }

private:
    QString m_path;
    int m_fd = -1;
};

/// A running copy attached to a data directory: who started it and its session (process) number.
struct ConnectedSession
{
    QString userName;
    qint64 session = 0;
};

/// The running copies attached to the data directory (this one included), by session number.
QList<ConnectedSession> connectedSessions(const QString &dataDir);

/// The number of running copies attached to the data directory (this one included); marks of ended
/// copies are removed on the way.
int connectedUsers(const QString &dataDir);

/// The number of other running copies attached to the data directory, whether or not this one is.
int otherConnectedUsers(const QString &dataDir);

} // namespace tekvora::db
