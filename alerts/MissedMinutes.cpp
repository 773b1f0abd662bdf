// The due check's memory of time between passes: catch-up stretches and minutes seen again.
#include "alerts/MissedMinutes.h"

#include <algorithm>
#include <limits>

bool MissedMinutes::startsAfresh(qint64 minute) const {
    // Before the first pass, and after the clock went back further than rings are remembered, no
    // stretch is owed and nothing was seen.
    return !m_started || minute < m_latest - kSpanMinutes;
}

MissedMinutes::Plan MissedMinutes::plan(qint64 minute) const {
    Plan plan;
    if (startsAfresh(minute))
        return plan;
    if (minute > m_latest) {
        plan.first = std::max(m_latest + 1, minute - kSpanMinutes);
        plan.last = minute - 1;
        return plan;
    }
    // The latest minute itself is seen again only when the clock came back to it from before it;
    // passes that simply follow each other within a minute see it for the first time.
    plan.seenBefore = minute < m_latest || m_seeingAgain;
    return plan;
}

void MissedMinutes::rang(qint64 id, qint64 occurrence) {
    m_rings.insert({occurrence, id});
}

bool MissedMinutes::rangBefore(qint64 id, qint64 minute) const {
    return m_rings.count({minute, id}) != 0;
}

void MissedMinutes::passed(qint64 minute) {
    if (startsAfresh(minute)) {
        m_started = true;
        m_latest = minute;
        m_seeingAgain = false;
    } else if (minute > m_latest) {
        m_latest = minute;
        m_seeingAgain = false;
    } else if (minute < m_latest) {
        m_seeingAgain = true;
    }
    // Rings are kept for the minutes a clock set back may return to: the last kSpanMinutes up to the
    // latest minute (after a fresh start, those of the abandoned future go too).
    const qint64 oldest = m_latest - kSpanMinutes;
    m_rings.erase(m_rings.begin(), m_rings.lower_bound({oldest, std::numeric_limits<qint64>::min()}));
    m_rings.erase(m_rings.upper_bound({m_latest, std::numeric_limits<qint64>::max()}), m_rings.end());
}
