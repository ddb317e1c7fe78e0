/*
 * Shows a report one page at a time in a dialog: the current page is painted into an image at the
 * zoom's resolution and shown in a scroll area. A zero-interval timer lays out further pages in
 * slices of about 30 ms each, so the window keeps answering, and navigation lays out on demand as
 * far as it needs. updateControls keeps the page label and buttons in step with how far the layout
 * has come, and the label says "at least" while the layout is unfinished. Printing and saving as
 * PDF work on the same layout.
 */
#include "report/ui/ReportPreview.h"

#include "app/AppState.h"
#include "app/AppTexts.h"
#include "app/ui/DialogPrompt.h"
#include "app/ui/WaitCursor.h"
#include "app/ui/WindowPlacement.h"
#include "report/PagePainter.h"
#include "report/PdfOutput.h"
#include "report/ReportLayout.h"
#include "report/ReportTexts.h"
#include "report/ui/PaperOutput.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

namespace tekvora::report {

namespace {

// How long one slice of laying out ahead may keep the window from answering.
constexpr int kLayoutSliceMs = 30;
// Zoom values of 0 and below stand for the fitted modes; positive values are percentages.
constexpr int kFitPage = 0;
constexpr int kFitWidth = -1;
// Room around the page inside the scroll area.
constexpr int kPageMarginPx = 12;

QToolButton *navigationButton(QWidget *parent, const QString &name, QStyle::StandardPixmap icon, const QString &tip)
{
    auto *button = new QToolButton(parent);
    button->setObjectName(name);
    button->setIcon(parent->style()->standardIcon(icon));
    button->setToolTip(tip);
    button->setAutoRaise(true);
    return button;
}

QString defaultPdfPath(const QString &title)
{
    const QString dir = app::appState().dirs.exportDir();
    return QDir(dir.isEmpty() ? QDir::homePath() : dir).filePath(title + QStringLiteral(".pdf"));
}

} // namespace

ReportPreview::ReportPreview(ReportLayout &layout, const QString &settingsFile, QWidget *parent)
    : QDialog(parent), m_layout(layout), m_choosePdfPath([this](const QString &proposal) {
          return QFileDialog::getSaveFileName(this, texts::savePdfCaption, proposal, texts::pdfFilter);
      })
{
    setObjectName(QStringLiteral("ReportPreview"));
    setWindowTitle(texts::previewCaption(layout.report().title()));

    m_first = navigationButton(this, QStringLiteral("btnFirst"), QStyle::SP_MediaSkipBackward, texts::firstPage);
    m_prior = navigationButton(this, QStringLiteral("btnPrior"), QStyle::SP_MediaSeekBackward, texts::priorPage);
    m_next = navigationButton(this, QStringLiteral("btnNext"), QStyle::SP_MediaSeekForward, app::texts::nextPage);
    m_last = navigationButton(this, QStringLiteral("btnLast"), QStyle::SP_MediaSkipForward, texts::lastPage);
    m_pageLabel = new QLabel(this);
    m_pageLabel->setObjectName(QStringLiteral("lblPage"));
    m_zoomBox = new QComboBox(this);
    m_zoomBox->setObjectName(QStringLiteral("cbZoom"));
    m_zoomBox->addItem(texts::zoomWholePage, kFitPage);
    m_zoomBox->addItem(texts::zoomPageWidth, kFitWidth);
    for (const int percent : {50, 75, 100, 150, 200})
        m_zoomBox->addItem(QStringLiteral("%1 %").arg(percent), percent);
    m_print = new QPushButton(texts::printButton, this);
    m_print->setObjectName(QStringLiteral("btnPrint"));
    m_pdf = new QPushButton(texts::savePdfButton, this);
    m_pdf->setObjectName(QStringLiteral("btnPdf"));
    auto *close = new QPushButton(app::texts::closeButton, this);
    close->setObjectName(QStringLiteral("btnClose"));

    auto *bar = new QHBoxLayout;
    for (QWidget *widget :
         {static_cast<QWidget *>(m_first), static_cast<QWidget *>(m_prior), static_cast<QWidget *>(m_pageLabel),
          static_cast<QWidget *>(m_next), static_cast<QWidget *>(m_last), static_cast<QWidget *>(m_zoomBox)})
        bar->addWidget(widget);
    bar->addStretch();
    bar->addWidget(m_print);
    bar->addWidget(m_pdf);
    bar->addWidget(close);

    m_pageView = new QLabel;
    m_pageView->setObjectName(QStringLiteral("pageView"));
    m_pageView->setAlignment(Qt::AlignCenter);
    m_scroll = new QScrollArea(this);
    m_scroll->setObjectName(QStringLiteral("pageArea"));
    m_scroll->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    m_scroll->setBackgroundRole(QPalette::Dark);
    m_scroll->setWidget(m_pageView);
    m_scroll->viewport()->installEventFilter(this);

    auto *layoutBox = new QVBoxLayout(this);
    layoutBox->addLayout(bar);
    layoutBox->addWidget(m_scroll, 1);

    connect(m_first, &QToolButton::clicked, this, [this] { showPage(0); });
    connect(m_prior, &QToolButton::clicked, this, [this] { showPage(m_page - 1); });
    connect(m_next, &QToolButton::clicked, this, [this] { showPage(m_page + 1); });
    // Last lays out the whole report first, which can take a while, hence the wait cursor.
    connect(m_last, &QToolButton::clicked, this, [this] {
        app::WaitCursor wait;
        m_layout.finish();
        showPage(pageCount() - 1);
    });
    connect(m_zoomBox, &QComboBox::activated, this, [this](int index) { setZoom(m_zoomBox->itemData(index).toInt()); });
    connect(m_print, &QPushButton::clicked, this, &ReportPreview::printPages);
    connect(m_pdf, &QPushButton::clicked, this, &ReportPreview::savePdf);
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    connect(&m_layoutTimer, &QTimer::timeout, this, &ReportPreview::layOutMore);

    if (const QScreen *screen = QGuiApplication::primaryScreen()) {
        const QRect available = screen->availableGeometry();
        // The width is capped at 900 pixels and the height takes seven eighths of the free screen.
        resize(std::min(available.width(), 900), available.height() * 7 / 8);
    }
    app::placeCentred(*this);
    app::keepPlacement(*this, app::FormStorage(settingsFile, app::texts::previewButton));
    m_zoomBox->setCurrentIndex(m_zoomBox->findData(m_zoom));
    // Page 0 is laid out before the timer starts, so showPage below has a page to draw; a timer
    // with interval 0 fires whenever the event loop is idle.
    m_layout.ensurePage(0);
    m_layoutTimer.start(0);
    showPage(0);
}

ReportPreview::~ReportPreview() = default;

int ReportPreview::pageCount() const
{
    return m_layout.pageCount();
}

void ReportPreview::showPage(int index)
{
    // ensurePage lays out up to index and returns false past the report's end, so Prior on page 0
    // and Next on the last page change nothing.
    if (index < 0 || !m_layout.ensurePage(index))
        return;
    m_page = index;
    renderPage();
    updateControls();
}

void ReportPreview::setZoom(int percent)
{
    m_zoom = percent;
    const int item = m_zoomBox->findData(percent);
    // Only values in the list select an item; other values leave the combo box as it is.
    if (item >= 0)
        m_zoomBox->setCurrentIndex(item);
    renderPage();
}

void ReportPreview::setPdfPathChooser(std::function<QString(const QString &)> chooser)
{
    m_choosePdfPath = std::move(chooser);
}

void ReportPreview::savePdf()
{
    const QString path = m_choosePdfPath(defaultPdfPath(m_layout.report().title()));
    // An empty path means the choice was cancelled.
    if (path.isEmpty())
        return;
    app::Result<void> written;
    {
        app::WaitCursor wait;
        written = writePdf(m_layout, path);
    }
    updateControls();
    if (!written)
        app::DialogPrompt(this).error(written.errorText());
}

void ReportPreview::printPages()
{
    app::Result<void> printed;
    {
        app::WaitCursor wait;
        printed = printOnPaper(m_layout);
    }
    // printOnPaper lays out every page, so the label loses its "at least" wording here.
    updateControls();
    if (!printed)
        app::DialogPrompt(this).error(printed.errorText());
}

void ReportPreview::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_PageDown:
        showPage(m_page + 1);
        return;
    case Qt::Key_PageUp:
        showPage(m_page - 1);
        return;
    case Qt::Key_Home:
        // Home and End go through the buttons, so End gets the full layout and the wait cursor,
        // and a disabled button ignores the click.
        m_first->click();
        return;
    case Qt::Key_End:
        m_last->click();
        return;
    default:
        QDialog::keyPressEvent(event);
    }
}

