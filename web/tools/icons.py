#!/usr/bin/env python3
"""The web app's icons from the desktop's: the sizes ChromeOS and iPadOS ask a manifest for."""
import sys

from PIL import Image


def main() -> None:
    source, out = sys.argv[1], sys.argv[2]
    image = Image.open(source).convert("RGB")
    for size in (180, 192, 512):
        image.resize((size, size), Image.LANCZOS).save(f"{out}/icon-{size}.png", optimize=True)


if __name__ == "__main__":
    main()
