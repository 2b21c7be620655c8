#!/usr/bin/python3
"""Rebuild the theme fonts of Tovimar in resources/fonts/.

Each theme face is a free font, trimmed to the Latin characters the program
needs, given TrueType (quadratic glyf) outlines, set to its weight and
renamed so that the font database registers it under the family name the
forms and style sheets ask for:

    LCARS.ttf                    "LCARS"                 from Antonio Regular
    CorporateCondensed.ttf       "Corporate Condensed"   from Roboto Condensed Regular
    CorporateCondensed-Bold.ttf  "Corporate Condensed"   from Roboto Condensed Bold
    CenturyGothic.ttf            "Century Gothic"        from TeX Gyre Adventor Regular

Beside every font goes NAME.LICENSE.txt: a note on what was changed followed
by the original licence texts. The output is byte-for-byte reproducible: the
head table timestamps are fixed and nothing else depends on the clock.

Run with the system interpreter and Debian's python3-fonttools:

    /usr/bin/python3 tools/fonts/build_fonts.py          # write the fonts
    /usr/bin/python3 tools/fonts/build_fonts.py --check  # rebuild in memory, compare

Sources: Debian packages fonts-roboto-unhinted and fonts-texgyre, and the npm
package @fontsource/antonio (fetched with `npm pack` at a pinned version).
"""

import argparse
import io
import os
import subprocess
import sys
import tarfile
import tempfile
from dataclasses import dataclass, field

from fontTools import subset
from fontTools.misc.roundTools import otRound
from fontTools.misc.timeTools import timestampFromString
from fontTools.pens.cu2quPen import Cu2QuPen
from fontTools.pens.ttGlyphPen import TTGlyphPen
from fontTools.ttLib import TTFont, newTable

REPO = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
OUT_DIR = os.path.join(REPO, "resources", "fonts")

# Both head timestamps are set to the program's release date, so a rebuild
# gives the same bytes.
FIXED_TIMESTAMP = timestampFromString("Tue Jan 25 00:00:00 2011")

# Characters kept in every face: ASCII, Latin-1, Latin Extended-A and the
# common typographic punctuation, including U+2212 MINUS SIGN.
UNICODE_RANGES = [
    (0x0020, 0x007E),
    (0x00A0, 0x017F),
    (0x0192, 0x0192),
    (0x02C6, 0x02C7),
    (0x02D8, 0x02DD),
    (0x2010, 0x2027),
    (0x2030, 0x203A),
    (0x2044, 0x2044),
    (0x20AC, 0x20AC),
    (0x2122, 0x2122),
    (0x2212, 0x2212),
    (0x2215, 0x2215),
]

# What every face must map, checked after each build.
REQUIRED_TEXT = (
    "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz.-:+&\u2212"
)

MINUS_SIGN = 0x2212
HYPHEN_MINUS = 0x002D

# Cubic-to-quadratic tolerance in font units per 1000 units per em.
MAX_CURVE_ERROR_PER_1000 = 1.0


@dataclass
class DebianFile:
    package: str
    path: str

    def read(self, _cache):
        if not os.path.exists(self.path):
            sys.exit(f"missing {self.path}: apt-get install {self.package}")
        with open(self.path, "rb") as f:
            return f.read()


@dataclass
class NpmFile:
    package: str
    version: str
    member: str

    def read(self, cache):
        key = (self.package, self.version)
        if key not in cache:
            cache[key] = npm_pack(self.package, self.version)
        with tarfile.open(fileobj=io.BytesIO(cache[key]), mode="r:gz") as tar:
            return tar.extractfile(self.member).read()


@dataclass
class Face:
    out_name: str
    family: str
    postscript: str
    source: object
    source_description: str
    licence_title: str
    licences: list = field(default_factory=list)
    # Scale of every outline (x, y), with advances and kerning following x; (1, 1) keeps
    # the face as it is.
    scale: tuple = (1.0, 1.0)
    # Line metrics that centre the capitals and digits in the line, for faces whose read-outs
    # are centred in labels barely taller than the digits.
    centre_capitals: bool = False
    # The weight class the face registers with, and its style name.
    weight: int = 400
    style: str = "Regular"


