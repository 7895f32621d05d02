"""Simple friendly shapes for generated pictures. Each draws into a 200x200 box at the origin.

A motif is a function (palette) -> SVG markup; palette is a dict of colours (main, accent,
light, dark, skin).
"""

from .item_motifs import ITEM_KEYWORDS, ITEM_MOTIFS
from .shapes import OUTLINE, star_shape


def house(p):
    return f"""
  <rect x="40" y="90" width="120" height="100" rx="10" fill="{p['light']}" {OUTLINE}/>
  <path d="M25 98 L100 30 L175 98 Z" fill="{p['accent']}" {OUTLINE}/>
  <rect x="85" y="130" width="32" height="60" rx="14" fill="{p['dark']}" {OUTLINE}/>
  <rect x="52" y="112" width="24" height="24" rx="5" fill="#fff7c8" {OUTLINE}/>
  <rect x="126" y="112" width="24" height="24" rx="5" fill="#fff7c8" {OUTLINE}/>
  <circle cx="110" cy="162" r="3" fill="#fff"/>"""


def tree(p):
    return f"""
  <rect x="88" y="110" width="24" height="80" rx="8" fill="#a0704a" {OUTLINE}/>
  <circle cx="100" cy="70" r="50" fill="{p['main']}" {OUTLINE}/>
  <circle cx="62" cy="100" r="32" fill="{p['main']}" {OUTLINE}/>
  <circle cx="138" cy="100" r="32" fill="{p['main']}" {OUTLINE}/>
  <circle cx="80" cy="62" r="7" fill="{p['accent']}"/><circle cx="122" cy="80" r="7" fill="{p['accent']}"/>
  <circle cx="100" cy="104" r="7" fill="{p['accent']}"/>"""


def castle(p):
    towers = "".join(
        f'<rect x="{x}" y="60" width="40" height="130" rx="4" fill="{p["light"]}" {OUTLINE}/>'
        f'<path d="M{x - 4} 62 L{x + 20} 22 L{x + 44} 62 Z" fill="{p["accent"]}" {OUTLINE}/>'
        for x in (20, 140))
    return f"""
  <rect x="50" y="95" width="100" height="95" fill="{p['light']}" {OUTLINE}/>
  <path d="M50 95 v-14 h16 v14 h18 v-14 h16 v14 h18 v-14 h16 v14 h16" fill="{p['light']}" {OUTLINE}/>
  {towers}
  <path d="M80 190 v-40 a20 20 0 0 1 40 0 v40 Z" fill="{p['dark']}" {OUTLINE}/>
  <path d="M100 81 v-36 l24 8 l-24 8" fill="{p['accent']}" {OUTLINE}/>"""


def boat(p):
    return f"""
  <path d="M100 20 L100 130 L35 130 Z" fill="#ffffff" {OUTLINE}/>
  <path d="M108 40 L108 130 L160 130 Z" fill="{p['light']}" {OUTLINE}/>
  <path d="M20 135 H180 L155 170 H45 Z" fill="{p['accent']}" {OUTLINE}/>
  <path d="M5 185 q25 -14 48 0 t48 0 t48 0 t48 0" fill="none" stroke="#ffffff" stroke-width="7" stroke-linecap="round"/>"""


def fish(p):
    return f"""
  <path d="M150 100 L195 65 L190 135 Z" fill="{p['accent']}" {OUTLINE}/>
  <ellipse cx="95" cy="100" rx="70" ry="48" fill="{p['main']}" {OUTLINE}/>
  <path d="M85 60 q15 40 0 80" fill="none" {OUTLINE}/>
  <circle cx="55" cy="90" r="9" fill="#fff" {OUTLINE}/><circle cx="55" cy="90" r="3" fill="#5a4a6a"/>
  <path d="M40 115 q10 8 20 0" fill="none" {OUTLINE}/>
  <circle cx="30" cy="40" r="8" fill="none" stroke="#ffffff" stroke-width="4"/>
  <circle cx="45" cy="18" r="5" fill="none" stroke="#ffffff" stroke-width="4"/>"""


