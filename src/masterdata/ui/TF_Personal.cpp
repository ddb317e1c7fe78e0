/*
 * Builds the staff editor window around the editor that MasterDataDialog supplies: a top bar with
 * an active-only box, the employee grid, a tab page of bound line edits, and a print bar. The
 * constructor builds the widgets first. It then places the window, restores column widths and the
 * last tab from storage, and wires double-click actions before opening the editor, so the active
 * filter is set only when opening succeeds. buildPage collects every page edit in m_pageFields,
 * which buildWindow needs afterwards for the PageUp and PageDown focus jumps. saveSettings writes
 * back what the constructor restored.
 */
#include "masterdata/ui/TF_Personal.h"

#include "app/AppTexts.h"
#include "app/ClientDirs.h"
#include "app/ui/LinkOpening.h"
#include "db/ui/SortGridView.h"
#include "masterdata/EditorPrints.h"
#include "masterdata/MasterDataTexts.h"
#include "masterdata/ui/EditorPrintBar.h"
#include "masterdata/ui/EditorWindow.h"
#include "masterdata/ui/MasterEditor.h"

#include <QCheckBox>
#include <QEvent>
#include <QGridLayout>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include <algorithm>

namespace tekvora::masterdata {

namespace {

const QString kNumberField = QStringLiteral("P_Nr");
const QString kActiveField = QStringLiteral("P_Aktiv");
const QString kBirthdayField = QStringLiteral("P_Geburtsdatum");
// Storage keys read in the constructor and written in saveSettings; both places must use the same
// key to round-trip.
const QString kGridColumnsKey = QStringLiteral("GridPersonal.Columns");
const QString kActivePageKey = QStringLiteral("PageControl1.ActivePage");

// Grid columns in display order with field, heading and width; only the active column drops the
// last flag and is shown as yes/no.
db::GridColumns staffColumns()
{
    return {
        {kNumberField, texts::staffNumberColumn, 60, db::GridDisplay::Plain, true},
        {QStringLiteral("P_Match"), texts::matchLabel, 130, db::GridDisplay::Plain, true},
        {QStringLiteral("P_Name1"), texts::nameColumn, 140, db::GridDisplay::Plain, true},
        {QStringLiteral("P_Vorname"), texts::firstNameLabel, 110, db::GridDisplay::Plain, true},
        {QStringLiteral("P_Plz"), texts::postcodeColumn, 55, db::GridDisplay::Plain, true},
        {QStringLiteral("P_Ort"), texts::cityLabel, 130, db::GridDisplay::Plain, true},
        {QStringLiteral("P_Telefon"), texts::phoneLabel, 110, db::GridDisplay::Plain, true},
        {kActiveField, texts::activeColumn, 45, db::GridDisplay::YesNo},
    };
}

} // namespace

TF_Personal::TF_Personal(QSqlDatabase db, const app::ClientDirs &dirs, app::UserPrompt &prompt, QWidget *parent)
    : MasterDataDialog(std::move(db), dirs, QStringLiteral("Personal"), app::PlacementKind::WithState, staffTable(),
                       staffColumns(), prompt, parent)
{
    setObjectName(QStringLiteral("TF_Personal"));
    setWindowTitle(texts::staffCaption);
    buildWindow(dirs);
    // resize comes before placeWindow, so whatever size placeWindow applies wins over the default
    // 860 by 600.
    resize(860, 600);
    placeWindow();
    restoreColumnWidths(*editor()->grid(), storage(), kGridColumnsKey);
    // The stored tab index is clamped to the existing tabs: with the single tab here a stored 3 or
    // -1 both become 0, and a missing key reads as 0.
    m_pages->setCurrentIndex(std::clamp(storage().value(kActivePageKey, 0).toInt(), 0, m_pages->count() - 1));

    // Grid double-clicks: the number column proposes a number, the active column flips the mark,
    // the birthday column opens the calendar, and the email column reads the address from the
    // current record at click time.
    editor()->onDoubleClick(kNumberField, [this] { editor()->proposeNumber(); });
    editor()->onDoubleClick(kActiveField, [this] { editor()->invertMark(kActiveField, false); });
    editor()->onDoubleClick(kBirthdayField, [this] { pickBirthday(); });
    editor()->onDoubleClick(QStringLiteral("P_Email"),
                            [this] { app::sendMail(editor()->record().value(QStringLiteral("P_Email")).toString()); });
    // If open fails the filter is never set, and the grid stays as the base class left it.
    if (editor()->open())
        applyActiveFilter();
}

void TF_Personal::buildWindow(const app::ClientDirs &dirs)
{
    const EditorTopBar top = makeEditorTopBar(*editor(), dirs.manualPage(QLatin1String(app::kManualPageStaff)), this);
    m_onlyActive = new QCheckBox(texts::activeOnlyBox, this);
    m_onlyActive->setObjectName(QStringLiteral("CheckBoxAktiv"));
    // Ticked before the connect, so setting the default does not run applyActiveFilter; the
    // constructor applies the filter once after opening.
    m_onlyActive->setChecked(true);
    connect(m_onlyActive, &QCheckBox::toggled, this, &TF_Personal::applyActiveFilter);
    // Inserted ahead of the top bar's last item rather than appended after it.
    top.layout->insertWidget(top.layout->count() - 1, m_onlyActive);

    db::SortGridView *grid = editor()->grid();
    grid->setObjectName(QStringLiteral("GridPersonal"));
    m_pages = new QTabWidget(this);
    m_pages->setObjectName(QStringLiteral("PageControl1"));
    // buildPage fills m_pageFields here, which the focus jumps at the end of this method depend
    // on.
    const int page = m_pages->addTab(buildPage(), texts::basicDataPage);
    m_pages->setTabToolTip(page, texts::staffPageTitle);

    QVBoxLayout *printBar = makePrintBar(editor()->record().database(), app::texts::previewButtonAltH,
                                         {[] { return 20000; }, &staffPrintArguments}, prompt(), this);
    printBar->addStretch();
    auto *record = new QVBoxLayout;
    // Only the grid gets stretch, so extra height goes to it while the tab page keeps its natural
    // height.
    record->addWidget(grid, 1);
    record->addWidget(m_pages);
    auto *middle = new QHBoxLayout;
    middle->addLayout(record, 1);
    middle->addLayout(printBar);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top.layout);
    layout->addLayout(middle, 1);

