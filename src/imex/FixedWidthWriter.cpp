/*
 * Writes the fixed-width export. begin works out the layout, and each writeRow builds one line by
 * appending each column's export text and fitting it in place. finish commits the data file first
 * and only then writes the description file beside it.
 */
#include "app/TextFile.h"
#include "db/CdfLine.h"
#include "imex/ExportFile.h"
#include "imex/ExportWriter.h"
#include "imex/FixedWidthLayout.h"
#include "imex/ImexTexts.h"

namespace tekvora::imex {

namespace {

/// Every field padded or cut to its column, Windows-1252 with CR LF, and the columns described beside it.
class FixedWidthWriter : public ExportWriter
{
public:
    // finish needs the path again to place the description file.
    explicit FixedWidthWriter(const QString &path) : m_path(path), m_file(path) {}

    app::Result<> begin(const QList<db::FieldDef> &columns) override
    {
        m_columns = fixedColumns(columns);
        return m_file.open();
    }

    app::Result<> writeRow(const db::StoredRow &row) override
    {
        m_line.resize(0);
        for (const FixedColumn &column : m_columns) {
            // The value's start is recorded before the append, so fitFixedField can pad or cut
            // exactly that value.
            const qsizetype start = m_line.size();
            db::appendExportText(m_line, row, column.field, column.type);
            fitFixedField(m_line, start, column);
        }
        m_line += QLatin1String("\r\n");
        m_file.writeText(m_line);
        return {};
    }

    app::Result<> finish() override
    {
        // If the data file cannot be committed, its error is returned and no description is
        // written.
        if (app::Result<> written = m_file.commit(); !written)
            return written;
        const QString description = fixedDescriptionPath(m_path);
        // writeTextLines gives no reason for a failure, so the message gets an empty reason.
        if (!app::writeTextLines(description, fixedDescription(m_columns)))
            return app::failure(texts::exportNotWritten(description, QString()));
        return {};
    }

private:
    QString m_path;
    ExportFile m_file;
    QList<FixedColumn> m_columns;
    QString m_line; ///< kept, so a row needs no new buffer
};

} // namespace

std::unique_ptr<ExportWriter> makeFixedWidthWriter(const QString &path)
{
    return std::make_unique<FixedWidthWriter>(path);
}

} // namespace tekvora::imex
