"""Site settings, read from the environment that scripts/maker-server prepares.

VELTO_WEB_DSN          libpq connection string of the site's own database role (required)
VELTO_WEB_SECRET_FILE  file holding the key that signs session cookies (made by the start script)
VELTO_WEB_SECURE       "1" to mark cookies Secure (when served behind https)
"""
import os
import secrets
from dataclasses import dataclass


@dataclass
class Config:
    dsn: str
    secret_key: bytes
    secure_cookies: bool = False

    @classmethod
    def from_env(cls) -> "Config":
        dsn = os.environ.get("VELTO_WEB_DSN", "")
        if not dsn:
            raise RuntimeError("VELTO_WEB_DSN is not set (start the site with scripts/maker-server start)")
        key_file = os.environ.get("VELTO_WEB_SECRET_FILE", "")
        if key_file:
            with open(key_file, "rb") as f:
                key = f.read().strip()
        else:
            # no key file: a key for this process only (sessions end with it)
            key = secrets.token_bytes(32)
        return cls(dsn=dsn, secret_key=key, secure_cookies=os.environ.get("VELTO_WEB_SECURE") == "1")
