"""The sixteen game sounds and the four music tracks: synthesised with numpy, encoded with oggenc.

One palette of instruments for all of them: a plucked zither (additive partials with a fast
decay), small bells (two-operator FM), a wood block and soft noise. The music is built on a
circular buffer, so a note that runs past the end of the loop sounds again at its start and the
tracks loop without a click.
"""
import os
import subprocess
import sys
import wave
from concurrent.futures import ThreadPoolExecutor

import numpy as np

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import common as C  # noqa: E402

RATE = 44100


def note_hz(semitones_from_a4):
    return 440.0 * 2.0 ** (semitones_from_a4 / 12.0)


def _t(duration):
    return np.arange(int(duration * RATE)) / RATE


def pluck(freq, duration=1.6, bright=1.0):
    t = _t(duration)
    out = np.zeros_like(t)
    for k in range(1, 9):
        f = freq * k * (1 + 0.0006 * k * k)
        if f > RATE / 2.2:
            break
        amp = (1.0 / k ** 1.25) * (bright if k > 2 else 1.0)
        out += amp * np.sin(2 * np.pi * f * t + 0.3 * k) * np.exp(-t * (2.2 + 1.1 * k))
    attack = np.minimum(1.0, t / 0.004)
    return out * attack * 0.5


def bell(freq, duration=1.5, index=2.2, ratio=1.41, decay=2.4):
    t = _t(duration)
    mod = index * np.exp(-t * 3.0) * np.sin(2 * np.pi * freq * ratio * t)
    out = np.sin(2 * np.pi * freq * t + mod) * np.exp(-t * decay)
    out += 0.25 * np.sin(2 * np.pi * freq * 2.76 * t) * np.exp(-t * decay * 2.5)
    return out * np.minimum(1.0, t / 0.002) * 0.45


def wood(freq=900, duration=0.12, rng=None):
    t = _t(duration)
    rng = rng or np.random.default_rng(1)
    body = np.sin(2 * np.pi * freq * t) * np.exp(-t * 55) + 0.5 * np.sin(2 * np.pi * freq * 1.52 * t) * np.exp(-t * 80)
    click = rng.standard_normal(len(t)) * np.exp(-t * 400) * 0.3
    return (body + click) * 0.5


def noise_swoosh(duration, rng):
    t = _t(duration)
    n = rng.standard_normal(len(t))
    # A gentle low-pass by a moving average, then an envelope that swells and fades.
    kernel = np.ones(24) / 24
    n = np.convolve(n, kernel, mode="same")
    env = np.sin(np.pi * np.clip(t / duration, 0, 1)) ** 2
    return n * env * 0.6


def place(buffer, sound, start, gain=1.0, circular=False):
    i = int(start * RATE)
    if circular:
        idx = (np.arange(len(sound)) + i) % len(buffer)
        np.add.at(buffer, idx, sound * gain)
    else:
        end = min(len(buffer), i + len(sound))
        buffer[i:end] += sound[: end - i] * gain


def finish(signal, peak=0.8, fade=0.01):
    signal = signal - np.mean(signal)
    n = int(fade * RATE)
    if n and len(signal) > 2 * n:
        signal[-n:] *= np.linspace(1, 0, n)
    top = np.max(np.abs(signal)) or 1.0
    return signal * (peak / top)


# Pentatonic degrees (semitones from the root): the game's one scale.
PENTA = [0, 2, 4, 7, 9]


def penta(root, degree):
    octave, step = divmod(degree, 5)
    return note_hz(root + 12 * octave + PENTA[step])


ROOT = -7  # D4 as semitones from A4


