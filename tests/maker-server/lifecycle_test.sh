#!/usr/bin/env bash
# scripts/maker-server on a cluster of its own (own folder, own ports): two simultaneous starts,
# the settings written into Control.ini and Browser.ini, a login over TCP, the web site answering,
# and a stop that leaves nothing running.
set -euo pipefail
source_dir="$(cd "$(dirname "$0")/../.." && pwd)"
script="$source_dir/scripts/maker-server"

work="$(mktemp -d)"
chmod 755 "$work"
# a port nobody listens on, so that runs from several build folders do not meet
port_free() { ! (exec 3<>"/dev/tcp/127.0.0.1/$1") 2>/dev/null; }
port="${VELTO_TEST_PG_PORT:-}"
while [ -z "$port" ]; do
  candidate=$((55000 + RANDOM % 5000))
  if port_free "$candidate" && port_free $((candidate + 1000)); then port="$candidate"; fi
done
export VELTO_SERVER_DIR="$work/server" VELTO_PG_PORT="$port"
unset VELTO_ROOT
cleanup() { "$script" stop >/dev/null 2>&1 || true; rm -rf "$work"; }
trap cleanup EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

mkdir "$work/root"
printf '[SETTING]\r\nDEBUGMODE=0\r\nIP=db.example\r\n' >"$work/root/Control.ini"

"$script" start --root "$work/root" >"$work/a.out" 2>&1 &
a=$!
"$script" start >"$work/b.out" 2>&1 &
b=$!
wait "$a" || { cat "$work/a.out"; fail "first start"; }
wait "$b" || { cat "$work/b.out"; fail "second start"; }
grep -qx "VELTO_PG_PORT=$VELTO_PG_PORT" "$work/a.out" || fail "settings not printed"
cmp -s "$work/a.out" "$work/b.out" || fail "the two starts print different settings"
"$script" status >/dev/null || fail "status after start"

# Control.ini keeps its other keys and gets the server's
ini="$(tr -d '\r' <"$work/root/Control.ini")"
for line in DEBUGMODE=0 IP=127.0.0.1 UseSSL=0 "DBPort=$VELTO_PG_PORT" DBName=assy DBUser=velto_app; do
  grep -qx "$line" <<<"$ini" || fail "Control.ini lacks $line: $ini"
done
[ "$(grep -c '^IP=' <<<"$ini")" = 1 ] || fail "IP written twice"
grep -q $'\r$' "$work/root/Control.ini" || fail "line endings changed"

# Browser.ini points the program at the local site, which answers
site="http://127.0.0.1:$((VELTO_PG_PORT + 1000))"
urls="$(tr -d '\r' <"$work/root/Browser.ini")"
for line in "URL_VELTO_NEWS=$site/velto/news/" "URL_ONLINE_PROBE1=$site/probe/1" \
            "URLORVO=$site/orvo/user/user_login01.jsp?OK_URL=/orvo/user/orvologin.do"; do
  grep -qxF "$line" <<<"$urls" || fail "Browser.ini lacks $line: $urls"
done
grep -qxF "VELTO_WEB_URL=$site" "$work/a.out" || fail "site address not printed"
/usr/bin/python3 -c 'import sys, urllib.request; assert urllib.request.urlopen(sys.argv[1]).status == 200' \
  "$site/probe/1" || fail "the web site does not answer"

# the program's role logs in with the printed password, and only with it
password="$(sed -n 's/^VELTO_PG_PASSWORD=//p' "$work/a.out")"
answer="$(PGPASSWORD="$password" psql -X -At -h 127.0.0.1 -p "$VELTO_PG_PORT" -U velto_app -d assy \
  -c "SELECT status FROM assy_auth('orvo.demo', 'orvo-demo-1')")"
[ "$answer" = 0 ] || fail "login through assy_auth: $answer"
if PGPASSWORD=wrong psql -X -At -h 127.0.0.1 -p "$VELTO_PG_PORT" -U velto_app -d assy -c 'SELECT 1' \
   >/dev/null 2>&1; then
  fail "a wrong role password was accepted"
fi

"$script" stop
"$script" status >/dev/null 2>&1 && fail "status after stop"
[ ! -e "$VELTO_SERVER_DIR/data/postmaster.pid" ] || fail "postmaster.pid left behind"
if pgrep -f -- "--bind 127.0.0.1:$((VELTO_PG_PORT + 1000))" >/dev/null; then
  fail "the web site is still running"
fi
if pgrep -f -- "-D $VELTO_SERVER_DIR/data" >/dev/null || pgrep -f -- "$VELTO_SERVER_DIR/data" >/dev/null; then
  fail "a server process is still running"
fi
echo "lifecycle: ok"
