/*
 * Runs an import in a modal window and reports its progress there, with the window itself as the
 * ImportProgress that runImport calls back into. The run starts from a zero-delay timer after the
 * first show, so the window is painted before the work begins. The run blocks the GUI thread, and
 * the window stays responsive only because the phase, source and value callbacks process pending
 * events. While the run goes on, the button, closing and Escape only set a cancel flag that
 * runImport polls through cancelRequested; after the run, the button closes the window.
 */
#include "imex/ui/TF_ExecImport.h"

#include "app/AppTexts.h"
#include "app/ui/WindowPlacement.h"
#include "imex/ImexTexts.h"

#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace tekvora::imex {

TF_ExecImport::TF_ExecImport(ImportRequest request, QSqlDatabase db, const QString &settingsFile,
                             app::UserPrompt &prompt, QWidget *parent)
    : QDialog(parent),
      m_request(std::move(request)),
      m_db(std::move(db)),
      m_prompt(prompt),
      m_phase(new QLabel(this)),
      m_record(new QLabel(this)),
      m_source(new QLabel(this)),
      m_bar(new QProgressBar(this)),
      m_button(new QPushButton(texts::cancelButton, this))
{
    setObjectName(QStringLiteral("TF_ExecImport"));
    setWindowTitle(importKindInfo(m_request.kind).caption);
    // Fixed size with a title bar; no close-button hint is set alongside CustomizeWindowHint.
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::CustomizeWindowHint);
    m_phase->setObjectName(QStringLiteral("lblPhase"));
    m_record->setObjectName(QStringLiteral("lblSatz"));
    m_source->setObjectName(QStringLiteral("lblQuelle"));
    m_bar->setObjectName(QStringLiteral("ProgressBar1"));
    m_button->setObjectName(QStringLiteral("btnAbbruch"));
    m_record->setFont(QFont(QStringLiteral("Monospace")));
    m_source->setWordWrap(true);
    m_bar->setTextVisible(false);
    connect(m_button, &QPushButton::clicked, this, &TF_ExecImport::btnAbbruchClick);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_phase);
    layout->addWidget(m_record);
    layout->addWidget(m_source);
    layout->addWidget(m_bar);
    layout->addWidget(m_button, 0, Qt::AlignHCenter);
    // The width is fixed at 460; the height follows the layout's size hint plus 16.
    setFixedSize(460, sizeHint().height() + 16);
    app::placeCentred(*this);
    app::keepPlacement(*this, app::FormStorage(settingsFile, QStringLiteral("ExecImport")),
                       app::PlacementKind::WithoutState);
}

void TF_ExecImport::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Show events can come again after minimising; m_started makes sure the import starts only
    // once.
    if (!m_started) {
        m_started = true;
        // The zero-delay timer lets the show finish and the window paint before the long run takes
        // over the event loop.
        QTimer::singleShot(0, this, &TF_ExecImport::runPhases);
    }
}

void TF_ExecImport::runPhases()
{
    m_running = true;
    // Blocks until the import ends; meanwhile events only run from the callbacks below, which is
    // where clicks and close requests can set m_cancel.
    m_outcome = runImport(m_request, m_db, m_prompt, *this);
    m_running = false;
    if (!m_outcome.result)
        m_prompt.error(m_outcome.result.errorText());
    m_phase->setText(statusText(m_outcome.status));
    // From here m_running is false, so the same button accepts and closes the window.
    m_button->setText(app::texts::closeButtonAltS);
}

void TF_ExecImport::btnAbbruchClick()
{
    if (m_running)
        m_cancel = true;
    else
        accept();
}

void TF_ExecImport::closeEvent(QCloseEvent *event)
{
    // The run ends at its next safe point; the window stays until it has.
    if (m_running) {
        m_cancel = true;
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}

// Escape ends up here; during the run it only asks for the stop, like the button.
void TF_ExecImport::reject()
{
    if (m_running)
        m_cancel = true;
    else
        QDialog::reject();
}

void TF_ExecImport::setPhase(const QString &text)
{
    m_phase->setText(text);
    letEventsRun();
}

void TF_ExecImport::setSource(const QString &text)
{
    m_source->setText(text);
    letEventsRun();
}

void TF_ExecImport::setText(const QString &text)
{
    // No events are processed here, unlike setPhase and setSource, so per-record updates stay
    // cheap; the label repaints at the next processed event.
    m_record->setText(text);
}

void TF_ExecImport::setRange(qint64 minimum, qint64 maximum)
{
    // The bar counts in steps small enough for its int range and few enough to repaint.
    m_step = std::max<qint64>(1, (maximum - minimum) / 200);
    m_bar->setRange(int(minimum / m_step), int(maximum / m_step));
    m_bar->setValue(int(minimum / m_step));
}

void TF_ExecImport::setValue(qint64 value)
{
    // Only multiples of the step, or the value that reaches the bar's end, update the bar and
    // process events; with step 500, 1000 updates but 1001 does not.
    if (value % m_step == 0 || value / m_step == m_bar->maximum()) {
        m_bar->setValue(int(value / m_step));
        letEventsRun();
    }
}

// runImport polls this; it is set by the button, by closing and by reject while the run goes on.
bool TF_ExecImport::cancelRequested()
{
    return m_cancel;
}

void TF_ExecImport::letEventsRun()
{
    // User input too: "A&bbruch" must be clickable while the run goes on.
    QApplication::processEvents();
}

} // namespace tekvora::imex
