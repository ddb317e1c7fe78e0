#pragma once

#include "imex/ImportProgress.h"
#include "imex/ImportRun.h"

#include <QDialog>

class QLabel;
class QProgressBar;
class QPushButton;

namespace tekvora::app {
class UserPrompt;
}

namespace tekvora::imex {

/// The import window: runs the phases of an import as soon as it opens and shows them in three lines and a
/// bar; "A&bbruch" asks the run to stop, and once the run has ended the button closes the window.
class TF_ExecImport : public QDialog, public ImportProgress
{
    Q_OBJECT

public:
    TF_ExecImport(ImportRequest request, QSqlDatabase db, const QString &settingsFile, app::UserPrompt &prompt,
                  QWidget *parent = nullptr);

    const ImportOutcome &outcome() const { return m_outcome; }
    bool isRunning() const { return m_running; }

    void setPhase(const QString &text) override;
    void setSource(const QString &text) override;
    void setText(const QString &text) override;
    void setRange(qint64 minimum, qint64 maximum) override;
    void setValue(qint64 value) override;
    bool cancelRequested() override;

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void reject() override;

private:
    void runPhases();
    void btnAbbruchClick();
    void letEventsRun();

    ImportRequest m_request;
    QSqlDatabase m_db;
    app::UserPrompt &m_prompt;
    ImportOutcome m_outcome;
    QLabel *m_phase;
    QLabel *m_record;
    QLabel *m_source;
    QProgressBar *m_bar;
    QPushButton *m_button;
    bool m_started = false;
    bool m_running = false;
    bool m_cancel = false;
    qint64 m_step = 1;
};

} // namespace tekvora::imex
