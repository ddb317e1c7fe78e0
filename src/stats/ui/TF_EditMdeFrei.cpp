/*
 * A dialog for hand-editing the visits of a period and the staff and activity entries of the
 * selected visit, in two grids with record navigators. Typed values stay pending in the grid
 * models until posted. Each post asks for a correction origin, writes through MdeEditor, then
 * reloads the visits and, through them, the persons of the current visit. Moving to another row,
 * inserting, applying a new period, refreshing and closing all post pending input first, and they
 * stop when a post fails or the origin question is cancelled. m_reloading is set while models are
 * refilled or moved by the code, so the row-change handlers neither post nor reload in between.
 */
#include "stats/ui/TF_EditMdeFrei.h"

#include "app/AppState.h"
#include "app/AppTexts.h"
#include "app/ui/WindowPlacement.h"
#include "app/UserPrompt.h"
#include "db/Numbers.h"
#include "db/ui/SqlGridModel.h"
#include "stats/MdeEditor.h"
#include "stats/StatsStorage.h"
#include "stats/StatsTexts.h"
#include "stats/ui/GridColumns.h"
#include "stats/ui/TF_Kalender.h"

#include <QCheckBox>
#include <QEvent>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSplitter>
#include <QTableView>
#include <QVBoxLayout>

namespace tekvora::stats {

namespace {

// Both navigators offer the same buttons.
constexpr app::RecordNavigator::Buttons kEditButtons =
    app::RecordNavigator::First | app::RecordNavigator::Prior | app::RecordNavigator::Next | app::RecordNavigator::Last
    | app::RecordNavigator::Insert | app::RecordNavigator::Delete | app::RecordNavigator::Post
    | app::RecordNavigator::Cancel | app::RecordNavigator::Refresh;

/// A grid of one statistics table for hand editing; what is typed is held until the dialog posts it.
db::SqlGridModel *makeModel(QSqlDatabase db, const ViewDefinition &definition, QObject *parent)
{
    // SC_ID is given as the key column; the dialog reads it back as each row's id when it posts,
    // deletes or reselects rows.
    auto *model = new db::SqlGridModel(db, definition.table, QStringLiteral("SC_ID"), definition.columns, {}, parent);
    // Extra fields are selected without being shown, so hidden values can be read by name.
    model->setExtraFields(definition.extraFields);
    model->editInPlace();
    return model;
}

QTableView *makeGrid(const QString &name, db::SqlGridModel *model, QWidget *parent)
{
    auto *grid = new QTableView(parent);
    grid->setObjectName(name);
    grid->setModel(model);
    grid->setSelectionBehavior(QAbstractItemView::SelectItems);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    // Editing starts on the edit key, on any typing, or on a click into the selected cell;
    // double-clicks are left to the handlers that open the choices.
    grid->setEditTriggers(QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed
                          | QAbstractItemView::SelectedClicked);
    grid->verticalHeader()->hide();
    // Row height follows the font plus 6 pixels.
    grid->verticalHeader()->setDefaultSectionSize(grid->fontMetrics().height() + 6);
    fitColumnsToWidth(grid, model->columns());
    return grid;
}

void moveTo(QTableView *grid, int row)
{
    // An empty grid keeps no current cell; otherwise the row is clamped, e.g. row 12 in a grid of
    // 5 rows lands on row 4.
    const int rows = grid->model()->rowCount();
    if (rows == 0)
        return;
    row = qBound(0, row, rows - 1);
    // Keeps the column the user was in; with no current cell it starts at column 0.
    const int column = qMax(0, grid->currentIndex().column());
    grid->setCurrentIndex(grid->model()->index(row, column));
    grid->scrollTo(grid->currentIndex());
}

int currentRowOf(const QTableView *grid)
{
    return grid->currentIndex().isValid() ? grid->currentIndex().row() : -1;
}

QString dateText(const QDate &date)
{
    // This is the format readPeriod parses, so the shown dates read back unchanged.
    return date.toString(QStringLiteral("dd.MM.yyyy"));
}

} // namespace

TF_EditMdeFrei::TF_EditMdeFrei(QSqlDatabase db, const QString &settingsFile, app::UserPrompt &prompt, qint64 visitId,
                               const StatsPeriod &period, QWidget *parent)
    : QDialog(parent),
      m_db(std::move(db)),
      m_prompt(prompt),
      m_period(period),
      m_visits(makeModel(m_db, editVisitsDefinition(), this)),
      m_persons(makeModel(m_db, editPersonsDefinition(), this)),
      m_visitGrid(makeGrid(QStringLiteral("gridObjekte"), m_visits, this)),
      m_personGrid(makeGrid(QStringLiteral("gridPersonen"), m_persons, this)),
      m_from(new QLineEdit(this)),
      m_to(new QLineEdit(this)),
      m_hourFormat(new QCheckBox(app::texts::hoursFormat, this)),
      m_activityText(new QLineEdit(this))
{
    // The object name is also handed to the correction-origin question in askOrigin.
    setObjectName(QStringLiteral("TF_EditMdeFrei"));
    setWindowTitle(texts::editCaption);
    buildWindow();
    app::keepPlacement(*this, app::FormStorage(settingsFile, QStringLiteral("TekvoraEdit")), app::kOverMainWindow);
    connectGrids();

    // The checkbox and both grids start from the program-wide hour-minute setting, which
    // hourFormatClicked writes back.
    const bool hhmm = app::appState().hourMinuteFormat;
    m_hourFormat->setChecked(hhmm);
    m_visits->setHourMinuteFormat(hhmm);
    m_persons->setHourMinuteFormat(hhmm);
    m_from->setText(dateText(m_period.start));
    m_to->setText(dateText(m_period.end));
    // Opens on visitId when it is in the period; otherwise the first row is taken.
    reloadVisits(visitId);
}

void TF_EditMdeFrei::buildWindow()
{
    QHBoxLayout *top = buildPeriodRow();
    auto *close = new QPushButton(app::texts::closeButtonAltC, this);
    close->setObjectName(QStringLiteral("btnClose"));
    // Close goes through accept and so through done, which keeps the dialog open while pending
    // input cannot be posted.
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    QSplitter *grids = buildGrids();

    auto *bottom = new QHBoxLayout;
    bottom->addStretch();
    bottom->addWidget(close);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(grids, 1);
    layout->addLayout(bottom);
}

QHBoxLayout *TF_EditMdeFrei::buildPeriodRow()
{
    m_from->setObjectName(QStringLiteral("edVon"));
    m_to->setObjectName(QStringLiteral("edBis"));
    m_hourFormat->setObjectName(QStringLiteral("cbStundenformat"));
    // The filter catches double-clicks on the date fields, see eventFilter.
    m_from->installEventFilter(this);
    m_to->installEventFilter(this);
    m_from->setMaximumWidth(100);
    m_to->setMaximumWidth(100);
    auto *apply = new QPushButton(texts::applyButton, this);
    apply->setObjectName(QStringLiteral("btnAnwenden"));
    auto *zero = new QPushButton(texts::deleteZeroButton, this);
    zero->setObjectName(QStringLiteral("btnNullEintraege"));
    auto *longer = new QPushButton(texts::deleteLongButton, this);
    longer->setObjectName(QStringLiteral("btnDauer10"));
    connect(apply, &QPushButton::clicked, this, &TF_EditMdeFrei::apply);
    connect(zero, &QPushButton::clicked, this, &TF_EditMdeFrei::deleteZeroEntries);
    connect(longer, &QPushButton::clicked, this, &TF_EditMdeFrei::deleteLongVisits);
    connect(m_hourFormat, &QCheckBox::clicked, this, &TF_EditMdeFrei::hourFormatClicked);

    auto *top = new QHBoxLayout;
    top->addWidget(new QLabel(texts::fromLabel, this));
    top->addWidget(m_from);
    top->addWidget(new QLabel(texts::toLabel, this));
    top->addWidget(m_to);
    top->addWidget(apply);
    top->addSpacing(20);
    top->addWidget(m_hourFormat);
    top->addStretch();
    top->addWidget(zero);
    top->addWidget(longer);
    return top;
}

QSplitter *TF_EditMdeFrei::buildGrids()
{
    m_activityText->setObjectName(QStringLiteral("edTaetigkeitstext"));
    m_activityText->setReadOnly(true);
    auto *visitNavigator = new app::RecordNavigator(kEditButtons, this);
    visitNavigator->setObjectName(QStringLiteral("navObjekte"));
    auto *personNavigator = new app::RecordNavigator(kEditButtons, this);
    personNavigator->setObjectName(QStringLiteral("navPersonen"));
    bindNavigators(*visitNavigator, *personNavigator);

    auto *upper = new QWidget(this);
    auto *upperLayout = new QVBoxLayout(upper);
    upperLayout->setContentsMargins(0, 0, 0, 0);
    upperLayout->addWidget(new QLabel(texts::sitesTitle, upper));
    upperLayout->addWidget(visitNavigator);
    upperLayout->addWidget(m_visitGrid, 1);
    auto *lower = new QWidget(this);
    auto *lowerLayout = new QVBoxLayout(lower);
    lowerLayout->setContentsMargins(0, 0, 0, 0);
    lowerLayout->addWidget(new QLabel(texts::staffAndActivitiesTitle, lower));
    lowerLayout->addWidget(personNavigator);
    lowerLayout->addWidget(m_personGrid, 1);
    auto *textRow = new QHBoxLayout;
    textRow->addWidget(new QLabel(texts::activityTextLabel, lower));
    textRow->addWidget(m_activityText, 1);
    lowerLayout->addLayout(textRow);
    auto *split = new QSplitter(Qt::Vertical, this);
    split->addWidget(upper);
    split->addWidget(lower);
    return split;
}

void TF_EditMdeFrei::bindNavigators(app::RecordNavigator &visits, app::RecordNavigator &persons)
{
    visits.bindTo(m_visitGrid, {.insert = [this] { insertVisit(); },
                                .remove = [this] { deleteVisit(); },
                                .post = [this] { postVisit(); },
                                .cancel =
                                    [this] {
                                        // Cancelling drops the pending visit and rereads the
                                        // persons, which a new visit had emptied.
                                        m_visits->dropPending();
                                        reloadPersons();
                                    },
                                .refresh =
                                    [this] {
                                        // Refresh posts both grids first; if that fails the
                                        // pending input is kept rather than lost in a reload.
                                        if (postAll())
                                            reloadVisits(currentVisitId());
                                    }});
    persons.bindTo(m_personGrid, {.insert = [this] { insertPerson(); },
                                  .remove = [this] { deletePerson(); },
                                  .post = [this] { postPerson(); },
                                  .cancel = [this] { m_persons->dropPending(); },
                                  .refresh =
                                      [this] {
                                          // Refreshing the persons keeps the visit list and
                                          // rereads only the current visit's entries.
                                          if (postAll())
                                              reloadPersons();
                                      }});
}

void TF_EditMdeFrei::connectGrids()
{
    // Invalid indexes become -1 for the handlers.
    connect(m_visitGrid->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex &current, const QModelIndex &previous) {
                visitRowChanged(current.isValid() ? current.row() : -1, previous.isValid() ? previous.row() : -1);
            });
    connect(m_personGrid->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex &current, const QModelIndex &previous) {
                personRowChanged(current.isValid() ? current.row() : -1, previous.isValid() ? previous.row() : -1);
            });
    connect(m_visitGrid, &QTableView::doubleClicked, this, &TF_EditMdeFrei::visitDoubleClick);
    connect(m_personGrid, &QTableView::doubleClicked, this, &TF_EditMdeFrei::personDoubleClick);
    // Input the models reject is reported through the dialog's prompt.
    for (db::SqlGridModel *model : {m_visits, m_persons})
        connect(model, &db::SqlGridModel::inputRejected, this, [this](const QString &text) { m_prompt.error(text); });
}

