/*
 * The base of the master-data editor windows. It owns the settings storage under its section of
 * the client's settings file, and it owns the MasterEditor created with the dialog as its parent.
 */
#include "masterdata/ui/MasterDataDialog.h"

#include "app/ClientDirs.h"
#include "app/ui/WindowPlacement.h"
#include "masterdata/ui/MasterEditor.h"

namespace tekvora::masterdata {

MasterDataDialog::MasterDataDialog(QSqlDatabase db, const app::ClientDirs &dirs, const QString &section,
                                   app::PlacementKind kind, MasterTable table, db::GridColumns columns,
                                   app::UserPrompt &prompt, QWidget *parent)
    : QDialog(parent),
      m_storage(dirs.settingsFile(), section),
      m_kind(kind),
      m_prompt(prompt),
      m_editor(new MasterEditor(std::move(table), std::move(columns), std::move(db), prompt, this))
{
}

void MasterDataDialog::placeWindow()
{
    app::keepPlacement(*this, m_storage, app::kOverMainWindow, m_kind);
}

void MasterDataDialog::done(int result)
{
    // A refused post keeps the dialog open; the settings are saved only when it really closes.
    if (!m_editor->commitEdit())
        return;
    saveSettings();
    QDialog::done(result);
}

} // namespace tekvora::masterdata
