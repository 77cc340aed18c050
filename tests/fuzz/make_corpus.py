#!/usr/bin/env python3
"""Writes the seed corpus of the draws.csv fuzz target into tests/fuzz/corpus/: the
built-in history, valid variants (CRLF line ends, two appended draws, the shortest
history of 208 draws, a draw without numbers) and damaged ones, each broken in one way."""
import datetime
import pathlib

ROOT = pathlib.Path(__file__).resolve().parents[2]
OUT = ROOT / "tests" / "fuzz" / "corpus"
builtin = (ROOT / "resources" / "draws.csv").read_text()
lines = builtin.rstrip("\n").split("\n")
header, draws = lines[0], lines[1:]


def date_of(k):
    if k < 204:
        return datetime.date(1987, 5, 1) + datetime.timedelta(days=7 * k)
    j = k - 204
    return datetime.date(1991, 3, 26) + datetime.timedelta(days=7 * (j // 2) + 3 * (j % 2))


def text(rows, end="\n"):
    return end.join([header] + rows) + end


def replace(k, fields):
    rows = list(draws)
    rows[k] = ",".join([str(k), date_of(k).isoformat()] + fields)
    return rows


variants = {
    "builtin.csv": builtin,
    "crlf.csv": text(draws, "\r\n"),
    "appended.csv": text(draws + [f"823,{date_of(823)},3,9,17,22,40,41,5",
                                  f"824,{date_of(824)},1,2,3,4,5,6,7"]),
    "shortest_208.csv": text(draws[:208]),
    "zero_record.csv": text(replace(100, ["0"] * 7)),
    "too_short_207.csv": text(draws[:207]),
    "wrong_date.csv": text([d if i != 300 else d.replace(str(date_of(300)), str(date_of(301)))
                            for i, d in enumerate(draws)]),
    "bonus_is_main.csv": text(replace(500, ["1", "2", "3", "4", "5", "6", "6"])),
    "not_ascending.csv": text(replace(10, ["2", "1", "3", "4", "5", "6", "7"])),
    "partly_zero.csv": text(replace(20, ["0", "2", "3", "4", "5", "6", "7"])),
    "number_50.csv": text(replace(30, ["1", "2", "3", "4", "5", "50", "7"])),
    "negative.csv": text(replace(40, ["-1", "2", "3", "4", "5", "6", "7"])),
    "no_header.csv": "\n".join(draws) + "\n",
    "blank_line_at_end.csv": text(draws) + "\n",
    "ten_fields.csv": text(replace(50, ["1", "2", "3", "4", "5", "6", "7", "8"])),
    "draw_gap.csv": text(draws[:400] + draws[401:]),
    "cut_mid_line.csv": builtin[: len(builtin) // 2],
    "newest_zero.csv": text(replace(822, ["0"] * 7)),
}
OUT.mkdir(parents=True, exist_ok=True)
for name, content in variants.items():
    (OUT / name).write_bytes(content.encode())
