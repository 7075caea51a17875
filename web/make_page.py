#!/usr/bin/env python3
"""Lays the page's style, its script and the core's module (one JavaScript
file with the WebAssembly inside) into the one HTML file of the page, which
fetches nothing and works from disk.

    make_page.py PAGE_DIR CORE_JS OUTPUT
"""
import pathlib
import sys

LIMIT = 1024 * 1024  # the page is handed out as one file of at most 1 MiB


def main(page_dir, core_js, output):
    page = pathlib.Path(page_dir)
    parts = {
        "/*PAGE_STYLE*/": (page / "page.css").read_text(encoding="utf-8"),
        "/*CORE_SCRIPT*/": pathlib.Path(core_js).read_text(encoding="utf-8"),
        "/*PAGE_SCRIPT*/": (page / "page.js").read_text(encoding="utf-8"),
    }
    html = (page / "page.html").read_text(encoding="utf-8")
    for mark, text in parts.items():
        if "</script" in text.lower() or "</style" in text.lower():
            sys.exit(f"make_page: a part of the page would end its own element early ({mark})")
        if html.count(mark) != 1:
            sys.exit(f"make_page: the page must hold {mark} once")
        html = html.replace(mark, text)
    data = html.encode("utf-8")
    if len(data) > LIMIT:
        sys.exit(f"make_page: the page is {len(data)} bytes, more than {LIMIT}")
    pathlib.Path(output).write_bytes(data)
    print(f"{output}: {len(data)} bytes")


if __name__ == "__main__":
    if len(sys.argv) != 4:
        sys.exit(__doc__)
    main(*sys.argv[1:])
