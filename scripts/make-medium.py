#!/usr/bin/env python3
"""Writes a complete demo distribution medium for orvek-setup into OUT_DIR.

Every file the installer copies is there, at a plausible size, with deterministic content that
differs from file to file (so a misplaced or truncated copy shows). LOGO.ICO is a real icon made
from resources/icon.png; the programs are small placeholders. A stamp file records what was
written, so a second run with the same options returns at once."""

import argparse
import hashlib
import json
import os
import sys
from xml.etree import ElementTree

sys.dont_write_bytecode = True  # keep the source tree clean
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import icon_file  # noqa: E402

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
ICON_PNG = os.path.join(ROOT, "resources", "icon.png")
STAMP = ".orvek-medium-stamp"
KIB, MIB = 1024, 1024 * 1024
BLOCK = MIB

FORM = os.path.join(ROOT, "resources", "options_screen.ui")

# Sizes in KiB of the core files, by name; LOGO.ICO gets the size of the real icon. The names
# and their order come from the form (read_lists).
CORE_KIB = {
    "ABC.MKF": 6212, "BALL.MKF": 388, "DATA.MKF": 934, "F.MKF": 5410, "FBP.MKF": 9876,
    "FIRE.MKF": 2644, "GOP.MKF": 1702, "M.MSG": 251, "MAP.MKF": 4290, "MGO.MKF": 7520,
    "VOK.DLL": 182, "VOK.EXE": 1136, "PAT.MKF": 21, "RGM.MKF": 1333, "RNG.MKF": 3968,
    "SOUNDS.MKF": 2457, "SSS.MKF": 612, "VB40032.DLL": 713, "WORD.DAT": 52, "LOGO.ICO": None,
    "Olepro32.DLL": 161,
}
VIDEO_KIB = [28672, 41984, 23552, 35840, 19456, 33792]
SMALL_VIDEO_KIB = 256

PLACEHOLDERS = {
    "Directx/Dxsetup.exe": b"Placeholder for the DirectX setup program of the demo medium.\r\n",
    "Uninstall.EXE": b"Placeholder for the uninstaller of the demo medium.\r\n",
}


def read_lists(form_path=FORM):
    """The installer's three file lists as its form defines them: the items of the hidden list
    boxes ListBox1 (core), ListBox3 (video) and ListBox2 (music)."""
    boxes = {}
    for widget in ElementTree.parse(form_path).iter("widget"):
        if widget.get("class") == "QListWidget":
            items = widget.findall("item")
            boxes[widget.get("name")] = [
                item.findtext("property[@name='text']/string") or "" for item in items]
    lists = {}
    for key, box in (("core", "ListBox1"), ("video", "ListBox3"), ("music", "ListBox2")):
        names = boxes.get(box)
        if not names or "" in names:
            raise ValueError(f"{form_path}: {box} is missing, empty or has an empty item")
        lists[key] = names
    return lists


def music_size(number):
    return 9000 + (number * 7919) % 23000


def plan(lists, size, icon_bytes):
    """The medium as an ordered list of (relative path, byte count, content maker)."""
    unsized = [name for name in lists["core"] if name not in CORE_KIB]
    if unsized or len(lists["video"]) != len(VIDEO_KIB):
        raise ValueError("the form lists files this generator has no size for: "
                         + " ".join(unsized or lists["video"]))
    files = []
    for name in lists["core"]:
        kib = CORE_KIB[name]
        if kib is None:
            files.append((name, len(icon_bytes), lambda _n, _s: [icon_bytes]))
        else:
            files.append((name, kib * KIB, pattern))
    video_kib = VIDEO_KIB if size == "full" else [SMALL_VIDEO_KIB] * len(VIDEO_KIB)
    files += [(name, kib * KIB, pattern) for name, kib in zip(lists["video"], video_kib)]
    files += [("Musics/" + name, music_size(number), pattern)
              for number, name in enumerate(lists["music"], 1)]
    files += [(path, len(text), lambda _n, _s, t=text: [t]) for path, text in PLACEHOLDERS.items()]
    return files


