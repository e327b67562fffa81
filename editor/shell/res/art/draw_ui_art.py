#!/usr/bin/env python3
"""Draws the editor's icons, cursors and button bitmaps into this folder.

The files are committed; run this again only to change the art:
    python3 draw_ui_art.py
Each glyph is a few shapes given by signed distance (negative inside), laid
over a transparent picture with a one-pixel soft edge, at 32 and 16 pixels.
"""
import math
import os
import struct

HERE = os.path.dirname(os.path.abspath(__file__))

# --- shapes: functions (x, y) -> signed distance, in units of the glyph (0..1)


def circle(cx, cy, r):
    return lambda x, y: math.hypot(x - cx, y - cy) - r


def ring(cx, cy, r, w):
    return lambda x, y: abs(math.hypot(x - cx, y - cy) - r) - w / 2


def box(x0, y0, x1, y1, r=0.0):
    cx, cy, hx, hy = (x0 + x1) / 2, (y0 + y1) / 2, (x1 - x0) / 2 - r, (y1 - y0) / 2 - r

    def d(x, y):
        qx, qy = abs(x - cx) - hx, abs(y - cy) - hy
        return math.hypot(max(qx, 0), max(qy, 0)) + min(max(qx, qy), 0) - r
    return d


def segment(ax, ay, bx, by, w):
    def d(x, y):
        px, py, vx, vy = x - ax, y - ay, bx - ax, by - ay
        t = max(0.0, min(1.0, (px * vx + py * vy) / (vx * vx + vy * vy)))
        return math.hypot(px - vx * t, py - vy * t) - w / 2
    return d


def polygon(points):
    def d(x, y):
        best, inside = 1e9, False
        n = len(points)
        for i in range(n):
            ax, ay = points[i]
            bx, by = points[(i + 1) % n]
            if (ay > y) != (by > y) and x < (bx - ax) * (y - ay) / (by - ay) + ax:
                inside = not inside
            px, py, vx, vy = x - ax, y - ay, bx - ax, by - ay
            t = max(0.0, min(1.0, (px * vx + py * vy) / (vx * vx + vy * vy)))
            best = min(best, math.hypot(px - vx * t, py - vy * t))
        return -best if inside else best
    return d


def union(*shapes):
    return lambda x, y: min(s(x, y) for s in shapes)


def minus(a, b):
    return lambda x, y: max(a(x, y), -b(x, y))


def arc(cx, cy, r, w, a0, a1):
    """A ring between angles a0 and a1 (degrees, counter-clockwise from +x, y down)."""
    def d(x, y):
        ang = math.degrees(math.atan2(cy - y, x - cx)) % 360
        lo, hi = a0 % 360, a1 % 360
        within = lo <= ang <= hi if lo <= hi else (ang >= lo or ang <= hi)
        if within:
            return abs(math.hypot(x - cx, y - cy) - r) - w / 2
        ends = [(cx + r * math.cos(math.radians(a)), cy - r * math.sin(math.radians(a))) for a in (a0, a1)]
        return min(math.hypot(x - ex, y - ey) for ex, ey in ends) - w / 2
    return d


# --- colours (r, g, b)
GREEN, RED, BLUE, DARK = (40, 150, 60), (200, 50, 40), (40, 100, 190), (60, 60, 70)
ORANGE, YELLOW, GREY, WHITE = (230, 140, 30), (240, 200, 40), (130, 130, 140), (255, 255, 255)
PURPLE, TEAL = (130, 70, 170), (30, 150, 150)


def arrow(direction, colour):
    up = [(0.5, 0.12), (0.86, 0.5), (0.64, 0.5), (0.64, 0.88), (0.36, 0.88), (0.36, 0.5), (0.14, 0.5)]
    turn = {"up": lambda p: p, "down": lambda p: (p[0], 1 - p[1]),
            "left": lambda p: (p[1], p[0]), "right": lambda p: (1 - p[1], p[0])}[direction]
    return [(polygon([turn(p) for p in up]), colour)]


FOLDER = [(polygon([(0.08, 0.25), (0.4, 0.25), (0.48, 0.33), (0.92, 0.33), (0.92, 0.82), (0.08, 0.82)]), YELLOW),
          (box(0.08, 0.42, 0.92, 0.82), ORANGE)]
