#!/usr/bin/python3
"""Reads a workbook with the readers people use and compares its cells.

usage: check_xls.py WORKBOOK EXPECTED.json
EXPECTED: {"sheets": [{"name": ..., "rows": [[text, ...], ...]}, ...]}
Rows and cells are compared after dropping trailing empty cells and rows.
Exit 0 when gnumeric's ssconvert (to CSV, every sheet) and xlrd both
give the expected cells, else 1 with the differences on stderr.
"""
import csv
import io
import json
import os
import subprocess
import sys
import tempfile


def trimmed(rows):
    out = [list(r) for r in rows]
    for r in out:
        while r and r[-1] == "":
            r.pop()
    while out and not out[-1]:
        out.pop()
    return out


def used_range(rows):
    """The rows from the first used row and column on: what a CSV export holds."""
    rows = trimmed(rows)
    while rows and not rows[0]:
        rows.pop(0)
    used = [next(i for i, v in enumerate(r) if v != "") for r in rows if any(v != "" for v in r)]
    first = min(used, default=0)
    return [r[first:] for r in rows]


def compare(reader, sheet, got, want, errors):
    got, want = trimmed(got), trimmed(want)
    if got == want:
        return
    if len(got) != len(want):
        errors.append(f"{reader}: sheet {sheet!r}: {len(got)} rows, expected {len(want)}")
    for i, (g, w) in enumerate(zip(got, want)):
        if g != w:
            errors.append(f"{reader}: sheet {sheet!r} row {i + 1}: {g!r:.200} != expected {w!r:.200}")
            break


def check_xlrd(path, sheets, errors):
    import xlrd
    log = io.StringIO()
    book = xlrd.open_workbook(path, logfile=log)
    if "WARNING" in log.getvalue() or "ERROR" in log.getvalue():
        errors.append("xlrd: " + log.getvalue().strip()[:500])
    names = book.sheet_names()
    if names != [s["name"] for s in sheets]:
        errors.append(f"xlrd: sheets {names}, expected {[s['name'] for s in sheets]}")
        return
    for want in sheets:
        sh = book.sheet_by_name(want["name"])
        rows = []
        for r in range(sh.nrows):
            row = []
            for c in range(sh.ncols):
                cell = sh.cell(r, c)
                if cell.ctype not in (xlrd.XL_CELL_EMPTY, xlrd.XL_CELL_TEXT):
                    errors.append(f"xlrd: cell ({r + 1}, {c + 1}) is not text: {cell!r:.100}")
                row.append(cell.value)
            rows.append(row)
        compare("xlrd", want["name"], rows, want["rows"], errors)


def check_ssconvert(path, sheets, errors):
    with tempfile.TemporaryDirectory() as tmp:
        out = os.path.join(tmp, "sheet.csv")
        run = subprocess.run(["ssconvert", "-S", "-T", "Gnumeric_stf:stf_csv", path, out + ".%n"],
                             capture_output=True, text=True)
        if run.returncode != 0:
            errors.append(f"ssconvert: exit {run.returncode}: {run.stderr.strip()[:500]}")
            return
        if run.stderr.strip():
            errors.append("ssconvert: " + run.stderr.strip()[:500])
        for n, want in enumerate(sheets):
            name = f"{out}.{n}"
            if not os.path.exists(name):
                errors.append(f"ssconvert: no sheet {n}")
                continue
            with open(name, newline="", encoding="utf-8") as f:
                rows = list(csv.reader(f))
            compare("ssconvert", want["name"], rows, used_range(want["rows"]), errors)
        if os.path.exists(f"{out}.{len(sheets)}"):
            errors.append(f"ssconvert: more than {len(sheets)} sheets")


def main():
    path, expected = sys.argv[1], sys.argv[2]
    with open(expected, encoding="utf-8") as f:
        sheets = json.load(f)["sheets"]
    errors = []
    check_ssconvert(path, sheets, errors)
    check_xlrd(path, sheets, errors)
    for e in errors:
        print(e, file=sys.stderr)
    return 1 if errors else 0


if __name__ == "__main__":
    sys.exit(main())
