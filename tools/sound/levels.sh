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
normalise_effect() { apply_level "$1" "$EFFECT_RMS" "$(stat_of "$1" "RMS Pk dB")"; }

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
  rmspk=$(stat_of "$wav" "RMS Pk dB")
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
  printf '%-28s %7.2fs  peak %6s  rms %6s  rms-pk %6s  %s\n' "$(basename "$ogg")" "$len" "$pk" "$rms" "$rmspk" "$join"
}
