#include "records/ui/MonthCloseDialog.h"

#include "app/AppTexts.h"
#include "app/UserPrompt.h"
#include "records/RecordsTexts.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace tekvora::records {

namespace {

QPushButton *makeButton(const QString &text, const QString &name, QWidget *parent)
{
    auto *button = new QPushButton(text, parent);
    button->setObjectName(name);
    return button;
}

} // namespace

MonthCloseDialog::MonthCloseDialog(QSqlDatabase db, app::UserPrompt &prompt, CloseCheck check, QWidget *parent)
    : QDialog(parent),
      m_db(std::move(db)),
      m_prompt(prompt),
      m_check(std::move(check)),
      m_grid(new QTableWidget(0, 5, this))
{
    setObjectName(QStringLiteral("MonthCloseDialog"));
    setWindowTitle(texts::monthCloseCaption);
    m_grid->setObjectName(QStringLiteral("gridMonate"));
    m_grid->setHorizontalHeaderLabels(texts::monthCloseHeadings);
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grid->verticalHeader()->hide();
    m_grid->horizontalHeader()->setStretchLastSection(true);

    QPushButton *close = makeButton(texts::closeMonthButton, QStringLiteral("btnAbschliessen"), this);
    QPushButton *reopen = makeButton(texts::reopenMonthButton, QStringLiteral("btnWiederOeffnen"), this);
    QPushButton *done = makeButton(app::texts::closeButtonAltC, QStringLiteral("btnClose"), this);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(close);
    buttons->addWidget(reopen);
    buttons->addStretch();
    buttons->addWidget(done);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_grid, 1);
    layout->addLayout(buttons);
    resize(640, 420);

    connect(close, &QPushButton::clicked, this, &MonthCloseDialog::closeChosen);
    connect(reopen, &QPushButton::clicked, this, &MonthCloseDialog::reopenChosen);
    connect(done, &QPushButton::clicked, this, &QDialog::accept);
    reload();
}

void MonthCloseDialog::reload()
{
    const QDate keep = chosenMonth();
    const app::Result<QList<MonthEntry>> months = listMonths(m_db);
    if (!months)
        m_prompt.error(months.errorText());
    m_months = months.valueOr({});
    m_grid->setRowCount(int(m_months.size()));
    for (int row = 0; row < m_months.size(); ++row) {
        const MonthEntry &entry = m_months.at(row);
        const QStringList cells{texts::monthText(entry.month), monthStateText(entry.state), entry.user,
                                entry.at.toString(QStringLiteral("dd.MM.yyyy hh:mm")),
                                entry.correctionRun ? texts::correctionRun : QString()};
        for (int column = 0; column < cells.size(); ++column)
            m_grid->setItem(row, column, new QTableWidgetItem(cells.at(column)));
        if (entry.month == keep)
            m_grid->selectRow(row);
    }
    if (!keep.isValid() && !m_months.isEmpty())
        m_grid->selectRow(0);
    m_grid->resizeColumnsToContents();
}

QDate MonthCloseDialog::chosenMonth() const
{
    const int row = m_grid->currentRow();
    return row >= 0 && row < m_months.size() ? m_months.at(row).month : QDate();
}

void MonthCloseDialog::closeChosen()
{
    const QDate month = chosenMonth();
    if (!month.isValid())
        return;
    CorrectionOrigin origin;
    origin.source = objectName();
    if (const app::Result<> closed = closeMonth(m_db, month, origin, m_check); !closed)
        m_prompt.error(closed.errorText());
    else
        m_prompt.inform(texts::monthNowClosed(month));
    reload();
}

void MonthCloseDialog::reopenChosen()
{
    const QDate month = chosenMonth();
    if (!month.isValid())
        return;
    const std::optional<CorrectionOrigin> origin = askCorrectionOrigin(m_db, m_prompt, objectName());
    if (!origin)
        return;
    if (const app::Result<> reopened = reopenMonth(m_db, month, *origin); !reopened)
        m_prompt.error(reopened.errorText());
    else
        m_prompt.inform(texts::monthReopened(month));
    reload();
}

} // namespace tekvora::records
