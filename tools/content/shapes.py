"""The outline and the star every motif module draws with; plain, so that the motif modules
import it and not one another."""

import math

OUTLINE = 'stroke="#5a4a6a" stroke-width="5" stroke-linejoin="round" stroke-linecap="round"'


def star_shape(cx, cy, r, fill):
    points = []
    for i in range(10):
        radius = r if i % 2 == 0 else r * 0.48
        angle = -math.pi / 2 + i * math.pi / 5
        points.append(f"{cx + radius * math.cos(angle):.1f},{cy + radius * math.sin(angle):.1f}")
    return f'<polygon points="{" ".join(points)}" fill="{fill}" {OUTLINE}/>'