def moon_stars(p):
    return f"""
  <path d="M120 20 a80 80 0 1 0 60 130 a65 65 0 1 1 -60 -130 Z" fill="#fff3b0" {OUTLINE}/>
  <circle cx="62" cy="92" r="5" fill="#5a4a6a"/>
  <path d="M52 122 q12 9 26 0" fill="none" {OUTLINE}/>
  {star_shape(165, 45, 16, '#fff3b0')}{star_shape(30, 40, 11, '#fff3b0')}{star_shape(170, 170, 10, '#fff3b0')}"""


def star(p):
    return f"""
  {star_shape(100, 105, 92, '#ffd66b')}
  <circle cx="80" cy="100" r="7" fill="#5a4a6a"/><circle cx="120" cy="100" r="7" fill="#5a4a6a"/>
  <path d="M82 124 q18 14 36 0" fill="none" {OUTLINE}/>
  <circle cx="66" cy="118" r="8" fill="{p['accent']}" opacity="0.6"/>
  <circle cx="134" cy="118" r="8" fill="{p['accent']}" opacity="0.6"/>"""


def flower(p):
    petals = "".join(
        f'<circle cx="{100 + 38 * c:.1f}" cy="{80 + 38 * s:.1f}" r="28" fill="{p["accent"]}" {OUTLINE}/>'
        for c, s in ((1, 0), (0.31, 0.95), (-0.81, 0.59), (-0.81, -0.59), (0.31, -0.95)))
    return f"""
  <path d="M100 110 C95 150 105 170 100 195" fill="none" stroke="#6aa84f" stroke-width="10" stroke-linecap="round"/>
  <path d="M100 160 q35 -30 55 -10 q-30 25 -55 10 Z" fill="#8fcf6f" {OUTLINE}/>
  {petals}
  <circle cx="100" cy="80" r="26" fill="#ffd66b" {OUTLINE}/>
  <circle cx="92" cy="76" r="4" fill="#5a4a6a"/><circle cx="108" cy="76" r="4" fill="#5a4a6a"/>
  <path d="M92 88 q8 6 16 0" fill="none" {OUTLINE}/>"""


def bird(p):
    return f"""
  <ellipse cx="100" cy="110" rx="68" ry="58" fill="{p['main']}" {OUTLINE}/>
  <path d="M85 105 q35 -10 55 20 q-40 15 -55 -20 Z" fill="{p['accent']}" {OUTLINE}/>
  <circle cx="68" cy="88" r="8" fill="#fff" {OUTLINE}/><circle cx="68" cy="88" r="3" fill="#5a4a6a"/>
  <path d="M36 100 L16 108 L38 114 Z" fill="#ffb347" {OUTLINE}/>
  <path d="M80 168 v20 M115 168 v20" {OUTLINE} fill="none"/>"""


def cat(p):
    return f"""
  <path d="M45 80 L50 20 L90 55 Z M155 80 L150 20 L110 55 Z" fill="{p['main']}" {OUTLINE}/>
  <circle cx="100" cy="105" r="70" fill="{p['main']}" {OUTLINE}/>
  <circle cx="75" cy="95" r="9" fill="#5a4a6a"/><circle cx="125" cy="95" r="9" fill="#5a4a6a"/>
  <path d="M92 118 L100 126 L108 118 Z" fill="{p['accent']}" {OUTLINE}/>
  <path d="M100 126 q-10 14 -22 6 M100 126 q10 14 22 6" fill="none" {OUTLINE}/>
  <path d="M20 110 h40 M20 128 l40 -8 M180 110 h-40 M180 128 l-40 -8" {OUTLINE} fill="none"/>"""


