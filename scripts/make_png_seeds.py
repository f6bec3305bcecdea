#!/usr/bin/env python3
"""Writes the PNG harness's seeds (fuzz/seeds/PngFuzzer): small pictures of every colour type and
bit depth that PNG allows, plain and interlaced, with and without transparency, gamma and text
chunks, so that the fuzzer starts from inputs that reach every branch of the decoder's set-up
rather than from one RGBA picture.

Usage: scripts/make_png_seeds.py [folder]   (default: fuzz/seeds/PngFuzzer)
"""
import os
import struct
import sys
import zlib

# (colour type, allowed bit depths, channels)
KINDS = {0: ((1, 2, 4, 8, 16), 1), 2: ((8, 16), 3), 3: ((1, 2, 4, 8), 1), 4: ((8, 16), 2), 6: ((8, 16), 4)}
# Adam7: (x start, y start, x step, y step)
PASSES = ((0, 0, 8, 8), (4, 0, 8, 8), (0, 4, 4, 8), (2, 0, 4, 4), (0, 2, 2, 4), (1, 0, 2, 2), (0, 1, 1, 2))


def chunk(kind, data):
    body = kind + data
    return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)


def sample(x, y, c, depth):
    return ((x * 7 + y * 13 + c * 29) * 37) % (1 << depth)


def row_bytes(xs, y, channels, depth):
    bits = []
    for x in xs:
        for c in range(channels):
            bits.append(sample(x, y, c, depth))
    if depth >= 8:
        width = depth // 8
        return b"".join(v.to_bytes(width, "big") for v in bits)
    out = bytearray()
    acc, filled = 0, 0
    for v in bits:
        acc = (acc << depth) | v
        filled += depth
        if filled == 8:
            out.append(acc)
            acc, filled = 0, 0
    if filled:
        out.append(acc << (8 - filled))
    return bytes(out)


def image_data(width, height, channels, depth, interlaced, filter_type):
    raw = bytearray()
    passes = PASSES if interlaced else ((0, 0, 1, 1),)
    for x0, y0, dx, dy in passes:
        xs = list(range(x0, width, dx))
        if not xs:
            continue
        for y in range(y0, height, dy):
            raw.append(filter_type)
            line = row_bytes(xs, y, channels, depth)
            if filter_type == 1:  # Sub, by whole bytes of one pixel (at least one byte)
                step = max(1, channels * depth // 8)
                line = bytes((line[i] - (line[i - step] if i >= step else 0)) & 0xFF for i in range(len(line)))
            raw += line
    return zlib.compress(bytes(raw), 9)


def picture(kind, depth, interlaced, extras, width=9, height=7, filter_type=0):
    channels = KINDS[kind][1]
    out = b"\x89PNG\r\n\x1a\n"
    out += chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, depth, kind, 0, 0, 1 if interlaced else 0))
    if "gamma" in extras:
        out += chunk(b"gAMA", struct.pack(">I", 45455))
    if "text" in extras:
        out += chunk(b"tEXt", b"Comment\x00seed")
    if kind == 3:
        entries = 1 << depth
        out += chunk(b"PLTE", bytes((i * 40) % 256 for i in range(3 * entries)))
        if "trns" in extras:
            out += chunk(b"tRNS", bytes((i * 90) % 256 for i in range(entries)))
    elif "trns" in extras and kind == 0:
        out += chunk(b"tRNS", struct.pack(">H", 1))
    elif "trns" in extras and kind == 2:
        out += chunk(b"tRNS", struct.pack(">HHH", 1, 2, 3))
    data = image_data(width, height, channels, depth, interlaced, filter_type)
    if "split" in extras:  # image data over two chunks
        out += chunk(b"IDAT", data[: len(data) // 2]) + chunk(b"IDAT", data[len(data) // 2 :])
    else:
        out += chunk(b"IDAT", data)
    return out + chunk(b"IEND", b"")


def main():
    folder = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "fuzz", "seeds", "PngFuzzer")
    os.makedirs(folder, exist_ok=True)
    written = 0
    for kind, (depths, _) in KINDS.items():
        for depth in depths:
            for interlaced in (False, True):
                extras = ("trns",) if kind in (0, 2, 3) and depth <= 8 else ()
                name = f"type{kind}-{depth}bit{'-interlaced' if interlaced else ''}.png"
                with open(os.path.join(folder, name), "wb") as f:
                    f.write(picture(kind, depth, interlaced, extras))
                written += 1
    specials = {
        "type2-gamma-text-split.png": picture(2, 8, False, ("gamma", "text", "split")),
        "type6-sub-filter.png": picture(6, 8, False, (), filter_type=1),
        "type0-one-pixel.png": picture(0, 8, False, (), width=1, height=1),
        "type3-wide.png": picture(3, 4, True, ("trns",), width=33, height=2),
    }
    for name, data in specials.items():
        with open(os.path.join(folder, name), "wb") as f:
            f.write(data)
        written += 1
    print(f"{written} seeds in {os.path.normpath(folder)}")


if __name__ == "__main__":
    main()
