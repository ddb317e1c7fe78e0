/*
 * Edits sites in a master grid with a field page below it. Each site's activities are edited on a
 * second page in a detail MasterEditor, linked to the current site by TS_ObjID. The constructor
 * builds the window and menus, restores the column widths and registers double-click actions per
 * column. It then supplies values for new activity rows from the current site, links the detail
 * editor to the master, and opens both editors. The active and inactive check boxes choose the
 * site filter. The print bar picks its form type by the page shown and passes the filter, the sort
 * column and the site number. Closing first commits a pending activity edit, and saveSettings
 * keeps the site grid's column widths.
 */
#include "masterdata/ui/TF_Objekt.h"

#include "app/AppTexts.h"
#include "app/ClientDirs.h"
#include "app/UserPrompt.h"
#include "app/ui/LinkOpening.h"
#include "db/Numbers.h"
#include "db/ui/SortGridView.h"
#include "db/ui/SqlGridModel.h"
#include "masterdata/EditorPrints.h"
#include "masterdata/MasterDataTexts.h"
#include "masterdata/SiteFilter.h"
#include "masterdata/SiteRecords.h"
#include "masterdata/ui/EditorPrintBar.h"
#include "masterdata/ui/EditorWindow.h"
#include "masterdata/ui/MasterEditor.h"
#include "masterdata/ui/TableChoices.h"
#include "report/RtfText.h"
#include "app/ui/RecordNavigator.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSplitter>
#include <QTabWidget>
#include <QTextEdit>
#include <QVBoxLayout>

namespace tekvora::masterdata {

namespace {

const QString kSiteKey = QStringLiteral("O_ID");
const QString kSiteNumber = QStringLiteral("O_Nr");
const QString kMarkField = QStringLiteral("O_Selected");
const QString kActivityNumber = QStringLiteral("TS_Taetigkeit");
const QString kActivityName = QStringLiteral("T_Match");
const QString kInterval = QStringLiteral("TS_Modus");
const QString kIntervalName = QStringLiteral("AI_Text");
const QString kStartDate = QStringLiteral("TS_StartDatum");
// The storage key under which the site grid's column widths are restored and saved.
const QString kGridColumnsKey = QStringLiteral("GridObjekte.Columns");

// Each site column gives a field, a title, a width and a display; the last boolean is set for
// every column except the mark. Active is shown as yes/no with null as yes, and the mark column
// plainly as yes/no.
db::GridColumns siteColumns()
{
    return {
        {kSiteNumber, texts::siteNumberColumn, 60, db::GridDisplay::Plain, true},
        {QStringLiteral("O_Match"), texts::matchLabel, 140, db::GridDisplay::Plain, true},
        {QStringLiteral("O_Name1"), texts::name1Label, 170, db::GridDisplay::Plain, true},
        {QStringLiteral("O_Strasse"), texts::streetLabel, 150, db::GridDisplay::Plain, true},
        {QStringLiteral("O_Plz"), texts::postcodeColumn, 55, db::GridDisplay::Plain, true},
        {QStringLiteral("O_Ort"), texts::cityLabel, 130, db::GridDisplay::Plain, true},
        {QStringLiteral("O_Aktiv"), texts::activeColumn, 45, db::GridDisplay::YesNoNullYes, true},
        {kMarkField, texts::markColumn, 45, db::GridDisplay::YesNo},
    };
}

// The two columns with a false flag carry a further triple: another table, a field of it and this
// row's number field. These are the columns whose double clicks change TS_Taetigkeit and TS_Modus.
db::GridColumns activityColumns()
{
    return {
        {QStringLiteral("TS_Abschnitt"), texts::sectionColumn, 90, db::GridDisplay::Plain, true},
        {kActivityNumber, texts::activityNumberColumn, 55, db::GridDisplay::Plain, true},
        {kActivityName,
         texts::activityNameColumn,
         170,
         db::GridDisplay::Plain,
         false,
         {QStringLiteral("Taetig"), QStringLiteral("T_Nr"), kActivityNumber}},
        {kStartDate, texts::firstDateColumn, 80, db::GridDisplay::Plain, true},
        {kIntervalName,
         texts::intervalColumn,
         100,
         db::GridDisplay::Plain,
         false,
         {QStringLiteral("AusfIV"), QStringLiteral("AI_ID"), kInterval}},
        {QStringLiteral("TS_Wtag"), texts::weekdaysColumn, 65, db::GridDisplay::Plain, true},
        {QStringLiteral("TS_Dauer"), texts::minutesColumn, 85, db::GridDisplay::TwoDecimals, true},
    };
}

// The activity navigator has the moving buttons plus Insert, Delete, Cancel and Refresh; it has no
// Edit or Post button.
constexpr app::RecordNavigator::Buttons kNavigatorButtons =
    app::RecordNavigator::First | app::RecordNavigator::Prior | app::RecordNavigator::Next | app::RecordNavigator::Last
    | app::RecordNavigator::Insert | app::RecordNavigator::Delete | app::RecordNavigator::Cancel
    | app::RecordNavigator::Refresh;

// The field background takes the tooltip base colour, marking the two fields that have tooltips.
void useInfoColour(QWidget *widget)
{
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Base, palette.color(QPalette::ToolTipBase));
    widget->setPalette(palette);
}

} // namespace