FACES = [
    Face(
        out_name="LCARS",
        family="LCARS",
        postscript="LCARS-Regular",
        source=NpmFile("@fontsource/antonio", "5.3.0", "package/files/antonio-latin-400-normal.woff"),
        source_description="Antonio Regular (weight 400, Latin subset) from the npm package "
        "@fontsource/antonio 5.3.0",
        licence_title="SIL Open Font License 1.1",
        licences=[NpmFile("@fontsource/antonio", "5.3.0", "package/LICENSE")],
        # The LCARS read-outs are sized for an ultra-condensed face with short capitals:
        # narrow Antonio further and lower its capitals within the em.
        scale=(0.72, 0.8),
        centre_capitals=True,
    ),
    Face(
        out_name="CorporateCondensed",
        family="Corporate Condensed",
        postscript="CorporateCondensed-Regular",
        source=DebianFile(
            "fonts-roboto-unhinted",
            "/usr/share/fonts/truetype/roboto/unhinted/RobotoCondensed-Regular.ttf",
        ),
        source_description="Roboto Condensed Regular from the Debian package fonts-roboto-unhinted",
        licence_title="Apache License 2.0",
        licences=[
            DebianFile("fonts-roboto-unhinted", "/usr/share/doc/fonts-roboto-unhinted/copyright"),
            DebianFile("base-files", "/usr/share/common-licenses/Apache-2.0"),
        ],
    ),
    # The heavy titles of the full-screen clock ask for weight 900; without a heavy face
    # they would be drawn from the regular one.
    Face(
        out_name="CorporateCondensed-Bold",
        family="Corporate Condensed",
        postscript="CorporateCondensed-Bold",
        source=DebianFile(
            "fonts-roboto-unhinted",
            "/usr/share/fonts/truetype/roboto/unhinted/RobotoCondensed-Bold.ttf",
        ),
        source_description="Roboto Condensed Bold from the Debian package fonts-roboto-unhinted",
        licence_title="Apache License 2.0",
        licences=[
            DebianFile("fonts-roboto-unhinted", "/usr/share/doc/fonts-roboto-unhinted/copyright"),
            DebianFile("base-files", "/usr/share/common-licenses/Apache-2.0"),
        ],
        weight=700,
        style="Bold",
    ),
    Face(
        out_name="CenturyGothic",
        family="Century Gothic",
        postscript="CenturyGothic-Regular",
        source=DebianFile(
            "fonts-texgyre",
            "/usr/share/texmf/fonts/opentype/public/tex-gyre/texgyreadventor-regular.otf",
        ),
        source_description="TeX Gyre Adventor Regular from the Debian package fonts-texgyre",
        licence_title="GUST Font License",
        licences=[
            DebianFile("fonts-texgyre", "/usr/share/texmf/doc/fonts/tex-gyre/GUST-FONT-LICENSE.txt"),
            DebianFile("fonts-texgyre", "/usr/share/doc/fonts-texgyre/copyright"),
        ],
    ),
]


def npm_pack(package, version):
    """Fetch the tarball of one pinned npm package and return its bytes."""
    with tempfile.TemporaryDirectory() as tmp:
        result = subprocess.run(
            ["npm", "pack", "--silent", f"{package}@{version}"],
            cwd=tmp,
            check=True,
            capture_output=True,
            text=True,
        )
        name = result.stdout.strip().splitlines()[-1]
        with open(os.path.join(tmp, name), "rb") as f:
            return f.read()


def wanted_unicodes():
    codes = set()
    for first, last in UNICODE_RANGES:
        codes.update(range(first, last + 1))
    return codes


def trim(font):
    options = subset.Options()
    options.layout_features = ["*"]
    options.name_IDs = ["*"]
    options.name_languages = ["*"]
    options.name_legacy = True
    options.glyph_names = True
    options.notdef_outline = True
    options.recalc_timestamp = False
    subsetter = subset.Subsetter(options)
    subsetter.populate(unicodes=wanted_unicodes())
    subsetter.subset(font)


