#!/usr/bin/env python3
"""Builds the regions of the climate files from the published commune table.

Reads data/climate/carte_action_region.csv (wind zone and snow region of every French commune on
the maps in force) and data/climate/snow-regions.csv (the snow values and altitude laws of each
region), and writes:

- the tables Departments, Cantons, Snows and Winds of data/config/cfr0.xml and cfr099.xml (every
  other table of these files, Covers, is kept as it stands);
- the wind, snow and altitude rows of data/config/snow-wind.xml (between its two marker comments);
- frame/loads/ClimateRegionNames.h, the names of the regions by their numbers in the files.

docs/climate-data.md says where every value comes from. Run from anywhere:

    scripts/make_climate_data.py

Python standard library only. The script checks what it reads and stops with a message at the
first fault, so that a changed source table never gives half-built files.
"""

import csv
import re
import sys
import unicodedata
from collections import Counter, defaultdict
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent
SOURCE = ROOT / "data" / "climate" / "carte_action_region.csv"
SNOW_SOURCE = ROOT / "data" / "climate" / "snow-regions.csv"
CONFIG = ROOT / "data" / "config"
NAMES_HEADER = ROOT / "frame" / "loads" / "ClimateRegionNames.h"

# The snow regions of the map in force, numbered 1 to 8 in this order in the Cantons table.
SNOW_REGIONS = ["A1", "A2", "B1", "B2", "C1", "C2", "D", "E"]
# The wind zones of the map in force (metropolitan France), numbered by themselves.
WIND_ZONES = ["1", "2", "3", "4"]

# Basic dynamic pressure q10 of the normal wind, Pa: zones 1 to 4 of the map in force, and the
# older map's regions I to III (data/climate/README.md, "Published values"). The older map has no
# fourth metropolitan region in a source here: the older codes' fourth row takes zone 4's pressure.
ZONE_PRESSURE = {"1": 500, "2": 600, "3": 750, "4": 900}
OLDER_PRESSURE = {"I": 500, "II": 700, "III": 900, "IV": 900}
OLDER_NAMES = ["I", "II", "III", "IV"]
# Extreme wind = 1.75 x normal wind (NV65; README).
EXTREME_RATIO = 1.75
# Site factors (protected, normal, exposed) by zone number: no source here gives them. A protected
# site takes no reduction (1, the safe side); the exposed factors are kept from the program's earlier
# tables, since they only raise the pressure (docs/climate-data.md, Sources).
SITE_FACTORS = {1: (1, 1, 1.35), 2: (1, 1, 1.3), 3: (1, 1, 1.25), 4: (1, 1, 1.2)}
# The overseas cyclone zone, kept in the host's table only so that older files that name it still
# compute (docs/snow-wind.md gives its source); the climate files list no overseas department.
OVERSEAS_ZONE = ("5", "V", 1200, (1, 1, 1.2))

# How each older snow region name reads (docs/snow-wind.md): the current region of the name's
# figure (1 A, 2 B, 3 C, 4 D) that has the larger accidental load.
OLDER_SNOW_NAMES = {"A2": "1A 1B", "B2": "2A 2B", "C2": "3", "D": "4"}