def bear(p):
    return f"""
  <circle cx="50" cy="50" r="26" fill="#b07a4f" {OUTLINE}/><circle cx="150" cy="50" r="26" fill="#b07a4f" {OUTLINE}/>
  <circle cx="100" cy="105" r="75" fill="#b07a4f" {OUTLINE}/>
  <ellipse cx="100" cy="130" rx="34" ry="26" fill="#e8c9a0" {OUTLINE}/>
  <circle cx="72" cy="92" r="8" fill="#5a4a6a"/><circle cx="128" cy="92" r="8" fill="#5a4a6a"/>
  <ellipse cx="100" cy="120" rx="11" ry="8" fill="#5a4a6a"/>
  <path d="M88 140 q12 10 24 0" fill="none" {OUTLINE}/>"""


def rabbit(p):
    return f"""
  <ellipse cx="72" cy="45" rx="18" ry="45" fill="#ffffff" {OUTLINE}/>
  <ellipse cx="128" cy="45" rx="18" ry="45" fill="#ffffff" {OUTLINE}/>
  <ellipse cx="72" cy="48" rx="7" ry="30" fill="{p['accent']}" opacity="0.7"/>
  <ellipse cx="128" cy="48" rx="7" ry="30" fill="{p['accent']}" opacity="0.7"/>
  <circle cx="100" cy="125" r="62" fill="#ffffff" {OUTLINE}/>
  <circle cx="78" cy="115" r="8" fill="#5a4a6a"/><circle cx="122" cy="115" r="8" fill="#5a4a6a"/>
  <path d="M92 134 L100 142 L108 134 Z" fill="{p['accent']}" {OUTLINE}/>
  <path d="M100 142 v10" {OUTLINE} fill="none"/>"""


def snowman(p):
    return f"""
  <circle cx="100" cy="145" r="50" fill="#ffffff" {OUTLINE}/>
  <circle cx="100" cy="70" r="36" fill="#ffffff" {OUTLINE}/>
  <rect x="70" y="22" width="60" height="16" rx="4" fill="{p['dark']}" {OUTLINE}/>
  <rect x="80" y="0" width="40" height="26" rx="4" fill="{p['dark']}" {OUTLINE}/>
  <circle cx="88" cy="64" r="5" fill="#5a4a6a"/><circle cx="112" cy="64" r="5" fill="#5a4a6a"/>
  <path d="M100 74 l22 6 l-22 4 Z" fill="#ff9a3c" {OUTLINE}/>
  <path d="M72 102 q28 14 56 0 l6 16 l-14 -4" fill="{p['accent']}" {OUTLINE}/>
  <circle cx="100" cy="130" r="5" fill="#5a4a6a"/><circle cx="100" cy="155" r="5" fill="#5a4a6a"/>"""


def mountain(p):
    return f"""
  <path d="M0 190 L70 50 L140 190 Z" fill="{p['main']}" {OUTLINE}/>
  <path d="M70 190 L135 80 L200 190 Z" fill="{p['dark']}" {OUTLINE}/>
  <path d="M50 90 L70 50 L90 90 q-10 8 -20 0 q-10 8 -20 0 Z" fill="#ffffff" {OUTLINE}/>
  <path d="M121 104 L135 80 L149 104 q-7 6 -14 0 q-7 6 -14 0 Z" fill="#ffffff" {OUTLINE}/>"""


def temple(p):
    columns = "".join(f'<rect x="{x}" y="80" width="18" height="90" fill="#ffffff" {OUTLINE}/>'
                      for x in (35, 73, 109, 147))
    return f"""
  <path d="M20 75 L100 25 L180 75 Z" fill="{p['light']}" {OUTLINE}/>
  <rect x="25" y="72" width="150" height="12" fill="#ffffff" {OUTLINE}/>
  {columns}
  <rect x="15" y="168" width="170" height="18" rx="3" fill="{p['light']}" {OUTLINE}/>
  <circle cx="100" cy="56" r="9" fill="{p['accent']}" {OUTLINE}/>"""


