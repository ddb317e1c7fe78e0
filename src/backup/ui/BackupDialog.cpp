/*
 * Builds the parts that the backup dialogs share: the radio group for the backup kind, a panel
 * with the backup and export paths and their folder pickers, and the final layout and placement.
 * An optional destination group, text fields and the buttons are added through
 * createDestinationGroup, createTextFields and layOut. Clicking a kind or destination calls
 * choiceChanged, and a path edit that changes the stored path calls pathChanged. While m_busy is
 * set, done and reject ignore attempts to close, and a real close first offers to save edited
 * paths.
 */
#include "backup/ui/BackupDialog.h"

#include "app/PathsFile.h"
#include "app/UserPrompt.h"
#include "app/ui/ChooseDirectory.h"
#include "app/ui/FormStorage.h"
#include "app/ui/WindowPlacement.h"
#include "backup/BackupTexts.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace tekvora::backup {

namespace {

// The button ids equal the caption indices, and the object names follow the box's name, e.g.
// rgWas0, rgWas1, rgWas2. At least one caption is needed, since button 0 is checked.
QButtonGroup *radioItems(QGroupBox *box, const QStringList &captions)
{
    auto *group = new QButtonGroup(box);
    auto *layout = new QVBoxLayout(box);
    for (int i = 0; i < captions.size(); ++i) {
        auto *item = new QRadioButton(captions.at(i), box);
        item->setObjectName(box->objectName() + QString::number(i));
        group->addButton(item, i);
        layout->addWidget(item);
    }
    group->button(0)->setChecked(true);
    return group;
}

} // namespace

BackupDialog::BackupDialog(app::ClientDirs &dirs, app::UserPrompt &prompt, const QString &section, QWidget *parent)
    : QDialog(parent),
      m_dirs(dirs),
      m_prompt(prompt),
      m_paths(dirs),
      m_section(section),
      m_kindGroup(new QGroupBox(texts::kindTitle, this)),
      m_pathsPanel(new QWidget(this))
{
    // A paths file that cannot be loaded is reported, but the dialog is still built with whatever
    // paths m_paths holds.
    if (const app::Result<> loaded = app::loadPathsFile(m_dirs, m_prompt); !loaded)
        m_prompt.error(loaded.errorText());
    m_kindGroup->setObjectName(QStringLiteral("rgWas"));
    // The caption order makes the button ids 0, 1 and 2, which kind() casts straight to
    // BackupScope.
    m_kinds = radioItems(m_kindGroup, {app::backupScopeCaption(app::BackupScope::Movement),
                                       app::backupScopeCaption(app::BackupScope::Auxiliary),
                                       app::backupScopeCaption(app::BackupScope::Complete)});
    connect(m_kinds, &QButtonGroup::idClicked, this, [this] { choiceChanged(); });

    auto *paths = new QGridLayout(m_pathsPanel);
    paths->setContentsMargins(0, 0, 0, 0);
    m_backupPath = createPathEdit(BackupPathKind::Backup, QStringLiteral("edSicherungspfad"));
    m_exportPath = createPathEdit(BackupPathKind::Export, QStringLiteral("edExportpfad"));
    int row = 0;
    for (QLineEdit *edit : {m_backupPath, m_exportPath}) {
        auto *label = new QLabel(edit == m_backupPath ? texts::backupPathLabel : texts::exportPathLabel, m_pathsPanel);
        label->setBuddy(edit);
        auto *picker = new QPushButton(QStringLiteral("..."), m_pathsPanel);
        // The picker's name comes from the edit's name with its two-letter prefix swapped, e.g.
        // edSicherungspfad becomes btnSicherungspfad.
        picker->setObjectName(QStringLiteral("btn") + edit->objectName().mid(2));
        const BackupPathKind kind = edit == m_backupPath ? BackupPathKind::Backup : BackupPathKind::Export;
        // The kind is captured by value, so each picker opens the folder choice for its own path.
        connect(picker, &QPushButton::clicked, this, [this, kind] { pickFolder(kind); });
        paths->addWidget(label, row, 0);
        paths->addWidget(edit, row, 1);
        paths->addWidget(picker, row++, 2);
    }
}

QLineEdit *BackupDialog::createPathEdit(BackupPathKind kind, const QString &objectName)
{
    auto *edit = new QLineEdit(m_paths.path(kind), m_pathsPanel);
    edit->setObjectName(objectName);
    // Checked only when editing finishes, not on every keystroke, so a half-typed path is never
    // validated.
    connect(edit, &QLineEdit::editingFinished, this, [this, kind] { pathEdited(kind); });
    return edit;
}

app::BackupScope BackupDialog::kind() const
{
    return app::BackupScope(m_kinds->checkedId());
}

void BackupDialog::setKind(int kind)
{
    // An id outside 0 to 2 falls back to the first kind, e.g. setKind(5) checks the first button.
    m_kinds->button(kind >= 0 && kind <= 2 ? kind : 0)->setChecked(true);
}