# The departments: id in the climate files (the department map's numbering, frame/loads/
# ModFranceMap.cpp), INSEE code as the source table writes it, and the name shown. The script
# checks each name against the source's (accents, case, blanks and hyphens aside).
DEPARTMENTS = [
    (1, "1", "01", "Ain"), (2, "2", "02", "Aisne"), (3, "3", "03", "Allier"),
    (4, "4", "04", "Alpes-de-Haute-Provence"), (5, "5", "05", "Hautes-Alpes"),
    (6, "6", "06", "Alpes-Maritimes"), (7, "7", "07", "Ardèche"), (8, "8", "08", "Ardennes"),
    (9, "9", "09", "Ariège"), (10, "10", "10", "Aube"), (11, "11", "11", "Aude"),
    (12, "12", "12", "Aveyron"), (13, "13", "13", "Bouches-du-Rhône"), (14, "14", "14", "Calvados"),
    (15, "15", "15", "Cantal"), (16, "16", "16", "Charente"), (17, "17", "17", "Charente-Maritime"),
    (18, "18", "18", "Cher"), (19, "19", "19", "Corrèze"), (20, "2B", "2B", "Haute-Corse"),
    (21, "2A", "2A", "Corse-du-Sud"), (22, "21", "21", "Côte-d'Or"), (23, "22", "22", "Côtes-d'Armor"),
    (24, "23", "23", "Creuse"), (25, "24", "24", "Dordogne"), (26, "25", "25", "Doubs"),
    (27, "26", "26", "Drôme"), (28, "27", "27", "Eure"), (29, "28", "28", "Eure-et-Loir"),
    (30, "29", "29", "Finistère"), (31, "30", "30", "Gard"), (32, "31", "31", "Haute-Garonne"),
    (33, "32", "32", "Gers"), (34, "33", "33", "Gironde"), (35, "34", "34", "Hérault"),
    (36, "35", "35", "Ille-et-Vilaine"), (37, "36", "36", "Indre"), (38, "37", "37", "Indre-et-Loire"),
    (39, "38", "38", "Isère"), (40, "39", "39", "Jura"), (41, "40", "40", "Landes"),
    (42, "41", "41", "Loir-et-Cher"), (43, "42", "42", "Loire"), (44, "43", "43", "Haute-Loire"),
    (45, "44", "44", "Loire-Atlantique"), (46, "45", "45", "Loiret"), (47, "46", "46", "Lot"),
    (48, "47", "47", "Lot-et-Garonne"), (49, "48", "48", "Lozère"), (50, "49", "49", "Maine-et-Loire"),
    (51, "50", "50", "Manche"), (52, "56", "56", "Morbihan"), (53, "57", "57", "Moselle"),
    (54, "58", "58", "Nièvre"), (55, "59", "59", "Nord"), (56, "60", "60", "Oise"),
    (57, "61", "61", "Orne"), (58, "62", "62", "Pas-de-Calais"), (59, "63", "63", "Puy-de-Dôme"),
    (60, "64", "64", "Pyrénées-Atlantiques"), (61, "65", "65", "Hautes-Pyrénées"),
    (62, "66", "66", "Pyrénées-Orientales"), (63, "67", "67", "Bas-Rhin"), (64, "68", "68", "Haut-Rhin"),
    (65, "69", "69", "Rhône"), (66, "70", "70", "Haute-Saône"), (67, "71", "71", "Saône-et-Loire"),
    (68, "72", "72", "Sarthe"), (69, "73", "73", "Savoie"), (70, "74", "74", "Haute-Savoie"),
    (71, "75", "75", "Paris"), (72, "76", "76", "Seine-Maritime"), (73, "77", "77", "Seine-et-Marne"),
    (74, "78", "78", "Yvelines"), (75, "79", "79", "Deux-Sèvres"), (76, "80", "80", "Somme"),
    (77, "81", "81", "Tarn"), (78, "82", "82", "Tarn-et-Garonne"), (79, "83", "83", "Var"),
    (80, "84", "84", "Vaucluse"), (81, "85", "85", "Vendée"), (82, "86", "86", "Vienne"),
    (83, "87", "87", "Haute-Vienne"), (84, "88", "88", "Vosges"), (85, "89", "89", "Yonne"),
    (86, "90", "90", "Territoire de Belfort"), (87, "91", "91", "Essonne"),
    (88, "92", "92", "Hauts-de-Seine"), (89, "93", "93", "Seine-Saint-Denis"),
    (90, "94", "94", "Val-de-Marne"), (91, "95", "95", "Val-d'Oise"), (92, "51", "51", "Marne"),
    (93, "52", "52", "Haute-Marne"), (94, "53", "53", "Mayenne"), (95, "54", "54", "Meurthe-et-Moselle"),
    (96, "55", "55", "Meuse"),
]
ANY_DEPARTMENT = 97


def fail(message):
    sys.exit(f"make_climate_data: {message}")


