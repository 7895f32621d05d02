"""Motifs for the things the stories and the achievement items are about (wand, key, shoe …).
Same convention as motifs.py, which adds them to its table: palette -> SVG markup in a
200x200 box at the origin."""

from .shapes import OUTLINE, star_shape

GOLD, GOLD_DARK, SKY = "#ffd66b", "#e0a832", "#bfe3ff"


def wand(p):
    return f"""
  <path d="M40 180 L120 80" stroke="#5a4a6a" stroke-width="20" stroke-linecap="round"/>
  <path d="M40 180 L120 80" stroke="{p['dark']}" stroke-width="12" stroke-linecap="round"/>
  {star_shape(135, 62, 48, GOLD)}
  <circle cx="60" cy="50" r="6" fill="#ffffff"/><circle cx="180" cy="120" r="5" fill="#ffffff"/>
  <circle cx="175" cy="30" r="4" fill="#ffffff"/>"""


def key(p):
    return f"""
  <circle cx="62" cy="100" r="42" fill="{GOLD}" {OUTLINE}/>
  <circle cx="62" cy="100" r="16" fill="{p['light']}" {OUTLINE}/>
  <path d="M100 90 H185 V110 H170 V135 H150 V110 H135 V128 H118 V110 H100 Z" fill="{GOLD}" {OUTLINE}/>"""


def shoe(p):
    return f"""
  <path d="M20 150 C20 110 40 80 60 70 L80 70 C90 100 120 110 160 115 C185 120 190 140 185 155 Z"
        fill="{p['accent']}" {OUTLINE}/>
  <path d="M20 150 H185 V165 H20 Z" fill="{p['dark']}" {OUTLINE}/>
  <path d="M95 100 q25 -25 50 -5 M110 110 q25 -22 50 -2" fill="none" stroke="#ffffff" stroke-width="6"
        stroke-linecap="round"/>"""


def feather(p):
    return f"""
  <path d="M40 175 C50 100 100 40 170 20 C160 90 110 150 40 175 Z" fill="{GOLD}" {OUTLINE}/>
  <path d="M40 175 L150 45" fill="none" {OUTLINE}/>
  <path d="M85 120 l35 -8 M105 95 l35 -10 M70 140 l-12 -30 M92 112 l-10 -32" fill="none"
        stroke="{GOLD_DARK}" stroke-width="5" stroke-linecap="round"/>"""


def globe(p):
    return f"""
  <rect x="55" y="160" width="90" height="26" rx="8" fill="{p['dark']}" {OUTLINE}/>
  <circle cx="100" cy="90" r="72" fill="{SKY}" {OUTLINE}/>
  <path d="M55 70 q20 -25 45 -10 q10 20 -10 30 q-25 5 -35 -20 Z M110 115 q25 -15 40 5 q-5 25 -30 25 q-15 -10 -10 -30 Z"
        fill="#8fcf6f" {OUTLINE}/>
  <ellipse cx="72" cy="58" rx="10" ry="18" fill="#ffffff" opacity="0.6"/>
  <circle cx="140" cy="50" r="4" fill="#ffffff"/><circle cx="60" cy="120" r="3" fill="#ffffff"/>"""


def chest(p):
    return f"""
  <path d="M25 90 q75 -70 150 0 Z" fill="#b07a4f" {OUTLINE}/>
  <rect x="25" y="90" width="150" height="85" rx="8" fill="#b07a4f" {OUTLINE}/>
  <path d="M25 90 H175" {OUTLINE}/>
  <rect x="88" y="80" width="24" height="34" rx="5" fill="{GOLD}" {OUTLINE}/>
  <circle cx="60" cy="70" r="10" fill="{GOLD}" {OUTLINE}/><circle cx="140" cy="72" r="8" fill="{p['accent']}" {OUTLINE}/>
  <path d="M25 130 H175" stroke="{GOLD_DARK}" stroke-width="8"/>"""


def mirror(p):
    return f"""
  <rect x="88" y="140" width="24" height="52" rx="10" fill="{p['dark']}" {OUTLINE}/>
  <ellipse cx="100" cy="80" rx="60" ry="72" fill="{GOLD}" {OUTLINE}/>
  <ellipse cx="100" cy="80" rx="46" ry="58" fill="{SKY}" {OUTLINE}/>
  <path d="M72 60 q10 -25 30 -30 M70 82 q6 -12 14 -16" fill="none" stroke="#ffffff" stroke-width="7"
        stroke-linecap="round"/>"""


