#include "db/Schema.h"

#include "db/SqlQuote.h"
#include "db/SqlTransaction.h"

#include <QHash>
#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>

namespace tekvora::db {

namespace {

// Only these three types get COLLATE NOCASE in a case-insensitive index; numbers, dates, booleans
// and blobs keep their default collation.
bool isTextType(FieldType type)
{
    return type == FieldType::String || type == FieldType::Memo || type == FieldType::FormattedMemo;
}

const QRegularExpression &labelListPattern()
{
    // Built once and shared. It matches a whole name made of Tmppr and exactly three digits, in
    // any letter case: tmppr012 matches, but Tmppr12 and Tmppr0123 do not.
    static const QRegularExpression kPattern(QStringLiteral("^Tmppr\\d{3}$"),
                                             QRegularExpression::CaseInsensitiveOption);
    return kPattern;
}

QString withoutDbEnding(const QString &name)
{
    QString bare = name.trimmed();
    // Only a trailing .db in any case is cut: "Objekte.DB" gives "Objekte", while "Objekte.dbx"
    // stays whole after trimming.
    if (bare.endsWith(QLatin1String(".db"), Qt::CaseInsensitive))
        bare.chop(3);
    return bare;
}

} // namespace

// The pointer points into this TableDef's own list, so it is valid only while the definition lives
// unchanged; the first match wins.
const FieldDef *TableDef::field(const QString &fieldName) const
{
    for (const auto &f : fields)
        if (f.name.compare(fieldName, Qt::CaseInsensitive) == 0)
            return &f;
    return nullptr;
}

const IndexDef *TableDef::primaryKey() const
{
    for (const auto &i : indexes)
        if (i.isPrimary())
            return &i;
    return nullptr;
}

const IndexDef *TableDef::index(const QString &indexName) const
{
    // An empty name stands for the primary key, whose IndexDef name is empty; named lookups below
    // skip the primary key entry.
    if (indexName.isEmpty())
        return primaryKey();
    for (const auto &i : indexes)
        if (!i.isPrimary() && i.name.compare(indexName, Qt::CaseInsensitive) == 0)
            return &i;
    return nullptr;
}

QStringList TableDef::fieldNames() const
{
    QStringList names;
    for (const auto &f : fields)
        names.append(f.name);
    return names;
}

QString canonicalTableName(const QString &name)
{
    const QString bare = withoutDbEnding(name);
    // The first schema table whose name matches case-insensitively supplies its own spelling, e.g.
    // "objekte.db" becomes "Objekte" and "kostart" becomes "KOSTART".
    for (const auto &table : schemaTables())
        if (table.name.compare(bare, Qt::CaseInsensitive) == 0)
            return table.name;
    // A label list name keeps its digits but gets the prefix spelled Tmppr, so "TMPPR007" becomes
    // "Tmppr007". Any other name comes back without its .db ending and otherwise unchanged.
    if (labelListPattern().match(bare).hasMatch())
        return QStringLiteral("Tmppr") + bare.right(3);
    return bare;
}

std::optional<TableDef> tableDef(const QString &name)
{
    const QString canonical = canonicalTableName(name);
    // An exact comparison is enough here, because canonicalTableName already returned the schema's
    // spelling for every known table.
    for (const auto &table : schemaTables())
        if (table.name == canonical)
            return table;
    // Label lists are not in schemaTables; each name that fits the pattern gets its own definition
    // from labelListTableDef.
    if (labelListPattern().match(canonical).hasMatch())
        return labelListTableDef(canonical);
    return std::nullopt;
}

std::optional<FieldType> fieldTypeByName(const QString &fieldName)
{
    // Built on the first call only, keyed by the upper-cased field name so lookups ignore letter
    // case. Where a name occurs in several tables, insert keeps the type of the last one met:
    // tables in schema order, then the label list.
    static const QHash<QString, FieldType> kTypes = [] {
        QHash<QString, FieldType> map;
        QList<TableDef> tables = schemaTables();
        // Any name that fits the pattern serves here, because label lists differ only in their
        // table name, not in their fields.
        tables.append(labelListTableDef(QStringLiteral("Tmppr000")));
        for (const auto &table : tables)
            for (const auto &f : table.fields)
                map.insert(f.name.toUpper(), f.type);
        return map;
    }();
    const auto it = kTypes.constFind(fieldName.toUpper());
    if (it == kTypes.constEnd())
        return std::nullopt;
    return *it;
}

// Declared types keep SQLite's affinities right (text stays text) and read back to the field type.
QString declaredType(const FieldDef &field)
{
    switch (field.type) {
    case FieldType::Int32:
        return QStringLiteral("INTEGER");
    case FieldType::Int16:
        return QStringLiteral("SMALLINT");
    case FieldType::Float:
        return QStringLiteral("FLOAT");
    case FieldType::Money:
        return QStringLiteral("MONEY");
    case FieldType::Bool:
        return QStringLiteral("BOOLEAN");
    case FieldType::Date:
        return QStringLiteral("DATE");
    case FieldType::DateTime:
        return QStringLiteral("DATETIME");
    case FieldType::Time:
        return QStringLiteral("TIME");
    case FieldType::String:
        return QStringLiteral("VARCHAR(%1)").arg(field.size);
    case FieldType::Memo:
        return QStringLiteral("TEXT(%1)").arg(field.size);
    case FieldType::FormattedMemo:
        return QStringLiteral("RICHTEXT(%1)").arg(field.size);
    case FieldType::Graphic:
        return QStringLiteral("BLOB");
    }
    // Reached only for a value outside the listed enumerators.
    return QStringLiteral("TEXT");
}

FieldType typeForDeclared(const QString &declared, int *size)
{
    // Splits a declared type into letters and spaces, then an optional size in parentheses:
    // "VARCHAR(60)" gives VARCHAR and 60, and " TEXT ( 240 ) " gives TEXT and 240. A text with
    // other characters, such as "DECIMAL(10,2)", does not match and is used whole.
    static const QRegularExpression kShape(QStringLiteral("^\\s*([A-Za-z ]+?)\\s*(?:\\(\\s*(\\d+)\\s*\\))?\\s*$"));
    const auto match = kShape.match(declared);
    const QString name = match.hasMatch() ? match.captured(1).toUpper() : declared.toUpper();
    // Size is 0 when there is no number in parentheses or the text does not match; an empty
    // declared type also ends as String with size 0.
    if (size)
        *size = match.hasMatch() ? match.captured(2).toInt() : 0;
    // Order matters: SMALLINT must be tested before the INT substring test, which would otherwise
    // make it Int32. INTEGER and BIGINT both fall to Int32.
    if (name == QLatin1String("SMALLINT"))
        return FieldType::Int16;
    if (name.contains(QLatin1String("INT")))
        return FieldType::Int32;
    if (name == QLatin1String("MONEY"))
        return FieldType::Money;
    // Substring tests accept variants such as DOUBLE PRECISION; NUMERIC must match exactly.
    if (name.contains(QLatin1String("FLOA")) || name.contains(QLatin1String("DOUB"))
        || name.contains(QLatin1String("REAL")) || name == QLatin1String("NUMERIC"))
        return FieldType::Float;
    if (name.startsWith(QLatin1String("BOOL")))
        return FieldType::Bool;
    if (name == QLatin1String("DATE"))
        return FieldType::Date;
    if (name == QLatin1String("DATETIME") || name == QLatin1String("TIMESTAMP"))
        return FieldType::DateTime;
    if (name == QLatin1String("TIME"))
        return FieldType::Time;
    if (name == QLatin1String("RICHTEXT"))
        return FieldType::FormattedMemo;
    if (name == QLatin1String("TEXT") || name == QLatin1String("CLOB"))
        return FieldType::Memo;
    if (name == QLatin1String("BLOB"))
        return FieldType::Graphic;
    // Anything unrecognised, VARCHAR included, is read as String and keeps the size captured
    // above.
    return FieldType::String;
}

QString storedIndexName(const QString &tableName, const QString &indexName)
{
    // E.g. table Objekte and index O_INr give Objekte_O_INr; describeTable removes the same prefix
    // when it reads indexes back.
    return tableName + u'_' + indexName;
}

QString createIndexStatement(const TableDef &table, const IndexDef &index, const QString &tableName, bool ifMissing)
{
    QStringList keyFields;
    for (const auto &fieldName : index.fields) {
        QString key = quoteIdentifier(fieldName);
        const FieldDef *f = table.field(fieldName);
        // The collation is added only when the field exists in the definition and holds text. The
        // case-insensitive O_INr index over the Int32 O_Nr therefore gets none, and describeTable
        // has to recover that option from the schema.
        if (index.options.testFlag(IndexOption::CaseInsensitive) && f && isTextType(f->type))
            key += QLatin1String(" COLLATE NOCASE");
        keyFields.append(key);
    }
    // E.g. O_INr of Objekte gives CREATE UNIQUE INDEX with the quoted Objekte_O_INr, ON the quoted
    // Objekte, over the quoted O_Nr. ifMissing adds IF NOT EXISTS, so an index that is already
    // present is left alone.
    return QStringLiteral("CREATE %1INDEX %2%3 ON %4 (%5)")
        .arg(index.options.testFlag(IndexOption::Unique) ? QStringLiteral("UNIQUE ") : QString(),
             ifMissing ? QStringLiteral("IF NOT EXISTS ") : QString(),
             quoteIdentifier(storedIndexName(tableName, index.name)), quoteIdentifier(tableName), keyFields.join(u','));
}

void addMissingIndexes(QSqlDatabase db)
{
    // Only tables already in the store are touched; a known table that is absent is not created
    // here.
    const QStringList stored = storedTableNames(db);
    QSqlQuery query(db);
    // Runs through the tables in schema order. The result of each exec is ignored, so an index
    // that cannot be built does not stop the ones after it.
    for (const TableDef &table : schemaTables()) {
        if (!stored.contains(table.name, Qt::CaseInsensitive))
            continue;
        for (const IndexDef &index : table.indexes)
            // A unique index over numbers already given twice stays missing; the records stay as they are.
            if (!index.isPrimary())
                query.exec(createIndexStatement(table, index, table.name, true));
    }
}

QStringList createStatements(const TableDef &table, const QString &tableName)
{
    // An empty tableName creates the table under its schema name; createTable follows the same
    // rule.
    const QString name = tableName.isEmpty() ? table.name : tableName;
    QStringList columns;
    for (const auto &f : table.fields) {
        QString column = quoteIdentifier(f.name) + u' ' + declaredType(f);
        // NOT NULL comes from required, which the table builder's primary() sets for every key
        // field.
        if (f.required)
            column += QLatin1String(" NOT NULL");
        columns.append(column);
    }
    // The primary key becomes a table constraint with its fields in index order; a table without
    // one, such as Banken, gets no PRIMARY KEY clause.
    if (const IndexDef *pk = table.primaryKey()) {
        QStringList keyFields;
        for (const auto &f : pk->fields)
            keyFields.append(quoteIdentifier(f));
        columns.append(QStringLiteral("PRIMARY KEY (%1)").arg(keyFields.join(u',')));
    }
    QStringList statements{
        QStringLiteral("CREATE TABLE %1 (%2)").arg(quoteIdentifier(name), columns.join(QLatin1String(", ")))};
    // Secondary indexes are created without IF NOT EXISTS, so they must follow the CREATE TABLE of
    // a new table, as they do in createTable.
    for (const auto &index : table.indexes)
        if (!index.isPrimary())
            statements.append(createIndexStatement(table, index, name));
    return statements;
}

app::Result<void> createTable(const TableDef &table, QSqlDatabase db, const QString &tableName)
{
    const QString name = tableName.isEmpty() ? table.name : tableName;
    // The drop and all creates run in one transaction; a failing statement returns its error
    // before commit is reached.
    SqlTransaction transaction(db);
    if (const app::Result<> &begun = transaction.begun(); !begun)
        return begun;
    QSqlQuery query(db);
    // The DROP comes first, so an existing table of that name, and its rows, are replaced.
    QStringList statements{QStringLiteral("DROP TABLE IF EXISTS %1").arg(quoteIdentifier(name))};
    statements += createStatements(table, name);
    for (const auto &statement : statements) {
        if (!query.exec(statement))
            return app::failure(query.lastError().text());
    }
    // Ends the query's last statement so that it is no longer active when the transaction commits.
    query.finish();
    return transaction.commit();
}

std::optional<TableDef> describeTable(const QString &tableName, QSqlDatabase db)
{
    // The stored name is matched case-insensitively, and table.name then takes the spelling the
    // store holds.
    const QString name = canonicalTableName(tableName);
    QSqlQuery query(db);
    query.setForwardOnly(true);
    query.prepare(QStringLiteral("SELECT name FROM sqlite_master WHERE type='table' AND name=? COLLATE NOCASE"));
    query.addBindValue(name);
    if (!query.exec() || !query.next())
        return std::nullopt;
    TableDef table;
    table.name = query.value(0).toString();

    // table_info column 5 holds a column's 1-based position in the primary key, or 0. Keying the
    // map by it restores key order: columns found at positions 2 then 1 come out as 1, 2.
    QMap<int, QString> keyFields;
    if (!query.exec(QStringLiteral("PRAGMA table_info(%1)").arg(quoteIdentifier(table.name))))
        return std::nullopt;
    while (query.next()) {
        FieldDef f;
        f.name = query.value(1).toString();
        // Column 2 is the declared type and column 3 the NOT NULL flag; the type and size are read
        // back through typeForDeclared.
        f.type = typeForDeclared(query.value(2).toString(), &f.size);
        f.required = query.value(3).toBool();
        table.fields.append(f);
        if (const int pk = query.value(5).toInt(); pk > 0)
            keyFields.insert(pk, f.name);
    }
    // Rebuilt with an empty name and only the Primary option, and appended first, as TableDef
    // orders its indexes.
    if (!keyFields.isEmpty())
        table.indexes.append({QString(), keyFields.values(), IndexOption::Primary});

    // Creation order: the store's order of indexes as the grids look them up.
    QSqlQuery indexes(db);
    // sql IS NOT NULL leaves out the indexes SQLite makes on its own for PRIMARY KEY and UNIQUE
    // constraints.
    indexes.prepare(QStringLiteral("SELECT name FROM sqlite_master WHERE type='index' AND tbl_name=? "
                                   "AND sql IS NOT NULL ORDER BY rowid"));
    indexes.addBindValue(table.name);
    // If the index list cannot be read, the fields and the primary key are still returned.
    if (!indexes.exec())
        return table;
    const QString prefix = table.name + u'_';
    while (indexes.next()) {
        const QString stored = indexes.value(0).toString();
        IndexDef index;
        // The table-name prefix is removed in any letter case, giving back the schema's index
        // name; an index stored without the prefix keeps its full name.
        index.name = stored.startsWith(prefix, Qt::CaseInsensitive) ? stored.mid(prefix.size()) : stored;
        QSqlQuery info(db);
        info.exec(QStringLiteral("PRAGMA index_xinfo(%1)").arg(quoteIdentifier(stored)));
        bool noCase = false;
        while (info.next()) {
            // In index_xinfo, column 5 flags key columns, column 2 is the column name and column 4
            // its collation; the extra rowid entry is skipped.
            if (info.value(5).toInt() != 1) // key columns only
                continue;
            index.fields.append(info.value(2).toString());
            noCase = noCase || info.value(4).toString().compare(QLatin1String("NOCASE"), Qt::CaseInsensitive) == 0;
        }
        QSqlQuery unique(db);
        // index_list is read again for each index; column 1 is the index name and column 2 is 1
        // for a unique index.
        unique.exec(QStringLiteral("PRAGMA index_list(%1)").arg(quoteIdentifier(table.name)));
        while (unique.next())
            if (unique.value(1).toString() == stored && unique.value(2).toInt() == 1)
                index.options |= IndexOption::Unique;
        // A case-insensitive index over numbers has no collation to show it; the schema knows it.
        if (noCase)
            index.options |= IndexOption::CaseInsensitive;
        else if (const auto known = tableDef(table.name))
            if (const IndexDef *knownIndex = known->index(index.name))
                index.options |= knownIndex->options & IndexOption::CaseInsensitive;
        // Secondary indexes follow the primary key in sqlite_master rowid order.
        table.indexes.append(index);
    }
    return table;
}

bool tableExists(const QString &tableName, QSqlDatabase db)
{
    QSqlQuery query(db);
    query.setForwardOnly(true);
    query.prepare(QStringLiteral("SELECT 1 FROM sqlite_master WHERE type='table' AND name=? COLLATE NOCASE"));
    // The name is matched after its .db ending is cut, in any letter case.
    query.addBindValue(canonicalTableName(tableName));
    return query.exec() && query.next();
}

QStringList storedTableNames(QSqlDatabase db)
{
    QStringList names;
    QSqlQuery query(db);
    query.setForwardOnly(true);
    // SQLite's own tables are left out of the list.
    if (query.exec(QStringLiteral("SELECT name FROM sqlite_master WHERE type='table' AND name NOT LIKE 'sqlite_%' "
                                  "ORDER BY rowid")))
        while (query.next())
            names.append(query.value(0).toString());
    return names;
}

} // namespace tekvora::db
