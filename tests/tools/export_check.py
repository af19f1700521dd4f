#!/usr/bin/env python3
"""Reads the files of cablenet-export as a script would: every CSV file with Python's csv module,
every JSON file as strict UTF-8 JSON validated against its schema in docs/, and each JSON table
compared with its CSV file, field by field.

Usage: export_check.py DOCS FOLDER
Prints the title of each JSON document (as JSON text, so that every character shows) and "ok";
exits 1 with the reason on the first fault, 77 when jsonschema is not installed.
"""
import csv
import io
import json
import os
import sys

try:
    import jsonschema
except ImportError:
    print("python3-jsonschema is not installed (scripts/deps installs it)")
    sys.exit(77)

COLUMNS = {
    "nodes.csv": ["node", "x", "y", "z", "dx", "dy", "dz", "x_eq", "y_eq", "z_eq", "fixed_x",
                  "fixed_y", "fixed_z", "reaction_x", "reaction_y", "reaction_z"],
    "elements.csv": ["element", "node_1", "node_2", "material", "type", "state", "axial_load",
                     "stress", "strain", "unstressed_length", "length", "slack"],
    "cutting.csv": ["piece", "type", "material", "position", "element", "from_node", "to_node",
                    "force", "length", "mark_from", "mark_to", "piece_length"],
    "envelope.csv": ["element", "node_1", "node_2", "material", "type", "largest_axial_load",
                     "largest_combination", "smallest_axial_load", "smallest_combination",
                     "slack_count", "first_slack"],
    "modes.csv": ["mode", "frequency_hz", "period_s", "mass_x", "mass_y", "mass_z"],
}
# The columns that follow those above where design.txt stands beside input.txt, and only there
# (an envelope gathered before design.txt was written has none).
DESIGNED = {
    "elements.csv": ["resistance", "utilisation", "member_length", "pushing"],
    "envelope.csv": ["largest_utilisation", "utilisation_combination"],
}
# Each JSON document, its schema, and its tables that are also CSV files (a table of a run
# without modes is in neither).
DOCUMENTS = {
    "results.json": ("results.schema.json", {"nodes": "nodes.csv", "elements": "elements.csv",
                                             "modes": "modes.csv"}),
    "envelope.json": ("envelope.schema.json", {"elements": "envelope.csv"}),
}


def fail(message):
    print(message)
    sys.exit(1)


def read_csv(path):
    data = open(path, "rb").read()
    if b"\r" in data:
        fail(f"{path}: a carriage return (the lines end in a bare line feed)")
    if not data.endswith(b"\n"):
        fail(f"{path}: the last row has no line end")
    rows = list(csv.reader(io.StringIO(data.decode("utf-8"), newline=""), strict=True))
    name = os.path.basename(path)
    designed = os.path.exists(os.path.join(os.path.dirname(path), "design.txt"))
    if rows[0] != COLUMNS[name] + (DESIGNED.get(name, []) if designed else []) and not (
            designed and name == "envelope.csv" and rows[0] == COLUMNS[name]):
        fail(f"{path}: header {rows[0]}")
    for number, row in enumerate(rows[1:], 2):
        if len(row) != len(rows[0]):
            fail(f"{path}:{number}: {len(row)} fields, the header has {len(rows[0])}")
    return [dict(zip(rows[0], row)) for row in rows[1:]]


def same(field, value):
    """Whether a CSV field and a JSON value are one value."""
    if value is None:
        return field == ""
    if isinstance(value, bool):
        return field == ("true" if value else "false")
    if isinstance(value, str):
        return field == value
    if isinstance(value, int) and field.lstrip("-").isdigit():
        return int(field) == value
    return field != "" and float(field) == float(value)


def check(docs, folder):
    tables = {}
    for name in COLUMNS:
        path = os.path.join(folder, name)
        if os.path.exists(path):
            tables[name] = read_csv(path)
    for name, (schema_name, parts) in DOCUMENTS.items():
        path = os.path.join(folder, name)
        if not os.path.exists(path):
            continue
        text = open(path, "rb").read().decode("utf-8")
        if not text.endswith("}\n"):
            fail(f"{path}: does not end in the document and a line feed")
        document = json.loads(text)
        schema = json.load(open(os.path.join(docs, schema_name)))
        validator = jsonschema.Draft202012Validator(schema)
        errors = sorted(validator.iter_errors(document), key=lambda e: list(e.path))
        if errors:
            fail(f"{path}: {list(errors[0].path)}: {errors[0].message}")
        for part, table in parts.items():
            rows = tables.get(table)
            if part == "modes" and part not in document:
                if rows is not None:
                    fail(f"{path}: no {part}, yet {table} beside it")
                continue
            if rows is None:
                fail(f"{path}: {table} is missing beside it")
            if len(rows) != len(document[part]):
                fail(f"{path}: {len(document[part])} {part}, {table} has {len(rows)}")
            for number, (row, item) in enumerate(zip(rows, document[part]), 1):
                # A mode holds its kind and shape besides the columns.
                members = [m for m in item if m in row] if part == "modes" else list(item)
                if members != list(row):
                    fail(f"{path}: {part} {number} has the members {list(item)}")
                for column, field in row.items():
                    if not same(field, item[column]):
                        fail(f"{path}: {part} {number} {column} is {item[column]!r}, "
                             f"{table} has {field!r}")
        print(f"{name} title {json.dumps(document['title'])}")


check(sys.argv[1], sys.argv[2])
print("ok")
