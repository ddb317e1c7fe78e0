/*
 * A SQL viewer: it lists the database's stored tables, shows a selected table's fields, and
 * inserts table and field names into the query text on double clicks. Execute opens the query as a
 * result table and shows it through a grid model. Closing the query, a new execute and closing the
 * window all release that model and the result table first. The text of the open query, kept in
 * m_openQuery, is what export hands to exportQuery, with the format chosen by the combo index. The
 * file dialogs and the opening of workbooks are function members set in the constructor and can be
 * replaced. Saved queries are plain-text files.
 */
#include "imex/ui/TF_SqlView.h"

#include "app/UserPrompt.h"
#include "app/ui/RecordNavigator.h"
#include "app/ui/WaitCursor.h"
#include "app/ui/WindowPlacement.h"
#include "db/Schema.h"
#include "db/ui/SqlGridModel.h"
#include "imex/ImexTexts.h"
#include "imex/ImportDefinition.h"
#include "imex/QueryComposer.h"
#include "imex/QueryExport.h"
#include "imex/ResultTable.h"
#include "app/TextFile.h"

#include <QComboBox>
#include <QDesktopServices>
#include <QFileDialog>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSplitter>
#include <QTableView>
#include <QTableWidget>
#include <QUrl>
#include <QVBoxLayout>

