// The date picker window.
#include "editor/Calendar.h"

#include "common/DesignScale.h"
#include "common/DesignSizedFont.h"
#include "common/GlobalsDates.h"
#include "common/KeepUnminimised.h"
#include "editor/CalendarMonth.h"
#include "platform/Clock.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QSignalBlocker>
#include <QToolButton>

namespace {

const char* const kWeekdayInitials[7] = {"S", "M", "T", "W", "T", "F", "S"};

} // namespace

// Builds every control at its design place, scaled to the window's text by DesignScale, and
// connects them. No month is on display and m_whichDate stays empty until showMonthOf or GetDate
// runs.
Calendar::Calendar(const platform::Clock& clock, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), m_clock(clock) {
    setObjectName(QStringLiteral("Calendar"));
    setWindowTitle(QStringLiteral("Choose a date"));
    // Modal to the editor and the list window behind it, not to the whole application: the floating alert window
    // stays usable while a date is being picked.
    setWindowModality(Qt::WindowModal);
    const DesignScale scale(this);
    setFixedSize(scale.size(213, 243));
    KeepUnminimised::install(this);
    const QFont small = designSizedFont(font(), 10);

    m_popupMonth = new QComboBox(this);
    m_popupMonth->setObjectName(QStringLiteral("PopupMonth"));
    for (int month = 1; month <= 12; ++month)
        m_popupMonth->addItem(Globals::MonthName(month, false));
    scale.place(m_popupMonth, 14, 10, 92, 22);

    m_popupYear = new QComboBox(this);
    m_popupYear->setObjectName(QStringLiteral("PopupYear"));
    // Each year item carries its year as item data, so findData and itemData map between year and
    // index even after listYear inserts an item before 1904.
    for (int year = kFirstYear; year <= kLastYear; ++year)
        m_popupYear->addItem(QString::number(year), year);
    scale.place(m_popupYear, 112, 10, 87, 22);

    for (int i = 0; i < 7; ++i) {
        auto* label = new QLabel(QString::fromLatin1(kWeekdayInitials[i]), this);
        label->setObjectName(QStringLiteral("StaticText1_%1").arg(i));
        QFont bold = small;
        bold.setBold(true);
        label->setFont(bold);
        label->setAlignment(Qt::AlignCenter);
        if (i == 0 || i == 6) { // the weekend in red
            QPalette p = label->palette();
            p.setColor(QPalette::WindowText, QColor(255, 0, 2));
            label->setPalette(p);
        }
        scale.place(label, 13 + 27 * i, 41, 24, 16);
        m_weekdays[i] = label;
    }

    for (int i = 0; i < CalendarMonth::kButtons; ++i) {
        auto* b = new QToolButton(this);
        b->setObjectName(QStringLiteral("BevelButton1_%1").arg(i));
        b->setText(QStringLiteral("1"));
        b->setFont(small);
        b->setFocusPolicy(Qt::NoFocus);
        // Button i goes to column i % 7 and row i / 7. For example, button 36 is in column 1, row
        // 5, at design left 13 + 27 = 40 and top 61 + 115 = 176.
        scale.place(b, 13 + 27 * (i % CalendarMonth::kColumns), 61 + 23 * (i / CalendarMonth::kColumns), 24, 22);
        connect(b, &QToolButton::clicked, this, [this, i] { BevelButton1_Action(i); });
        m_days[i] = b;
    }

    m_next = new QPushButton(QStringLiteral(">"), this);
    m_next->setObjectName(QStringLiteral("PushButton1"));
    scale.place(m_next, 147, 205, 30, 22);
    m_previous = new QPushButton(QStringLiteral("<"), this);
    m_previous->setObjectName(QStringLiteral("PushButton2"));
    scale.place(m_previous, 36, 205, 30, 22);
    m_today = new QPushButton(QStringLiteral("Today"), this);
    m_today->setObjectName(QStringLiteral("PushButton3"));
    scale.place(m_today, 74, 205, 65, 22);
    // With auto-default off, Return does not press the focused or default button.
    for (QPushButton* b : {m_next, m_previous, m_today}) {
        b->setAutoDefault(false);
        b->setDefault(false);
    }
    m_popupMonth->setFont(small);
    m_popupYear->setFont(small);
    m_today->setFont(small);

    // Connected after the layout's first selections, and the date is checked in each handler as well: nothing
    // reads whichDate before a month was put on display.
    connect(m_popupMonth, &QComboBox::currentIndexChanged, this, &Calendar::PopupMonth_Change);
    connect(m_popupYear, &QComboBox::currentIndexChanged, this, &Calendar::PopupYear_Change);
    connect(m_next, &QPushButton::clicked, this, &Calendar::PushButton1_Action);
    connect(m_previous, &QPushButton::clicked, this, &Calendar::PushButton2_Action);
    connect(m_today, &QPushButton::clicked, this, &Calendar::PushButton3_Action);
}