int BackupDialog::destination() const
{
    // Returns 0 until createDestinationGroup has made the group.
    return m_destinations ? m_destinations->checkedId() : 0;
}

void BackupDialog::setDestination(int destination)
{
    // Ignored when there is no destination group or no button with that id.
    if (QAbstractButton *item = m_destinations ? m_destinations->button(destination) : nullptr)
        item->setChecked(true);
}

QGroupBox *BackupDialog::createDestinationGroup(const QString &title, const QStringList &captions)
{
    auto *box = new QGroupBox(title, this);
    box->setObjectName(QStringLiteral("rgWohin"));
    // Setting m_destinations here is what makes destination() and setDestination() work.
    m_destinations = radioItems(box, captions);
    connect(m_destinations, &QButtonGroup::idClicked, this, [this] { choiceChanged(); });
    return box;
}

void BackupDialog::pathEdited(BackupPathKind kind)
{
    QLineEdit *edit = kind == BackupPathKind::Backup ? m_backupPath : m_exportPath;
    const QString before = m_paths.path(kind);
    // When the edit fails, the error is shown and the field returns to the path held before.
    const app::Result<QString> edited = m_paths.edit(kind, edit->text(), m_prompt);
    if (!edited)
        m_prompt.error(edited.errorText());
    const QString now = edited.valueOr(before);
    // The field shows what m_paths now holds, which can differ from what was typed.
    edit->setText(now);
    // pathChanged is called only when the stored path really changed, so re-confirming the same
    // path triggers nothing.
    if (now != before)
        pathChanged(kind);
}

void BackupDialog::pickFolder(BackupPathKind kind)
{
    QString path = m_paths.path(kind);
    // For the export path, a fallback folder that has been set takes the place of the current path
    // as the fallback.
    const QString fallback =
        kind == BackupPathKind::Export && !m_exportPickerFallback.isEmpty() ? m_exportPickerFallback : path;
    const QString caption = kind == BackupPathKind::Backup ? texts::pickBackupDir : texts::pickExportDir;
    // On a confirmed choice, path holds the chosen folder; a cancelled choice leaves everything
    // unchanged.
    if (!app::chooseDirectory(path, fallback, this, caption))
        return;
    (kind == BackupPathKind::Backup ? m_backupPath : m_exportPath)->setText(path);
    // A picked folder goes through the same check and change signal as a typed one.
    pathEdited(kind);
}

QLayout *BackupDialog::createTextFields(QLineEdit *description, QPlainTextEdit *comment)
{
    auto *fields = new QGridLayout;
    int row = 0;
    for (QWidget *field : {static_cast<QWidget *>(description), static_cast<QWidget *>(comment)}) {
        // Either field may be null; it is skipped without leaving a gap, so the rows stay
        // consecutive.
        if (!field)
            continue;
        auto *label = new QLabel(field == description ? texts::descriptionLabel : texts::commentLabel, this);
        label->setBuddy(field);
        // The label sits at the top so that it lines up with the first line of a multi-line
        // comment field.
        fields->addWidget(label, row, 0, Qt::AlignTop);
        fields->addWidget(field, row++, 1);
    }
    return fields;
}

void BackupDialog::layOut(QGroupBox *destinations, QLayout *beside, const QList<QWidget *> &grids, QWidget *stretched,
                          const QList<QWidget *> &buttons)
{
    auto *choices = new QHBoxLayout;
    choices->addWidget(m_kindGroup);
    choices->addWidget(destinations);
    choices->addLayout(beside, 1);
    auto *bottom = new QHBoxLayout;
    // Without a stretched widget, an empty stretch pushes the buttons to the right edge.
    if (stretched)
        bottom->addWidget(stretched, 1);
    else
        bottom->addStretch(1);
    for (QWidget *button : buttons)
        bottom->addWidget(button);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(choices);
    layout->addWidget(m_pathsPanel);
    for (QWidget *grid : grids)
        layout->addWidget(grid, 1);
    layout->addLayout(bottom);
    resize(800, 540);
    // No button becomes default when focused, so Enter pressed to finish a path edit does not also
    // press a button.
    for (QPushButton *button : findChildren<QPushButton *>())
        button->setAutoDefault(false);
    // The main window's left edge, 64 pixels below its top, in the dialog's own size; then where the user left it.
    app::placeAtMainWindow(*this, QPoint(0, 64));
    app::keepPlacement(*this, app::FormStorage(m_dirs.settingsFile(), m_section));
}

void BackupDialog::done(int result)
{
    // While busy, every close is ignored, including accept.
    if (m_busy)
        return;
    // Any edited paths are offered for saving before the dialog closes, whatever the result.
    m_paths.offerSave(m_prompt);
    QDialog::done(result);
}

void BackupDialog::reject()
{
    // QDialog::reject goes on to done(), so Escape or the close button also reaches the save
    // offer, and both are blocked while busy.
    if (!m_busy)
        QDialog::reject();
}

} // namespace tekvora::backup
