/*
 * Single-choice dialog: a group box with one radio button per item of itemList, each button's id
 * equal to its item's position, and OK and Cancel buttons below. choose builds the dialog, places
 * it at the given point, runs it modally and returns the checked position on OK, or -1 on cancel.
 */
#include "masterdata/ui/TF_SelRB.h"

#include "masterdata/MasterDataTexts.h"
#include "masterdata/OptionItems.h"
#include "app/ui/DialogButtons.h"
#include "app/ui/WindowPlacement.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QRadioButton>
#include <QVBoxLayout>

namespace tekvora::masterdata {

int TF_SelRB::choose(int left, int top, int preselected, const QString &title, const QString &itemList, QWidget *parent)
{
    TF_SelRB dialog(preselected, title, itemList, parent);
    app::placeAt(dialog, QPoint(left, top));
    // OK with nothing ticked also yields -1, since QButtonGroup::checkedId returns -1 when no
    // button is checked.
    return dialog.exec() == QDialog::Accepted ? dialog.checkedIndex() : -1;
}

TF_SelRB::TF_SelRB(int preselected, const QString &title, const QString &itemList, QWidget *parent)
    : QDialog(parent), m_group(new QButtonGroup(this))
{
    setObjectName(QStringLiteral("TF_SelRB"));
    setWindowTitle(texts::optionsGroup);

    // An empty title falls back to the generic options caption.
    auto *box = new QGroupBox(title.isEmpty() ? texts::optionsCaption : title, this);
    box->setObjectName(QStringLiteral("RadioGroup"));
    auto *boxLayout = new QVBoxLayout(box);
    const QStringList items = splitOptionItems(itemList);
    for (int i = 0; i < items.size(); ++i) {
        auto *radio = new QRadioButton(items[i], box);
        radio->setObjectName(QStringLiteral("rbItem%1").arg(i));
        boxLayout->addWidget(radio);
        // Ids are the zero-based item positions, so preselected and the returned index count from
        // 0.
        m_group->addButton(radio, i);
    }
    // A preselected value with no matching button, such as -1 or one past the last item, opens the
    // dialog with nothing ticked.
    if (QAbstractButton *ticked = m_group->button(preselected))
        ticked->setChecked(true);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(box);
    layout->addWidget(app::makeOkCancelButtons(*this));
    // The fixed size follows the number of items, and the user cannot resize the dialog.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

int TF_SelRB::checkedIndex() const
{
    return m_group->checkedId();
}

} // namespace tekvora::masterdata
