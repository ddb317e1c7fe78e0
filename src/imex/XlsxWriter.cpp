/*
 * Writes an export as a single-sheet xlsx workbook through libxlsxwriter, behind the ExportWriter
 * interface. begin must come first: it opens the workbook under a hidden part name, makes the cell
 * formats and writes a bold, frozen header row. writeRow then appends rows in order, as
 * constant-memory mode requires. finish sets the tracked column widths, closes the workbook and
 * renames it to the target; a writer destroyed before that closes and deletes the part file.
 */
#include "db/StorageValue.h"
#include "db/ValueText.h"
#include "imex/ExportWriter.h"
#include "imex/ImexTexts.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <xlsxwriter.h>

#include <cstdio>

namespace tekvora::imex {

namespace {

// Excel's limit on the characters in one cell; longer texts are cut.
constexpr int kLongestCellText = 32767;
// The sheet's last 0-based row. Row 0 holds the header, so at most LXW_ROW_MAX - 1 data rows fit.
constexpr lxw_row_t kLastRow = LXW_ROW_MAX - 1;

/// A workbook with one sheet, written in libxlsxwriter's constant-memory mode: rows go to disk as they come,
/// so a result of any length needs little memory. Written under a temporary name and renamed at the end.
class XlsxWriter : public ExportWriter
{
public:
    // The part file sits beside the target with a leading dot, so /x/out.xlsx is written as
    // /x/.out.xlsx.part.
    explicit XlsxWriter(const QString &path)
        : m_path(path),
          m_partPath(QFileInfo(path).dir().filePath(QStringLiteral(".") + QFileInfo(path).fileName()
                                                    + QStringLiteral(".part")))
    {
    }

    ~XlsxWriter() override
    {
        // m_workbook is set only between begin and a finish that reached workbook_close, so this
        // branch runs for an abandoned export.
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
        // This also catches a failed workbook_new_opt. A workbook that has no sheet is closed by
        // the destructor.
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

    app::Result<> writeRow(const db::StoredRow &row) override
    {
        // m_row starts at the header row 0 and grows before each write, so the first data row is
        // 1.
        if (m_row == kLastRow)
            return app::failure(texts::tooManyRowsForExcel);
        ++m_row;
        for (int col = 0; col < m_columns.size(); ++col)
            writeCell(col, row.value(col));
        return {};
    }

    app::Result<> finish() override
    {
        // Each width is the widest text plus 2, kept between 8 and 60: a width of 3 gives 8, and
        // 70 gives 60.
        for (int col = 0; col < m_widths.size(); ++col)
            worksheet_set_column(m_sheet, lxw_col_t(col), lxw_col_t(col), std::clamp(m_widths[col] + 2, 8, 60),
                                 nullptr);
        const lxw_error closed = workbook_close(m_workbook);
        // Cleared at once, so the destructor does not close the workbook a second time.
        m_workbook = nullptr;
        if (closed != LXW_NO_ERROR) {
            QFile::remove(m_partPath);
            return app::failure(texts::exportNotWritten(m_path, QString::fromUtf8(lxw_strerror(closed))));
        }
        // The rename comes only after a successful close, so a failed close leaves the target as
        // it was.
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
        // The width counts at most 60 characters of the cut text.
        const QString cell = text.left(kLongestCellText);
        worksheet_write_string(m_sheet, m_row, lxw_col_t(col), cell.toUtf8().constData(), nullptr);
        fit(col, int(std::min<qsizetype>(cell.size(), 60)));
    }

    /// A stored date, date-time or time ("yyyy-MM-dd hh:mm:ss", "hh:mm:ss") as an Excel date with its format;
    /// text where Excel has no date for it (before 1900) or the text has another shape.
    void writeDateTime(int col, const QString &stored)
    {
        const db::FieldType type = m_columns[col].type;
        const QList<int> parts = numbersIn(stored);
        // For example, "08:30:15" gives 8, 30 and 15, which is 30615 seconds, written as 30615 /
        // 86400, about 0.3543 of a day.
        if (type == db::FieldType::Time && parts.size() >= 2) {
            const double seconds = parts[0] * 3600.0 + parts[1] * 60.0 + (parts.size() > 2 ? parts[2] : 0);
            worksheet_write_number(m_sheet, m_row, lxw_col_t(col), seconds / 86400.0, m_time);
            fit(col, 5);
            return;
        }
        // Years outside 1900 to 9999, and values with fewer than three numbers, fall through to
        // text.
        if (type != db::FieldType::Time && parts.size() >= 3 && parts[0] >= 1900 && parts[0] <= 9999) {
            // Missing time parts read as 0 through value(), so a date alone is midnight.
            lxw_datetime when{parts[0], parts[1], parts[2], parts.value(3), parts.value(4), double(parts.value(5))};
            const bool withTime = type == db::FieldType::DateTime;
            worksheet_write_datetime(m_sheet, m_row, lxw_col_t(col), &when, withTime ? m_dateTime : m_date);
            fit(col, withTime ? 16 : 10);
            return;
        }
        writeText(col, db::valueText(stored, type));
    }

    /// The runs of digits in the text, as numbers.
    static QList<int> numbersIn(const QString &text)
    {
        QList<int> numbers;
        // -1 means no digit has been read yet. Any non-digit ends a run, so signs are dropped.
        int value = -1;
        for (const QChar c : text) {
            if (c.isDigit()) {
                value = (value < 0 ? 0 : value * 10) + c.digitValue();
            } else if (value >= 0) {
                numbers.append(value);
                value = -1;
            }
        }
        if (value >= 0)
            numbers.append(value);
        return numbers;
    }

    /// A stored value into its cell.
    void writeCell(int col, const QVariant &value)
    {
        // A null value leaves the cell empty.
        if (value.isNull())
            return;
        using enum db::FieldType;
        const db::FieldType type = m_columns[col].type;
        switch (type) {
        case Int32:
        case Int16:
        case Float:
        case Money: {
            const QVariant number = db::fromStorage(value, type);
            worksheet_write_number(m_sheet, m_row, lxw_col_t(col), number.toDouble(),
                                   type == Money ? m_money : nullptr);
            // The width is the length of the value's text form, not of the raw number.
            fit(col, int(db::valueText(number, type).size()));
            return;
        }
        case Bool:
            // Booleans go out as the texts J and N, not as Excel booleans.
            writeText(col, value.toBool() ? QStringLiteral("J") : QStringLiteral("N"));
            return;
        case Date:
        case DateTime:
        case Time:
            writeDateTime(col, value.toString());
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