SPEAKER = [(polygon([(0.1, 0.38), (0.28, 0.38), (0.5, 0.16), (0.5, 0.84), (0.28, 0.62), (0.1, 0.62)]), DARK)]
GEAR_TEETH = [segment(0.5 + 0.3 * math.cos(a), 0.5 + 0.3 * math.sin(a), 0.5 + 0.42 * math.cos(a),
                      0.5 + 0.42 * math.sin(a), 0.14) for a in [i * math.pi / 4 for i in range(8)]]
MONITOR = [(box(0.08, 0.14, 0.92, 0.7, 0.04), DARK), (box(0.14, 0.2, 0.86, 0.64), BLUE),
           (polygon([(0.14, 0.64), (0.45, 0.36), (0.62, 0.52), (0.72, 0.44), (0.86, 0.58), (0.86, 0.64)]), GREEN),
           (box(0.4, 0.7, 0.6, 0.8), DARK), (box(0.28, 0.8, 0.72, 0.86, 0.02), DARK)]
EYE = [(polygon([(0.06, 0.5), (0.28, 0.28), (0.5, 0.22), (0.72, 0.28), (0.94, 0.5), (0.72, 0.72), (0.5, 0.78),
                 (0.28, 0.72)]), DARK), (circle(0.5, 0.5, 0.2), WHITE), (circle(0.5, 0.5, 0.12), BLUE)]
SHEET = [(polygon([(0.2, 0.08), (0.62, 0.08), (0.8, 0.26), (0.8, 0.92), (0.2, 0.92)]), GREY),
         (polygon([(0.25, 0.13), (0.6, 0.13), (0.75, 0.28), (0.75, 0.87), (0.25, 0.87)]), WHITE)]
PICTURE = [(box(0.08, 0.16, 0.92, 0.84, 0.03), DARK), (box(0.13, 0.21, 0.87, 0.79), (120, 180, 230)),
           (polygon([(0.13, 0.79), (0.4, 0.45), (0.6, 0.65), (0.7, 0.55), (0.87, 0.72), (0.87, 0.79)]), GREEN),
           (circle(0.7, 0.35, 0.08), YELLOW)]
SPARKLE = [(polygon([(0.5, 0.06), (0.6, 0.4), (0.94, 0.5), (0.6, 0.6), (0.5, 0.94), (0.4, 0.6), (0.06, 0.5),
                     (0.4, 0.4)]), ORANGE), (circle(0.5, 0.5, 0.1), YELLOW)]

