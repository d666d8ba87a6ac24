#!/usr/bin/env python3
"""Turns a tune (our small text score, tools/sound/tunes/*.tune) into a standard MIDI file.

A tune has a header, voices, parts and a play list:

    tempo 96                 quarter notes a minute (a loop's is nudged, see loop_tempo)
    meter 6/8                a bar is 6 eighths; every bar is checked against it
    unit 1/8                 a duration counts these (d4:3 lasts three eighths)
    loop                     the piece loops: the play list is written twice, so the render can
                             keep the second pass, whose start holds the first pass's ringing end
    tail 2.5                 (instead of loop) seconds of silence after the end, for the ring-out
    seed 7                   seed of the small velocity variation (fixed, so renders repeat)
    room 60                  reverberance of the hall the render puts it in (0-100; default 50)
    voice NAME program P [volume V] [pan P]     a General MIDI instrument (0-based)
    voice NAME drums [volume V] [pan P]         the percussion channel
    define NAME tokens       $NAME in a voice line stands for the tokens (a chord's arpeggio)
    part NAME                the lines below, up to the next part, are that part's voices:
      NAME: tokens           every voice of a part lasts as long as the part's first voice
    play A A B A             the parts in order

Tokens of a voice line:
    d4 f#5 bb3               a note: letter, optional # or b, octave (c4 is middle C)
    d4:3  d4:1/2  d4:1.5     with a duration in units; a token without one keeps the last
    r:2                      a rest
    [d3 a3 f4]:6             a chord
    bd sn ...                on a drum voice: a drum name (see DRUMS), with durations as notes
    !p !mp !mf !f !ff !90    loudness from here on
    ( ... )*3                the group three times
    |                        a bar line: the bar before it must be exactly one meter long

Problems are printed as FILE:LINE: message and the exit status is 1.
"""
import random
import re
import struct
import sys
from fractions import Fraction

TICKS = 480  # per quarter note

NOTE_BASE = {"c": 0, "d": 2, "e": 4, "f": 5, "g": 7, "a": 9, "b": 11}
DYNAMICS = {"pp": 36, "p": 50, "mp": 64, "mf": 78, "f": 94, "ff": 110}
# General MIDI percussion keys by the names the tunes use: a frame drum and hand drums.
DRUMS = {
    "bd": 36,   # kick: the deep stroke of a frame drum
    "rim": 37,  # side stick
    "sn": 38,
    "lt": 41,   # low floor tom
    "mt": 45,   # low tom
    "ht": 48,
    "tam": 54,  # tambourine
    "cym": 49,
    "cl": 75,   # claves
    "dm": 64,   # low conga
    "dh": 63,   # open high conga
    "ds": 62,   # muted high conga
    "bl": 61,   # low bongo
    "bh": 60,   # high bongo
    "sh": 70,   # maracas
    "tri": 81,  # open triangle
    "wb": 77,   # low wood block
}


class TuneError(Exception):
    def __init__(self, line, message):
        super().__init__(message)
        self.line = line


class Voice:
    def __init__(self, name, channel, program, volume, pan, drums):
        self.name, self.channel, self.program = name, channel, program
        self.volume, self.pan, self.drums = volume, pan, drums


def parse_duration(text, line):
    try:
        value = Fraction(text) if "/" in text else Fraction(text).limit_denominator(64)
    except (ValueError, ZeroDivisionError):
        raise TuneError(line, f"bad duration \"{text}\"")
    if value <= 0:
        raise TuneError(line, f"a duration must be above 0, not \"{text}\"")
    return value


def parse_pitch(text, voice, line):
    if voice.drums:
        if text not in DRUMS:
            raise TuneError(line, f"no drum named \"{text}\" (known: {' '.join(sorted(DRUMS))})")
        return DRUMS[text]
    m = re.fullmatch(r"([a-g])([#b]?)(-?\d)", text)
    if not m:
        raise TuneError(line, f"not a note: \"{text}\"")
    key = 12 * (int(m.group(3)) + 1) + NOTE_BASE[m.group(1)] + {"": 0, "#": 1, "b": -1}[m.group(2)]
    if not 0 <= key <= 127:
        raise TuneError(line, f"note \"{text}\" is out of range")
    return key


