#pragma once

#include <QDialog>
#include <QElapsedTimer>
#include <QImage>
#include <QTimer>

#include <functional>
#include <memory>

class QComboBox;
class QLabel;
class QPushButton;
class QScrollArea;
class QToolButton;

namespace tekvora::report {

class PagePainter;
class ReportLayout;

/// The print preview ("Druckvorschau"): one page at a time with navigation, zoom and the page
/// count, "Drucken" on the printer of the print options and "Als PDF speichern…". Shows the first
/// page as soon as it is laid out and lays out the rest meanwhile.
class ReportPreview : public QDialog
{
    Q_OBJECT

public:
    /// The layout stays the caller's and must outlive the window; `settingsFile` keeps the window's place.
    ReportPreview(ReportLayout &layout, const QString &settingsFile, QWidget *parent = nullptr);
    ~ReportPreview() override;

    int currentPage() const { return m_page; }
    /// Pages laid out so far; all of them once the layout is finished.
    int pageCount() const;
    void showPage(int index);
    /// Zoom in per cent of the real size; 0 fits the whole page, -1 the page width.
    void setZoom(int percent);

    /// Where "Als PDF speichern…" asks for the file; returns an empty path when cancelled.
    void setPdfPathChooser(std::function<QString(const QString &proposal)> chooser);
    void savePdf();
    void printPages();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void layOutMore();
    void renderPage();
    void updateControls();
    double pixelsPerMm() const;

    ReportLayout &m_layout;
    int m_page = 0;
    int m_zoom = -1;
    int m_renderedDpi = 0;
    std::unique_ptr<PagePainter> m_painter;
    QTimer m_layoutTimer;
    std::function<QString(const QString &)> m_choosePdfPath;

    QToolButton *m_first;
    QToolButton *m_prior;
    QToolButton *m_next;
    QToolButton *m_last;
    QLabel *m_pageLabel;
    QComboBox *m_zoomBox;
    QPushButton *m_print;
    QPushButton *m_pdf;
    QScrollArea *m_scroll;
    QLabel *m_pageView;
};

} // namespace tekvora::report
