#include "db/SqlHelpers.h"

#include "db/DbTexts.h"
#include "db/QueryError.h"
#include "db/SqlTranslator.h"

#include <QRegularExpression>
#include <QSqlError>
#include <QSqlField>
#include <QSqlResult>

#include <sqlite3.h>

namespace tekvora::db {

namespace {

sqlite3_stmt *statementOf(const QSqlQuery &query)
{
    const QVariant handle = query.result() ? query.result()->handle() : QVariant();
    // The handle is used only when its type name is exactly "sqlite3_stmt*". Any other driver
    // gives nullptr, and resultFields then types columns by name.
    if (!handle.isValid() || qstrcmp(handle.typeName(), "sqlite3_stmt*") != 0)
        return nullptr;
    return *static_cast<sqlite3_stmt *const *>(handle.constData());
}

/// The type of a column without a declared type: "SUM OF x" and the like by x, else by the field name.
FieldType typeByColumnName(const QString &name, const QVariant &sample)
{
    static const QRegularExpression kAggregate(QStringLiteral("^(SUM|COUNT|MAX|MIN|AVG) OF (.*)$"));
    const auto match = kAggregate.match(name);
    QString field = match.hasMatch() ? match.captured(2).trimmed() : name;
    // Only the part after the last dot is looked up, so "SUM OF t.f" checks f.
    field = field.section(u'.', -1);
    if (match.hasMatch() && match.captured(1) == QLatin1String("COUNT"))
        return FieldType::Int32;
    if (match.hasMatch() && (match.captured(1) == QLatin1String("SUM") || match.captured(1) == QLatin1String("AVG"))) {
        const auto type = fieldTypeByName(field);
        // SUM and AVG of an Int16 or Int32 field type as Int32. Of any other field, or an unknown
        // one, they type as Float.
        return type && (*type == FieldType::Int32 || *type == FieldType::Int16) ? FieldType::Int32 : FieldType::Float;
    }
    if (const auto type = fieldTypeByName(field))
        return *type;
    // When the name is not known, the first row's value decides. Without a row the sample is
    // invalid, and the column types as String.
    switch (sample.typeId()) {
    case QMetaType::LongLong:
    case QMetaType::Int:
        return FieldType::Int32;
    case QMetaType::Double:
        return FieldType::Float;
    case QMetaType::QByteArray:
        return FieldType::Graphic;
    default:
        return FieldType::String;
    }
}

/// A result column: its declared type, else the type its name or its first value suggests.
FieldDef resultField(const QString &name, const QString &declared, const QVariant &sample)
{
    FieldDef field{name, FieldType::String, 0, false};
    // typeForDeclared also fills field.size. Columns typed by name keep size 0.
    field.type = declared.isEmpty() ? typeByColumnName(name, sample) : typeForDeclared(declared, &field.size);
    return field;
}

/// While it lives the store refuses any change.
class QueryOnly
{
public:
    explicit QueryOnly(QSqlDatabase db) : m_db(std::move(db))
    {
        QSqlQuery(m_db).exec(QStringLiteral("PRAGMA query_only = 1"));
    }
    ~QueryOnly() { QSqlQuery(m_db).exec(QStringLiteral("PRAGMA query_only = 0")); }
    QueryOnly(const QueryOnly &) = delete;
    QueryOnly &operator=(const QueryOnly &) = delete;

private:
    QSqlDatabase m_db;
};

QVariant fieldValue(const QSqlRecord &record, const QString &name)
{
    const int index = record.indexOf(name);
    if (index < 0)
        return {};
    const QVariant value = record.value(index);
    // An empty string counts as absent, so fieldText returns its default rather than "".
    if (value.isNull() || (value.typeId() == QMetaType::QString && value.toString().isEmpty()))
        return {};
    return value;
}

} // namespace

app::Result<void> execute(const QString &sql, QSqlDatabase db)
{
    QSqlQuery query(db);
    if (!query.exec(translateSql(sql)))
        return app::failure(queryErrorText(query));
    return {};
}

int executeStatement(const QString &sql, QSqlDatabase db)
{
    return execute(sql, db).ok() ? 0 : -1;
}

app::Result<QSqlQuery> openQuery(const QString &sql, QSqlDatabase db)
{
    QSqlQuery query(db);
    query.setForwardOnly(true);
    if (!query.exec(translateSql(sql)))
        return app::failure(queryErrorText(query));
    return query;
}

app::Result<QSqlQuery> openReadOnlyQuery(const QString &sql, QSqlDatabase db)
{
    // Returning from the lambda ends the guard and resets query_only before the isSelect check.
    app::Result<QSqlQuery> opened = [&] {
        const QueryOnly guard(db);
        return openQuery(sql, db);
    }();
    // A failed open passes through with the store's message. Only a successful open that is not a
    // SELECT becomes notASelect.
    if (opened && !opened.value().isSelect())
        return app::failure(texts::notASelect);
    return opened;
}

app::Result<> openReadOnly(BulkStatement &statement, const QString &sql, QSqlDatabase db)
{
    {
        const QueryOnly guard(db);
        if (const app::Result<> prepared = statement.prepare(db, translateSql(sql)); !prepared)
            return prepared;
        if (const app::Result<> run = statement.exec({}); !run)
            return run;
    }
    if (statement.columnCount() == 0)
        return app::failure(texts::notASelect);
    return {};
}

app::Result<int> lookupInt(const QString &sql, const QString &fieldName, int defaultValue, QSqlDatabase db)
{
    app::Result<QSqlQuery> opened = openQuery(sql, db);
    if (!opened)
        return opened.error();
    QSqlQuery &query = opened.value();
    // With no first record the default comes back. A present but empty field also gives the
    // default, through fieldInt.
    if (!query.next())
        return defaultValue;
    return fieldInt(query.record(), fieldName, defaultValue);
}

QList<FieldDef> resultFields(const QSqlQuery &query)
{
    QList<FieldDef> fields;
    const QSqlRecord record = query.record();
    sqlite3_stmt *statement = statementOf(query);
    // The sample comes from the current row only when the query stands on one. A freshly opened
    // query gives none.
    for (int i = 0; i < record.count(); ++i)
        fields.append(resultField(record.fieldName(i),
                                  statement ? QString::fromUtf8(sqlite3_column_decltype(statement, i)) : QString(),
                                  query.isValid() ? query.value(i) : QVariant()));
    return fields;
}

QList<FieldDef> resultFields(const BulkStatement &statement)
{
    QList<FieldDef> fields;
    for (int i = 0; i < statement.columnCount(); ++i)
        // Named as the Qt driver names a query's columns, without double quotes.
        fields.append(resultField(statement.columnName(i).remove(u'"'), statement.declaredType(i),
                                  statement.isOnRow() ? statement.value(i) : QVariant()));
    return fields;
}

QList<FieldType> resultFieldTypes(const QSqlQuery &query)
{
    QList<FieldType> types;
    for (const FieldDef &field : resultFields(query))
        types.append(field.type);
    return types;
}

int fieldInt(const QSqlRecord &record, const QString &name, int defaultValue)
{
    const QVariant value = fieldValue(record, name);
    return value.isNull() ? defaultValue : value.toInt();
}

QString fieldText(const QSqlRecord &record, const QString &name, const QString &defaultValue)
{
    const QVariant value = fieldValue(record, name);
    return value.isNull() ? defaultValue : value.toString();
}

double fieldFloat(const QSqlRecord &record, const QString &name, double defaultValue)
{
    const QVariant value = fieldValue(record, name);
    return value.isNull() ? defaultValue : value.toDouble();
}

bool fieldFlag(const QSqlRecord &record, const QString &name, bool defaultValue)
{
    const QVariant value = fieldValue(record, name);
    if (value.isNull())
        return defaultValue;
    if (value.typeId() == QMetaType::QString) {
        const QString word = value.toString().trimmed().toLower();
        // A text flag is true only for "true", "1" or "j" after trimming and lowering: " TRUE " is
        // true, "yes" is false. Other types use QVariant::toBool.
        return word == QLatin1String("true") || word == QLatin1String("1") || word == QLatin1String("j");
    }
    return value.toBool();
}

} // namespace tekvora::db