def tokenize(text):
    return re.findall(r"\[[^\]]*\](?::[\d./]+)?|\(|\)(?:\*\d+)?|\||[^\s()\[\]|]+", text)


def expand_groups(tokens, line, defines):
    """Puts in the $NAME definitions and unrolls ( ... )*N groups."""
    out, stack = [], []
    spelled, pending, depth = [], list(tokens), 0
    while pending:
        tok = pending.pop(0)
        if not tok.startswith("$"):
            spelled.append(tok)
            continue
        if tok[1:] not in defines:
            raise TuneError(line, f"nothing is defined as \"{tok[1:]}\"")
        depth += 1
        if depth > 10000:
            raise TuneError(line, "definitions that name themselves")
        pending[:0] = tokenize(defines[tok[1:]])
    for tok in spelled:
        if tok == "(":
            stack.append(out)
            out = []
        elif tok.startswith(")"):
            if not stack:
                raise TuneError(line, "a ) without its (")
            times = int(tok[2:]) if tok.startswith(")*") else 1
            group, out = out, stack.pop()
            out.extend(group * times)
        else:
            out.append(tok)
    if stack:
        raise TuneError(line, "a ( without its )")
    return out


def parse_voice_line(text, voice, bar_length, line, state, defines):
    """Events (start, length, key, velocity) in units from the part's start, and the length."""
    events, now, bar_start = [], Fraction(0), Fraction(0)
    for tok in expand_groups(tokenize(text), line, defines):
        if tok == "|":
            if now - bar_start != bar_length:
                raise TuneError(line, f"voice {voice.name}: a bar of {now - bar_start} units where the meter has {bar_length}")
            bar_start = now
            continue
        if tok.startswith("!"):
            level = tok[1:]
            if level in DYNAMICS:
                state["velocity"] = DYNAMICS[level]
            elif level.isdigit() and 1 <= int(level) <= 127:
                state["velocity"] = int(level)
            else:
                raise TuneError(line, f"unknown loudness \"{tok}\"")
            continue
        body, _, dur = tok.rpartition(":") if re.search(r":[\d./]+$", tok) else (tok, "", "")
        if dur:
            state["duration"] = parse_duration(dur, line)
        length = state["duration"]
        if body == "r":
            now += length
            continue
        if body.startswith("["):
            keys = [parse_pitch(p, voice, line) for p in body[1:-1].split()]
            if not keys:
                raise TuneError(line, "an empty chord")
        else:
            keys = [parse_pitch(body, voice, line)]
        for key in keys:
            events.append((now, length, key, state["velocity"]))
        now += length
    if now != bar_start:
        raise TuneError(line, f"voice {voice.name}: the last bar has {now - bar_start} units where the meter has {bar_length}")
    return events, now


