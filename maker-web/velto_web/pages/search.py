"""The on-line catalogue search: series by code or name over the delivered catalogue tables.

The tables are the ones delivered with the program (`delivery/veltodb`, code page 932), read once
per process. Results link in the two forms the program's search browser page turns into
catalogue navigation: "#VELTO:a=..&b=..&c=..&d=.." (a classification) and "page.html?itemId=NNNN"
(a catalogue page). In an ordinary browser the page link opens the page's summary here.
"""
import os
import unicodedata
from dataclasses import dataclass, field
from functools import lru_cache
from pathlib import Path

from flask import Blueprint, abort, render_template, request

bp = Blueprint("search", __name__)

SEARCH_TOP = "/velto/search/"
MAX_QUERY = 60


def catalogue_dir() -> Path:
    """The delivered tables: VELTO_WEB_CATALOGUE, else the repository's delivery/veltodb."""
    configured = os.environ.get("VELTO_WEB_CATALOGUE", "")
    if configured:
        return Path(configured)
    return Path(__file__).resolve().parents[3] / "delivery" / "veltodb"


def read_ini(path: Path) -> dict[str, list[tuple[str, str]]]:
    """An INI table of code page 932: section name (upper case) -> its key=value lines in order."""
    sections: dict[str, list[tuple[str, str]]] = {}
    current: list[tuple[str, str]] | None = None
    for raw in path.read_bytes().decode("cp932", errors="replace").splitlines():
        line = raw.strip()
        if not line or line.startswith(";"):
            continue
        if line.startswith("[") and line.endswith("]"):
            current = sections.setdefault(line[1:-1].upper(), [])
        elif current is not None and "=" in line:
            key, value = line.split("=", 1)
            current.append((key.strip(), value.strip()))
    return sections


def _cols(value: str) -> list[str]:
    return [c.strip() for c in value.split(",")]


def _unquote(text: str) -> str:
    return text[1:-1] if len(text) >= 2 and text[0] == text[-1] == '"' else text


@dataclass
class Series:
    code: str
    page: str
    type: str
    group: str
    product: str
    size: str
    classification: str
    icon: str


@dataclass
class Page:
    number: str
    name: str
    classification: str
    subtitle: str
    delivery: str
    series: list[Series] = field(default_factory=list)

    @property
    def velto_link(self) -> str:
        return velto_link(self.classification)

    @property
    def page_link(self) -> str:
        return f"page.html?itemId={self.number}"


@dataclass
class Catalogue:
    pages: dict[str, Page]
    series: list[Series]
    class_captions: dict[str, list[str]]
    slide: dict[str, str]


def velto_link(classification: str) -> str:
    """The link the program reads as a classification: ID "01101-1" -> a=01, b=1, c=01, d=1."""
    head, _, tail = classification.partition("-")
    if len(head) != 5 or not tail:
        return ""
    return f"#VELTO:a={head[0:2]}&b={head[2]}&c={head[3:5]}&d={tail}"


@lru_cache(maxsize=4)
def load_catalogue(folder: str | None = None) -> Catalogue:
    base = Path(folder) if folder else catalogue_dir()
    pages: dict[str, Page] = {}
    for _, value in read_ini(base / "PARTS_PAGE_TBL.ini").get("PAGE_NAME", []):
        c = _cols(value)
        if len(c) < 9:
            continue
        number = _unquote(c[0])
        pages[number] = Page(number=number, name=c[2], classification=c[1], subtitle=c[7], delivery=c[8])
    series: list[Series] = []
    for key, value in read_ini(base / "PARTS_RILOCODE_TBL.ini").get("RILOCODE", []):
        c = _cols(value)
        if len(c) < 14 or c[12] != "0":  # unlisted series are not shown
            continue
        page = _unquote(c[0])
        s = Series(code=key, page=page, type=c[1], group=c[4], product=c[9], size=c[10],
                   classification=pages[page].classification if page in pages else "", icon=c[13])
        series.append(s)
        if page in pages:
            pages[page].series.append(s)
    captions: dict[str, list[str]] = {}
    for key, value in read_ini(base / "PARTS_INDEX_TBL.ini").get("BUNRUI_INDEX", []):
        c = _cols(value)
        if len(c) >= 7 and c[6] != "1":
            captions[key] = [x for x in c[:4] if x]
    slide = dict(read_ini(base / "PARTS_SLIDE_DATA.ini").get("DATA", []))
    return Catalogue(pages=pages, series=series, class_captions=captions, slide=slide)


def normalise(text: str) -> str:
    """Full-width letters and digits as ASCII, upper case, no surrounding blanks."""
    return unicodedata.normalize("NFKC", text or "").strip().upper()


def search(cat: Catalogue, query: str) -> list[Page]:
    """Pages with the series whose code begins with the query's first code field, or whose
    product, group, page or classification names contain the query. Pages in catalogue order."""
    q = normalise(query)[:MAX_QUERY]
    if not q:
        return []
    head = q.split("-", 1)[0]
    hits: dict[str, list[Series]] = {}
    for s in cat.series:
        page = cat.pages.get(s.page)
        names = [s.product, s.group, page.name if page else "", *cat.class_captions.get(s.classification, [])]
        by_code = bool(head) and s.code.upper().startswith(head) and (
            "-" not in q or s.code.upper() == head)
        by_name = any(q in normalise(n) for n in names if n)
        if by_code or by_name:
            hits.setdefault(s.page, []).append(s)
    result = []
    for number, page in cat.pages.items():
        if number in hits:
            result.append(Page(number=page.number, name=page.name, classification=page.classification,
                               subtitle=page.subtitle, delivery=page.delivery, series=hits[number]))
    return result


def default_ranges(code: str) -> list[tuple[int, int]]:
    """The default quantity ranges of a special-order code, as the program's request form takes
    them from PARTS_SLIDE_DATA.ini (first two code fields); empty when the table has none."""
    fields = normalise(code).split("-")
    key = "-".join(fields[:2])
    value = load_catalogue().slide.get(key, "")
    try:
        n = [int(x) for x in _cols(value)[:5]]
    except ValueError:
        return []
    if len(n) < 5:
        return []
    if n[2] != n[3]:
        return [(n[0], n[0]), (n[1], n[2] - 1), (n[2], n[3] - 1), (n[3], n[4] - 1)]
    return [(n[0], n[0]), (n[1], n[2] - 1), (n[2], n[4] - 1)]


@bp.get(SEARCH_TOP)
@bp.get(SEARCH_TOP + "index.html")
def index():
    query = request.args.get("q", "")[:MAX_QUERY]
    cat = load_catalogue()
    results = search(cat, query) if query.strip() else []
    return render_template("search_index.html", query=query, results=results,
                           count=sum(len(p.series) for p in results),
                           pages=list(cat.pages.values()), searched=bool(query.strip()))


@bp.get(SEARCH_TOP + "page.html")
def page():
    number = request.args.get("itemId", "")[:8]
    found = load_catalogue().pages.get(number)
    if not found:
        abort(404)
    return render_template("search_page.html", page=found)
