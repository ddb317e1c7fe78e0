#pragma once

#include <QSqlDatabase>
#include <QVariantMap>

class QWidget;

namespace tekvora::printforms {

/// Prints the form `formId` (as the print-form choice gave it) from the store `db` on paper, or shows it in the
/// preview: the report of the form's type, filled with the caller's `arguments` (named as the
/// report's type lists them), with the form's definition file applied. A request for a report
/// that is still being built is ignored. Messages appear over `parent`.
void printForm(QWidget *parent, QSqlDatabase db, int formId, bool preview, const QVariantMap &arguments = {});

} // namespace tekvora::printforms
