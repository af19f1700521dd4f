#!/usr/bin/env bash
# The calculation report of the roof under snow and wind (examples/saddle-roof-panels, with the
# cables' design data beside it) as an engineer makes it: cablenet --cases, then cablenet-report.
# Checks that report.html
#   - fetches nothing: no src, no @import, no href or url() but to a mark of its own (#id);
#   - opens in headless Chromium with no message on its console;
#   - holds, as Chromium reads its text, the governing values of envelope.txt that
#     cablenet-svg --envelope prints (each largest and smallest axial load in a row with its
#     element and combination, the largest displacement with its node and combination) and the
#     largest utilisation of the envelope with its element, and its drawing by utilisation;
# and that the PDF Chromium prints of it has A4 pages, more than one, and no table cut across
# pages: Chromium tags the PDF it prints (a structure tree of tables, rows and cells, each cell's
# marks on the page they are drawn on), so each row's cells must all lie on one page, and each
# page a table's rows reach must hold that table's header row too (repeated).
# Exits 77 (skipped) where Chromium or python3 is absent.
# Usage: report_prints.sh BUILD_DIR SOURCE_DIR
set -euo pipefail
build=$(cd "$1" && pwd)
source=$(cd "$2" && pwd)
chromium=/usr/bin/chromium
[ -x "$chromium" ] || { echo "skipped: $chromium is not installed"; exit 77; }
command -v python3 >/dev/null || { echo "skipped: python3 is not installed"; exit 77; }

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
mkdir "$scratch/job" "$scratch/profile"
cp -L "$source/examples/saddle-roof-panels/input.txt" "$source/examples/saddle-roof-panels/cases.txt" \
    "$scratch/job/"
# A spiral strand of 16 mm: 250 kN breaking load, 1.65 on it.
printf 'Design data of the roof\r\n:Cables\r\n1\r\nMaterial  Breaking_load  Partial_factor  Manufacturing_force  End_allowance\r\n1  250.0  1.65  10.0  0.050\r\n' \
    >"$scratch/job/design.txt"
(cd "$scratch/job" && "$build/cablenet" --cases >/dev/null &&
    "$build/cablenet-svg" --envelope >"$scratch/envelope.txt" &&
    "$build/cablenet-report" >/dev/null)

flags=(--headless --no-sandbox --disable-gpu --disable-dev-shm-usage --disable-quic --no-first-run
    --disable-background-networking --disable-component-update --disable-sync
    --user-data-dir="$scratch/profile" --enable-logging=stderr --v=0)
timeout 180 "$chromium" "${flags[@]}" --dump-dom "file://$scratch/job/report.html" \
    >"$scratch/dom.html" 2>"$scratch/dom.log" || true
timeout 180 "$chromium" "${flags[@]}" --no-pdf-header-footer \
    --print-to-pdf="$scratch/report.pdf" "file://$scratch/job/report.html" \
    >/dev/null 2>"$scratch/pdf.log" || true
[ -s "$scratch/dom.html" ] || { echo "no page read"; cat "$scratch/dom.log"; exit 1; }
[ -s "$scratch/report.pdf" ] || { echo "no PDF printed"; cat "$scratch/pdf.log"; exit 1; }

python3 - "$scratch" <<'PY'
import html.parser, re, sys, zlib

scratch = sys.argv[1]
page = open(f"{scratch}/job/report.html", encoding="utf-8").read()

# Nothing outside the file.
for pattern in (r"\ssrc\s*=", r"\shref\s*=\s*\"(?!#)", r"@import", r"url\((?!#)"):
    found = re.search(pattern, page)
    assert not found, f"report.html refers outside itself: {page[found.start():found.start() + 80]!r}"
assert "<script" not in page, "report.html runs a script"

# No message on the console: Chromium logs each as CONSOLE(line).
for log in ("dom.log", "pdf.log"):
    for line in open(f"{scratch}/{log}", encoding="utf-8", errors="replace"):
        assert "CONSOLE" not in line and "Uncaught" not in line, f"console: {line.strip()}"


class Cells(html.parser.HTMLParser):
    """The rows of the page's tables as lists of cell texts, and the page's whole text."""

    def __init__(self):
        super().__init__()
        self.rows, self.row, self.cell, self.text = [], None, None, []

    def handle_starttag(self, tag, attrs):
        if tag == "tr":
            self.row = []
        elif tag in ("td", "th") and self.row is not None:
            self.cell = ""

    def handle_endtag(self, tag):
        if tag in ("td", "th") and self.cell is not None:
            self.row.append(self.cell.strip())
            self.cell = None
        elif tag == "tr" and self.row is not None:
            self.rows.append(self.row)
            self.row = None

    def handle_data(self, data):
        self.text.append(data)
        if self.cell is not None:
            self.cell += data


dom = Cells()
dom.feed(open(f"{scratch}/dom.html", encoding="utf-8").read())
text = " ".join(" ".join(dom.text).split())


def in_a_row(*cells):
    return any(
        row[k:k + len(cells)] == list(cells) for row in dom.rows for k in range(len(row)))