TF_Objekt::TF_Objekt(QSqlDatabase db, const app::ClientDirs &dirs, app::UserPrompt &prompt, QWidget *parent)
    : MasterDataDialog(std::move(db), dirs, QStringLiteral("Objekt"), app::PlacementKind::WithState, siteTable(),
                       siteColumns(), prompt, parent),
      m_sites(editor())
{
    setObjectName(QStringLiteral("TF_Objekt"));
    setWindowTitle(texts::sitesCaption);
    buildWindow(dirs);
    buildMenus();
    resize(900, 680);
    placeWindow();
    // The widths are restored after placing the window, under the same key that saveSettings
    // writes.
    restoreColumnWidths(*m_sites->grid(), storage(), kGridColumnsKey);

    m_sites->setMarkColumn(kMarkField);
    // Double clicks act per column. The mark toggles, the number asks for a suggested number, and
    // the e-mail and website fields open the mail program or the site with their text.
    m_sites->onDoubleClick(kMarkField, [this] { m_sites->invertMark(kMarkField, false); });
    m_sites->onDoubleClick(kSiteNumber, [this] { m_sites->proposeNumber(); });
    m_sites->onDoubleClick(QStringLiteral("O_Email"),
                           [this] { app::sendMail(m_sites->record().value(QStringLiteral("O_Email")).toString()); });
    m_sites->onDoubleClick(QStringLiteral("O_Website"), [this] {
        app::openWebSite(m_sites->record().value(QStringLiteral("O_Website")).toString());
    });
    m_activities->onDoubleClick(kActivityNumber, [this] { chooseActivity(); });
    m_activities->onDoubleClick(kActivityName, [this] { chooseActivity(); });
    m_activities->onDoubleClick(kIntervalName, [this] { chooseInterval(); });
    m_activities->onDoubleClick(kStartDate, [this] { pickStartDate(); });
    // New activity rows get values derived from the current site's key and number and today's
    // date. TS_ID is removed, so these values never supply the key.
    m_activities->setNewRecordValues([this] {
        QVariantMap values = newSiteActivityValues(m_sites->record().value(kSiteKey).toInt(),
                                                   m_sites->record().value(kSiteNumber).toInt(), QDate::currentDate(),
                                                   m_sites->record().database());
        values.remove(QStringLiteral("TS_ID"));
        return values;
    });
    // The activities follow the current site through TS_ID's counterpart TS_ObjID, matched against
    // the site's O_ID.
    m_activities->linkToMaster(*m_sites, kSiteKey, QStringLiteral("TS_ObjID"));
    connect(m_activities, &MasterEditor::currentChanged, this, &TF_Objekt::showLongText);

    // The site list prints in the order the grid shows.
    connect(m_sites->grid(), &db::SortGridView::sortFieldChanged, this,
            [this](const QString &field) { m_sortField = field; });
    m_pages->setCurrentIndex(0);
    // The activities open empty and follow the current site from then on.
    if (m_activities->open(db::SqlFilter{QStringLiteral("0")}) && m_sites->open(siteFilter(filterMode()))) {
        m_sites->sortBy(kSiteNumber);
        m_activities->grid()->sortGridByField(QStringLiteral("TS_Abschnitt"));
    }
}

