#pragma once

#include <QDialog>

class QPlainTextEdit;

namespace tekvora::app {
class UserPrompt;
}

namespace tekvora::imex {

/// "Definitionen bearbeiten": the whole definition file in a plain text box; "OK" writes it back.
class TF_EditExport : public QDialog
{
    Q_OBJECT

public:
    /// The editor for an existing file; nullptr (after the error) when the file cannot be read.
    static std::unique_ptr<TF_EditExport> open(const QString &path, const QString &settingsFile,
                                               app::UserPrompt &prompt, QWidget *parent = nullptr);

    /// `settingsFile` keeps the window's place.
    TF_EditExport(const QString &path, const QStringList &lines, const QString &settingsFile, app::UserPrompt &prompt,
                  QWidget *parent = nullptr);

    QPlainTextEdit *editor() const { return m_text; }

    void accept() override;

private:
    QString m_path;
    app::UserPrompt &m_prompt;
    QPlainTextEdit *m_text;
};

} // namespace tekvora::imex
