/*
 * Shows one non-modal, always-on-top progress window with a scrolling message list, a status label
 * and an abort button, driven entirely through static calls. A file-scope QPointer holds the open
 * window. openList creates it, the append, status, size and disableAbort calls act on it, and
 * closeList detaches and closes it. Every call does nothing while maintenanceActive() is false,
 * and all calls except openList also do nothing when no window is open.
 */
#include "db/ui/TF_Mess.h"

#include "app/AppTexts.h"
#include "app/ui/WindowPlacement.h"
#include "db/Maintenance.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace tekvora::db {

namespace {
// The QPointer becomes null by itself once the dialog is deleted, and WA_DeleteOnClose deletes it
// after close, so the static calls never reach a destroyed window through it.
QPointer<TF_Mess> g_window;
} // namespace

TF_Mess::TF_Mess()
    : QDialog(nullptr, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowStaysOnTopHint),
      m_list(new QListWidget(this)),
      m_status(new QLabel(this)),
      m_abort(new QPushButton(app::texts::abortButtonAltA, this))
{
    setObjectName(QStringLiteral("TF_Mess"));
    setModal(false);
    setAttribute(Qt::WA_DeleteOnClose);
    m_list->setObjectName(QStringLiteral("ListBox1"));
    m_status->setObjectName(QStringLiteral("LabelStatus"));
    m_abort->setObjectName(QStringLiteral("BtnAbbruch"));
    // Keeps the abort button from becoming the dialog's default button, so pressing Enter does not
    // abort.
    m_abort->setAutoDefault(false);

    auto *bottom = new QHBoxLayout;
    bottom->addWidget(m_status, 1);
    bottom->addWidget(m_abort);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_list, 1);
    layout->addLayout(bottom);

    connect(m_abort, &QPushButton::clicked, this, [] { requestAbort(); });
    resize(420, 300);
    // Recorded so that closeList can put the window back to this size.
    m_designedSize = size();
}

void TF_Mess::openList(const QString &caption, const QString &firstLine, int left, int top)
{
    // A second openList while a window is open is ignored entirely, including its caption,
    // position and first line.
    if (!maintenanceActive() || g_window)
        return;
    g_window = new TF_Mess;
    g_window->m_designedSize = g_window->size();
    app::placeAt(*g_window, QPoint(left, top));
    g_window->setWindowTitle(caption);
    g_window->m_list->clear();
    g_window->m_status->clear();
    g_window->show();
    // Goes through appendLine, so the first line is also selected, scrolled into view and painted
    // before returning.
    appendLine(firstLine);
}

void TF_Mess::setListWidth(int width)
{
    if (!maintenanceActive() || !g_window)
        return;
    g_window->resize(width, g_window->height());
    g_window->repaint();
}

void TF_Mess::setListHeight(int height)
{
    if (!maintenanceActive() || !g_window)
        return;
    g_window->resize(g_window->width(), height);
    g_window->repaint();
}

void TF_Mess::appendLine(const QString &line)
{
    if (!maintenanceActive() || !g_window)
        return;
    g_window->m_list->addItem(line);
    g_window->m_list->setCurrentRow(g_window->m_list->count() - 1);
    g_window->m_list->scrollToBottom();
    // Processing pending events lets the new line paint, and lets an abort click be handled, while
    // the caller is still busy in its own loop.
    QApplication::processEvents();
}

void TF_Mess::setStatus(const QString &text)
{
    if (!maintenanceActive() || !g_window)
        return;
    g_window->m_status->setText(text);
    QApplication::processEvents();
}

void TF_Mess::disableAbort()
{
    if (!maintenanceActive() || !g_window)
        return;
    g_window->m_abort->setEnabled(false);
}

void TF_Mess::closeList()
{
    if (!maintenanceActive() || !g_window)
        return;
    TF_Mess *window = g_window;
    // Cleared before closing so that any call made while the dialog closes already finds no
    // window.
    g_window = nullptr;
    window->m_list->clear();
    window->resize(window->m_designedSize);
    window->QDialog::close();
}

TF_Mess *TF_Mess::instance()
{
    return g_window;
}

} // namespace tekvora::db