void TF_Objekt::buildWindow(const app::ClientDirs &dirs)
{
    // The four controls are inserted one after another before the top bar's last item, so they
    // keep this order ahead of it.
    const EditorTopBar top = makeEditorTopBar(*m_sites, dirs.manualPage(QLatin1String(app::kManualPageSites)), this);
    m_active = new QCheckBox(texts::activeBox, this);
    m_active->setObjectName(QStringLiteral("cbAktive"));
    // The list starts with the active box on and the inactive box off.
    m_active->setChecked(true);
    m_inactive = new QCheckBox(texts::inactiveBox, this);
    m_inactive->setObjectName(QStringLiteral("cbInaktive"));
    connect(m_active, &QCheckBox::clicked, this, &TF_Objekt::applyFilter);
    connect(m_inactive, &QCheckBox::clicked, this, &TF_Objekt::applyFilter);
    auto *post = new QPushButton(texts::postButton, this);
    post->setObjectName(QStringLiteral("btnUebernehmen"));
    post->setToolTip(QStringLiteral("F10"));
    post->setAutoDefault(false);
    auto *cancel = new QPushButton(app::texts::cancelButton, this);
    cancel->setObjectName(QStringLiteral("btnAbbrechen"));
    cancel->setToolTip(texts::cancelHint);
    cancel->setAutoDefault(false);
    for (QWidget *control : {static_cast<QWidget *>(m_active), static_cast<QWidget *>(m_inactive),
                             static_cast<QWidget *>(post), static_cast<QWidget *>(cancel)})
        top.layout->insertWidget(top.layout->count() - 1, control);

    db::SortGridView *grid = m_sites->grid();
    grid->setObjectName(QStringLiteral("GridObjekte"));
    m_pages = new QTabWidget(this);
    m_pages->setObjectName(QStringLiteral("PageControl1"));
    m_pages->addTab(buildSitePage(), texts::basicDataPage);
    m_pages->addTab(buildActivityPage(), texts::activitiesCaption);

    auto *splitter = new QSplitter(Qt::Vertical, this);
    splitter->setObjectName(QStringLiteral("Splitter1"));
    splitter->setChildrenCollapsible(false);
    splitter->addWidget(grid);
    splitter->addWidget(m_pages);
    // The grid takes all extra height; the pages keep their size hint and cannot be collapsed.
    splitter->setStretchFactor(0, 1);
    // The page shown below picks the forms: the site's activities or the sites.
    QVBoxLayout *printBar =
        makePrintBar(m_sites->record().database(), app::texts::previewButton,
                     {[this] { return m_pages->currentIndex() == 1 ? 16000 : 15000; },
                      [this](int formType) {
                          // Form type 16000 serves the activity page and 15000 the site page. The
                          // arguments are the current filter mode, the index of the site grid's
                          // sort column and the current site number.
                          return sitePrintArguments(formType, filterMode(), siteIndexOfField(m_sortField),
                                                    m_sites->record().value(kSiteNumber).toInt());
                      }},
                     prompt(), this);
    printBar->addStretch();
    auto *middle = new QHBoxLayout;
    middle->addWidget(splitter, 1);
    middle->addLayout(printBar);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top.layout);
    layout->addLayout(middle, 1);

    m_sites->attachPostCancel(post, cancel);
    // Ctrl+PageDown goes to the page shown below, Ctrl+PageUp from there back to the list.
    QWidget *firstField = m_pageFields.first();
    m_pages->setFocusProxy(firstField);
    connect(m_pages, &QTabWidget::currentChanged, this,
            [this, firstField](int page) { m_pages->setFocusProxy(page == 0 ? firstField : m_activities->grid()); });
    m_sites->addFocusJump(grid, Qt::Key_PageDown, m_pages);
    m_sites->addFocusJump(top.searchBox, Qt::Key_PageDown, m_pages);
    // The activity grid is also in m_pageFields, so Ctrl+PageUp from it returns to the site list
    // as well.
    for (QWidget *field : std::as_const(m_pageFields))
        m_sites->addFocusJump(field, Qt::Key_PageUp, grid);
}

