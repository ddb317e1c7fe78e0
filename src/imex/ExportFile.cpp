/*
 * Converts text from writeText into Windows-1252 bytes in a buffer and writes them to a QSaveFile
 * in blocks of about 1 MiB. Calls go open, any number of writeText, then commit. A failed block
 * write during writeText is only recorded, and commit reports it and then leaves the save file
 * uncommitted.
 */
#include "imex/ExportFile.h"

#include "app/TextFile.h"
#include "imex/ImexTexts.h"

namespace tekvora::imex {

namespace {

constexpr qsizetype kBlockSize = 1 << 20;

} // namespace

ExportFile::ExportFile(const QString &path) : m_file(path) {}

app::Result<> ExportFile::open()
{
    if (!m_file.open(QIODevice::WriteOnly))
        return app::failure(texts::exportNotWritten(m_file.fileName(), m_file.errorString()));
    // One writeText can go past the threshold before a flush, so the buffer reserves a block plus
    // some slack.
    m_buffer.reserve(kBlockSize + 4096);
    return {};
}

void ExportFile::writeText(QStringView text)
{
    app::appendWindows1252(m_buffer, text);
    // writeText returns nothing, so a failed flush is kept in m_failed until commit.
    if (m_buffer.size() >= kBlockSize && !flush())
        m_failed = true;
}

app::Result<> ExportFile::flush()
{
    if (!m_buffer.isEmpty() && m_file.write(m_buffer) != m_buffer.size())
        return app::failure(texts::exportNotWritten(m_file.fileName(), m_file.errorString()));
    m_buffer.clear();
    return {};
}

app::Result<> ExportFile::commit()
{
    // Once a write has failed, commit neither flushes nor commits the save file.
    if (m_failed || !flush() || !m_file.commit())
        return app::failure(texts::exportNotWritten(m_file.fileName(), m_file.errorString()));
    return {};
}

} // namespace tekvora::imex
