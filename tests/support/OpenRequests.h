#pragma once

#include <QDesktopServices>
#include <QObject>
#include <QStringList>
#include <QUrl>

namespace tekvora::test {

/// Takes the program's requests to open local files with the desktop while it lives, instead of the
/// desktop, and records their paths. A GUI test lists this header among its sources (for moc).
class OpenRequests : public QObject
{
    Q_OBJECT

public:
    OpenRequests() { QDesktopServices::setUrlHandler(QStringLiteral("file"), this, "open"); }
    ~OpenRequests() override { QDesktopServices::unsetUrlHandler(QStringLiteral("file")); }

    QStringList paths;

public slots:
    void open(const QUrl &url) { paths << url.toLocalFile(); }
};

} // namespace tekvora::test
