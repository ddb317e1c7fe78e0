#pragma once

#include <QFile>
#include <QString>
#include <QTest>

#include <sys/stat.h>

namespace tekvora::test {

/// Inputs a reader must refuse at once: a device that never ends, a pipe that never answers, and a file
/// beyond the reader's limit.
enum class UnboundedInput { Device, Pipe, Oversized };

/// The rows of a table test over the three inputs, in a column "input".
inline void addUnboundedInputRows()
{
    QTest::addColumn<int>("input");
    QTest::addRow("/dev/zero") << int(UnboundedInput::Device);
    QTest::addRow("FIFO") << int(UnboundedInput::Pipe);
    QTest::addRow("oversized") << int(UnboundedInput::Oversized);
}

/// Puts the input at `path` (a pipe, or a sparse file one byte beyond `limit`, which takes no room on the
/// disk) and gives the path to read: `path`, or /dev/zero.
inline QString placeUnboundedInput(int input, const QString &path, qint64 limit)
{
    switch (UnboundedInput(input)) {
    case UnboundedInput::Device:
        return QStringLiteral("/dev/zero");
    case UnboundedInput::Pipe:
        if (::mkfifo(QFile::encodeName(path).constData(), 0600) != 0)
            qFatal("mkfifo failed");
        return path;
    case UnboundedInput::Oversized: {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || !file.resize(limit + 1))
            qFatal("sparse file not made");
        return path;
    }
    }
    return path;
}

/// What the refusal of the input placed at `path` says about it.
inline QString refusalOf(int input, const QString &path)
{
    return UnboundedInput(input) == UnboundedInput::Oversized ? path + QStringLiteral(" ist zu groß")
                                                              : path + QStringLiteral(" ist keine gewöhnliche Datei");
}

} // namespace tekvora::test
