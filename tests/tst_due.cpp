// The due check: the rule of every kind against chosen instants, and passes over a real database.
#include "alerts/AlertSink.h"
#include "alerts/DuePass.h"
#include "alerts/DueRule.h"
#include "alerts/MyTimer.h"
#include "common/GlobalsDates.h"
#include "common/GlobalsState.h"
#include "common/ReminderRow.h"
#include "common/StoredTexts.h"
#include "common/SupPrefs.h"
#include "support/DueTables.h"
#include "support/Fakes.h"
#include "support/RecordingSink.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>

using platform::Date;
using testing_support::At;
using testing_support::kAck;
using testing_support::kNoDays;
using testing_support::makeRow;
using testing_support::RecordingSink;

namespace {

// ---- the rule table ----

struct DueCase {
    // Shown by SCOPED_TRACE when a row of the table fails.
    const char* name;
    // A plain int, so the table can also hold values that are no kind, such as 7 and -1.
    int kind;
    // Stored date text as dd-mm-yyyy; wrong lengths and impossible days are kept on purpose to
    // test how the rule reads them.
    const char* date;
    // Stored 12-hour time text as hh:mm followed by AM or PM, in either case.
    const char* time;
    const char* snoozeTime; // nullptr: not snoozing
    // kAck in the table; with it set, the rule must stay silent, and for the repeating kinds
    // outside their minute it must ask for a reset.
    bool acknowledged;
    const char* days; // Sun..Sat, "-" unticked, any other letter ticked
    // The instant being evaluated, given down to the minute.
    At now;
    bool due;
    // Expected request to clear the acknowledgement; no row in the table expects both this and
    // due.
    bool resetAck;
    // Left at -1 for rows that are not due, which the test never compares.
    int alertHour = -1; // checked when due
    int alertMinute = -1;
};

// clang-format off
const DueCase kDueCases[] = {
    // Once only, 5 March 2011 (a Saturday) at 09:30.
    {"once at its minute", KindOnce, "05-03-2011", "09:30AM", nullptr, false, kNoDays, {2011, 3, 5, 9, 30}, true, false, 9, 30},
    {"once a minute early", KindOnce, "05-03-2011", "09:30AM", nullptr, false, kNoDays, {2011, 3, 5, 9, 29}, false, false},
    {"once a minute late", KindOnce, "05-03-2011", "09:30AM", nullptr, false, kNoDays, {2011, 3, 5, 9, 31}, false, false},
    {"once an hour late", KindOnce, "05-03-2011", "09:30AM", nullptr, false, kNoDays, {2011, 3, 5, 10, 30}, false, false},
    {"once the next day", KindOnce, "05-03-2011", "09:30AM", nullptr, false, kNoDays, {2011, 3, 6, 9, 30}, false, false},
    {"once a year later", KindOnce, "05-03-2011", "09:30AM", nullptr, false, kNoDays, {2012, 3, 5, 9, 30}, false, false},
    {"once acknowledged in its minute", KindOnce, "05-03-2011", "09:30AM", nullptr, kAck, kNoDays, {2011, 3, 5, 9, 30}, false, false},
    {"once acknowledged stays so", KindOnce, "05-03-2011", "09:30AM", nullptr, kAck, kNoDays, {2011, 3, 5, 9, 31}, false, false},
    // 12-hour texts.
    {"12:15AM is after midnight", KindOnce, "05-03-2011", "12:15AM", nullptr, false, kNoDays, {2011, 3, 5, 0, 15}, true, false, 0, 15},
    {"12:15AM is not noon", KindOnce, "05-03-2011", "12:15AM", nullptr, false, kNoDays, {2011, 3, 5, 12, 15}, false, false},
    {"12:30PM is after noon", KindOnce, "05-03-2011", "12:30PM", nullptr, false, kNoDays, {2011, 3, 5, 12, 30}, true, false, 12, 30},
    {"12:30PM is not midnight", KindOnce, "05-03-2011", "12:30PM", nullptr, false, kNoDays, {2011, 3, 5, 0, 30}, false, false},
    {"11:59PM", KindOnce, "05-03-2011", "11:59PM", nullptr, false, kNoDays, {2011, 3, 5, 23, 59}, true, false, 23, 59},
    {"lower-case pm", KindOnce, "05-03-2011", "01:00pm", nullptr, false, kNoDays, {2011, 3, 5, 13, 0}, true, false, 13, 0},
    {"01:00PM is not 01:00", KindOnce, "05-03-2011", "01:00PM", nullptr, false, kNoDays, {2011, 3, 5, 1, 0}, false, false},
    // Hand-edited texts carry as the date type does.
    {"31-02 is 3 March", KindOnce, "31-02-2011", "09:00AM", nullptr, false, kNoDays, {2011, 3, 3, 9, 0}, true, false, 9, 0},
    {"31-02 is not 28 Feb", KindOnce, "31-02-2011", "09:00AM", nullptr, false, kNoDays, {2011, 2, 28, 9, 0}, false, false},
    {"13PM is 01:00 next day", KindOnce, "05-03-2011", "13:00PM", nullptr, false, kNoDays, {2011, 3, 6, 1, 0}, true, false, 1, 0},
    {"29-02-2100 is 1 March", KindOnce, "29-02-2100", "08:00AM", nullptr, false, kNoDays, {2100, 3, 1, 8, 0}, true, false, 8, 0},
    // Wrong lengths read as the zero date, 1 January 1900 00:00.
    {"short date never once", KindOnce, "5-3-2011", "09:30AM", nullptr, false, kNoDays, {2011, 3, 5, 9, 30}, false, false},
    {"short time never once", KindOnce, "05-03-2011", "9:30AM", nullptr, false, kNoDays, {2011, 3, 5, 9, 30}, false, false},
    {"empty once at midnight", KindOnce, "", "", nullptr, false, kNoDays, {2011, 3, 5, 0, 0}, false, false},
    {"empty hourly at minute 0", KindHourly, "", "", nullptr, false, kNoDays, {2011, 3, 5, 7, 0}, true, false, 7, 0},
    {"empty hourly not at 7:30", KindHourly, "", "09:30AM", nullptr, false, kNoDays, {2011, 3, 5, 7, 30}, false, false},
    // Hourly from 5 March 2011 14:15: minute 15 of every hour from that day on.
    {"hourly at 00:15 of its day", KindHourly, "05-03-2011", "02:15PM", nullptr, false, kNoDays, {2011, 3, 5, 0, 15}, true, false, 0, 15},
    {"hourly at 23:15", KindHourly, "05-03-2011", "02:15PM", nullptr, false, kNoDays, {2011, 3, 5, 23, 15}, true, false, 23, 15},
    {"hourly a day later", KindHourly, "05-03-2011", "02:15PM", nullptr, false, kNoDays, {2011, 3, 6, 10, 15}, true, false, 10, 15},
    {"hourly minute 14", KindHourly, "05-03-2011", "02:15PM", nullptr, false, kNoDays, {2011, 3, 6, 10, 14}, false, false},
    {"hourly minute 16", KindHourly, "05-03-2011", "02:15PM", nullptr, false, kNoDays, {2011, 3, 6, 10, 16}, false, false},
    {"hourly the day before", KindHourly, "05-03-2011", "02:15PM", nullptr, false, kNoDays, {2011, 3, 4, 14, 15}, false, false},
    {"hourly ack in its minute", KindHourly, "05-03-2011", "02:15PM", nullptr, kAck, kNoDays, {2011, 3, 6, 10, 15}, false, false},
    {"hourly ack cleared next minute", KindHourly, "05-03-2011", "02:15PM", nullptr, kAck, kNoDays, {2011, 3, 6, 10, 16}, false, true},
    {"hourly ack cleared before start", KindHourly, "05-03-2011", "02:15PM", nullptr, kAck, kNoDays, {2011, 3, 4, 10, 16}, false, true},
    {"hourly snoozed, snooze minute", KindHourly, "05-03-2011", "02:15PM", "09:40AM", false, kNoDays, {2011, 3, 6, 13, 40}, true, false, 13, 15},
    {"hourly snoozed, stored minute", KindHourly, "05-03-2011", "02:15PM", "09:40AM", false, kNoDays, {2011, 3, 6, 13, 15}, false, false},
    {"hourly snoozed before start", KindHourly, "05-03-2011", "02:15PM", "09:40AM", false, kNoDays, {2011, 3, 4, 13, 40}, false, false},
    // Daily at 07:00 on Monday and Friday, stored for Wednesday 2 March 2011.
    {"daily stored day unticked", KindDaily, "02-03-2011", "07:00AM", nullptr, false, "-M---F-", {2011, 3, 2, 7, 0}, false, false},
    {"daily first Friday", KindDaily, "02-03-2011", "07:00AM", nullptr, false, "-M---F-", {2011, 3, 4, 7, 0}, true, false, 7, 0},
    {"daily Monday", KindDaily, "02-03-2011", "07:00AM", nullptr, false, "-M---F-", {2011, 3, 7, 7, 0}, true, false, 7, 0},
    {"daily Tuesday", KindDaily, "02-03-2011", "07:00AM", nullptr, false, "-M---F-", {2011, 3, 8, 7, 0}, false, false},
    {"daily Friday 06:59", KindDaily, "02-03-2011", "07:00AM", nullptr, false, "-M---F-", {2011, 3, 4, 6, 59}, false, false},
    {"daily Friday 07:01", KindDaily, "02-03-2011", "07:00AM", nullptr, false, "-M---F-", {2011, 3, 4, 7, 1}, false, false},
    {"daily Friday 19:00", KindDaily, "02-03-2011", "07:00AM", nullptr, false, "-M---F-", {2011, 3, 4, 19, 0}, false, false},
    {"daily Friday before start", KindDaily, "02-03-2011", "07:00AM", nullptr, false, "-M---F-", {2011, 2, 25, 7, 0}, false, false},
    {"daily Saturday flag", KindDaily, "02-03-2011", "07:00AM", nullptr, false, "------S", {2011, 3, 5, 7, 0}, true, false, 7, 0},
    {"daily Sunday flag", KindDaily, "02-03-2011", "07:00AM", nullptr, false, "S------", {2011, 3, 6, 7, 0}, true, false, 7, 0},
    {"daily no day ticked", KindDaily, "02-03-2011", "07:00AM", nullptr, false, kNoDays, {2011, 3, 4, 7, 0}, false, false},
    {"daily ack cleared", KindDaily, "02-03-2011", "07:00AM", nullptr, kAck, "-M---F-", {2011, 3, 4, 7, 1}, false, true},
    {"daily ack on unticked day", KindDaily, "02-03-2011", "07:00AM", nullptr, kAck, "-M---F-", {2011, 3, 8, 9, 0}, false, false},
    {"daily snoozed 09:05", KindDaily, "04-03-2011", "09:00AM", "09:05AM", false, "-----F-", {2011, 3, 4, 9, 5}, true, false, 9, 0},
    {"daily snoozed, stored time", KindDaily, "04-03-2011", "09:00AM", "09:05AM", false, "-----F-", {2011, 3, 4, 9, 0}, false, false},
    {"daily snoozed ack cleared", KindDaily, "04-03-2011", "09:00AM", "09:05AM", kAck, "-----F-", {2011, 3, 4, 9, 0}, false, true},
    {"daily snoozed ack kept", KindDaily, "04-03-2011", "09:00AM", "09:05AM", kAck, "-----F-", {2011, 3, 4, 9, 5}, false, false},
    // A snooze rings on any day from the stored day on, also past midnight onto an unticked day.
    {"daily snoozed past midnight", KindDaily, "04-03-2011", "11:58PM", "12:03AM", false, "-----F-", {2011, 3, 5, 0, 3}, true, false, 23, 58},
    // Weekly from Tuesday 27 January 2015 at 08:00.
    {"weekly stored day", KindWeekly, "27-01-2015", "08:00AM", nullptr, false, kNoDays, {2015, 1, 27, 8, 0}, true, false, 8, 0},
    {"weekly next Tuesday", KindWeekly, "27-01-2015", "08:00AM", nullptr, false, kNoDays, {2015, 2, 3, 8, 0}, true, false, 8, 0},
    {"weekly 3 March", KindWeekly, "27-01-2015", "08:00AM", nullptr, false, kNoDays, {2015, 3, 3, 8, 0}, true, false, 8, 0},
    {"weekly a year on", KindWeekly, "27-01-2015", "08:00AM", nullptr, false, kNoDays, {2016, 1, 26, 8, 0}, true, false, 8, 0},
    {"weekly Wednesday", KindWeekly, "27-01-2015", "08:00AM", nullptr, false, kNoDays, {2015, 2, 4, 8, 0}, false, false},
    {"weekly Tuesday before", KindWeekly, "27-01-2015", "08:00AM", nullptr, false, kNoDays, {2015, 1, 20, 8, 0}, false, false},
    {"weekly 08:01", KindWeekly, "27-01-2015", "08:00AM", nullptr, false, kNoDays, {2015, 2, 3, 8, 1}, false, false},
    {"weekly ack cleared", KindWeekly, "27-01-2015", "08:00AM", nullptr, kAck, kNoDays, {2015, 2, 3, 8, 1}, false, true},
    {"weekly 31-02 is a Thursday", KindWeekly, "31-02-2011", "09:00AM", nullptr, false, kNoDays, {2011, 3, 10, 9, 0}, true, false, 9, 0},
    {"weekly 31-02 not before 3 Mar", KindWeekly, "31-02-2011", "09:00AM", nullptr, false, kNoDays, {2011, 2, 24, 9, 0}, false, false},
    {"weekly 31-02 not on Monday", KindWeekly, "31-02-2011", "09:00AM", nullptr, false, kNoDays, {2011, 3, 7, 9, 0}, false, false},
    {"weekly snoozed next day", KindWeekly, "27-01-2015", "11:55PM", "12:05AM", false, kNoDays, {2015, 1, 28, 0, 5}, true, false, 23, 55},
    // Monthly on the 31st from January 2011.
    {"monthly 31 January", KindMonthly, "31-01-2011", "10:00AM", nullptr, false, kNoDays, {2011, 1, 31, 10, 0}, true, false, 10, 0},
    {"monthly not 30 April", KindMonthly, "31-01-2011", "10:00AM", nullptr, false, kNoDays, {2011, 4, 30, 10, 0}, false, false},
    {"monthly not 1 May", KindMonthly, "31-01-2011", "10:00AM", nullptr, false, kNoDays, {2011, 5, 1, 10, 0}, false, false},
    {"monthly 31 May", KindMonthly, "31-01-2011", "10:00AM", nullptr, false, kNoDays, {2011, 5, 31, 10, 0}, true, false, 10, 0},
    {"monthly 31 May 10:01", KindMonthly, "31-01-2011", "10:00AM", nullptr, false, kNoDays, {2011, 5, 31, 10, 1}, false, false},
    {"monthly before start", KindMonthly, "31-01-2011", "10:00AM", nullptr, false, kNoDays, {2010, 12, 31, 10, 0}, false, false},
    {"monthly ack cleared", KindMonthly, "31-01-2011", "10:00AM", nullptr, kAck, kNoDays, {2011, 6, 2, 13, 7}, false, true},
    {"monthly snoozed into the 1st", KindMonthly, "31-01-2011", "11:58PM", "12:03AM", false, kNoDays, {2011, 2, 1, 0, 3}, true, false, 23, 58},
    // Yearly on 29 February from 2012.
    {"yearly 29 Feb 2012", KindYearly, "29-02-2012", "08:00AM", nullptr, false, kNoDays, {2012, 2, 29, 8, 0}, true, false, 8, 0},
    {"yearly 29 Feb 2016", KindYearly, "29-02-2012", "08:00AM", nullptr, false, kNoDays, {2016, 2, 29, 8, 0}, true, false, 8, 0},
    {"yearly not 28 Feb 2013", KindYearly, "29-02-2012", "08:00AM", nullptr, false, kNoDays, {2013, 2, 28, 8, 0}, false, false},
    {"yearly not 1 Mar 2013", KindYearly, "29-02-2012", "08:00AM", nullptr, false, kNoDays, {2013, 3, 1, 8, 0}, false, false},
    {"yearly 29 Feb 2011 is 1 Mar", KindYearly, "29-02-2011", "08:00AM", nullptr, false, kNoDays, {2012, 3, 1, 8, 0}, true, false, 8, 0},
    {"yearly 29 Feb 2011 not 29 Feb", KindYearly, "29-02-2011", "08:00AM", nullptr, false, kNoDays, {2012, 2, 29, 8, 0}, false, false},
    {"yearly other month same day", KindYearly, "15-06-2011", "06:00PM", nullptr, false, kNoDays, {2012, 7, 15, 18, 0}, false, false},
    {"yearly 15 June", KindYearly, "15-06-2011", "06:00PM", nullptr, false, kNoDays, {2012, 6, 15, 18, 0}, true, false, 18, 0},
    {"yearly ack cleared", KindYearly, "15-06-2011", "06:00PM", nullptr, kAck, kNoDays, {2012, 6, 15, 18, 1}, false, true},
    {"yearly ack in its minute", KindYearly, "15-06-2011", "06:00PM", nullptr, kAck, kNoDays, {2012, 6, 15, 18, 0}, false, false},
    // Snoozed once-only reminders.
    {"once snoozed same day", KindOnce, "05-03-2011", "09:30AM", "09:35AM", false, kNoDays, {2011, 3, 5, 9, 35}, true, false, 9, 30},
    {"once snoozed, stored minute", KindOnce, "05-03-2011", "09:30AM", "09:35AM", false, kNoDays, {2011, 3, 5, 9, 30}, false, false},
    {"once snoozed past midnight", KindOnce, "05-03-2011", "11:58PM", "12:03AM", false, kNoDays, {2011, 3, 6, 0, 3}, true, false, 23, 58},
    {"once snoozed before its day", KindOnce, "06-03-2011", "09:30AM", "09:35AM", false, kNoDays, {2011, 3, 5, 9, 35}, false, false},
    {"once snoozed ack kept", KindOnce, "05-03-2011", "09:30AM", "09:35AM", kAck, kNoDays, {2011, 3, 5, 9, 36}, false, false},
    {"snooze text empty is 00:00", KindOnce, "05-03-2011", "09:30AM", "", false, kNoDays, {2011, 3, 6, 0, 0}, true, false, 9, 30},
    {"snooze text short never 9:35", KindOnce, "05-03-2011", "09:30AM", "9:35AM", false, kNoDays, {2011, 3, 5, 9, 35}, false, false},
    // Kinds the rules never ring and never reset.
    {"kind 0 at its time", KindNone, "05-03-2011", "09:30AM", nullptr, false, kNoDays, {2011, 3, 5, 9, 30}, false, false},
    {"kind 0 ack kept", KindNone, "05-03-2011", "09:30AM", nullptr, kAck, kNoDays, {2011, 3, 5, 9, 31}, false, false},
    {"kind 0 snoozed", KindNone, "05-03-2011", "09:30AM", "09:35AM", false, kNoDays, {2011, 3, 5, 9, 35}, false, false},
    {"kind 7 at its time", 7, "05-03-2011", "09:30AM", nullptr, false, "SMTWTFS", {2011, 3, 5, 9, 30}, false, false},
    {"kind 7 ack kept", 7, "05-03-2011", "09:30AM", nullptr, kAck, kNoDays, {2011, 3, 5, 9, 31}, false, false},
    {"kind 7 snoozed", 7, "05-03-2011", "09:30AM", "09:35AM", false, kNoDays, {2011, 3, 5, 9, 35}, false, false},
    {"kind -1 at its time", -1, "05-03-2011", "09:30AM", nullptr, false, kNoDays, {2011, 3, 5, 9, 30}, false, false},
};
// clang-format on

DueInput inputOf(const DueCase& c) {
    // Turns a table row into the input of evaluateDue; the snooze text, the acknowledgement and
    // the day letters go through the support helper.
    DueInput in;
    in.kind = c.kind;
    in.remindDate = QString::fromLatin1(c.date);
    in.remindTime = QString::fromLatin1(c.time);
    testing_support::setSnoozeAckDays(in, c.snoozeTime, c.acknowledged, c.days);
    return in;
}

// Evaluates each row at its own instant. The alert time is compared only for due rows, and it can
// differ from now: "daily snoozed 09:05" rings at 09:05 but reports 09:00, the stored time, and
// "hourly snoozed, snooze minute" rings at 13:40 and reports 13:15.
TEST(DueRule, Table) {
    for (const DueCase& c : kDueCases) {
        SCOPED_TRACE(c.name);
        // Only the case's own instant is converted; no clock or database is involved.
        const DueResult r = evaluateDue(inputOf(c), NowFields::fromDate(c.now.date()));
        EXPECT_EQ(r.due, c.due);
        EXPECT_EQ(r.resetAck, c.resetAck);
        if (c.due) {
            EXPECT_EQ(r.alertHour, c.alertHour);
            EXPECT_EQ(r.alertMinute, c.alertMinute);
        }
    }
}

// A pass looks only at the rows kept for its minute of the hour (and the acknowledged repeating
// ones): that first look must let every row through that the full rules would reset or find due.
TEST(DueRule, FirstLookNeverDropsARowThatActs) {
    // Counts the case-and-minute pairs that the first look turns away.
    int rejected = 0;
    for (const DueCase& c : kDueCases) {
        SCOPED_TRACE(c.name);
        // The row's fields are computed once and reused for all sixty minutes below.
        const DueFields row = DueFields::fromInput(inputOf(c));
        // Sweeps every minute of the case's hour, so minutes the table does not name are checked
        // as well.
        for (int minute = 0; minute < 60; ++minute) {
            const NowFields now =
                NowFields::fromDate(Date::fromFields(c.now.year, c.now.month, c.now.day, c.now.hour, minute));
            const DueResult r = evaluateDue(row, now);
            const bool mayAct = mayActThisMinute(row, minute);
            // Only one direction is required: whenever the full rule rings or resets, the first
            // look must have let the row through; the first look may still pass rows that then do
            // nothing.
            if (r.due || r.resetAck) {
                EXPECT_TRUE(mayAct) << "minute " << minute;
            }
            rejected += mayAct ? 0 : 1;
        }
    }
    // With sixty minutes per case, more than fifty rejections per case on average means over five
    // sixths of the checks stop at the first look.
    EXPECT_GT(rejected, int(std::size(kDueCases)) * 50); // and it does spare the work for most minutes
}

// The rules read the texts with the same meaning as Globals::DBDateTimeStrToDate: a once-only
// reminder is due exactly in the minute that function gives, with that hour and minute.
TEST(DueRule, ReadsTextsAsTheDateHelpersDo) {
    testing_support::FakeEnvironment env;
    // Pairs range from well-formed texts to ones with signs, wrong separators, letters and
    // out-of-range fields; whatever instant the date helper gives them, the rule must agree with
    // it.
    const std::pair<const char*, const char*> texts[] = {
        {"05-03-2011", "09:05AM"}, {"31-12-2011", "12:00AM"}, {"01-01-2012", "12:00PM"}, {"31-02-2011", "11:59pm"},
        {"00-03-2011", "00:00AM"}, {"05-13-2011", "07:60AM"}, {"05-00-2011", "99:99PM"}, {"5x-03-2011", "1x:3yAM"},
        {"-1-03-2011", "-1:-5PM"}, {"+5-03-2011", "+9:+5AM"}, {"05/03/2011", "09.05xM"}, {"29-02-2100", "12:01PM"},
    };
    for (const auto& [dateText, timeText] : texts) {
        SCOPED_TRACE(QStringLiteral("%1 %2").arg(dateText, timeText).toStdString());
        const Date expected =
            Globals::DBDateTimeStrToDate(QString::fromLatin1(dateText), QString::fromLatin1(timeText));
        DueInput in;
        in.kind = KindOnce;
        in.remindDate = QString::fromLatin1(dateText);
        in.remindTime = QString::fromLatin1(timeText);
        // The expected instant is rebuilt from its fields, so the check lands inside the minute
        // the helper chose.
        const Date at =
            Date::fromFields(expected.year(), expected.month(), expected.day(), expected.hour(), expected.minute());
        const DueResult r = evaluateDue(in, NowFields::fromDate(at));
        EXPECT_TRUE(r.due);
        EXPECT_EQ(r.alertHour, expected.hour());
        EXPECT_EQ(r.alertMinute, expected.minute());
        // One minute later and one day later (86400 seconds) must both be silent, so a once-only
        // row rings in one minute only.
        EXPECT_FALSE(evaluateDue(in, NowFields::fromDate(Date::fromTotalSeconds(at.totalSeconds() + 60))).due);
        EXPECT_FALSE(evaluateDue(in, NowFields::fromDate(Date::fromTotalSeconds(at.totalSeconds() + 86400))).due);
    }
    // leadingInt must read each field as Globals::textToInt does, including empty text, signs, a
    // leading space, leading zeros and a number too long for 32 bits.
    for (const char* field : {"", "7", "07", "-7", "+7", "x7", "7x", " 7", "--7", "0012", "99999999999"})
        EXPECT_EQ(StoredTexts::leadingInt(QString::fromLatin1(field)), Globals::textToInt(QString::fromLatin1(field)))
            << field;
}

// ---- passes over a real database ----

class DuePassTest : public ::testing::Test {
protected:
    // Every test starts with no row open in the editor, opening allowed, and the clock at 09:30:00
    // on 5 March 2011, the day all inserted rows use.
    void SetUp() override {
        Globals::EditingRec = -1;
        SupPrefs::PutPref(QStringLiteral("Launch"), QStringLiteral("True"));
        env.clock.set(Date::fromFields(2011, 3, 5, 9, 30, 0));
    }
    // EditingRec is global, so it is reset here to keep one test's choice of editing row from
    // leaking into the next.
    void TearDown() override { Globals::EditingRec = -1; }