def parse(path):
    header = {"tempo": 100, "meter": (4, 4), "unit": Fraction(1, 8), "loop": False, "tail": 0.0, "seed": 1, "room": 50}
    voices, parts, play = {}, {}, []
    header["defines"] = {}
    current = None
    with open(path, encoding="utf-8") as f:
        lines = f.read().split("\n")
    for number, raw in enumerate(lines, 1):
        # "#" starts a comment at a line's start or after a space; inside a token it is a sharp.
        text = re.sub(r"(^|\s)#.*$", "", raw).strip()
        if not text:
            continue
        word, _, rest = text.partition(" ")
        if ":" in word and current is not None:
            name, _, notes = text.partition(":")
            name = name.strip()
            if name not in voices:
                raise TuneError(number, f"no voice named \"{name}\"")
            current["lines"].setdefault(name, []).append((number, notes))
            continue
        args = rest.split()
        try:
            if word == "tempo":
                header["tempo"] = float(args[0])
            elif word == "meter":
                a, b = args[0].split("/")
                header["meter"] = (int(a), int(b))
            elif word == "unit":
                header["unit"] = Fraction(args[0])
            elif word == "loop":
                header["loop"] = True
            elif word == "tail":
                header["tail"] = float(args[0])
            elif word == "room":
                header["room"] = int(args[0])
            elif word == "seed":
                header["seed"] = int(args[0])
            elif word == "define":
                header["defines"][args[0]] = rest.split(None, 1)[1]
            elif word == "voice":
                name, opts = args[0], args[1:]
                drums = "drums" in opts
                values = {opts[i]: int(opts[i + 1]) for i in range(len(opts) - 1)
                          if opts[i] in ("program", "volume", "pan")}
                melodic = len([v for v in voices.values() if not v.drums])
                channel = 9 if drums else (melodic if melodic < 9 else melodic + 1)
                if channel > 15:
                    raise TuneError(number, "too many voices")
                voices[name] = Voice(name, channel, values.get("program", 0), values.get("volume", 100),
                                     values.get("pan", 64), drums)
            elif word == "part":
                current = {"name": args[0], "lines": {}}
                parts[args[0]] = current
            elif word == "play":
                play.extend((a, number) for a in args)
            else:
                raise TuneError(number, f"unknown line \"{word}\"")
        except (IndexError, ValueError):
            raise TuneError(number, f"cannot read \"{text}\"")
    if not play:
        raise TuneError(len(lines), "the tune plays nothing (no play line)")
    return header, voices, parts, play


def build(header, voices, parts, play):
    """Per voice a list of (tick, length ticks, key, velocity); and the total length in ticks."""
    unit_ticks = header["unit"] * 4 * TICKS
    beats, beat_unit = header["meter"]
    bar_length = Fraction(beats, beat_unit) / header["unit"]
    rng = random.Random(header["seed"])
    compiled = {}
    for name, part in parts.items():
        lengths, events = {}, {}
        for voice_name, entries in part["lines"].items():
            state = {"velocity": DYNAMICS["mf"], "duration": Fraction(1)}
            ev, total = [], Fraction(0)
            for number, notes in entries:
                more, length = parse_voice_line(notes, voices[voice_name], bar_length, number, state, header["defines"])
                ev.extend((s + total, l, k, v) for s, l, k, v in more)
                total += length
            events[voice_name], lengths[voice_name] = ev, (total, entries[0][0])
        if not lengths:
            raise TuneError(0, f"part {name} has no voices")
        first = next(iter(lengths.values()))[0]
        for voice_name, (length, number) in lengths.items():
            if length != first:
                raise TuneError(number, f"part {name}: voice {voice_name} lasts {length} units, the part's first voice {first}")
        compiled[name] = (events, first)
    out = {name: [] for name in voices}
    now = Fraction(0)
    for part_name, number in play:
        if part_name not in compiled:
            raise TuneError(number, f"no part named \"{part_name}\"")
        events, length = compiled[part_name]
        for voice_name, ev in events.items():
            for start, dur, key, vel in ev:
                # A little life in the loudness; the seed keeps every render the same.
                vel = max(1, min(127, vel + rng.randint(-5, 5)))
                tick = int((now + start) * unit_ticks)
                ticks = max(1, int(dur * unit_ticks) - 4)  # a hair of air between repeated notes
                out[voice_name].append((tick, ticks, key, vel))
        now += length
    pass_ticks = int(now * unit_ticks)
    if header["loop"]:
        # The second pass is the first again, note for note.
        for name in out:
            out[name] += [(t + pass_ticks, l, k, v) for t, l, k, v in out[name]]
        return out, 2 * pass_ticks
    return out, pass_ticks


# fluidsynth starts notes on 64-sample blocks and runs its player on whole milliseconds; when a
# pass lasts a whole number of both (0.64 s at 44.1 kHz), the second pass is rendered exactly
# like the first and the loop joins sample for sample.
LOOP_GRID_US = 640_000


