"""Generated SVG pictures: story covers, achievement items and book pictures.

A committed SVG under pictures/ always wins; these templates fill in whatever the catalogue
names and nobody has drawn.
"""

import colorsys
import hashlib

from . import motifs

# Base hue of each category (degrees); each story shifts it a little.
CATEGORY_HUES = {"classic": 205, "world": 160, "original": 275, "youngest": 35,
                 "personalized": 330, "bible": 48, "greek": 190}


def _hex(h, s, l):
    r, g, b = colorsys.hls_to_rgb((h % 360) / 360.0, l, s)
    return f"#{round(r * 255):02x}{round(g * 255):02x}{round(b * 255):02x}"


def _stable(text):
    return int(hashlib.sha256(text.encode("utf-8")).hexdigest()[:8], 16)


def palette(hue):
    return {
        "sky_top": _hex(hue, 0.55, 0.86), "sky_bottom": _hex(hue + 25, 0.60, 0.93),
        "hill_back": _hex(105 + (hue % 40), 0.38, 0.74), "hill_front": _hex(120 + (hue % 30), 0.40, 0.63),
        "main": _hex(hue + 10, 0.50, 0.68), "accent": _hex(hue + 180, 0.65, 0.70),
        "light": _hex(hue + 40, 0.55, 0.88), "dark": _hex(hue, 0.35, 0.45),
    }


def night_palette(hue):
    p = palette(hue)
    p.update(sky_top="#2c3566", sky_bottom="#5b5fa0", hill_back="#4b5b8a", hill_front="#3c4a78")
    return p


def _clouds(seed):
    xs = [(seed >> 3) % 160 + 40, (seed >> 9) % 140 + 300]
    ys = [(seed >> 5) % 50 + 60, (seed >> 12) % 40 + 90]
    return "".join(
        f'<g fill="#ffffff" opacity="0.85"><ellipse cx="{x}" cy="{y}" rx="48" ry="20"/>'
        f'<circle cx="{x - 18}" cy="{y - 12}" r="20"/><circle cx="{x + 14}" cy="{y - 16}" r="24"/></g>'
        for x, y in zip(xs, ys))


def _sky_light(night, seed):
    x = 400 if seed % 2 else 100
    if night:
        return "".join(f'<circle cx="{(seed >> (i * 3)) % 470 + 20}" cy="{(seed >> (i * 2 + 1)) % 200 + 20}" '
                       f'r="{2 + i % 3}" fill="#fff8d0"/>' for i in range(9))
    return (f'<circle cx="{x}" cy="90" r="46" fill="#ffe58a"/>'
            f'<circle cx="{x}" cy="90" r="62" fill="#ffe58a" opacity="0.35"/>')


def cover_svg(title, category, index):
    """A 512x512 cover: sky, sun or stars, clouds, hills and the story's motif."""
    motif = motifs.choose(title, category, index)
    seed = _stable(f"{category}/{index}/{title}")
    hue = CATEGORY_HUES.get(category, seed % 360) + (index * 23) % 50 - 25
    night = motif == "moon_stars"
    p = night_palette(hue) if night else palette(hue)
    clouds = "" if night else _clouds(seed)
    drawing = motifs.MOTIFS[motif](p)
    return f"""<svg xmlns="http://www.w3.org/2000/svg" width="512" height="512" viewBox="0 0 512 512">
<defs>
  <linearGradient id="sky" x1="0" y1="0" x2="0" y2="1">
    <stop offset="0" stop-color="{p['sky_top']}"/><stop offset="1" stop-color="{p['sky_bottom']}"/>
  </linearGradient>
  <clipPath id="frame"><rect width="512" height="512" rx="56"/></clipPath>
</defs>
<g clip-path="url(#frame)">
  <rect width="512" height="512" fill="url(#sky)"/>
  {_sky_light(night, seed)}
  {clouds}
  <path d="M-20 380 Q130 300 280 370 T540 350 V540 H-20 Z" fill="{p['hill_back']}"/>
  <path d="M-20 430 Q160 370 320 430 T540 420 V540 H-20 Z" fill="{p['hill_front']}"/>
  <ellipse cx="256" cy="446" rx="150" ry="18" fill="#000000" opacity="0.12"/>
  <g transform="translate(116 192) scale(1.4)">{drawing}</g>
</g>
</svg>
"""