TF_EditMdeFrei::~TF_EditMdeFrei() = default;

void TF_EditMdeFrei::done(int result)
{
    // Every way of closing that ends in done posts first; a failed post or a cancelled origin
    // keeps the dialog open.
    if (!postAll())
        return;
    QDialog::done(result);
}

bool TF_EditMdeFrei::eventFilter(QObject *watched, QEvent *event)
{
    // "von" and "bis" take their dates from the calendar on double-click.
    if ((watched == m_from || watched == m_to) && event->type() == QEvent::MouseButtonDblClick) {
        // Returning true keeps the line edit from also handling the double-click.
        TF_Kalender::pickForEdit(static_cast<QLineEdit *>(watched));
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

std::optional<records::CorrectionOrigin> TF_EditMdeFrei::askOrigin()
{
    // Asked afresh for each post and delete; no value means the user cancelled and the action
    // stops.
    return records::askCorrectionOrigin(m_db, m_prompt, objectName());
}

bool TF_EditMdeFrei::postAll()
{
    // Visits post first; persons are posted only when that succeeds, so a failing visit leaves the
    // person input pending.
    return postVisit() && postPerson();
}

bool TF_EditMdeFrei::readPeriod()
{
    // Both dates must parse as dd.MM.yyyy after trimming; an empty or partial date gives one
    // message and keeps the earlier period.
    const QDate from = QDate::fromString(m_from->text().trimmed(), QStringLiteral("dd.MM.yyyy"));
    const QDate to = QDate::fromString(m_to->text().trimmed(), QStringLiteral("dd.MM.yyyy"));
    if (!from.isValid() || !to.isValid()) {
        m_prompt.error(texts::enterPeriodDates);
        return false;
    }
    m_period = {from, to};
    return true;
}

void TF_EditMdeFrei::apply()
{
    // Posting before reading the period keeps pending rows from being dropped by the new filter.
    if (!postAll() || !readPeriod())
        return;
    // The current visit stays selected if it lies in the new period.
    reloadVisits(currentVisitId());
}

void TF_EditMdeFrei::hourFormatClicked(bool on)
{
    // The setting is program-wide, and printStatsView reads it for its jobs as well.
    app::appState().hourMinuteFormat = on;
    m_visits->setHourMinuteFormat(on);
    m_persons->setHourMinuteFormat(on);
}

void TF_EditMdeFrei::visitDoubleClick(const QModelIndex &index)
{
    // Only the site number and name columns open the site choice; every other column edits in
    // place.
    const QString field = m_visits->columns().at(index.column()).field;
    if (field != QLatin1String("SC_ObjNr") && field != QLatin1String("SC_ObjBez")) {
        m_visitGrid->edit(index);
        return;
    }
    // Without a site chooser, a double-click on the site columns does nothing.
    if (!m_choices.chooseActiveSite)
        return;
    const int current = m_visits->fieldValue(index.row(), QStringLiteral("SC_ObjNr")).toInt();
    const std::optional<int> site = m_choices.chooseActiveSite(this, current);
    // No answer, 0 or the same site changes nothing.
    if (!site || *site == 0 || *site == current)
        return;
    const QSqlDatabase db = m_db;
    m_visits->setFieldValue(index.row(), QStringLiteral("SC_ObjNr"), *site);
    // The name is looked up for the new number, so both columns match before postVisit writes
    // them.
    m_visits->setFieldValue(index.row(), QStringLiteral("SC_ObjBez"), db::siteNameByNumber(*site, db));
    // Posting at once asks for the origin; cancelling it leaves the change pending in the row.
    postVisit();
}

void TF_EditMdeFrei::personDoubleClick(const QModelIndex &index)
{
    const QString field = m_persons->columns().at(index.column()).field;
    const int row = index.row();
    const QSqlDatabase db = m_db;
    // Staff columns open the staff choice and the activity number opens the activity choice.
    // Without the matching chooser those columns do nothing; every other column edits in place.
    if ((field == QLatin1String("SC_PersNr") || field == QLatin1String("SC_Persname")) && m_choices.chooseTourStaff) {
        const int current = m_persons->fieldValue(row, QStringLiteral("SC_PersNr")).toInt();
        const std::optional<int> person = m_choices.chooseTourStaff(this, current);
        if (!person || *person == 0 || *person == current)
            return;
        m_persons->setFieldValue(row, QStringLiteral("SC_PersNr"), *person);
        m_persons->setFieldValue(row, QStringLiteral("SC_Persname"), db::staffNameByNumber(*person, db));
        postPerson();
    } else if (field == QLatin1String("SC_TaetigNr") && m_choices.chooseActivity) {
        const int current = m_persons->fieldValue(row, QStringLiteral("SC_TaetigNr")).toInt();
        const std::optional<int> activity = m_choices.chooseActivity(this, current);
        // Unlike the staff choice, choosing the same activity again is not skipped and is posted.
        if (!activity || *activity == 0)
            return;
        m_persons->setFieldValue(row, QStringLiteral("SC_TaetigNr"), *activity);
        m_persons->setFieldValue(row, QStringLiteral("SC_TaetigText"), db::activityNameByNumber(*activity, db));
        postPerson();
    } else if (field != QLatin1String("SC_PersNr") && field != QLatin1String("SC_Persname")
               && field != QLatin1String("SC_TaetigNr")) {
        m_personGrid->edit(index);
    }
}

qint64 TF_EditMdeFrei::currentVisitId() const
{
    return m_visits->fieldValue(currentRowOf(m_visitGrid), QStringLiteral("SC_ID")).toLongLong();
}

qint64 TF_EditMdeFrei::currentPersonId() const
{
    return m_persons->fieldValue(currentRowOf(m_personGrid), QStringLiteral("SC_ID")).toLongLong();
}

void TF_EditMdeFrei::reloadVisits(qint64 visitId)
{
    // m_reloading hides the row changes caused by refilling; it is cleared before moveTo, so the
    // final move reaches visitRowChanged.
    m_reloading = true;
    if (const app::Result<> read = m_visits->setFilter(editVisitsFilter(m_period)); !read)
        m_prompt.error(read.errorText());
    m_reloading = false;
    // An id that is not found, such as the 0 deleteVisit passes, falls back to the first row.
    const int row = m_visits->rowOfKey(visitId);
    moveTo(m_visitGrid, row < 0 ? 0 : row);
    reloadPersons();
}

void TF_EditMdeFrei::reloadPersons()
{
    const int row = currentRowOf(m_visitGrid);
    // The current person's id is read before the reload so the same entry is reselected if it is
    // still there.
    const qint64 keep = currentPersonId();
    m_reloading = true;
    // With no visit row, or with the current row a new unsaved visit, there is nothing to filter
    // by, so the person grid is emptied.
    if (row < 0 || (m_visits->hasNewRow() && m_visits->pendingRow() == row)) {
        m_persons->close();
    } else if (const app::Result<> read =
                   m_persons->setFilter(editPersonsFilter(m_visits->fieldValue(row, QStringLiteral("SC_TourDate")),
                                                          m_visits->fieldValue(row, QStringLiteral("SC_TourID")),
                                                          m_visits->fieldValue(row, QStringLiteral("SC_ObjNr"))));
               !read) {
        m_prompt.error(read.errorText());
    }
    m_reloading = false;
    // As with visits, an entry that is gone falls back to the first row.
    const int personRow = m_persons->rowOfKey(keep);
    moveTo(m_personGrid, personRow < 0 ? 0 : personRow);
    m_activityText->setText(
        m_persons->fieldValue(currentRowOf(m_personGrid), QStringLiteral("SC_TaetigText")).toString());
}

void TF_EditMdeFrei::visitRowChanged(int row, int previous)
{
    // Moves made during reloads and reports of the same row are ignored.
    if (m_reloading || row == previous)
        return;
    // Leaving a pending visit row posts it; if that fails, the persons are not reloaded.
    if (m_visits->pendingRow() >= 0 && m_visits->pendingRow() != row) {
        if (!postVisit())
            return;
    }
    // Pending person input belongs to the visit just left and is posted before the persons are
    // replaced.
    if (!postPerson())
        return;
    reloadPersons();
}

void TF_EditMdeFrei::personRowChanged(int row, int previous)
{
    if (m_reloading || row == previous)
        return;
    // A failed person post is not acted on here; its row stays pending and the activity text still
    // follows the new row.
    if (m_persons->pendingRow() >= 0 && m_persons->pendingRow() != row)
        postPerson();
    m_activityText->setText(m_persons->fieldValue(row, QStringLiteral("SC_TaetigText")).toString());
}

bool TF_EditMdeFrei::postVisit()
{
    // Nothing pending counts as success, so postAll can chain both grids.
    if (m_visits->pendingRow() < 0)
        return true;
    const int row = m_visits->pendingRow();
    // Only the site number, name and duration are written; other visit columns are not taken from
    // the grid.
    const VisitValues values{m_visits->fieldValue(row, QStringLiteral("SC_ObjNr")).toInt(),
                             m_visits->fieldValue(row, QStringLiteral("SC_ObjBez")).toString(),
                             m_visits->fieldValue(row, QStringLiteral("SC_Dauer")).toDouble()};
    // Asked after the values are read and before any write; cancelling keeps the row pending and
    // returns false.
    const std::optional<records::CorrectionOrigin> origin = askOrigin();
    if (!origin)
        return false;
    MdeEditor editor(m_db, *origin);
    // For an existing row this is the id to update; for a new row it is replaced by the id the
    // insert returns.
    qint64 id = m_visits->fieldValue(row, QStringLiteral("SC_ID")).toLongLong();
    app::Result<> saved;
    if (m_visits->hasNewRow()) {
        // A new visit is inserted at the start time held in its pending row.
        const auto start = dateTimeFromStored(m_visits->fieldValue(row, QStringLiteral("SC_StartTime")));
        const app::Result<qint64> added = editor.insertVisit(start, values);
        if (added)
            id = added.value();
        else
            saved = added.error();
    } else {
        saved = editor.updateVisit(id, values);
    }
    if (!saved) {
        m_prompt.error(saved.errorText());
        return false;
    }
    // Reloading on the saved id reselects the row, a newly inserted one included.
    reloadVisits(id);
    return true;
}

bool TF_EditMdeFrei::postPerson()
{
    if (m_persons->pendingRow() < 0)
        return true;
    const int row = m_persons->pendingRow();
    const PersonValues values{m_persons->fieldValue(row, QStringLiteral("SC_PersNr")).toInt(),
                              m_persons->fieldValue(row, QStringLiteral("SC_Persname")).toString(),
                              m_persons->fieldValue(row, QStringLiteral("SC_TaetigNr")).toInt(),
                              m_persons->fieldValue(row, QStringLiteral("SC_TaetigText")).toString(),
                              m_persons->fieldValue(row, QStringLiteral("SC_DauerPers")).toDouble(),
                              m_persons->fieldValue(row, QStringLiteral("SC_DauerJob")).toDouble()};
    const std::optional<records::CorrectionOrigin> origin = askOrigin();
    if (!origin)
        return false;
    MdeEditor editor(m_db, *origin);
    app::Result<> saved;
    if (m_persons->hasNewRow()) {
        // A new entry goes under the visit that is currently selected.
        if (const app::Result<qint64> added = editor.insertPerson(currentVisitId(), values); !added)
            saved = added.error();
    } else {
        saved = editor.updatePerson(m_persons->fieldValue(row, QStringLiteral("SC_ID")).toLongLong(), values);
    }
    if (!saved) {
        m_prompt.error(saved.errorText());
        return false;
    }
    // Only the person model's pending row is dropped here; the visit reload below rereads the
    // persons through reloadPersons.
    m_persons->dropPending();
    reloadVisits(currentVisitId()); // the visit's totals moved
    return true;
}

void TF_EditMdeFrei::insertVisit()
{
    // Nothing is appended while earlier input cannot be posted.
    if (!postAll())
        return;
    const int row = currentRowOf(m_visitGrid);
    // The new visit starts at the current visit's start time, or at the period's start when the
    // grid is empty; its tour date is that day at midnight.
    const QVariant start =
        row >= 0 ? m_visits->fieldValue(row, QStringLiteral("SC_StartTime")) : storedDateTime(m_period.from());
    const QDateTime begin = dateTimeFromStored(start);
    const int added =
        m_visits->appendPending({{QStringLiteral("SC_TourDate"), storedDateTime(begin.date().startOfDay())},
                                 {QStringLiteral("SC_StartTime"), start},
                                 {QStringLiteral("SC_EndTime"), start},
                                 {QStringLiteral("SC_ObjNr"), 0},
                                 {QStringLiteral("SC_Dauer"), 0.0},
                                 {QStringLiteral("SC_DauerPers"), 0.0},
                                 {QStringLiteral("SC_DauerJob"), 0.0}});
    // m_reloading keeps visitRowChanged from posting or reloading while the grid moves to the new
    // row.
    m_reloading = true;
    moveTo(m_visitGrid, added);
    m_reloading = false;
    // A new visit has no entries yet, so the person grid is emptied.
    m_persons->close();
}

void TF_EditMdeFrei::insertPerson()
{
    if (!postAll())
        return;
    const int visit = currentRowOf(m_visitGrid);
    // Entries need a visit; with no visit row nothing is added.
    if (visit < 0)
        return;
    // Every start and end time of the new entry begins at the visit's start, with zero durations.
    const QVariant start = m_visits->fieldValue(visit, QStringLiteral("SC_StartTime"));
    const int added = m_persons->appendPending({{QStringLiteral("SC_PersNr"), 0},
                                                {QStringLiteral("SC_StartPers"), start},
                                                {QStringLiteral("SC_EndPers"), start},
                                                {QStringLiteral("SC_DauerPers"), 0.0},
                                                {QStringLiteral("SC_TaetigNr"), 0},
                                                {QStringLiteral("SC_StartJob"), start},
                                                {QStringLiteral("SC_EndJob"), start},
                                                {QStringLiteral("SC_DauerJob"), 0.0}});
    m_reloading = true;
    moveTo(m_personGrid, added);
    m_reloading = false;
}

void TF_EditMdeFrei::deleteVisit()
{
    // A new visit that was never posted is simply dropped, with no question and no write.
    if (m_visits->hasNewRow()) {
        m_visits->dropPending();
        reloadPersons();
        return;
    }
    const qint64 id = currentVisitId();
    // Id 0 means no saved row is current; that case and a No answer (the preset) both leave the
    // data as it is.
    if (id == 0 || !m_prompt.confirm(app::texts::deleteRecord, app::UserPrompt::Preset::No))
        return;
    const std::optional<records::CorrectionOrigin> origin = askOrigin();
    if (!origin)
        return;
    // Pending input of both grids is discarded, so the reload below shows stored data only.
    m_visits->dropPending();
    m_persons->dropPending();
    if (const auto deleted = MdeEditor(m_db, *origin).deleteVisit(id); !deleted)
        m_prompt.error(deleted.errorText());
    // The position is kept, so the selection lands on the row that moved into the deleted one's
    // place, clamped at the end.
    const int row = currentRowOf(m_visitGrid);
    reloadVisits(0);
    moveTo(m_visitGrid, row);
    reloadPersons();
}

void TF_EditMdeFrei::deletePerson()
{
    if (m_persons->hasNewRow()) {
        // A new entry that was never posted is dropped without a question or a write.
        m_persons->dropPending();
        return;
    }
    const qint64 id = currentPersonId();
    if (id == 0 || !m_prompt.confirm(app::texts::deleteRecord, app::UserPrompt::Preset::No))
        return;
    const std::optional<records::CorrectionOrigin> origin = askOrigin();
    if (!origin)
        return;
    m_persons->dropPending();
    if (const auto deleted = MdeEditor(m_db, *origin).deletePerson(id); !deleted)
        m_prompt.error(deleted.errorText());
    // Reloading the visits also rereads the persons of the current visit.
    reloadVisits(currentVisitId());
}

void TF_EditMdeFrei::deleteZeroEntries()
{
    if (!postAll() || !m_prompt.confirm(texts::deleteZeroEntries, app::UserPrompt::Preset::No))
        return;
    const std::optional<records::CorrectionOrigin> origin = askOrigin();
    if (!origin)
        return;
    // The delete acts on the dialog's whole period, not on the selected rows.
    if (const auto deleted = MdeEditor(m_db, *origin).deleteZeroEntries(m_period); !deleted)
        m_prompt.error(deleted.errorText());
    reloadVisits(currentVisitId());
}

void TF_EditMdeFrei::deleteLongVisits()
{
    if (!postAll())
        return;
    // The current visit is remembered before the question, so it can be reselected if it survives
    // the delete.
    const qint64 keep = currentVisitId();
    if (!m_prompt.confirm(texts::deleteLongVisits, app::UserPrompt::Preset::No))
        return;
    const std::optional<records::CorrectionOrigin> origin = askOrigin();
    if (!origin)
        return;
    // As with zero entries, the whole period is affected and a failure is reported before the
    // grids reload.
    if (const auto deleted = MdeEditor(m_db, *origin).deleteLongVisits(m_period); !deleted)
        m_prompt.error(deleted.errorText());
    reloadVisits(keep);
}

} // namespace tekvora::stats
