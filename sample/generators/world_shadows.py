"""Bakes the shadows that convex solids throw on the flat ground of a tile."""
import math

from content import png

SIZE = 128
SAMPLES = 4
# The depth runs from this height down to the ground. Only the ground receives, so all casters lie flat at the top.
DEPTH_RANGE = 1


def slant(pitch, yaw):
    """How far along x and z light at these angles travels while it falls one unit."""
    reach = 1 / math.tan(math.radians(pitch))
    return reach * math.sin(math.radians(yaw)), reach * math.cos(math.radians(yaw))


def shadow_outline(points, light):
    """The convex polygon, as (x, z) points, that a solid with these corners shades."""
    def half(ordered):
        hull = []
        for x, z in ordered:
            while len(hull) > 1 and ((hull[-1][0] - hull[-2][0]) * (z - hull[-2][1])
                                     <= (hull[-1][1] - hull[-2][1]) * (x - hull[-2][0])):
                hull.pop()
            hull.append((x, z))
        return hull[:-1]

    fallen = sorted({(x + y * light[0], z + y * light[1]) for x, y, z in points})
    return half(fallen) + half(reversed(fallen))


class ShadowTile:
    """A tile's depth texture. It reaches a texel into its neighbours, so that filtering shows no seam."""

    def __init__(self, center, side):
        self.center, self.span = (center[0], center[2]), side * SIZE / (SIZE - 2)
        self.width = SIZE * SAMPLES
        self.lit = bytearray([1]) * self.width ** 2

    def shade(self, outline):
        scale = self.width / self.span
        corners = [[(part - middle) * scale + self.width / 2 for part, middle in zip(point, self.center)]
                   for point in outline]
        crossings = {}
        for (x0, z0), (x1, z1) in zip(corners, corners[1:] + corners[:1]):
            for row in range(max(math.ceil(min(z0, z1) - 0.5), 0), min(math.ceil(max(z0, z1) - 0.5), self.width)):
                crossings.setdefault(row, []).append(x0 + (row + 0.5 - z0) * (x1 - x0) / (z1 - z0))
        for row, xs in crossings.items():
            first, last = max(round(min(xs)), 0), min(round(max(xs)), self.width)
            if first < last:
                self.lit[row * self.width + first:row * self.width + last] = bytes(last - first)

    def png(self):
        # Byte strings add up quickly as huge integers, and no sum of samples carries into the next byte.
        def sum_of(strings):
            return sum(int.from_bytes(string, "big") for string in strings).to_bytes(len(strings[0]), "big")

        narrow = sum_of([self.lit[offset::SAMPLES] for offset in range(SAMPLES)])
        rows = [narrow[start:start + SIZE] for start in range(0, len(narrow), SIZE)]
        counts = sum_of([b"".join(rows[offset::SAMPLES]) for offset in range(SAMPLES)])
        return png(SIZE, SIZE, counts.translate(bytes(min(255 * n // SAMPLES ** 2, 255) for n in range(256))), 1)

    def matrix(self, light):
        """From the world, along the light, to the texture's clip space; column by column."""
        scale = 2 / self.span
        return [scale, 0, 0, 0, light[0] * scale, light[1] * scale, -2 / DEPTH_RANGE, 0, 0, scale, 0, 0,
                -self.center[0] * scale, -self.center[1] * scale, 1, 1]
