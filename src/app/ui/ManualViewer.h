#pragma once

#include <QDialog>

class QTextBrowser;

namespace tekvora::app {

/// The program's own window for pages of the manual and the help, for a desktop that has no browser:
/// shows the HTML page with its pictures and follows its links between pages. Not modal, so the user
/// can read while working; it deletes itself when closed.
class ManualViewer : public QDialog
{
    Q_OBJECT

public:
    /// `settingsFile` keeps the window's place.
    ManualViewer(const QString &pagePath, const QString &settingsFile, QWidget *parent = nullptr);

    QTextBrowser *browser() const { return m_browser; }

private:
    QTextBrowser *m_browser;
};

} // namespace tekvora::app