def wings(p):
    one = "M100 110 C70 40 20 30 10 60 C5 90 40 130 100 120 Z"
    return f"""
  <path d="{one}" fill="#ffffff" {OUTLINE}/>
  <path d="{one}" fill="#ffffff" transform="translate(200 0) scale(-1 1)" {OUTLINE}/>
  <path d="M100 125 C70 130 40 160 60 185 C80 190 95 160 100 130 Z" fill="{p['light']}" {OUTLINE}/>
  <path d="M100 125 C130 130 160 160 140 185 C120 190 105 160 100 130 Z" fill="{p['light']}" {OUTLINE}/>
  <ellipse cx="100" cy="118" rx="9" ry="30" fill="{p['accent']}" {OUTLINE}/>"""


def pencil(p):
    return f"""
  <g transform="rotate(-40 100 100)">
    <rect x="80" y="20" width="40" height="130" fill="{p['accent']}" {OUTLINE}/>
    <rect x="80" y="10" width="40" height="22" rx="8" fill="#ff9ab8" {OUTLINE}/>
    <path d="M80 150 L100 190 L120 150 Z" fill="#f4d7a8" {OUTLINE}/>
    <path d="M93 176 L100 190 L107 176 Z" fill="#5a4a6a"/>
  </g>
  {star_shape(165, 150, 16, GOLD)}{star_shape(35, 45, 11, GOLD)}"""


def carpet(p):
    return f"""
  <path d="M20 95 q40 -25 80 0 t80 0 v60 q-40 -25 -80 0 t-80 0 Z" fill="{p['accent']}" {OUTLINE}/>
  <path d="M40 112 q30 -18 60 0 t60 0 v25 q-30 -18 -60 0 t-60 0 Z" fill="{GOLD}" opacity="0.8"/>
  <path d="M20 155 l-8 16 M40 150 l-6 16 M160 150 l6 16 M180 155 l8 16" fill="none" {OUTLINE}/>
  <path d="M30 60 q15 -10 30 0 M140 50 q15 -10 30 0" fill="none" stroke="#ffffff" stroke-width="6"
        stroke-linecap="round"/>"""


def compass(p):
    return f"""
  <circle cx="100" cy="100" r="80" fill="{GOLD}" {OUTLINE}/>
  <circle cx="100" cy="100" r="62" fill="#ffffff" {OUTLINE}/>
  <path d="M100 45 L115 100 L100 155 L85 100 Z" fill="{p['dark']}" {OUTLINE}/>
  <path d="M100 45 L115 100 H85 Z" fill="#ef6f6c" {OUTLINE}/>
  <circle cx="100" cy="100" r="7" fill="{GOLD}" {OUTLINE}/>"""


def telescope(p):
    return f"""
  <g transform="rotate(-25 100 100)">
    <rect x="20" y="80" width="70" height="36" rx="6" fill="{p['dark']}" {OUTLINE}/>
    <rect x="86" y="74" width="60" height="48" rx="6" fill="{GOLD}" {OUTLINE}/>
    <rect x="142" y="68" width="40" height="60" rx="6" fill="{p['accent']}" {OUTLINE}/>
  </g>
  <path d="M95 125 L70 190 M105 125 L130 190" fill="none" {OUTLINE}/>
  {star_shape(170, 30, 14, GOLD)}"""


def bottle(p):
    bands = "".join(f'<path d="M50 {y} H150" stroke="{c}" stroke-width="14"/>'
                    for y, c in ((110, "#ef6f6c"), (124, "#ffb347"), (138, "#ffd66b"), (152, "#8fcf6f"),
                                 (166, "#6fb7ef")))
    return f"""
  <rect x="80" y="12" width="40" height="22" rx="6" fill="#b07a4f" {OUTLINE}/>
  <path d="M85 34 V70 C50 80 40 110 40 140 C40 180 60 190 100 190 C140 190 160 180 160 140 C160 110 150 80 115 70 V34 Z"
        fill="{SKY}" {OUTLINE}/>
  <clipPath id="bottle"><path d="M40 100 H160 V185 H40 Z"/></clipPath>
  <g clip-path="url(#bottle)" opacity="0.85">{bands}</g>
  <ellipse cx="68" cy="120" rx="8" ry="22" fill="#ffffff" opacity="0.6"/>"""


