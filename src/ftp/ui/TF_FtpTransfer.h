#pragma once

#include "ftp/TransferView.h"
#include "ftp/VaultTransfer.h"

#include <QDialog>

#include <atomic>
#include <memory>

class QCheckBox;
class QLabel;
class QProgressBar;
class QPushButton;
class QTableWidget;
class QTextEdit;

namespace tekvora::app {
class UserPrompt;
}

namespace tekvora::ftp {

/// "Ftp-Transfer": sends an archive to the vault of an account, or lists the archives there and fetches the
/// marked ones into the backup directory. The run starts when the dialog is shown; the window stays
/// responsive meanwhile and Abort stops the file being moved. Once a run has ended Start closes the dialog.
class TF_FtpTransfer : public QDialog, public TransferView
{
    Q_OBJECT

public:
    enum class Mode { Upload, Download };

    /// Sends the archive; true when it arrived complete.
    static bool upload(const TFtpInfoRec &account, const QString &archivePath, const VaultPaths &paths,
                       const QString &settingsFile, app::UserPrompt &prompt, QWidget *parent = nullptr);
    /// Lists the archives of the kind letter and fetches the marked ones; the first one fetched, or empty.
    /// `check` looks at each archive before it replaces one (by its signature when empty).
    static QString download(const TFtpInfoRec &account, QChar kindLetter, const VaultPaths &paths,
                            const QString &settingsFile, app::UserPrompt &prompt, QWidget *parent = nullptr,
                            ArchiveCheck check = {});

    /// `settingsFile` keeps the window's place; `sessionBase` sets the time-outs and trusted certificates
    /// (tests); `prompt` tells the user.
    TF_FtpTransfer(Mode mode, const TFtpInfoRec &account, const VaultPaths &paths, const QString &settingsFile,
                   app::UserPrompt &prompt, QWidget *parent = nullptr, const FtpSessionOptions &sessionBase = {});
    ~TF_FtpTransfer() override;

    /// Upload mode: the archive sent when the dialog is shown. Download mode: the kind letter listed.
    void setArchive(const QString &archivePath) { m_archivePath = archivePath; }
    void setKindLetter(QChar kindLetter) { m_kindLetter = kindLetter; }

    VaultTransfer &transfer() { return *m_transfer; }
    bool isRunning() const { return m_running; }

    // TransferView; setText, setRange, setValue and cancelRequested are called from the worker too.
    void setText(const QString &text) override;
    void setRange(qint64 minimum, qint64 maximum) override;
    void setValue(qint64 value) override;
    bool cancelRequested() override { return m_cancel; }
    void clearProtocol() override;
    void setStatus(const QString &text) override;
    void setHeading(const QString &text) override;
    void showRows(const QList<TransferRow> &rows) override;
    void setChoice(int row, const QString &choice) override;
    void selectRow(int row) override;
    void setAbortEnabled(bool enabled) override;
    void runStarted() override;
    void runEnded(bool closes) override;

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void reject() override;

private:
    void buildWindow();
    void startClicked();
    void abortClicked();
    void rowClicked(int row);
    void firstRun();
    /// A failed run's box.
    void tellFailure(const app::Result<bool> &run);
    /// Runs `change` on the window's thread: at once there, queued from the worker.
    void onWindowThread(std::function<void()> change);

    Mode m_mode;
    app::UserPrompt &m_prompt;
    std::unique_ptr<VaultTransfer> m_transfer;
    QString m_archivePath;
    QChar m_kindLetter;
    bool m_started = false;
    bool m_running = false;
    bool m_closes = false;
    std::atomic<bool> m_cancel = false;
    std::atomic<qint64> m_pendingValue = 0;
    std::atomic<bool> m_valuePosted = false;

    QLabel *m_heading = nullptr;
    QTableWidget *m_grid = nullptr;
    QCheckBox *m_deleteAfter = nullptr;
    QTextEdit *m_protocol = nullptr;
    QProgressBar *m_progress = nullptr;
    QLabel *m_status = nullptr;
    QPushButton *m_start = nullptr;
    QPushButton *m_abort = nullptr;
};

} // namespace tekvora::ftp
