#pragma once

#include "app/Result.h"

#include <QByteArray>
#include <QSaveFile>

namespace tekvora::imex {

/// An export file written through a buffer and put in place only by commit, so a failed export leaves an
/// existing file as it was.
class ExportFile
{
public:
    explicit ExportFile(const QString &path);

    app::Result<> open();
    /// Appends the text in Windows-1252 (characters it cannot hold become "?"); it reaches the disk in large
    /// blocks.
    void writeText(QStringView text);
    app::Result<> commit();

private:
    app::Result<> flush();

    QSaveFile m_file;
    QByteArray m_buffer;
    bool m_failed = false;
};

} // namespace tekvora::imex
