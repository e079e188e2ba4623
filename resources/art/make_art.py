#!/usr/bin/env python3
"""Regenerates resources/background.bmp and resources/icon.png from the drawings here."""

import os
import sys

sys.dont_write_bytecode = True  # keep the source tree clean

import background  # noqa: E402
import icon  # noqa: E402

RESOURCES = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))

background.write(os.path.join(RESOURCES, "background.bmp"))
icon.write(os.path.join(RESOURCES, "icon.png"))