def item_svg(name, index):
    """A 256x256 achievement item: a round badge with a motif."""
    motif = motifs.choose(name, "", _stable(name))
    hue = _stable(name) % 360
    p = palette(hue)
    return f"""<svg xmlns="http://www.w3.org/2000/svg" width="256" height="256" viewBox="0 0 256 256">
  <circle cx="128" cy="128" r="120" fill="{p['light']}" stroke="{p['main']}" stroke-width="10"/>
  <circle cx="128" cy="128" r="100" fill="#ffffff" opacity="0.5"/>
  <g transform="translate(53 53) scale(0.75)">{motifs.MOTIFS[motif](p)}</g>
</svg>
"""


def book_svg(name, index):
    """A 512x512 book picture: a closed book whose cover carries a motif."""
    seed = _stable(name)
    p = palette(seed % 360)
    motif = motifs.choose(name, "", seed)
    return f"""<svg xmlns="http://www.w3.org/2000/svg" width="512" height="512" viewBox="0 0 512 512">
  <rect width="512" height="512" rx="40" fill="{p['sky_bottom']}"/>
  <rect x="118" y="50" width="300" height="410" rx="18" fill="#5a4a6a" opacity="0.18" transform="translate(10 10)"/>
  <rect x="118" y="50" width="300" height="410" rx="18" fill="{p['main']}" stroke="#5a4a6a" stroke-width="6"/>
  <rect x="118" y="50" width="36" height="410" rx="12" fill="{p['dark']}"/>
  <rect x="180" y="90" width="210" height="210" rx="24" fill="{p['light']}"/>
  <g transform="translate(195 105) scale(0.9)">{motifs.MOTIFS[motif](p)}</g>
  <rect x="190" y="330" width="190" height="18" rx="9" fill="#ffffff" opacity="0.8"/>
  <rect x="215" y="365" width="140" height="14" rx="7" fill="#ffffff" opacity="0.6"/>
</svg>
"""


SPREAD_MOTIFS = ["castle", "bear", "boat", "star", "rabbit", "flower", "house", "moon_stars", "tree", "crown",
                 "cat", "dragon"]


def spread_svg(name, index):
    """A 1024x640 book spread: an open book, a picture on the left page, text and a motif on the right."""
    seed = _stable(name.rsplit(" ", 1)[0])   # the book's title: one palette per book
    p = palette(seed % 360)
    pool = SPREAD_MOTIFS
    left = pool[(seed + 2 * index) % len(pool)]
    right = pool[(seed + 2 * index + 1) % len(pool)]
    lines = "".join(f'<rect x="{x}" y="{y}" width="{w}" height="14" rx="7" fill="{p["dark"]}" opacity="0.35"/>'
                    for x, y, w in ((570, 120, 340), (570, 150, 300), (570, 180, 330), (570, 210, 250),
                                    (570, 470, 340), (570, 500, 310), (570, 530, 200)))
    return f"""<svg xmlns="http://www.w3.org/2000/svg" width="1024" height="640" viewBox="0 0 1024 640">
  <rect width="1024" height="640" fill="{p['sky_bottom']}"/>
  <path d="M40 60 Q276 20 512 70 Q748 20 984 60 V600 Q748 560 512 610 Q276 560 40 600 Z" fill="#5a4a6a" opacity="0.2"
        transform="translate(8 10)"/>
  <path d="M40 60 Q276 20 512 70 V610 Q276 560 40 600 Z" fill="#fffaf0" stroke="#5a4a6a" stroke-width="5"/>
  <path d="M512 70 Q748 20 984 60 V600 Q748 560 512 610 Z" fill="#fffaf0" stroke="#5a4a6a" stroke-width="5"/>
  <rect x="90" y="110" width="370" height="420" rx="24" fill="{p['light']}"/>
  <path d="M90 420 Q200 360 300 420 T460 400 V530 H90 Z" fill="{p['hill_front']}"/>
  <g transform="translate(145 140) scale(1.3)">{motifs.draw(left, p)}</g>
  {lines}
  <g transform="translate(660 250) scale(0.8)">{motifs.draw(right, p)}</g>
  <path d="M512 70 V610" stroke="#5a4a6a" stroke-width="4" opacity="0.5"/>
</svg>
"""


def generated_svg(path, title, category, index):
    """SVG text for a picture path nobody has drawn, or None when no template fits."""
    folder = path.split("/", 1)[0]
    if folder == "Covers":
        return cover_svg(title, category, index)
    if folder == "Items":
        return item_svg(title or path, index)
    if folder == "Books" and "_spread_" in path:
        return spread_svg(title or path, index)
    if folder == "Books":
        return book_svg(title or path, index)
    return None
