/*
 * Gives commands their icons from one table keyed by the text the command shows, so a command
 * looks the same in the menu and in the toolbar. Each lookup first makes sure the Breeze theme
 * from its Qt resource file is registered, which happens once per process. themeIcon then prefers
 * the theme's named icon, otherwise the style's standard icon, and gives no icon for entries
 * marked with kNoFallback.
 */
#include "app/ui/CommandIcons.h"

#include <QResource>
#include <QStandardPaths>
#include <QStyle>

#include <array>

namespace tekvora::app {

namespace {

// One command: its exact shown text, the theme icon name tried first, and the style picture used
// when no theme has that name.
struct CommandIconEntry
{
    const char *command; // as the menu or the toolbar shows it
    const char *themeName;
    QStyle::StandardPixmap fallback;
};

// A value past Qt's own standard pictures, used only as a mark meaning that no fallback exists;
// themeIcon then returns a null icon.
constexpr QStyle::StandardPixmap kNoFallback = QStyle::SP_CustomBase;

// The commands of the main window's menu and toolbar, each with the picture that tells it apart.
const std::array kCommandIcons{
    CommandIconEntry{"Objekte", "go-home", QStyle::SP_DirHomeIcon},
    CommandIconEntry{"Objekte bearbeiten", "go-home", QStyle::SP_DirHomeIcon},
    CommandIconEntry{"Mitarbeiter", "system-users", QStyle::SP_FileDialogContentsView},
    CommandIconEntry{"Mitarbeiter bearbeiten", "system-users", QStyle::SP_FileDialogContentsView},
    CommandIconEntry{"Tätigkeiten", "view-task", QStyle::SP_FileDialogListView},
    CommandIconEntry{"Tätigkeiten bearbeiten", "view-task", QStyle::SP_FileDialogListView},
    CommandIconEntry{"Banken", "view-bank", QStyle::SP_DirIcon},
    CommandIconEntry{"Personalisierung", "x-office-contact", QStyle::SP_FileDialogInfoView},
    CommandIconEntry{"Druckformulare", "document-print-frame", QStyle::SP_FileIcon},
    CommandIconEntry{"Objekte importieren", "document-import", QStyle::SP_ArrowDown},
    CommandIconEntry{"Mitarbeiter importieren", "document-import", QStyle::SP_ArrowDown},
    CommandIconEntry{"Tätigkeiten importieren", "document-import", QStyle::SP_ArrowDown},
    CommandIconEntry{"Scanner einlesen", "view-barcode", QStyle::SP_DriveFDIcon},
    CommandIconEntry{"Scanner auslesen", "view-barcode", QStyle::SP_DriveFDIcon},
    CommandIconEntry{"Scannerdaten verbuchen", "kontact-import-wizard", QStyle::SP_DialogApplyButton},
    CommandIconEntry{"Statistk bearbeiten", "document-edit", QStyle::SP_FileDialogDetailedView},
    CommandIconEntry{"Statistikdaten bearbeiten", "document-edit", QStyle::SP_FileDialogDetailedView},
    CommandIconEntry{"Prüfliste", "dialog-warning", QStyle::SP_MessageBoxWarning},
    CommandIconEntry{"Prüfregeln", "configure", QStyle::SP_FileDialogDetailedView},
    CommandIconEntry{"Drucken", "document-print", QStyle::SP_DialogSaveButton},
    CommandIconEntry{"Druckvorschau", "document-print-preview", QStyle::SP_FileDialogContentsView},
    CommandIconEntry{"Daten exportieren", "document-export", QStyle::SP_ArrowUp},
    CommandIconEntry{"Monatsabschluss", "object-locked", QStyle::SP_DialogApplyButton},
    CommandIconEntry{"Formulare Grundeinstellung", "view-restore", QStyle::SP_RestoreDefaultsButton},
    CommandIconEntry{"Daten sichern", "backup", QStyle::SP_DialogSaveButton},
    CommandIconEntry{"Daten wieder herstellen", "document-revert", QStyle::SP_DialogResetButton},
    CommandIconEntry{"Sicherungsdaten löschen", "edit-delete", QStyle::SP_DialogDiscardButton},
    CommandIconEntry{"Ftp-Zugänge einrichten", "folder-network", QStyle::SP_DriveNetIcon},
    CommandIconEntry{"Fernservice starten", "network-connect", QStyle::SP_DriveNetIcon},
    CommandIconEntry{"Über Tekvora", "help-about", QStyle::SP_MessageBoxInformation},
    CommandIconEntry{"Tekvora-Hilfe anzeigen", "help-contents", QStyle::SP_DialogHelpButton},
    CommandIconEntry{"Abbruch", "dialog-cancel", QStyle::SP_DialogCancelButton},
    CommandIconEntry{"Abbrechen", "dialog-cancel", QStyle::SP_DialogCancelButton},
    // The text editor's tool bar; kNoFallback leaves the button its short text without Breeze.
    CommandIconEntry{"Bearbeitung beenden", "dialog-ok-apply", QStyle::SP_DialogApplyButton},
    CommandIconEntry{"Editierfenster groß/klein", "view-fullscreen", QStyle::SP_TitleBarMaxButton},
    CommandIconEntry{"Editierfenster klein", "view-restore", QStyle::SP_TitleBarNormalButton},
    CommandIconEntry{"Datei/Block laden", "document-open", QStyle::SP_DialogOpenButton},
    CommandIconEntry{"Datei/Block speichern", "document-save", QStyle::SP_DialogSaveButton},
    CommandIconEntry{"Text drucken", "document-print", QStyle::SP_FileIcon},
    CommandIconEntry{"Schrift auswählen", "preferences-desktop-font", kNoFallback},
    CommandIconEntry{"Fett", "format-text-bold", kNoFallback},
    CommandIconEntry{"Kursiv", "format-text-italic", kNoFallback},
    CommandIconEntry{"Unterstrichen", "format-text-underline", kNoFallback},
    CommandIconEntry{"linksbündig", "format-justify-left", kNoFallback},
    CommandIconEntry{"zentriert", "format-justify-center", kNoFallback},
    CommandIconEntry{"rechtsbündig", "format-justify-right", kNoFallback},
    CommandIconEntry{"Auswahl löschen", "edit-cut", kNoFallback},
    CommandIconEntry{"Auswahl kopieren", "edit-copy", kNoFallback},
    CommandIconEntry{"Zwischenablage einfügen", "edit-paste", kNoFallback},
    CommandIconEntry{"Widerrufen", "edit-undo", QStyle::SP_ArrowBack},
};

// Debian ships Breeze as one Qt resource file; made the icon theme once, before the first icon.
void loadBreezeTheme()
{
    // The function-local static runs the lambda once, on the first call, and a failure is never
    // retried; 'loaded' only holds the result.
    static const bool loaded = [] {
        const QString file = QStandardPaths::locate(QStandardPaths::GenericDataLocation,
                                                    QStringLiteral("icons/breeze/breeze-icons.rcc"));
        // Without the resource file, or when it cannot be registered, the icon theme stays as it
        // was, and only names the desktop theme has are found by name.
        if (file.isEmpty() || !QResource::registerResource(file, QStringLiteral("/tekvora-icons/breeze")))
            return false;
        // The desktop's own theme stays the fallback for names Breeze lacks.
        QIcon::setFallbackThemeName(QIcon::themeName());
        // The resource root goes first in the search paths, so the theme name "breeze" resolves to
        // the registered file.
        QIcon::setThemeSearchPaths(QStringList{QStringLiteral(":/tekvora-icons")} + QIcon::themeSearchPaths());
        // Set last, because the fallback above must read the desktop's theme name first; done the
        // other way round, the fallback would become "breeze" itself.
        QIcon::setThemeName(QStringLiteral("breeze"));
        return true;
    }();
    Q_UNUSED(loaded);
}

QIcon themeIcon(const char *name, QStyle::StandardPixmap fallback, const QStyle &style)
{
    loadBreezeTheme();
    const QString themeName = QString::fromLatin1(name);
    if (QIcon::hasThemeIcon(themeName))
        return QIcon::fromTheme(themeName);
    return fallback == kNoFallback ? QIcon() : style.standardIcon(fallback);
}

} // namespace

QIcon commandIcon(const QString &command, const QStyle &style)
{
    // A linear search by exact text: a different spelling or case finds nothing and gives a null
    // icon, and the first matching entry wins.
    for (const CommandIconEntry &entry : kCommandIcons) {
        // Command texts contain umlauts, so the table's literals are read as UTF-8 before they are
        // compared.
        if (command == QString::fromUtf8(entry.command))
            return themeIcon(entry.themeName, entry.fallback, style);
    }
    return {};
}

QIcon emptyTablesIcon(const QStyle &style)
{
    // This icon is asked for by name rather than by command text, because its button has no text
    // to look up.
    return themeIcon("trash-empty", QStyle::SP_TrashIcon, style);
}

} // namespace tekvora::app