GLYPHS = {
    "app": MONITOR[:2] + SPARKLE[:1],
    "plus": [(union(box(0.42, 0.14, 0.58, 0.86), box(0.14, 0.42, 0.86, 0.58)), GREEN)],
    "minus": [(box(0.14, 0.42, 0.86, 0.58), RED)],
    "cross": [(union(segment(0.2, 0.2, 0.8, 0.8, 0.16), segment(0.8, 0.2, 0.2, 0.8, 0.16)), RED)],
    "tick": [(union(segment(0.16, 0.52, 0.4, 0.76, 0.16), segment(0.4, 0.76, 0.84, 0.24, 0.16)), GREEN)],
    "up": arrow("up", BLUE), "down": arrow("down", BLUE), "left": arrow("left", BLUE), "right": arrow("right", BLUE),
    "folder": FOLDER,
    "open": FOLDER + [(polygon([(0.2, 0.5), (1.0, 0.5), (0.85, 0.82), (0.08, 0.82)]), YELLOW)],
    "new": SHEET + [(union(box(0.45, 0.38, 0.55, 0.72), box(0.33, 0.5, 0.67, 0.6)), GREEN)],
    "save": [(box(0.12, 0.12, 0.88, 0.88, 0.05), BLUE), (box(0.28, 0.12, 0.72, 0.4), WHITE),
             (box(0.26, 0.58, 0.74, 0.88), (220, 220, 230))],
    "undo": [(arc(0.52, 0.56, 0.26, 0.12, -90, 140), BLUE),
             (polygon([(0.08, 0.36), (0.36, 0.18), (0.36, 0.54)]), BLUE)],
    "redo": [(arc(0.48, 0.56, 0.26, 0.12, 40, 270), BLUE),
             (polygon([(0.92, 0.36), (0.64, 0.18), (0.64, 0.54)]), BLUE)],
    "gear": [(minus(union(circle(0.5, 0.5, 0.32), *GEAR_TEETH), circle(0.5, 0.5, 0.12)), GREY)],
    "palette": [(minus(circle(0.5, 0.5, 0.42), circle(0.62, 0.68, 0.08)), (210, 170, 120)),
                (circle(0.32, 0.38, 0.08), RED), (circle(0.5, 0.26, 0.08), YELLOW),
                (circle(0.7, 0.36, 0.08), BLUE), (circle(0.3, 0.6, 0.08), GREEN)],
    "clock": [(circle(0.5, 0.5, 0.42), DARK), (circle(0.5, 0.5, 0.34), WHITE),
              (union(segment(0.5, 0.5, 0.5, 0.24, 0.08), segment(0.5, 0.5, 0.7, 0.56, 0.08)), DARK)],
    "note": [(union(circle(0.32, 0.74, 0.13), box(0.4, 0.16, 0.46, 0.74),
                    polygon([(0.4, 0.16), (0.8, 0.08), (0.8, 0.26), (0.46, 0.32)]), circle(0.68, 0.64, 0.13),
                    box(0.75, 0.1, 0.8, 0.64)), PURPLE)],
    "note_plus": [(union(circle(0.3, 0.76, 0.12), box(0.37, 0.16, 0.43, 0.76)), PURPLE),
                  (union(box(0.62, 0.2, 0.74, 0.64), box(0.46, 0.36, 0.9, 0.48)), GREEN)],
    "speaker": SPEAKER + [(union(arc(0.5, 0.5, 0.2, 0.07, -50, 50), arc(0.5, 0.5, 0.36, 0.07, -50, 50)), DARK)],
    "mute": SPEAKER + [(union(segment(0.62, 0.36, 0.9, 0.64, 0.08), segment(0.9, 0.36, 0.62, 0.64, 0.08)), RED)],
    "camera": [(box(0.08, 0.3, 0.92, 0.82, 0.06), DARK), (box(0.32, 0.2, 0.6, 0.32), DARK),
               (circle(0.5, 0.56, 0.18), WHITE), (circle(0.5, 0.56, 0.11), BLUE)],
    "play": [(polygon([(0.26, 0.14), (0.84, 0.5), (0.26, 0.86)]), GREEN)],
    "help": [(circle(0.5, 0.5, 0.44), BLUE), (arc(0.5, 0.38, 0.14, 0.1, -90, 180), WHITE),
             (segment(0.5, 0.52, 0.5, 0.6, 0.1), WHITE), (circle(0.5, 0.74, 0.06), WHITE)],
    "crosshair": [(union(ring(0.5, 0.5, 0.3, 0.08), segment(0.5, 0.06, 0.5, 0.94, 0.07),
                         segment(0.06, 0.5, 0.94, 0.5, 0.07)), RED)],
    "bounds": [(minus(box(0.12, 0.12, 0.88, 0.88), box(0.2, 0.2, 0.8, 0.8)), DARK),
               (union(box(0.06, 0.06, 0.26, 0.26), box(0.74, 0.74, 0.94, 0.94)), BLUE)],
    "sparkle": SPARKLE,
    "motion": [(arc(0.5, 0.5, 0.32, 0.12, 30, 300), TEAL),
               (polygon([(0.9, 0.3), (0.66, 0.46), (0.62, 0.18)]), TEAL)],
    "power": [(arc(0.5, 0.54, 0.3, 0.12, 120, 420), GREEN), (segment(0.5, 0.1, 0.5, 0.5, 0.12), GREEN)],
    "pointer": [(polygon([(0.22, 0.08), (0.78, 0.6), (0.52, 0.6), (0.66, 0.9), (0.54, 0.95), (0.4, 0.65),
                          (0.22, 0.8)]), DARK)],
    "brush": [(segment(0.82, 0.12, 0.45, 0.55, 0.12), (150, 100, 60)),
              (polygon([(0.4, 0.5), (0.52, 0.62), (0.3, 0.9), (0.1, 0.92), (0.16, 0.7)]), BLUE)],
    "pencil": [(polygon([(0.74, 0.1), (0.9, 0.26), (0.36, 0.8), (0.2, 0.64)]), ORANGE),
               (polygon([(0.2, 0.64), (0.36, 0.8), (0.1, 0.9)]), DARK)],
    "eraser": [(polygon([(0.56, 0.14), (0.9, 0.48), (0.52, 0.86), (0.18, 0.52)]), (230, 120, 150)),
               (polygon([(0.18, 0.52), (0.35, 0.69), (0.2, 0.84), (0.06, 0.7)]), WHITE)],
    "star": [(polygon([(0.5 + 0.44 * math.sin(i * math.pi / 5) * (1 if i % 2 == 0 else 0.45),
                        0.54 - 0.44 * math.cos(i * math.pi / 5) * (1 if i % 2 == 0 else 0.45))
                       for i in range(10)]), YELLOW)],
    "picture": PICTURE,
    "monitor": MONITOR,
    "eye": EYE,
    "film": [(box(0.1, 0.16, 0.9, 0.84, 0.04), DARK), (box(0.24, 0.26, 0.76, 0.74), (120, 180, 230))] +
            [(box(0.13, y, 0.2, y + 0.07), WHITE) for y in (0.22, 0.4, 0.58, 0.72)] +
            [(box(0.8, y, 0.87, y + 0.07), WHITE) for y in (0.22, 0.4, 0.58, 0.72)],
    "addon": [(box(0.12, 0.12, 0.88, 0.88, 0.08), TEAL),
              (union(box(0.44, 0.24, 0.56, 0.76), box(0.24, 0.44, 0.76, 0.56)), WHITE)],
}