bool ReportPreview::eventFilter(QObject *watched, QEvent *event)
{
    // A fitted page follows the room the page area has.
    if (watched == m_scroll->viewport() && event->type() == QEvent::Resize && m_zoom <= 0)
        renderPage();
    return QDialog::eventFilter(watched, event);
}

void ReportPreview::layOutMore()
{
    QElapsedTimer slice;
    slice.start();
    // The elapsed time is checked before each page, so every slice lays out at least one page,
    // even a slow one.
    while (!m_layout.isFinished() && slice.elapsed() < kLayoutSliceMs)
        m_layout.ensurePage(m_layout.pageCount());
    if (m_layout.isFinished())
        m_layoutTimer.stop();
    updateControls();
}

double ReportPreview::pixelsPerMm() const
{
    const QSizeF paper = m_layout.report().page().paperSizeMm();
    // Room is the viewport less the margin on each side, floored at 1 pixel; a viewport 624 pixels
    // wide and 210 mm of paper give 600 / 210 ≈ 2.86 pixels per mm.
    const QSize room = m_scroll->viewport()->size() - QSize(2 * kPageMarginPx, 2 * kPageMarginPx);
    const double fitWidth = std::max(1, room.width()) / paper.width();
    if (m_zoom == kFitWidth)
        return fitWidth;
    // Whole page takes the smaller of the width and height scales, so the page fits both ways.
    if (m_zoom == kFitPage)
        return std::min(fitWidth, std::max(1, room.height()) / paper.height());
    // A percentage is based on the widget's logical resolution, e.g. 100 % at 96 dpi is 96 / 25.4
    // ≈ 3.78 pixels per mm.
    return m_zoom / 100.0 * logicalDpiX() / 25.4;
}