    // Inserts a row with every day ticked, so daily rows ring on any day, and returns the new
    // row's id.
    qint64 insert(int kind, const char* date, const char* time, const char* url = "", bool ack = false) {
        ReminderRow row = makeRow(kind, QString::fromLatin1(date), QString::fromLatin1(time));
        row.urlFile = QString::fromLatin1(url);
        row.acknowledged = ack;
        // All seven day flags set, as for "SMTWTFS".
        row.days.fill(true);
        return tdb.insert(row);
    }
    // One pass on 5 March 2011 at the given minute, with whatever row is set as the editing row,
    // reporting to the shared sink.
    void runAt(int hour, int minute) {
        pass.run(Date::fromFields(2011, 3, 5, hour, minute), Globals::EditingRec, sink);
    }

    testing_support::FakeEnvironment env;
    testing_support::TestDatabase tdb;
    RecordingSink sink;
    // Members are built in declaration order, so tdb exists before pass takes its database.
    DuePass pass{tdb.db()};
};

// Three rows: only the first is due at 09:30, the second rings at 09:31, and the daily one is set
// for 21:30.
TEST_F(DuePassTest, DueReminderListedOnceAndOpenedOnceInItsMinute) {
    const qint64 id = insert(KindOnce, "05-03-2011", "09:30AM", "https://example.org/a");
    insert(KindOnce, "05-03-2011", "09:31AM", "https://example.org/later");
    insert(KindDaily, "04-03-2011", "09:30PM", "https://example.org/evening");

    // The timer runs repeatedly every 5000 ms, so one minute brings twelve ticks.
    MyTimer timer(tdb.db(), sink);
    EXPECT_EQ(timer.interval(), 5000);
    EXPECT_FALSE(timer.isSingleShot());
    // After these twelve ticks the clock stands at 09:31:00, which the next tick below relies on.
    for (int i = 0; i < 12; ++i) { // 09:30:00 to 09:30:55
        timer.Event_Action();
        env.clock.advanceSeconds(5);
    }
    ASSERT_EQ(sink.calls.size(), 12u); // due all minute long; the bridge lists it once
    for (const auto& call : sink.calls) {
        EXPECT_EQ(call.id, id);
        EXPECT_EQ(call.what, QStringLiteral("Test"));
        EXPECT_EQ(call.hour, 9);
        EXPECT_EQ(call.minute, 30);
        EXPECT_FALSE(call.snoozing);
    }
    // Twelve reports but one opening: the URL is opened only once in the reminder's minute.
    EXPECT_EQ(env.launcher.opened, QStringList{QStringLiteral("https://example.org/a")});
    // The query is not left running between passes: VACUUM refuses while a statement is active.
    EXPECT_TRUE(tdb.db().execute(QStringLiteral("VACUUM")));

    // A single tick at 09:31:00 reports only the 09:31 reminder and opens its URL, bringing the
    // openings to two.
    timer.Event_Action(); // 09:31:00: the next reminder, the first no longer
    ASSERT_EQ(sink.calls.size(), 13u);
    EXPECT_NE(sink.calls.back().id, id);
    EXPECT_EQ(env.launcher.opened.size(), 2);
    // No row was acknowledged, so no acknowledgement changes are reported.
    EXPECT_TRUE(sink.acks.empty());
}

// A Remind value beyond 32 bits is no kind, whatever its low bits name: nothing rings, nothing opens.
TEST_F(DuePassTest, StoredKindsBeyondTheRangeNeverRing) {
    // Each row gets 2^32 + kind as its Remind value; its low 32 bits still equal a real kind.
    for (int kind : {KindOnce, KindHourly, KindDaily}) {
        const qint64 id = insert(kind, "05-03-2011", "09:30AM", "https://example.org/wide");
        platform::Statement update = tdb.db().prepare(QStringLiteral("UPDATE Oi SET Remind = ? WHERE ID = ?"));
        update.bind(1, (qint64(1) << 32) + kind).bind(2, id);
        ASSERT_TRUE(update.exec());
        // Read back, the stored value shows as -1 rather than the kind in its low bits.
        EXPECT_EQ(tdb.row(id).remind, -1);
    }
    // One tick at 09:30, the minute every one of these rows would otherwise ring.
    MyTimer timer(tdb.db(), sink);
    timer.Event_Action();
    EXPECT_TRUE(sink.calls.empty());
    EXPECT_TRUE(env.launcher.opened.isEmpty());
}

TEST_F(DuePassTest, LaunchPreferenceGovernsOpening) {
    struct Case {
        const char* name;
        const char* launch; // the empty text reads as a missing key does
        bool opens;
    };
    // Only the exact text "True" opens; "False" and the empty text both keep URLs closed.
    const Case cases[] = {{"True", "True", true}, {"False", "False", false}, {"empty", "", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SupPrefs::PutPref(QStringLiteral("Launch"), QString::fromLatin1(c.launch));
        // A fresh sink per case, but the database keeps its rows, so two more rows are added each
        // time: 2, then 4, then 6 rows listed.
        RecordingSink fresh;
        env.launcher.opened.clear();
        insert(KindOnce, "05-03-2011", "09:30AM", "https://example.org/b");
        // The second row has no URL, so at most half of the listed rows can open anything.
        insert(KindOnce, "05-03-2011", "09:30AM", ""); // nothing to open
        pass.run(Date::fromFields(2011, 3, 5, 9, 30), -1, fresh);
        EXPECT_EQ(fresh.listed.size(), size_t(tdb.count()));
        // In the "True" case two rows are listed and one is opened (2 / 2); in the other cases
        // nothing is opened.
        EXPECT_EQ(env.launcher.opened.size(), c.opens ? fresh.listed.size() / 2 : 0);
        for (const QString& opened : env.launcher.opened)
            EXPECT_EQ(opened, QStringLiteral("https://example.org/b"));
    }
}

// Two hourly rows are due at 09:30; the third was acknowledged at 09:00, so at 09:30 it is past
// its minute and its acknowledgement is stale.
TEST_F(DuePassTest, RowOpenInTheEditorIsSkipped) {
    const qint64 editing = insert(KindHourly, "05-03-2011", "09:30AM", "https://example.org/edit");
    const qint64 other = insert(KindHourly, "05-03-2011", "09:30AM");
    const qint64 staleAck = insert(KindHourly, "05-03-2011", "09:00AM", "", true);

    // Marking the stale row as being edited keeps the pass from clearing its acknowledgement,
    // while both due rows are still reported.
    Globals::EditingRec = staleAck;
    runAt(9, 30);
    EXPECT_TRUE(sink.acks.empty()); // its stale acknowledgement is left alone
    ASSERT_EQ(sink.calls.size(), 2u);
    // The reports follow the order in which the rows were inserted.
    EXPECT_EQ(sink.calls[0].id, editing);
    EXPECT_EQ(sink.calls[1].id, other);

    sink.calls.clear();
    sink.listed.clear();
    env.launcher.opened.clear();
    // Now the due row is the one being edited: it is neither reported nor opened, and the stale
    // row, no longer skipped, gets its acknowledgement cleared.
    Globals::EditingRec = editing;
    runAt(9, 30);
    ASSERT_EQ(sink.calls.size(), 1u);
    EXPECT_EQ(sink.calls[0].id, other);
    EXPECT_TRUE(env.launcher.opened.isEmpty());
    // A cleared acknowledgement is reported as the row id paired with false.
    EXPECT_EQ(sink.acks, (std::vector<std::pair<qint64, bool>>{{staleAck, false}}));
}

TEST_F(DuePassTest, StaleAcknowledgementsClearedForRepeatingKindsOnly) {
    std::vector<qint64> repeating;
    // Inserts one acknowledged row for every value from -1 to 7; only ids in the range from
    // KindHourly to KindYearly are expected to be cleared.
    for (int kind = -1; kind <= 7; ++kind) {
        const qint64 id = insert(kind, "05-03-2011", "09:30AM", "", true);
        if (kind >= KindHourly && kind <= KindYearly)
            repeating.push_back(id);
    }
    // In its own minute an acknowledged row keeps its acknowledgement, and it does not ring
    // either.
    runAt(9, 30); // its minute: nothing to clear, nothing due
    EXPECT_TRUE(sink.acks.empty());
    EXPECT_TRUE(sink.calls.empty());

    // One minute later, only the repeating kinds report a reset, in insertion order; once-only
    // rows, kind 0, 7 and -1 keep theirs.
    runAt(9, 31);
    std::vector<std::pair<qint64, bool>> expected;
    for (qint64 id : repeating)
        expected.push_back({id, false});
    EXPECT_EQ(sink.acks, expected);
    EXPECT_TRUE(sink.calls.empty()); // cleared in this pass, not due in it
}

TEST_F(DuePassTest, ClosedOrReconnectedDatabase) {
    insert(KindHourly, "05-03-2011", "09:30AM");
    runAt(9, 30);
    ASSERT_EQ(sink.calls.size(), 1u);

    // A closed database makes the pass return without reporting, and no error is raised.
    tdb.db().close();
    runAt(10, 30); // silently nothing
    EXPECT_EQ(sink.calls.size(), 1u);

    // After reconnecting, the same pass object reports again with no other step.
    ASSERT_TRUE(tdb.db().connect());
    runAt(11, 30);
    EXPECT_EQ(sink.calls.size(), 2u);

    // The pass is invalidated before the table is dropped; the run below then finds no table to
    // query.
    pass.invalidate();
    EXPECT_TRUE(tdb.db().execute(QStringLiteral("DROP TABLE Oi")));
    runAt(12, 30); // no table: the query cannot be prepared, and the pass reports nothing
    EXPECT_EQ(sink.calls.size(), 2u);
}

TEST_F(DuePassTest, NestedPassFromInsideTheSinkDoesNothing) {
    insert(KindOnce, "05-03-2011", "09:30AM");
    insert(KindOnce, "05-03-2011", "09:30AM");
    int nested = 0;
    // onAdd fires for each row the outer pass adds and starts a second pass inside it.
    sink.onAdd = [&] {
        ++nested;
        runAt(9, 30); // a timeout delivered by a nested event loop
    };
    runAt(9, 30);
    // The callback ran once for each of the outer pass's two rows, and the inner passes added
    // none, since any added row would have made onAdd run again.
    EXPECT_EQ(nested, 2);
    EXPECT_EQ(sink.calls.size(), 2u); // the outer pass's two rows, nothing more
}

} // namespace
