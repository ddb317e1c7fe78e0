#include "db/SessionMarker.h"

#include "platform/AccountName.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QUuid>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace tekvora::db {

namespace {

const QString kPrefix = QStringLiteral(".tekvora-session-");
const QString kSuffix = QStringLiteral(".lock");

} // namespace

SessionMarker::SessionMarker(const QString &dataDir)
{
    const QDir dir(dataDir);
    const QString unique = QString::number(QCoreApplication::applicationPid()) + u'-'
                           + QUuid::createUuid().toString(QUuid::Id128).left(12);
    // Locked under a name the counter ignores, then renamed: it never sees an unlocked fresh mark.
    const QString temporary = dir.filePath(QStringLiteral(".tekvora-new-") + unique);
    m_path = dir.filePath(kPrefix + unique + kSuffix);
    const QByteArray native = QFile::encodeName(temporary);
    m_fd = ::open(native.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (m_fd < 0)
        return;
    if (::flock(m_fd, LOCK_EX | LOCK_NB) != 0 || ::rename(native.constData(), QFile::encodeName(m_path)) != 0) {
        ::close(m_fd);
        ::unlink(native.constData());
        m_fd = -1;
        return;
    }
    // Who works here, for the about box's list of connected users; the mark counts without it as well.
    const QByteArray user = platform::accountName().toUtf8().left(63);
    if (::write(m_fd, user.constData(), size_t(user.size())) < 0)
        return;
}

SessionMarker::~SessionMarker()
{
    if (m_fd < 0)
        return;
    ::unlink(QFile::encodeName(m_path).constData());
    ::close(m_fd);
}

namespace {

QString ownMarkPrefix()
{
    return kPrefix + QString::number(QCoreApplication::applicationPid()) + u'-';
}

/// The marks of running copies, with what each holds; marks of ended copies are removed on the way.
QList<ConnectedSession> liveMarks(const QString &dataDir, bool withOwn)
{
    const QDir dir(dataDir);
    QList<ConnectedSession> sessions;
    const QStringList marks = dir.entryList({kPrefix + u'*' + kSuffix}, QDir::Files | QDir::Hidden, QDir::Name);
    for (const QString &name : marks) {
        if (!withOwn && name.startsWith(ownMarkPrefix()))
            continue;
        const QByteArray path = QFile::encodeName(dir.filePath(name));
        const int fd = ::open(path.constData(), O_RDWR | O_CLOEXEC);
        if (fd < 0)
            continue;
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
            ::unlink(path.constData()); // its copy has ended
        } else {
            char user[64] = {};
            const ssize_t read = ::pread(fd, user, sizeof user - 1, 0);
            const QString session = name.mid(kPrefix.size()).section(u'-', 0, 0);
            sessions.append({QString::fromUtf8(user, read > 0 ? read : 0).trimmed(), session.toLongLong()});
        }
        ::close(fd);
    }
    return sessions;
}

} // namespace

QList<ConnectedSession> connectedSessions(const QString &dataDir)
{
    return liveMarks(dataDir, true);
}

int connectedUsers(const QString &dataDir)
{
    return int(liveMarks(dataDir, true).size());
}

int otherConnectedUsers(const QString &dataDir)
{
    return int(liveMarks(dataDir, false).size());
}

} // namespace tekvora::db
