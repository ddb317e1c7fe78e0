/*
 * A dialog that shows each month with its state in a grid and closes or reopens the selected one,
 * reloading the grid after each attempt. m_months is kept parallel to the grid rows, and
 * chosenMonth maps the current row back to its entry. Choosing a row fills the audit period below
 * with that month's first and last day. The print bar takes its arguments from auditArguments,
 * which checks the period and filters before printing.
 */
#include "records/ui/MonthCloseDialog.h"

#include "app/AppTexts.h"
#include "app/UserPrompt.h"
#include "app/ui/WindowPlacement.h"
#include "masterdata/ui/EditorPrintBar.h"
#include "records/AuditQuery.h"
#include "records/RecordsTexts.h"
#include "records/TQrAenderungsprotokoll.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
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

QLineEdit *makeEdit(const QString &name, QWidget *parent)
{
    auto *edit = new QLineEdit(parent);
    edit->setObjectName(name);
    return edit;
}

} // namespace

MonthCloseDialog::MonthCloseDialog(QSqlDatabase db, const QString &settingsFile, app::UserPrompt &prompt,
                                   CloseCheck check, QWidget *parent)
    : QDialog(parent),
      m_db(std::move(db)),
      m_prompt(prompt),
      m_check(std::move(check)),
      m_grid(new QTableWidget(0, 5, this)),
      m_from(makeEdit(QStringLiteral("edVon"), this)),
      m_to(makeEdit(QStringLiteral("edBis"), this)),
      m_staff(makeEdit(QStringLiteral("edMitarbeiter"), this)),
      m_site(makeEdit(QStringLiteral("edObjekt"), this)),
      m_user(makeEdit(QStringLiteral("edBenutzer"), this))
{
    setObjectName(QStringLiteral("MonthCloseDialog"));
    setWindowTitle(texts::monthCloseCaption);
    m_grid->setObjectName(QStringLiteral("gridMonate"));
    m_grid->setHorizontalHeaderLabels(texts::monthCloseHeadings);
    // The grid is read-only and selects one whole row at a time, so the current row always names
    // one month.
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

    auto *audit = new QGroupBox(texts::auditTitle, this);
    audit->setObjectName(QStringLiteral("GroupAenderungsprotokoll"));
    auto *fields = new QFormLayout;
    auto *period = new QHBoxLayout;
    period->addWidget(m_from);
    period->addWidget(new QLabel(texts::auditPeriodTo, audit));
    period->addWidget(m_to);
    fields->addRow(texts::auditPeriodFrom, period);
    fields->addRow(texts::auditStaffCaption, m_staff);
    fields->addRow(texts::auditSiteCaption, m_site);
    fields->addRow(texts::auditUserCaption, m_user);
    // Prints form kAuditForm with the arguments auditArguments gathers; the int passed in is
    // ignored.
    masterdata::EditorPrinting printing{[] { return kAuditForm; }, [this](int) { return auditArguments(); },
                                        texts::auditPrint};
    auto *auditLayout = new QHBoxLayout(audit);
    auditLayout->addLayout(fields, 1);
    auditLayout->addLayout(masterdata::makePrintBar(m_db, texts::auditPreview, printing, m_prompt, audit));

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_grid, 1);
    layout->addLayout(buttons);
    layout->addWidget(audit);
    resize(640, 560);
    // The window's placement is saved under "Monatsabschluss" in the given settings file.
    app::keepPlacement(*this, app::FormStorage(settingsFile, QStringLiteral("Monatsabschluss")));

    connect(close, &QPushButton::clicked, this, &MonthCloseDialog::closeChosen);
    connect(reopen, &QPushButton::clicked, this, &MonthCloseDialog::reopenChosen);
    connect(done, &QPushButton::clicked, this, &QDialog::accept);
    // Moving to another row refills the audit period with that month.
    connect(m_grid, &QTableWidget::currentCellChanged, this, &MonthCloseDialog::showChosenPeriod);
    // reload runs first so the grid and m_months are filled before showChosenPeriod reads the
    // chosen month.
    reload();
    showChosenPeriod();
}

void MonthCloseDialog::showChosenPeriod()
{
    const QDate month = chosenMonth();
    // With no row chosen, the period fields keep whatever they hold.
    if (!month.isValid())
        return;
    m_from->setText(month.toString(QStringLiteral("dd.MM.yyyy")));
    // The last day is the first of the next month minus one day: 01.02.2024 → 01.03.2024 →
    // 29.02.2024.
    m_to->setText(month.addMonths(1).addDays(-1).toString(QStringLiteral("dd.MM.yyyy")));
}

std::optional<QVariantMap> MonthCloseDialog::auditArguments() const
{
    // Both days must parse as dd.MM.yyyy. Otherwise an error is shown and the empty result stops
    // the printing.
    QVariantMap arguments{{kAuditFrom, m_from->text().trimmed()}, {kAuditTo, m_to->text().trimmed()}};
    for (const QLineEdit *day : {m_from, m_to})
        if (!QDate::fromString(day->text().trimmed(), QStringLiteral("dd.MM.yyyy")).isValid()) {
            m_prompt.error(texts::auditDaysNeeded);
            return std::nullopt;
        }
    // Optional filters are added only when filled in, so an empty field means no filter.
    for (const auto &[name, edit] :
         {std::pair{kAuditStaff, m_staff}, std::pair{kAuditSite, m_site}, std::pair{kAuditUser, m_user}})
        if (!edit->text().trimmed().isEmpty())
            arguments.insert(name, edit->text().trimmed());
    // Running the whole filter through auditFilterOf shows any error it finds here, before the
    // arguments are handed on.
    if (const app::Result<AuditFilter> filter = auditFilterOf(arguments); !filter) {
        m_prompt.error(filter.errorText());
        return std::nullopt;
    }
    return arguments;
}

void MonthCloseDialog::reload()
{
    // The chosen month is remembered so the same month is selected again even if rows shift after
    // the reload.
    const QDate keep = chosenMonth();
    const app::Result<QList<MonthEntry>> months = listMonths(m_db);
    // On a read error the message is shown and the grid is emptied, using an empty list.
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
    // When nothing was chosen before, the first row is selected, which is the newest month in the
    // list's order.
    if (!keep.isValid() && !m_months.isEmpty())
        m_grid->selectRow(0);
    m_grid->resizeColumnsToContents();
}

QDate MonthCloseDialog::chosenMonth() const
{
    const int row = m_grid->currentRow();
    // A current row of -1, or one beyond m_months, gives an invalid date, which the callers treat
    // as no choice.
    return row >= 0 && row < m_months.size() ? m_months.at(row).month : QDate();
}

void MonthCloseDialog::closeChosen()
{
    const QDate month = chosenMonth();
    if (!month.isValid())
        return;
    CorrectionOrigin origin;
    // Closing asks for no reason. The journal source is the dialog's object name, and m_check
    // decides whether the close may go ahead.
    origin.source = objectName();
    if (const app::Result<> closed = closeMonth(m_db, month, origin, m_check); !closed)
        m_prompt.error(closed.errorText());
    else
        m_prompt.inform(texts::monthNowClosed(month));
    // The grid is reloaded after a failure too, so it always shows the stored states.
    reload();
}

void MonthCloseDialog::reopenChosen()
{
    const QDate month = chosenMonth();
    if (!month.isValid())
        return;
    // Asks for the correction origin, including the reason. Cancelling returns nothing and leaves
    // the month unchanged.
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
