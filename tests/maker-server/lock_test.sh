#!/usr/bin/env bash
# A real login locked by five wrong passwords: the right password is refused with the message
# for the user until the lock is over, the check-only login too; other logins go on working.
# The lock is cleared before and after, so the shared server's demo logins stay usable.
set -euo pipefail
source_dir="$(cd "$(dirname "$0")/../.." && pwd)"
script="$source_dir/scripts/maker-server"
"$script" start >/dev/null
fail() { echo "FAIL: $*" >&2; exit 1; }
clear_lock() { "$script" psql -c "DELETE FROM velto_auth.login_failure WHERE login_key = 'lock.demo'" >/dev/null; }
trap clear_lock EXIT
app() { "$script" psql-app -X -q -At -v ON_ERROR_STOP=1 -c "$1" 2>&1; }

clear_lock
[ "$(app "SELECT status FROM assy_auth('lock.demo', 'lock-demo-1')")" = 0 ] || fail "the right password before"
for i in 1 2 3 4 5; do
  [ "$(app "SELECT status FROM assy_auth('lock.demo', 'wrong $i')")" = 1 ] || fail "wrong password $i"
done
for q in "SELECT status FROM assy_auth('lock.demo', 'lock-demo-1')" \
         "SELECT status FROM velto_auth.check_login(' Lock.Demo ', 'lock-demo-1')"; do
  out="$(app "$q" || true)"
  case "$out" in
    *ログインに続けて失敗したため、このログインIDはしばらくご利用になれません。15分ほどたってから*) ;;
    *) fail "not locked: $q -> $out" ;;
  esac
done
[ "$(app "SELECT status FROM assy_auth('orvo.demo2', 'orvo-demo-2')")" = 0 ] || fail "another login was locked too"
# the lock ends when its time is over
"$script" psql -c "UPDATE velto_auth.login_failure SET locked_until = now() - interval '1 second',
                   first_at = now() - interval '16 minutes' WHERE login_key = 'lock.demo'" >/dev/null
[ "$(app "SELECT status FROM assy_auth('lock.demo', 'lock-demo-1')")" = 0 ] || fail "still locked after its time"
[ "$("$script" psql -At -c "SELECT count(*) FROM velto_auth.login_failure WHERE login_key = 'lock.demo'")" = 0 ] ||
  fail "a right password left the refusals"
echo "lock test passed"
