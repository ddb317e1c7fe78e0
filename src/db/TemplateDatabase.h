#pragma once

#include "app/Result.h"

#include <QList>
#include <QSqlDatabase>
#include <QString>

namespace tekvora::db {

/// A built-in print form of the template: its form type and German title.
struct BuiltInForm
{
    int formType;
    QString title;
};

/// An execution interval of the template ("AusfIV"): the choices for a site activity's `TS_Modus`.
struct ExecutionInterval
{
    int id;
    QString text;
    int weeks; ///< 0: once
    int sort;
};

/// The template's execution intervals; weekly is key 1, the interval a new site activity starts with.
const QList<ExecutionInterval> &templateIntervals();

/// The form types that ship with a protected form, in ascending order.
const QList<BuiltInForm> &builtInForms();

/// Adds the built-in forms a store lacks, as the template holds them: a store made before a report was added
/// gets its form; forms it has stay as they are. Fails with the store's message.
app::Result<void> addMissingBuiltInForms(QSqlDatabase db);

/// "ORM" + the form number as five digits + ".QFD".
QString formFileName(int formId);

/// Creates every template table (all of the schema but "FtpDef") with the template records, in one transaction.
app::Result<void> fillTemplateDatabase(QSqlDatabase db);

/// Writes a complete template store into the directory (which must not hold one yet) and closes it again.
app::Result<void> createTemplateDatabase(const QString &dir);

} // namespace tekvora::db
