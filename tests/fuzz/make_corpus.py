#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Writes the seed corpus of the draws.csv fuzz target into tests/fuzz/corpus/: the
built-in history, valid variants (CRLF line ends, two appended draws, the shortest
history of 208 draws, a draw without numbers, the forms spreadsheets write back) and
damaged ones, each broken in one way."""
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


def rewrite(field=lambda f: f, date=lambda d: d.isoformat(), end="\n", bom="", after=""):
    """The built-in history with every field and date written another way."""
    out = [",".join(field(f) for f in header.split(","))]
    for k, line in enumerate(draws):
        fields = line.split(",")
        fields[1] = date(date_of(k))
        out.append(",".join(field(f) for f in fields))
    return bom + end.join(out) + end + after


variants.update({
    "bom_crlf_quoted.csv": rewrite(field=lambda f: f'"{f}"', end="\r\n", bom="\ufeff"),
    "blanks_around_fields.csv": rewrite(field=lambda f: f" {f}\t"),
    "empty_rows_at_end.csv": rewrite(after=",,,,,,,,\n\n  \n"),
    "day_month_short_year.csv": rewrite(date=lambda d: d.strftime("%d/%m/%y")),
    "month_day_year_unpadded.csv": rewrite(date=lambda d: f"{d.month}/{d.day}/{d.year}"),
    "year_slash_month_day.csv": rewrite(date=lambda d: d.strftime("%Y/%m/%d")),
    "mixed_date_forms.csv": rewrite(
        date=lambda d: d.strftime("%m/%d/%Y" if d.year < 1990 else "%d/%m/%Y")),
    # A number padded with zeros beyond five digits: refused by the loader and the target.
    "long_zero_padded_number.csv": text(replace(60, ["0000000000001", "2", "3", "4", "5", "6",
                                                     "7"])),
})
OUT.mkdir(parents=True, exist_ok=True)
for name, content in variants.items():
    (OUT / name).write_bytes(content.encode())
