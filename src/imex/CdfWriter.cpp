#include "db/CdfLine.h"
#include "imex/ExportFile.h"
#include "imex/ExportWriter.h"

namespace tekvora::imex {

namespace {

/// One line per row in the program's one CDF line form, Windows-1252 with CR LF, no header.
class CdfWriter : public ExportWriter
{
public:
    explicit CdfWriter(const QString &path) : m_file(path) {}

    app::Result<> begin(const QList<db::FieldDef> &columns) override
    {
        for (const db::FieldDef &column : columns)
            m_types.append(column.type);
        return m_file.open();
    }

    app::Result<> writeRow(const db::StoredRow &row) override
    {
        m_line.resize(0);
        db::appendCdfLine(m_line, row, m_types);
        m_line += QLatin1String("\r\n");
        m_file.writeText(m_line);
        return {};
    }

    app::Result<> finish() override { return m_file.commit(); }

private:
    ExportFile m_file;
    QList<db::FieldType> m_types;
    QString m_line; ///< kept, so a row needs no new buffer
};

} // namespace

std::unique_ptr<ExportWriter> makeCdfWriter(const QString &path)
{
    return std::make_unique<CdfWriter>(path);
}

} // namespace tekvora::imex
