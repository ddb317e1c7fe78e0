/*
 * Shows a formatted memo field of the editor's current record read-only, and opens the
 * formatted-text editor when clicked. The display reads the field through the editor's record, so
 * refresh must be called after the record changes. Edits are written back through setFieldValue
 * and posted at once.
 */
#include "masterdata/ui/FormattedFields.h"

#include "masterdata/ui/MasterEditor.h"
#include "printforms/ui/TF_Texteditor.h"
#include "report/RtfText.h"

#include <QEvent>
#include <QGroupBox>
#include <QTextEdit>

namespace tekvora::masterdata {

namespace {

/// Runs an action on a left click into the watched widgets.
class ClickFilter : public QObject
{
public:
    ClickFilter(std::function<void()> action, QObject *parent) : QObject(parent), m_action(std::move(action)) {}

protected:
    // Every mouse-button release runs the action and is consumed; all other events pass on.
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::MouseButtonRelease) {
            m_action();
            return true;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> m_action;
};

} // namespace

FormattedFieldDisplay::FormattedFieldDisplay(MasterEditor &editor, QString field, QGroupBox &group, QTextEdit &display,
                                             const app::ClientDirs &dirs)
    : m_editor(editor), m_field(std::move(field)), m_display(display), m_dirs(dirs)
{
    m_display.setReadOnly(true);
    m_display.setCursor(Qt::PointingHandCursor);
    // The group box owns the filter. It also watches the text's viewport, because clicks on the
    // text arrive there and not at the QTextEdit itself.
    auto *filter = new ClickFilter([this] { edit(); }, &group);
    group.installEventFilter(filter);
    m_display.viewport()->installEventFilter(filter);
}

void FormattedFieldDisplay::refresh() const
{
    report::memoToDocument(m_editor.record().value(m_field).toString(), *m_display.document());
}

void FormattedFieldDisplay::edit() const
{
    // A pending edit is posted first; nothing opens if that post is refused or there is no current
    // record.
    if (!m_editor.commitEdit() || !m_editor.record().hasRecord())
        return;
    // The getter reads the live record. The setter stores the memo and posts it, and it fails if
    // either step fails.
    printforms::FormattedTextField field{
        [this] { return m_editor.record().value(m_field).toString(); },
        [this](const QString &memo) { return m_editor.setFieldValue(m_field, memo) && m_editor.commitEdit(); },
    };
    printforms::TF_Texteditor::edit(&m_display, std::move(field), m_dirs, m_editor.record().prompt());
    // The text is shown again whether or not the editor saved.
    refresh();
}

} // namespace tekvora::masterdata