def loop_tempo(tempo, pass_ticks):
    """Microseconds a quarter: nearest to tempo for which the pass is a whole number of grids."""
    wanted = 60_000_000 / tempo
    base = round(wanted * pass_ticks / TICKS / LOOP_GRID_US)
    for step in range(0, 400):
        for k in (base + step, base - step):
            if k <= 0:
                continue
            us = Fraction(k * LOOP_GRID_US * TICKS, pass_ticks)
            if us.denominator == 1 and abs(float(us) - wanted) / wanted < 0.05:
                return int(us)
    raise TuneError(0, "no tempo near the asked one makes the loop fit the synthesizer's blocks")


def varlen(value):
    data = [value & 0x7F]
    value >>= 7
    while value:
        data.append(0x80 | (value & 0x7F))
        value >>= 7
    return bytes(reversed(data))


def track(events):
    """events: (tick, order, bytes); returns an MTrk chunk."""
    body, last = bytearray(), 0
    for tick, _, data in sorted(events, key=lambda e: (e[0], e[1])):
        body += varlen(tick - last) + data
        last = tick
    body += varlen(0) + b"\xff\x2f\x00"
    return b"MTrk" + struct.pack(">I", len(body)) + bytes(body)


def write_midi(path, header, voices, notes, total_ticks):
    tracks = []
    tempo = header["uspq"]
    beats, beat_unit = header["meter"]
    meta = [(0, 0, b"\xff\x51\x03" + tempo.to_bytes(3, "big")),
            (0, 0, b"\xff\x58\x04" + bytes([beats, {1: 0, 2: 1, 4: 2, 8: 3, 16: 4}[beat_unit], 24, 8])),
            (total_ticks, 0, b"\xff\x06\x03end")]
    tracks.append(track(meta))
    for name, voice in voices.items():
        ch = voice.channel
        # Dry: the synthesizer's own reverb drifts (its delays are modulated), so a second pass
        # would not match the first; the render adds a steady reverb afterwards.
        ev = [(0, 0, bytes([0xB0 | ch, 7, voice.volume])), (0, 0, bytes([0xB0 | ch, 10, voice.pan])),
              (0, 0, bytes([0xB0 | ch, 91, 0])), (0, 0, bytes([0xB0 | ch, 93, 0]))]
        if not voice.drums:
            ev.append((0, 1, bytes([0xC0 | ch, voice.program])))
        for tick, length, key, vel in notes[name]:
            ev.append((tick, 3, bytes([0x90 | ch, key, vel])))
            ev.append((tick + length, 2, bytes([0x80 | ch, key, 0])))  # note-offs before note-ons
        tracks.append(track(ev))
    with open(path, "wb") as f:
        f.write(b"MThd" + struct.pack(">IHHH", 6, 1, len(tracks), TICKS))
        for t in tracks:
            f.write(t)


def main(argv):
    if len(argv) != 3:
        print("usage: tune2mid.py TUNE OUT.mid   (prints: pass seconds, room, then 'loop' or 'tail SECONDS')")
        return 2
    try:
        header, voices, parts, play = parse(argv[1])
        notes, total_ticks = build(header, voices, parts, play)
    except TuneError as e:
        print(f"{argv[1]}:{e.line}: {e}", file=sys.stderr)
        return 1
    try:
        header["uspq"] = loop_tempo(header["tempo"], total_ticks // 2) if header["loop"] else int(round(60_000_000 / header["tempo"]))
    except TuneError as e:
        print(f"{argv[1]}: {e}", file=sys.stderr)
        return 1
    write_midi(argv[2], header, voices, notes, total_ticks)
    seconds = total_ticks / TICKS * header["uspq"] / 1_000_000
    if header["loop"]:
        print(f"{seconds / 2:.6f} {header['room']} loop")
    else:
        print(f"{seconds:.6f} {header['room']} tail {header['tail']}")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