namespace tekvora::imex {

namespace {

// The column count is the number of titles; the list is read-only, selects one whole row at a
// time, hides row numbers, uses 20-pixel rows and stretches its last column.
QTableWidget *makeList(const QString &name, const QStringList &titles, QWidget *parent)
{
    auto *list = new QTableWidget(0, int(titles.size()), parent);
    list->setObjectName(name);
    list->setHorizontalHeaderLabels(titles);
    list->setSelectionBehavior(QAbstractItemView::SelectRows);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list->verticalHeader()->hide();
    list->verticalHeader()->setDefaultSectionSize(20);
    list->horizontalHeader()->setStretchLastSection(true);
    return list;
}

QPushButton *makeButton(const QString &name, const QString &text, QWidget *parent)
{
    auto *button = new QPushButton(text, parent);
    button->setObjectName(name);
    return button;
}

// Width in pixels by field type: strings get 7 per character, held between 60 and 240, so size 5
// gives 60, size 20 gives 140 and size 50 gives 240.
int columnWidth(const db::FieldDef &field)
{
    using enum db::FieldType;
    switch (field.type) {
    case String:
        return std::clamp(field.size * 7, 60, 240);
    case Memo:
    case FormattedMemo:
        return 200;
    case Date:
        return 80;
    case DateTime:
        return 120;
    // Any other type gets 70.
    default:
        return 70;
    }
}

} // namespace

TF_SqlView::TF_SqlView(const app::ClientDirs &dirs, QSqlDatabase db, app::UserPrompt &prompt, QWidget *parent)
    : QDialog(parent), m_dirs(dirs), m_db(std::move(db)), m_prompt(prompt)
{
    setObjectName(QStringLiteral("TF_SqlView"));
    setWindowTitle(texts::sqlViewCaption);
    setWindowFlag(Qt::WindowMaximizeButtonHint);
    // The save dialog starts in the client's temp directory with the preset name and appends the
    // default suffix when the user types none; it returns the first selected file, or an empty
    // string on cancel.
    chooseSaveFile = [this](const QString &preset, const QString &suffix, const QString &filter) {
        QFileDialog dialog(this, QString(), m_dirs.tempDir() + preset, filter);
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setDefaultSuffix(suffix);
        return dialog.exec() == QDialog::Accepted ? dialog.selectedFiles().value(0) : QString();
    };
    // The open dialog also starts in the temp directory with the preset name; a cancel gives an
    // empty string.
    chooseOpenFile = [this](const QString &preset, const QString &filter) {
        return QFileDialog::getOpenFileName(this, QString(), m_dirs.tempDir() + preset, filter);
    };
    // Hands the written file to the desktop, which opens it with the program associated with it.
    openWorkbook = [](const QString &path) { QDesktopServices::openUrl(QUrl::fromLocalFile(path)); };
    buildWindow();
    fillTables();
    resize(900, 600);
    app::keepPlacement(*this, app::FormStorage(m_dirs.settingsFile(), QStringLiteral("SqlView")), app::kOverMainWindow);
}

TF_SqlView::~TF_SqlView() = default;

void TF_SqlView::buildWindow()
{
    auto *layout = new QVBoxLayout(this);
    auto *top = new QHBoxLayout;
    auto *execute = makeButton(QStringLiteral("btnExecute"), texts::executeButton, this);
    auto *closeQuery = makeButton(QStringLiteral("btnCloseQuery"), texts::closeQueryButton, this);
    connect(execute, &QPushButton::clicked, this, &TF_SqlView::btnExecuteClick);
    connect(closeQuery, &QPushButton::clicked, this, &TF_SqlView::btnCloseQueryClick);
    top->addWidget(execute);
    top->addWidget(closeQuery);
    top->addStretch();
    layout->addLayout(top);

    auto *group = new QGroupBox(texts::tablesAndFields, this);
    group->setObjectName(QStringLiteral("gbTabellen"));
    auto *lists = new QSplitter(Qt::Vertical, group);
    m_tables = makeList(QStringLiteral("dbgTables"), {texts::tableColumn}, lists);
    m_fields =
        makeList(QStringLiteral("dbgFields"), {texts::fieldNameColumn, texts::lengthColumn, texts::typeColumn}, lists);
    m_fields->setColumnWidth(0, 150);
    m_fields->setColumnWidth(1, 48);
    lists->addWidget(m_tables);
    lists->addWidget(m_fields);
    auto *groupLayout = new QVBoxLayout(group);
    groupLayout->addWidget(lists);
    connect(m_tables, &QTableWidget::itemSelectionChanged, this, &TF_SqlView::tableChanged);
    connect(m_tables, &QTableWidget::cellDoubleClicked, this, &TF_SqlView::tableDoubleClicked);
    connect(m_fields, &QTableWidget::cellDoubleClicked, this, &TF_SqlView::fieldDoubleClicked);

    auto *middle = new QSplitter(Qt::Vertical, this);
    auto *resultPane = new QWidget(middle);
    auto *resultLayout = new QVBoxLayout(resultPane);
    resultLayout->setContentsMargins(0, 0, 0, 0);
    auto *navigator = new app::RecordNavigator(app::RecordNavigator::First | app::RecordNavigator::Prior
                                                   | app::RecordNavigator::Next | app::RecordNavigator::Last,
                                               resultPane);
    navigator->setObjectName(QStringLiteral("DBNavigator1"));
    m_result = new QTableView(resultPane);
    m_result->setObjectName(QStringLiteral("dbgResult"));
    m_result->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_result->verticalHeader()->setDefaultSectionSize(20);
    navigator->bindTo(m_result, {});
    resultLayout->addWidget(navigator);
    resultLayout->addWidget(m_result);
    auto *queryPane = new QWidget(middle);
    auto *queryLayout = new QVBoxLayout(queryPane);
    queryLayout->setContentsMargins(0, 0, 0, 0);
    queryLayout->addWidget(new QLabel(texts::sqlStatement, queryPane));
    m_query = new QPlainTextEdit(queryPane);
    m_query->setObjectName(QStringLiteral("mmSQL"));
    queryLayout->addWidget(m_query);
    middle->addWidget(resultPane);
    middle->addWidget(queryPane);
    // The result grid gets three parts of the height and the query text one.
    middle->setStretchFactor(0, 3);
    middle->setStretchFactor(1, 1);

    auto *body = new QSplitter(Qt::Horizontal, this);
    body->addWidget(group);
    body->addWidget(middle);
    body->setStretchFactor(1, 1);
    // The table and field lists start at 340 pixels wide and the result side at 660; only the
    // result side grows with the window.
    body->setSizes({340, 660});
    layout->addWidget(body, 1);

    auto *bottom = new QHBoxLayout;
    m_target = new QComboBox(this);
    m_target->setObjectName(QStringLiteral("cbExportTyp"));
    // The item order is the index order that btnExportClick and exportTo map to xlsx, cdf and
    // fixed text, so the three lists must stay in step.
    m_target->addItems({texts::exportExcel, texts::exportCdf, texts::exportFixed});
    auto *exportButton = makeButton(QStringLiteral("btnExport"), texts::exportButton, this);
    auto *saveQuery = makeButton(QStringLiteral("btnSaveQuery"), texts::saveQueryButton, this);
    auto *loadQuery = makeButton(QStringLiteral("btnLoadQuery"), texts::loadQueryButton, this);
    connect(exportButton, &QPushButton::clicked, this, &TF_SqlView::btnExportClick);
    connect(saveQuery, &QPushButton::clicked, this, &TF_SqlView::btnSaveQueryClick);
    connect(loadQuery, &QPushButton::clicked, this, &TF_SqlView::btnLoadQueryClick);
    bottom->addWidget(m_target);
    bottom->addWidget(exportButton);
    bottom->addStretch();
    bottom->addWidget(saveQuery);
    bottom->addWidget(loadQuery);
    layout->addLayout(bottom);
}

void TF_SqlView::fillTables()
{
    const QStringList names = db::storedTableNames(m_db);
    m_tables->setRowCount(int(names.size()));
    for (int row = 0; row < names.size(); ++row)
        m_tables->setItem(row, 0, new QTableWidgetItem(names[row]));
}

QString TF_SqlView::selectedTable() const
{
    const QList<QTableWidgetItem *> selected = m_tables->selectedItems();
    // The list has one column and single selection, so the first selected item is the table name;
    // with no selection the result is an empty string.
    return selected.isEmpty() ? QString() : selected.first()->text();
}

void TF_SqlView::tableChanged()
{
    // When describeTable gives no table, the field list is emptied.
    const std::optional<db::TableDef> table = db::describeTable(selectedTable(), m_db);
    const QList<db::FieldDef> fields = table ? table->fields : QList<db::FieldDef>();
    m_fields->setRowCount(int(fields.size()));
    for (int row = 0; row < fields.size(); ++row) {
        m_fields->setItem(row, 0, new QTableWidgetItem(fields[row].name));
        m_fields->setItem(row, 1, new QTableWidgetItem(QString::number(fields[row].size)));
        m_fields->setItem(row, 2, new QTableWidgetItem(fieldTypeName(fields[row].type)));
    }
    // Changing the table replaces the whole query text with the starting text, so typed text is
    // lost; the cursor goes to its end so the next insertion lands there.
    m_query->setPlainText(kQueryStart);
    m_query->moveCursor(QTextCursor::End);
}

void TF_SqlView::fieldDoubleClicked()
{
    // Column 0 of the current row holds the field name, so a double click anywhere in the row
    // inserts that name.
    const QTableWidgetItem *item = m_fields->item(m_fields->currentRow(), 0);
    if (!item)
        return;
    // insertField gets the text and the caret position and returns the new text plus the caret
    // position after the inserted name, which is restored below.
    const ComposedQuery composed =
        insertField({m_query->toPlainText(), m_query->textCursor().position()}, item->text());
    m_query->setPlainText(composed.text);
    QTextCursor cursor = m_query->textCursor();
    cursor.setPosition(int(composed.caret));
    m_query->setTextCursor(cursor);
    m_query->setFocus();
}

void TF_SqlView::tableDoubleClicked()
{
    const QString table = selectedTable();
    if (table.isEmpty())
        return;
    const ComposedQuery composed = insertTable({m_query->toPlainText(), m_query->textCursor().position()}, table);
    m_query->setPlainText(composed.text);
    // Unlike a field, an inserted table leaves the cursor at the end of the text.
    m_query->moveCursor(QTextCursor::End);
    m_query->setFocus();
}

void TF_SqlView::btnExecuteClick()
{
    // Any previous result is released first, so a failed execute leaves no stale grid and no stale
    // query for export.
    btnCloseQueryClick();
    const app::WaitCursor wait;
    const QString sql = m_query->toPlainText();
    const app::Result<ResultTable> result = openResultTable(sql, m_db);
    if (!result) {
        m_prompt.error(result.errorText());
        return;
    }
    db::GridColumns columns;
    // The titles are read by the same index as the fields, so the result needs at least as many
    // titles as fields.
    for (int i = 0; i < result.value().fields.size(); ++i) {
        const db::FieldDef &field = result.value().fields[i];
        columns.append({field.name, result.value().titles[i], columnWidth(field)});
    }
    // The model is parented to the window, but btnCloseQueryClick deletes it explicitly.
    m_model = new db::SqlGridModel(m_db, result.value().table, result.value().keyField, columns, {}, this);
    // A failed open shows the error and releases the model and the result table again.
    if (const app::Result<> opened = m_model->open(); !opened) {
        m_prompt.error(opened.errorText());
        btnCloseQueryClick();
        return;
    }
    m_result->setModel(m_model);
    for (int i = 0; i < columns.size(); ++i)
        m_result->setColumnWidth(i, columns[i].width);
    // The query text is stored only after a successful open, so export finds a non-empty query
    // only while a result is shown.
    m_openQuery = sql;
}

void TF_SqlView::btnCloseQueryClick()
{
    // The view is detached before the model is deleted, so it never keeps a pointer to a deleted
    // model.
    m_result->setModel(nullptr);
    delete m_model;
    m_model = nullptr;
    m_openQuery.clear();
    // Called even when nothing is open, for example at the start of every execute and when the
    // window closes.
    closeResultTable(m_db);
}

QString TF_SqlView::presetName(const QString &fallback) const
{
    const QString table = selectedTable();
    // The selected table names the preset file; with no selection the given fallback is used.
    return table.isEmpty() ? fallback : table;
}

void TF_SqlView::btnExportClick()
{
    struct Target
    {
        QString suffix;
        QString filter;
    };
    const QList<Target> targets{{QStringLiteral("xlsx"), texts::xlsxFilter},
                                {QStringLiteral("cdf"), texts::cdfFilter},
                                {QStringLiteral("txt"), texts::fixedFilter}};
    // Clamped so an index of -1, when the combo has no current item, maps to the Excel entry.
    const Target &target = targets.at(std::clamp(m_target->currentIndex(), 0, 2));
    // Without an open result no dialog appears, only the error.
    if (m_openQuery.isEmpty()) {
        m_prompt.error(texts::noOpenQuery);
        return;
    }
    const QString path = chooseSaveFile(presetName(texts::exportPreset), target.suffix, target.filter);
    // Only the Excel target, index 0, is opened after a successful write; a cancelled dialog gives
    // an empty path and exports nothing.
    if (!path.isEmpty() && exportTo(path) && m_target->currentIndex() == 0)
        openWorkbook(path);
}

bool TF_SqlView::exportTo(const QString &path)
{
    // Same index order as the combo's items and as the targets in btnExportClick.
    const ExportFormat formats[] = {ExportFormat::Xlsx, ExportFormat::Cdf, ExportFormat::Fixed};
    const app::WaitCursor wait;
    app::ProgressSink quiet;
    const app::Result<qint64> written =
        exportQuery(m_openQuery, formats[std::clamp(m_target->currentIndex(), 0, 2)], path, m_db, quiet);
    if (!written)
        m_prompt.error(written.errorText());
    // The error is shown here, so callers only need the success flag.
    return written.ok();
}

void TF_SqlView::btnSaveQueryClick()
{
    const QString path = chooseSaveFile(presetName(texts::queryPreset), QStringLiteral("qbe"), texts::saveQueryFilter);
    // The query text is written line by line; a failed write is reported with the
    // export-not-written text and an empty second argument.
    if (!path.isEmpty() && !app::writeTextLines(path, m_query->toPlainText().split(u'\n')))
        m_prompt.error(texts::exportNotWritten(path, QString()));
}

void TF_SqlView::btnLoadQueryClick()
{
    const QString path = chooseOpenFile(presetName(texts::queryPreset), texts::loadQueryFilter);
    if (path.isEmpty())
        return;
    // A failed read shows the error and leaves the current query text unchanged.
    if (const app::Result<QStringList> lines = app::readInputLines(path, savedQueryFile()); lines)
        m_query->setPlainText(lines.value().join(u'\n'));
    else
        m_prompt.error(lines.errorText());
}

void TF_SqlView::done(int result)
{
    // Accept and reject both end in done, so every way of closing releases the result table.
    btnCloseQueryClick();
    QDialog::done(result);
}

} // namespace tekvora::imex
