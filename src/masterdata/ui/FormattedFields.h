#pragma once

#include <QString>

#include <functional>

class QGroupBox;
class QTextEdit;

namespace tekvora::app {
class ClientDirs;
}

namespace tekvora::masterdata {

class MasterEditor;

/// Shows a formatted field of the editor's current record read-only in `display`, as it will print, and
/// opens the text editor over it when the group around it (or the text itself) is clicked; the edited text
/// is posted with the record and shown again.
class FormattedFieldDisplay
{
public:
    FormattedFieldDisplay(MasterEditor &editor, QString field, QGroupBox &group, QTextEdit &display,
                          const app::ClientDirs &dirs);

    /// Shows the current record's text again (after a move to another record).
    void refresh() const;
    /// Opens the text editor on the field, as a click does.
    void edit() const;

private:
    MasterEditor &m_editor;
    QString m_field;
    QTextEdit &m_display;
    const app::ClientDirs &m_dirs;
};

} // namespace tekvora::masterdata
