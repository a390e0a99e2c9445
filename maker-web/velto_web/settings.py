"""The site's settings (table web_setting) and the program version it knows as current."""
import os
import re
from pathlib import Path

from . import db

ANNOUNCE_UPDATE = "announce_update"
VERSION_NOTICE = "version_notice"

_TREE = Path(__file__).resolve().parents[2]


def get(name: str, default: str = "") -> str:
    row = db.one("SELECT value FROM web_setting WHERE name = %s", (name,))
    return row["value"] if row else default


def put(name: str, value: str, changed_by: str) -> bool:
    """Changes one setting (administrators only: the row policy refuses anyone else)."""
    return db.execute("UPDATE web_setting SET value = %s, changed_by = %s, changed_at = now() WHERE name = %s",
                      (value, changed_by, name)) == 1


def current_version() -> str:
    """The released version as "major.minor": VELTO_WEB_SYS_VERSION, else the program's build
    (the project version of the source tree the site belongs to)."""
    text = os.environ.get("VELTO_WEB_SYS_VERSION", "").strip()
    if text:
        return text
    try:
        cmake = (_TREE / "CMakeLists.txt").read_text(encoding="utf-8")
    except OSError:
        cmake = ""
    m = re.search(r"project\(\s*\w+\s+VERSION\s+(\d+)\.(\d+)", cmake)
    return f"{m.group(1)}.{m.group(2)}" if m else "1.52"


def next_version(version: str) -> str:
    major, _, minor = version.partition(".")
    return f"{major}.{int(minor or 0) + 1:02d}"


def version_number(text: str) -> int:
    """The number the program compares: "1.52" → 1520 (dots dropped, three digits padded to four)."""
    digits = text.replace(".", "")
    if len(digits) == 3:
        digits += "0"
    return int(digits) if digits.isdigit() and int(digits) <= 0xFFFF else 0
