#include "app/Conversions.h"
#include "app/TextFile.h"
#include "db/CdfLine.h"
#include "db/ValueText.h"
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
    explicit FixedWidthWriter(const QString &path) : m_path(path), m_file(path) {}

    app::Result<> begin(const QList<db::FieldDef> &columns) override
    {
        m_columns = fixedColumns(columns);
        return m_file.open();
    }

    app::Result<> writeRow(const QSqlRecord &row) override
    {
        QString line;
        for (const FixedColumn &column : m_columns) {
            const QVariant value = row.value(column.field);
            const QString text = column.type == db::FieldType::Bool ? app::yesNoLetter(value.toBool())
                                                                    : db::valueText(value, column.type);
            line += fixedField(text, column);
        }
        line += QLatin1String("\r\n");
        m_file.write(app::encodeWindows1252(line));
        return {};
    }

    app::Result<> finish() override
    {
        if (app::Result<> written = m_file.commit(); !written)
            return written;
        const QString description = fixedDescriptionPath(m_path);
        if (!app::writeTextLines(description, fixedDescription(m_columns)))
            return app::failure(texts::exportNotWritten(description, QString()));
        return {};
    }

private:
    QString m_path;
    ExportFile m_file;
    QList<FixedColumn> m_columns;
};

} // namespace

std::unique_ptr<ExportWriter> makeFixedWidthWriter(const QString &path)
{
    return std::make_unique<FixedWidthWriter>(path);
}

} // namespace tekvora::imex