def soldier(p):
    return f"""
  <rect x="72" y="10" width="56" height="50" rx="10" fill="{p['dark']}" {OUTLINE}/>
  <circle cx="100" cy="78" r="26" fill="#f4d7b8" {OUTLINE}/>
  <circle cx="91" cy="76" r="4" fill="#5a4a6a"/><circle cx="109" cy="76" r="4" fill="#5a4a6a"/>
  <rect x="70" y="102" width="60" height="56" rx="8" fill="#ef6f6c" {OUTLINE}/>
  <path d="M70 120 H130" stroke="#ffffff" stroke-width="6"/>
  <rect x="74" y="156" width="22" height="36" fill="{p['dark']}" {OUTLINE}/>
  <rect x="104" y="156" width="22" height="36" fill="{p['dark']}" {OUTLINE}/>
  <path d="M150 40 V180" {OUTLINE}/>"""


def rattle(p):
    return f"""
  <path d="M100 120 L150 185" stroke="#5a4a6a" stroke-width="22" stroke-linecap="round"/>
  <path d="M100 120 L150 185" stroke="{p['accent']}" stroke-width="14" stroke-linecap="round"/>
  <circle cx="85" cy="80" r="60" fill="{p['light']}" {OUTLINE}/>
  <circle cx="65" cy="65" r="10" fill="#ff9ab8"/><circle cx="105" cy="70" r="10" fill="#6fb7ef"/>
  <circle cx="85" cy="105" r="10" fill="{GOLD}"/>"""


def cloak(p):
    return f"""
  <path d="M70 30 Q100 45 130 30 L175 185 Q100 200 25 185 Z" fill="#3c4a78" {OUTLINE}/>
  <path d="M70 30 Q100 60 130 30" fill="none" {OUTLINE}/>
  {star_shape(80, 100, 14, GOLD)}{star_shape(125, 140, 12, GOLD)}{star_shape(70, 160, 9, GOLD)}
  {star_shape(130, 85, 8, GOLD)}"""


def cloud(p):
    return f"""
  <g fill="#ffffff" {OUTLINE}>
    <path d="M40 140 a35 35 0 0 1 10 -68 a45 45 0 0 1 85 -10 a38 38 0 0 1 25 78 Z"/>
  </g>
  <circle cx="80" cy="110" r="6" fill="#5a4a6a"/><circle cx="120" cy="110" r="6" fill="#5a4a6a"/>
  <path d="M88 125 q12 10 24 0" fill="none" {OUTLINE}/>
  <path d="M60 160 l-8 18 M100 160 l-8 18 M140 160 l-8 18" fill="none" stroke="#6fb7ef" stroke-width="7"
        stroke-linecap="round"/>"""


def sun(p):
    rays = "".join(f'<path d="M100 100 L{100 + 95 * c:.0f} {100 + 95 * s:.0f}" stroke="#ffb347" stroke-width="12" '
                   f'stroke-linecap="round"/>' for c, s in ((1, 0), (0.7, 0.7), (0, 1), (-0.7, 0.7), (-1, 0),
                                                             (-0.7, -0.7), (0, -1), (0.7, -0.7)))
    return f"""
  {rays}
  <circle cx="100" cy="100" r="58" fill="{GOLD}" {OUTLINE}/>
  <circle cx="82" cy="92" r="6" fill="#5a4a6a"/><circle cx="118" cy="92" r="6" fill="#5a4a6a"/>
  <path d="M82 115 q18 14 36 0" fill="none" {OUTLINE}/>"""


def mouse(p):
    return f"""
  <circle cx="55" cy="60" r="32" fill="#c9c3d6" {OUTLINE}/><circle cx="145" cy="60" r="32" fill="#c9c3d6" {OUTLINE}/>
  <circle cx="55" cy="60" r="16" fill="#ff9ab8"/><circle cx="145" cy="60" r="16" fill="#ff9ab8"/>
  <ellipse cx="100" cy="115" rx="62" ry="58" fill="#c9c3d6" {OUTLINE}/>
  <circle cx="80" cy="105" r="7" fill="#5a4a6a"/><circle cx="120" cy="105" r="7" fill="#5a4a6a"/>
  <circle cx="100" cy="130" r="9" fill="#ff9ab8" {OUTLINE}/>
  <path d="M70 135 h-40 M70 145 l-38 10 M130 135 h40 M130 145 l38 10" fill="none" {OUTLINE}/>"""


