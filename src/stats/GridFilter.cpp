/*
 * Turns a user's per-column filter input into checked conditions, then into a readable summary and
 * an SQL condition with '?' placeholders. makeFilterCondition parses the typed text by column kind
 * and stores the value to bind in low, and for dates and times also the exclusive end of the span
 * in high. GridFilter keeps at most one condition per column name. sql() picks an SQL form per
 * column kind and appends the bound values in the same order as its placeholders, so the two stay
 * paired.
 */
#include "stats/GridFilter.h"

#include "app/AppTexts.h"
#include "app/Durations.h"
#include "stats/StatsStorage.h"
#include "stats/StatsTexts.h"

namespace tekvora::stats {

namespace {

QString quoted(const QString &field)
{
    return QLatin1Char('"') + field + QLatin1Char('"');
}

// Text with a time such as 14:30 stands for the minute from 14:30 up to 14:31; a bare day stands
// for its midnight up to the next midnight. simplified() first collapses runs of whitespace, so
// two spaces before the time still parse.
bool parseMoment(const QString &text, QDateTime *low, QDateTime *high)
{
    const QString trimmed = text.simplified();
    const QDateTime minute = QDateTime::fromString(trimmed, QStringLiteral("dd.MM.yyyy hh:mm"));
    if (minute.isValid()) {
        *low = minute;
        *high = minute.addSecs(60);
        return true;
    }
    const QDate day = QDate::fromString(trimmed, QStringLiteral("dd.MM.yyyy"));
    if (!day.isValid())
        return false;
    *low = day.startOfDay();
    *high = day.addDays(1).startOfDay();
    return true;
}

// Contains, like any value not listed, falls through to the return below and gives LIKE.
QString comparison(FilterOperator op)
{
    switch (op) {
    case FilterOperator::Equal:
        return QStringLiteral("=");
    case FilterOperator::NotEqual:
        return QStringLiteral("<>");
    case FilterOperator::Less:
        return QStringLiteral("<");
    case FilterOperator::LessOrEqual:
        return QStringLiteral("<=");
    case FilterOperator::Greater:
        return QStringLiteral(">");
    case FilterOperator::GreaterOrEqual:
        return QStringLiteral(">=");
    case FilterOperator::Contains:
        break;
    }
    return QStringLiteral("LIKE");
}

// A date or minute stands for the span [low, high).
QString momentSql(const QString &field, FilterOperator op)
{
    // Each operator is rewritten against the span so that a whole day or minute counts as one
    // value: "<= day" becomes "before the next day's start", and "> day" becomes "at or after the
    // next day's start". The number and order of '?' here must match what momentValues gives for
    // the same operator.
    switch (op) {
    case FilterOperator::Equal:
        return QStringLiteral("(%1 >= ? AND %1 < ?)").arg(field);
    case FilterOperator::NotEqual:
        return QStringLiteral("(%1 < ? OR %1 >= ?)").arg(field);
    case FilterOperator::Less:
        return QStringLiteral("(%1 < ?)").arg(field);
    case FilterOperator::LessOrEqual:
        return QStringLiteral("(%1 < ?)").arg(field);
    case FilterOperator::Greater:
        return QStringLiteral("(%1 >= ?)").arg(field);
    case FilterOperator::GreaterOrEqual:
    case FilterOperator::Contains:
        break;
    }
    return QStringLiteral("(%1 >= ?)").arg(field);
}

// Gives low and high for the two span tests, high alone for <= and >, and low for <, >= and the
// rest.
QVariantList momentValues(const FilterCondition &c)
{
    switch (c.op) {
    case FilterOperator::Equal:
    case FilterOperator::NotEqual:
        return {c.low, c.high};
    case FilterOperator::LessOrEqual:
    case FilterOperator::Greater:
        return {c.high};
    default:
        return {c.low};
    }
}

// The backslash is doubled first, otherwise the backslashes added before % and _ would be doubled
// again. For example, 50%_ becomes %50\%\_%, which sql() matches as a substring with ESCAPE '\'.
QString likePattern(const QString &text)
{
    QString escaped = text;
    escaped.replace(QLatin1Char('\\'), QLatin1String("\\\\"));
    escaped.replace(QLatin1Char('%'), QLatin1String("\\%"));
    escaped.replace(QLatin1Char('_'), QLatin1String("\\_"));
    return QLatin1Char('%') + escaped + QLatin1Char('%');
}

} // namespace

// The six comparisons are offered for every kind; text columns also get Contains, at the front of
// the list.
QList<FilterOperator> filterOperators(db::GridDisplay kind)
{
    QList<FilterOperator> ops{FilterOperator::Equal,       FilterOperator::NotEqual, FilterOperator::Less,
                              FilterOperator::LessOrEqual, FilterOperator::Greater,  FilterOperator::GreaterOrEqual};
    if (kind == db::GridDisplay::Plain)
        ops.prepend(FilterOperator::Contains);
    return ops;
}

QString filterOperatorText(FilterOperator op)
{
    return op == FilterOperator::Contains ? texts::containsOperator : comparison(op);
}

app::Result<FilterCondition> makeFilterCondition(const db::GridColumn &column, FilterOperator op, const QString &text)
{
    // valueText keeps the trimmed input, which text() shows later; low and high are filled per
    // kind below.
    FilterCondition c{column, op, text.trimmed(), {}, {}};
    if (op == FilterOperator::Contains && column.display != db::GridDisplay::Plain)
        return app::failure(texts::containsOnlyForText);
    switch (column.display) {
    case db::GridDisplay::Integer: {
        bool ok = false;
        // Empty text or a decimal such as 1,5 fails toLongLong and gives the whole-number message.
        const qlonglong number = c.valueText.toLongLong(&ok);
        if (!ok)
            return app::failure(app::texts::enterWholeNumber);
        c.low = number;
        break;
    }
    case db::GridDisplay::Hours: {
        double hours = 0.0;
        if (!app::parseHoursInput(c.valueText, &hours))
            return app::failure(app::texts::enterDuration);
        // low holds what app::hoursToMinutes returns; sql() compares it with the stored hours
        // times 60, rounded.
        c.low = app::hoursToMinutes(hours);
        break;
    }
    case db::GridDisplay::Date:
    case db::GridDisplay::DateTime: {
        QDateTime low, high;
        if (!parseMoment(c.valueText, &low, &high))
            return app::failure(texts::enterDate);
        // Both ends of the span are kept in stored form, and momentValues chooses which to bind.
        c.low = storedDateTime(low);
        c.high = storedDateTime(high);
        break;
    }
    default:
        // Plain text is kept as typed, or as an escaped LIKE pattern for Contains.
        c.low = op == FilterOperator::Contains ? likePattern(c.valueText) : c.valueText;
        break;
    }
    return c;
}

void GridFilter::set(const FilterCondition &condition)
{
    // Removing first keeps one condition per field; the replacement goes to the end, so text() and
    // sql() list it last.
    remove(condition.column.field);
    m_conditions.append(condition);
}

void GridFilter::remove(const QString &field)
{
    m_conditions.removeIf([&](const FilterCondition &c) { return c.column.field == field; });
}

QString GridFilter::text() const
{
    QStringList parts;
    for (const FilterCondition &c : m_conditions) {
        // Plain text values are shown in double quotes, all others as typed, not in their
        // converted form.
        const QString value = c.column.display == db::GridDisplay::Plain
                                  ? QLatin1Char('"') + c.valueText + QLatin1Char('"')
                                  : c.valueText;
        parts << c.column.title + QLatin1Char(' ') + filterOperatorText(c.op) + QLatin1Char(' ') + value;
    }
    return parts.join(QStringLiteral(" und "));
}

QString GridFilter::sql(QVariantList *values) const
{
    QStringList parts;
    // *values is not cleared; values are appended after any already there. Each part is put in
    // parentheses so that the OR of a date "<>" cannot bind across the joining AND.
    for (const FilterCondition &c : m_conditions) {
        const QString field = quoted(c.column.field);
        switch (c.column.display) {
        case db::GridDisplay::Date:
        case db::GridDisplay::DateTime:
            parts << momentSql(field, c.op);
            values->append(momentValues(c));
            break;
        case db::GridDisplay::Hours:
            // Whole minutes, as the grid shows them; stored hours are rarely exact.
            parts << QStringLiteral("(ROUND(%1 * 60) %2 ?)").arg(field, comparison(c.op));
            values->append(c.low);
            break;
        case db::GridDisplay::Integer:
            parts << QStringLiteral("(%1 %2 ?)").arg(field, comparison(c.op));
            values->append(c.low);
            break;
        default:
            parts << (c.op == FilterOperator::Contains ? QStringLiteral("(%1 LIKE ? ESCAPE '\\')").arg(field)
                                                       : QStringLiteral("(%1 %2 ?)").arg(field, comparison(c.op)));
            values->append(c.low);
            break;
        }
    }
    // With no conditions the join is empty and nothing has been appended.
    return parts.join(QStringLiteral(" AND "));
}

} // namespace tekvora::stats
