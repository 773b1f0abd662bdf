#!/usr/bin/env bash
# The window-texts check at the font a desktop names in GTK's settings, the way GNOME, Xfce, Cinnamon and MATE
# hand their font to a Qt application: through the gtk3 platform theme, on a private X display.
# Usage: desktop_font.sh <tst_windowtexts binary> "<family> <points>"
set -euo pipefail
binary="$1"
font="$2"
home="$(mktemp -d)"
trap 'rm -rf "$home"' EXIT
mkdir -p "$home/.config/gtk-3.0" "$home/runtime"
chmod 700 "$home/runtime"
printf '[Settings]\ngtk-font-name=%s\n' "$font" >"$home/.config/gtk-3.0/settings.ini"
exec env -i PATH="$PATH" HOME="$home" XDG_CONFIG_HOME="$home/.config" XDG_RUNTIME_DIR="$home/runtime" \
    LANG=C.UTF-8 TZ=Europe/London QT_QPA_PLATFORM=xcb QT_QPA_PLATFORMTHEME=gtk3 OMVIRA_DESKTOP_FONT="$font" \
    xvfb-run -a -s "-screen 0 1280x1024x24" "$binary" --gtest_filter='WindowTextsTest.*'
