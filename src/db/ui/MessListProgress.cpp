/*
 * Shows upgrade progress in TF_Mess's list window. open places and sizes the list and turns off
 * its abort control. setText appends lines, setStatus updates the status text, cancelRequested
 * asks abortRequested, and close closes the list.
 */
#include "db/ui/MessListProgress.h"

#include "db/Maintenance.h"
#include "db/ui/TF_Mess.h"

#include <QGuiApplication>
#include <QScreen>

namespace tekvora::db {

namespace {
constexpr int kListWidth = 700;
constexpr int kListHeight = 600;
constexpr int kListTop = 64;
} // namespace

void MessListProgress::open(const QString &caption, const QString &firstLine)
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    const int screenWidth = screen ? screen->geometry().width() : kListWidth;
    // The list is centred horizontally on the primary screen, 64 pixels from the top: on a screen
    // 1920 wide, x = (1920 - 700) / 2 = 610. Without a screen, x is 0.
    TF_Mess::openList(caption, firstLine, (screenWidth - kListWidth) / 2, kListTop);
    TF_Mess::setListWidth(kListWidth);
    TF_Mess::setListHeight(kListHeight);
    TF_Mess::disableAbort();
}

void MessListProgress::setText(const QString &text)
{
    TF_Mess::appendLine(text);
}

void MessListProgress::setStatus(const QString &text)
{
    TF_Mess::setStatus(text);
}

bool MessListProgress::cancelRequested()
{
    return abortRequested();
}

void MessListProgress::close()
{
    TF_Mess::closeList();
}

} // namespace tekvora::db