def plain(name):
    """A name without accents, case, blanks or hyphens, to compare names of two spellings."""
    text = unicodedata.normalize("NFKD", name)
    return "".join(ch for ch in text if ch.isalnum() and not unicodedata.combining(ch)).upper()


def read_communes():
    with SOURCE.open(encoding="utf-8", newline="") as f:
        rows = list(csv.DictReader(f, delimiter=";"))
    if not rows:
        fail(f"{SOURCE} holds no commune")
    by_dept = defaultdict(list)
    dept_names = {}
    for row in rows:
        code = row["INSEE_Département"]
        by_dept[code].append(row)
        dept_names[code] = row["Nom_Département"]
    return by_dept, dept_names


def metropolitan(by_dept, dept_names):
    """The communes of each listed department, checked against the source's departments."""
    listed = {code for _, code, _, _ in DEPARTMENTS}
    for code in by_dept:
        if code not in listed and len(code) < 3:
            fail(f"department {code} of the source is not in the department list")
    result = {}
    for dept_id, code, _, name in DEPARTMENTS:
        if code not in by_dept:
            fail(f"department {code} ({name}) has no commune in the source")
        if plain(name) != plain(dept_names[code]):
            fail(f"department {code}: the name {name!r} is not the source's {dept_names[code]!r}")
        for row in by_dept[code]:
            if row["Zone_vent"] not in WIND_ZONES or row["Zone_neige"] not in SNOW_REGIONS:
                fail(f"commune {row['Nom_Commune']} ({code}) has no region of the metropolitan map")
        result[dept_id] = by_dept[code]
    return result


def canton_rows(communes_by_id):
    """(name, department id, wind zone, snow region) in file order, zone and region as numbers."""
    rows = []
    for dept_id, communes in sorted(communes_by_id.items()):
        pairs = Counter((c["Zone_vent"], c["Zone_neige"]) for c in communes)
        ranked = pairs.most_common()
        if len(ranked) == 1:
            rows.append(("<General>", dept_id) + ranked[0][0])
            continue
        if ranked[0][1] == ranked[1][1]:
            fail(f"department {dept_id}: no pair of regions is shared by most of its communes")
        usual = ranked[0][0]
        rows.append(("<Other>", dept_id) + usual)
        others = sorted((c for c in communes if (c["Zone_vent"], c["Zone_neige"]) != usual), key=lambda c: c["Nom_Commune"])
        names = [c["Nom_Commune"] for c in others]
        if len(set(names)) != len(names):
            fail(f"department {dept_id}: two communes outside its usual regions share a name")
        for c in others:
            rows.append((c["Nom_Commune"], dept_id, c["Zone_vent"], c["Zone_neige"]))
    return [(name, dept, WIND_ZONES.index(wind) + 1, SNOW_REGIONS.index(snow) + 1) for name, dept, wind, snow in rows]


def read_snow_regions():
    """Per region: (sk Pa, sAd Pa or 0, law), and per law its steps (above m, factor, offset Pa)."""
    regions = {}
    laws = {}
    law_line = re.compile(r"#\s*law (\d+)[^:]*:(.*)")
    step = re.compile(r"(\d+)-\d+ m \+\(([\d.]*)A/1000-([\d.]+)\)")
    with SNOW_SOURCE.open(encoding="utf-8") as f:
        lines = f.read().splitlines()
    header = None
    for line in lines:
        match = law_line.match(line)
        if match:
            steps = [(int(a), float(k or 1), -round(float(c) * 1000)) for a, k, c in step.findall(match.group(2))]
            if len(steps) != 3:
                fail(f"law {match.group(1)} of {SNOW_SOURCE} does not read as three steps")
            laws[match.group(1)] = steps
            continue
        if not line or line.startswith("#"):
            continue
        cells = line.split(",")
        if header is None:
            header = cells
            continue
        row = dict(zip(header, cells))
        regions[row["region"]] = (round(float(row["sk200_kN_m2"]) * 1000),
                                  round(float(row["sAd_kN_m2"]) * 1000) if row["sAd_kN_m2"] else 0,
                                  row["altitude_law"])
    if list(regions) != SNOW_REGIONS:
        fail(f"{SNOW_SOURCE} does not list the regions {', '.join(SNOW_REGIONS)} in this order")
    for name, (_, _, law) in regions.items():
        if law not in laws:
            fail(f"snow region {name} names the law {law}, which {SNOW_SOURCE} does not give")
    return regions, laws


