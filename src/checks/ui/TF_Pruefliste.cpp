/*
 * A dialog that checks a period, stores the findings with storeCheckList, and shows the stored
 * table through an SqlGridModel filtered by the ticked severities. recheck is the central step: it
 * runs when the dialog is built, after Apply with valid dates and after a visit was edited from a
 * double click. It updates the counts and creates the model on its first success. Ticking a
 * severity only sets the model's filter and does not check again. Printing and export both use
 * shownSeverities, so they cover the severities the grid shows.
 */
#include "checks/ui/TF_Pruefliste.h"

#include "app/AppTexts.h"
#include "app/ClientDirs.h"
#include "app/Dates.h"
#include "app/UserPrompt.h"
#include "app/ui/WaitCursor.h"
#include "app/ui/WindowPlacement.h"
#include "app/ProgressSink.h"
#include "checks/CheckList.h"
#include "checks/CheckRun.h"
#include "checks/ChecksTexts.h"
#include "checks/TQrPruefliste.h"
#include "db/ui/SqlGridModel.h"
#include "imex/ImexTexts.h"
#include "imex/QueryExport.h"
#include "masterdata/ui/EditorPrintBar.h"
#include "stats/StatsPrintJob.h"
#include "stats/StatsTexts.h"

#include <QCheckBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace tekvora::checks {

namespace {

// The table stores the severity as a number, which is turned back into its text for display.
QString severityOfStored(const QVariant &stored)
{
    return severityText(Severity(stored.toInt()));
}

QString numberOfStored(const QVariant &stored)
{
    return numberText(stored.toInt());
}

db::GridColumns listColumns()
{
    // The order of these columns is the grid's column order; recheck sets the widths by the same
    // index. The staff name is taken from the table "Personal", matched through P_Nr and
    // PP_PersNr.
    return {
        {QStringLiteral("PP_Schwere"),
         texts::columnSeverity,
         70,
         db::GridDisplay::Plain,
         false,
         {},
         {},
         &severityOfStored},
        {QStringLiteral("PP_Datum"), texts::columnDate, 80, db::GridDisplay::Date},
        {QStringLiteral("PP_PersNr"),
         texts::columnStaffNumber,
         60,
         db::GridDisplay::Plain,
         false,
         {},
         {},
         &numberOfStored},
        {QStringLiteral("P_Name1"),
         texts::columnStaff,
         110,
         db::GridDisplay::Plain,
         false,
         {QStringLiteral("Personal"), QStringLiteral("P_Nr"), QStringLiteral("PP_PersNr")}},
        {QStringLiteral("PP_ObjNr"), texts::columnSite, 60, db::GridDisplay::Plain, false, {}, {}, &numberOfStored},
        {QStringLiteral("PP_RegelText"), texts::columnRule, 230},
        {QStringLiteral("PP_Text"), texts::columnText, 600},
    };
}

QString dateText(const QDate &date)
{
    // Day and month with two digits, e.g. 05.03.2024.
    return date.toString(QStringLiteral("dd.MM.yyyy"));
}

} // namespace

TF_Pruefliste::TF_Pruefliste(QSqlDatabase db, const app::ClientDirs &dirs, app::UserPrompt &prompt,
                             const stats::StatsPeriod &period, QWidget *parent)
    : QDialog(parent),
      m_db(db),
      m_prompt(prompt),
      m_period(period),
      m_from(new QLineEdit(dateText(period.start), this)),
      m_to(new QLineEdit(dateText(period.end), this)),
      m_grid(new QTableView(this)),
      m_counts(new QLabel(this)),
      m_result(new QLabel(this))
{
    // A name without a suffix gets the one of the chosen filter: "liste" with the CDF filter
    // becomes "liste.cdf". A name with any suffix stays as typed, so "liste.txt" is kept and
    // exportList writes CDF to it.
    chooseExportFile = [this, dirs] {
        QString filter;
        const QString path = QFileDialog::getSaveFileName(
            this, texts::exportCaption, dirs.tempDir() + texts::exportPreset,
            imex::texts::xlsxFilter + QStringLiteral(";;") + imex::texts::cdfFilter, &filter);
        if (path.isEmpty() || !QFileInfo(path).suffix().isEmpty())
            return path;
        return path + (filter == imex::texts::cdfFilter ? QStringLiteral(".cdf") : QStringLiteral(".xlsx"));
    };
    setObjectName(QStringLiteral("TF_Pruefliste"));
    setWindowTitle(texts::listCaption);
    buildWindow();
    resize(1000, 600);
    app::keepPlacement(*this, app::FormStorage(dirs.settingsFile(), QStringLiteral("Pruefliste")),
                       app::kOverMainWindow);
    // The first check runs last, because it needs the grid and the severity boxes that buildWindow
    // creates.
    recheck();
}