void ReportPreview::renderPage()
{
    // The layout may have no page at m_page yet; nothing is drawn then.
    if (m_page >= pageCount())
        return;
    // Fonts follow the image's whole-numbered resolution, so the page is measured by it too.
    const int dpi = std::max(1, int(std::lround(pixelsPerMm() * 25.4)));
    // The PagePainter is made anew only when the whole-number resolution changes; 2.86 pixels per
    // mm rounds to 73 dpi.
    if (!m_painter || dpi != m_renderedDpi) {
        m_painter = std::make_unique<PagePainter>(m_layout.report());
        m_renderedDpi = dpi;
    }
    // The image is sized from the rounded dpi: 210 mm at 73 dpi is 603.5 pixels, which toSize
    // rounds to 604.
    const QSizeF paper = m_layout.report().page().paperSizeMm() * (dpi / 25.4);
    QImage image(paper.toSize(), QImage::Format_ARGB32_Premultiplied);
    image.setDotsPerMeterX(int(std::lround(dpi / 0.0254)));
    image.setDotsPerMeterY(int(std::lround(dpi / 0.0254)));
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setRenderHint(QPainter::TextAntialiasing);
        m_painter->paint(painter, m_layout.page(m_page));
    }
    m_pageView->setPixmap(QPixmap::fromImage(image));
    // The label keeps the margin around the image, and that larger size is what the scroll area
    // scrolls over.
    m_pageView->resize(image.size() + QSize(2 * kPageMarginPx, 2 * kPageMarginPx));
}

void ReportPreview::updateControls()
{
    const int count = pageCount();
    m_pageLabel->setText(m_layout.isFinished() ? texts::pageOf(m_page + 1, count)
                                               : texts::pageOfAtLeast(m_page + 1, count));
    m_first->setEnabled(m_page > 0);
    m_prior->setEnabled(m_page > 0);
    // While the layout is unfinished there may be more pages, so Next and Last stay enabled even
    // on the last page known.
    const bool more = m_page + 1 < count || !m_layout.isFinished();
    m_next->setEnabled(more);
    m_last->setEnabled(more);
}

} // namespace tekvora::report
