// The date picker: a month grid of day buttons with month and year popups, previous, next and Today.
#pragma once

#include "platform/Date.h"

#include <QDialog>
#include <array>
#include <optional>

namespace platform {
class Clock;
}

class QComboBox;
class QLabel;
class QPushButton;
class QToolButton;

class Calendar : public QDialog {
    Q_OBJECT
public:
    static constexpr int kFirstYear = 1904;
    static constexpr int kLastYear = 2039;

    // clock gives today, for its mark and for Today.
    explicit Calendar(const platform::Clock& clock, QWidget* parent = nullptr);

    // Shows the month of date modally and returns, once the picker has closed, the day picked in the month on
    // display, or day 1 of that month after Escape or a close. The time of day of the result is not meaningful.
    platform::Date GetDate(const platform::Date& date);
    // The first part of GetDate without waiting: puts the month of date on display.
    void showMonthOf(const platform::Date& date);
    // The month on display (day 1), or a picked day just before closing; none until a month was put on display.
    std::optional<platform::Date> whichDate() const { return m_whichDate; }

    // Controls.
    QComboBox* PopupMonth() const { return m_popupMonth; }
    QComboBox* PopupYear() const { return m_popupYear; }
    QToolButton* BevelButton1(int index) const { return m_days.at(index); }
    QPushButton* PushButton1() const { return m_next; }
    QPushButton* PushButton2() const { return m_previous; }
    QPushButton* PushButton3() const { return m_today; }
    QLabel* StaticText1(int index) const { return m_weekdays.at(index); }

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    // Sets the popups and redraws the grid from whichDate (the picker's "update"; QWidget has an update of its own).
    void updateMonth();
    // The year popup lists kFirstYear..kLastYear, plus the year on display when it lies outside them, so the
    // popup always shows the true year and choosing it never moves the date to another year.
    void listYear(int year);
    void setMonthAndYear(int month, int year);

    void PopupMonth_Change(int index);
    void PopupYear_Change(int index);
    void BevelButton1_Action(int index);
    void PushButton1_Action();
    void PushButton2_Action();
    void PushButton3_Action();

    const platform::Clock& m_clock;
    std::optional<platform::Date> m_whichDate;
    std::optional<int> m_extraYear;
    QComboBox* m_popupMonth;
    QComboBox* m_popupYear;
    std::array<QToolButton*, 37> m_days{};
    QPushButton* m_next;
    QPushButton* m_previous;
    QPushButton* m_today;
    std::array<QLabel*, 7> m_weekdays{};
};
