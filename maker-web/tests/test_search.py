"""The on-line catalogue search: series by code or name over the delivered tables, with results
in the two link forms the program's search browser page turns into catalogue navigation."""
import html
import re

import pytest

from velto_web.pages import search

TOP = "/velto/search/"


def links(page: str) -> tuple[list[str], list[str]]:
    hrefs = [html.unescape(h) for h in re.findall(r'href="([^"]+)"', page)]
    return [h for h in hrefs if h.startswith("#VELTO:")], [h for h in hrefs if ".html?itemId=" in h]


@pytest.mark.parametrize("query, pages, codes", [
    ("KPLA6", ["0101"], ["KPLA6"]),
    ("kpla6-ss400-a100-b50", ["0101"], ["KPLA6"]),          # a whole code finds its series
    ("ＫＰＨＬ", ["0103"], ["KPHL6", "KPHL9", "KPHL12"]),    # full-width letters
    ("シャフト", ["0301", "0302"], ["KSFT8", "KSPC5"]),       # by product or classification name
    ("KPLA4.5", [], []),                                    # withdrawn series are not listed
    ("ZZZ", [], []),
])
def test_search_by_code_or_name(client, query, pages, codes):
    page = client.get(TOP, query_string={"q": query}).get_data(as_text=True)
    velto, items = links(page)
    assert [re.search(r"itemId=(\w+)", i).group(1) for i in items] == pages
    for code in codes:
        assert f'<span class="code">{code}</span>' in page
    if not pages:
        assert "該当する商品がありません" in page


def test_result_links_in_the_forms_the_program_reads(client):
    page = client.get(TOP, query_string={"q": "KPLA6"}).get_data(as_text=True)
    assert links(page) == (["#VELTO:a=01&b=1&c=01&d=1"], ["page.html?itemId=0101"])
    # without a query the whole catalogue is listed, one row per page
    velto, items = links(client.get(TOP).get_data(as_text=True))
    assert len(items) == len(velto) == 12


@pytest.mark.parametrize("classification, link", [
    ("01203-1", "#VELTO:a=01&b=2&c=03&d=1"),
    ("01200-1", "#VELTO:a=01&b=2&c=00&d=1"),
    ("012", ""),
])
def test_classification_link(classification, link):
    assert search.velto_link(classification) == link


def test_page_link_opens_the_page_summary_in_a_browser(client):
    page = client.get(TOP + "page.html", query_string={"itemId": "0103"}).get_data(as_text=True)
    assert "穴あきプレート" in page and "KPHL9" in page
    assert client.get(TOP + "page.html", query_string={"itemId": "9999"}).status_code == 404


@pytest.mark.parametrize("code, ranges", [
    ("KPLA6-SS400-A100-B50", [(1, 1), (2, 9), (10, 19), (20, 49)]),   # 1,2,10,20,50
    ("KPLT10-SS400-A9000-B200", [(1, 1), (2, 9), (10, 49)]),          # 1,2,10,10,50
    ("KPLT55-SS400-A300", []),
])
def test_default_quantity_ranges(code, ranges):
    assert search.default_ranges(code) == ranges
