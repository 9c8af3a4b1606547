#!/usr/bin/env python3
"""Writes the seed inputs of the fuzz targets into corpus/<target>/, from the format tables."""
import lzma
import os
import struct
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))


def s(text):
    b = text.encode()
    return struct.pack(">H", len(b)) + b


def deflate(b):
    c = zlib.compressobj(9, zlib.DEFLATED, -15)
    return c.compress(b) + c.flush()


def pack(b, code):
    return b if code == 0 else deflate(b) if code == 1 else lzma.compress(b, format=lzma.FORMAT_ALONE)


def pixels(w, h):
    return bytes((x * 16) & 0xFF if i % 4 < 3 else 0xFF for y in range(h) for x in range(w) for i in range(4))


def block(b):
    return struct.pack(">i", len(b)) + b


def description(pages, lists):
    out = b"ATL\x01\x00" + struct.pack(">H", len(pages))
    for name, regions in pages:
        out += s(name) + struct.pack(">H", len(regions))
        for r in regions:
            out += struct.pack(">4H", *r)
    out += struct.pack(">H", len(lists))
    for name, frames in lists:
        out += s(name) + struct.pack(">H", len(frames))
        for f in frames:
            out += struct.pack(">HHhh", *f)
    return out


def page(w, h, code, masks=None, shift=2, mips=0):
    out = struct.pack(">HHB", w, h, code) + block(pack(pixels(w, h), code))
    if masks:
        out += bytes([1, shift])
        for mw, mh, cells in masks:
            out += struct.pack(">HH", mw, mh) + block(pack(bytes(cells), code))
    else:
        out += b"\x00"
    out += bytes([mips])
    for i in range(mips):
        w, h = max(w // 2, 1), max(h // 2, 1)
        out += block(pack(pixels(w, h), code))
    return out


def pair(head, tail):
    return struct.pack(">H", len(head)) + head + tail


def write(target, name, data):
    folder = os.path.join(HERE, "corpus", target)
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, name), "wb") as f:
        f.write(data)


desc = description([("p.png", [(0, 0, 8, 8), (8, 0, 8, 8)])], [("walk", [(0, 0, -2, 3), (0, 1, 0, 0)])])
for code in (0, 1, 2):
    write("fuzz_atlas", f"page{code}", pair(desc, page(16, 8, code, [(2, 2, [1, 0, 0, 1]), (2, 2, [0, 0, 1, 1])], 2, 2)))
    write("fuzz_raw_image", f"raw{code}", struct.pack(">HHB", 4, 3, code) + block(pack(pixels(4, 3), code)))

first, last = 32, 40
font = struct.pack(">5H", 20, 16, 4, first, last) + b"".join(struct.pack(">H", 10) for _ in range(first, last + 1))
font += b"\x01" + description([("glyphs.png", [(i * 10, 0, 10, 20) for i in range(last - first + 1)])],
                              [("g", [(0, i, 0, 0) for i in range(last - first + 1)])])
write("fuzz_font", "font", pair(font, page(128, 20, 1)))


def node(cls, id, tag=-1, x=0, y=0, rot=0, sx=1.0, sy=1.0, alpha=1.0):
    return s(cls) + s(id) + struct.pack(">hiiifffBB", tag, x, y, rot, sx, sy, alpha, 1, 1)


