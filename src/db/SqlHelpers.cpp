#include "db/SqlHelpers.h"

#include "db/DbTexts.h"
#include "db/SqlTranslator.h"
#include "db/StorageValue.h"

#include <QRegularExpression>
#include <QSqlError>
#include <QSqlField>
#include <QSqlResult>

#include <sqlite3.h>

namespace tekvora::db {

namespace {

QString queryError(const QSqlQuery &query)
{
    const QString message = query.lastError().databaseText();
    return message.isEmpty() ? query.lastError().text() : message;
}

sqlite3_stmt *statementOf(const QSqlQuery &query)
{
    const QVariant handle = query.result() ? query.result()->handle() : QVariant();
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
    field = field.section(u'.', -1);
    if (match.hasMatch() && match.captured(1) == QLatin1String("COUNT"))
        return FieldType::Int32;
    if (match.hasMatch() && (match.captured(1) == QLatin1String("SUM") || match.captured(1) == QLatin1String("AVG"))) {
        const auto type = fieldTypeByName(field);
        return type && (*type == FieldType::Int32 || *type == FieldType::Int16) ? FieldType::Int32 : FieldType::Float;
    }
    if (const auto type = fieldTypeByName(field))
        return *type;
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

QVariant fieldValue(const QSqlRecord &record, const QString &name)
{
    const int index = record.indexOf(name);
    if (index < 0)
        return {};
    const QVariant value = record.value(index);
    if (value.isNull() || (value.typeId() == QMetaType::QString && value.toString().isEmpty()))
        return {};
    return value;
}

} // namespace

app::Result<void> execute(const QString &sql, QSqlDatabase db)
{
    QSqlQuery query(db);
    if (!query.exec(translateSql(sql)))
        return app::failure(queryError(query));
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
        return app::failure(queryError(query));
    return query;
}

QSqlQuery openReadOnlyQuery(const QString &sql, QSqlDatabase db, QString *error)
{
    QSqlQuery guard(db);
    guard.exec(QStringLiteral("PRAGMA query_only = 1"));
    app::Result<QSqlQuery> opened = openQuery(sql, db);
    guard.exec(QStringLiteral("PRAGMA query_only = 0"));
    QString message = opened ? QString() : opened.errorText();
    QSqlQuery query = opened ? std::move(opened).value() : QSqlQuery(db);
    if (query.isActive() && !query.isSelect()) {
        query = QSqlQuery(db);
        message = texts::notASelect;
    }
    if (error)
        *error = message;
    return query;
}

app::Result<int> lookupInt(const QString &sql, const QString &fieldName, int defaultValue, QSqlDatabase db)
{
    app::Result<QSqlQuery> opened = openQuery(sql, db);
    if (!opened)
        return opened.error();
    QSqlQuery &query = opened.value();
    if (!query.next())
        return defaultValue;
    return fieldInt(query.record(), fieldName, defaultValue);
}

QList<FieldDef> resultFields(const QSqlQuery &query)
{
    QList<FieldDef> fields;
    const QSqlRecord record = query.record();
    sqlite3_stmt *statement = statementOf(query);
    for (int i = 0; i < record.count(); ++i) {
        FieldDef field{record.fieldName(i), FieldType::String, 0, false};
        const char *declared = statement ? sqlite3_column_decltype(statement, i) : nullptr;
        if (declared && *declared)
            field.type = typeForDeclared(QString::fromUtf8(declared), &field.size);
        else
            field.type = typeByColumnName(field.name, query.isValid() ? query.value(i) : QVariant());
        fields.append(field);
    }
    return fields;
}

QList<FieldType> resultFieldTypes(const QSqlQuery &query)
{
    QList<FieldType> types;
    for (const FieldDef &field : resultFields(query))
        types.append(field.type);
    return types;
}

QSqlRecord typedRecord(const QSqlQuery &query, const QList<FieldType> &types)
{
    QSqlRecord record = query.record();
    for (int i = 0; i < record.count() && i < types.size(); ++i)
        record.setValue(i, fromStorage(query.value(i), types[i]));
    return record;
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
        return word == QLatin1String("true") || word == QLatin1String("1") || word == QLatin1String("j");
    }
    return value.toBool();
}

} // namespace tekvora::db
