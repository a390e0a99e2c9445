#!/usr/bin/env bash
# Installs the build into a temporary prefix and runs the installed program from there, as a user
# would after installing: nothing points it at its files (no VELTO_ROOT), its home is new.
#   install_test.sh BUILD_DIR SOURCE_DIR
set -euo pipefail
build="$1"
source_dir="$2"
work="$(mktemp -d)"
cleanup() {
  [ -n "${app_pid:-}" ] && kill "$app_pid" 2>/dev/null || true
  [ -n "${xvfb_pid:-}" ] && kill "$xvfb_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

prefix=/opt/velto
DESTDIR="$work/root" cmake --install "$build" --prefix "$prefix" >"$work/install.log" || {
  cat "$work/install.log"; fail "cmake --install"; }
top="$work/root$prefix"
app="$top/lib/velto"

# the tree: program, tools beside it, the delivery tree, commands on the path, desktop files
for f in lib/velto/velto lib/velto/velto-cli lib/velto/WebUpdate lib/velto/VeltoMente lib/velto/TiffViewer \
         lib/velto/VeltoConvData lib/velto/select-parts/ZezCheck lib/velto/select-parts/ZezPrint \
         lib/velto/Browser.ini lib/velto/Control.ini lib/velto/MCALENDAR.INI lib/velto/zado/ZADO.html \
         share/applications/velto.desktop share/mime/packages/velto-mime.xml \
         share/icons/hicolor/48x48/apps/velto.png share/icons/hicolor/scalable/apps/velto.svg \
         share/icons/hicolor/48x48/mimetypes/application-x-veltonvf.png; do
  [ -e "$top/$f" ] || fail "not installed: $f"
done
[ -d "$app/veltodb" ] && [ -d "$app/select-parts" ] && [ -d "$app/Doc" ] || fail "delivery tree not installed"
[ "$(readlink -f "$top/bin/velto")" = "$(readlink -f "$app/velto")" ] || fail "bin/velto does not lead to the program"
key="$(find "$work/root" -path '*xdg/HOLVEN CORP/VeltoW.conf' | head -n 1)"
[ -n "$key" ] || fail "machine key not installed"
if command -v desktop-file-validate >/dev/null; then
  desktop-file-validate "$top/share/applications/velto.desktop" || fail "desktop entry"
fi

export HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config" XDG_DATA_HOME="$work/home/.local/share"
export XDG_CONFIG_DIRS="$(dirname "$(dirname "$key")")"
unset VELTO_ROOT
mkdir -p "$HOME"

# the installed command-line tool finds the catalogue and the drawing tool by itself
"$top/bin/velto-cli" draw KPLA6-SS400-A100-B50 --pdf "$work/plate.pdf" >"$work/cli.log" 2>&1 || {
  cat "$work/cli.log"; fail "velto-cli draw from the installation"; }
[ -s "$work/plate.pdf" ] || fail "no drawing"
pdftotext "$work/plate.pdf" - | grep -q "KPLA6-SS400-A100-B50" || fail "the drawing lacks its code"

# the installed program starts on a screen of its own, with a part file to open, off-line
display=""
for n in $(seq 140 180); do [ -e "/tmp/.X11-unix/X$n" ] || [ -e "/tmp/.X$n-lock" ] || { display=":$n"; break; }; done
Xvfb "$display" -screen 0 1366x768x24 -nolisten tcp >/dev/null 2>&1 &
xvfb_pid=$!
for _ in $(seq 50); do [ -e "/tmp/.X11-unix/X${display#:}" ] && break; sleep 0.1; done
export DISPLAY="$display" QTWEBENGINE_CHROMIUM_FLAGS="--disable-gpu"
[ "$(id -u)" -eq 0 ] && export QTWEBENGINE_DISABLE_SANDBOX=1
cp "$source_dir/tests/data/parts/order_two_parts/part.nvf" "$work/部品.nvf"
# a first start asks its questions; answer them as a user who wants no network today
"$top/bin/velto" "$work/部品.nvf" >"$work/velto.log" 2>&1 &
app_pid=$!

windows() { xwininfo -root -tree 2>/dev/null | sed -n 's/^ *0x[0-9a-f]* "\(.*\)": .*/\1/p'; }
seen=""
for _ in $(seq 120); do
  kill -0 "$app_pid" 2>/dev/null || { cat "$work/velto.log"; fail "the installed program ended"; }
  seen="$(windows)"
  if grep -q "設計" <<<"$seen"; then break; fi
  sleep 0.5
done
grep -q "設計" <<<"$seen" || { echo "$seen"; cat "$work/velto.log"; fail "no design window"; }
echo "install: ok"
