#!/usr/bin/env bash
# Black-box measurement of the real executable waking from a day asleep: ROWS realistic reminders, of which about
# one in nine rings in the catch-up, and the CPU time that the interface thread spends on it (the pass, its alerts
# and the alert window's first drawing). The wall clock is moved a day on under libfaketime; the application runs
# on a private X display (Xvfb) with an XEmbed tray (trayer), in a temporary home, with no audio device.
#
#   bench/catchup_cpu.sh [ROWS] [PREFERENCE=VALUE ...]    default: 100000; build first (cmake --build build)
#
# The preferences given are written before the defaults below, so they count: e.g. Sound=True, or Launch=True (which
# hands every web address that rings to the desktop, starting a program for each where one is installed).
set -euo pipefail
repo="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
rows="${1:-100000}"
shift || true
exe="$repo/build/bin/quillbrooke-omvira"
faketime=""
for library in /usr/lib/*/faketime/libfaketime.so.1 /usr/lib/faketime/libfaketime.so.1; do
    [ -f "$library" ] && faketime="$library" && break
done
for tool in Xvfb trayer; do
    command -v "$tool" >/dev/null || { echo "needs $tool (apt-get install xvfb trayer)"; exit 1; }
done
[ -n "$faketime" ] || { echo "needs libfaketime (apt-get install libfaketime)"; exit 1; }

home="$(mktemp -d)"
folder="$home/.config/Quillbrooke"
mkdir -p "$folder"
"$repo/build/bench/bench_idle" --make-db "$folder/Quillbrooke Omvira.db" "$rows"
sync # the new file's writing back would otherwise fall into the measurement
{
    for pref in "$@"; do printf '%s\n' "$pref"; done # the first line of a key counts
    printf 'ShowOnStart=False\nAlertOnStart=False\nShowNotes=True\nSound=False\nSoundName=Tink\nVolume=50\n'
    printf 'Speak=False\nLaunch=False\n'
} >"$folder/quillbrooke-omvira.prefs"

# The reminders' dates lie in 2030 to 2035; the day asleep ends on 14 April 2032 at 14:59 local time.
clock="$home/faketime"
set_clock() { # local date and time -> offset from now
    printf '%+d\n' $(($(date -d "$1" +%s) - $(date +%s))) >"$clock.new" && mv "$clock.new" "$clock"
}
set_clock "2032-04-13 14:58:45"

# shellcheck source=bench/private_desktop.sh
source "$repo/bench/private_desktop.sh"
start_private_desktop
HOME="$home" XDG_CONFIG_HOME="$home/.config" XDG_RUNTIME_DIR="$home" DISPLAY="$display" QT_QPA_PLATFORM=xcb \
    LD_PRELOAD="$faketime" FAKETIME_TIMESTAMP_FILE="$clock" FAKETIME_NO_CACHE=1 FAKETIME_DONT_FAKE_MONOTONIC=1 \
    "$exe" >"$home/output.txt" 2>&1 &
app=$!
trap 'kill $app $tray $xvfb 2>/dev/null; rm -rf "$home"' EXIT

thread_cpu_ns() { # the interface thread's CPU time (the main thread's ID is the process ID)
    local run rest
    read -r run rest <"/proc/$app/task/$app/schedstat" && echo "$run"
}
sleep 20 # start-up, the first passes and their minute over
before=$(thread_cpu_ns)
sleep 10
idle=$(($(thread_cpu_ns) - before))
before=$(thread_cpu_ns)
set_clock "2032-04-14 14:59:00"
sleep 10 # the next pass catches up, the alert window is drawn
after=$(thread_cpu_ns)
awk -v rows="$rows" -v ns=$((after - before - idle)) -v prefs="$*" 'BEGIN {
    printf "%d reminders, woken after 24 hours%s: the interface thread spent %.1f ms CPU on the catch-up\n",
        rows, prefs == "" ? "" : " (" prefs ")", ns / 1e6 }'
