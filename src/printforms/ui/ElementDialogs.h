#pragma once

#include "report/ReportElement.h"

#include <QString>
#include <QStringList>

class QWidget;

// The designer's attribute dialogs. Each opens at `at` (screen position), starts with the current
// value and changes it only on OK.
namespace tekvora::printforms {

/// "Font": name, size, style and colour.
bool editFont(QWidget *parent, QPoint at, report::ElementFont &font);
/// "Rahmeneinstellungen": the four edges, line width 0 to 16 and colour.
bool editFrame(QWidget *parent, QPoint at, report::ElementFrame &frame);
/// "Beschriftung" (a caption) or "Formatierung" (a display mask): one text field.
bool editText(QWidget *parent, QPoint at, const QString &caption, QString &text);
/// "Ausrichtung": left, right or centred.
bool editAlignment(QWidget *parent, QPoint at, report::Alignment &alignment);
/// "Bild formatieren": fit the picture into the element, centre it.
bool editImage(QWidget *parent, QPoint at, bool &stretch, bool &center);
/// "Optionen einstellen": the installed printers followed by "Standard-Drucker" (-1), and the paper
/// bin of the first page (0 to 13).
bool editPrintOptions(QWidget *parent, QPoint at, const QStringList &printers, int &printer, int &bin);

} // namespace tekvora::printforms