def lamp(p):
    return f"""
  <path d="M30 130 q70 40 140 0 q-10 -45 -70 -45 q-60 0 -70 45 Z" fill="#f2c14e" {OUTLINE}/>
  <path d="M165 118 q25 -5 30 -30 q-20 5 -35 22" fill="#f2c14e" {OUTLINE}/>
  <path d="M35 120 q-25 -10 -25 -30 q20 -5 30 25" fill="none" {OUTLINE}/>
  <ellipse cx="100" cy="85" rx="30" ry="9" fill="#e0a832" {OUTLINE}/>
  <path d="M92 78 q8 -22 16 0" fill="#f2c14e" {OUTLINE}/>
  <path d="M180 80 q10 -30 -10 -45 q30 5 25 -25" fill="none" stroke="#ffffff" stroke-width="6" stroke-linecap="round" opacity="0.8"/>
  <rect x="70" y="150" width="60" height="14" rx="6" fill="#e0a832" {OUTLINE}/>"""


def apple(p):
    return f"""
  <path d="M100 60 C60 30 15 60 30 120 C42 170 80 190 100 175 C120 190 158 170 170 120 C185 60 140 30 100 60 Z"
        fill="#ef6f6c" {OUTLINE}/>
  <path d="M100 60 q-2 -25 10 -40" fill="none" {OUTLINE}/>
  <path d="M108 35 q30 -20 45 5 q-28 15 -45 -5 Z" fill="#8fcf6f" {OUTLINE}/>
  <ellipse cx="65" cy="95" rx="10" ry="18" fill="#ffffff" opacity="0.5"/>"""


def heart(p):
    return f"""
  <path d="M100 180 C40 135 10 105 20 65 C30 25 80 20 100 60 C120 20 170 25 180 65 C190 105 160 135 100 180 Z"
        fill="#ff7aa8" {OUTLINE}/>
  <ellipse cx="60" cy="70" rx="12" ry="18" fill="#ffffff" opacity="0.55"/>"""


def mushroom(p):
    return f"""
  <path d="M70 110 h60 v60 q0 18 -30 18 q-30 0 -30 -18 Z" fill="#fff2dc" {OUTLINE}/>
  <path d="M15 115 C20 40 180 40 185 115 Z" fill="#ef6f6c" {OUTLINE}/>
  <circle cx="60" cy="85" r="11" fill="#ffffff"/><circle cx="110" cy="65" r="13" fill="#ffffff"/>
  <circle cx="150" cy="95" r="9" fill="#ffffff"/>
  <circle cx="88" cy="140" r="4" fill="#5a4a6a"/><circle cx="112" cy="140" r="4" fill="#5a4a6a"/>"""


def crown(p):
    return f"""
  <path d="M25 150 L15 55 L60 95 L100 35 L140 95 L185 55 L175 150 Z" fill="#ffd66b" {OUTLINE}/>
  <rect x="25" y="145" width="150" height="28" rx="8" fill="#f2b63c" {OUTLINE}/>
  <circle cx="100" cy="110" r="13" fill="{p['accent']}" {OUTLINE}/>
  <circle cx="55" cy="122" r="9" fill="{p['main']}" {OUTLINE}/><circle cx="145" cy="122" r="9" fill="{p['main']}" {OUTLINE}/>"""


def sheep(p):
    wool = "".join(f'<circle cx="{x}" cy="{y}" r="28" fill="#ffffff" {OUTLINE}/>'
                   for x, y in ((60, 100), (95, 85), (130, 90), (150, 120), (110, 130), (70, 130)))
    return f"""
  <path d="M70 150 v35 M130 150 v35" {OUTLINE} fill="none"/>
  {wool}
  <ellipse cx="45" cy="110" rx="24" ry="30" fill="#5a4a6a"/>
  <circle cx="38" cy="104" r="4" fill="#ffffff"/>"""


