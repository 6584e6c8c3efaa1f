#!/usr/bin/env python3
"""The page's font: IPAPGothic cut down to the characters the windows, messages and numbers use.

The characters are every string literal of the C++ sources named, plus printable ASCII, Latin-1,
the CJK punctuation, the kana and the full-width forms. The cut font is a derived program under
the IPA Font License: it bears neither the original's file name nor its font name, and the
licence and a note on how to put the original back go beside it.

usage: subset_font.py ORIGINAL OUT_DIR LICENCE SOURCE_DIR...
"""
import pathlib
import re
import shutil
import sys

from fontTools import subset
from fontTools.ttLib import TTFont

LITERAL = re.compile(r'"(?:[^"\\\n]|\\.)*"')
RANGES = [
    (0x20, 0x7E),  # ASCII
    (0xA0, 0xFF),  # Latin-1 (the ×, ±, ° of messages and numbers)
    (0x3000, 0x303F),  # CJK punctuation, the ideographic space
    (0x3040, 0x309F),  # hiragana
    (0x30A0, 0x30FF),  # katakana
    (0xFF01, 0xFF5E),  # full-width digits, letters, signs and ～
    (0xFF61, 0xFF9F),  # half-width katakana
]
FILE_NAME = "soukan-pgothic.woff2"
FAMILY = "Soukan PGothic"
NOTE = """soukan-pgothic.woff2 is a subset of IPAPGothic (ipagp.ttf, IPA Font 003.03), taken from
Debian's package fonts-ipafont-gothic, holding only the characters this application shows.
It is licensed under the IPA Font License Agreement v1.0 (IPA_Font_License.txt beside it).
To use the original font instead, install fonts-ipafont-gothic (or download IPAPGothic from the
IPA), convert /usr/share/fonts/opentype/ipafont-gothic/ipagp.ttf to WOFF2 and put it here under
the name soukan-pgothic.woff2.
"""


def characters(roots: list[str]) -> str:
    chars = set()
    for low, high in RANGES:
        chars.update(chr(c) for c in range(low, high + 1))
    for root in roots:
        for path in sorted(pathlib.Path(root).rglob("*")):
            if path.suffix in {".cpp", ".h"}:
                for literal in LITERAL.findall(path.read_text(encoding="utf-8")):
                    chars.update(ch for ch in literal if ord(ch) >= 0x20)
    return "".join(sorted(chars))


def main() -> None:
    original, out, licence, roots = sys.argv[1], pathlib.Path(sys.argv[2]), sys.argv[3], sys.argv[4:]
    out.mkdir(parents=True, exist_ok=True)
    options = subset.Options()
    options.flavor = "woff2"
    options.layout_features = ["*"]
    options.name_IDs = ["*"]
    font = TTFont(original)
    subsetter = subset.Subsetter(options)
    subsetter.populate(text=characters(roots))
    subsetter.subset(font)
    for record in font["name"].names:
        if record.nameID in (1, 4, 16):
            record.string = FAMILY
        elif record.nameID == 3:
            record.string = f"{FAMILY} (subset for soukan)"
        elif record.nameID == 6:
            record.string = FAMILY.replace(" ", "")
    font.flavor = "woff2"
    font.save(out / FILE_NAME)
    shutil.copyfile(licence, out / "IPA_Font_License.txt")
    (out / "README.txt").write_text(NOTE, encoding="utf-8")


if __name__ == "__main__":
    main()
