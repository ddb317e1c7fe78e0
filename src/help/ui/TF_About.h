#pragma once

#include <QDialog>

namespace tekvora::app {
class ClientDirs;
}

namespace tekvora::help {

/// "Über Tekvora": the versions of program and database, the computer's memory, the shared and the
/// private directory and the copies of the program working on the data directory.
class TF_About : public QDialog
{
    Q_OBJECT

public:
    TF_About(const app::ClientDirs &dirs, const QString &programVersion, QWidget *parent = nullptr);
};

} // namespace tekvora::help
