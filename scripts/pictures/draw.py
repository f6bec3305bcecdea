#!/usr/bin/env python3
"""Writes the SVG sources of both wizards' pictures into a folder (default: svg/ beside this
file). Each picture is one function, named after the file it makes, in the module of its dialog
area: geometry_pictures.py, frame3d_pictures.py, load_pictures.py, dialog_pictures.py and the beam
wizard's beam.py; docs/pictures.md says which control shows it and at what size.
scripts/render-pictures.sh runs this and turns the SVGs into the GIF files of data/resources/.

Run it from anywhere: python3 scripts/pictures/draw.py [folder]
"""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import dialog_pictures  # noqa: E402
import frame3d_pictures  # noqa: E402
import geometry_pictures  # noqa: E402
import load_pictures  # noqa: E402
from beam import BEAM_PICTURES  # noqa: E402

PICTURES = {}
for _pictures in (geometry_pictures.PICTURES, frame3d_pictures.PICTURES, load_pictures.PICTURES,
                  dialog_pictures.PICTURES, BEAM_PICTURES):
    PICTURES.update(_pictures)


def main():
    folder = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(os.path.abspath(__file__)), "svg")
    os.makedirs(folder, exist_ok=True)
    for name in sorted(PICTURES):
        with open(os.path.join(folder, name + ".svg"), "w", encoding="utf-8") as out:
            out.write(PICTURES[name]().svg())
    print(f"{len(PICTURES)} pictures written to {folder}")


if __name__ == "__main__":
    main()
