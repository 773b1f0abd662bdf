// Builds the main list's rows from table Oi and orders them.
#include "listwindow/ReminderListRows.h"

#include "common/GlobalsDates.h"
#include "common/ShownTime.h"
#include "platform/Clock.h"
#include "platform/Database.h"
#include "platform/Services.h"

#include <algorithm>

namespace ReminderListRows {

namespace {

// load reads the columns by position: 0 ID, 1 What, 2 Remind, 3 and 4 the date and time texts, 5
// to 11 Sun to Sat, 12 Acknowledged and 13 Snoozing.
const QString kSelect = QStringLiteral("SELECT O.ID, O.What, O.Remind, O.RemindDate, O.RemindTime, O.Sun, O.Mon, "
                                       "O.Tue, O.Wed, O.Thu, O.Fri, O.Sat, O.Acknowledged, O.Snoozing FROM Oi O");

// Daily: the ticked weekdays in week order ("Mon/Wed/Fri") and the number of the first
// ticked one, 7 when none (or only Saturday) is ticked.
QString tickedDays(const ReminderRow& row, int& firstTicked) {
    // Indexed by weekday minus one, so weekday 1 is Sun; each entry ends with the slash that
    // separates the days.
    static const char* const kShort[7] = {"Sun/", "Mon/", "Tue/", "Wed/", "Thu/", "Fri/", "Sat/"};
    QString text;
    firstTicked = 7;
    // Going from 7 down to 1 and prepending keeps the week order, and the last ticked day seen is
    // the lowest. For example, with Mon, Wed and Fri ticked the loop prepends Fri/, then Wed/,
    // then Mon/, and firstTicked ends as 2.
    for (int weekday = 7; weekday >= 1; --weekday) {
        if (row.onWeekday(weekday)) {
            text.prepend(QLatin1String(kShort[weekday - 1]));
            firstTicked = weekday;
        }
    }
    // Drops the trailing slash, giving Mon/Wed/Fri; with no day ticked the text stays empty.
    if (!text.isEmpty())
        text.chop(1);
    return text;
}

// The kind word with ": " and the when-text, from the stored moment s.
QString dueTextOf(const ReminderRow& row, const platform::Date& s) {
    // Worked out once for every kind, even though the hourly text does not use it.
    const QString shown = Globals::ShownTimeText(s.hour(), s.minute());
    QString word;
    QString when;
    switch (row.remind) {
    case KindOnce:
        word = QStringLiteral("Once");
        when = Globals::DOW(s.dayOfWeek(), true) + QLatin1Char(' ') + QString::number(s.day()) + QLatin1Char(' ') +
               Globals::MonthName(s.month(), true) + QLatin1Char(' ') + QString::number(s.year()) +
               QLatin1String("  ") + shown;
        break;
    case KindHourly:
        word = QStringLiteral("Hourly");
        // A stored minute of 15 reads as "15 minutes past".
        when = QString::number(s.minute()) + QLatin1String(" minutes past");
        break;
    case KindDaily: {
        word = QStringLiteral("Daily");
        int firstTicked = 7;
        when = tickedDays(row, firstTicked) + QLatin1Char(' ') + shown;
        break;
    }
    case KindWeekly:
        word = QStringLiteral("Weekly");
        when = Globals::DOW(s.dayOfWeek(), true) + QLatin1Char(' ') + shown;
        break;
    case KindMonthly:
        word = QStringLiteral("Monthly");
        when = Globals::OrdinalNumber(s.day()) + QLatin1Char(' ') + shown;
        break;
    case KindYearly:
        word = QStringLiteral("Yearly");
        when = Globals::OrdinalNumber(s.day()) + QLatin1Char(' ') + Globals::MonthName(s.month(), true) +
               QLatin1String("  ") + shown;
        break;
    // Any kind not handled above gets no due text at all, not even the kind word.
    default:
        return {};
    }
    return word + QLatin1String(": ") + when;
}

// Every setter goes through the date type, which carries overflow into the next field.
platform::Date referenceOf(const ReminderRow& row, const platform::Date& s, const RefreshInstant& at) {
    if (row.remind == KindNone)
        return platform::Date::zero();
    // r starts as the row clock with its seconds, so every field a case does not set keeps the
    // clock's value.
    const platform::Date& c = at.rowClock;
    platform::Date r = c;
    switch (row.remind) {
    case KindOnce:
        r = s;
        break;
    case KindHourly:
        // When the stored minute has already passed in this hour, the next hour is used. For
        // example, clock 10:40 and stored minute 15 give 11:15, while stored minute 50 gives
        // 10:50.
        if (s.minute() < c.minute())
            r.setHour(c.hour() + 1);
        r.setMinute(s.minute());
        break;
    case KindDaily: {
        int firstTicked = 7;
        tickedDays(row, firstTicked);
        r.setDay(r.day() + s.day() - firstTicked);
        r.setHour(s.hour());
        r.setMinute(s.minute());
        break;
    }
    case KindWeekly:
        r.setDay(s.day() + 7);
        r.setHour(s.hour());
        r.setMinute(s.minute());
        break;
    case KindMonthly:
        r.setMonth(s.month());
        if (s.day() < r.day())
            r.setMonth(s.month() + 1);
        r.setHour(s.hour());
        r.setMinute(s.minute());
        break;
    case KindYearly:
        r.setDay(s.day());
        r.setMonth(s.month());
        r.setYear(at.now.year());
        r.setHour(s.hour());
        r.setMinute(s.minute());
        // Only a moment strictly before now moves to next year; a moment equal to now stays in
        // this year.
        if (at.now.totalSeconds() - r.totalSeconds() > 0)
            r.setYear(r.year() + 1);
        break;
    default:
        break; // an unknown kind keeps the row clock
    }
    return r;
}

bool expiredOf(const ReminderRow& row, const platform::Date& s, const RefreshInstant& at) {
    if (row.remind != KindOnce)
        return false;
    // A once-only row counts as expired when its stored moment is before the minute-rounded now,
    // or when it is acknowledged or snoozing.
    return s.totalSeconds() < at.now.totalSeconds() || row.acknowledged || row.snoozing;
}

// The stored moment, or the zero date for kind 0, whose texts are never read.
platform::Date parsedMoment(const ReminderRow& row) {
    return row.remind == KindNone ? platform::Date::zero() : storedMoment(row);
}

ListRow listRowOf(const ReminderRow& row, const platform::Date& s, bool expired, const RefreshInstant& at) {
    ListRow out;
    out.what = row.what;
    out.due = row.remind == KindNone ? QString() : dueTextOf(row, s);
    out.kind = row.remind;
    // For kind 0 the reference is the zero date, so every such row gets the same key within one
    // refresh.
    out.secs = referenceOf(row, s, at).totalSeconds() - at.now.totalSeconds();
    out.id = row.id;
    out.picture = rowPicture(expired, row.snoozing);
    return out;
}

} // namespace

// rowClock keeps the reading's seconds, while now drops them. For example, a reading of 10:15:42
// gives now 10:15:00, which expiry and the keys measure from.
RefreshInstant RefreshInstant::fromClock(const platform::Date& reading) {
    RefreshInstant at;
    at.rowClock = reading;
    at.now = reading;
    at.now.setSecond(0);
    return at;
}

// Filter 0 lists every kind; filter n binds Remind = n - 1, so filter 3 lists kind 2.
ListQuery listQuery(int filterIndex) {
    if (filterIndex == 0)
        return {kSelect, std::nullopt};
    return {kSelect + QLatin1String(" WHERE Remind = ?"), filterIndex - 1};
}

platform::Date storedMoment(const ReminderRow& row) {
    return Globals::DBDateTimeStrToMinute(row.remindDate, row.remindTime);
}

QString dueText(const ReminderRow& row) {
    if (row.remind == KindNone)
        return {};
    return dueTextOf(row, storedMoment(row));
}

platform::Date referenceMoment(const ReminderRow& row, const RefreshInstant& at) {
    return referenceOf(row, parsedMoment(row), at);
}

qint64 sortKey(const ReminderRow& row, const RefreshInstant& at) {
    return referenceMoment(row, at).totalSeconds() - at.now.totalSeconds();
}

bool isExpired(const ReminderRow& row, const RefreshInstant& at) {
    return expiredOf(row, parsedMoment(row), at);
}

RowPicture rowPicture(bool expired, bool snoozing) {
    if (snoozing)
        return RowPicture::Snoozing;
    return expired ? RowPicture::Past : RowPicture::Clock;
}

// Takes the same path as one loop pass in load, so a single row comes out the same as it would in
// a full refresh.
ListRow makeListRow(const ReminderRow& row, const RefreshInstant& at) {
    const platform::Date s = parsedMoment(row);
    return listRowOf(row, s, expiredOf(row, s, at), at);
}

Refresh load(platform::Database* db, int filterIndex, bool collectAlertOnStart, Rows rows) {
    // The clock is read once for the whole refresh.
    return load(db, filterIndex, collectAlertOnStart, platform::services().clock->now(), rows);
}

Refresh load(platform::Database* db, int filterIndex, bool collectAlertOnStart, const platform::Date& clockReading,
             Rows rows) {
    Refresh result;
    // Without a database or a valid statement, the result is returned before ok is set and with no
    // rows.
    if (!db)
        return result;
    const ListQuery query = listQuery(filterIndex);
    platform::Statement st = db->prepare(query.sql);
    if (!st.isValid())
        return result;
    if (query.kind)
        st.bind(1, *query.kind);
    // One instant serves every row, so the keys of all rows measure from the same minute.
    const RefreshInstant at = RefreshInstant::fromClock(clockReading);

    // A single row is reused; each pass assigns every field that the query supplies.
    ReminderRow row;
    while (st.next()) {
        row.id = st.integer(0);
        row.what = st.text(1);
        row.remind = kindFromStored(st.integer(2));
        row.remindDate = st.text(3);
        row.remindTime = st.text(4);
        // days[0] is Sunday from column 5, through days[6], Saturday, from column 11.
        for (int d = 0; d < 7; ++d)
            row.days[d] = st.boolean(5 + d);
        row.acknowledged = st.boolean(12);
        row.snoozing = st.boolean(13);

        const platform::Date s = parsedMoment(row);
        const bool expired = expiredOf(row, s, at);
        // With any other Rows value, no list rows are built and the pass only collects alerts.
        if (rows == Rows::All)
            result.rows.push_back(listRowOf(row, s, expired, at));
        // Collects the once-only rows that are expired but not acknowledged, snoozing ones
        // included, with the stored hour and minute.
        if (expired && !row.acknowledged && collectAlertOnStart)
            result.alertOnStart.push_back({row.id, row.what, s.hour(), s.minute(), row.snoozing});
    }
    if (db->hasError()) // the read stopped early (the database busy or damaged): nothing of it counts
        return {};
    result.ok = true;
    return result;
}

// A result of 1 ranks row1 as the greater: the row with the smaller key, or between two kind-0
// rows the text that comes first ignoring case, so "apple" against "banana" gives 1.
int compareRows(const ListRow& row1, const ListRow& row2) {
    if (row1.kind == KindNone && row2.kind == KindNone) {
        const int c = QString::compare(row1.what, row2.what, Qt::CaseInsensitive);
        return c == 0 ? 0 : (c < 0 ? 1 : -1);
    }
    if (row1.secs == row2.secs)
        return 0;
    return row1.secs < row2.secs ? 1 : -1;
}

void sortRows(std::vector<ListRow>& rows, Qt::SortOrder order) {
    // compareRows alone is not a strict weak order: two kind-0 rows compare by text while
    // either may tie with a dated row of the same key (a once-only reminder with an
    // unreadable date has the kind-0 key). Within a key, dated rows therefore come before
    // the kind-0 rows, which keeps every non-zero result of compareRows and makes the
    // order total. Kind-0 rows share one key per refresh; the lowest stands for all.
    qint64 noneKey = 0;
    // Finds the lowest key among the kind-0 rows; every kind-0 row then sorts under that one key.
    bool haveNone = false;
    for (const ListRow& r : rows) {
        if (r.kind == KindNone && (!haveNone || r.secs < noneKey)) {
            noneKey = r.secs;
            haveNone = true;
        }
    }
    // Ascending here puts the larger key first, so keys 300 and 60 come out as 300 then 60, the
    // same way compareRows ranks the smaller key higher. Kind-0 texts run from Z to A, and the ID
    // ascending settles the rest.
    auto ascending = [noneKey](const ListRow& a, const ListRow& b) {
        const qint64 ka = a.kind == KindNone ? noneKey : a.secs;
        const qint64 kb = b.kind == KindNone ? noneKey : b.secs;
        if (ka != kb)
            return ka > kb;
        const bool aNone = a.kind == KindNone;
        const bool bNone = b.kind == KindNone;
        if (aNone != bNone)
            return bNone;
        if (aNone) {
            const int c = QString::compare(a.what, b.what, Qt::CaseInsensitive);
            if (c != 0)
                return c > 0;
        }
        return a.id < b.id;
    };
    // Descending swaps the arguments, which reverses the whole order, the ID tie-break included.
    if (order == Qt::AscendingOrder)
        std::sort(rows.begin(), rows.end(), ascending);
    else
        std::sort(rows.begin(), rows.end(), [&](const ListRow& a, const ListRow& b) { return ascending(b, a); });
}

} // namespace ReminderListRows
