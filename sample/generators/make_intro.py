"""The intro clip: the sun rises over a keep while a column marches up to it. An AVI file of PNG pictures."""
import math
import struct
import sys

from content import mix, png, rgb, write_bytes

WIDTH, HEIGHT, RATE, SECONDS = 640, 360, 24, 4
LETTERS = {
    "A": (".###.", "#...#", "#...#", "#####", "#...#", "#...#", "#...#"),
    "C": (".####", "#....", "#....", "#....", "#....", "#....", ".####"),
    "D": ("####.", "#...#", "#...#", "#...#", "#...#", "#...#", "####."),
    "H": ("#...#", "#...#", "#...#", "#####", "#...#", "#...#", "#...#"),
    "L": ("#....", "#....", "#....", "#....", "#....", "#....", "#####"),
    "M": ("#...#", "##.##", "#.#.#", "#.#.#", "#...#", "#...#", "#...#"),
    "N": ("#...#", "##..#", "##..#", "#.#.#", "#..##", "#..##", "#...#"),
    "R": ("####.", "#...#", "#...#", "####.", "#.#..", "#..#.", "#...#"),
}


class Picture:
    """Pixels count from the bottom-left. What falls outside is cut off."""

    def __init__(self):
        self.pixels = bytearray(WIDTH * HEIGHT * 3)

    def box(self, x, y, width, height, color):
        left, right = max(round(x), 0), min(round(x + width), WIDTH)
        run = bytes(round(channel * 255) for channel in color) * (right - left)
        for row in range(max(round(y), 0), min(round(y + height), HEIGHT)):
            start = (row * WIDTH + left) * 3
            self.pixels[start:start + len(run)] = run

    def disc(self, x, y, radius, color):
        for dy in range(-radius, radius):
            half = math.sqrt(radius ** 2 - (dy + 0.5) ** 2)
            self.box(x - half, round(y) + dy, half * 2, 1, color)

    def peak(self, x, y, width, height, color):
        for row in range(height):
            half = width / 2 * (1 - row / height)
            self.box(x - half, y + row, half * 2, 1, color)


def draw_land(picture, daylight):
    zenith, horizon = mix(rgb(0x141A38), rgb(0x3F74B5), daylight), mix(rgb(0xA8483F), rgb(0xFFD9A0), daylight)
    for y in range(HEIGHT):
        picture.box(0, y, WIDTH, 1, mix(horizon, zenith, max(y - 70, 0) / (HEIGHT - 70)))
    picture.disc(195, 70 + 115 * daylight, 34, mix(rgb(0xFF8A4A), rgb(0xFFF4CF), daylight))
    for x, width, height in ((40, 300, 120), (290, 280, 85), (470, 330, 135), (640, 240, 95)):
        picture.peak(x, 60, width, height, mix(rgb(0x3A3050), rgb(0x8790AE), daylight))
    picture.box(0, 0, WIDTH, 62, mix(rgb(0x16241F), rgb(0x4E7A45), daylight))
    for x, height in ((22, 58), (52, 42), (84, 50), (590, 46), (618, 62)):
        picture.peak(x, 60, 28, height, mix(rgb(0x101B18), rgb(0x2F5637), daylight))


def draw_keep(picture, daylight, time):
    stone = mix(rgb(0x17162A), rgb(0x454258), daylight)
    for x, width, height in ((410, 144, 48), (400, 30, 78), (460, 42, 112), (532, 30, 78)):
        picture.box(x, 56, width, height, stone)
        for merlon in range(0, width, 12):
            picture.box(x + merlon, 56 + height, 6, 7, stone)
    for x, y in ((413, 108), (479, 138), (545, 108)):
        picture.box(x, y, 4, 11, rgb(0xFFC860))
    picture.box(480, 168, 2, 42, stone)
    for x in range(30):
        picture.box(482 + x, 194 + math.sin(x / 5 - time * 9) * x / 10, 1, 15 - x / 5, rgb(0xD23B35))


def draw_column(picture, time):
    iron = rgb(0x14141F)
    for rank in range(8):
        x, stride = 190 + time * 40 - rank * 26, math.sin(time * 10 + rank) * 3
        for leg in (stride, -stride):
            picture.box(x + 3 + leg, 22, 3, 9, iron)
        picture.box(x, 30, 9, 14, iron)
        picture.disc(x + 4.5, 48, 4, iron)
        picture.box(x + 11, 30 + abs(stride) / 2, 1, 40, iron)


def draw_title(picture, title, shown, dot=6):
    left = (WIDTH - (len(title) * 6 - 1) * dot) / 2
    for place, letter in enumerate(title[:max(shown, 0)]):
        for row, marks in enumerate(LETTERS[letter]):
            for column in (column for column, mark in enumerate(marks) if mark == "#"):
                picture.box(left + (place * 6 + column) * dot, 305 - row * dot, dot, dot, rgb(0xFFF4DC))


def picture_at(time):
    picture, daylight = Picture(), math.sin(time / SECONDS * math.pi / 2)
    draw_land(picture, daylight)
    draw_keep(picture, daylight, time)
    draw_column(picture, time)
    draw_title(picture, "MARCHLAND", int((time - 0.6) * 6))
    return png(WIDTH, HEIGHT, picture.pixels, channels=3)


def avi(pictures):
    def chunk(kind, data):
        return kind + struct.pack("<I", len(data)) + data + b"\0" * (len(data) % 2)

    count = len(pictures)
    file_header = struct.pack("<I12xI4xI4x2I16x", 1_000_000 // RATE, count, 1, WIDTH, HEIGHT)
    stream_header = struct.pack("<4s4s12x2I4xI20x", b"vids", b"MPNG", 1, RATE, count)
    picture_format = struct.pack("<3I2H4s20x", 40, WIDTH, HEIGHT, 1, 24, b"MPNG")
    stream = chunk(b"LIST", b"strl" + chunk(b"strh", stream_header) + chunk(b"strf", picture_format))
    headers = chunk(b"LIST", b"hdrl" + chunk(b"avih", file_header) + stream)
    movie = chunk(b"LIST", b"movi" + b"".join(chunk(b"00dc", picture) for picture in pictures))
    return chunk(b"RIFF", b"AVI " + headers + movie)


if __name__ == "__main__":
    write_bytes(f"{sys.argv[1]}/video/intro.avi", avi([picture_at(i / RATE) for i in range(SECONDS * RATE)]))
