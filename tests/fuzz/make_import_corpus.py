#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Writes the seed corpus of the import fuzz target into tests/fuzz/import_corpus/: short
texts in each layout the import reads (draws.csv, spreadsheet columns under a header,
semicolons, tabs, blanks, quoted fields, every date form, a locale's own short date), with
new draws after the built-in history's newest, corrections, and lines refused for each
reason. Each file stays small, so that the fuzzer's mutations stay quick."""
import datetime
import pathlib

ROOT = pathlib.Path(__file__).resolve().parents[2]
OUT = ROOT / "tests" / "fuzz" / "import_corpus"
builtin = (ROOT / "resources" / "draws.csv").read_text().rstrip("\n").split("\n")[1:]
draws = {int(line.split(",")[0]): line.split(",")[2:] for line in builtin}


def date_of(k):
    if k < 204:
        return datetime.date(1987, 5, 1) + datetime.timedelta(days=7 * k)
    j = k - 204
    return datetime.date(1991, 3, 26) + datetime.timedelta(days=7 * (j // 2) + 3 * (j % 2))


NEW = {823: "3 9 17 22 40 41 5", 824: "1 2 3 4 5 6 7", 825: "11 22 33 44 45 46 8"}


def numbers(k):
    return NEW[k].split() if k in NEW else draws[k]


def iso(k):
    return date_of(k).isoformat()


def dmy_dots_short(k):
    d = date_of(k)
    return f"{d.day}.{d.month}.{d.year % 100:02d}"


def mdy(k):
    d = date_of(k)
    return f"{d.month:02d}/{d.day:02d}/{d.year}"


def rows(ks, date, sep=",", draw=False):
    return [sep.join(([str(k)] if draw else []) + [date(k)] + numbers(k)) for k in ks]


def lines(*parts, end="\n"):
    return end.join(parts) + end


HEADER = "date,n1,n2,n3,n4,n5,n6,bonus"
variants = {
    "draws_csv_tail.csv": lines("draw,date,n1,n2,n3,n4,n5,n6,bonus",
                                *rows(range(818, 825), iso, draw=True)),
    "semicolons_german.csv": lines(
        "Datum;Zusatzzahl;Zahl 3;Zahl 1;Zahl 2;Zahl 4;Zahl 5;Zahl 6",
        *[f"{dmy_dots_short(k)};{numbers(k)[6]};{';'.join(reversed(numbers(k)[:6]))}"
          for k in range(819, 825)]),
    "tabs_web_page.txt": lines(
        "Day\tDraw Date\tBall 1\tBall 2\tBall 3\tBall 4\tBall 5\tBall 6\tBonus Ball\tJackpot",
        *[f"{date_of(k).strftime('%a')}\t{mdy(k)}\t" + "\t".join(numbers(k)) + "\t1,000,000"
          for k in range(820, 825)]),
    "blanks_no_header.txt": lines(*rows(range(821, 826), lambda k: date_of(k).strftime("%d/%m/%y"),
                                        sep=" ")),
    "blank_split_header.txt": lines(
        "Draw Date   Ball 1 Ball 2 Ball 3 Ball 4 Ball 5 Ball 6   Bonus Ball",
        *rows(range(820, 824), iso, sep="  ")),
    "quoted_crlf_title.csv": lines(
        "Corvania results", "",
        *['"' + '","'.join([iso(k)] + numbers(k)) + '"' for k in range(821, 824)], end="\r\n"),
    "bom_lone_cr.csv": "\ufeff" + lines(HEADER, *rows(range(822, 825), iso), end="\r"),
    "locale_short_date.csv": lines(
        "Date,N1,N2,N3,N4,N5,N6,Bonus",
        *rows(range(820, 824), lambda k: date_of(k).strftime("%Y. %m. %d."))),
    "old_corrections.csv": lines(HEADER, f"{iso(100)},3,9,17,22,40,41,5",
                                 f"{iso(123)},1,2,3,4,5,6,7", f"{iso(700)},8,9,10,11,12,13,14"),
    "rejections.csv": lines(
        HEADER, *rows([822, 823], iso),
        "\"1997-03-04,1,2,3,4,5,6,7", "Total,1,2,3,4,5,6,7", ",1,2,3,4,5,6,7",
        "04/03/1997,1,2,3,4,5,6,7", "1997-03-05,1,2,3,4,5,6,7", "1987-04-24,1,2,3,4,5,6,7",
        "1997-03-04,1,2,3,4,5,6", "1997-03-04,1,2,3,4,5,6,7,8", "1997-03-04,1,x,3,4,5,6,7",
        "1997-03-04,1,2,3,4,5,50,7", "1997-03-04,1,2,3,0,5,6,7", "1997-03-04,1,2,2,4,5,6,7",
        "1997-03-04,1,2,3,4,5,6,6", "1997-03-04,000001,2,3,4,5,6,7"),
    "conflicts.csv": lines(HEADER, *rows([823], iso), f"{iso(823)},1,2,3,4,5,6,7",
                           *rows([823, 824, 824], iso)),
    "gap_and_zeros.csv": lines(HEADER, *rows([823, 825], iso), f"{iso(820)},0,0,0,0,0,0,0",
                               f"{iso(123)},0,0,0,0,0,0,0", f"{iso(824)},0,0,0,0,0,0,0"),
    "draw_numbers.csv": lines("draw,date,n1,n2,n3,n4,n5,n6,bonus",
                              *rows([822, 823], iso, draw=True), "5," + rows([824], iso)[0], ","
                              + rows([824], iso)[0]),
    "every_form.txt": lines(*[f"{text} 1 2 3 4 5 6 7" for text in [
        "1997-02-28", "1997/02/28", "28/02/1997", "28/02/97", "02/28/1997", "02/28/97",
        "28.02.1997", "28.2.97", "28-02-1997", "28-2-97", "1997.02.28"]]),
}
OUT.mkdir(parents=True, exist_ok=True)
for name, content in variants.items():
    (OUT / name).write_bytes(content.encode())