GROUP, REF = "velbric.core::NodeGroup", "velbric.core::NodeReference"
scene = bytes([1]) + s("en") + struct.pack(">IH", 0, 2) + s("Hello") + s("World")
scene += struct.pack(">H", 2) + s("tag_a") + s("tag_b")
scene += struct.pack(">H", 1) + s("atlas") + struct.pack(">h", 0) + s("a.atlas")
scene += struct.pack(">H", 1) + s("anim") + struct.pack(">hHHhhf", 1, 0, 0, 2, 3, 1.0)
scene += struct.pack(">H", 1) + s("seq") + struct.pack(">hH", -1, 1) + s("play") + struct.pack(">HHf", 1, 0, 1.0)
scene += struct.pack(">H", 1) + s("font") + struct.pack(">h", -1) + s("f.fnt")
scene += struct.pack(">H", 1) + s("video") + struct.pack(">h", -1) + s("v.mp4") + b"\x01"
scene += struct.pack(">HHBf", 320, 240, 25, 2.0) + b"\x01\x01" + s("intro") + struct.pack(">ff", 0, 1)
scene += struct.pack(">H", 1) + s("vo") + struct.pack(">h", -1) + s("vo.ogg") + struct.pack(">BBf", 4, 0, 1.5)
scene += struct.pack(">H", 1) + s("file") + struct.pack(">h", -1) + s("model.obj")
scene += struct.pack(">H", 3)
scene += node(GROUP, "star", 0, 1, 2, 300) + struct.pack(">H", 1) + node(GROUP, "spark") + struct.pack(">H", 0)
scene += node(REF, "star_ref", -1, 5, 5, 90, alpha=0.5) + struct.pack(">h", 0)
scene += node(GROUP, "sky") + struct.pack(">H", 1) + node(REF, "inner", 1) + struct.pack(">h", 1)
scene += struct.pack(">H", 1) + node(GROUP, "screen") + struct.pack(">H", 2)
scene += node(REF, "a", -1, 100) + struct.pack(">h", 2) + node(REF, "b", -1, 0, 0, -90) + struct.pack(">h", 0)
write("fuzz_scene", "scene", scene)


def page_file(photo, stickers, strokes):
    out = b"KJPG" + struct.pack("<HHQ", 1, 0, 7)
    if photo:
        w, h = photo
        packed = deflate(bytes((i * 7) & 0xFF for i in range(w * h * 4)))
        out += b"\x01" + struct.pack("<HHI", w, h, len(packed)) + packed
    else:
        out += b"\x00"
    for sticker in stickers:
        out += b"\x01" + bytes([len(sticker)]) + sticker.encode() if sticker else b"\x00"
    out += struct.pack("<I", len(strokes))
    for paint, width, points in strokes:
        out += struct.pack("<BHI", paint, width * 4, len(points))
        out += b"".join(struct.pack("<hh", x * 4, y * 4) for x, y in points)
    return out


write("fuzz_journal_page", "page_empty", page_file(None, [None, None, None], []))
write("fuzz_journal_page", "page_full",
      page_file((6, 4), ["sticker_happy_01", None, "sticker_happy_03"], [(2, 8, [(1, 2), (30, 40)]), (0, 20, [(5, 5)])]))


def notebook_page(photo, stamps, recording):
    out = b"KNPG" + struct.pack("<HH", 1, 0)
    if photo:
        w, h = photo
        packed = deflate(bytes((i * 7) & 0xFF for i in range(w * h * 4)))
        out += b"\x01" + struct.pack("<HHI", w, h, len(packed)) + packed
    else:
        out += b"\x00"
    out += struct.pack("<I", len(stamps))
    for x, y, colour, scale, bits in stamps:
        out += struct.pack("<ffIfB", x, y, colour, scale, bits)
    return out + struct.pack("<I", len(recording)) + recording


write("fuzz_notebook_page", "page_empty", notebook_page(None, [], b""))
write("fuzz_notebook_page", "page_full",
      notebook_page((6, 4), [(10, 12, 0xFF8800, 0.5, 2), (14, 13, 0xFF8800, 0.5, 0), (30, 40, 0, 1.5, 3)],
                    b"RIFF\x01\x02\x03\x04"))


def recording_frame(samples):
    return block(deflate(b"".join(struct.pack(">f", v) for v in samples)))


write("fuzz_recording", "recording", recording_frame([0.0, 0.5, -0.25, 1.0]) + recording_frame([0.125] * 512))
write("fuzz_recording", "recording_cut", recording_frame([0.5] * 64)[:-3])

# Models: a textured square, two objects with normals (the second by relative indices), a broken face.
write("fuzz_model", "square", b"o q\nv -1 -1 0\nv 1 -1 0\nv 1 1 0\nv -1 1 0\nvt 0 0\nvt 1 0\nvt 1 1\nvt 0 1\nf 1/1 2/2 3/3 4/4\n")
write("fuzz_model", "two", b"o a\nv 0 0 0\nv 1 0 0\nv 0 1 0\nvn 0 0 1\nf 1//1 2//1 3//1\no b\nf -1 -2 -3\n")
write("fuzz_model", "broken", b"v 0 0 0\nf 1 2 9\n")
