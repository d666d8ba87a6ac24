# Loudness: every clip of a kind is brought to one level, its peak kept below full scale.
# Sourced by tools/make_sounds.

MUSIC_RMS=-20     # dBFS over the whole loop
STING_RMS=-18
AMBIENCE_RMS=-27  # beneath the music
EFFECT_RMS=-15    # dBFS of the loudest 50 ms: short and long effects sound alike
PEAK_LIMIT=-1     # dBFS

stat_of() {  # FILE FIELD -> the value of one line of sox's stats ("RMS lev dB", "Pk lev dB", ...)
  sox "$1" -n stats 2>&1 | awk -v f="$2" 'index($0, f) == 1 { print $(NF) }' | head -1
}

apply_level() {  # FILE LEVEL_DB MEASURED_DB
  local file=$1 target=$2 measured=$3 peak gain
  peak=$(stat_of "$file" "Pk lev dB")
  gain=$(awk -v t="$target" -v m="$measured" -v p="$peak" -v l=$PEAK_LIMIT \
    'BEGIN { g = t - m; if (p + g > l) g = l - p; printf "%.3f", g }')
  sox -R "$file" -e floating-point -b 32 "$file.tmp.wav" gain "$gain"
  mv "$file.tmp.wav" "$file"
}

normalise() { apply_level "$1" "$2" "$(stat_of "$1" "RMS lev dB")"; }
# Effects are first brought near the target, then their sharpest peaks squeezed (2:1 above
# -12 dBFS), so a hit with a hard attack is not left quieter than a soft chime by the peak limit.
normalise_effect() {
  apply_level "$1" "$EFFECT_RMS" "$(loudest_50ms "$1")"
  sox -R "$1" -e floating-point -b 32 "$1.tmp.wav" compand 0.001,0.08 -90,-90,-12,-12,0,-6 0 -90 0.001
  mv "$1.tmp.wav" "$1"
  apply_level "$1" "$EFFECT_RMS" "$(loudest_50ms "$1")"
}

# dBFS of the loudest 50 ms of a file (both channels, 10 ms steps). sox's own "RMS Pk" misreads
# clips shorter than a few windows.
loudest_50ms() {
  sox -R -D "$1" -t raw -e signed -b 16 -c 1 -r 44100 - 2>/dev/null | python3 -c '
import math, struct, sys
data = sys.stdin.buffer.read()
x = struct.unpack("<%dh" % (len(data) // 2), data)
win, hop, best = 2205, 441, 0.0
for start in range(0, max(1, len(x) - win + 1), hop):
    part = x[start:start + win]
    best = max(best, sum(v * v for v in part) / len(part))
print("%.2f" % (10 * math.log10(best / 32768.0 ** 2) if best > 0 else -120))'
}

# One line per clip: length, peak, RMS, loudest 50 ms and, for loops, the step from the last
# sample back to the first beside the largest step among the 32 samples on either side of the
# join: a click shows as a join far above its neighbours.
report() {
  local ogg=$1 kind=$2 wav
  wav=$(mktemp --suffix=.wav)
  oggdec -Q -o "$wav" "$ogg"
  local len pk rms rmspk join
  len=$(sox --i -D "$wav")
  pk=$(stat_of "$wav" "Pk lev dB")
  rms=$(stat_of "$wav" "RMS lev dB")
  rmspk=$(loudest_50ms "$wav")
  join=""
  if [[ $kind == tune || $kind == ambience ]]; then
    join=$(python3 - "$wav" <<'PY'
import struct, sys, wave
w = wave.open(sys.argv[1])
n, ch = w.getnframes(), w.getnchannels()
data = struct.unpack("<%dh" % (n * ch), w.readframes(n))
left = data[0::ch]
edge = left[-33:] + left[:33]
steps = [abs(edge[i + 1] - edge[i]) for i in range(len(edge) - 1)]
print("join %d beside %d" % (steps[32], max(steps[:32] + steps[33:])))
PY
)
  fi
  rm -f "$wav"
  printf '%-28s %7.2fs  peak %6s  rms %6s  loudest-50ms %6s  %s\n' "$(basename "$ogg")" "$len" "$pk" "$rms" "$rmspk" "$join"
}