void TF_Pruefliste::buildWindow()
{
    m_from->setObjectName(QStringLiteral("edVon"));
    m_to->setObjectName(QStringLiteral("edBis"));
    auto *applyButton = new QPushButton(texts::apply, this);
    applyButton->setObjectName(QStringLiteral("btnAnwenden"));
    connect(applyButton, &QPushButton::clicked, this, &TF_Pruefliste::apply);
    auto *top = new QHBoxLayout;
    top->addWidget(new QLabel(texts::periodFrom, this));
    top->addWidget(m_from);
    top->addWidget(new QLabel(texts::periodTo, this));
    top->addWidget(m_to);
    top->addWidget(applyButton);
    top->addSpacing(24);
    // The boxes are added in the order of kAllSeverities, and shownSeverities maps box i back to
    // kAllSeverities.at(i), so the two orders must stay the same.
    for (const Severity severity : kAllSeverities) {
        auto *box = new QCheckBox(severityText(severity), this);
        box->setObjectName(QStringLiteral("cb") + severityText(severity));
        box->setChecked(true);
        connect(box, &QCheckBox::toggled, this, &TF_Pruefliste::applyFilter);
        top->addWidget(box);
        m_severities << box;
    }
    top->addStretch(1);

    m_grid->setObjectName(QStringLiteral("GridPruefliste"));
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grid->setWordWrap(false);
    m_grid->horizontalHeader()->setStretchLastSection(true);
    connect(m_grid, &QTableView::doubleClicked, this, [this](const QModelIndex &index) { openRow(index.row()); });

    // The print bar prints form kCheckListForm with the arguments of printArguments, which are
    // empty when no severity is ticked.
    masterdata::EditorPrinting printing{[] { return kCheckListForm; }, [this](int) { return printArguments(); },
                                        texts::printButton};
    QVBoxLayout *right = masterdata::makePrintBar(m_db, texts::previewButton, printing, m_prompt, this);
    auto *exportButton = new QPushButton(texts::exportButton, this);
    exportButton->setObjectName(QStringLiteral("btnExport"));
    // Keeps the export button from becoming the dialog's default button, which Enter in the date
    // fields would otherwise press.
    exportButton->setAutoDefault(false);
    connect(exportButton, &QPushButton::clicked, this, &TF_Pruefliste::exportList);
    right->addWidget(exportButton);
    right->addStretch(1);
    auto *middle = new QHBoxLayout;
    middle->addWidget(m_grid, 1);
    middle->addLayout(right);

    m_counts->setObjectName(QStringLiteral("StatusBar"));
    m_result->setObjectName(QStringLiteral("lblErgebnis"));
    auto *close = new QPushButton(app::texts::closeButtonAltS, this);
    close->setObjectName(QStringLiteral("btnClose"));
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    auto *bottom = new QHBoxLayout;
    bottom->addWidget(m_counts);
    bottom->addSpacing(24);
    bottom->addWidget(m_result, 1);
    bottom->addWidget(close);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(middle, 1);
    layout->addLayout(bottom);
}

void TF_Pruefliste::apply()
{
    const QDate start = app::textToDate(m_from->text());
    const QDate end = app::textToDate(m_to->text());
    // If either date is invalid, the error names the first invalid text and the old period and
    // list stay.
    if (!start.isValid() || !end.isValid()) {
        m_prompt.error(stats::texts::invalidDate(!start.isValid() ? m_from->text() : m_to->text()));
        return;
    }
    m_period = {start, end};
    recheck();
}

