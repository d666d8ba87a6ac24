# The effects and ambiences, synthesised with sox. Each make_NAME writes NAME's sound to the file
# it is given (32-bit float WAV, 44.1 kHz, stereo); tools/make_sounds levels and encodes it.
# Sourced by tools/make_sounds. sox runs with -R, so its noise is the same on every run; layers
# that must not sound alike take their noise from different stretches (trim) of one long run.
#
# The palette follows the music: taps and menus are harp plucks and wood, story moments are
# harp figures in D, battle hits are body blows with an elemental colour on top.

F32=(-e floating-point -b 32)

syn() { local out=$1; shift; sox -R -n -r 44100 -c 2 "${F32[@]}" "$out" "$@"; }
# mix OUT (VOLUME FILE)...: sums the inputs at the given volumes (halved, for headroom: the
# clip is levelled afterwards).
mix() {
  local out=$1 args=()
  shift
  while [[ $# -gt 0 ]]; do args+=(-v "$(awk -v v="$1" 'BEGIN { print v / 2 }')" "$2"); shift 2; done
  sox -R -m "${args[@]}" "${F32[@]}" "$out"
}
# The two halves of a cross-fade, summed at full volume.
crossfade_sum() { sox -R -m -v 1 "$2" -v 1 "$3" "${F32[@]}" "$1"; }
# fx IN OUT effect...: runs sox effects over a file.
fx() { local in=$1 out=$2; shift 2; sox -R "$in" "${F32[@]}" "$out" "$@"; }
# at SECONDS IN OUT: the input, starting later.
at() { fx "$2" "$3" pad "$1" 0; }
# seq OUT IN...: the inputs one after another.
seq_() { local out=$1; shift; sox -R "$@" "${F32[@]}" "$out"; }
tmp() { mktemp --suffix=.wav -p "${work:-/tmp}"; }

# A harp-like pluck of one note (sox names notes like A4, D5) lasting $2 seconds.
pluck() { syn "$1" synth "$3" pluck "$2" gain -10 fade 0 "$3" 0.05 reverb 20 50 60; }
# Notes one after another, gap seconds apart, each ringing on: arpeggio OUT GAP RING NOTE...
arpeggio() {
  local out=$1 gap=$2 ring=$3 i=0 parts=() n t p
  shift 3
  for n in "$@"; do
    t=$(tmp); p=$(tmp)
    pluck "$t" "$n" "$ring"
    at "$(awk -v i=$i -v g="$gap" 'BEGIN { print i * g }')" "$t" "$p"
    parts+=(1 "$p")
    i=$((i + 1))
  done
  if [[ ${#parts[@]} -eq 2 ]]; then cp "${parts[1]}" "$out"; else mix "$out" "${parts[@]}"; fi
}
# Coloured noise: noise OUT SECONDS COLOUR [@OFFSET] effect...; the offset takes the noise from
# later in sox's fixed run, so layers differ.
noise() {
  local out=$1 len=$2 colour=$3 offset=0
  shift 3
  if [[ ${1:-} == @* ]]; then offset=${1#@}; shift; fi
  syn "$out" synth "$(awk -v l="$len" -v o="$offset" 'BEGIN { print l + o }')" "$colour" trim "$offset" "$@"
}
# A struck metal: inharmonic partials with a fast decay: metal OUT BASE_HZ SECONDS
metal() {
  syn "$1" synth "$3" sine "$2" sine "$(awk -v f="$2" 'BEGIN { print f * 2.76 }')" \
    sine "$(awk -v f="$2" 'BEGIN { print f * 5.40 }')" remix 1,2,3 1,2,3 gain -12 fade p 0.002 "$3" "$3" \
    highpass 300 reverb 15 40 50
}
# A body blow: a falling low sine under a dull thump of noise.
thump() {
  local a b
  a=$(tmp); b=$(tmp)
  syn "$a" synth "$2" sine "$3:40" fade 0 "$2" "$2"
  noise "$b" 0.06 brownnoise lowpass 600 fade 0 0.06 0.05
  mix "$1" 1 "$a" 0.7 "$b"
}
# A swish of air, rising or falling: a band of noise carried by a sweeping tone.
# swish OUT SECONDS FROM_HZ TO_HZ
swish() {
  local half
  half=$(awk -v d="$2" 'BEGIN { print d * 0.5 }')
  syn "$1" synth "$2" pinknoise lowpass 700 gain -6 synth "$2" sine amod "$3-$4" fade h "$half" "$2" "$half"
}
# A gull: a falling cry with a rough flutter.
gull() {
  local a
  a=$(tmp)
  syn "$a" synth "$2" sawtooth "$3:$(awk -v f="$3" 'BEGIN { print f * 0.62 }')" tremolo 28 60 gain -10 \
    lowpass 3200 highpass 700 fade p 0.03 "$2" 0.15
  fx "$a" "$1" reverb 40 50 80 gain -3
}

# --- taps and menus ---------------------------------------------------------------------------
make_sfx_tap() { local a b; a=$(tmp); b=$(tmp); pluck "$a" A5 0.18; noise "$b" 0.015 whitenoise highpass 3000 fade 0 0.015 0.012; mix "$1" 1 "$a" 0.4 "$b"; }
make_sfx_confirm() { arpeggio "$1" 0.07 0.45 D5 A5; }
make_sfx_cancel() { arpeggio "$1" 0.07 0.35 A4 D4; }
make_sfx_tab() { local a; a=$(tmp); pluck "$a" E5 0.2; fx "$a" "$1" lowpass 2500; }
make_sfx_slide_in() { local a b; a=$(tmp); b=$(tmp); swish "$a" 0.28 600 2400; pluck "$b" D6 0.2; at 0.2 "$b" "${b}w.wav"; mix "$1" 1 "$a" 0.25 "${b}w.wav"; }
make_sfx_slide_out() { swish "$1" 0.26 2400 500; }
make_sfx_invalid() { local a; a=$(tmp); syn "$a" synth 0.09 square 110 lowpass 700 fade 0 0.09 0.03; seq_ "$1" "$a" "$a"; }
make_sfx_checkbox() { local a b; a=$(tmp); b=$(tmp); syn "$a" synth 0.03 sine 2400 fade 0 0.03 0.025; noise "$b" 0.01 whitenoise highpass 4000; mix "$1" 1 "$a" 0.5 "$b"; }

# --- story --------------------------------------------------------------------------------------
make_sfx_quest_accepted() { arpeggio "$1" 0.11 0.9 D5 F#5 A5; }
make_sfx_quest_completed() {
  local a b; a=$(tmp); b=$(tmp)
  arpeggio "$a" 0.1 1.2 D5 F#5 A5 D6
  metal "$b" 1175 1.4; at 0.3 "$b" "${b}w.wav"
  mix "$1" 1 "$a" 0.25 "${b}w.wav"
}
paper() { noise "$1" 0.07 whitenoise sinc 1800-6000 fade p 0.005 0.07 0.05; }
make_sfx_card_added() { local a b; a=$(tmp); b=$(tmp); paper "$a"; arpeggio "$b" 0.06 0.3 A4 E5; at 0.05 "$b" "${b}w.wav"; mix "$1" 0.8 "$a" 1 "${b}w.wav"; }
make_sfx_card_removed() { local a b; a=$(tmp); b=$(tmp); paper "$a"; arpeggio "$b" 0.06 0.3 E5 A4; at 0.05 "$b" "${b}w.wav"; mix "$1" 0.8 "$a" 0.8 "${b}w.wav"; }
make_sfx_equipment_added() { local a b; a=$(tmp); b=$(tmp); metal "$a" 880 0.5; metal "$b" 1320 0.6; at 0.08 "$b" "${b}w.wav"; mix "$1" 1 "$a" 1 "${b}w.wav"; }
make_sfx_equipment_removed() { local a b; a=$(tmp); b=$(tmp); metal "$a" 1100 0.4; metal "$b" 740 0.5; at 0.08 "$b" "${b}w.wav"; mix "$1" 1 "$a" 1 "${b}w.wav"; }
make_sfx_key_item_added() {
  local a b c; a=$(tmp); b=$(tmp); c=$(tmp)
  metal "$a" 2200 0.25; metal "$b" 2600 0.25; metal "$c" 3100 0.4
  at 0.06 "$b" "${b}w.wav"; at 0.13 "$c" "${c}w.wav"
  mix "$1" 1 "$a" 1 "${b}w.wav" 1 "${c}w.wav"
}
make_sfx_key_item_removed() { local a b; a=$(tmp); b=$(tmp); metal "$a" 2400 0.2; metal "$b" 1700 0.35; at 0.08 "$b" "${b}w.wav"; mix "$1" 1 "$a" 1 "${b}w.wav"; }
make_sfx_ally_joined() {
  local a b; a=$(tmp); b=$(tmp)
  arpeggio "$a" 0.02 1.0 D4 A4; arpeggio "$b" 0.02 1.2 F#4 D5; at 0.22 "$b" "${b}w.wav"
  mix "$1" 1 "$a" 1 "${b}w.wav"
}
make_sfx_ally_left() { arpeggio "$1" 0.16 0.8 D5 A4 F#4; }
coin() { metal "$1" "$2" 0.35; }
make_sfx_gold_gained() {
  local a b c; a=$(tmp); b=$(tmp); c=$(tmp)
  coin "$a" 2900; coin "$b" 3400; coin "$c" 3150
  at 0.07 "$b" "${b}w.wav"; at 0.15 "$c" "${c}w.wav"
  mix "$1" 1 "$a" 1 "${b}w.wav" 1 "${c}w.wav"
}
make_sfx_gold_spent() {
  local a b c; a=$(tmp); b=$(tmp); c=$(tmp)
  coin "$a" 2500; coin "$b" 2100; noise "$c" 0.08 brownnoise lowpass 500 fade 0 0.08 0.07
  at 0.09 "$b" "${b}w.wav"; at 0.16 "$c" "${c}w.wav"
  mix "$1" 1 "$a" 1 "${b}w.wav" 0.8 "${c}w.wav"
}
make_sfx_might_up() { local a b; a=$(tmp); b=$(tmp); thump "$a" 0.3 140; arpeggio "$b" 0.08 0.6 A3 D4 A4; mix "$1" 0.9 "$a" 1 "$b"; }
make_sfx_arcane_up() {
  local a
  a=$(tmp)
  syn "$a" synth 1.1 sine 587 sine 880 sine 1175 remix 1,2,3 1,2,3 gain -12 tremolo 7 40 fade q 0.25 1.1 0.6
  fx "$a" "$1" reverb 50 50 100
}
make_sfx_ruse_up() { arpeggio "$1" 0.055 0.3 E5 G5 B5 E6; }
make_sfx_test_passed() { local a b; a=$(tmp); b=$(tmp); arpeggio "$a" 0.1 0.8 D5 F#5 A5; metal "$b" 1760 0.9; at 0.2 "$b" "${b}w.wav"; mix "$1" 1 "$a" 0.2 "${b}w.wav"; }
make_sfx_test_failed() { local a; a=$(tmp); arpeggio "$a" 0.14 0.6 A4 F4 D4; fx "$a" "$1" lowpass 1800; }

# --- battle -------------------------------------------------------------------------------------
make_sfx_card_played() { local a b; a=$(tmp); b=$(tmp); paper "$a"; thump "$b" 0.12 160; mix "$1" 1 "$a" 0.9 "$b"; }
make_sfx_card_failed() {
  local a b; a=$(tmp); b=$(tmp)
  syn "$a" synth 0.4 sawtooth 220:70 lowpass 900 tremolo 18 70 fade 0 0.4 0.25
  noise "$b" 0.35 pinknoise sinc 300-2000 fade 0 0.35 0.3
  mix "$1" 1 "$a" 0.5 "$b"
}
make_sfx_hit_physical() { local a b; a=$(tmp); b=$(tmp); thump "$a" 0.22 150; noise "$b" 0.05 whitenoise lowpass 2500 fade 0 0.05 0.045; mix "$1" 1 "$a" 0.5 "$b"; }
make_sfx_hit_fire() {
  local a b; a=$(tmp); b=$(tmp)
  noise "$a" 0.6 pinknoise sinc 200-4000 tremolo 40 90 fade p 0.02 0.6 0.45
  swish "$b" 0.35 300 1800
  mix "$1" 1 "$a" 0.8 "$b"
}
make_sfx_hit_ice() {
  local a b c; a=$(tmp); b=$(tmp); c=$(tmp)
  metal "$a" 1900 0.5; metal "$b" 2750 0.4; noise "$c" 0.25 whitenoise highpass 5000 fade 0 0.25 0.22
  at 0.03 "$b" "${b}w.wav"
  mix "$1" 1 "$a" 1 "${b}w.wav" 0.5 "$c"
}
make_sfx_hit_poison() {
  local parts=() t p i f
  for i in 0 1 2 3 4; do
    t=$(tmp); p=$(tmp)
    f=$((260 + i * 70))
    syn "$t" synth 0.07 sine "$f:$((f * 3))" fade p 0.005 0.07 0.03
    at "$(awk -v i=$i 'BEGIN { print i * 0.075 + (i % 2) * 0.02 }')" "$t" "$p"
    parts+=(1 "$p")
  done
  t=$(tmp); noise "$t" 0.5 pinknoise highpass 2500 fade 0 0.5 0.4
  mix "$1" "${parts[@]}" 0.3 "$t"
}
make_sfx_hit_earth() {
  local a b; a=$(tmp); b=$(tmp)
  thump "$a" 0.35 90
  noise "$b" 0.8 brownnoise lowpass 300 fade p 0.01 0.8 0.7
  mix "$1" 1 "$a" 1 "$b"
}
make_sfx_miss() { swish "$1" 0.3 900 3500; }
make_sfx_card_deal() { paper "$1"; }
make_sfx_spinner_start() {
  local a b; a=$(tmp); b=$(tmp)
  syn "$a" synth 0.6 square 30:70 lowpass 3000 highpass 400 fade q 0.05 0.6 0.3
  swish "$b" 0.6 400 2000
  mix "$1" 0.6 "$a" 0.8 "$b"
}
woodblock() { syn "$1" synth 0.08 sine "$2" sine "$(awk -v f="$2" 'BEGIN { print f * 2.3 }')" remix 1,2 1,2 fade p 0.001 0.08 0.075; }
make_sfx_spinner_stop() { local a b; a=$(tmp); b=$(tmp); woodblock "$a" 720; pluck "$b" D5 0.3; mix "$1" 1 "$a" 0.5 "$b"; }
make_sfx_spinner_tick() { woodblock "$1" 1400; }
make_sfx_card_reveal() { local a b; a=$(tmp); b=$(tmp); paper "$a"; seq_ "$b" "$a" "$a"; fx "$b" "$1" reverb 20; }
make_sfx_power_unlock() { arpeggio "$1" 0.06 0.9 D5 E5 F#5 A5 B5 D6; }
make_sfx_power_enter() {
  local a b c; a=$(tmp); b=$(tmp); c=$(tmp)
  thump "$a" 0.6 80
  swish "$b" 0.7 300 3000
  arpeggio "$c" 0.015 1.2 D4 A4 D5 F#5; at 0.45 "$c" "${c}w.wav"
  mix "$1" 1 "$a" 0.7 "$b" 0.8 "${c}w.wav"
}
make_sfx_battle_escaped() {
  local a b c; a=$(tmp); b=$(tmp); c=$(tmp)
  swish "$a" 0.4 2500 500
  thump "$b" 0.1 180
  at 0.35 "$b" "${b}1.wav"; at 0.55 "$b" "${b}2.wav"; at 0.75 "$b" "${b}3.wav"
  mix "$1" 1 "$a" 0.6 "${b}1.wav" 0.5 "${b}2.wav" 0.4 "${b}3.wav"
}
make_sfx_critical() {
  local a b c; a=$(tmp); b=$(tmp); c=$(tmp)
  thump "$a" 0.3 180; metal "$b" 1400 0.7; noise "$c" 0.06 whitenoise lowpass 4000 fade 0 0.06 0.05
  mix "$1" 1 "$a" 0.6 "$b" 0.6 "$c"
}
make_sfx_heal() {
  local a
  a=$(tmp)
  syn "$a" synth 1.0 sine 880:1320 sine 1320:1760 remix 1,2 1,2 gain -10 tremolo 9 50 fade q 0.2 1.0 0.5
  fx "$a" "$1" reverb 40 50 90
}

# --- places -------------------------------------------------------------------------------------
make_sfx_door() {
  local a b; a=$(tmp); b=$(tmp)
  syn "$a" synth 0.7 sawtooth 70:95 tremolo 23 80 sinc 300-2000 fade q 0.1 0.7 0.2
  thump "$b" 0.25 110; at 0.68 "$b" "${b}w.wav"
  mix "$1" 0.7 "$a" 1 "${b}w.wav"
}
bell() {
  local f=$1 out=$2 len=$3
  syn "$out" synth "$len" sine "$(awk -v f="$f" 'BEGIN { print f * 0.5 }')" sine "$f" \
    sine "$(awk -v f="$f" 'BEGIN { print f * 1.19 }')" sine "$(awk -v f="$f" 'BEGIN { print f * 1.5 }')" \
    sine "$(awk -v f="$f" 'BEGIN { print f * 2.0 }')" sine "$(awk -v f="$f" 'BEGIN { print f * 2.61 }')" \
    remix 1v0.3,2v0.5,3v0.25,4v0.17,5v0.2,6v0.1 1v0.3,2v0.5,3v0.25,4v0.17,5v0.2,6v0.1 gain -6 \
    fade p 0.003 "$len" "$(awk -v l="$len" 'BEGIN { print l - 0.01 }')" reverb 50 50 100
}
make_sfx_bell() { bell 330 "$1" 4.5; }
# A wave that gathers, breaks and runs back out.
wave() {
  local a
  a=$(tmp)
  noise "$a" "$2" pinknoise "@$3"
  fx "$a" "$1" lowpass 1400 fade q "$(awk -v d="$2" 'BEGIN { print d * 0.35 }')" "$2" "$(awk -v d="$2" 'BEGIN { print d * 0.6 }')"
}
make_sfx_waves() { wave "$1" 5 1; }

# --- ambiences: loops whose end runs into their start ----------------------------------------
# loop_bed OUT SECONDS: the bed is made SECONDS + 4 long by bed_NAME; its last 4 seconds are
# cross-faded over its first 4, so the loop joins without a seam.
loop_bed() {
  local out=$1 len=$2 maker=$3 x=4 long head tail body mixed
  long=$(tmp); head=$(tmp); tail=$(tmp); body=$(tmp); mixed=$(tmp)
  "$maker" "$long" "$(awk -v l="$len" -v x=$x 'BEGIN { print l + x }')"
  fx "$long" "$head" trim 0 $x fade q $x
  fx "$long" "$tail" trim "$len" $x fade q 0 $x $x
  fx "$long" "$body" trim $x "$(awk -v l="$len" -v x=$x 'BEGIN { print l - x }')"
  crossfade_sum "$mixed" "$head" "$tail"
  seq_ "$out" "$mixed" "$body"
}
# events OUT BED (SECONDS VOLUME FILE)...: one-off sounds laid over a bed at their times.
events() {
  local out=$1 bed=$2 args=() p
  shift 2
  args=(1 "$bed")
  while [[ $# -gt 0 ]]; do p=$(tmp); at "$1" "$3" "$p"; args+=("$2" "$p"); shift 3; done
  mix "$out" "${args[@]}"
  # The mix may run past the bed when an event rings on; keep the bed's length.
  fx "$out" "$out.t.wav" trim 0 "$(sox --i -D "$bed")"
  mv "$out.t.wav" "$out"
}
sea_bed() {  # gentle lapping water under a slow swell
  local a b
  a=$(tmp); b=$(tmp)
  noise "$a" "$2" brownnoise @3 lowpass 500 tremolo 0.17 55
  noise "$b" "$2" pinknoise @17 sinc 300-1500 tremolo 0.11 70 gain -9
  mix "$1" 1 "$a" 1 "$b"
}
surf_bed() {  # open sea: long waves on a beach
  local a b
  a=$(tmp); b=$(tmp)
  noise "$a" "$2" pinknoise @29 lowpass 1200 tremolo 0.083 85
  noise "$b" "$2" brownnoise @41 lowpass 300 tremolo 0.061 50
  mix "$1" 1 "$a" 0.8 "$b"
}
wind_bed() {  # wind over rock: two bands of noise breathing at their own pace, a faint whistle
  local a b c
  a=$(tmp); b=$(tmp); c=$(tmp)
  noise "$a" "$2" pinknoise @53 bandpass 420 300h tremolo 0.07 75
  noise "$b" "$2" pinknoise @67 bandpass 1100 500h tremolo 0.113 80 gain -4
  syn "$c" synth "$2" sine 760 tremolo 0.05 100 gain -34
  mix "$1" 1 "$a" 1 "$b" 1 "$c"
}
creak() { syn "$1" synth 0.5 sawtooth "$2:$(awk -v f="$2" 'BEGIN { print f * 1.3 }')" tremolo 31 85 sinc 250-1800 fade q 0.08 0.5 0.2; }
make_ambience_harbour() {
  local bed g1 g2 g3 b c1 c2
  bed=$(tmp); g1=$(tmp); g2=$(tmp); g3=$(tmp); b=$(tmp); c1=$(tmp); c2=$(tmp)
  loop_bed "$bed" 48 sea_bed
  gull "$g1" 0.45 2100; gull "$g2" 0.35 2400; gull "$g3" 0.5 1900
  bell 262 "$b" 4.0; creak "$c1" 80; creak "$c2" 95
  events "$1" "$bed" 3.0 0.5 "$g1" 3.6 0.4 "$g2" 11.5 0.3 "$c1" 17.0 0.4 "$b" 25.5 0.45 "$g3" \
    26.2 0.35 "$g1" 33.0 0.3 "$c2" 39.5 0.35 "$g2"
}
make_ambience_coast() {
  local bed g1 g2
  bed=$(tmp); g1=$(tmp); g2=$(tmp)
  loop_bed "$bed" 60 surf_bed
  gull "$g1" 0.5 1800; gull "$g2" 0.4 2200
  events "$1" "$bed" 8.0 0.25 "$g1" 8.7 0.2 "$g2" 31.0 0.22 "$g2" 46.0 0.25 "$g1"
}
make_ambience_wind() { loop_bed "$1" 50 wind_bed; }
