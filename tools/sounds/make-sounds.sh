#!/usr/bin/env bash
# Makes the game's eight sound effects with sox and lame and writes them to assets/sounds/.
#
#   tools/sounds/make-sounds.sh [output-folder]
#
# Every sound is synthesised from scratch (no recordings), so the files can be rebuilt on any
# Debian machine with the packages sox, libsox-fmt-mp3 and lame. sox runs with -R, which seeds its
# noise and dither generators the same way every time: running the script again gives the same files.
#
# Loudness: each sound is first peak-normalised (norm -3), then given the gain that brings its RMS
# level to one common target, so that they sound about equally loud; a sound whose peak would pass
# the ceiling gets less gain instead. The script prints the duration and levels of every file.
set -euo pipefail

script_dir="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
out_dir="${1:-$script_dir/../../assets/sounds}"
mkdir -p "$out_dir"
out_dir="$(cd "$out_dir" && pwd)"

for tool in sox lame; do
  command -v "$tool" >/dev/null || { echo "make-sounds: $tool is missing (apt-get install sox lame)" >&2; exit 1; }
done

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

readonly RATE=44100
readonly TARGET_RMS_DB=-18   # common loudness of every sound
readonly PEAK_CEILING_DB=-1  # never louder than this at the peak
readonly BITRATE=96          # kbit/s, constant, mono

calc() {  # calc <expression>: arithmetic on decimals (min(a, b) allowed), printed with 4 decimals
  awk "function min(a, b) { return a < b ? a : b } BEGIN { printf \"%.4f\", $1 }"
}

# sox with the fixed random seed, quiet, always 44.1 kHz mono 16-bit.
sx() { sox -R -V1 "$@"; }
gen() {  # gen <out.wav> <sox effects...>: synthesise from nothing
  local out="$1"; shift
  sx -n -r "$RATE" -c 1 -b 16 "$out" "$@"
}

# --- the sounds ---------------------------------------------------------------------------

# A plucked note with a little octave shimmer: the building block of the two tunes.
note() {  # note <out.wav> <frequency Hz> <seconds> [start offset seconds]
  local out="$1" freq="$2" len="$3" start="${4:-0}"
  gen "$work/pluck.wav" synth "$len" pluck "$freq" synth "$len" sine mix "$(calc "$freq * 2")" \
    vol 0.6 lowpass 6000 fade q 0.004 "$len" "$(calc "$len * 0.7")"
  sx "$work/pluck.wav" "$out" pad "$start"
}

make_vitoria() {  # cheerful rising phrase ending on a held major chord, ~1.5 s
  note "$work/v1.wav" 523.25 0.30 0.00   # C5
  note "$work/v2.wav" 659.25 0.30 0.13   # E5
  note "$work/v3.wav" 783.99 0.30 0.26   # G5
  note "$work/v4.wav" 1046.50 1.11 0.39  # C6, held
  note "$work/v5.wav" 783.99 1.11 0.39   # G5 under it
  note "$work/v6.wav" 659.25 1.11 0.39   # E5 under it
  sx -m "$work"/v[1-6].wav "$1" trim 0 1.5 fade q 0 1.5 0.4
}

make_borracha() {  # an eraser rubbing on paper: soft band of noise in three strokes, ~0.35 s
  gen "$1" synth 0.35 pinknoise band 1600 1400 lowpass 4500 tremolo 8.5 85 fade q 0.03 0.35 0.08
}

make_botao() {  # a soft paper click: a short damped knock with a breath of noise, ~0.08 s
  gen "$work/knock.wav" synth 0.08 sine 700 synth 0.08 sine mix 1400 vol 0.5 fade q 0.002 0.08 0.075
  gen "$work/tick.wav" synth 0.02 pinknoise lowpass 3000 fade q 0.001 0.02 0.018 pad 0 0.06
  sx -m "$work/knock.wav" "$work/tick.wav" "$1" lowpass 5000
}