# Icon resources of the editor: id -> glyph.
ICONS = {
    128: "app", 132: "folder", 133: "minus", 135: "up", 136: "down", 159: "plus",
    164: "new", 165: "eye", 166: "monitor", 167: "open", 168: "folder", 169: "star",
    171: "picture", 172: "sparkle", 178: "cross", 179: "tick", 181: "save",
    190: "clock", 191: "note", 192: "star", 193: "note_plus",
    194: "gear", 195: "bounds", 202: "palette", 205: "addon", 206: "sparkle", 209: "palette", 210: "motion",
    213: "gear", 218: "brush", 222: "pencil", 223: "eraser", 224: "pointer", 225: "picture", 227: "help",
    229: "gear", 230: "folder", 231: "tick", 232: "motion", 233: "gear", 234: "camera", 235: "eye", 236: "picture",
    242: "power", 247: "speaker", 248: "mute", 249: "speaker", 250: "play", 251: "crosshair",
    252: "up", 253: "left", 254: "right", 255: "down",
}

# The main toolbar, left to right: New, Open, Save, Undo, Redo, Preview, Set wallpaper, About.
TOOLBAR = ["new", "open", "save", "undo", "redo", "eye", "monitor", "help"]
# The catalogue trees' item images: group, open group, object, sound.
TREE = ["folder", "open", "film", "note"]


def render(glyph, size, supersample=4):
    """RGBA rows, top row first, of the glyph drawn at size x size."""
    layers = GLYPHS[glyph]
    rows = []
    n = supersample
    for py in range(size):
        row = []
        for px in range(size):
            r = g = b = a = 0.0
            for sy in range(n):
                for sx in range(n):
                    x, y = (px + (sx + 0.5) / n) / size, (py + (sy + 0.5) / n) / size
                    cr = cg = cb = ca = 0.0
                    for shape, colour in layers:
                        if shape(x, y) <= 0:
                            cr, cg, cb, ca = colour[0], colour[1], colour[2], 1.0
                    r, g, b, a = r + cr * ca, g + cg * ca, b + cb * ca, a + ca
            if a > 0:
                row.append((round(r / a), round(g / a), round(b / a), round(255 * a / (n * n))))
            else:
                row.append((0, 0, 0, 0))
        rows.append(row)
    return rows


