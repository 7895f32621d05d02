#!/usr/bin/env python3
"""Puts the pack and fonts into the web build's folder and lists them in files.json.

The page fetches every file of files.json into its file system before main starts (the
pack under /usr/share/bajkolin, where the app looks for it, the fonts under /fonts). Each
entry names its own address, place and size, so a later page can fetch some of them only
when they are needed. Files are copied only when they changed.
"""
import argparse
import hashlib
import json
import os
import shutil
import sys

PACK_MOUNT = "/usr/share/bajkolin"
FONT_MOUNT = "/fonts"


def copy_if_changed(src, dst):
    st = os.stat(src)
    try:
        dt = os.stat(dst)
        if dt.st_size == st.st_size and int(dt.st_mtime) == int(st.st_mtime):
            return
    except FileNotFoundError:
        os.makedirs(os.path.dirname(dst), exist_ok=True)
    shutil.copy2(src, dst)


def tree(root):
    for folder, dirs, files in os.walk(root):
        # Dot files are the build's own bookkeeping, not the app's.
        dirs[:] = sorted(d for d in dirs if not d.startswith("."))
        for name in sorted(f for f in files if not f.startswith(".")):
            full = os.path.join(folder, name)
            yield full, os.path.relpath(full, root).replace(os.sep, "/")


def gather(site, source, url_dir, mount):
    entries = []
    wanted = set()
    for full, rel in tree(source):
        url = f"{url_dir}/{rel}"
        copy_if_changed(full, os.path.join(site, url))
        wanted.add(os.path.normpath(os.path.join(site, url)))
        entries.append({"url": url, "path": f"{mount}/{rel}", "size": os.path.getsize(full)})
    # What the source no longer has goes from the site too.
    for full, _ in tree(os.path.join(site, url_dir)):
        if os.path.normpath(full) not in wanted:
            os.remove(full)
    return entries


def main():
    ap = argparse.ArgumentParser(description=__doc__)
    ap.add_argument("--site", required=True)
    ap.add_argument("--pack", required=True)
    ap.add_argument("--fonts", required=True)
    ap.add_argument("--web", help="static files of the page (web/), copied but for *.lib.js")
    args = ap.parse_args()
    if not os.path.isfile(os.path.join(args.pack, "layouts", "Launch.json")):
        print(f"site_files.py: no content pack at {args.pack}", file=sys.stderr)
        return 1
    files = gather(args.site, args.pack, "pack", PACK_MOUNT)
    files += gather(args.site, args.fonts, "fonts", FONT_MOUNT)
    if args.web and os.path.isdir(args.web):
        for full, rel in tree(args.web):
            if not rel.endswith(".lib.js"):
                copy_if_changed(full, os.path.join(args.site, rel))
    digest = hashlib.sha256(json.dumps(files, sort_keys=True).encode()).hexdigest()[:16]
    manifest = {"version": digest, "files": files}
    out = os.path.join(args.site, "files.json")
    text = json.dumps(manifest, indent=1, ensure_ascii=False) + "\n"
    if not os.path.exists(out) or open(out, encoding="utf-8").read() != text:
        with open(out + ".tmp", "w", encoding="utf-8") as f:
            f.write(text)
        os.replace(out + ".tmp", out)
    return 0


if __name__ == "__main__":
    sys.exit(main())