def cff_to_glyf(font):
    """Replace PostScript (CFF) outlines by quadratic TrueType outlines."""
    glyph_order = font.getGlyphOrder()
    glyph_set = font.getGlyphSet()
    max_err = MAX_CURVE_ERROR_PER_1000 * font["head"].unitsPerEm / 1000.0

    glyphs = {}
    for name in glyph_order:
        tt_pen = TTGlyphPen(glyph_set)
        # PostScript contours run counter-clockwise, TrueType ones clockwise.
        glyph_set[name].draw(Cu2QuPen(tt_pen, max_err, reverse_direction=True))
        glyphs[name] = tt_pen.glyph()

    font["loca"] = newTable("loca")
    glyf = font["glyf"] = newTable("glyf")
    glyf.glyphOrder = glyph_order
    glyf.glyphs = glyphs
    del font["CFF "]
    for tag in ("VORG",):
        if tag in font:
            del font[tag]
    glyf.compile(font)

    hmtx = font["hmtx"]
    for name, glyph in glyf.glyphs.items():
        if hasattr(glyph, "xMin"):
            hmtx[name] = (hmtx[name][0], glyph.xMin)

    maxp = font["maxp"] = newTable("maxp")
    maxp.tableVersion = 0x00010000
    maxp.maxZones = 1
    maxp.maxTwilightPoints = 0
    maxp.maxStorage = 0
    maxp.maxFunctionDefs = 0
    maxp.maxInstructionDefs = 0
    maxp.maxStackElements = 0
    maxp.maxSizeOfInstructions = 0
    maxp.maxComponentElements = 0
    maxp.compile(font)

    post = font["post"]
    post.formatType = 2.0
    post.extraNames = []
    post.mapping = {}
    post.glyphOrder = glyph_order
    font.sfntVersion = "\x00\x01\x00\x00"


def add_minus_if_missing(font):
    """Map U+2212 to the hyphen's glyph in a face that has no minus sign."""
    best = font.getBestCmap()
    if MINUS_SIGN in best:
        return
    hyphen = best[HYPHEN_MINUS]
    for table in font["cmap"].tables:
        if table.isUnicode():
            table.cmap[MINUS_SIGN] = hyphen


def rename(font, face):
    """Give the face its new names on the Windows platform only."""
    name = font["name"]
    version = name.getDebugName(5) or "Version 1.000"
    replaced = {1, 2, 3, 4, 6, 16, 17, 18, 21, 22, 25}
    name.names = [
        record
        for record in name.names
        if record.platformID == 3 and record.nameID not in replaced
    ]
    records = {
        1: face.family,
        2: face.style,
        3: f"Tovimar: {face.family} {face.style}: {version}",
        4: f"{face.family} {face.style}",
        6: face.postscript,
        16: face.family,
        17: face.style,
    }
    for name_id, text in records.items():
        name.setName(text, name_id, 3, 1, 0x409)
    name.names.sort(key=lambda r: (r.platformID, r.platEncID, r.langID, r.nameID))


def reshape(font, face):
    """Scale the outlines; advances and pair kerning follow the horizontal scale."""
    scale, scale_y = face.scale
    if face.scale == (1.0, 1.0):
        return
    glyf = font["glyf"]
    hmtx = font["hmtx"]
    for name in font.getGlyphOrder():
        glyph = glyf[name]
        if glyph.isComposite():
            for component in glyph.components:
                component.x = otRound(component.x * scale)
                component.y = otRound(component.y * scale_y)
        elif glyph.numberOfContours > 0:
            glyph.coordinates.scale((scale, scale_y))
            glyph.coordinates.toInt()
    for name in font.getGlyphOrder():
        glyf[name].recalcBounds(glyf)
        advance, _ = hmtx[name]
        hmtx[name] = (otRound(advance * scale), getattr(glyf[name], "xMin", 0))

    def scale_value(record):
        for attr in ("XPlacement", "XAdvance"):
            if record is not None and hasattr(record, attr):
                setattr(record, attr, otRound(getattr(record, attr) * scale))

    if "GPOS" in font:
        for lookup in font["GPOS"].table.LookupList.Lookup:
            for sub in lookup.SubTable:
                if lookup.LookupType == 9:
                    sub = sub.ExtSubTable
                if getattr(sub, "Format", None) == 1 and hasattr(sub, "PairSet"):
                    for pair_set in sub.PairSet:
                        for pair in pair_set.PairValueRecord:
                            scale_value(getattr(pair, "Value1", None))
                            scale_value(getattr(pair, "Value2", None))
                elif getattr(sub, "Format", None) == 2 and hasattr(sub, "Class1Record"):
                    for class1 in sub.Class1Record:
                        for class2 in class1.Class2Record:
                            scale_value(getattr(class2, "Value1", None))
                            scale_value(getattr(class2, "Value2", None))
    font["hhea"].advanceWidthMax = max(advance for advance, _ in hmtx.metrics.values())
    os2 = font["OS/2"]
    os2.xAvgCharWidth = otRound(os2.xAvgCharWidth * scale)
    os2.sCapHeight = otRound(os2.sCapHeight * scale_y)
    os2.sxHeight = otRound(os2.sxHeight * scale_y)
    hhea = font["hhea"]
    hhea.ascent, hhea.descent = otRound(hhea.ascent * scale_y), otRound(hhea.descent * scale_y)
    os2.sTypoAscender, os2.sTypoDescender = hhea.ascent, hhea.descent
    os2.usWinAscent = otRound(os2.usWinAscent * scale_y)
    os2.usWinDescent = otRound(os2.usWinDescent * scale_y)
    if face.centre_capitals:
        # A label centres the line box (ascent + descent): make its middle the middle of
        # the digits, so a read-out sits centred even where the label is barely taller.
        digits = font["glyf"][font.getBestCmap()[ord("0")]]
        hhea.ascent = os2.sTypoAscender = digits.yMax - hhea.descent
        hhea.lineGap = os2.sTypoLineGap = 0