def dib(rows, with_mask):
    """A 32-bit BITMAPINFOHEADER image as icons and cursors hold it (height doubled for the mask)."""
    size = len(rows)
    header = struct.pack("<IiiHHIIiiII", 40, size, size * 2 if with_mask else size, 1, 32, 0, 0, 0, 0, 0, 0)
    pixels = b"".join(bytes((b, g, r, a)) for row in reversed(rows) for (r, g, b, a) in row)
    mask = b""
    if with_mask:
        stride = ((size + 31) // 32) * 4
        for row in reversed(rows):
            bits = bytearray(stride)
            for x, (_, _, _, a) in enumerate(row):
                if a == 0:
                    bits[x // 8] |= 0x80 >> (x % 8)
            mask += bytes(bits)
    return header + pixels + mask


def write_icon_file(path, images, kind=1, hotspot=(0, 0)):
    entries, blobs = b"", b""
    offset = 6 + 16 * len(images)
    for rows in images:
        size = len(rows)
        blob = dib(rows, True)
        planes, bits = (hotspot if kind == 2 else (1, 32))
        entries += struct.pack("<BBBBHHII", size % 256, size % 256, 0, 0, planes, bits, len(blob), offset)
        blobs += blob
        offset += len(blob)
    with open(path, "wb") as out:
        out.write(struct.pack("<HHH", 0, kind, len(images)) + entries + blobs)


def write_strip_bitmap(path, glyphs, size, key=(255, 0, 255)):
    """A 24-bit strip, one glyph per size x size cell, on the key colour (its top-left pixel).

    A soft edge blended into the key colour would leave tinted fringes once the
    key is masked out, so a pixel is either the glyph's colour or the key."""
    width = size * len(glyphs)
    cells = [render(g, size) for g in glyphs]
    stride = (width * 3 + 3) & ~3
    data = b""
    for y in reversed(range(size)):
        line = bytearray()
        for cell in cells:
            for (r, g, b, a) in cell[y]:
                line += bytes((b, g, r) if a >= 128 else key[::-1])
        data += bytes(line) + b"\0" * (stride - len(line))
    header = struct.pack("<IiiHHIIiiII", 40, width, size, 1, 24, 0, len(data), 2835, 2835, 0, 0)
    with open(path, "wb") as out:
        out.write(b"BM" + struct.pack("<IHHI", 14 + len(header) + len(data), 0, 0, 14 + len(header)) + header + data)


def main():
    for icon_id, glyph in ICONS.items():
        write_icon_file(os.path.join(HERE, f"icon_{icon_id}.ico"), [render(glyph, 32), render(glyph, 16)])
    cursors = {
        177: ("crosshair", (16, 16)), 189: ("move", (16, 16)),
        196: ("resize_nwse", (16, 16)), 197: ("resize_nesw", (16, 16)),
    }
    GLYPHS["move"] = [(union(*[polygon(p) for p in (
        [(0.5, 0.04), (0.64, 0.2), (0.36, 0.2)], [(0.5, 0.96), (0.64, 0.8), (0.36, 0.8)],
        [(0.04, 0.5), (0.2, 0.36), (0.2, 0.64)], [(0.96, 0.5), (0.8, 0.36), (0.8, 0.64)])],
        segment(0.5, 0.16, 0.5, 0.84, 0.07), segment(0.16, 0.5, 0.84, 0.5, 0.07)), DARK)]
    GLYPHS["resize_nwse"] = [(union(segment(0.2, 0.2, 0.8, 0.8, 0.07),
                                    polygon([(0.08, 0.08), (0.36, 0.12), (0.12, 0.36)]),
                                    polygon([(0.92, 0.92), (0.64, 0.88), (0.88, 0.64)])), DARK)]
    GLYPHS["resize_nesw"] = [(union(segment(0.8, 0.2, 0.2, 0.8, 0.07),
                                    polygon([(0.92, 0.08), (0.64, 0.12), (0.88, 0.36)]),
                                    polygon([(0.08, 0.92), (0.36, 0.88), (0.12, 0.64)])), DARK)]
    for cursor_id, (glyph, hotspot) in cursors.items():
        write_icon_file(os.path.join(HERE, f"cursor_{cursor_id}.cur"), [render(glyph, 32)], kind=2, hotspot=hotspot)
    write_strip_bitmap(os.path.join(HERE, "toolbar_157.bmp"), TOOLBAR, 24)
    write_strip_bitmap(os.path.join(HERE, "tree_205.bmp"), TREE, 16)


if __name__ == "__main__":
    main()
