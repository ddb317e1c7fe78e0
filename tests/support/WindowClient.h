#pragma once

#include "app/ClientDirs.h"
#include "support/PresetPrompt.h"
#include "support/TempDatabase.h"

#include <QDir>
#include <QTemporaryDir>

namespace tekvora::test {

/// What a window under test needs: a fresh template store under the program's connection, the client's
/// directories below a temporary root with a settings directory of their own (where "TV9001.ini" goes), and a
/// prompt answering from preset answers.
struct WindowClient
{
    explicit WindowClient(QList<bool> answers = {}) : prompt(std::move(answers))
    {
        for (const QString &dir : {dirs.settingsDir(), dirs.scanDir(), dirs.imexDir(), dirs.printFormDir()})
            QDir().mkpath(dir);
    }

    QSqlDatabase db() const { return store.database(); }

    TempDatabase store;
    QTemporaryDir root;
    app::ClientDirs dirs{root.path(), 1, root.filePath(QStringLiteral("settings"))};
    PresetPrompt prompt;
};

} // namespace tekvora::test
