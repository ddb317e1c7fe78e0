/*
 * Manages a temporary label-list table for one print. `create` finds a free name, creates the
 * table, and wraps it in an owner whose destructor drops it. `appendFrom` runs a source query and
 * copies its rows into the table inside one transaction. It keeps `m_count` as the number of
 * labels written so far, so repeated calls continue the `L_ID` sequence.
 */
#include "lists/LabelTable.h"

#include "db/BulkStatement.h"
#include "db/Schema.h"
#include "db/SqlQuote.h"
#include "db/SqlTransaction.h"
#include "db/SqlTranslator.h"
#include "db/TableCreation.h"
#include "lists/BarcodeText.h"
#include "lists/ListsTexts.h"

#include <QSqlError>
#include <QSqlQuery>

namespace tekvora::lists {

namespace {

// Width that numbers are right-padded to, so text order matches number order. For example, 42
// becomes eight spaces followed by "42".
constexpr int kNumberWidth = 10;

} // namespace

LabelTable::LabelTable(QSqlDatabase db, QString name) : m_db(std::move(db)), m_name(std::move(name)) {}

// An empty name means no free name was found. That case and a failed creation both report the
// database's last error text. The object stores the canonical form of the name, which reports and
// statements use.
app::Result<std::unique_ptr<LabelTable>> LabelTable::create(QSqlDatabase db)
{
    const QString name = db::freeLabelListName(QStringLiteral(".db"), db);
    if (name.isEmpty() || !db::createLabelListTable(name, db))
        return app::failure(texts::labelTableNotCreated(db.lastError().text()));
    return std::unique_ptr<LabelTable>(new LabelTable(db, db::canonicalTableName(name)));
}

// Runs on every exit of the owner, including error paths, and removes the table. `IF EXISTS` keeps
// this quiet if the table is already gone.
LabelTable::~LabelTable()
{
    QSqlQuery(m_db).exec(QStringLiteral("DROP TABLE IF EXISTS %1").arg(db::quoteIdentifier(m_name)));
}

// The source query runs before the transaction begins, so a bad statement fails before anything is
// written.
app::Result<void> LabelTable::appendFrom(const QString &sql, const QVariantList &values, int kindCode)
{
    QSqlQuery source(m_db);
    source.setForwardOnly(true);
    // The statement is written in the program's SQL dialect and translated before preparing. The
    // values are bound positionally in list order.
    source.prepare(db::translateSql(sql));
    for (const QVariant &value : values)
        source.addBindValue(value);
    if (!source.exec())
        return app::failure(texts::labelsNotWritten(source.lastError().text()));

    db::SqlTransaction transaction(m_db);
    if (const app::Result<> &begun = transaction.begun(); !begun)
        return app::failure(texts::labelsNotWritten(begun.errorText()));
    db::BulkStatement insert;
    if (const app::Result<> prepared =
            insert.prepare(m_db, QStringLiteral("INSERT INTO %1 (L_ID, L_Selected, L_Field1, L_Field2, L_Field3) "
                                                "VALUES (?, 1, ?, ?, ?)")
                                     .arg(db::quoteIdentifier(m_name)));
        !prepared)
        return app::failure(texts::labelsNotWritten(prepared.errorText()));
    // Works on a local copy of the count. `m_count` changes only after a successful commit, so a
    // failed append leaves it unchanged.
    int count = m_count;
    while (source.next()) {
        const QVariant number = source.value(0);
        // A null number becomes an empty text, which then pads to ten spaces and gives an empty
        // barcode number. `rightJustified` does not truncate, so numbers longer than ten digits
        // stay whole.
        const QString numberText = number.isNull() ? QString() : QString::number(number.toLongLong());
        // IDs continue from the count. For example, with 3 labels already written the next row
        // gets `L_ID` 4. The barcode is built from the unpadded number text.
        if (const app::Result<> inserted = insert.exec({count + 1, numberText.rightJustified(kNumberWidth, u' '),
                                                        source.value(1).toString(), barcodeText(kindCode, numberText)});
            !inserted)
            return app::failure(texts::labelsNotWritten(inserted.errorText()));
        ++count;
    }
    if (const app::Result<> committed = transaction.commit(); !committed)
        return app::failure(texts::labelsNotWritten(committed.errorText()));
    m_count = count;
    return {};
}

} // namespace tekvora::lists
