/*
 * Lets the user edit a definition file as plain text and save it back. open reads the file first
 * and builds the dialog only when that read succeeds. The constructor puts the lines into a
 * fixed-font text box without wrapping and sets up the window's placement. accept writes the text
 * back before closing.
 */
#include "imex/ui/TF_EditExport.h"

#include "app/AppTexts.h"
#include "app/TextFile.h"
#include "app/ui/DialogButtons.h"
#include "app/UserPrompt.h"
#include "app/ui/WindowPlacement.h"
#include "imex/ImexTexts.h"
#include "imex/ImportDefinition.h"

#include <QFontDatabase>
#include <QPlainTextEdit>
#include <QVBoxLayout>

namespace tekvora::imex {

std::unique_ptr<TF_EditExport> TF_EditExport::open(const QString &path, const QString &settingsFile,
                                                   app::UserPrompt &prompt, QWidget *parent)
{
    const app::Result<QStringList> lines = readDefinitionLines(path);
    if (!lines) {
        prompt.error(lines.errorText());
        return nullptr;
    }
    return std::make_unique<TF_EditExport>(path, lines.value(), settingsFile, prompt, parent);
}

TF_EditExport::TF_EditExport(const QString &path, const QStringList &lines, const QString &settingsFile,
                             app::UserPrompt &prompt, QWidget *parent)
    : QDialog(parent), m_path(path), m_prompt(prompt), m_text(new QPlainTextEdit(lines.join(u'\n'), this))
{
    setObjectName(QStringLiteral("TF_EditExport"));
    setWindowTitle(texts::editDefinitionsCaption + QStringLiteral("  [") + path + u']');
    m_text->setObjectName(QStringLiteral("Memo1"));
    m_text->setLineWrapMode(QPlainTextEdit::NoWrap);
    m_text->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_text->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_text);
    layout->addWidget(app::makeOkCancelButtons(*this));
    resize(640, 480);
    // With a main window the dialog is placed 64 pixels below that window's top-left corner;
    // without one it keeps its default place.
    if (const QWidget *main = app::mainWindow())
        app::placeAt(*this, app::frameRect(*main).topLeft() + QPoint(0, 64));
    app::keepPlacement(*this, app::FormStorage(settingsFile, QStringLiteral("EditExport")));
}

void TF_EditExport::accept()
{
    // On a failed write the dialog stays open with the user's text, so nothing typed is lost.
    if (!app::writeTextLines(m_path, m_text->toPlainText().split(u'\n'))) {
        m_prompt.error(app::texts::fileNotWritten(m_path));
        return;
    }
    QDialog::accept();
}

} // namespace tekvora::imex
