#pragma once

#include "masterdata/ui/MasterDataDialog.h"

#include <memory>

namespace tekvora::masterdata {

/// The activity editor ("Tätigkeiten"): the whole record is edited in the grid; the long text of the
/// current activity is shown below. Duplicating an activity, prefilling long texts and the selection marks
/// for the label sheet are offered here.
class FormattedFieldDisplay;

class TF_Taetig : public MasterDataDialog
{
    Q_OBJECT

public:
    TF_Taetig(QSqlDatabase db, const app::ClientDirs &dirs, app::UserPrompt &prompt, QWidget *parent = nullptr);
    ~TF_Taetig() override;

    /// The long text below the grid; a click on its group opens the text editor on it.
    FormattedFieldDisplay &longText() const { return *m_longText; }

private:
    void buildWindow(const app::ClientDirs &dirs);
    void showGridMenu(const QPoint &position);
    void copyCurrentActivity();
    void copyShortTexts();
    void markAll(bool selected);

    std::unique_ptr<FormattedFieldDisplay> m_longText;
};

} // namespace tekvora::masterdata
