/*
 * Rewrites an SQL text for the store by splitting it into tokens, editing that token list in a
 * fixed series of passes and joining the token texts back together. Table names become their
 * canonical form, and the tables of a from list are recorded with their aliases. A field name that
 * several joined tables define gets the first table's alias. Text literals that are set, inserted
 * or compared against typed fields become the stored form, and a bare date compared with a
 * date-time field turns into a range over the whole day. Unnamed aggregates in select lists get a
 * name.
 */
#include "db/SqlTranslator.h"

#include "db/Schema.h"
#include "db/SqlQuote.h"
#include "db/SqlTokenizer.h"
#include "db/StorageValue.h"

#include <QRegularExpression>

#include <optional>

namespace tekvora::db {

namespace {

using Kind = SqlToken::Kind;

// A parsed literal; an empty time means the literal named only a day, which is what makes compare
// and between write a range over that day.
struct LiteralMoment
{
    QDate date;
    std::optional<QTime> time;
};

// Accepts "d.m.yyyy" or "yyyy-MM-dd" (ISO allows a space or T before the time), each with an
// optional "h:mm" or "h:mm:ss". "5.3.2024 8:30" gives 2024-03-05 08:30:00. "31.02.2024" matches
// the shape but is no valid date, so it gives nothing.
std::optional<LiteralMoment> parseMoment(const QString &text)
{
    static const QRegularExpression kGerman(
        QStringLiteral("^\\s*(\\d{1,2})\\.(\\d{1,2})\\.(\\d{4})(?:\\s+(\\d{1,2}):(\\d{2})(?::(\\d{2}))?)?\\s*$"));
    static const QRegularExpression kIso(
        QStringLiteral("^\\s*(\\d{4})-(\\d{2})-(\\d{2})(?:[ T](\\d{2}):(\\d{2})(?::(\\d{2}))?)?\\s*$"));
    LiteralMoment moment;
    QRegularExpressionMatch m = kGerman.match(text);
    if (m.hasMatch()) {
        // The German order is day.month.year, so capture 3 is the year and capture 1 the day.
        moment.date = QDate(m.captured(3).toInt(), m.captured(2).toInt(), m.captured(1).toInt());
    } else {
        m = kIso.match(text);
        if (!m.hasMatch())
            return std::nullopt;
        moment.date = QDate(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
    }
    if (!moment.date.isValid())
        return std::nullopt;
    // Capture 4 exists only when a time followed the date; missing seconds come back as an empty
    // capture, which toInt reads as 0.
    if (m.hasCaptured(4)) {
        const QTime time(m.captured(4).toInt(), m.captured(5).toInt(), m.captured(6).toInt());
        if (!time.isValid())
            return std::nullopt;
        moment.time = time;
    }
    return moment;
}

// A bare time of day: "8:05" gives 08:05:00, and "25:00" fits the shape but is no valid time, so
// it gives nothing.
std::optional<QTime> parseTime(const QString &text)
{
    static const QRegularExpression kShape(QStringLiteral("^\\s*(\\d{1,2}):(\\d{2})(?::(\\d{2}))?\\s*$"));
    const auto m = kShape.match(text);
    if (!m.hasMatch())
        return std::nullopt;
    const QTime time(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
    if (!time.isValid())
        return std::nullopt;
    return time;
}

/// The literal as it is stored in a field of that type, or nothing when it does not fit the type.
std::optional<QString> storedLiteral(FieldType type, const QString &value)
{
    // Only bool, date, date-time and time fields are converted; any other type, or a literal that
    // cannot be read, keeps the literal exactly as written.
    switch (type) {
    case FieldType::Bool: {
        // Only the words true and false count, in any case: a literal '1' is left alone.
        const QString word = value.trimmed().toLower();
        if (word == QLatin1String("true"))
            return QStringLiteral("1");
        if (word == QLatin1String("false"))
            return QStringLiteral("0");
        return std::nullopt;
    }
    case FieldType::Date:
        if (const auto moment = parseMoment(value))
            return quoteText(dateToStorage(moment->date));
        return std::nullopt;
    // A date without a time means midnight: '5.3.2024' becomes the quoted text of "2024-03-05
    // 00:00:00".
    case FieldType::DateTime:
        if (const auto moment = parseMoment(value))
            return quoteText(dateTimeToStorage(QDateTime(moment->date, moment->time.value_or(QTime(0, 0)))));
        return std::nullopt;
    case FieldType::Time:
        if (const auto time = parseTime(value))
            return quoteText(timeToStorage(*time));
        return std::nullopt;
    default:
        return std::nullopt;
    }
}

// Mirrors an operator for when the literal stands before the field: "'x' < col" is the same test
// as "col > 'x'". Equality and inequality stay as they are.
QString flipped(const QString &op)
{
    if (op == QLatin1String("<"))
        return QStringLiteral(">");
    if (op == QLatin1String(">"))
        return QStringLiteral("<");
    if (op == QLatin1String("<="))
        return QStringLiteral(">=");
    if (op == QLatin1String(">="))
        return QStringLiteral("<=");
    return op;
}

/// A date compared with a date-time field stands for the whole day, so the comparison becomes a range on
/// the stored text, which keeps the field's index usable.
QString dayComparison(const QString &column, const QString &op, const QDate &day)
{
    // Stored date-times sort as text, so they can be compared with date texts. For 5.3.2024, "="
    // gives (col >= '2024-03-05' AND col < '2024-03-06'), and '2024-03-05 14:00:00' falls inside
    // because it extends the lower bound.
    const QString from = quoteText(dateToStorage(day));
    const QString to = quoteText(dateToStorage(day.addDays(1)));
    if (op == QLatin1String("=") || op == QLatin1String("=="))
        return QStringLiteral("(%1 >= %2 AND %1 < %3)").arg(column, from, to);
    if (op == QLatin1String("<>") || op == QLatin1String("!="))
        return QStringLiteral("(%1 < %2 OR %1 >= %3)").arg(column, from, to);
    if (op == QLatin1String(">="))
        return QStringLiteral("%1 >= %2").arg(column, from);
    // Greater than a day means on or after the next day.
    if (op == QLatin1String(">"))
        return QStringLiteral("%1 >= %2").arg(column, to);
    if (op == QLatin1String("<"))
        return QStringLiteral("%1 < %2").arg(column, from);
    // Reached for "<=" (and only comparison operators from isComparison reach this function): up
    // to the end of the day, so before the next day starts.
    return QStringLiteral("%1 < %2").arg(column, to); // "<="
}

// Words that the passes never take for a table, alias or field name; compared without regard to
// case, and only for Word tokens, so a quoted name is never a keyword.
bool isKeyword(const SqlToken &token)
{
    static const QStringList kKeywords{
        "AND",   "OR",      "NOT",      "WHERE",  "SELECT", "FROM",   "ON",     "JOIN",   "INNER",
        "LEFT",  "RIGHT",   "OUTER",    "CROSS",  "BY",     "ORDER",  "GROUP",  "HAVING", "AS",
        "SET",   "VALUES",  "INTO",     "UPDATE", "DELETE", "INSERT", "LIKE",   "IN",     "IS",
        "NULL",  "BETWEEN", "DISTINCT", "ALL",    "CASE",   "WHEN",   "THEN",   "ELSE",   "END",
        "UNION", "LIMIT",   "ASC",      "DESC",   "TABLE",  "EXISTS", "ESCAPE", "OFFSET", "COLLATE"};
    if (token.kind != Kind::Word)
        return false;
    for (const QString &keyword : kKeywords)
        if (token.text.compare(keyword, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

bool isComparison(const SqlToken &token)
{
    static const QStringList kOps{"=", "==", "<>", "!=", "<", ">", "<=", ">="};
    // Both the SQL and the C-style forms ("==", "!=") count as comparisons.
    return token.kind == Kind::Symbol && kOps.contains(token.text);
}

bool isAggregate(const SqlToken &token)
{
    for (const char *name : {"SUM", "COUNT", "MAX", "MIN", "AVG"})
        if (token.isWord(name))
            return true;
    return false;
}

// Decides whether a canonical table name can stand unquoted.
bool isPlainName(const QString &name)
{
    static const QRegularExpression kPlain(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    return kPlain.match(name).hasMatch();
}

// Owns the token list and edits it in place; each pass reads what the earlier ones wrote.
class Translator
{
public:
    explicit Translator(const QString &sql) : m_tokens(tokenizeSql(sql)) {}

    QString run()
    {
        tableNames();
        // Needs the m_sources recorded by tableNames, and inserts tokens, so it must run before
        // markSetClauses builds its per-token flags.
        qualifyAmbiguousFields();
        markSetClauses();
        // The later passes add or remove no tokens: replaceSpan blanks the tokens it absorbs, and
        // assign and nameAggregate change only token texts, so m_inSet stays indexed like
        // m_tokens.
        insertValues();
        comparisons();
        aggregateNames();
        QString out;
        for (const auto &token : m_tokens)
            out += token.text;
        return out;
    }

private:
    // Returns -1 when no significant token follows; at(-1) gives null, so callers test at()
    // instead of bounds.
    qsizetype nextSig(qsizetype i) const
    {
        for (++i; i < m_tokens.size(); ++i)
            if (m_tokens[i].kind != Kind::Space)
                return i;
        return -1;
    }

    qsizetype prevSig(qsizetype i) const
    {
        for (--i; i >= 0; --i)
            if (m_tokens[i].kind != Kind::Space)
                return i;
        return -1;
    }

    const SqlToken *at(qsizetype i) const { return i >= 0 && i < m_tokens.size() ? &m_tokens[i] : nullptr; }

    /// Replaces the tokens first..last by one text.
    void replaceSpan(qsizetype first, qsizetype last, const QString &text)
    {
        // The span keeps its length: the absorbed tokens become empty Space tokens, so indices
        // that callers hold and the m_inSet flags still match. Marking the text as a Symbol keeps
        // later passes from reading it as a name or a literal.
        m_tokens[first].text = text;
        m_tokens[first].kind = Kind::Symbol;
        for (qsizetype i = first + 1; i <= last; ++i)
            m_tokens[i] = {Kind::Space, QString()};
    }

    // A field or table name: a non-keyword word, or a quoted name.
    bool isNameToken(qsizetype i) const
    {
        const SqlToken *token = at(i);
        return token && ((token->kind == Kind::Word && !isKeyword(*token)) || token->kind == Kind::QuotedName);
    }

    // After FROM, JOIN, INTO, UPDATE or TABLE, the next name is a table. Inside a from list, a
    // comma at the list's own parenthesis depth announces another table, and a ")" that leaves
    // that depth ends the list.
    void tableNames()
    {
        bool expectTable = false;
        bool inFromList = false;
        int depth = 0;
        int fromDepth = 0;
        for (qsizetype i = 0; i < m_tokens.size(); ++i) {
            SqlToken &token = m_tokens[i];
            if (token.kind == Kind::Space)
                continue;
            if (token.isSymbol("(")) {
                ++depth;
                expectTable = false;
                continue;
            }
            if (token.isSymbol(")")) {
                --depth;
                if (depth < fromDepth)
                    inFromList = false;
                continue;
            }
            if (token.isWord("FROM") || token.isWord("JOIN") || token.isWord("INTO") || token.isWord("UPDATE")
                || token.isWord("TABLE")) {
                expectTable = true;
                inFromList = token.isWord("FROM") || token.isWord("JOIN");
                fromDepth = depth;
                continue;
            }
            if (inFromList && depth == fromDepth && token.isSymbol(",")) {
                expectTable = true;
                continue;
            }
            // Any keyword but AS ends the from list, except INNER, LEFT, OUTER and CROSS, which
            // lead to a JOIN that opens it again. ON therefore ends the list until the next JOIN.
            if (isKeyword(token) && !token.isWord("AS"))
                inFromList = inFromList
                             && (token.isWord("INNER") || token.isWord("LEFT") || token.isWord("OUTER")
                                 || token.isWord("CROSS"));
            if (expectTable && (token.kind == Kind::Word || token.kind == Kind::QuotedName) && !isKeyword(token)) {
                const qsizetype last = rewriteTableName(i);
                if (inFromList)
                    addSource(i, last);
            }
            // Only the very next significant token may be the table: in "FROM (SELECT ...", the
            // "(" has already cleared the flag.
            expectTable = false;
        }
    }

    /// Remembers a table of the from list with its alias ("MdePJ P").
    void addSource(qsizetype table, qsizetype last)
    {
        // The alias defaults to the table's canonical name (rewriteTableName has already run). A
        // following non-keyword word, optionally after AS, replaces it. "FROM MdePJ P" gives
        // (MdePJ, P), and "FROM MdePJ WHERE" gives (MdePJ, MdePJ). A quoted alias is not taken.
        QString alias = m_tokens[table].name();
        qsizetype a = nextSig(last);
        if (at(a) && at(a)->isWord("AS"))
            a = nextSig(a);
        if (at(a) && at(a)->kind == Kind::Word && !isKeyword(*at(a)))
            alias = m_tokens[a].text;
        m_sources.append({m_tokens[table].name(), alias});
    }

    /// In a join, a field name that more than one of the tables has is taken from the first table, as the
    /// program's statements expect ("where SC_TourDate=" over MdePJ joined with MdeObj).
    void qualifyAmbiguousFields()
    {
        // With a single source, no name can be ambiguous.
        if (m_sources.size() < 2)
            return;
        QList<TableDef> tables;
        // Tables that tableDef does not know take no part in the count.
        for (const auto &source : std::as_const(m_sources))
            if (const auto def = tableDef(source.first))
                tables.append(*def);
        for (qsizetype i = 0; i < m_tokens.size(); ++i) {
            const SqlToken &token = m_tokens[i];
            if (token.kind != Kind::Word || isKeyword(token))
                continue;
            const SqlToken *before = at(prevSig(i));
            const SqlToken *after = at(nextSig(i));
            // Skipped: a name already qualified (after "."), an alias after AS, a qualifier
            // (before "."), and a function name (before "(").
            if ((before && (before->isSymbol(".") || before->isWord("AS")))
                || (after && (after->isSymbol(".") || after->isSymbol("("))))
                continue;
            int owners = 0;
            for (const TableDef &table : std::as_const(tables))
                owners += table.field(token.text) ? 1 : 0;
            if (owners < 2)
                continue;
            // Inserting "." and then the alias at the same index gives "alias.field"; i += 2 moves
            // onto the field itself, so the loop's ++i steps past it and does not qualify it
            // twice.
            m_tokens.insert(i, {Kind::Symbol, QStringLiteral(".")});
            m_tokens.insert(i, {Kind::Word, m_sources.first().second});
            i += 2;
        }
    }

    // Folds a "name.db" suffix into the table, but only when the three tokens touch with no space
    // between them. It replaces the span with the canonical name, quoted when the input was quoted
    // or the name is not a plain identifier. It returns the span's last index so addSource looks
    // for the alias after it.
    qsizetype rewriteTableName(qsizetype i)
    {
        qsizetype last = i;
        QString name = m_tokens[i].name();
        if (m_tokens[i].kind == Kind::Word && i + 2 < m_tokens.size() && m_tokens[i + 1].isSymbol(".")
            && m_tokens[i + 2].isWord("db"))
            last = i + 2;
        const QString canonical = canonicalTableName(name);
        const bool quote = m_tokens[i].kind == Kind::QuotedName || !isPlainName(canonical);
        replaceSpan(i, last, quote ? quoteIdentifier(canonical) : canonical);
        // Undoes the Symbol kind that replaceSpan set, so later passes still see a table name.
        m_tokens[i].kind = quote ? Kind::QuotedName : Kind::Word;
        return last;
    }

    // Flags each token from SET up to a WHERE at the same or an outer depth. In "UPDATE t SET
    // d='5.3.2024' WHERE d='5.3.2024'", only the first literal is flagged, so it is stored as a
    // value rather than turned into a day range.
    void markSetClauses()
    {
        m_inSet = QList<bool>(m_tokens.size(), false);
        bool inSet = false;
        int depth = 0;
        int setDepth = 0;
        for (qsizetype i = 0; i < m_tokens.size(); ++i) {
            const SqlToken &token = m_tokens[i];
            if (token.isSymbol("("))
                ++depth;
            else if (token.isSymbol(")"))
                --depth;
            else if (token.isWord("SET")) {
                inSet = true;
                setDepth = depth;
            } else if (token.isWord("WHERE") && depth <= setDepth)
                inSet = false;
            m_inSet[i] = inSet;
        }
    }

    /// The field name of a name token, and where a qualified name ("P.SC_TourDate") begins.
    QString columnName(qsizetype i, qsizetype *start) const
    {
        *start = i;
        // For "P . SC_TourDate", *start moves back to P so that a replacement covers the whole
        // qualified name; the type lookup still uses the field part alone.
        const qsizetype dot = prevSig(i);
        if (at(dot) && at(dot)->isSymbol(".") && isNameToken(prevSig(dot)))
            *start = prevSig(dot);
        return m_tokens[i].name();
    }

    QString spanText(qsizetype first, qsizetype last) const
    {
        QString text;
        for (qsizetype i = first; i <= last; ++i)
            text += m_tokens[i].text;
        // Trimmed, so a condition built from the span does not carry the spaces around it.
        return text.trimmed();
    }

    void assign(qsizetype literal, FieldType type)
    {
        // The literal changes only when storedLiteral could read it for that type.
        if (const auto stored = storedLiteral(type, m_tokens[literal].textValue()))
            m_tokens[literal].text = *stored;
    }

    /// column op literal (literal after the field when the field comes first).
    void compare(qsizetype columnStart, qsizetype columnEnd, qsizetype literal, const QString &op, FieldType type,
                 bool literalFirst)
    {
        const QString value = m_tokens[literal].textValue();
        // Only a date-time field compared with a date that has no time becomes a day range; every
        // other case converts the literal in place.
        if (type == FieldType::DateTime) {
            const auto moment = parseMoment(value);
            if (moment && !moment->time) {
                const QString column = spanText(columnStart, columnEnd);
                // The range is written field first, so a literal-first operator is mirrored:
                // "'5.3.2024' < P.SC_TourDate" becomes "P.SC_TourDate >= '2024-03-06'".
                const QString condition = dayComparison(column, literalFirst ? flipped(op) : op, moment->date);
                if (literalFirst)
                    replaceSpan(literal, columnEnd, condition);
                else
                    replaceSpan(columnStart, literal, condition);
                return;
            }
        }
        assign(literal, type);
    }

    void comparisons()
    {
        // Each text literal is tried in three shapes: "name op literal", "name BETWEEN literal",
        // and "literal op name". A literal whose field has no known type is left as it is.
        for (qsizetype s = 0; s < m_tokens.size(); ++s) {
            if (m_tokens[s].kind != Kind::Text)
                continue;
            const qsizetype p = prevSig(s);
            if (at(p) && isComparison(*at(p)) && isNameToken(prevSig(p))) {
                qsizetype start = 0;
                const qsizetype c = prevSig(p);
                const auto type = fieldTypeByName(columnName(c, &start));
                if (!type)
                    continue;
                // An "=" inside a SET clause assigns a value, so the literal is only converted and
                // never widened to a range.
                if (m_inSet[s] && m_tokens[p].text == QLatin1String("="))
                    assign(s, *type);
                else
                    compare(start, c, s, m_tokens[p].text, *type, false);
                continue;
            }
            if (at(p) && at(p)->isWord("BETWEEN") && isNameToken(prevSig(p))) {
                between(prevSig(p), s);
                continue;
            }
            const qsizetype n = nextSig(s);
            // In "literal op name", the name may be qualified; then the field is the part after
            // the dot. A name followed by "(" is a function call, not a field.
            if (at(n) && isComparison(*at(n)) && isNameToken(nextSig(n))) {
                qsizetype c = nextSig(n);
                const qsizetype dot = nextSig(c);
                if (at(dot) && at(dot)->isSymbol(".") && isNameToken(nextSig(dot)))
                    c = nextSig(dot);
                else if (at(dot) && at(dot)->isSymbol("("))
                    continue; // a function, not a field
                qsizetype start = 0;
                if (const auto type = fieldTypeByName(columnName(c, &start)))
                    compare(start, c, s, m_tokens[n].text, *type, true);
            }
        }
    }

    // Expects "col BETWEEN 'low' AND 'high'" with two text literals and does nothing otherwise.
    // The high literal is handled here; when the loop in comparisons reaches it later, it follows
    // AND and matches no shape.
    void between(qsizetype column, qsizetype low)
    {
        const qsizetype andWord = nextSig(low);
        const qsizetype high = nextSig(andWord);
        if (!at(andWord) || !at(andWord)->isWord("AND") || !at(high) || at(high)->kind != Kind::Text)
            return;
        qsizetype start = 0;
        const auto type = fieldTypeByName(columnName(column, &start));
        if (!type)
            return;
        const auto from = parseMoment(m_tokens[low].textValue());
        const auto to = parseMoment(m_tokens[high].textValue());
        // When both ends are bare dates on a date-time field, the test covers both whole days:
        // BETWEEN '1.3.2024' AND '5.3.2024' becomes (col >= '2024-03-01' AND col < '2024-03-06').
        if (*type == FieldType::DateTime && from && to && !from->time && !to->time) {
            const QString name = spanText(start, column);
            replaceSpan(start, high,
                        QStringLiteral("(%1 AND %2)")
                            .arg(dayComparison(name, QStringLiteral(">="), from->date),
                                 dayComparison(name, QStringLiteral("<="), to->date)));
            return;
        }
        // Otherwise each end is converted by itself; on a date-time field, a date without a time
        // reads as midnight.
        assign(low, *type);
        assign(high, *type);
    }

    /// Insert into t (f1, f2) values ('x', 'y'): each literal is stored as its field's type.
    void insertValues()
    {
        for (qsizetype i = 0; i < m_tokens.size(); ++i) {
            if (!m_tokens[i].isWord("INSERT"))
                continue;
            const qsizetype into = nextSig(i);
            const qsizetype table = nextSig(into);
            // The table name has already been rewritten by tableNames, so it is looked up in
            // canonical form.
            if (!at(into) || !at(into)->isWord("INTO") || !isNameToken(table))
                continue;
            QStringList fields;
            qsizetype k = nextSig(table);
            // With an explicit field list, values pair with those fields in order; without one,
            // they pair with all the table's fields in tableDef's order. An INSERT ... SELECT has
            // no VALUES and is skipped.
            if (at(k) && at(k)->isSymbol("(")) {
                for (k = nextSig(k); at(k) && !at(k)->isSymbol(")"); k = nextSig(k))
                    if (isNameToken(k))
                        fields.append(m_tokens[k].name());
                k = nextSig(k);
            } else if (const auto def = tableDef(m_tokens[table].name())) {
                fields = def->fieldNames();
            }
            if (!at(k) || !at(k)->isWord("VALUES"))
                continue;
            for (k = nextSig(k); at(k) && at(k)->isSymbol("("); k = nextSig(k)) {
                k = valueRow(k, fields);
                // Further rows follow only after a comma: "VALUES (...), (...)".
                if (!at(nextSig(k)) || !at(nextSig(k))->isSymbol(","))
                    break;
                k = nextSig(k);
            }
        }
    }

    /// Converts the single-literal values of one "(...)" row; returns the index of its ")".
    qsizetype valueRow(qsizetype open, const QStringList &fields)
    {
        // Splits the row at commas of depth 0. Only an item that is exactly one Text token is
        // converted, using the field at the same position: in "('5.3.2024', Upper('x'))" the first
        // item is converted and the second is left alone. Values beyond the field list stay
        // unchanged.
        int depth = 0;
        int item = 0;
        qsizetype itemStart = -1;
        qsizetype itemTokens = 0;
        auto finishItem = [&]() {
            if (itemTokens == 1 && m_tokens[itemStart].kind == Kind::Text && item < fields.size())
                if (const auto type = fieldTypeByName(fields[item]))
                    assign(itemStart, *type);
            ++item;
            itemStart = -1;
            itemTokens = 0;
        };
        for (qsizetype k = nextSig(open); at(k); k = nextSig(k)) {
            const SqlToken &token = m_tokens[k];
            if (depth == 0 && token.isSymbol(")")) {
                finishItem();
                return k;
            }
            if (depth == 0 && token.isSymbol(",")) {
                finishItem();
                continue;
            }
            if (token.isSymbol("("))
                ++depth;
            else if (token.isSymbol(")"))
                --depth;
            if (itemStart < 0)
                itemStart = k;
            ++itemTokens;
        }
        // With no closing ")", the returned index is past the end, so at() is null and the
        // caller's loop stops.
        return m_tokens.size();
    }

    /// Unnamed Sum(x), Count(*), Max(x) ... in a select list are named "SUM OF x" as the dialect expects.
    void aggregateNames()
    {
        // For each SELECT, its list is split at depth-0 commas and ends at a depth-0 FROM or at a
        // ")" that closes an enclosing parenthesis. Only items that end at a comma or at FROM are
        // named. A list that reaches the end of the text without FROM leaves its last item as it
        // is.
        for (qsizetype i = 0; i < m_tokens.size(); ++i) {
            if (!m_tokens[i].isWord("SELECT"))
                continue;
            int depth = 0;
            qsizetype itemStart = nextSig(i);
            if (at(itemStart) && (at(itemStart)->isWord("DISTINCT") || at(itemStart)->isWord("ALL")))
                itemStart = nextSig(itemStart);
            for (qsizetype k = itemStart; at(k); k = nextSig(k)) {
                const SqlToken &token = m_tokens[k];
                if (token.isSymbol("("))
                    ++depth;
                else if (token.isSymbol(")"))
                    --depth;
                const bool end = depth == 0 && (token.isSymbol(",") || token.isWord("FROM"));
                if (depth < 0 || end) {
                    if (end)
                        nameAggregate(itemStart, prevSig(k));
                    if (!token.isSymbol(","))
                        break;
                    itemStart = nextSig(k);
                }
            }
        }
    }

    // Names an item only when it is exactly AGG( ... ) with nothing before or after. "Sum(a) +
    // Sum(b)" stops when its first ")" closes, and "Sum(a) AS s" fails because its last token is
    // not ")".
    void nameAggregate(qsizetype first, qsizetype last)
    {
        const qsizetype open = nextSig(first);
        if (!at(first) || !isAggregate(m_tokens[first]) || !at(open) || !at(open)->isSymbol("(")
            || !m_tokens[last].isSymbol(")"))
            return;
        int depth = 0;
        for (qsizetype k = open; k <= last; k = nextSig(k)) {
            if (m_tokens[k].isSymbol("("))
                ++depth;
            else if (m_tokens[k].isSymbol(")") && --depth == 0 && k != last)
                return; // the aggregate is only part of the item
        }
        // The argument is the trimmed text inside the parentheses, so "Count( * )" becomes "Count(
        // * ) AS" plus the quoted identifier COUNT OF *.
        const QString argument = spanText(open + 1, last - 1);
        m_tokens[last].text += QStringLiteral(" AS ")
                               + quoteIdentifier(m_tokens[first].text.toUpper() + QStringLiteral(" OF ") + argument);
    }

    // The token list that every pass edits in place; joined, its texts are the result.
    QList<SqlToken> m_tokens;
    // One flag per token, set by markSetClauses for tokens inside a SET clause and read by
    // comparisons.
    QList<bool> m_inSet;
    QList<std::pair<QString, QString>> m_sources; ///< table and alias of each table in a from list
};

} // namespace

QString translateSql(const QString &sql)
{
    // A fresh Translator per call, so no state is shared between translations.
    return Translator(sql).run();
}

} // namespace tekvora::db
