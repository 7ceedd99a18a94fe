"""The rectangle type of the level tool (y up, pixels)."""


class Rect:
    def __init__(self, x, y, w, h):
        self.x, self.y, self.w, self.h = x, y, w, h

    def overlaps(self, o, gap=0):
        return not (self.x + self.w + gap <= o.x or o.x + o.w + gap <= self.x or
                    self.y + self.h + gap <= o.y or o.y + o.h + gap <= self.y)

    def near(self, px, py, radius):
        cx = min(max(px, self.x), self.x + self.w)
        cy = min(max(py, self.y), self.y + self.h)
        return (cx - px) ** 2 + (cy - py) ** 2 < radius * radius
