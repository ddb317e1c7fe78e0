/*
 * Builds the about dialog entirely in its constructor. A large bold product name, the tagline and
 * the notice come first, then a two-column grid of captions and values for program version,
 * database version, physical memory, memory load and the two directories. Below that sit a
 * read-only, fixed-font list of the sessions found on the data directory and an edition line
 * worked out from how many sessions there are. Every value goes through the local label helper, so
 * it is mouse-selectable and carries its own object name. The dialog keeps no state beyond its
 * child widgets, and OK accepts it.
 */
#include "help/ui/TF_About.h"

#include "app/AppTexts.h"
#include "app/ClientDirs.h"
#include "db/ClientUpgrade.h"
#include "db/SessionMarker.h"
#include "help/AboutFigures.h"
#include "help/HelpTexts.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace tekvora::help {

namespace {

// Gives the label a selectable text and an object name; the parent widget owns it.
QLabel *label(const QString &text, const QString &name, QWidget *parent)
{
    auto *shown = new QLabel(text, parent);
    shown->setObjectName(name);
    shown->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return shown;
}

} // namespace

TF_About::TF_About(const app::ClientDirs &dirs, const QString &programVersion, QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("TF_About"));
    setWindowTitle(app::texts::aboutTekvora);
    auto *layout = new QVBoxLayout(this);

    QLabel *product = label(QStringLiteral("Tekvora"), QStringLiteral("ProductName"), this);
    // Doubles the label's current point size, so a 9 pt default becomes 18 pt bold.
    QFont big = product->font();
    big.setPointSize(big.pointSize() * 2);
    big.setBold(true);
    product->setFont(big);
    layout->addWidget(product);
    layout->addWidget(label(texts::aboutTagline, QStringLiteral("Tagline"), this));
    layout->addWidget(label(texts::aboutNotice, QStringLiteral("Notice"), this));

    // When no memory status comes back, both memory rows still appear with empty values, so every
    // row keeps its index and its value name.
    const std::optional<MemoryStatus> memory = memoryStatus();
    auto *figures = new QGridLayout;
    const QList<std::pair<QString, QString>> rows{
        {texts::programVersion, programVersion},
        {texts::databaseVersion, databaseVersionText(db::kCurrentDatabaseVersion)},
        {texts::physicalMemory, memory ? physicalMemoryText(memory->totalKb) : QString()},
        {texts::memoryLoad, memory ? memoryLoadText(memory->loadPercent) : QString()},
        {texts::netFileDir, dirs.netDir()},
        {texts::privateDir, dirs.privateDir()},
    };
    // Row i puts the caption in column 0 and a value label named "Value" + i in column 1; the
    // private directory is row 5 and so gets "Value5".
    for (int row = 0; row < rows.size(); ++row) {
        figures->addWidget(new QLabel(rows[row].first, this), row, 0);
        figures->addWidget(label(rows[row].second, QStringLiteral("Value%1").arg(row), this), row, 1);
    }
    layout->addLayout(figures);

    const QFont fixed(QStringLiteral("Courier New"));
    QLabel *heading = label(texts::connectedUsersHeading, QStringLiteral("UsersHeading"), this);
    heading->setFont(fixed);
    layout->addWidget(heading);
    auto *users = new QPlainTextEdit(this);
    users->setObjectName(QStringLiteral("UserList"));
    users->setReadOnly(true);
    users->setFont(fixed);
    // The same session list feeds both the user lines and the count given to the edition text, so
    // the two always agree.
    const QList<db::ConnectedSession> sessions = db::connectedSessions(dirs.dataDir());
    QStringList lines;
    for (const db::ConnectedSession &session : sessions)
        lines << connectedUserLine(session.userName, session.session);
    users->setPlainText(lines.join(u'\n'));
    // Sized for five lines of the fixed font plus 12 pixels; with a line spacing of 15 that is 87
    // pixels, and more users scroll.
    users->setFixedHeight(users->fontMetrics().lineSpacing() * 5 + 12);
    layout->addWidget(users);
    layout->addWidget(label(editionText(int(sessions.size())), QStringLiteral("Edition"), this));

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    layout->addWidget(buttons);
}

} // namespace tekvora::help