QWidget *TF_Objekt::buildSitePage()
{
    // The page has no parent; addTab makes the tab widget its owner.
    auto *page = new QWidget;
    page->setObjectName(QStringLiteral("TabSheet1"));
    auto *layout = new QGridLayout(page);
    struct Item
    {
        // The label is held by reference to the long-lived text constants that the static table is
        // built from.
        const QString &label;
        const char *name;
        const char *field;
        int row;
        int column;
        int span;
    };
    // Number and contact on the left, the address on the right; Plz and Ort share a row.
    static const Item kItems[] = {
        {texts::siteNumberLabel, "edObjNr", "O_Nr", 0, 0, 3},
        {texts::matchLabel, "edMatch", "O_Match", 1, 0, 3},
        {texts::phoneLabel, "edTelefon", "O_Telefon", 2, 0, 3},
        {texts::mobileLabel, "edHandy", "O_Handy", 3, 0, 3},
        {texts::faxLabel, "edFax", "O_Fax", 4, 0, 3},
        {texts::siteEmailLabel, "edEmail", "O_Email", 5, 0, 3},
        {texts::websiteLabel, "edWebsite", "O_Website", 6, 0, 3},
        {texts::name1Label, "edName1", "O_Name1", 0, 4, 3},
        {texts::name2Label, "edName2", "O_Name2", 1, 4, 3},
        {texts::name3Label, "edName3", "O_Name3", 2, 4, 3},
        {texts::streetLabel, "edStrasse", "O_Strasse", 3, 4, 3},
        {texts::postcodeLabel, "edPlz", "O_Plz", 4, 4, 1},
        {texts::cityLabel, "edOrt", "O_Ort", 4, 6, 1},
        {texts::clerkLabel, "edSachbearbeiter", "O_Sachbearbeiter", 5, 4, 3},
    };
    // Left edits span columns 1–3, right edits columns 5–7. On row 4, Plz takes column 5, Ort's
    // label column 6 and Ort's edit column 7, which has twice the stretch.
    for (const Item &item : kItems) {
        auto *edit = new QLineEdit(page);
        edit->setObjectName(QLatin1String(item.name));
        m_sites->bindField(edit, QLatin1String(item.field));
        // The fields are collected in table order, which fixes edObjNr as the first field for the
        // focus proxy.
        m_pageFields << edit;
        auto *label = new QLabel(item.label, page);
        label->setBuddy(edit);
        layout->addWidget(label, item.row, item.column);
        layout->addWidget(edit, item.row, item.column + 1, 1, item.span);
    }
    layout->setColumnMinimumWidth(3, 24);
    layout->setColumnStretch(1, 1);
    layout->setColumnStretch(2, 1);
    layout->setColumnStretch(5, 1);
    layout->setColumnStretch(7, 2);
    // Row 7, below the last row 6, takes the spare height, so the fields stay at the top.
    layout->setRowStretch(7, 1);
    // These lookups rely on the object names in kItems.
    auto *number = page->findChild<QLineEdit *>(QStringLiteral("edObjNr"));
    number->setToolTip(texts::numberSuggestionHint);
    auto *match = page->findChild<QLineEdit *>(QStringLiteral("edMatch"));
    match->setToolTip(texts::searchTermHint);
    useInfoColour(number);
    useInfoColour(match);
    return page;
}

