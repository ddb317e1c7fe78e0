/*
 * Keeps the vault in use behind one pointer that starts at a built-in fallback, so vault() always
 * has an object to return. setVault swaps that pointer without taking ownership.
 */
#include "backup/ui/VaultSeam.h"

#include "app/ui/MessageDialogs.h"
#include "backup/BackupTexts.h"

namespace tekvora::backup {

namespace {

class VaultNotAvailable : public VaultSeam
{
public:
    // The fallback reports success and loads no account, which is why its account description is
    // empty.
    bool chooseAccount(QWidget *) override { return true; }
    QString accountDescription() const override { return {}; }
    void offerUpload(const QString &, QWidget *parent) override
    {
        app::showInformation(texts::vaultNotAvailable, parent);
    }
    std::optional<QString> download(app::BackupScope, const QString &, QWidget *parent) override
    {
        app::showInformation(texts::vaultDownloadNotAvailable, parent);
        return std::nullopt;
    }
};

// The fallback has static storage and lasts for the whole run, so pointing back at it never leaves
// the pointer dangling.
VaultNotAvailable g_notAvailable;
VaultSeam *g_vault = &g_notAvailable;

} // namespace

VaultSeam &vault()
{
    return *g_vault;
}

void setVault(VaultSeam *installed)
{
    g_vault = installed ? installed : &g_notAvailable;
}

} // namespace tekvora::backup
