/*
 * Keeps one record of a master table behind a TableCursor that is filtered to a single key, so
 * moving to another record means setting a new filter rather than scrolling. Edits go through
 * setValue or setText, which check the text length and put the cursor into edit state. post then
 * refuses a number that another record already holds. insert first posts any pending edit, then
 * fills a new row from the table's defaults, the next key and the next free number. remove asks
 * the table's question and runs the table's dependent deletes and the row's own delete in one
 * transaction.
 */
#include "masterdata/MasterRecord.h"

#include "app/UserPrompt.h"
#include "db/DbTexts.h"
#include "db/Numbers.h"
#include "db/SqlQuote.h"
#include "masterdata/MasterDataTexts.h"
#include "db/SqlTransaction.h"
#include "db/ValueInput.h"

#include <QSqlError>
#include <QSqlQuery>

namespace tekvora::masterdata {

MasterRecord::MasterRecord(MasterTable table, app::UserPrompt &prompt, QSqlDatabase db)
    : m_table(std::move(table)), m_prompt(prompt), m_cursor(m_table.table, std::move(db))
{
}

QSqlDatabase MasterRecord::database() const
{
    return m_cursor.database();
}

// The filter "0=1" matches no row, so the cursor opens empty until moveTo sets a key.
app::Result<void> MasterRecord::open()
{
    // Restricted to one key at a time, so a table of any size opens at once.
    if (const app::Result<void> filtered = m_cursor.setFilter(QStringLiteral("0=1")); !filtered)
        return filtered;
    return m_cursor.open();
}

bool MasterRecord::moveTo(const QVariant &key)
{
    // An unposted edit is discarded, not posted, before the filter changes.
    if (isEditing())
        m_cursor.cancel();
    bool ok = false;
    const qlonglong number = key.toLongLong(&ok);
    // A null or non-numeric key filters to no row, and the method then returns false. Key 42
    // becomes a filter of the quoted key field equal to 42.
    const QString filter = !key.isNull() && ok
                               ? QStringLiteral("%1=%2").arg(db::quoteIdentifier(m_table.keyField)).arg(number)
                               : QStringLiteral("0=1");
    return m_cursor.setFilter(filter).ok() && m_cursor.hasRecord();
}

QVariant MasterRecord::key() const
{
    return m_cursor.value(m_table.keyField);
}

bool MasterRecord::isEditing() const
{
    return m_cursor.state() == db::TableCursor::State::Edit || isInserting();
}

bool MasterRecord::isInserting() const
{
    return m_cursor.state() == db::TableCursor::State::Insert;
}

app::Result<> MasterRecord::setValue(const QString &fieldName, const QVariant &value)
{
    const db::FieldDef *f = field(fieldName);
    // This check runs before edit state is entered, so a refused text leaves the record as it was.
    // With a field size of 40, a 41-character text fails with the field's name and size. A field
    // not found in the definition skips the check.
    if (f && f->type == db::FieldType::String && f->size > 0 && value.toString().size() > f->size)
        return app::failure(db::texts::textTooLong.arg(f->name).arg(f->size));
    app::Result<void> set = m_cursor.ensureEditing();
    if (set)
        set = m_cursor.setValue(fieldName, value);
    if (!set)
        return app::failure(texts::notSaved.arg(set.errorText()));
    return {};
}

app::Result<> MasterRecord::setText(const QString &fieldName, const QString &text)
{
    const db::FieldDef *f = field(fieldName);
    if (!f)
        return setValue(fieldName, text);
    const app::Result<QVariant> value = db::valueFromInput(text, *f);
    // A parse error is returned as it is, without the notSaved wrapping.
    if (!value)
        return value.error();
    return setValue(fieldName, value.value());
}

bool MasterRecord::numberTaken(const QVariant &number)
{
    const QVariant ownKey = key();
    // For a stored record, the number already in its own row in the store passes even if another
    // row shares that number.
    if (!isInserting()) {
        // Numbers given twice before (by an import, by another program) stay editable as long as they stay.
        QSqlQuery own(database());
        own.prepare(QStringLiteral("SELECT 1 FROM %1 WHERE %2 = ? AND %3 = ?")
                        .arg(db::quoteIdentifier(m_table.table), db::quoteIdentifier(m_table.keyField),
                             db::quoteIdentifier(m_table.number.field)));
        own.addBindValue(ownKey);
        own.addBindValue(number.toLongLong());
        if (own.exec() && own.next())
            return false;
    }
    QSqlQuery query(database());
    // With a null own key, any row holding the number counts; otherwise the record's own row is
    // left out. For example, with number 12 and own key 5, another row with key 7 that holds 12
    // makes the number taken. A failing query counts as free.
    query.prepare(QStringLiteral("SELECT 1 FROM %1 WHERE %2 = ? AND (? IS NULL OR %3 <> ?) LIMIT 1")
                      .arg(db::quoteIdentifier(m_table.table), db::quoteIdentifier(m_table.number.field),
                           db::quoteIdentifier(m_table.keyField)));
    query.addBindValue(number.toLongLong());
    query.addBindValue(ownKey);
    query.addBindValue(ownKey);
    return query.exec() && query.next();
}

app::Result<> MasterRecord::post()
{
    if (!isEditing())
        return {};
    // Tables without a number field, and records whose number is null, skip the uniqueness check.
    if (!m_table.number.field.isEmpty()) {
        const QVariant number = value(m_table.number.field);
        if (!number.isNull() && numberTaken(number))
            return app::failure(m_table.number.takenMessage.arg(number.toLongLong()));
    }
    if (const app::Result<void> posted = m_cursor.post(); !posted)
        return app::failure(texts::notSaved.arg(posted.errorText()));
    return {};
}

void MasterRecord::cancel()
{
    m_cursor.cancel();
}

app::Result<> MasterRecord::insert(const QVariantMap &values)
{
    // A pending edit is posted first; if that post fails, no new record is started.
    if (isEditing()) {
        if (const app::Result<> posted = post(); !posted)
            return posted;
    }
    if (const app::Result<void> appended = m_cursor.append(); !appended)
        return app::failure(texts::notSaved.arg(appended.errorText()));
    // Later inserts override earlier ones: the caller's values override the next free number and
    // the next key, which in turn override the table's defaults.
    QVariantMap all = m_table.newRecordValues;
    all.insert(m_table.keyField, db::nextKey(m_table.table, m_table.keyField, database()));
    if (!m_table.number.field.isEmpty() && m_table.number.nextFree)
        all.insert(m_table.number.field, m_table.number.nextFree(database()));
    for (auto it = values.cbegin(); it != values.cend(); ++it)
        all.insert(it.key(), it.value());
    for (auto it = all.cbegin(); it != all.cend(); ++it) {
        if (const app::Result<void> set = m_cursor.setValue(it.key(), it.value()); !set) {
            // A value the cursor refuses drops the whole new record.
            m_cursor.cancel();
            return app::failure(texts::notSaved.arg(set.errorText()));
        }
    }
    return {};
}

app::Result<bool> MasterRecord::remove()
{
    // A record that is not yet stored is simply discarded, without asking the delete question.
    if (isInserting()) {
        m_cursor.cancel();
        return true;
    }
    if (!hasRecord())
        return false;
    if (!m_table.deleteQuestion.isEmpty() && !m_prompt.confirm(m_table.deleteQuestion, app::UserPrompt::Preset::No))
        return false;
    QSqlDatabase db = database();
    db::SqlTransaction transaction(db);
    if (const app::Result<> &begun = transaction.begun(); !begun)
        return app::failure(texts::notDeleted.arg(begun.errorText()));
    const QVariant ownKey = key();
    // Each statement gets the key as its only bound value and runs before the row itself is
    // deleted, in list order. A failure returns before the commit.
    for (const QString &statement : m_table.deleteAlso) {
        QSqlQuery query(db);
        query.prepare(statement);
        query.addBindValue(ownKey);
        if (!query.exec())
            return app::failure(texts::notDeleted.arg(query.lastError().text()));
    }
    app::Result<void> removed = m_cursor.remove();
    if (removed)
        removed = transaction.commit();
    if (!removed) {
        static_cast<void>(m_cursor.refresh()); // shows the record as the store still has it
        return app::failure(texts::notDeleted.arg(removed.errorText()));
    }
    return true;
}

app::Result<bool> MasterRecord::proposeNumber()
{
    const NumberRule &rule = m_table.number;
    if (rule.field.isEmpty() || !rule.nextFree || !hasRecord())
        return false;
    const QVariant number = value(rule.field);
    // An empty or zero number is replaced without asking; Preset::No makes No the preset answer to
    // the question.
    if (!number.isNull() && number.toLongLong() != 0
        && !m_prompt.confirm(rule.changeQuestion, app::UserPrompt::Preset::No))
        return false;
    if (const app::Result<> set = setValue(rule.field, rule.nextFree(database())); !set)
        return set.error();
    return true;
}

app::Result<bool> MasterRecord::invertMark(const QString &fieldName)
{
    const db::FieldDef *f = field(fieldName);
    if (!f || !hasRecord())
        return false;
    const QVariant current = value(fieldName);
    // A bool field flips, with null counting as false. Any other field becomes 1 when it is 0 or
    // null and 0 otherwise, so a value of 2 turns into 0.
    const QVariant inverted = f->type == db::FieldType::Bool
                                  ? QVariant(!current.toBool())
                                  : QVariant(current.isNull() || current.toLongLong() == 0 ? 1 : 0);
    if (const app::Result<> set = setValue(fieldName, inverted); !set)
        return set.error();
    return true;
}

} // namespace tekvora::masterdata
