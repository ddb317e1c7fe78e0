#include "db/ValueText.h"
#include "imex/ExportWriter.h"
#include "imex/ImexTexts.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTime>

#include <xlsxwriter.h>

#include <cstdio>

namespace tekvora::imex {

namespace {

constexpr int kLongestCellText = 32767;
constexpr lxw_row_t kLastRow = LXW_ROW_MAX - 1;

/// A workbook with one sheet, written in libxlsxwriter's constant-memory mode: rows go to disk as they come,
/// so a result of any length needs little memory. Written under a temporary name and renamed at the end.
class XlsxWriter : public ExportWriter
{
public:
    explicit XlsxWriter(const QString &path)
        : m_path(path),
          m_partPath(QFileInfo(path).dir().filePath(QStringLiteral(".") + QFileInfo(path).fileName()
                                                    + QStringLiteral(".part")))
    {
    }

    ~XlsxWriter() override
    {
        if (m_workbook) {
            workbook_close(m_workbook);
            QFile::remove(m_partPath);
        }
    }

    app::Result<> begin(const QList<db::FieldDef> &columns) override
    {
        lxw_workbook_options options{};
        options.constant_memory = LXW_TRUE;
        options.use_zip64 = LXW_TRUE;
        m_workbook = workbook_new_opt(QFile::encodeName(m_partPath).constData(), &options);
        m_sheet = m_workbook ? workbook_add_worksheet(m_workbook, "Tabelle1") : nullptr;
        if (!m_sheet)
            return app::failure(texts::exportNotWritten(m_path, QString()));
        m_bold = workbook_add_format(m_workbook);
        format_set_bold(m_bold);
        m_date = numberFormat("dd.mm.yyyy");
        m_dateTime = numberFormat("dd.mm.yyyy hh:mm");
        m_time = numberFormat("hh:mm");
        m_money = numberFormat("#,##0.00");
        m_columns = columns;
        m_widths.fill(0, columns.size());
        for (int col = 0; col < columns.size(); ++col) {
            worksheet_write_string(m_sheet, 0, lxw_col_t(col), columns[col].name.toUtf8().constData(), m_bold);
            fit(col, int(columns[col].name.size()));
        }
        worksheet_freeze_panes(m_sheet, 1, 0);
        return {};
    }

    app::Result<> writeRow(const QSqlRecord &row) override
    {
        if (m_row == kLastRow)
            return app::failure(texts::tooManyRowsForExcel);
        ++m_row;
        for (int col = 0; col < m_columns.size(); ++col)
            writeCell(col, row.value(col));
        return {};
    }

    app::Result<> finish() override
    {
        for (int col = 0; col < m_widths.size(); ++col)
            worksheet_set_column(m_sheet, lxw_col_t(col), lxw_col_t(col), std::clamp(m_widths[col] + 2, 8, 60),
                                 nullptr);
        const lxw_error closed = workbook_close(m_workbook);
        m_workbook = nullptr;
        if (closed != LXW_NO_ERROR) {
            QFile::remove(m_partPath);
            return app::failure(texts::exportNotWritten(m_path, QString::fromUtf8(lxw_strerror(closed))));
        }
        if (std::rename(QFile::encodeName(m_partPath).constData(), QFile::encodeName(m_path).constData()) != 0) {
            QFile::remove(m_partPath);
            return app::failure(texts::exportNotWritten(m_path, QString::fromLocal8Bit(std::strerror(errno))));
        }
        return {};
    }

private:
    lxw_format *numberFormat(const char *format)
    {
        lxw_format *f = workbook_add_format(m_workbook);
        format_set_num_format(f, format);
        return f;
    }

    void fit(int col, int characters) { m_widths[col] = std::max(m_widths[col], characters); }

    void writeText(int col, const QString &text)
    {
        const QString cell = text.left(kLongestCellText);
        worksheet_write_string(m_sheet, m_row, lxw_col_t(col), cell.toUtf8().constData(), nullptr);
        fit(col, int(std::min<qsizetype>(cell.size(), 60)));
    }

    void writeDate(int col, const QDate &date, const QTime &time, lxw_format *format, int width)
    {
        if (date.year() < 1900) {
            // Excel has no dates before 1900: the text says what the store holds.
            writeText(col, db::valueText(time.isValid() ? QVariant(QDateTime(date, time)) : QVariant(date),
                                         m_columns[col].type));
            return;
        }
        lxw_datetime when{date.year(), date.month(), date.day(), time.hour(), time.minute(), double(time.second())};
        worksheet_write_datetime(m_sheet, m_row, lxw_col_t(col), &when, format);
        fit(col, width);
    }

    void writeCell(int col, const QVariant &value)
    {
        if (value.isNull())
            return;
        using enum db::FieldType;
        const db::FieldType type = m_columns[col].type;
        switch (type) {
        case Int32:
        case Int16:
        case Float:
        case Money:
            worksheet_write_number(m_sheet, m_row, lxw_col_t(col), value.toDouble(), type == Money ? m_money : nullptr);
            fit(col, int(db::valueText(value, type).size()));
            return;
        case Bool:
            writeText(col, value.toBool() ? QStringLiteral("J") : QStringLiteral("N"));
            return;
        case Date:
            if (value.toDate().isValid())
                writeDate(col, value.toDate(), QTime(0, 0), m_date, 10);
            return;
        case DateTime:
            if (value.toDateTime().isValid())
                writeDate(col, value.toDateTime().date(), value.toDateTime().time(), m_dateTime, 16);
            return;
        case Time:
            if (const QTime time = value.toTime(); time.isValid()) {
                worksheet_write_number(m_sheet, m_row, lxw_col_t(col), time.msecsSinceStartOfDay() / 86400000.0,
                                       m_time);
                fit(col, 5);
            }
            return;
        case Graphic:
            return;
        case String:
        case Memo:
        case FormattedMemo:
            writeText(col, value.toString());
            return;
        }
    }

    QString m_path;
    QString m_partPath;
    lxw_workbook *m_workbook = nullptr;
    lxw_worksheet *m_sheet = nullptr;
    lxw_format *m_bold = nullptr;
    lxw_format *m_date = nullptr;
    lxw_format *m_dateTime = nullptr;
    lxw_format *m_time = nullptr;
    lxw_format *m_money = nullptr;
    QList<db::FieldDef> m_columns;
    QList<int> m_widths;
    lxw_row_t m_row = 0;
};

} // namespace

std::unique_ptr<ExportWriter> makeXlsxWriter(const QString &path)
{
    return std::make_unique<XlsxWriter>(path);
}

} // namespace tekvora::imex