def attr(text):
    return (text.replace("&", "&amp;").replace("<", "&lt;").replace(">", "&gt;")
            .replace('"', "&quot;").replace("'", "&#x27;"))


def number(value):
    """A Double as the database file writes it: the shortest text, "." as the decimal point."""
    text = repr(float(value))
    return text[:-2] if text.endswith(".0") else text


def table(name, fields, rows):
    lines = [f'  <table name="{name}">']
    lines += [f'    <field name="{field}" type="{kind}"/>' for field, kind in fields]
    for row in rows:
        lines.append("    <row>" + "".join(f'<c v="{attr(str(v))}"/>' for v in row) + "</row>")
    lines.append("  </table>")
    return "\n".join(lines)


def climate_tables(cantons, wind_names, wind_pressures, snow_regions):
    departments = [(f"{code} {name}", dept_id) for dept_id, _, code, name in DEPARTMENTS]
    departments.append(("<Deptany>", ANY_DEPARTMENT))
    rows = [(name, dept, wind, snow) for name, dept, wind, snow in cantons]
    for w, wind_name in enumerate(wind_names, start=1):
        for s, snow_name in enumerate(SNOW_REGIONS, start=1):
            rows.append((f"<LReg> <LWind> {wind_name} - <LSnow> {snow_name}", ANY_DEPARTMENT, w, s))
    # Snows in daN/m2: normal and accidental of the map in force; the NV65 columns repeat them, with
    # the extreme snow at 5/3 of the normal one.
    snows = [(0, 0, 0, 0, 0)]
    for name in SNOW_REGIONS:
        sk, sad, _ = snow_regions[name]
        snows.append((number(sk / 10), number(sad / 10), number(sk / 10), number(round(sk / 6, 2)), number(sad / 10)))
    winds = [(0, 0, 0, 0, 0)]
    for k, pressure in enumerate(wind_pressures, start=1):
        ks = SITE_FACTORS[k]
        winds.append((number(pressure / 10), number(pressure / 10 * EXTREME_RATIO), *(number(v) for v in ks)))
    return "\n".join([
        table("Departments", [("name", 6), ("id", 2)], departments),
        table("Cantons", [("name", 6), ("Department", 2), ("wind", 2), ("snow", 2)], rows),
        table("Snows", [(c, 3) for c in ("Normal", "Accident", "Normal_65", "Extreme_65", "Accident_65")], snows),
        table("Winds", [(c, 3) for c in ("Normal", "Extreme", "Ks_protected", "Ks_normal", "Ks_exposed")], winds),
    ])


def write_climate_file(path, tables):
    """The four climate tables, then every other table of the file as it stands."""
    text = path.read_text(encoding="utf-8")
    kept = re.findall(r"  <table name=\"(?!(?:Departments|Cantons|Snows|Winds)\")[^\"]*\">.*?</table>", text, re.S)
    body = "\n".join([tables] + kept)
    path.write_text(f'<?xml version="1.0" encoding="UTF-8"?>\n<database format="1">\n{body}\n</database>\n', encoding="utf-8")


BEGIN = "<!-- regions: written by scripts/make_climate_data.py -->"
END = "<!-- end of regions -->"


