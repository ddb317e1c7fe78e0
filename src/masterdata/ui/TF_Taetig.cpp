/*
 * Builds the activity editor: the grid above a formatted long-text display in a vertical splitter,
 * a print bar with a text-copy button, and a context menu on the grid. The FormattedFieldDisplay
 * shows T_TextTour for the current row and is refreshed on each currentChanged of the editor. Each
 * menu and button action first commits the pending edit and stops if that fails. It then changes
 * rows through database helpers and refreshes the grid so the changes show.
 */
#include "masterdata/ui/TF_Taetig.h"

#include "app/AppTexts.h"
#include "app/ClientDirs.h"
#include "app/UserPrompt.h"
#include "db/Numbers.h"
#include "db/ui/SortGridView.h"
#include "db/ui/SqlGridModel.h"
#include "masterdata/ActivityActions.h"
#include "masterdata/EditorPrints.h"
#include "masterdata/MasterDataTexts.h"
#include "masterdata/ui/EditorPrintBar.h"
#include "masterdata/ui/EditorWindow.h"
#include "masterdata/ui/FormattedFields.h"
#include "masterdata/ui/MasterEditor.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QMenu>
#include <QPushButton>
#include <QSplitter>
#include <QTextEdit>
#include <QVBoxLayout>

namespace tekvora::masterdata {

namespace {

const QString kMarkField = QStringLiteral("T_Druckabschnitt");
const QString kNumberField = QStringLiteral("T_Nr");

// The mark column is fourth, index 3, which is the index showGridMenu tests to enable the mark-all
// entries.
db::GridColumns activityColumns()
{
    return {
        {kNumberField, texts::numberColumn, 70, db::GridDisplay::Plain, true},
        {QStringLiteral("T_Gruppe"), texts::groupColumn, 140, db::GridDisplay::Plain, true},
        {QStringLiteral("T_Match"), texts::descriptionColumn, 300, db::GridDisplay::Plain, true},
        {kMarkField, texts::markColumn, 50, db::GridDisplay::YesNo},
    };
}

} // namespace

TF_Taetig::TF_Taetig(QSqlDatabase db, const app::ClientDirs &dirs, app::UserPrompt &prompt, QWidget *parent)
    : MasterDataDialog(std::move(db), dirs, QStringLiteral("Taetigkeit"), app::PlacementKind::WithoutState,
                       activityTable(), activityColumns(), prompt, parent)
{
    setObjectName(QStringLiteral("TF_Taetig"));
    setWindowTitle(texts::activitiesCaption);
    buildWindow(dirs);
    resize(700, 560);
    placeWindow();

    db::SortGridView *grid = editor()->grid();
    // The grid's sort choices come from the record cursor's indexes.
    grid->setSortIndexes(editor()->record().cursor().indexes(), db::SortGridView::SortRule::FieldPrefix);
    editor()->setMarkColumn(kMarkField);
    editor()->onDoubleClick(kNumberField, [this] { editor()->proposeNumber(); });
    editor()->onDoubleClick(kMarkField, [this] { editor()->invertMark(kMarkField, true); });
    // m_longText already exists here, because buildWindow created it before this connect.
    connect(editor(), &MasterEditor::currentChanged, this, [this] { m_longText->refresh(); });
    // Only after a successful open is the list sorted by number and the first row made current.
    if (editor()->open()) {
        editor()->sortBy(kNumberField);
        editor()->goToRow(0);
    }
}

// Defined here, where the FormattedFieldDisplay header is included, so the unique_ptr member can
// destroy it.
TF_Taetig::~TF_Taetig() = default;

void TF_Taetig::buildWindow(const app::ClientDirs &dirs)
{
    const EditorTopBar top =
        makeEditorTopBar(*editor(), dirs.manualPage(QLatin1String(app::kManualPageActivities)), this);
    db::SortGridView *grid = editor()->grid();
    grid->setObjectName(QStringLiteral("GridTaetig"));
    // With a custom policy a right-click emits customContextMenuRequested with a viewport
    // position, which showGridMenu maps to global coordinates.
    grid->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(grid, &QWidget::customContextMenuRequested, this, &TF_Taetig::showGridMenu);

    auto *longTextBox = new QGroupBox(texts::longTextGroup, this);
    longTextBox->setObjectName(QStringLiteral("GroupLangtext"));
    auto *longText = new QTextEdit(longTextBox);
    longText->setObjectName(QStringLiteral("DBRichEdit1"));
    auto *longTextLayout = new QVBoxLayout(longTextBox);
    longTextLayout->addWidget(longText);
    // Binds field T_TextTour of the current record to the text edit inside the group box.
    m_longText =
        std::make_unique<FormattedFieldDisplay>(*editor(), QStringLiteral("T_TextTour"), *longTextBox, *longText, dirs);

    auto *splitter = new QSplitter(Qt::Vertical, this);
    splitter->setObjectName(QStringLiteral("Splitter1"));
    splitter->addWidget(grid);
    splitter->addWidget(longTextBox);
    // Stretch 3 to 1 gives the grid three quarters of any spare height and the long text one
    // quarter.
    splitter->setStretchFactor(0, 3);
    splitter->setStretchFactor(1, 1);

    auto *textCopy = new QPushButton(texts::textCopyButton, this);
    textCopy->setObjectName(QStringLiteral("btnTextcopy"));
    connect(textCopy, &QPushButton::clicked, this, &TF_Taetig::copyShortTexts);
    QVBoxLayout *right = makePrintBar(editor()->record().database(), app::texts::previewButtonAltH,
                                      {[] { return 21000; }, &activityPrintArguments}, prompt(), this);
    right->addWidget(textCopy);
    right->addStretch();

    auto *middle = new QHBoxLayout;
    middle->addWidget(splitter, 1);
    middle->addLayout(right);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top.layout);
    layout->addLayout(middle, 1);
}

