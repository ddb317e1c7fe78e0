#pragma once

#include "app/ui/FormStorage.h"

#include <QDialog>
#include <QSqlDatabase>

#include <memory>

class QLineEdit;
class QPushButton;
class QScrollArea;
class QSpinBox;
class QStatusBar;
class QTableView;

namespace tekvora::app {
class ClientDirs;
class UserPrompt;
} // namespace tekvora::app

namespace tekvora::printforms {

class DesignPage;
class ElementListModel;
class FormDesign;

/// "Druckformulare anpassen": the print-form designer. Shows the form's report as a page of band
/// panels with a design control per element, the element list, the geometry of the selection, the
/// raster and the page margins; maps mouse, keys, menus and dialogs onto the form's `FormDesign`.
/// Placement and scroll position in "TVX302.ini", section "Repgen".
class TF_Repgen : public QDialog
{
    Q_OBJECT

public:
    /// Opens the designer for the form (modal); a form type without a report is told and nothing opens.
    static void edit(QSqlDatabase db, int formType, const QString &title, const QString &path,
                     const app::ClientDirs &dirs, app::UserPrompt &prompt, QWidget *parent);

    TF_Repgen(std::unique_ptr<FormDesign> design, const app::ClientDirs &dirs, app::UserPrompt &prompt,
              QWidget *parent = nullptr);
    ~TF_Repgen() override;

    FormDesign &design() { return *m_design; }
    DesignPage *page() const { return m_page; }

    /// Writes the definition file and says so in the status line; false after a message.
    bool save();
    void preview();
    void undo();
    void applyMargins();
    void showMargins();
    void chooseOptions();

public slots:
    /// Closing with unsaved changes asks "Änderungen speichern?"; "Abbrechen" keeps the designer open.
    void reject() override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildWindow();
    QWidget *buildToolRow();
    QWidget *buildMargins();
    void selectRow(int row);
    void controlPressed(int row, Qt::MouseButton button, QPoint point, QPoint globalPoint);
    void controlDragged(QPoint bandPoint);
    void bandClicked(int row, Qt::MouseButton button);
    void toggleActive(int row);
    void elementChanged(int row);
    void showGeometry();
    void openAttributeMenu(int row, QPoint globalPoint);
    void editFrameOf(int row);
    bool handleKey(QKeyEvent *event);
    QPoint dialogPosition() const;

    std::unique_ptr<FormDesign> m_design;
    app::UserPrompt &m_prompt;
    app::FormStorage m_storage;
    QString m_settingsFile; ///< where the preview keeps its place
    ElementListModel *m_model = nullptr;
    DesignPage *m_page = nullptr;
    QScrollArea *m_scroll = nullptr;
    QTableView *m_list = nullptr;
    QSpinBox *m_raster = nullptr;
    QLineEdit *m_width = nullptr;
    QLineEdit *m_height = nullptr;
    QLineEdit *m_left = nullptr;
    QLineEdit *m_top = nullptr;
    QLineEdit *m_marginTop = nullptr;
    QLineEdit *m_marginLeft = nullptr;
    QLineEdit *m_marginRight = nullptr;
    QLineEdit *m_marginBottom = nullptr;
    QPushButton *m_undo = nullptr;
    QStatusBar *m_status = nullptr;
};

} // namespace tekvora::printforms