def write_host_regions(snow_regions, laws):
    path = CONFIG / "snow-wind.xml"
    text = path.read_text(encoding="utf-8")
    if BEGIN not in text or END not in text:
        fail(f"{path} lacks the marker comments around its regions")
    lines = [BEGIN]
    lines.append("  <!-- NV65 wind zones of the map in force (zones 1 to 4; 5 overseas), then the regions I to IV")
    lines.append("       that the older codes' file names: basic dynamic pressure at 10 m (normal wind), Pa,")
    lines.append("       and the site factors. A region is found by its name or its alias. -->")
    def wind(name, pressure, ks, alias=""):
        alias = f' alias="{alias}"' if alias else ""
        lines.append(f'  <wind name="{name}"{alias} normal="{pressure}" ksProtected="{number(ks[0])}" '
                     f'ksNormal="{number(ks[1])}" ksExposed="{number(ks[2])}" />')

    for k, zone in enumerate(WIND_ZONES, start=1):
        wind(zone, ZONE_PRESSURE[zone], SITE_FACTORS[k])
    name, alias, pressure, ks = OVERSEAS_ZONE
    wind(name, pressure, ks, alias)
    for k, older in enumerate(OLDER_NAMES, start=1):
        wind(older, OLDER_PRESSURE[older], SITE_FACTORS[k])
    lines.append("  <!-- Snow regions of the map in force: characteristic ground snow at 200 m and below (normal)")
    lines.append("       and accidental snow (0: none), Pa, and the law of the increase with altitude. The older")
    lines.append("       map's names read as the region that lists them. -->")
    for region in SNOW_REGIONS:
        sk, sad, law = snow_regions[region]
        older = f' olderNames="{OLDER_SNOW_NAMES[region]}"' if region in OLDER_SNOW_NAMES else ""
        lines.append(f'  <snow name="{region}" normal="{sk}" accidental="{sad}" altitudeLaw="{law}"{older} />')
    lines.append("  <!-- Above `above` metres the ground snow grows by factor x A + offset (Pa, A in m) up to the")
    lines.append("       next step; the rules stop at 2000 m. -->")
    for law, steps in sorted(laws.items()):
        for above, factor, offset in steps:
            lines.append(f'  <altitude law="{law}" above="{above}" factor="{number(factor)}" offset="{offset}" />')
    lines.append("  " + END)
    start = text.index(BEGIN)
    end = text.index(END) + len(END)
    path.write_text(text[:start] + "\n".join(lines) + text[end:], encoding="utf-8")


def write_names_header():
    def array(names):
        return ", ".join(f'"{n}"' for n in names)

    NAMES_HEADER.write_text(
        "#pragma once\n\n"
        "// Written by scripts/make_climate_data.py: the names of the regions by their numbers in the\n"
        "// Cantons tables of the climate files (docs/climate-data.md).\n\n"
        "#include <array>\n\n"
        "namespace ModFrance {\n\n"
        "// Snow regions 1 to 8 of the map in force, in both files.\n"
        f"inline constexpr std::array<const char*, 8> kSnowRegionNames = {{{array(SNOW_REGIONS)}}};\n"
        "// Wind regions 1 to 5 of cfr099.xml (zones of the map in force) and of cfr0.xml (the older\n"
        "// codes' names; the fifth repeats the fourth).\n"
        f"inline constexpr std::array<const char*, 5> kWind99Names = {{{array(WIND_ZONES + ['5'])}}};\n"
        f"inline constexpr std::array<const char*, 5> kWind65Names = {{{array(OLDER_NAMES + ['IV'])}}};\n\n"
        "}  // namespace ModFrance\n",
        encoding="utf-8",
    )


def main():
    by_dept, dept_names = read_communes()
    communes = metropolitan(by_dept, dept_names)
    cantons = canton_rows(communes)
    snow_regions, laws = read_snow_regions()
    write_climate_file(CONFIG / "cfr099.xml",
                       climate_tables(cantons, WIND_ZONES, [ZONE_PRESSURE[z] for z in WIND_ZONES], snow_regions))
    write_climate_file(CONFIG / "cfr0.xml",
                       climate_tables(cantons, OLDER_NAMES, [OLDER_PRESSURE[n] for n in OLDER_NAMES], snow_regions))
    write_host_regions(snow_regions, laws)
    write_names_header()
    split = sum(1 for name, *_ in cantons if name == "<Other>")
    print(f"{len(communes)} departments ({split} split), {len(cantons)} canton rows, "
          f"{sum(len(c) for c in communes.values())} communes")


if __name__ == "__main__":
    main()
