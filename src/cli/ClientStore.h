#pragma once

#include "app/ClientDirs.h"

namespace tekvora::app {
class PrivateDir;
}

namespace tekvora::cli {

struct CliContext;

/// Prepares the client's directories as the program does at start; what it went on without and why it
/// cannot go on are told on the error stream. False when the command cannot go on.
bool prepareClient(CliContext &ctx, app::ClientDirs &dirs, app::PrivateDir &privateDir);

/// The store of client 1 below the data root, open under the program's connection while this lives.
/// A store that does not open is told on the error stream with the message the program shows at
/// start, so every command fails alike.
class ClientStore
{
public:
    explicit ClientStore(CliContext &ctx);
    ~ClientStore();
    ClientStore(const ClientStore &) = delete;
    ClientStore &operator=(const ClientStore &) = delete;

    bool isOpen() const { return m_open; }
    const app::ClientDirs &dirs() const { return m_dirs; }

private:
    app::ClientDirs m_dirs;
    bool m_open = false;
};

} // namespace tekvora::cli
