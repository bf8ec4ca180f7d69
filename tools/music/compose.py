#!/usr/bin/env python3
"""Writes the game's music as standard MIDI files (assets/audio/music/*.mid).

Each piece has a key, a tempo, a chord progression per section and a form; the
melody is built phrase by phrase over the chords (chord tones on the strong
beats, steps of the scale between, a long chord tone at each phrase's end), the
accompaniment, bass and drums follow patterns chosen for the piece's mood. The
program renders the files through a General MIDI sound font when it starts.

Every piece that loops ends on a bar line with nothing held over it, so the
render's ringing can be folded back into its start.

Run from the repository's root:  python3 tools/music/compose.py
The output is the same every run (each piece seeds its own generator).
"""
import os
import random
import struct

PPQ = 480
OUT = os.path.join(os.path.dirname(__file__), "..", "..", "assets", "audio", "music")

NAMES = {"C": 0, "C#": 1, "Db": 1, "D": 2, "D#": 3, "Eb": 3, "E": 4, "F": 5, "F#": 6, "Gb": 6,
         "G": 7, "G#": 8, "Ab": 8, "A": 9, "A#": 10, "Bb": 10, "B": 11}
QUALITIES = {"": (0, 4, 7), "m": (0, 3, 7), "7": (0, 4, 7, 10), "m7": (0, 3, 7, 10),
             "maj7": (0, 4, 7, 11), "dim": (0, 3, 6), "sus4": (0, 5, 7), "5": (0, 7, 12), "add9": (0, 4, 7, 14)}
SCALES = {"major": (0, 2, 4, 5, 7, 9, 11), "minor": (0, 2, 3, 5, 7, 8, 10),
          "harmonic": (0, 2, 3, 5, 7, 8, 11), "dorian": (0, 2, 3, 5, 7, 9, 10),
          "phrygian_dom": (0, 1, 4, 5, 7, 8, 10), "lydian": (0, 2, 4, 6, 7, 9, 11),
          "pentatonic": (0, 2, 4, 7, 9)}

# General MIDI drum keys (channel 10).
KICK, SIDE, SNARE, CLAP, HAT, PEDAL, OPEN, CRASH, RIDE, TAMB = 36, 37, 38, 39, 42, 44, 46, 49, 51, 54
LBONGO, HBONGO, LCONGA, HCONGA, SHAKER, TRIANGLE, TOM_L, TOM_H = 61, 60, 64, 63, 70, 81, 45, 50


def chord_of(symbol):
    """'Em7' -> (root pitch class, intervals)."""
    root = symbol[:2] if len(symbol) > 1 and symbol[1] in "#b" else symbol[:1]
    return NAMES[root], QUALITIES[symbol[len(root):]]