// exec runs a nested event loop, so the parent can delete the picker before it returns. The
// QPointer turns null in that case, and m_whichDate is then never read.
platform::Date Calendar::GetDate(const platform::Date& date) {
    showMonthOf(date);
    const QPointer<Calendar> self(this);
    exec();
    // Deleted with its parent while it was up: the date it was given goes back unchanged.
    return self ? *m_whichDate : date;
}

// The stored date is day 1 of date's month, with date's time of day.
void Calendar::showMonthOf(const platform::Date& date) {
    platform::Date first = date;
    first.setDay(1);
    m_whichDate = first;
    updateMonth();
}

// At most one out-of-range year is listed at a time. For example, showing 1900 inserts "1900" at
// index 0; moving on to 1901 removes it and inserts "1901" there. Returning to 1904..2039 only
// removes the extra item.
void Calendar::listYear(int year) {
    const bool listed = year >= kFirstYear && year <= kLastYear;
    if (m_extraYear && *m_extraYear != year) {
        m_popupYear->removeItem(m_popupYear->findData(*m_extraYear));
        m_extraYear.reset();
    }
    if (!listed && !m_extraYear) {
        m_popupYear->insertItem(year < kFirstYear ? 0 : m_popupYear->count(), QString::number(year), year);
        m_extraYear = year;
    }
}

void Calendar::updateMonth() {
    if (!m_whichDate)
        return;
    const platform::Date& shown = *m_whichDate;
    {
        // The popups follow the date; their own handlers would only set it to what it is.
        const QSignalBlocker blockMonth(m_popupMonth);
        const QSignalBlocker blockYear(m_popupYear);
        m_popupMonth->setCurrentIndex(shown.month() - 1);
        listYear(shown.year());
        // listYear runs first, so findData always finds the year on display.
        m_popupYear->setCurrentIndex(m_popupYear->findData(shown.year()));
    }
    // CalendarMonth::of places the days under their weekdays and finds today's button, which gets
    // the larger bold font.
    const CalendarMonth month = CalendarMonth::of(shown, m_clock.now());
    const QFont small = designSizedFont(font(), 10);
    QFont today = designSizedFont(font(), 13);
    today.setBold(true);
    for (int i = 0; i < CalendarMonth::kButtons; ++i) {
        QToolButton* b = m_days[i];
        b->setFont(i == month.todayButton ? today : small);
        // Buttons for days before the first and after the last of the month hold 0 and are hidden.
        if (month.days[i] > 0) {
            b->setText(QString::number(month.days[i]));
            b->setVisible(true);
        } else {
            b->setVisible(false);
        }
    }
}

// The time fields come from the current m_whichDate, so callers must check that it holds a value.
// Day 1 always exists, so changing the month never carries a day over into the next month.
void Calendar::setMonthAndYear(int month, int year) {
    platform::Date first = platform::Date::fromFields(year, month, 1);
    first.setHour(m_whichDate->hour());
    first.setMinute(m_whichDate->minute());
    first.setSecond(m_whichDate->second());
    m_whichDate = first;
    updateMonth();
}

void Calendar::PopupMonth_Change(int index) {
    if (!m_whichDate || index < 0)
        return;
    setMonthAndYear(index + 1, m_whichDate->year());
}

void Calendar::PopupYear_Change(int index) {
    if (!m_whichDate || index < 0)
        return;
    setMonthAndYear(m_whichDate->month(), m_popupYear->itemData(index).toInt());
}

void Calendar::BevelButton1_Action(int index) {
    if (!m_whichDate)
        return;
    // The day is read back from the button's own text, which updateMonth set for the month on
    // display.
    m_whichDate->setDay(m_days[index]->text().toInt());
    accept();
}

void Calendar::PushButton1_Action() {
    if (!m_whichDate)
        return;
    const int m = m_whichDate->month();
    const int y = m_whichDate->year();
    // A December past kLastYear also stays where it is. Other months still step forward inside
    // that year.
    if (m == 12 && y < kLastYear)
        setMonthAndYear(1, y + 1);
    else if (m < 12)
        setMonthAndYear(m + 1, y);
    // December of the last listed year: nothing further
}

void Calendar::PushButton2_Action() {
    if (!m_whichDate)
        return;
    const int m = m_whichDate->month();
    const int y = m_whichDate->year();
    // A January before kFirstYear also stays where it is.
    if (m == 1 && y > kFirstYear)
        setMonthAndYear(12, y - 1);
    else if (m > 1)
        setMonthAndYear(m - 1, y);
    // January of the first listed year: nothing further
}

void Calendar::PushButton3_Action() {
    platform::Date now = m_clock.now();
    now.setDay(1);
    // This keeps the current time of day, which setMonthAndYear then carries into every later
    // month change.
    m_whichDate = now;
    updateMonth();
}

void Calendar::keyPressEvent(QKeyEvent* event) {
    // Escape closes with day 1 of the month on display; no other key does anything here.
    if (event->key() == Qt::Key_Escape) {
        reject();
        event->accept();
        return;
    }
    // QDialog's own key handling is skipped, so Return and Enter press no button. The ignored
    // event goes on to the parent widget.
    event->ignore();
}