# "largest axial load 38.6466 (element 145, combination 1)", as cablenet-svg --envelope says.
lines = open(f"{scratch}/envelope.txt", encoding="utf-8").read().splitlines()
told = 0
for line in lines:
    m = re.match(r"(largest|smallest) axial load (\S+) \(element (\d+), combination (\d+)\)", line)
    if m:
        assert in_a_row(m[2], m[3], m[4]), f"no row of the report holds {line!r}"
        told += 1
    m = re.match(r"largest displacement (\S+) \(node (\d+), combination (\d+)\)", line)
    if m:
        sentence = f"Largest displacement {m[1]} at node {m[2]} in combination {m[3]}."
        assert sentence in text, f"the report does not say {sentence!r}"
        told += 1
assert told == 3, f"cablenet-svg --envelope told {told} governing values: {lines}"

# The largest utilisation of the envelope, as envelope.txt holds it: the element's largest
# axial load over 250 / 1.65, to the report's six digits, in the envelope's row.
envelope = open(f"{scratch}/job/envelope.txt", encoding="utf-8").read()
assert "Utilisation" in envelope, "envelope.txt holds no utilisations"
largest = next(row for row in dom.rows if row[:1] == ["1"] and len(row) == 10)
force = float(largest[1])
utilisation = force / (250.0 / 1.65)
assert abs(float(largest[7]) - utilisation) < 1e-5 * utilisation, largest
assert largest[8] == largest[2] and largest[9] == largest[3], largest
assert "coloured by each element's largest utilisation" in text, "no drawing of the utilisations"

# The printed PDF: its objects, its pages in order, and the structure tree Chromium tags.
pdf = open(f"{scratch}/report.pdf", "rb").read()
objects = {int(m[1]): m[2] for m in re.finditer(rb"(\d+) 0 obj\s*(.*?)endobj", pdf, re.S)}


def pages_in(number):
    body = objects[number]
    if re.search(rb"/Type\s*/Pages\b", body):
        kids = re.search(rb"/Kids\s*\[(.*?)\]", body, re.S)[1]
        return [p for k in re.findall(rb"(\d+) 0 R", kids) for p in pages_in(int(k))]
    return [number]


catalog = next(b for b in objects.values() if re.search(rb"/Type\s*/Catalog\b", b))
pages = pages_in(int(re.search(rb"/Pages\s+(\d+) 0 R", catalog)[1]))
order = {p: k + 1 for k, p in enumerate(pages)}
for p in pages:
    box = [float(x) for x in re.search(rb"/MediaBox\s*\[([^\]]*)\]", objects[p])[1].split()]
    assert abs(box[2] - 595.28) < 1.0 and abs(box[3] - 841.89) < 1.0, f"not A4: {box}"
assert len(pages) > 1, "the report prints on one page"


def kind(number):
    m = re.search(rb"/S\s*/(\w+)", objects.get(number, b""))
    return m[1].decode() if m else None


def children(number):
    """The structure elements under one, the pages of the marks it names itself (None for its
    own page), as its /K lists them: marked-content ids, references, and marked-content
    references of their own page (a header row repeated on a later page is one)."""
    m = re.search(rb"/K\s*(\[.*?\]|\d+ 0 R|\d+)", objects[number], re.S)
    if not m:
        return [], set()
    listed = m[1]
    pages = set()
    for inline in re.findall(rb"<<(.*?)>>", listed, re.S):
        pages.add(int(re.search(rb"/Pg\s+(\d+) 0 R", inline)[1]) if b"/Pg" in inline else None)
    listed = re.sub(rb"<<.*?>>", b"", listed, flags=re.S)
    kids = []
    for ref in (int(x) for x in re.findall(rb"(\d+) 0 R", listed)):
        body = objects.get(ref, b"")
        if b"/StructElem" in body:
            kids.append(ref)
        elif b"/MCR" in body:
            own = re.search(rb"/Pg\s+(\d+) 0 R", body)
            pages.add(int(own[1]) if own else None)
    if re.findall(rb"\d+", re.sub(rb"\d+ 0 R", b"", listed)):
        pages.add(None)
    return kids, pages


def leaf_pages(number, inherited=None):
    """The pages the marks of a structure element are drawn on."""
    own = re.search(rb"/Pg\s+(\d+) 0 R", objects[number])
    page_here = int(own[1]) if own else inherited
    kids, pages = children(number)
    found = {page_here if p is None else p for p in pages}
    for kid in kids:
        found |= leaf_pages(kid, page_here)
    return found


def rows_of(number):
    if kind(number) == "TR":
        return [number]
    return [r for kid in children(number)[0] for r in rows_of(kid)]


def holds(number, cell):
    return kind(number) == cell or any(holds(k, cell) for k in children(number)[0])


tables = [n for n in objects if kind(n) == "Table"]
assert tables, "the PDF holds no tagged table"
spanning = 0
for table in tables:
    rows = rows_of(table)
    header = [r for r in rows if holds(r, "TH") and not holds(r, "TD")]
    body = [r for r in rows if holds(r, "TD")]
    reached = set()
    for row in body:
        on = leaf_pages(row)
        assert len(on) == 1, f"a row of table {table} is cut across pages {sorted(order[p] for p in on)}"
        reached |= on
    if header:
        headed = set().union(*(leaf_pages(r) for r in header))
        assert reached <= headed, (f"table {table} runs on pages {sorted(order[p] for p in reached)} "
                                   f"with its header on {sorted(order[p] for p in headed)}")
    spanning += len(reached) > 1
print(f"{len(pages)} A4 pages, {len(tables)} tables ({spanning} running over pages, their "
      f"header on each), no row cut; {told} governing values of envelope.txt in the text")
assert spanning > 0, "no table runs over a page: the check of repeated headers saw nothing"
PY
