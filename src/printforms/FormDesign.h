#pragma once

#include "app/Result.h"
#include "printforms/DesignGeometry.h"
#include "report/Report.h"
#include "report/ReportRequest.h"

#include <QList>
#include <QString>

#include <memory>
#include <optional>

namespace tekvora::app {
class UserPrompt;
}

namespace tekvora::printforms {

/// One print form being designed: the report of its type with the form's definition applied, the
/// element list with its selection, the raster, mouse drags and arrow keys under the designer's rules,
/// the attribute changes, page margins and print options, an undo of every change since opening, and
/// saving as a definition file. The designer window maps mouse and keys onto it and shows its state.
class FormDesign
{
public:
    /// The report of the form type with the definition file at `path` applied; without the file the
    /// built-in layout after the information "Neue Formulardefinition wird erzeugt!". A type without a
    /// report is told ("Basis-Report nicht zugewiesen ...") and fails with "Ungültige Formular-Identifizierung!".
    static app::Result<std::unique_ptr<FormDesign>> open(int formType, const QString &title, const QString &path,
                                                         report::ReportRequest request, app::UserPrompt &prompt);

    int formType() const { return m_formType; }
    const QString &title() const { return m_title; }
    const QString &path() const { return m_path; }
    const report::Report &report() const { return *m_report; }
    const QList<report::Element> &elements() const { return m_report->elements(); }
    const report::Element &element(int row) const { return m_report->elements().at(row); }
    int rowCount() const { return int(m_report->elements().size()); }

    // The element list.
    /// Bands, sub-detail and group bands: red in the list, never switched off there.
    bool isBandRow(int row) const;
    /// "Ja" or "Nein".
    QString activeText(int row) const;
    /// Switches "Aktiv" of an element that is not a band; false for a band.
    bool toggleActive(int row);
    /// The band an element lies on; -1 for a band and for an element off the report.
    int bandRow(int row) const;
    /// Band width (the printable width) and height for the elements of the band at `bandRow`.
    QSize bandSize(int bandRow) const;

    int selectedRow() const { return m_selected; }
    /// Selects an element or band of the list; -1 clears the selection.
    void select(int row);

    int raster() const { return m_raster; }
    /// 1 to 16; values beyond are brought into that range.
    void setRaster(int raster);

    // Mouse and keys on the selected element.
    /// Selects the element and takes the handle a left press at `point` (relative to the element) grabs.
    void beginDrag(int row, QPoint point);
    /// The mouse at `point`, relative to the element's band; true when the geometry changed.
    bool dragTo(QPoint bandPoint);
    void endDrag();
    bool isDragging() const { return m_drag.has_value(); }
    /// Ctrl with an arrow key moves, Shift sizes the selected element; true when it changed.
    bool moveByKey(ArrowKey key);
    bool resizeByKey(ArrowKey key);
    /// The height of a band as its splitter sets it; never below 1.
    void setBandHeight(int row, int height);

    // Attributes, as the designer's dialogs set them.
    void setFont(int row, const report::ElementFont &font);
    void setFrame(int row, const report::ElementFrame &frame);
    /// A text label's caption or a data field's display mask.
    void setCaptionOrMask(int row, const QString &text);
    void setAlignment(int row, report::Alignment alignment);
    void setImageOptions(int row, bool stretch, bool center);

    // Page.
    /// Margins in designer pixels, as the definition file keeps them.
    int marginLeft() const;
    int marginTop() const;
    int marginRight() const;
    int marginBottom() const;
    /// The paper width less the left and right margins, in designer pixels.
    int printableWidth() const;
    /// Takes the four margins as typed ("12,5 mm"); fails, changing nothing, when they leave less
    /// than a centimetre across or down the paper.
    app::Result<void> setMargins(const QString &left, const QString &top, const QString &right, const QString &bottom);
    /// Printer position (-1 the default printer) and the bin of the first page; the bin of the
    /// following pages keeps its value.
    void setPrintOptions(int printer, int binFirst);

    bool canUndo() const { return !m_undo.isEmpty(); }
    /// Takes back the last change; the row it concerned, -1 for the page.
    int undo();

    /// Writes the definition file; a write-protected file or a missing directory gives
    /// "Datei %s kann nicht erzeugt werden!".
    app::Result<void> save();
    /// Whether saving would write anything other than what was opened or last saved.
    bool hasUnsavedChanges() const;
    /// The definition file of the current state, as save writes it.
    QStringList definitionLines() const;

    /// The report filled with the client's rows (sample rows where it has none) with the current,
    /// unsaved settings applied, for the preview.
    app::Result<std::unique_ptr<report::Report>> previewReport() const;

private:
    FormDesign(int formType, QString title, QString path, report::ReportRequest request,
               std::unique_ptr<report::Report> report);

    report::Element &editable(int row);
    void setGeometry(int row, const QRect &geometry);
    QRect geometry(int row) const;

    struct UndoStep
    {
        int row = -1; ///< -1: the page
        report::Element element;
        report::PageSetup page;
    };
    void remember(int row);

    int m_formType;
    QString m_title;
    QString m_path;
    report::ReportRequest m_request;
    std::unique_ptr<report::Report> m_report;
    int m_selected = -1;
    int m_raster = kDefaultRaster;
    std::optional<Drag> m_drag;
    QList<UndoStep> m_undo;
    QStringList m_savedLines;
};

} // namespace tekvora::printforms
