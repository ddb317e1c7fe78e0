#pragma once

#include <QList>
#include <QSqlRecord>
#include <QString>
#include <QStringList>

#include "db/Schema.h"

namespace tekvora::db {

/// CDF lines of texts as a window or list shows them: every column a string, the captions as the header.
class CdfTextLines
{
public:
    explicit CdfTextLines(const QStringList &captions);

    QString header() const;
    /// The texts as one line (without line end); missing texts are empty.
    QString line(const QStringList &texts);

private:
    QSqlRecord m_record;
    QList<FieldType> m_types;
};

} // namespace tekvora::db
