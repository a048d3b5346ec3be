#!/usr/bin/env python3
"""Bundles the fonts the page needs: for each family the app asks for, the chain of faces this
machine's fontconfig gives it (as the desktop build sees it), each face cut down with hb-subset to
the characters the chains take from it. The characters are those of the language files and the
Arabic presentation forms the shaper turns Arabic text into (U+FB50-FDFF, U+FE70-FEFF).

usage: subset.py OUT_DIR LANGUAGE_DIR FAMILY...
Writes OUT_DIR/<n>.ttf and OUT_DIR/fonts.txt (the format BundledFont.cpp reads)."""
import os
import subprocess
import sys


def wanted_characters(language_dir):
    chars = set(range(0x20, 0x7F)) | set(range(0xA0, 0x100))
    chars |= set(range(0xFB50, 0xFE00)) | set(range(0xFE70, 0xFF00))
    for name in sorted(os.listdir(language_dir)):
        with open(os.path.join(language_dir, name), encoding="utf-8") as f:
            chars |= {ord(c) for c in f.read() if ord(c) >= 0x20}
    return chars


def parse_charset(text):
    covered = set()
    for part in text.split():
        lo, _, hi = part.partition("-")
        covered.update(range(int(lo, 16), int(hi or lo, 16) + 1))
    return covered


def chain(family):
    fmt = "%{file}\t%{index}\t%{family[0]}\t%{style[0]}\t%{charset}\n"
    out = subprocess.run(["fc-match", "-s", family + ":scalable=true", "--format", fmt],
                         check=True, capture_output=True, text=True).stdout
    faces = []
    for line in out.splitlines():
        file, index, fam, style, charset = (line.split("\t") + [""] * 5)[:5]
        if file:
            faces.append(((file, int(index or 0)), fam, style, parse_charset(charset)))
    return faces


def main():
    out_dir, language_dir, families = sys.argv[1], sys.argv[2], sys.argv[3:]
    os.makedirs(out_dir, exist_ok=True)
    wanted = wanted_characters(language_dir)
    faces = {}      # (file, index) -> [number, family, style, characters to keep]
    chains = []
    for family in families:
        left = set(wanted)
        numbers = []
        for key, fam, style, covered in chain(family):
            take = left & covered
            if not take:
                continue
            left -= take
            if key not in faces:
                faces[key] = [len(faces), fam, style, set()]
            faces[key][3] |= take
            numbers.append(faces[key][0])
        chains.append((family, numbers))
        if left:
            print(f"subset.py: {family}: {len(left)} characters in no installed face", file=sys.stderr)
    lines = []
    for (file, index), (number, fam, style, keep) in sorted(faces.items(), key=lambda kv: kv[1][0]):
        target = os.path.join(out_dir, f"{number}.ttf")
        unicodes = ",".join(f"{c:X}" for c in sorted(keep))
        subprocess.run(["hb-subset", f"--face-index={index}", f"--unicodes={unicodes}",
                        f"--output-file={target}", file], check=True)
        lines.append(f"face {number}.ttf 0 {fam}\t{style}")
    for family, numbers in chains:
        lines.append(f"chain {family}\t" + " ".join(str(n) for n in numbers))
    with open(os.path.join(out_dir, "fonts.txt"), "w", encoding="utf-8") as f:
        f.write("\n".join(lines) + "\n")


if __name__ == "__main__":
    main()
