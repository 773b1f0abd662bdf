#!/usr/bin/env bash
# Synthesises the fourteen alert sounds of the application with SoX and writes them beside this script
# as 16-bit mono 44.1 kHz AIFF files. The results are kept in the source tree, so the build never needs SoX;
# run this again only to change a sound.
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"

if ! command -v sox >/dev/null 2>&1; then
    echo "make_sounds: SoX is missing; installing it" >&2
    if [ "$(id -u)" -eq 0 ]; then
        apt-get update -qq && apt-get install -y -qq sox
    else
        sudo apt-get update -qq && sudo apt-get install -y -qq sox
    fi
fi

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

format=(-r 44100 -c 1 -b 16)

# clip NAME LENGTH SYNTH-ARGS... [-- EFFECTS...]: one synthesised clip in the work folder.
clip() {
    local name="$1" length="$2"
    shift 2
    local synth=() effects=()
    while [ $# -gt 0 ] && [ "$1" != "--" ]; do
        synth+=("$1")
        shift
    done
    [ $# -gt 0 ] && shift
    effects=("$@")
    sox -q -R -n "${format[@]}" "$work/$name.wav" synth "$length" "${synth[@]}" "${effects[@]}"
}

# silence NAME LENGTH: a pause for strings of notes.
silence() {
    sox -q -R -n "${format[@]}" "$work/$1.wav" trim 0 "$2"
}

# finish SOUND CLIPS... [-- EFFECTS...]: joins the clips, applies the effects, eases the last moment out so
# that no sound stops with a click, levels the loudness and writes SOUND.aiff.
finish() {
    local sound="$1"
    shift
    local inputs=() effects=()
    while [ $# -gt 0 ] && [ "$1" != "--" ]; do
        inputs+=("$work/$1.wav")
        shift
    done
    [ $# -gt 0 ] && shift
    effects=("$@")
    sox -q -R "${inputs[@]}" "${format[@]}" "$here/$sound.aiff" "${effects[@]}" reverse fade t 0.02 reverse gain -n -4
}

# Basso: a deep, round thud.
clip basso 0.55 square 98 square mix 49 -- lowpass 380 lowpass 380 fade q 0.004 0.55 0.45
finish Basso basso

# Blow: a soft breath of air that swells and dies away.
clip blow 0.75 pinknoise -- highpass 500 lowpass 2600 fade h 0.25 0.75 0.45
finish Blow blow

# Bottle: the hollow note of breath across the mouth of a bottle.
clip bottle_tone 0.6 sine 370 sine mix 740 -- tremolo 6 12 fade h 0.06 0.6 0.4
clip bottle_air 0.6 whitenoise -- bandpass 370 60 gain -6 fade h 0.04 0.6 0.5
sox -q -R -m "$work/bottle_tone.wav" "$work/bottle_air.wav" "$work/bottle.wav"
finish Bottle bottle

# Frog: two croaks, a buzzy low note chopped by a fast wobble.
clip croak1 0.16 square 150:120 -- tremolo 32 95 lowpass 1200 fade q 0.01 0.16 0.05
clip croak2 0.22 square 140:105 -- tremolo 30 95 lowpass 1100 fade q 0.01 0.22 0.08
silence frog_gap 0.08
finish Frog croak1 frog_gap croak2

# Funk: a slap-bass note that bends down and snaps shut.
clip funk 0.42 sawtooth 196:147 sawtooth mix 98:74 -- lowpass 900 lowpass 900 fade p 0.003 0.42 0.3
finish Funk funk

# Glass: a wine glass struck with a spoon, ringing out.
clip glass 1.3 sine 1760 sine mix 4224 sine mix 2640 -- fade l 0.002 1.3 1.28 reverb 30 50 40 0
finish Glass glass

# Hero: a quick fanfare rising to a held top note.
clip hero1 0.11 triangle 523.25 -- fade q 0.005 0.11 0.03
clip hero2 0.11 triangle 659.25 -- fade q 0.005 0.11 0.03
clip hero3 0.11 triangle 783.99 -- fade q 0.005 0.11 0.03
clip hero4 0.55 triangle 1046.5 triangle mix 523.25 -- tremolo 5.5 15 fade q 0.005 0.55 0.3
finish Hero hero1 hero2 hero3 hero4 -- lowpass 3500 lowpass 3500 pad 0 0.2 reverb 20 50 30 0

# Morse: "R" (dit dah dit) keyed on a clean tone.
clip dit 0.07 sine 750 -- fade t 0.005 0.07 0.005
clip dah 0.21 sine 750 -- fade t 0.005 0.21 0.005
silence morse_gap 0.07
finish Morse dit morse_gap dah morse_gap dit

# Ping: a single bright ping with a short echo.
clip ping 0.9 sine 1318.5 sine mix 2637 -- fade l 0.002 0.9 0.88 echo 0.8 0.7 120 0.25
finish Ping ping

# Pop: a bubble bursting, a quick upward chirp.
clip pop 0.09 sine 280:1100 -- fade p 0.002 0.09 0.07
silence pop_tail 0.12
finish Pop pop pop_tail

# Purr: a low, contented rumble pulsing like a cat's purr.
clip purr_rumble 1.2 brownnoise -- lowpass 260 tremolo 24 85 fade h 0.2 1.2 0.35
clip purr_tone 1.2 sine 52 -- tremolo 24 90 gain -8 fade h 0.2 1.2 0.35
sox -q -R -m "$work/purr_rumble.wav" "$work/purr_tone.wav" "$work/purr.wav"
finish Purr purr

# Sosumi: a light two-note chime, high then low, like a plucked marimba.
clip sosumi1 0.2 pluck 1318.5 -- fade q 0.002 0.2 0.06
clip sosumi2 0.5 pluck 987.77 -- fade q 0.002 0.5 0.3
finish Sosumi sosumi1 sosumi2 -- lowpass 3500 lowpass 3500 pad 0 0.2 reverb 15 40 20 0

# Submarine: a sonar ping that sinks and echoes through deep water.
clip submarine 0.8 sine 620:420 sine mix 310:210 -- fade l 0.01 0.8 0.7 lowpass 1500 pad 0 0.6 reverb 70 40 90 0
finish Submarine submarine -- trim 0 1.4

# Tink: a tiny, high tap on metal.
clip tink 0.22 sine 3136 sine mix 4699 -- fade l 0.001 0.22 0.21
finish Tink tink

echo "make_sounds: wrote 14 sounds to $here"