def set_weight(font, face):
    os2 = font["OS/2"]
    os2.usWeightClass = face.weight
    bold = face.style == "Bold"
    # fsSelection: clear ITALIC (bit 0); BOLD (bit 5) or REGULAR (bit 6) after the style.
    os2.fsSelection = (os2.fsSelection & ~((1 << 0) | (1 << 5) | (1 << 6))) | (
        (1 << 5) if bold else (1 << 6)
    )
    font["head"].macStyle = 1 if bold else 0


def check(font, face):
    cmap = font.getBestCmap()
    missing = [c for c in REQUIRED_TEXT if ord(c) not in cmap]
    if missing:
        sys.exit(f"{face.out_name}: characters missing: {missing!r}")
    if "glyf" not in font or "CFF " in font:
        sys.exit(f"{face.out_name}: outlines are not TrueType")


def build_font(face, cache):
    font = TTFont(io.BytesIO(face.source.read(cache)), recalcTimestamp=False)
    font.flavor = None
    for tag in ("FFTM", "DSIG"):
        if tag in font:
            del font[tag]
    trim(font)
    if "CFF " in font:
        cff_to_glyf(font)
    add_minus_if_missing(font)
    reshape(font, face)
    rename(font, face)
    set_weight(font, face)
    head = font["head"]
    head.created = FIXED_TIMESTAMP
    head.modified = FIXED_TIMESTAMP
    check(font, face)
    out = io.BytesIO()
    font.save(out, reorderTables=True)
    return out.getvalue()


def build_licence(face, cache):
    parts = [
        f"{face.out_name}.ttf (family \"{face.family}\") of Tovimar is a modified version of\n"
        f"{face.source_description}.\n"
        "Changes: reduced to Latin characters and common punctuation, outlines in\n"
        f"TrueType form, weight class {face.weight}, renamed"
        + (
            f", outlines scaled to {face.scale[0]:.0%} of their width and {face.scale[1]:.0%} "
            "of their height, line metrics centred on the digits"
            if face.scale != (1.0, 1.0)
            else ""
        )
        + ". Rebuilt by tools/fonts/build_fonts.py.\n"
        f"The font is distributed under the {face.licence_title}, as the original;\n"
        "the original notices and licence texts follow.\n"
    ]
    for licence in face.licences:
        parts.append("=" * 72 + "\n")
        parts.append(licence.read(cache).decode("utf-8"))
    return "".join(part if part.endswith("\n") else part + "\n" for part in parts).encode("utf-8")


def outputs():
    cache = {}
    for face in FACES:
        yield f"{face.out_name}.ttf", build_font(face, cache)
        yield f"{face.out_name}.LICENSE.txt", build_licence(face, cache)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument(
        "--check",
        action="store_true",
        help="rebuild in memory and report whether resources/fonts matches byte for byte",
    )
    args = parser.parse_args()

    differing = []
    for file_name, data in outputs():
        path = os.path.join(OUT_DIR, file_name)
        if args.check:
            current = open(path, "rb").read() if os.path.exists(path) else None
            status = "same" if current == data else "DIFFERS"
            if current != data:
                differing.append(file_name)
            print(f"{status:8} {file_name}")
        else:
            os.makedirs(OUT_DIR, exist_ok=True)
            with open(path, "wb") as f:
                f.write(data)
            print(f"wrote {os.path.relpath(path, REPO)} ({len(data)} bytes)")
    return 1 if differing else 0


if __name__ == "__main__":
    sys.exit(main())