_BASE = hashlib.shake_256(b"orvek demo medium").digest(BLOCK)
_DOUBLED = _BASE + _BASE


def pattern(name, size):
    """Yields `size` bytes for `name`: the shared random block, rotated by an offset that
    depends on the file and the chunk, each chunk starting with a readable label."""
    seed = int.from_bytes(hashlib.sha256(name.upper().encode()).digest()[:8], "little")
    for index, start in enumerate(range(0, size, BLOCK)):
        label = f"{name.upper()} chunk {index:06d}\n".encode()
        offset = (seed + index * 104729) % BLOCK
        chunk = label + _DOUBLED[offset + len(label) : offset + BLOCK]
        yield chunk[: min(BLOCK, size - start)]


def read_stamp(out_dir):
    try:
        with open(os.path.join(out_dir, STAMP), encoding="utf-8") as stamp:
            return json.load(stamp)
    except (OSError, ValueError):
        return None


def complete(out_dir, stamp, expected):
    if stamp != expected:
        return False
    for path, size in expected["files"].items():
        try:
            if os.path.getsize(os.path.join(out_dir, path)) != size:
                return False
        except OSError:
            return False
    return True


def remove_previous(out_dir, stamp, keep):
    """Removes the files an earlier run wrote and this one will not (another letter case)."""
    if not stamp or not isinstance(stamp.get("files"), dict):
        return
    folders = set()
    for path in stamp["files"]:
        if path not in keep:
            try:
                os.remove(os.path.join(out_dir, path))
            except FileNotFoundError:
                pass
            folders.add(os.path.dirname(path))
    # an emptied "musics" beside a new "Musics" would make the folder name ambiguous
    for folder in folders - {""}:
        try:
            os.rmdir(os.path.join(out_dir, folder))
        except OSError:
            pass


def write_file(target, chunks):
    """Writes under a temporary name first, so no half-written file carries a final name."""
    partial = target + ".part"
    with open(partial, "wb") as out:
        for chunk in chunks:
            out.write(chunk)
    os.replace(partial, target)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("out_dir", metavar="OUT_DIR")
    parser.add_argument("--lower-case", action="store_true",
                        help="write every name in lower case, as CD images mounted on Linux show")
    parser.add_argument("--size", choices=("typical", "full"), default="full",
                        help="full: full-size videos (about 230 MiB in all); typical: "
                             f"{SMALL_VIDEO_KIB} KiB videos (about 50 MiB)")
    args = parser.parse_args()

    icon_bytes = icon_file.png_to_ico(ICON_PNG)
    files = plan(read_lists(), args.size, icon_bytes)

    def on_medium(path):
        return path.lower() if args.lower_case else path

    expected = {
        "generator": 1,
        "icon": hashlib.sha256(icon_bytes).hexdigest(),
        "files": {on_medium(path): size for path, size, _ in files},
    }
    out_dir = args.out_dir
    stamp = read_stamp(out_dir)
    total = sum(expected["files"].values())
    if complete(out_dir, stamp, expected):
        print(f"make-medium: {out_dir} is up to date ({len(files)} files, {total} bytes)")
        return

    os.makedirs(out_dir, exist_ok=True)
    stamp_path = os.path.join(out_dir, STAMP)
    if os.path.exists(stamp_path):
        os.remove(stamp_path)
    remove_previous(out_dir, stamp, expected["files"])
    for path, size, content in files:
        target = os.path.join(out_dir, on_medium(path))
        os.makedirs(os.path.dirname(target), exist_ok=True)
        write_file(target, content(os.path.basename(path), size))
    write_file(stamp_path, [json.dumps(expected, indent=1).encode()])
    print(f"make-medium: wrote {len(files)} files, {total} bytes, into {out_dir}")


if __name__ == "__main__":
    try:
        main()
    except (OSError, ValueError) as error:
        sys.exit(f"make-medium: {error}")