void TF_Pruefliste::recheck()
{
    const app::WaitCursor wait;
    const app::Result<QList<CheckPoint>> points = checkPeriod(m_db, m_period, QDate::currentDate());
    // A failed check is folded into the same result as a failed store, so one error path covers
    // both; the list shown before stays.
    app::Result<> stored = points ? storeCheckList(m_db, points.value()) : app::Result<>(points.error());
    if (!stored) {
        m_prompt.error(stored.errorText());
        return;
    }
    const QList<CheckPoint> &list = points.value();
    m_counts->setText(texts::listCounts(countOf(list, Severity::Critical), countOf(list, Severity::Warning),
                                        countOf(list, Severity::Note)));
    // The model is made only once, on the first successful check; later checks reuse it and set
    // its filter again through applyFilter.
    if (!m_model) {
        m_model = new db::SqlGridModel(m_db, QString::fromLatin1(kCheckListTable), QStringLiteral("PP_ID"),
                                       listColumns(), {}, this);
        // The visit column is read but not shown; openRow uses it to find the visit of a row.
        m_model->setExtraFields({QStringLiteral("PP_Besuch")});
        m_grid->setModel(m_model);
        for (int c = 0; c < listColumns().size(); ++c)
            m_grid->setColumnWidth(c, listColumns()[c].width);
    }
    applyFilter();
}

void TF_Pruefliste::applyFilter()
{
    // Before the first successful check there is no model, so ticking a box changes nothing.
    if (!m_model)
        return;
    if (const app::Result<> set = m_model->setFilter(db::SqlFilter{severityCondition(shownSeverities())}); !set)
        m_prompt.error(set.errorText());
}

QList<Severity> TF_Pruefliste::shownSeverities() const
{
    QList<Severity> shown;
    for (qsizetype i = 0; i < m_severities.size(); ++i)
        if (m_severities[i]->isChecked())
            shown << kAllSeverities.at(i);
    return shown;
}

std::optional<QVariantMap> TF_Pruefliste::printArguments()
{
    const QList<Severity> shown = shownSeverities();
    // With no severity ticked, an error is shown and no arguments are returned.
    if (shown.isEmpty()) {
        m_prompt.error(texts::noSeverityShown);
        return std::nullopt;
    }
    QStringList names;
    for (const Severity severity : shown)
        names << severityText(severity);
    // These are the arguments createCheckListReport reads: the dates in the argument format and
    // the severity texts joined by commas.
    return QVariantMap{{stats::kFromArgument, m_period.start.toString(stats::kArgumentDateFormat)},
                       {stats::kToArgument, m_period.end.toString(stats::kArgumentDateFormat)},
                       {kSeverityArgument, names.join(u',')}};
}

void TF_Pruefliste::exportList()
{
    const QString path = chooseExportFile();
    if (path.isEmpty())
        return;
    // Only a ".xlsx" suffix, in any case, writes a workbook; any other suffix writes CDF.
    const imex::ExportFormat format = QFileInfo(path).suffix().compare(QLatin1String("xlsx"), Qt::CaseInsensitive) == 0
                                          ? imex::ExportFormat::Xlsx
                                          : imex::ExportFormat::Cdf;
    const app::WaitCursor wait;
    app::ProgressSink quiet;
    // The export reads the stored table of the last check, limited to the ticked severities, so it
    // matches the grid.
    const app::Result<qint64> written =
        imex::exportQuery(checkListExportQuery(shownSeverities()), format, path, m_db, quiet);
    if (!written) {
        m_prompt.error(written.errorText());
        return;
    }
    m_result->setText(texts::listExported(written.value(), QDir::toNativeSeparators(path)));
}

void TF_Pruefliste::openRow(int row)
{
    const qint64 visit = m_model->fieldValue(row, QStringLiteral("PP_Besuch")).toLongLong();
    // Nothing happens without an edit handler or when the row has no visit (0).
    if (!m_editVisit || visit == 0)
        return;
    m_editVisit(visit, m_period);
    // Checking again after the edit makes the list show the edited data.
    recheck();
}

} // namespace tekvora::checks