void TF_Taetig::showGridMenu(const QPoint &position)
{
    // A right-click on a cell makes that cell current first. A click on empty space keeps the
    // previous current cell, so the enable test below uses that cell.
    const QModelIndex index = editor()->grid()->indexAt(position);
    if (index.isValid())
        editor()->grid()->setCurrentIndex(index);
    // Mark all and unmark all are enabled only while the current cell is in column 3, the mark
    // column.
    const bool onMark = editor()->grid()->currentIndex().column() == 3;
    QMenu menu(this);
    menu.setObjectName(QStringLiteral("PopupMenu1"));
    connect(menu.addAction(texts::copyServiceRecord), &QAction::triggered, this, &TF_Taetig::copyCurrentActivity);
    QAction *allOn = menu.addAction(texts::markAll);
    QAction *allOff = menu.addAction(texts::unmarkAll);
    allOn->setEnabled(onMark);
    allOff->setEnabled(onMark);
    connect(allOn, &QAction::triggered, this, [this] { markAll(true); });
    connect(allOff, &QAction::triggered, this, [this] { markAll(false); });
    // The cancel entry has no connection; choosing it only closes the menu.
    menu.addAction(app::texts::cancelButton);
    menu.exec(editor()->grid()->viewport()->mapToGlobal(position));
}

void TF_Taetig::copyCurrentActivity()
{
    // Stops if the pending edit cannot be committed or no row is current.
    if (!editor()->commitEdit() || !editor()->record().hasRecord())
        return;
    // copyActivity returns the new activity's number; after the refresh the grid jumps to the row
    // whose key is looked up by that number.
    const app::Result<int> number = copyActivity(editor()->record().key().toInt(), editor()->record().database());
    if (!number) {
        prompt().error(number.errorText());
        return;
    }
    editor()->refreshRows();
    editor()->goToKey(db::activityKeyByNumber(number.value(), editor()->record().database()));
}

void TF_Taetig::copyShortTexts()
{
    if (!editor()->commitEdit())
        return;
    // An error is shown but then counts as false below, so both an error and a false result skip
    // the refresh.
    const app::Result<bool> filled = fillEmptyLongTexts(prompt(), editor()->record().database());
    if (!filled)
        prompt().error(filled.errorText());
    if (!filled.valueOr(false))
        return;
    editor()->refreshRows();
    // After refreshing, the last row of the model becomes current.
    editor()->goToRow(editor()->model()->rowCount() - 1);
}

void TF_Taetig::markAll(bool selected)
{
    if (!editor()->commitEdit())
        return;
    // The rows are refreshed afterwards so the grid shows the new marks.
    markAllActivities(selected, editor()->record().database());
    editor()->refreshRows();
}

} // namespace tekvora::masterdata