QWidget *TF_Objekt::buildActivityPage()
{
    auto *page = new QWidget;
    page->setObjectName(QStringLiteral("TabSheet2"));
    auto *activityGroup = new QGroupBox(texts::activitiesCaption, page);
    activityGroup->setObjectName(QStringLiteral("GroupTaetigkeiten"));
    // The group is the detail editor's "window": the dialog's F10 and Alt+Backspace stay with the sites.
    m_activities =
        new MasterEditor(siteActivityTable(), activityColumns(), m_sites->record().database(), prompt(), activityGroup);
    db::SortGridView *grid = m_activities->grid();
    grid->setObjectName(QStringLiteral("GridTaetigkeiten"));
    auto *navigator = new app::RecordNavigator(kNavigatorButtons, activityGroup);
    navigator->setObjectName(QStringLiteral("DBNavigator2"));
    m_activities->attachNavigator(navigator);
    auto *activityLayout = new QVBoxLayout(activityGroup);
    activityLayout->addWidget(navigator, 0, Qt::AlignLeft);
    activityLayout->addWidget(grid, 1);

    auto *textGroup = new QGroupBox(texts::longTextGroup, page);
    textGroup->setObjectName(QStringLiteral("GroupLangtext"));
    m_longText = new QTextEdit(textGroup);
    m_longText->setObjectName(QStringLiteral("MemoLangtext"));
    m_longText->setReadOnly(true);
    auto *textLayout = new QVBoxLayout(textGroup);
    textLayout->addWidget(m_longText);

    auto *layout = new QHBoxLayout(page);
    layout->addWidget(activityGroup, 4);
    layout->addWidget(textGroup, 1);
    // The activity grid is appended last, after all the site fields.
    m_pageFields << grid;
    return page;
}

void TF_Objekt::buildMenus()
{
    db::SortGridView *sites = m_sites->grid();
    m_siteMenu = new QMenu(this);
    m_siteMenu->setObjectName(QStringLiteral("PopupObjekte"));
    m_siteMenu->addAction(texts::markAll, this, [this] { markAllSites(true); });
    m_siteMenu->addAction(texts::unmarkAll, this, [this] { markAllSites(false); });
    // This entry has no slot and only closes the menu; the same holds for the activity menu's last
    // entry.
    m_siteMenu->addAction(app::texts::cancelButton);
    sites->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(sites, &QWidget::customContextMenuRequested, this, &TF_Objekt::showSiteMenu);

    db::SortGridView *activities = m_activities->grid();
    m_activityMenu = new QMenu(this);
    m_activityMenu->setObjectName(QStringLiteral("PopupTaetigkeiten"));
    m_activityMenu->addAction(texts::copyFromSite, this, &TF_Objekt::copyFromSite);
    m_activityMenu->addAction(app::texts::cancelButton);
    activities->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(activities, &QWidget::customContextMenuRequested, this, [this, activities](const QPoint &position) {
        m_activityMenu->popup(activities->viewport()->mapToGlobal(position));
    });
}

int TF_Objekt::filterMode() const
{
    return siteFilterMode(m_active->isChecked(), m_inactive->isChecked());
}

void TF_Objekt::applyFilter()
{
    m_sites->setFilter(siteFilter(filterMode()));
}

void TF_Objekt::showSiteMenu(const QPoint &position)
{
    // The menu only serves the selection marks: on any other column it does not open.
    db::SortGridView *grid = m_sites->grid();
    // The decision uses the grid's current cell, not the point under the mouse.
    const QModelIndex index = grid->currentIndex();
    if (!index.isValid() || grid->gridModel()->columns()[index.column()].field != kMarkField)
        return;
    m_siteMenu->popup(grid->viewport()->mapToGlobal(position));
}