def dragon(p):
    return f"""
  <path d="M60 150 C20 150 20 100 50 90 L70 110" fill="none" stroke="#5a4a6a" stroke-width="5"/>
  <ellipse cx="110" cy="140" rx="55" ry="40" fill="#8fcf6f" {OUTLINE}/>
  <path d="M95 105 L105 85 L115 103 L125 84 L133 106" fill="#ffb347" {OUTLINE}/>
  <circle cx="140" cy="85" r="35" fill="#8fcf6f" {OUTLINE}/>
  <circle cx="150" cy="78" r="7" fill="#5a4a6a"/>
  <path d="M160 100 q-12 8 -24 2" fill="none" {OUTLINE}/>
  <path d="M110 120 q-25 -40 -55 -30 q10 30 55 30 Z" fill="{p['light']}" {OUTLINE}/>"""


def turnip(p):
    return f"""
  <path d="M100 70 C150 70 175 110 150 150 C135 175 110 180 100 195 C90 180 65 175 50 150 C25 110 50 70 100 70 Z"
        fill="#f0e6f7" {OUTLINE}/>
  <path d="M50 110 C60 80 140 80 150 110 C130 95 70 95 50 110 Z" fill="#b57bd6" {OUTLINE}/>
  <path d="M100 72 C90 40 70 30 55 20 M100 72 C100 40 105 25 110 10 M100 72 C115 45 135 35 150 30"
        fill="none" stroke="#6aa84f" stroke-width="10" stroke-linecap="round"/>"""


def horse(p):
    return f"""
  <path d="M30 120 C30 70 80 70 110 90 L150 40 C175 40 185 60 180 80 L150 100 C150 150 120 165 80 165 L70 195 M120 160 L125 195"
        fill="#ffffff" {OUTLINE}/>
  <circle cx="160" cy="58" r="5" fill="#5a4a6a"/>
  <path d="M110 90 C80 40 30 40 20 70 C50 70 80 90 110 100 Z" fill="{p['light']}" {OUTLINE}/>"""


ITEM_MOTIFS = {
    "wand": wand, "key": key, "shoe": shoe, "feather": feather, "globe": globe, "chest": chest,
    "mirror": mirror, "wings": wings, "pencil": pencil, "carpet": carpet, "compass": compass,
    "telescope": telescope, "bottle": bottle, "soldier": soldier, "rattle": rattle, "cloak": cloak,
    "cloud": cloud, "sun": sun, "mouse": mouse, "dragon": dragon, "turnip": turnip, "horse": horse,
}

# Word stems (Croatian, lower case) for these motifs; they are tried before the general ones.
ITEM_KEYWORDS = [
    ("horse", ("pegaz", "konj")),
    ("shoe", ("cipel", "sandal", "čizme od")),
    ("wand", ("štapić",)),
    ("key", ("ključ",)),
    ("feather", ("zlatno pero",)),
    ("globe", ("kugl", "globus")),
    ("chest", ("škrinj", "blag")),
    ("mirror", ("ogledal",)),
    ("wings", ("krila", "krilat")),
    ("pencil", ("olovk",)),
    ("carpet", ("tepih",)),
    ("compass", ("kompas",)),
    ("telescope", ("dalekozor",)),
    ("bottle", ("boc",)),
    ("soldier", ("vojnik",)),
    ("rattle", ("zvečk",)),
    ("cloak", ("plašt",)),
    ("cloud", ("oblač", "kišobran", "vjetar")),
    ("sun", ("sunc",)),
    ("mouse", (" miš", "mrav", "cvrčak")),
    ("dragon", ("zmaj", "za dečke")),
    ("crown", ("za cure",)),
    ("bird", ("gusk",)),
    ("book", ("knjig",)),
    ("mushroom", ("crvena kapica",)),
    ("turnip", ("repa",)),
]