    // PageUp leaves the grid for the search box and PageDown enters the first page field; PageUp
    // in any page field returns to the grid.
    editor()->addFocusJump(grid, Qt::Key_PageUp, top.searchBox);
    // Guard against calling first() on an empty list.
    if (!m_pageFields.isEmpty())
        editor()->addFocusJump(grid, Qt::Key_PageDown, m_pageFields.first());
    for (QLineEdit *field : std::as_const(m_pageFields))
        editor()->addFocusJump(field, Qt::Key_PageUp, grid);
}

QWidget *TF_Personal::buildPage()
{
    auto *page = new QWidget;
    page->setObjectName(QStringLiteral("TabSheet1"));
    auto *grid = new QGridLayout(page);
    // Each entry puts its label at (row, column) and its edit at column + 1, so the layout has
    // four columns: 0/1 on the left, 2/3 on the right.
    struct Item
    {
        const QString &label;
        const char *name;
        const char *field;
        int row;
        int column;
    };
    // Two columns of fields as on the paper card: person and phone left, number and address right.
    static const Item kItems[] = {
        {texts::matchLabel, "EditMatch", "P_Match", 0, 0},
        {texts::salutationLabel, "EditAnrede", "P_Anrede", 1, 0},
        {texts::name1Label, "EditName1", "P_Name1", 2, 0},
        {texts::firstNameLabel, "EditVorname", "P_Vorname", 3, 0},
        {texts::phoneLabel, "EditTelefon", "P_Telefon", 4, 0},
        {texts::mobileLabel, "EditHandy", "P_Handy", 5, 0},
        {texts::faxLabel, "EditFax", "P_Fax", 6, 0},
        {texts::emailLabel, "EditEmail", "P_Email", 7, 0},
        {texts::name2Label, "EditName2", "P_Name2", 0, 2},
        {texts::staffNumberLabel, "EditNr", "P_Nr", 1, 2},
        {texts::streetLabel, "EditStrasse", "P_Strasse", 2, 2},
        {texts::countryLabel, "EditLand", "P_Land", 3, 2},
        {texts::postcodeLabel, "EditPlz", "P_Plz", 4, 2},
        {texts::cityLabel, "EditOrt", "P_Ort", 5, 2},
        {texts::birthdayLabel, "EditGeburtsdatum", "P_Geburtsdatum", 6, 2},
    };
    // addField binds the edit and records it; the label's buddy makes the label's mnemonic focus
    // the edit.
    for (const Item &item : kItems) {
        QLineEdit *edit = addField(QLatin1String(item.name), QLatin1String(item.field));
        auto *label = new QLabel(item.label, page);
        label->setBuddy(edit);
        grid->addWidget(label, item.row, item.column);
        grid->addWidget(edit, item.row, item.column + 1);
    }
    // Only the edit columns stretch; row 8, the first empty row below the eight left-hand rows,
    // takes the spare height and keeps the fields at the top.
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);
    grid->setRowStretch(8, 1);
    // Found by the object name that addField set. The box is read-only, so the date changes only
    // through pickBirthday, which also uses this box to place the calendar.
    m_birthday = page->findChild<QLineEdit *>(QStringLiteral("EditGeburtsdatum"));
    m_birthday->setReadOnly(true);
    m_birthday->setToolTip(texts::calendarHint);
    auto *number = page->findChild<QLineEdit *>(QStringLiteral("EditNr"));
    number->setToolTip(texts::numberSuggestionHint);
    // Number and search term are what the employee is found by: shown in the info colour.
    for (QLineEdit *key : {number, page->findChild<QLineEdit *>(QStringLiteral("EditMatch"))}) {
        QPalette palette = key->palette();
        palette.setColor(QPalette::Base, QGuiApplication::palette().color(QPalette::ToolTipBase));
        key->setPalette(palette);
    }
    return page;
}

