#!/usr/bin/env bash
# Every type and material the sample catalogue offers ("TB_NAME_MATERIAL_M.ini" of the delivery)
# is priced by the server, in the code form the catalogue uses (VADI forms for the mounts).
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
table="$here/../../delivery/veltodb/TB_NAME_MATERIAL_M.ini"
[ -f "$table" ] || { echo "FAIL: $table is missing" >&2; exit 1; }

# dimension fields of a typical part of each type
declare -A fields=(
  [KPLA]="A100-B50" [KPLT]="A150-B80" [KPHL]="A120-B60-P80-M6" [KLBR]="A60-B40-W50"
  [KSFT]="L150" [KBHD]="A80-B60" [KGRB]="N30-M2" [KBLK]="A50-B40" [KSPC]="D20-L15"
  [VSNM]="A60-B40-X10-M4-N2-E0-(K,1)-[1,S1001]" [VMTM]="A80-W60-X10-V60-L30-[2,M2001]"
  [VCYM]="A80-B60-X12-M6-[3,C1001]")

codes=()
while IFS= read -r key; do
  type="${key%%[0-9.-]*}"
  [ -n "${fields[$type]:-}" ] || { echo "FAIL: no typical dimensions for type $type ($key)" >&2; exit 1; }
  case "$type" in V*) prefix="VADI-" ;; *) prefix="" ;; esac
  codes+=("$prefix$key-${fields[$type]}")
done < <(iconv -f CP932 -t UTF-8 "$table" | tr -d '\r' | sed -n 's/^\([A-Z][A-Z0-9.]*-[A-Z0-9]*\)=.*/\1/p')
[ "${#codes[@]}" -gt 0 ] || { echo "FAIL: no type-material rows in $table" >&2; exit 1; }

sql="$(mktemp)"
trap 'rm -f "$sql"' EXIT
{
  echo "CREATE TEMP TABLE codes (code text);"
  for c in "${codes[@]}"; do printf "INSERT INTO codes VALUES ('%s');\n" "${c//\'/\'\'}"; done
  cat <<'SQL'
DO $$
DECLARE
  failed text;
BEGIN
  SELECT string_agg(code || ' → ' || answer, E'\n') INTO failed
    FROM (SELECT code, velto_calcprice_pkg.veltopcalc(code, code, 0, 'INI') AS answer FROM codes) a
   WHERE answer !~ 'R1_URI=[0-9]+';
  ASSERT failed IS NULL, E'not priced:\n' || failed;
END $$;
SQL
} >"$sql"
"$here/run-sql-test" "$sql"
echo "catalogue prices: ${#codes[@]} type-material rows priced"