make_page_flip() {  # a page being turned: filtered noise swelling and falling away, ~0.6 s
  gen "$work/swish.wav" synth 0.6 pinknoise highpass 400 lowpass 5000 fade h 0.28 0.6 0.3
  gen "$work/flap.wav" synth 0.06 brownnoise lowpass 1200 fade q 0.002 0.06 0.05 pad 0.46 0.08
  sx -m "$work/swish.wav" "$work/flap.wav" "$1" trim 0 0.6
}

make_rabisco() {  # a pencil scribble: bright scratchy noise in quick strokes, ~0.3 s
  gen "$1" synth 0.3 whitenoise highpass 2200 band 4200 2000 tremolo 22 90 fade q 0.015 0.3 0.06
}

make_dica() {  # a gentle bright chime for a hint, ~0.5 s
  gen "$1" synth 0.5 sine 1318.51 synth 0.5 sine mix 1975.53 synth 0.5 sine mix 2637.02 \
    vol 0.7 tremolo 6 20 fade q 0.003 0.5 0.47
}

make_erro() {  # a short, low and soft buzz for a refused entry, ~0.3 s
  gen "$1" synth 0.3 sawtooth 150 synth 0.3 sine mix 150 lowpass 700 lowpass 900 tremolo 24 35 \
    fade q 0.02 0.3 0.12
}

make_menu() {  # a soft two-note menu tone (G5 then C6), ~0.3 s
  gen "$work/m1.wav" synth 0.14 sine 783.99 synth 0.14 sine mix 1567.98 vol 0.5 fade q 0.005 0.14 0.06
  gen "$work/m2.wav" synth 0.16 sine 1046.50 synth 0.16 sine mix 2093.00 vol 0.5 fade q 0.005 0.16 0.12
  sx "$work/m1.wav" "$work/m2.wav" "$1"
}

# --- levels and encoding ------------------------------------------------------------------

stat_db() {  # stat_db <file.wav> <"RMS lev dB"|"Pk lev dB">
  sox "$1" -n stats 2>&1 | awk -v key="$2" 'index($0, key) == 1 { print $NF }'
}

level() {  # level <in.wav> <out.wav>: peak-normalise, then bring RMS to the common target
  sx "$1" "$work/norm.wav" norm -3
  local rms peak gain
  rms="$(stat_db "$work/norm.wav" "RMS lev dB")"
  peak="$(stat_db "$work/norm.wav" "Pk lev dB")"
  gain="$(calc "min($TARGET_RMS_DB - ($rms), $PEAK_CEILING_DB - ($peak))")"
  sx "$work/norm.wav" "$2" gain "$gain"
}

encode() {  # encode <in.wav> <out.mp3>
  lame --quiet --noreplaygain -m m -b "$BITRATE" --resample 44.1 "$1" "$2"
}

names=(vitoria borracha botao page_flip01 rabisco01 dica erro menu)
makers=(make_vitoria make_borracha make_botao make_page_flip make_rabisco make_dica make_erro make_menu)

for i in "${!names[@]}"; do
  name="${names[$i]}"
  "${makers[$i]}" "$work/$name.raw.wav"
  level "$work/$name.raw.wav" "$work/$name.wav"
  encode "$work/$name.wav" "$out_dir/$name.mp3"
  # The MP3's frames run a little longer than the sound: the encoder's delay and padding, which
  # the LAME header tells gapless decoders (SDL_mixer's among them) to drop.
  printf '%-12s %5.3f s (MP3 frames %5.3f s)  peak %6s dB  RMS %6s dB  %6d bytes\n' "$name" \
    "$(sox --i -D "$work/$name.wav")" "$(sox --i -D "$out_dir/$name.mp3")" \
    "$(stat_db "$work/$name.wav" "Pk lev dB")" "$(stat_db "$work/$name.wav" "RMS lev dB")" \
    "$(stat -c %s "$out_dir/$name.mp3")"
done