class Piece:
    def __init__(self, name, tempo, key, scale, beats=4, seed=1):
        self.name, self.tempo, self.beats = name, tempo, beats
        self.tonic, self.scale = NAMES[key], SCALES[scale]
        self.rng = random.Random(seed)
        self.tracks = []  # (name, channel, program, volume, pan, reverb, [(tick, dur, note, vel)])
        self.bars = 0

    def track(self, name, channel, program, volume=100, pan=64, reverb=40):
        notes = []
        self.tracks.append((name, channel, program, volume, pan, reverb, notes))
        return notes

    def ticks(self, bar, beat=0.0):
        return int(round((bar * self.beats + beat) * PPQ))

    def scale_notes(self, low, high):
        return [p for p in range(low, high + 1) if (p - self.tonic) % 12 in self.scale]

    # --- parts -------------------------------------------------------------
    def melody(self, notes, chords, start_bar, low, high, rhythm, vel=92, phrase=4, seed=None):
        """One note line over `chords` (one symbol per bar), in phrases of `phrase` bars.
        `rhythm` is a list of one-bar patterns of (beat, length) pairs."""
        rng = random.Random(seed) if seed is not None else self.rng
        pool = self.scale_notes(low, high)
        current = pool[len(pool) // 2]
        for i, symbol in enumerate(chords):
            root, ivs = chord_of(symbol)
            tones = [p for p in pool if (p - root) % 12 in [iv % 12 for iv in ivs]]
            end_of_phrase = (i % phrase) == phrase - 1
            pattern = [(0, self.beats - 1.0)] if end_of_phrase else rhythm[(i // phrase + i) % len(rhythm)]
            for k, (beat, length) in enumerate(pattern):
                strong = beat == int(beat) and int(beat) % 2 == 0
                if strong or k == len(pattern) - 1 and end_of_phrase:
                    current = min(tones, key=lambda p: (abs(p - current) + rng.random() * 4))
                else:
                    at = pool.index(min(pool, key=lambda p: abs(p - current)))
                    at = max(0, min(len(pool) - 1, at + rng.choice((-2, -1, -1, 1, 1, 2))))
                    current = pool[at]
                accent = 8 if strong else 0
                notes.append((self.ticks(start_bar + i, beat), int(length * PPQ * 0.95), current,
                              min(127, vel + accent + rng.randint(-6, 6))))

    def chords(self, notes, chords, start_bar, style, low=52, vel=64):
        for i, symbol in enumerate(chords):
            root, ivs = chord_of(symbol)
            base = low + ((root - low) % 12)
            pitches = [base + iv for iv in ivs]
            bar = start_bar + i
            if style == "pad":
                for p in pitches:
                    notes.append((self.ticks(bar), self.beats * PPQ - 10, p, vel))
            elif style == "arp":
                order = pitches + [pitches[1] + 12, pitches[0] + 12] if len(pitches) >= 3 else pitches
                seq = [order[j % len(order)] for j in (0, 1, 2, 3, 4, 3, 2, 1)][: self.beats * 2]
                for j, p in enumerate(seq):
                    notes.append((self.ticks(bar, j * 0.5), PPQ, p, vel + (8 if j % 2 == 0 else 0)))
            elif style == "pulse":
                for j in range(self.beats * 2):
                    for p in pitches:
                        notes.append((self.ticks(bar, j * 0.5), PPQ // 2 - 30, p, vel + (10 if j % 2 == 0 else 0)))
            elif style == "strum":
                for j, beat in enumerate((0, 1.5, 2.5) if self.beats == 4 else (0, 1, 2)):
                    for k, p in enumerate(pitches):
                        notes.append((self.ticks(bar, beat) + k * 20, PPQ - 40, p, vel - k * 3))
            elif style == "stab":
                for beat in (0, 1.5, 3) if self.beats == 4 else (0, 1.5):
                    for p in pitches:
                        notes.append((self.ticks(bar, beat), PPQ // 3, p, vel + 10))
            elif style == "waltz":
                for beat in range(1, self.beats):
                    for p in pitches:
                        notes.append((self.ticks(bar, beat), PPQ - 60, p, vel))

    def bass(self, notes, chords, start_bar, style, low=28, vel=90):
        for i, symbol in enumerate(chords):
            root, ivs = chord_of(symbol)
            r = low + ((root - low) % 12)
            fifth = r + 7
            bar = start_bar + i
            if style == "root":
                notes.append((self.ticks(bar), self.beats * PPQ - 20, r, vel))
            elif style == "halves":
                notes.append((self.ticks(bar), 2 * PPQ - 20, r, vel))
                notes.append((self.ticks(bar, 2), 2 * PPQ - 20, fifth if i % 2 else r + 12, vel - 10))
            elif style == "eighths":
                for j in range(self.beats * 2):
                    notes.append((self.ticks(bar, j * 0.5), PPQ // 2 - 40, r + (12 if j == 3 else 0),
                                  vel + (12 if j % 2 == 0 else 0)))
            elif style == "walk":
                line = [r, r + ivs[1], fifth, r + ivs[1] + (1 if i % 2 else 0)]
                for j in range(self.beats):
                    notes.append((self.ticks(bar, j), PPQ - 40, line[j % 4], vel - (0 if j == 0 else 10)))
            elif style == "waltz":
                notes.append((self.ticks(bar), PPQ - 20, r, vel))

    def drums(self, notes, bars, start_bar, style, vel=90, fill_every=8):
        hit = lambda bar, beat, key, v: notes.append((self.ticks(bar, beat), PPQ // 4, key, max(1, min(127, v))))
        for i in range(bars):
            bar = start_bar + i
            fill = (i + 1) % fill_every == 0
            if style == "calm":
                for j in range(8):
                    hit(bar, j * 0.5, SHAKER, vel - 40 + (10 if j % 2 == 0 else 0))
                hit(bar, 0, KICK, vel - 20)
                hit(bar, 2, SIDE, vel - 30)
            elif style == "hand":
                for beat, key, v in ((0, LCONGA, 0), (1, HCONGA, -15), (1.5, HCONGA, -25), (2, LBONGO, -10),
                                     (2.5, HBONGO, -20), (3, LCONGA, -5), (3.5, HBONGO, -25)):
                    hit(bar, beat, key, vel + v)
                hit(bar, 0, TAMB, vel - 30)
            elif style == "heart":
                hit(bar, 0, KICK, vel - 15)
                hit(bar, 0.5, KICK, vel - 35)
                hit(bar, 2, KICK, vel - 25)
                if i % 2 == 1:
                    hit(bar, 3.5, SIDE, vel - 40)
            elif style == "drive":
                for j in range(8):
                    hit(bar, j * 0.5, HAT, vel - 25 + (10 if j % 2 == 0 else 0))
                for beat in (0, 1.5, 2.5):
                    hit(bar, beat, KICK, vel)
                for beat in (1, 3):
                    hit(bar, beat, SNARE, vel)
                if i % 8 == 0:
                    hit(bar, 0, CRASH, vel - 10)
                if fill:
                    for j, key in enumerate((TOM_H, TOM_H, TOM_L, TOM_L)):
                        hit(bar, 3 + j * 0.25, key, vel - 5)
            elif style == "four":
                for beat in range(4):
                    hit(bar, beat, KICK, vel)
                    hit(bar, beat + 0.5, OPEN, vel - 35)
                for beat in (1, 3):
                    hit(bar, beat, CLAP, vel - 10)
                if i % 8 == 0:
                    hit(bar, 0, CRASH, vel - 15)
            elif style == "gallop":
                for j in range(8):
                    hit(bar, j * 0.5, RIDE, vel - 30)
                for beat in (0, 0.75, 1, 2, 2.75, 3):
                    hit(bar, beat, KICK, vel - 5)
                for beat in (1, 3):
                    hit(bar, beat, SNARE, vel)
                if i % 4 == 0:
                    hit(bar, 0, CRASH, vel - 10)
            elif style == "lightwaltz":
                hit(bar, 0, KICK, vel - 30)
                for beat in (1, 2):
                    hit(bar, beat, PEDAL, vel - 40)
                if i % 4 == 3:
                    hit(bar, 2, TRIANGLE, vel - 35)
            elif style == "light":
                for j in range(8):
                    hit(bar, j * 0.5, HAT, vel - 45 + (12 if j % 2 == 0 else 0))
                hit(bar, 0, KICK, vel - 20)
                hit(bar, 2.5, KICK, vel - 30)
                for beat in (1, 3):
                    hit(bar, beat, SIDE, vel - 30)

    def long_notes(self, notes, pitches, start_bar, bars, vel=70, every=1):
        for i in range(0, bars, every):
            for p in pitches:
                notes.append((self.ticks(start_bar + i), every * self.beats * PPQ - 20, p, vel))

    # --- output ------------------------------------------------------------
    def write(self):
        end = self.ticks(self.bars)
        chunks = []
        conductor = bytearray()
        conductor += meta(0, 0x03, self.name.encode())
        conductor += meta(0, 0x51, struct.pack(">I", int(round(60_000_000 / self.tempo)))[1:])
        conductor += meta(0, 0x58, bytes([self.beats, 2, 24, 8]))
        conductor += meta(end, 0x2F, b"")
        chunks.append(bytes(conductor))
        for name, channel, program, volume, pan, reverb, notes in self.tracks:
            events = [(0, 0, bytes([0xB0 | channel, 7, volume])), (0, 0, bytes([0xB0 | channel, 10, pan])),
                      (0, 0, bytes([0xB0 | channel, 91, reverb]))]
            if channel != 9:
                events.append((0, 0, bytes([0xC0 | channel, program])))
            for tick, dur, note, vel in notes:
                off = min(tick + max(dur, 1), end)  # nothing is held over the loop's bar line
                if tick >= end:
                    continue
                events.append((off, 1, bytes([0x80 | channel, note, 0])))
                events.append((tick, 2, bytes([0x90 | channel, note, vel])))
            events.sort(key=lambda e: (e[0], e[1]))
            data = bytearray(meta(0, 0x03, name.encode()))
            last = 0
            for tick, _, body in events:
                data += varlen(tick - last) + body
                last = tick
            data += varlen(end - last) + b"\xff\x2f\x00"
            chunks.append(bytes(data))
        out = bytearray(b"MThd" + struct.pack(">IHHH", 6, 1, len(chunks), PPQ))
        for chunk in chunks:
            out += b"MTrk" + struct.pack(">I", len(chunk)) + chunk
        with open(os.path.join(OUT, self.name + ".mid"), "wb") as f:
            f.write(out)
        return self.bars * self.beats * 60.0 / self.tempo


def varlen(value):
    out = [value & 0x7F]
    value >>= 7
    while value:
        out.append(0x80 | (value & 0x7F))
        value >>= 7
    return bytes(reversed(out))


def meta(delta, kind, body):
    return varlen(delta) + bytes([0xFF, kind]) + varlen(len(body)) + body


# --- the pieces --------------------------------------------------------------
def forest():
    # G major, a walk in the sun: nylon guitar, flute and clarinet, a soft shaker.
    p = Piece("forest", 96, "G", "major", seed=11)
    a = ["G", "D", "Em", "C", "G", "C", "D", "G"]
    b = ["Em", "C", "G", "D", "Am7", "C", "D", "D"]
    form = a + b + a + ["C", "D", "Em", "C", "Am7", "D", "G", "G"]
    p.bars = len(form)
    guitar, flute, clarinet = p.track("guitar", 0, 24, 92), p.track("flute", 1, 73, 100, 80), p.track("clarinet", 2, 71, 80, 44)
    bass, drums = p.track("bass", 3, 32, 96), p.track("drums", 9, 0, 70)
    p.chords(guitar, form, 0, "arp", low=52, vel=62)
    rhythm = [[(0, 1.5), (1.5, 0.5), (2, 1), (3, 1)], [(0, 1), (1, 1), (2, 0.5), (2.5, 0.5), (3, 1)],
              [(0, 2), (2, 1), (3, 0.5), (3.5, 0.5)]]
    p.melody(flute, form[:8], 0, 67, 86, rhythm, seed=1)
    p.melody(clarinet, form[8:16], 8, 60, 79, rhythm, seed=2)
    p.melody(flute, form[16:24], 16, 67, 86, rhythm, seed=1)
    p.melody(flute, form[24:], 24, 67, 86, rhythm, seed=3)
    p.bass(bass, form, 0, "halves", low=36)
    p.drums(drums, 8, 8, "calm", vel=80)
    p.drums(drums, 16, 16, "calm", vel=85)
    return p


def desert():
    # D with a raised third over a lowered second: pizzicato and sitar over hand drums.
    p = Piece("desert", 92, "D", "phrygian_dom", seed=21)
    a = ["D", "Eb", "D", "Cm", "D", "Eb", "Cm", "D"]
    b = ["Gm", "Cm", "D", "D", "Gm", "Eb", "D", "D"]
    form = a + b + a + b
    p.bars = len(form)
    pizz, sitar, oboe = p.track("pizzicato", 0, 45, 90, 40), p.track("sitar", 1, 104, 96, 84), p.track("oboe", 2, 68, 92, 64)
    drone, bass, drums = p.track("drone", 3, 48, 60), p.track("bass", 4, 35, 96), p.track("drums", 9, 0, 90)
    p.chords(pizz, form, 0, "strum", low=50, vel=70)
    rhythm = [[(0, 0.5), (0.5, 0.5), (1, 1), (2, 0.5), (2.5, 0.5), (3, 1)], [(0, 1.5), (1.5, 0.5), (2, 2)],
              [(0, 0.5), (0.5, 0.25), (0.75, 0.25), (1, 1), (2, 1), (3, 1)]]
    p.melody(sitar, form[:8], 0, 62, 81, rhythm, seed=4)
    p.melody(oboe, form[8:16], 8, 62, 81, rhythm, seed=5)
    p.melody(sitar, form[16:24], 16, 62, 81, rhythm, seed=4)
    p.melody(oboe, form[24:], 24, 62, 81, rhythm, seed=6)
    p.long_notes(drone, [38, 45], 0, p.bars, vel=55, every=4)
    p.bass(bass, form, 0, "halves", low=38)
    p.drums(drums, p.bars, 0, "hand", vel=92)
    return p


def winter():
    # E minor turning to G, slow and glassy: celesta and piano over strings and a contrabass.
    p = Piece("winter", 76, "E", "minor", beats=3, seed=31)
    a = ["Em", "C", "G", "D", "Em", "Am", "B7", "Em"]
    b = ["C", "G", "Am", "Em", "C", "D", "B7", "B7"]
    form = a + b + a + ["Am", "C", "D", "G", "C", "Am", "B7", "Em"]
    p.bars = len(form)
    celesta, piano, strings = p.track("celesta", 0, 8, 100, 80), p.track("piano", 1, 0, 84, 50), p.track("strings", 2, 49, 72)
    bass, drums = p.track("contrabass", 3, 43, 86), p.track("bells", 9, 0, 60)
    rhythm = [[(0, 1), (1, 1), (2, 1)], [(0, 2), (2, 1)], [(0, 1.5), (1.5, 0.5), (2, 1)]]
    p.melody(celesta, form[:8], 0, 71, 88, rhythm, vel=84, seed=7)
    p.melody(piano, form[8:16], 8, 64, 83, rhythm, vel=80, seed=8)
    p.melody(celesta, form[16:24], 16, 71, 88, rhythm, vel=84, seed=7)
    p.melody(piano, form[24:], 24, 64, 83, rhythm, vel=80, seed=9)
    p.chords(strings, form, 0, "pad", low=52, vel=58)
    p.chords(piano, form[:8], 0, "waltz", low=55, vel=46)
    p.bass(bass, form, 0, "waltz", low=28)
    p.drums(drums, p.bars, 0, "lightwaltz", vel=80)
    return p


def lava():
    # E minor with a heavy step: distorted guitar and brass over a synth bass and drums.
    p = Piece("lava", 112, "E", "harmonic", seed=41)
    a = ["Em", "C", "D", "B7", "Em", "C", "Am", "B7"]
    b = ["Am", "Em", "C", "B7", "Am", "C", "B7", "B7"]
    form = a + b + a + b
    p.bars = len(form)
    guitar, brass, lead = p.track("guitar", 0, 30, 80, 40), p.track("brass", 1, 61, 88, 84), p.track("lead", 2, 81, 76)
    bass, drums = p.track("bass", 3, 38, 100), p.track("drums", 9, 0, 96)
    p.chords(guitar, [c.rstrip("m7") + "5" for c in form], 0, "stab", low=40, vel=80)
    p.chords(brass, form, 0, "pad", low=55, vel=60)
    rhythm = [[(0, 1), (1, 0.5), (1.5, 0.5), (2, 1.5), (3.5, 0.5)], [(0, 0.5), (0.5, 0.5), (1, 1), (2, 2)]]
    p.melody(lead, form[8:16], 8, 64, 83, rhythm, seed=10)
    p.melody(lead, form[24:], 24, 64, 83, rhythm, seed=12)
    p.bass(bass, form, 0, "eighths", low=28, vel=84)
    p.drums(drums, p.bars, 0, "drive", vel=86)
    return p


def night():
    # A minor in the dark: tremolo strings, a horn's call, a low piano and a heartbeat.
    p = Piece("night", 70, "A", "harmonic", seed=51)
    a = ["Am", "Am", "F", "E", "Dm", "Am", "E7", "E7"]
    b = ["F", "Dm", "Am", "E", "F", "G", "E7", "E7"]
    form = a + b + a
    p.bars = len(form)
    trem, horn, piano = p.track("tremolo", 0, 44, 80), p.track("horn", 1, 60, 92, 76), p.track("piano", 2, 0, 78, 48)
    bass, timp, drums = p.track("contrabass", 3, 43, 92), p.track("timpani", 4, 47, 80), p.track("drums", 9, 0, 82)
    p.chords(trem, form, 0, "pad", low=52, vel=54)
    rhythm = [[(0, 2), (2, 1.5), (3.5, 0.5)], [(0, 1), (1, 2), (3, 1)]]
    p.melody(horn, form[:8], 0, 57, 74, rhythm, vel=78, seed=13)
    p.melody(piano, form[8:16], 8, 57, 76, [[(0, 1), (1, 1), (2, 0.5), (2.5, 0.5), (3, 1)]], vel=70, seed=14)
    p.melody(horn, form[16:], 16, 57, 74, rhythm, vel=80, seed=15)
    p.bass(bass, form, 0, "root", low=28, vel=80)
    for i in range(0, p.bars, 2):
        timp.append((p.ticks(i), PPQ, 45, 70))
        timp.append((p.ticks(i + 1, 3), PPQ // 2, 40, 60))
    p.drums(drums, p.bars, 0, "heart", vel=88)
    return p


def fever():
    # C lydian, bright and quick: marimba, brass, a square lead and four to the floor.
    p = Piece("fever", 132, "C", "lydian", seed=61)
    a = ["C", "D", "Em", "C", "F", "D", "G", "G"]
    form = a + ["Am", "F", "C", "G", "F", "D", "G", "G"] + a
    p.bars = len(form)
    marimba, brass, lead = p.track("marimba", 0, 12, 96, 40), p.track("brass", 1, 61, 80, 84), p.track("lead", 2, 80, 70)
    bass, drums = p.track("bass", 3, 39, 96), p.track("drums", 9, 0, 90)
    p.chords(marimba, form, 0, "arp", low=60, vel=78)
    p.chords(brass, form, 0, "stab", low=55, vel=64)
    rhythm = [[(0, 0.5), (0.5, 0.5), (1, 0.5), (1.5, 0.5), (2, 1), (3, 1)], [(0, 1), (1, 0.5), (1.5, 0.5), (2, 2)]]
    p.melody(lead, form, 0, 72, 91, rhythm, vel=84, seed=16)
    p.bass(bass, form, 0, "eighths", low=36, vel=80)
    p.drums(drums, p.bars, 0, "four", vel=90)
    return p


def cave():
    # D minor under stone: a choir's breath, a drip of kalimba, a drone of low strings.
    p = Piece("cave", 60, "D", "minor", seed=71)
    form = ["Dm", "Dm", "Bb", "Gm", "Dm", "Dm", "Bb", "A", "Dm", "Gm", "Bb", "A"]
    p.bars = len(form)
    choir, drip, drone = p.track("choir", 0, 52, 80), p.track("kalimba", 1, 108, 84, 90), p.track("drone", 2, 48, 70)
    bass, drums = p.track("contrabass", 3, 43, 86), p.track("drums", 9, 0, 60)
    p.chords(choir, form, 0, "pad", low=50, vel=56)
    p.melody(drip, form, 0, 69, 86, [[(0, 0.5), (1.5, 0.5), (3, 0.5)], [(0.5, 0.5), (2, 1)]], vel=70, seed=17)
    p.long_notes(drone, [38, 45], 0, p.bars, vel=50, every=2)
    p.bass(bass, form, 0, "root", low=26, vel=76)
    for i in range(p.bars):
        drums.append((p.ticks(i), PPQ // 4, TOM_L, 50))
    return p


def boss():
    # E minor, driving: power chords, a string ostinato, brass stabs, galloping drums.
    p = Piece("boss", 150, "E", "minor", seed=81)
    a = ["Em", "Em", "C", "D", "Em", "Em", "C", "B"]
    b = ["Am", "Am", "Em", "Em", "C", "D", "B", "B"]
    form = a + b + a + b
    p.bars = len(form)
    guitar, strings, brass = p.track("guitar", 0, 29, 84, 36), p.track("strings", 1, 48, 84, 90), p.track("brass", 2, 61, 90)
    bass, drums = p.track("bass", 3, 34, 100), p.track("drums", 9, 0, 100)
    p.chords(guitar, [c.rstrip("m") + "5" for c in form], 0, "pulse", low=40, vel=72)
    for i, symbol in enumerate(form):
        root, ivs = chord_of(symbol)
        base = 64 + ((root - 64) % 12)
        for j in range(8):
            strings.append((p.ticks(i, j * 0.5), PPQ // 2 - 30, base + (0, 7, 12, 7, ivs[1], 7, 12, 15)[j] - 12, 76))
    p.melody(brass, form, 0, 59, 76, [[(0, 0.5), (0.5, 0.5), (1, 1.5), (2.5, 0.5), (3, 1)], [(0, 1.5), (1.5, 1.5), (3, 1)]],
             vel=96, seed=18)
    p.bass(bass, form, 0, "eighths", low=28, vel=90)
    p.drums(drums, p.bars, 0, "gallop", vel=96)
    return p


def cave_boss():
    # C sharp minor with a diminished edge: organ, low brass, taiko and toms.
    p = Piece("caveboss", 140, "C#", "harmonic", seed=91)
    a = ["C#m", "C#m", "A", "G#7", "C#m", "F#m", "Ddim", "G#7"]
    form = a + ["F#m", "C#m", "A", "G#7", "F#m", "A", "G#7", "G#7"] + a
    p.bars = len(form)
    organ, brass, choir = p.track("organ", 0, 19, 84), p.track("trombones", 1, 57, 90, 80), p.track("choir", 2, 52, 70, 44)
    bass, taiko, drums = p.track("bass", 3, 33, 100), p.track("taiko", 4, 116, 96), p.track("drums", 9, 0, 92)
    p.chords(organ, form, 0, "pulse", low=48, vel=62)
    p.chords(choir, form, 0, "pad", low=56, vel=60)
    p.melody(brass, form, 0, 49, 68, [[(0, 1), (1, 0.5), (1.5, 0.5), (2, 2)], [(0, 0.5), (0.5, 0.5), (1, 1), (2, 1), (3, 1)]],
             vel=98, seed=19)
    p.bass(bass, form, 0, "eighths", low=25, vel=88)
    for i in range(p.bars):
        for beat in (0, 1.5, 2, 3):
            taiko.append((p.ticks(i, beat), PPQ // 2, 48, 100 if beat == 0 else 80))
    p.drums(drums, p.bars, 0, "drive", vel=92)
    return p


def rain():
    # Rain on leaves: the sound font's rain and seashore over a soft, slow pad in A minor.
    p = Piece("rain", 60, "A", "minor", seed=101)
    p.bars = 8
    fx, sea, pad = p.track("rain", 0, 96, 100), p.track("seashore", 1, 122, 90), p.track("pad", 2, 89, 50)
    for i in range(p.bars):
        fx.append((p.ticks(i), 4 * PPQ - 10, 57 if i % 2 == 0 else 60, 90))
        fx.append((p.ticks(i, 2), 2 * PPQ - 10, 64, 70))
    p.long_notes(sea, [60], 0, p.bars, vel=80, every=2)
    p.chords(pad, ["Am", "Am", "F", "F", "C", "C", "G", "G"], 0, "pad", low=57, vel=40)
    return p


def game_over():
    # C minor, falling: a piano line over strings, a last low chord that fades.
    p = Piece("gameover", 66, "C", "minor", seed=111)
    p.bars = 4
    piano, strings, bass = p.track("piano", 0, 0, 100), p.track("strings", 1, 48, 80), p.track("cello", 2, 42, 84)
    for beat, note, length in ((0, 79, 1), (1, 75, 1), (2, 72, 1), (3, 74, 1), (4, 71, 2), (6, 67, 2),
                               (8, 68, 1), (9, 67, 1), (10, 63, 2), (12, 60, 3)):
        piano.append((int(beat * PPQ), int(length * PPQ) - 20, note, 84 - beat * 2))
    for bar, chord in enumerate([(60, 63, 67), (55, 59, 62), (56, 60, 63), (55, 60, 63)]):
        for n in chord:
            strings.append((p.ticks(bar), (3 if bar == 3 else 4) * PPQ - 30, n, 60))
    for bar, n in enumerate((36, 43, 44, 36)):
        bass.append((p.ticks(bar), (3 if bar == 3 else 4) * PPQ - 30, n, 74))
    return p


def lobby():
    # F major, welcoming: piano and strings, a pizzicato bass line, light drums.
    p = Piece("lobby", 104, "F", "major", seed=121)
    a = ["F", "C", "Dm", "Bb", "F", "Bb", "C", "F"]
    b = ["Dm", "Bb", "F", "C", "Gm7", "Bb", "C", "C"]
    form = a + b + a
    p.bars = len(form)
    piano, strings, vib = p.track("piano", 0, 0, 96, 54), p.track("strings", 1, 48, 70, 74), p.track("vibraphone", 2, 11, 88, 90)
    bass, drums = p.track("bass", 3, 32, 96), p.track("drums", 9, 0, 70)
    rhythm = [[(0, 1), (1, 0.5), (1.5, 0.5), (2, 1), (3, 1)], [(0, 1.5), (1.5, 0.5), (2, 2)],
              [(0, 0.5), (0.5, 0.5), (1, 1), (2, 0.5), (2.5, 1.5)]]
    p.melody(piano, form[:8], 0, 65, 84, rhythm, seed=20)
    p.melody(vib, form[8:16], 8, 65, 84, rhythm, vel=84, seed=22)
    p.melody(piano, form[16:], 16, 65, 84, rhythm, seed=20)
    p.chords(strings, form, 0, "pad", low=53, vel=54)
    p.chords(piano, form, 0, "strum", low=53, vel=50)
    p.bass(bass, form, 0, "walk", low=29)
    p.drums(drums, p.bars, 0, "light", vel=84)
    return p


def intro():
    # A far radio: a music box and a warm pad in A minor, with a breath of static.
    p = Piece("intro", 80, "A", "minor", seed=131)
    form = ["Am", "F", "C", "G", "Am", "F", "Dm", "E"]
    p.bars = len(form)
    box, pad, hiss = p.track("musicbox", 0, 10, 96, 70), p.track("pad", 1, 89, 70), p.track("static", 2, 122, 40)
    p.melody(box, form, 0, 69, 88, [[(0, 1), (1, 1), (2, 0.5), (2.5, 0.5), (3, 1)], [(0, 2), (2, 1), (3, 1)]], vel=80, seed=23)
    p.chords(pad, form, 0, "pad", low=57, vel=52)
    p.long_notes(hiss, [72], 0, p.bars, vel=40, every=4)
    return p


PIECES = [forest, desert, winter, lava, night, fever, cave, boss, cave_boss, rain, game_over, lobby, intro]

if __name__ == "__main__":
    os.makedirs(OUT, exist_ok=True)
    for make in PIECES:
        piece = make()
        seconds = piece.write()
        print(f"{piece.name}.mid: {piece.bars} bars, {seconds:.1f} s, {len(piece.tracks)} instruments")