QLineEdit *TF_Personal::addField(const QString &objectName, const QString &field)
{
    // Created without a parent; adding it to the page's grid layout in buildPage reparents it to
    // the page.
    auto *edit = new QLineEdit;
    edit->setObjectName(objectName);
    editor()->bindField(edit, field);
    m_pageFields << edit;
    return edit;
}

void TF_Personal::applyActiveFilter()
{
    // Ticked restricts the rows to P_Aktiv = 1; unticked sets a default-constructed filter in its
    // place.
    editor()->setFilter(m_onlyActive->isChecked() ? db::SqlFilter{QStringLiteral("\"P_Aktiv\" = 1")} : db::SqlFilter{});
}

// Does nothing without a current record. The calendar opens beside the birthday box, preset to the
// stored date, and the field is written only when a date comes back.
void TF_Personal::pickBirthday()
{
    if (!editor()->record().hasRecord())
        return;
    if (const std::optional<QDate> picked =
            pickDate(app::calendarBesideBox(*m_birthday), editor()->record().value(kBirthdayField).toDate()))
        editor()->setFieldValue(kBirthdayField, *picked);
}

bool TF_Personal::event(QEvent *event)
{
    // The base handling runs first and its result is returned unchanged; the resort and refocus
    // follow on each WindowActivate.
    const bool handled = QDialog::event(event);
    if (event->type() == QEvent::WindowActivate) {
        // Back from the calendar or another dialog the list is in number order again.
        editor()->sortBy(kNumberField);
        editor()->grid()->setFocus();
    }
    return handled;
}

void TF_Personal::saveSettings()
{
    // Same keys as the constructor's restore, so the next opening finds these widths and this tab.
    saveColumnWidths(*editor()->grid(), storage(), kGridColumnsKey);
    storage().setValue(kActivePageKey, m_pages->currentIndex());
}

} // namespace tekvora::masterdata
