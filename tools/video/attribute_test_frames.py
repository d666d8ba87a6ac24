#!/usr/bin/env python3
"""Writes the frames of the attribute-test tutorial's video page as SVG files.

A prompt with an answer that tests might: the answer lights up, the player's level counts up
beside the level the answer asks for, and the answer passes. Usage: attribute_test_frames.py DIR
"""
import math
import os
import sys

W, H = 640, 360
FPS = 24
SECONDS = 4

INK = "#1b1f2a"
PAPER = "#e3c88f"
MIGHT = "#db543d"
PASS = "#59bf6b"


def frame(t):
    # 0..1 the answer lights up, 1..2.5 the level counts, 2.5.. the pass mark draws in
    glow = min(1.0, t)
    level = min(6, int(max(0.0, t - 1.0) / 1.5 * 6) + (1 if t > 1.0 else 0))
    tick = max(0.0, min(1.0, (t - 2.6) / 0.6))
    parts = [f'<svg xmlns="http://www.w3.org/2000/svg" width="{W}" height="{H}" viewBox="0 0 {W} {H}">',
             f'<rect width="{W}" height="{H}" fill="{INK}"/>']
    # the answer bar, brightening
    parts.append(f'<rect x="60" y="120" width="520" height="100" rx="20" fill="{PAPER}" opacity="{0.55 + 0.45 * glow:.3f}"/>')
    parts.append(f'<circle cx="130" cy="170" r="32" fill="{MIGHT}"/>')
    parts.append(f'<path d="M117 186 L130 148 L143 186 Z" fill="{INK}"/>')
    parts.append(f'<rect x="190" y="155" width="230" height="14" rx="7" fill="{INK}" opacity="0.6"/>')
    parts.append(f'<rect x="190" y="178" width="160" height="10" rx="5" fill="{INK}" opacity="0.35"/>')
    # six pips: the level the answer asks for, filled up to the player's level
    for i in range(6):
        x = 440 + i * 20
        fill = MIGHT if i < level else INK
        parts.append(f'<rect x="{x}" y="158" width="14" height="24" rx="3" fill="{fill}" opacity="0.9"/>')
    # the pass mark
    if tick > 0:
        length = 90 * tick
        parts.append(f'<path d="M250 290 l24 24 l44 -58" stroke="{PASS}" stroke-width="12" fill="none" '
                     f'stroke-linecap="round" stroke-linejoin="round" stroke-dasharray="{length:.1f} 200"/>')
    # a pulse around the bar while it lights
    if t < 1.2:
        r = 20 + 30 * t
        parts.append(f'<rect x="{60 - r / 4:.1f}" y="{120 - r / 4:.1f}" width="{520 + r / 2:.1f}" height="{100 + r / 2:.1f}" rx="24" '
                     f'fill="none" stroke="{PAPER}" stroke-width="3" opacity="{max(0.0, 1 - t):.3f}"/>')
    parts.append('</svg>')
    return "\n".join(parts)


def main():
    out = sys.argv[1]
    os.makedirs(out, exist_ok=True)
    for i in range(FPS * SECONDS):
        with open(os.path.join(out, f"frame_{i:03d}.svg"), "w") as f:
            f.write(frame(i / FPS))


if __name__ == "__main__":
    main()