def sound_effects():
    rng = np.random.default_rng(C.seed_of("sounds"))
    s = {}

    def buf(duration):
        return np.zeros(int(duration * RATE))

    b = buf(0.14)
    place(b, wood(1250, 0.14, rng), 0)
    s["button_click.ogg"] = finish(b, 0.7)

    b = buf(0.9)
    place(b, pluck(penta(ROOT, 4), 0.8), 0, 0.9)
    place(b, pluck(penta(ROOT, 7), 0.8), 0.09, 0.9)
    place(b, bell(penta(ROOT, 12), 0.8), 0.09, 0.4)
    s["button_play_click.ogg"] = finish(b)

    b = buf(0.5)
    place(b, wood(980, 0.12, rng), 0, 0.6)
    place(b, pluck(penta(ROOT, 6), 0.45), 0.01)
    s["button_level_click.ogg"] = finish(b, 0.75)

    b = buf(1.1)
    place(b, bell(penta(ROOT, -3), 1.1, index=3.0, ratio=1.2, decay=2.8), 0)
    place(b, pluck(penta(ROOT, 2), 1.0), 0.02, 0.6)
    s["button_pack_click.ogg"] = finish(b)

    b = buf(0.6)
    place(b, pluck(note_hz(ROOT - 4), 0.5, 0.6), 0)
    place(b, pluck(note_hz(ROOT - 5), 0.5, 0.6), 0.16)
    s["error.ogg"] = finish(b, 0.7)

    b = buf(2.0)
    for i, d in enumerate((0, 2, 4, 5, 7, 9)):
        place(b, bell(penta(ROOT, d + 5), 1.2), i * 0.11, 0.8)
        place(b, pluck(penta(ROOT, d), 1.0), i * 0.11, 0.5)
    place(b, bell(penta(ROOT, 15), 1.3), 0.7, 0.6)
    s["trophie.ogg"] = finish(b)

    b = buf(0.55)
    for i, d in enumerate((5, 7, 9)):
        place(b, pluck(penta(ROOT, d), 0.35, 1.3), i * 0.06)
    s["inc_multiplier.ogg"] = finish(b, 0.75)

    b = buf(1.2)
    for i, d in enumerate((7, 9, 11, 12)):
        place(b, bell(penta(ROOT, d), 1.0, index=1.5), i * 0.05, 0.6)
    s["bonus_ready.ogg"] = finish(b, 0.75)

    b = buf(0.9)
    place(b, noise_swoosh(0.7, rng), 0.05, 0.35)
    for i in range(9):
        place(b, wood(1400 + 90 * (i % 3), 0.06, rng), 0.06 + i * 0.07 + 0.01 * rng.random(), 0.5)
    s["use_bonus_shuffle.ogg"] = finish(b, 0.75)

    b = buf(0.4)
    place(b, wood(1900, 0.08, rng), 0, 0.8)
    place(b, wood(2300, 0.08, rng), 0.05, 0.7)
    place(b, bell(penta(ROOT, 12), 0.3, index=1.0), 0.05, 0.25)
    s["tile_collapse.ogg"] = finish(b, 0.75)

    b = buf(0.2)
    place(b, wood(1600, 0.1, rng), 0, 0.7)
    place(b, pluck(penta(ROOT, 9), 0.18, 1.2), 0, 0.35)
    s["tile_select.ogg"] = finish(b, 0.6)

    def phrase(degrees, step, tail, gong=False):
        b = buf(step * len(degrees) + tail)
        for i, d in enumerate(degrees):
            place(b, pluck(penta(ROOT, d), 1.4), i * step)
        place(b, bell(penta(ROOT, degrees[-1] + 5), 1.6, index=1.2), (len(degrees) - 1) * step, 0.5)
        if gong:
            place(b, bell(penta(ROOT, -5), 2.2, index=4.0, ratio=1.19, decay=1.4), 0, 0.7)
        return finish(b)

    s["level_normal.ogg"] = phrase((2, 4, 5), 0.16, 1.4)
    s["level_good.ogg"] = phrase((2, 4, 5, 7, 9), 0.14, 1.5)
    s["level_excellent.ogg"] = phrase((0, 2, 4, 5, 7, 9, 10), 0.12, 1.8, gong=True)

    b = buf(1.4)
    place(b, noise_swoosh(0.12, rng) * 3.0, 0, 0.6)
    place(b, wood(700, 0.12, rng), 0, 0.9)
    place(b, bell(penta(ROOT, 8), 1.2, index=3.5, ratio=2.3), 0.04, 0.8)
    s["pack_lock_broken.ogg"] = finish(b)

    b = buf(0.35)
    place(b, bell(penta(ROOT, 14), 0.3, index=0.8, ratio=3.0, decay=9), 0, 0.8)
    place(b, bell(penta(ROOT, 17), 0.25, index=0.8, ratio=3.0, decay=10), 0.04, 0.6)
    s["money.ogg"] = finish(b, 0.6)
    return s


TRACKS = {
    # name: (root semitones from A4, beats per minute, bars, seed)
    "track01.ogg": (-7, 72, 8, "calm pond"),
    "track02.ogg": (-12, 80, 8, "bamboo wind"),
    "track03.ogg": (-10, 66, 8, "evening lanterns"),
    "track04.ogg": (-5, 76, 8, "mountain mist"),
}