def book(p):
    return f"""
  <path d="M100 50 C70 30 30 30 10 40 V170 C30 160 70 160 100 180 Z" fill="#ffffff" {OUTLINE}/>
  <path d="M100 50 C130 30 170 30 190 40 V170 C170 160 130 160 100 180 Z" fill="#ffffff" {OUTLINE}/>
  <path d="M30 70 q30 -8 55 5 M30 95 q30 -8 55 5 M115 75 q25 -13 55 -5 M115 100 q25 -13 55 -5" fill="none"
        stroke="{p['main']}" stroke-width="5" stroke-linecap="round"/>
  {star_shape(100, 20, 14, '#ffd66b')}"""


MOTIFS = {
    "house": house, "tree": tree, "castle": castle, "boat": boat, "fish": fish, "moon_stars": moon_stars,
    "star": star, "flower": flower, "bird": bird, "cat": cat, "bear": bear, "rabbit": rabbit,
    "snowman": snowman, "mountain": mountain, "temple": temple, "lamp": lamp, "apple": apple,
    "heart": heart, "mushroom": mushroom, "crown": crown, "sheep": sheep, "book": book,
}

# Word stems in a title that suggest a motif (Croatian, lower case).
KEYWORDS = [
    ("lamp", ("aladin", "lamp", "svjetiljk", "duh")),
    ("apple", ("jabuk", "snjeguljic")),
    ("snowman", ("snijeg", "snjegov", "zim", "božić", "snježn", "djed mraz")),
    ("moon_stars", ("noć", "mjesec", "san ", "sanj", "uspavan", "laku")),
    ("star", ("zvijezd", "zvjezd", "betlehem")),
    ("bear", ("medvjed", "medo", "medvjedić", "zlatokos")),
    ("rabbit", ("zec", "zeko", "zečić", "kornjač")),
    ("cat", ("mač", "maca", "mačk", "čizm")),
    ("sheep", ("ovc", "janj", "pastir", "kozlić", "jarić")),
    ("fish", (" rib", "siren", "ocean", "dupin")),
    ("boat", ("brod", "mornar", "noa", "noin", "arka", "lađ", "odisej", "more", "argonaut", "jona")),
    ("bird", ("ptic", "labud", "patk", "lasta", "vran", "golub", "slavuj", "ždral", "pače", "kokoš", "pijet", "ikar")),
    ("crown", ("krun", "david")),
    ("castle", ("dvor", "kralj", "princ", "trnoružic", "pepeljug", "carev", "car ")),
    ("flower", ("cvij", "ruž", "palčic", "tulipan", "proljeć", "vrt")),
    ("mushroom", ("gljiv", "patulj")),
    ("mountain", ("planin", "brd", "olimp", "sinaj")),
    ("temple", ("hram", "zeus", "aten", "apolon", "herkul", "perzej", "tezej", "hermes", "posejdon")),
    ("house", ("kuć", "prasić", "prašč", "prase", "ivica", "kolib")),
    ("heart", ("ljubav", "srce", "srca")),
    ("tree", ("šum", "drv", "stabl", "crvenkap", "grah", "vuk", "eden")),
]

FALLBACKS = {
    "classic": ["castle", "tree", "house", "crown", "mushroom"],
    "world": ["boat", "mountain", "bird", "fish", "lamp"],
    "original": ["star", "flower", "moon_stars", "rabbit", "book"],
    "youngest": ["rabbit", "bear", "cat", "flower", "sheep"],
    "personalized": ["heart", "star", "castle", "house", "moon_stars"],
    "bible": ["bird", "boat", "star", "tree", "sheep"],
    "greek": ["temple", "mountain", "boat", "star", "crown"],
}


def choose(title, category, index):
    """The motif for a picture: by a word of its title, else by its position in the category."""
    lowered = f" {title.lower()} "
    for motif, stems in ITEM_KEYWORDS + KEYWORDS:
        if any(stem in lowered for stem in stems):
            return motif
    pool = FALLBACKS.get(category) or sorted(MOTIFS)
    return pool[index % len(pool)]


def draw(motif, palette):
    return MOTIFS[motif](palette)


MOTIFS.update(ITEM_MOTIFS)
