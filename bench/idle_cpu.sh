#!/usr/bin/env bash
# Black-box measurement of the real executable idling with its window hidden: CPU time of all its threads
# (/proc/PID/task/*/schedstat) over SECONDS, and its resident memory, with ROWS realistic reminders of which
# none falls due. Runs on a private X display (Xvfb) with an XEmbed tray (trayer), in a temporary home.
#
#   bench/idle_cpu.sh [ROWS] [SECONDS]      defaults: 100000 60; build first (cmake --build build)
set -euo pipefail
repo="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
rows="${1:-100000}"
seconds="${2:-60}"
exe="$repo/build/bin/quillbrooke-omvira"
for tool in Xvfb trayer; do
    command -v "$tool" >/dev/null || { echo "needs $tool (apt-get install xvfb trayer)"; exit 1; }
done

home="$(mktemp -d)"
folder="$home/.config/Quillbrooke"
mkdir -p "$folder"
"$repo/build/bench/bench_idle" --make-db "$folder/Quillbrooke Omvira.db" "$rows"
printf 'ShowOnStart=False\nAlertOnStart=True\nSound=False\n' >"$folder/quillbrooke-omvira.prefs"

# shellcheck source=bench/private_desktop.sh
source "$repo/bench/private_desktop.sh"
start_private_desktop
HOME="$home" XDG_CONFIG_HOME="$home/.config" XDG_RUNTIME_DIR="$home" DISPLAY="$display" QT_QPA_PLATFORM=xcb \
    "$exe" >"$home/output.txt" 2>&1 &
app=$!
trap 'kill $app $tray $xvfb 2>/dev/null; rm -rf "$home"' EXIT

cpu_ns() {
    local total=0 run rest
    for stat in /proc/"$app"/task/*/schedstat; do
        read -r run rest <"$stat" && total=$((total + run))
    done
    echo "$total"
}
sleep 15 # start-up and the first passes
before=$(cpu_ns)
sleep "$seconds"
after=$(cpu_ns)
rss=$(awk '/VmRSS/ {print $2}' /proc/"$app"/status)
awk -v rows="$rows" -v s="$seconds" -v ns=$((after - before)) -v rss="$rss" 'BEGIN {
    printf "%d reminders, %d s idle: CPU %.1f ms (%.2f ms per five seconds), resident %.1f MB\n",
        rows, s, ns / 1e6, ns / 1e6 / (s / 5), rss / 1024 }'