def music_track(root, bpm, bars, seed):
    rng = np.random.default_rng(C.seed_of(seed))
    beat = 60.0 / bpm
    length = bars * 4 * beat
    left = np.zeros(int(length * RATE))
    right = np.zeros_like(left)

    def add(sound, start, gain, pan):
        place(left, sound, start, gain * (1 - pan), circular=True)
        place(right, sound, start, gain * (1 + pan), circular=True)

    # Drone pad: root and fifth, swelling once per two bars; seamless because it is periodic.
    t = np.arange(len(left)) / RATE
    swell = 0.55 + 0.45 * np.sin(2 * np.pi * t / (8 * beat)) ** 2
    for semis, g in ((0, 0.06), (7, 0.04), (12, 0.03)):
        f = note_hz(root - 12 + semis)
        cycles = max(1, round(f * length))
        f = cycles / length  # a whole number of periods per loop
        pad = g * swell * (np.sin(2 * np.pi * f * t) + 0.3 * np.sin(2 * np.pi * 2 * f * t))
        left += pad
        right += pad

    # Bass plucks on the first beat of each bar: root, fifth, sixth, fourth.
    progression = [0, 3, 4, 2, 0, 3, 2, 0]
    for bar in range(bars):
        degree = progression[bar % len(progression)]
        add(pluck(penta(root - 12, degree), 2.5, 0.7), bar * 4 * beat, 0.55, 0.0)

    # Melody: a pentatonic random walk in phrases of two bars, each ending on a long note.
    degree = 5
    for bar in range(bars):
        pos = 0.0
        while pos < 4:
            if bar % 2 == 1 and pos >= 2:
                add(pluck(penta(root, degree), 2.4), (bar * 4 + pos) * beat, 0.5, 0.2)
                add(bell(penta(root, degree + 5), 1.4, index=1.0), (bar * 4 + pos) * beat, 0.08, -0.3)
                break
            dur = rng.choice([0.5, 1.0, 1.0, 1.5])
            if rng.random() < 0.85:
                add(pluck(penta(root, degree), 1.8), (bar * 4 + pos) * beat, 0.42, 0.2)
            degree = int(np.clip(degree + rng.choice([-2, -1, -1, 1, 1, 2]), 2, 11))
            pos += dur
        if bar % 2 == 1:
            degree = 5 + int(rng.integers(0, 3))

    # Wood block on the off beats of every second bar, very soft.
    for bar in range(1, bars, 2):
        for b in (1.5, 3.5):
            add(wood(900, 0.1, rng), (bar * 4 + b) * beat, 0.12, -0.4)

    stereo = np.stack([left, right], axis=1)
    stereo -= stereo.mean(axis=0)
    return stereo * (0.75 / np.max(np.abs(stereo)))


def write_wav(path, samples):
    data = np.clip(samples, -1, 1)
    pcm = (data * 32767).astype("<i2")
    channels = 1 if pcm.ndim == 1 else pcm.shape[1]
    with wave.open(path, "wb") as w:
        w.setnchannels(channels)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(pcm.tobytes())


def encode(wav_path, ogg_path, serial, quality):
    # A fixed stream serial keeps the output the same from build to build.
    subprocess.run(["oggenc", "-Q", "-q", str(quality), "--serial", str(serial), "-o", ogg_path, wav_path], check=True)
    os.remove(wav_path)


def generate(out_root, work_dir):
    audio = os.path.join(out_root, "data/audio")
    C.ensure_dir(audio)
    C.ensure_dir(work_dir)
    jobs = []
    for name, samples in sound_effects().items():
        jobs.append((name, samples, 4))
    for name, (root, bpm, bars, seed) in TRACKS.items():
        jobs.append((name, music_track(root, bpm, bars, seed), 3))
    with ThreadPoolExecutor(max_workers=os.cpu_count() or 2) as pool:
        futures = []
        for serial, (name, samples, quality) in enumerate(jobs, 1):
            wav_path = os.path.join(work_dir, name.replace(".ogg", ".wav"))
            write_wav(wav_path, samples)
            futures.append(pool.submit(encode, wav_path, os.path.join(audio, name), 1000 + serial, quality))
        for f in futures:
            f.result()


if __name__ == "__main__":
    generate(sys.argv[1], sys.argv[2])
