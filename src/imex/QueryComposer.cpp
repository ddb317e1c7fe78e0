/*
 * Edits an SQL query text at a caret for the query editor. insertField adds a field with an alias
 * taken from its name, insertTable adds the from clause and drops a dangling comma, and
 * fieldTypeName labels field types.
 */
#include "imex/QueryComposer.h"

#include "imex/ImexTexts.h"

namespace tekvora::imex {

QString fieldAlias(const QString &fieldName)
{
    const qsizetype underscore = fieldName.indexOf(u'_');
    return underscore < 0 ? fieldName : fieldName.mid(underscore + 1);
}

ComposedQuery insertField(const ComposedQuery &query, const QString &fieldName)
{
    const qsizetype orderBy = query.text.indexOf(QLatin1String("order by"), 0, Qt::CaseInsensitive);
    // Only the first "order by", in any case, counts. Before it a field gets an alias and a
    // trailing comma for the next field.
    const bool inOrderBy = orderBy >= 0 && query.caret >= orderBy;
    const QString inserted = inOrderBy ? fieldName : fieldName + QStringLiteral(" as ") + fieldAlias(fieldName) + u',';
    ComposedQuery result = query;
    result.text.insert(query.caret, inserted);
    result.caret = query.caret + inserted.size();
    return result;
}

ComposedQuery insertTable(const ComposedQuery &query, const QString &tableName)
{
    ComposedQuery result = query;
    result.text.insert(query.caret, QStringLiteral(" from ") + tableName);
    // The insertion is at the caret, so the positions before it are unchanged. For example,
    // "Select O_Nr as Nr," with the caret at its end gets " from Kunden" and loses the comma,
    // which gives "Select O_Nr as Nr from Kunden".
    qsizetype left = query.caret - 1;
    while (left >= 0 && result.text[left] == u' ')
        --left;
    if (left >= 0 && result.text[left] == u',')
        result.text.remove(left, 1);
    result.caret = result.text.size();
    return result;
}

QString fieldTypeName(db::FieldType type)
{
    using enum db::FieldType;
    switch (type) {
    case String:
        return texts::typeText;
    case Date:
    case DateTime:
        return texts::typeDate;
    case Memo:
        return texts::typeMemo;
    case FormattedMemo:
        return texts::typeRtf;
    case Graphic:
        return texts::typeGraphic;
    case Bool:
        return texts::typeLogical;
    case Int16:
    case Int32:
        return texts::typeInteger;
    case Money:
        return texts::typeMoney;
    case Float:
        return texts::typeFloat;
    // Time falls through to the "not allowed" label.
    case Time:
        break;
    }
    return texts::typeNotAllowed;
}

} // namespace tekvora::imex
