/*
 * Drives the TF_DbSelect print-form choice from a test: driveChoice registers a whenModal handler
 * that, once the dialog opens, copies the grid's keys, the current key, the caption, the frame and
 * the grid height into a Shown, and then either rejects the dialog or confirms a chosen form.
 */
#pragma once

#include "support/ModalDialog.h"
#include "db/ui/SortGridView.h"
#include "db/ui/SqlGridModel.h"
#include "masterdata/ui/TF_DbSelect.h"

#include <QPushButton>
#include <QTest>

namespace tekvora::test {

/// What the print-form choice showed.
struct Shown
{
    QList<int> forms;
    int current = 0;
    QString caption;
    QRect frame;
    int gridHeight = 0;
};

/// Records what the choice shows, then moves to `choose` (0: cancel) and confirms.
inline void driveChoice(Shown &shown, int choose)
{
    whenModal<masterdata::TF_DbSelect>([&shown, choose](masterdata::TF_DbSelect *dialog) {
        auto *grid = dialog->findChild<db::SortGridView *>("grid");
        for (int row = 0; row < grid->model()->rowCount(); ++row)
            shown.forms << grid->gridModel()->keyAt(row).toInt();
        shown.current = dialog->currentKey().toInt();
        shown.caption = dialog->windowTitle();
        shown.frame = dialog->frameGeometry();
        shown.gridHeight = grid->height();
        if (choose == 0) {
            dialog->reject();
            return;
        }
        // Moving the grid to the key before clicking OK makes the dialog confirm that row.
        grid->goToKey(choose);
        QTest::mouseClick(dialog->findChild<QPushButton *>("btnOK"), Qt::LeftButton);
    });
}

} // namespace tekvora::test
