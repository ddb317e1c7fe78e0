/*
 * A dialog that edits a copy of a grid filter for one view. The column box lists the view's
 * columns, and choosing one refills the comparison box with the operators that fit that column's
 * display kind. Adding builds a condition from the column, operator and typed value and puts it
 * into m_filter, which the caller reads through filter(); the filter passed in stays unchanged.
 * The list is rebuilt from m_filter after every change. The definition is held by reference, so it
 * must outlive the dialog.
 */
#include "stats/ui/GridFilterDialog.h"

#include "app/ui/DialogButtons.h"
#include "stats/StatsTexts.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

namespace tekvora::stats {

GridFilterDialog::GridFilterDialog(const ViewDefinition &definition, const GridFilter &filter, int column,
                                   QWidget *parent)
    : QDialog(parent),
      m_definition(definition),
      m_filter(filter),
      m_column(new QComboBox(this)),
      m_operator(new QComboBox(this)),
      m_value(new QLineEdit(this)),
      m_message(new QLabel(this)),
      m_conditions(new QListWidget(this))
{
    setObjectName(QStringLiteral("GridFilterDialog"));
    setWindowTitle(texts::filterCaption);
    m_column->setObjectName(QStringLiteral("cbColumn"));
    m_operator->setObjectName(QStringLiteral("cbOperator"));
    m_value->setObjectName(QStringLiteral("edValue"));
    m_conditions->setObjectName(QStringLiteral("lstConditions"));
    m_message->setObjectName(QStringLiteral("lblMessage"));
    m_message->setStyleSheet(QStringLiteral("color: #c00000"));
    for (const db::GridColumn &c : definition.columns)
        m_column->addItem(c.title);

    auto *add = new QPushButton(texts::setCondition, this);
    add->setObjectName(QStringLiteral("btnAdd"));
    auto *remove = new QPushButton(texts::removeCondition, this);
    remove->setObjectName(QStringLiteral("btnRemove"));
    auto *clear = new QPushButton(texts::removeAllConditions, this);
    clear->setObjectName(QStringLiteral("btnClear"));
    QDialogButtonBox *buttons = app::makeOkCancelButtons(*this, texts::applyFilter, texts::cancelFilter);

    auto *layout = new QGridLayout(this);
    layout->addWidget(new QLabel(texts::columnColumn, this), 0, 0);
    layout->addWidget(new QLabel(texts::comparisonColumn, this), 0, 1);
    layout->addWidget(new QLabel(texts::valueColumn, this), 0, 2);
    layout->addWidget(m_column, 1, 0);
    layout->addWidget(m_operator, 1, 1);
    layout->addWidget(m_value, 1, 2);
    layout->addWidget(add, 1, 3);
    layout->addWidget(m_message, 2, 0, 1, 4);
    layout->addWidget(new QLabel(texts::conditionsTitle, this), 3, 0, 1, 4);
    layout->addWidget(m_conditions, 4, 0, 3, 3);
    layout->addWidget(remove, 4, 3);
    layout->addWidget(clear, 5, 3);
    layout->addWidget(buttons, 7, 0, 1, 4);

    // The signal is connected only after the items are added, so filling the box fired no
    // columnChosen. That is why columnChosen is also called directly below.
    connect(m_column, &QComboBox::currentIndexChanged, this, &GridFilterDialog::columnChosen);
    connect(add, &QPushButton::clicked, this, &GridFilterDialog::addCondition);
    connect(m_value, &QLineEdit::returnPressed, this, &GridFilterDialog::addCondition);
    connect(remove, &QPushButton::clicked, this, &GridFilterDialog::removeCondition);
    connect(clear, &QPushButton::clicked, this, [this] {
        m_filter.clear();
        showConditions();
    });

    // The starting column is clamped to the list: column 9 with 5 columns becomes 4, and -1
    // becomes 0. If the index is already current, no signal fires, so the next line fills the
    // operators itself.
    m_column->setCurrentIndex(qBound(0, column, int(definition.columns.size()) - 1));
    columnChosen(m_column->currentIndex());
    showConditions();
    m_value->setFocus();
}

void GridFilterDialog::columnChosen(int column)
{
    m_operator->clear();
    // The index is -1 when the box has no current item; the operator box then stays empty.
    if (column < 0)
        return;
    for (FilterOperator op : filterOperators(m_definition.columns.at(column).display))
        m_operator->addItem(filterOperatorText(op), int(op));
}

void GridFilterDialog::addCondition()
{
    const auto op = static_cast<FilterOperator>(m_operator->currentData().toInt());
    const app::Result<FilterCondition> condition =
        makeFilterCondition(m_definition.columns.at(m_column->currentIndex()), op, m_value->text());
    // An invalid condition shows its message and keeps the typed value so it can be corrected.
    if (!condition) {
        m_message->setText(condition.errorText());
        return;
    }
    m_message->clear();
    m_filter.set(condition.value());
    m_value->clear();
    showConditions();
}

void GridFilterDialog::removeCondition()
{
    const int row = m_conditions->currentRow();
    // The list rows are built in conditions() order, so the selected row picks the condition whose
    // column field is removed. With nothing selected the list is only redrawn.
    if (row >= 0 && row < m_filter.conditions().size())
        m_filter.remove(m_filter.conditions().at(row).column.field);
    showConditions();
}

void GridFilterDialog::showConditions()
{
    m_conditions->clear();
    for (const FilterCondition &c : m_filter.conditions()) {
        // Each condition is put alone into a fresh filter, so its list entry uses GridFilter's own
        // wording for a single condition.
        GridFilter single;
        single.set(c);
        m_conditions->addItem(single.text());
    }
}

} // namespace tekvora::stats
