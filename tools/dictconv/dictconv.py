#!/usr/bin/env python3
"""Converts the public code lists into the program's dictionary documents.

Usage: dictconv.py <source folder> <output folder>

The source folder holds the files described in the data notes of the project
(tax-office and country code lists of the Ministry of Finance as XSD, the heads
of tax offices as TSV, PKD 2007 as JSON, the postal-code list as XLSX). Every
output is a UTF-8 document named INITSYSTEM<NAME>.xml whose root holds one
element per row and one element per field. Rows are written exactly as the
sources give them: nothing is invented, so fields without a source stay empty
and dictionaries without a source are written with no rows.

Only the Python standard library is used.
"""
import csv
import json
import os
import sys
import zipfile
import xml.etree.ElementTree as ET
from xml.sax.saxutils import escape

XSD = "{http://www.w3.org/2001/XMLSchema}"
SHEET = "{http://schemas.openxmlformats.org/spreadsheetml/2006/main}"


def xsd_enumeration(path):
    """(value, documentation) pairs of every enumeration in an XSD file."""
    out = []
    for enum in ET.parse(path).iter(XSD + "enumeration"):
        doc = enum.find(XSD + "annotation/" + XSD + "documentation")
        out.append((enum.get("value"), (doc.text or "").strip() if doc is not None else ""))
    return out


def field(name, value, attrs=""):
    value = "" if value is None else str(value)
    if value == "":
        return "<%s%s/>" % (name, attrs)
    return "<%s%s>%s</%s>" % (name, attrs, escape(value), name)


def write_document(path, root, row_name, rows):
    """rows: list of lists of (element name, value[, attribute text])."""
    with open(path, "w", encoding="utf-8", newline="\n") as f:
        f.write('<?xml version="1.0" encoding="UTF-8"?>\n<%s>\n' % root)
        for row in rows:
            f.write("<%s>" % row_name)
            f.write("".join(field(*item) for item in row))
            f.write("</%s>\n" % row_name)
        f.write("</%s>\n" % root)
    return len(rows)


def read_heads(path):
    with open(path, encoding="utf-8", newline="") as f:
        reader = csv.reader(f, delimiter="\t")
        header = next(reader)
        assert header[:2] == ["KOD", "NAZWA"], header
        return [(r[0], r[1]) for r in reader if r]


def tax_offices(src, heads):
    head_by_code = dict(heads)
    rows = []
    for code, name in xsd_enumeration(os.path.join(src, "urzedy_skarbowe", "KodyUrzedowSkarbowych_v4-0E.xsd")):
        rows.append([
            ("Nazwa", name, ' Odsun="0"'),
            ("PelnaNazwa1", ""), ("PelnaNazwa2", ""), ("KodPoczt", ""), ("Miasto", ""),
            ("Adres", ""), ("Bank", ""), ("K1", ""), ("K2", ""), ("K3", ""), ("K4", ""), ("K5", ""),
            ("Naczelnik", head_by_code.get(code, "")),
            ("EDeklNazwa", name), ("EdeklNumer", code),
        ])
    return rows


def countries(src):
    return [[("Nazwa", name), ("Skrot", code)]
            for code, name in xsd_enumeration(os.path.join(src, "kraje", "KodyKrajow_v4-1E.xsd"))]


def pkd(src):
    with open(os.path.join(src, "pkd", "pkd.json"), encoding="utf-8") as f:
        data = json.load(f)
    return [[("Kod", code), ("Nazwa", name)] for code, name in data.items()]


def column_index(ref):
    n = 0
    for ch in ref:
        if not ch.isalpha():
            break
        n = n * 26 + ord(ch.upper()) - 64
    return n - 1


def xlsx_rows(path):
    """The first sheet's rows as lists of texts (shared and inline strings)."""
    with zipfile.ZipFile(path) as z:
        shared = []
        if "xl/sharedStrings.xml" in z.namelist():
            with z.open("xl/sharedStrings.xml") as f:
                for _, si in ET.iterparse(f):
                    if si.tag == SHEET + "si":
                        shared.append("".join(t.text or "" for t in si.iter(SHEET + "t")))
                        si.clear()
        with z.open("xl/worksheets/sheet1.xml") as f:
            for _, row in ET.iterparse(f):
                if row.tag != SHEET + "row":
                    continue
                cells = {}
                for c in row.findall(SHEET + "c"):
                    kind = c.get("t")
                    v = c.find(SHEET + "v")
                    if kind == "s":
                        text = shared[int(v.text)]
                    elif kind == "inlineStr":
                        text = "".join(t.text or "" for t in c.iter(SHEET + "t"))
                    else:
                        text = v.text if v is not None and v.text else ""
                    cells[column_index(c.get("r"))] = text.strip()
                width = max(cells) + 1 if cells else 0
                yield [cells.get(i, "") for i in range(width)]
                row.clear()


def postal_codes(src):
    path = os.path.join(src, "kody_pocztowe", "Oficjalny_Spis_Pocztowych_Numerw_Adresowych_2024.xlsx")
    rows = xlsx_rows(path)
    header = next(rows)
    expected = ["Województwo", "Powiat", "Gmina", "Miejscowość", "Kod pocztowy"]
    assert header[:5] == expected, header
    out = []
    for r in rows:
        r = (r + [""] * 5)[:5]
        woj, powiat, gmina, miejscowosc, kod = r
        out.append([("PNA", kod), ("Miejscowosc", miejscowosc), ("Ulica", ""), ("Numery", ""),
                    ("Gmina", gmina), ("Powiat", powiat), ("Wojewodztwo", woj)])
    return out


def main(argv):
    if len(argv) != 3:
        sys.stderr.write(__doc__)
        return 2
    src, out = argv[1], argv[2]
    os.makedirs(out, exist_ok=True)
    heads = read_heads(os.path.join(src, "naczelnicy", "naczelnicy_us_2017.tsv"))
    counts = {
        "SKARBOWKI": write_document(os.path.join(out, "INITSYSTEMSKARBOWKI.xml"), "SlowUrzedySkarbowe", "Urzad",
                                    tax_offices(src, heads)),
        # No public copy of the public-benefit organisations or of the special
        # agricultural branches exists: their documents carry no rows.
        "OPP": write_document(os.path.join(out, "INITSYSTEMOPP.xml"), "SlowOPP", "Organizacja", []),
        "KRAJE": write_document(os.path.join(out, "INITSYSTEMKRAJE.xml"), "SlowKraje", "Kraj", countries(src)),
        "NACZELNICY": write_document(os.path.join(out, "INITSYSTEMNACZELNICY.xml"), "SlowNaczelnicyUS", "Naczelnik",
                                     [[("Nazwa", name), ("Kod", code)] for code, name in heads]),
        "DZIALYROLNE": write_document(os.path.join(out, "INITSYSTEMDZIALYROLNE.xml"), "SlowDzialyRolne",
                                      "DzialRolny", []),
        "KODYPOCZT": write_document(os.path.join(out, "INITSYSTEMKODYPOCZT.xml"), "SlowKodyPoczt", "Kod",
                                    postal_codes(src)),
        "KODYEKD": write_document(os.path.join(out, "INITSYSTEMKODYEKD.xml"), "SlowKodyEkd", "KodEkd", pkd(src)),
    }
    for name, n in counts.items():
        print("INITSYSTEM%s: %d rows" % (name, n))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
