#pragma once

#include "app/Result.h"

#include <QSqlDatabase>
#include <QString>

#include <memory>

namespace tekvora::lists {

/// A fresh label list table ("Tmppr" + three digits) for one label print: its caller fills it, the
/// label sheet prints it, and it is removed again when this object goes, also after errors.
class LabelTable
{
public:
    /// Creates the table under the lowest free name.
    static app::Result<std::unique_ptr<LabelTable>> create(QSqlDatabase db);
    ~LabelTable();
    LabelTable(const LabelTable &) = delete;
    LabelTable &operator=(const LabelTable &) = delete;

    /// The table's name as reports and statements name it ("Tmppr000").
    const QString &name() const { return m_name; }
    int count() const { return m_count; }

    /// Adds selected labels for rows of (number, text) as `sql` in the program's dialect gives them
    /// with `values` bound, all in one transaction: the number right-aligned in ten characters, so
    /// that the labels sort by number, the text, and the barcode text of the number and `kindCode`.
    app::Result<void> appendFrom(const QString &sql, const QVariantList &values, int kindCode);

private:
    LabelTable(QSqlDatabase db, QString name);

    QSqlDatabase m_db;
    QString m_name;
    int m_count = 0;
};

} // namespace tekvora::lists
