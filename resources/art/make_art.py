#!/usr/bin/env python3
"""Regenerates resources/background.bmp, resources/icon.png and the smaller icons of the
desktop's icon theme in resources/icons/ from the drawings here."""

import os
import sys

sys.dont_write_bytecode = True  # keep the source tree clean

import background  # noqa: E402
import icon  # noqa: E402

RESOURCES = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
THEME_SIZES = (16, 22, 24, 32, 48)  # the sizes of the hicolor theme below the drawn 64 x 64

background.write(os.path.join(RESOURCES, "background.bmp"))
icon.write(os.path.join(RESOURCES, "icon.png"))
os.makedirs(os.path.join(RESOURCES, "icons"), exist_ok=True)
for size in THEME_SIZES:
    icon.write_scaled(os.path.join(RESOURCES, "icons", f"orvek-setup-{size}.png"), size)