void TF_Objekt::markAllSites(bool selected)
{
    // A pending site edit is committed first so the refresh does not drop it; a refused commit
    // leaves all marks as they are.
    if (!m_sites->commitEdit())
        return;
    // A failure shows as unchanged marks.
    static_cast<void>(setAllSitesSelected(selected, m_sites->record().database()));
    m_sites->refreshRows();
}

void TF_Objekt::showLongText()
{
    const MasterRecord &row = m_activities->record();
    // Without an activity row the long text is cleared.
    report::memoToDocument(row.hasRecord()
                               ? activityLongText(row.value(kActivityNumber).toInt(), m_sites->record().database())
                               : QString(),
                           *m_longText->document());
}

void TF_Objekt::chooseActivity()
{
    if (!m_activities->record().hasRecord())
        return;
    const int current = m_activities->record().value(kActivityNumber).toInt();
    // The activity sort field is a member, so the choice reopens with the last sorting. The
    // interval choice below starts from A_Sort on every call. Nothing is written when the returned
    // number equals the current one.
    const int chosen = masterdata::chooseActivity(m_sites->record().database(), current, {440, x() + 50, y() + 50},
                                                  m_activitySortField, prompt(), this);
    if (chosen != current)
        m_activities->setFieldValue(kActivityNumber, chosen);
}

void TF_Objekt::chooseInterval()
{
    if (!m_activities->record().hasRecord())
        return;
    const int current = m_activities->record().value(kInterval).toInt();
    QString sortField = QStringLiteral("A_Sort");
    const int chosen = chooseExecutionInterval(m_sites->record().database(), current, {385, x() + 100, y() + 50},
                                               sortField, prompt(), this);
    if (chosen != current)
        m_activities->setFieldValue(kInterval, chosen);
}

void TF_Objekt::pickStartDate()
{
    if (!m_activities->record().hasRecord())
        return;
    db::SortGridView *grid = m_activities->grid();
    // The current cell's bottom-left corner is mapped into this dialog's coordinates, so the
    // calendar opens below that cell.
    const QPoint cell = grid->viewport()->mapTo(this, grid->visualRect(grid->currentIndex()).bottomLeft());
    if (const std::optional<QDate> picked = pickDate(app::calendarInActiveWindow(cell.x(), cell.y()),
                                                     m_activities->record().value(kStartDate).toDate()))
        m_activities->setFieldValue(kStartDate, *picked);
}

void TF_Objekt::copyFromSite()
{
    // Both pending edits are committed first, the activities before the site, and a current site
    // is needed as the target.
    if (!m_activities->commitEdit() || !m_sites->commitEdit() || !m_sites->record().hasRecord())
        return;
    const int siteId = m_sites->record().value(kSiteKey).toInt();
    const int siteNr = m_sites->record().value(kSiteNumber).toInt();
    QString sortField = kSiteNumber;
    const int chosen =
        chooseSite(m_sites->record().database(), siteNr, {400, x() + 240, y() + 140}, sortField, prompt(), this);
    // A returned 0 means nothing was chosen, and a key of 0 below means no site has that number.
    if (chosen == 0)
        return;
    const int sourceId = db::siteKeyByNumber(chosen, m_sites->record().database());
    if (sourceId == 0)
        return;
    const app::Result<int> copy =
        copySiteActivities(sourceId, siteId, siteNr, QDate::currentDate(), m_sites->record().database());
    if (!copy)
        prompt().error(texts::activitiesNotCopied.arg(copy.errorText()));
    // The activities are reloaded even after a failed copy, so the grid shows what the store
    // holds.
    m_activities->refreshRows();
}

void TF_Objekt::done(int result)
{
    // A refused commit of the activity edit keeps the dialog open.
    if (m_activities->commitEdit())
        MasterDataDialog::done(result);
}

void TF_Objekt::saveSettings()
{
    // Only the site grid's column widths are kept.
    saveColumnWidths(*m_sites->grid(), storage(), kGridColumnsKey);
}

} // namespace tekvora::masterdata
