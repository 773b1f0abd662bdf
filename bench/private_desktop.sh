# Sourced by the benchmark scripts: a private X display with an XEmbed tray, for the real executable.
# Sets display, xvfb and tray (the two process IDs to stop afterwards).
start_private_desktop() {
    display=":$((90 + RANDOM % 100))"
    Xvfb "$display" -screen 0 1280x800x24 >/dev/null 2>&1 &
    xvfb=$!
    sleep 1
    DISPLAY="$display" trayer >/dev/null 2>&1 &
    tray=$!
    sleep 1
}
