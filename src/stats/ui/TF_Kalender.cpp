/*
 * A modal date-picking dialog built around a QCalendarWidget whose own navigation bar is hidden
 * and replaced by month and year labels with stacked arrow buttons. Every way of moving goes
 * through setSelectedDate: the arrow buttons, the Alt-key shortcuts caught by the event filter,
 * and the Today button. setSelectedDate selects the date, turns the shown page to it and refreshes
 * the labels through showSelection. Holiday colouring is redone by markHolidays whenever the shown
 * page changes. The static pick opens the dialog modally at a screen position, and pickForEdit and
 * pickAt wrap it for an edit box or a date field setter.
 */
#include "stats/ui/TF_Kalender.h"

#include "app/AppTexts.h"
#include "app/Conversions.h"
#include "app/Dates.h"
#include "app/Holidays.h"
#include "app/Placement.h"
#include "app/ui/DatePicker.h"
#include "app/ui/DialogButtons.h"
#include "app/ui/WindowPlacement.h"
#include "stats/StatsTexts.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTextCharFormat>
#include <QToolButton>
#include <QVBoxLayout>

namespace tekvora::stats {

namespace {

QToolButton *stepButton(Qt::ArrowType arrow, const QString &name, QWidget *parent)
{
    auto *button = new QToolButton(parent);
    button->setObjectName(name);
    button->setArrowType(arrow);
    // Auto-repeat makes a held button keep firing clicked, so a long press steps through several
    // months or years.
    button->setAutoRepeat(true);
    button->setFixedSize(20, 14);
    return button;
}

/// Two arrow buttons stacked like an up-down control.
QVBoxLayout *upDown(QToolButton *up, QToolButton *down)
{
    auto *column = new QVBoxLayout;
    // Zero spacing keeps the two arrows touching, so the pair reads as one up-down control.
    column->setSpacing(0);
    column->addWidget(up);
    column->addWidget(down);
    return column;
}

} // namespace

TF_Kalender::TF_Kalender(QWidget *parent)
    : QDialog(parent),
      m_calendar(new QCalendarWidget(this)),
      m_yearLabel(new QLabel(this)),
      m_monthLabel(new QLabel(this)),
      m_holidayLabel(new QLabel(this))
{
    setObjectName(QStringLiteral("TF_Kalender"));
    setWindowTitle(texts::calendarCaption);

    m_calendar->setObjectName(QStringLiteral("Calendar"));
    m_calendar->setLocale(app::germanLocale());
    m_calendar->setFirstDayOfWeek(Qt::Monday);
    m_calendar->setNavigationBarVisible(false);
    m_calendar->setHorizontalHeaderFormat(QCalendarWidget::ShortDayNames);
    m_calendar->setVerticalHeaderFormat(QCalendarWidget::ISOWeekNumbers);
    m_calendar->setGridVisible(true);
    QTextCharFormat weekend;
    weekend.setForeground(QColor(0x00, 0x80, 0x00));
    m_calendar->setWeekdayTextFormat(Qt::Saturday, weekend);
    m_calendar->setWeekdayTextFormat(Qt::Sunday, weekend);
    // The filter is installed on the calendar and on each child widget that exists at this point,
    // because key presses reach the focused inner view rather than the calendar itself; children
    // created later get no filter.
    m_calendar->installEventFilter(this);
    for (QWidget *child : m_calendar->findChildren<QWidget *>())
        child->installEventFilter(this);

    m_yearLabel->setObjectName(QStringLiteral("lblJahr"));
    m_monthLabel->setObjectName(QStringLiteral("lblMonat"));
    m_holidayLabel->setObjectName(QStringLiteral("lblFeiertag"));
    QFont big = m_yearLabel->font();
    big.setBold(true);
    big.setPointSizeF(big.pointSizeF() * 1.2);
    m_yearLabel->setFont(big);
    m_monthLabel->setFont(big);
    // The month label is at least as wide as a long month name in the bold font, so the year part
    // of the header does not shift when the month name changes length.
    m_monthLabel->setMinimumWidth(QFontMetrics(big).horizontalAdvance(QStringLiteral("September ")));
    QPalette holidayPalette = m_holidayLabel->palette();
    holidayPalette.setColor(QPalette::WindowText, Qt::red);
    m_holidayLabel->setPalette(holidayPalette);

    auto *yearUp = stepButton(Qt::UpArrow, QStringLiteral("udJahrAuf"), this);
    auto *yearDown = stepButton(Qt::DownArrow, QStringLiteral("udJahrAb"), this);
    auto *monthUp = stepButton(Qt::UpArrow, QStringLiteral("udMonatAuf"), this);
    auto *monthDown = stepButton(Qt::DownArrow, QStringLiteral("udMonatAb"), this);

    auto *today = new QPushButton(texts::todayButton, this);
    today->setObjectName(QStringLiteral("btnHeute"));
    QDialogButtonBox *okCancel =
        app::makeOkCancelButtons(*this, app::texts::okButtonAltO, app::texts::cancelButtonAltA);
    // The buttons are found by object name inside the box made by makeOkCancelButtons; findChild
    // yields null when no child has that name, so these lines rely on those names.
    okCancel->findChild<QPushButton *>(QStringLiteral("btnOK"))->setDefault(true);
    okCancel->findChild<QPushButton *>(QStringLiteral("btnCancel"))->setObjectName(QStringLiteral("btnAbbrechen"));

    auto *header = new QHBoxLayout;
    header->addWidget(m_monthLabel);
    header->addLayout(upDown(monthUp, monthDown));
    header->addStretch();
    header->addWidget(m_yearLabel);
    header->addLayout(upDown(yearUp, yearDown));

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(today);
    buttons->addStretch();
    buttons->addWidget(okCancel);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(header);
    layout->addWidget(m_calendar);
    layout->addWidget(m_holidayLabel);
    layout->addLayout(buttons);
    // SetFixedSize pins the dialog to its layout's size hint, so the window cannot be resized.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(yearUp, &QToolButton::clicked, this, [this] { stepYears(1); });
    connect(yearDown, &QToolButton::clicked, this, [this] { stepYears(-1); });
    connect(monthUp, &QToolButton::clicked, this, [this] { stepMonths(1); });
    connect(monthDown, &QToolButton::clicked, this, [this] { stepMonths(-1); });
    connect(today, &QPushButton::clicked, this, [this] { setSelectedDate(QDate::currentDate()); });
    // A double-click or Enter on a day accepts the dialog at once with that day selected.
    connect(m_calendar, &QCalendarWidget::activated, this, &QDialog::accept);
    connect(m_calendar, &QCalendarWidget::selectionChanged, this, &TF_Kalender::showSelection);
    // Only the year of the new page is passed on; markHolidays recolours that year and its two
    // neighbours.
    connect(m_calendar, &QCalendarWidget::currentPageChanged, this, [this](int year, int) { markHolidays(year); });

    setSelectedDate(QDate::currentDate());
    // When the calendar already shows today's month, setCurrentPage emits no currentPageChanged,
    // so the holidays are marked here directly.
    markHolidays(selectedDate().year());
}

QDate TF_Kalender::selectedDate() const
{
    return m_calendar->selectedDate();
}

void TF_Kalender::setSelectedDate(const QDate &date)
{
    m_calendar->setSelectedDate(date);
    // Turning the page here shows a date outside the current month right away and, through
    // currentPageChanged, recolours the holidays for the new year.
    m_calendar->setCurrentPage(date.year(), date.month());
    showSelection();
}

// Example: from 31.01. a step of +1 gives 28.02. (29.02. in a leap year); a further step gives
// 28.03. or 29.03., not 31.03., because the day was already cut.
void TF_Kalender::stepMonths(int months)
{
    setSelectedDate(selectedDate().addMonths(months)); // keeps the day, cut to the month's length
}

void TF_Kalender::stepYears(int years)
{
    // addYears moves 29 February to 28 February when the target year is not a leap year.
    setSelectedDate(selectedDate().addYears(years));
}

void TF_Kalender::showSelection()
{
    const QDate date = selectedDate();
    // The year is zero-padded to four digits, so year 999 shows as 0999.
    m_yearLabel->setText(QString::number(date.year()).rightJustified(4, QLatin1Char('0')));
    m_monthLabel->setText(app::monthName(date.month()));
    // The label is cleared on ordinary days, so it never keeps the name of a previously selected
    // holiday.
    m_holidayLabel->setText(app::isHoliday(date) ? app::holidayName(date.year(), date.month(), date.day()) : QString());
    // Keeps the shown page on the selected month for selections that arrive through
    // selectionChanged rather than setSelectedDate.
    if (m_calendar->yearShown() != date.year() || m_calendar->monthShown() != date.month())
        m_calendar->setCurrentPage(date.year(), date.month());
}

void TF_Kalender::markHolidays(int year)
{
    // A null QDate passed to setDateTextFormat clears every date format, so holidays of a
    // previously shown year do not stay red; the weekend colours set per weekday are separate and
    // survive.
    QTextCharFormat holiday;
    holiday.setForeground(Qt::red);
    holiday.setFontWeight(QFont::Bold);
    // The shown page also has days of the neighbouring years in its first and last rows.
    m_calendar->setDateTextFormat(QDate(), QTextCharFormat());
    // Example: for a page in 2024 the holidays of 2023, 2024 and 2025 are coloured.
    for (int y = year - 1; y <= year + 1; ++y)
        for (const app::Holiday &day : app::holidaysOf(y))
            m_calendar->setDateTextFormat(day.date, holiday);
}

bool TF_Kalender::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        // The modifiers must be exactly Alt; Alt+Shift+Up, for instance, passes through unhandled.
        if (key->modifiers() == Qt::AltModifier) {
            switch (key->key()) {
            case Qt::Key_PageUp:
                stepYears(-1);
                // Returning true consumes the key, so the calendar's own handling of Page Up/Down
                // and the arrows does not move the selection as well.
                return true;
            case Qt::Key_PageDown:
                stepYears(1);
                return true;
            case Qt::Key_Up:
                stepMonths(1);
                return true;
            case Qt::Key_Down:
                stepMonths(-1);
                return true;
            default:
                break;
            }
        }
    }
    return QDialog::eventFilter(watched, event);
}

std::optional<QDate> TF_Kalender::pick(QPoint position, QDate start)
{
    // The dialog lives on the stack for this one exec call; its parent is whichever window is
    // active, which may be none.
    TF_Kalender dialog(QApplication::activeWindow());
    dialog.setSelectedDate(start.isValid() ? start : QDate::currentDate());
    app::placeAt(dialog, position);
    // Any result other than Accepted, including closing the window, counts as cancelled.
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.selectedDate();
}

bool TF_Kalender::pickForEdit(QLineEdit *box)
{
    // When the box text yields no valid date, pick starts from today.
    const std::optional<QDate> picked = pick(app::calendarBesideBox(*box), app::textToDate(box->text()));
    if (picked)
        box->setText(app::dateText(*picked));
    return picked.has_value();
}

bool TF_Kalender::pickAt(int dx, int dy, const QDate &fieldDate, const FieldSetter &setField)
{
    const std::optional<QDate> picked = pick(app::calendarInActiveWindow(dx, dy), fieldDate);
    // setField runs only on OK; the FieldSetter contract makes it switch the field's table into
    // editing before storing.
    if (picked)
        setField(*picked);
    return picked.has_value();
}

} // namespace tekvora::stats
