#!/usr/bin/env bash
# The Windows checks under Wine, on an X display of their own (Xvfb) and in a fresh Wine prefix
# inside the build folder, touching nothing of the user's:
#   - the installer installs silently; the installed kez.exe answers --version, passes its
#     self-test and plays a demo with no invariant violation; the uninstaller removes every file
#     the installer put there and leaves the player's files;
#   - the portable archive runs from a folder whose name has a space and a letter beyond ASCII;
#   - the build's own tests (the plain layers and the window tests) pass under Wine;
#   - the real window on the display: screenshots of the start-up window and of the table
#     during a demo, which must not be blank.
#
#   test-windows.sh <build folder> <setup.exe> <archive.zip> <version>
set -uo pipefail
build=$(cd "$1" && pwd)
setup=$2
zip=$3
version=$4
source "$(dirname "$0")/../../tests/install/common.sh"

# Debian installs the 64-bit loader and its server outside PATH unless the "wine" wrapper
# package is there too.
wine=$(command -v wine64 || echo /usr/lib/wine/wine64)
wineserver=$(command -v wineserver || echo /usr/lib/wine/wineserver64)
[ -x "$wine" ] && [ -x "$wineserver" ] ||
  { echo "test-windows.sh: wine64 is missing (scripts/setup.sh installs it)" >&2; exit 1; }
work=$build/wine-test
rm -rf "$work"
mkdir -p "$work"
export WINEPREFIX=$work/prefix WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=" WINEARCH=win64
export LC_ALL=C.UTF-8 LANGUAGE=en
# Wine keeps this system's QT_ variables from Windows programs and hands on WINEQT_x as QT_x.
unset WINEQT_QPA_PLATFORM WINEQT_PLUGIN_PATH

# --- A display and a window manager of our own ---------------------------------------------------
display=
for n in $(seq 70 99); do
  if [ ! -e "/tmp/.X11-unix/X$n" ] && [ ! -e "/tmp/.X$n-lock" ]; then display=:$n; break; fi
done
[ -n "$display" ] || { echo "test-windows.sh: no free X display number" >&2; exit 1; }
Xvfb "$display" -screen 0 1024x768x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
wm_pid=
cleanup() {
  "$wineserver" -k 2>/dev/null
  [ -n "$wm_pid" ] && kill "$wm_pid" 2>/dev/null
  kill "$xvfb_pid" 2>/dev/null
}
trap cleanup EXIT
export DISPLAY=$display
for _ in $(seq 50); do [ -e "/tmp/.X11-unix/X${display#:}" ] && break; sleep 0.1; done
if command -v openbox >/dev/null; then
  openbox >"$work/openbox.log" 2>&1 &
  wm_pid=$!
fi

win() { "$wine" "$@"; }
settle() { "$wineserver" -w; }
# Windows ends its lines with CR LF.
clean() { tr -d '\r'; }
# Runs a Windows program to its end; sets run_rc and run_out (both streams, without CRs).
run() {
  "$wine" "$@" >"$work/run.txt" 2>&1
  run_rc=$?
  run_out=$(clean <"$work/run.txt")
}

echo "-- a fresh Wine prefix"
win wineboot --init >"$work/wineboot.log" 2>&1
settle

# --- The installer --------------------------------------------------------------------------------
echo "-- the installer, silently"
drive=$WINEPREFIX/drive_c
installed="$drive/Program Files/Kez Cards"
win "$setup" /S
rc=$?
settle
[ "$rc" -eq 0 ] || fail "the installer exited with $rc"
stage=$build/stage/kez-cards-$version-windows
(cd "$stage" && find . -type f | sort) >"$work/shipped.txt"
(cd "$installed" && find . -type f | sort) >"$work/installed.txt" 2>/dev/null
(cat "$work/shipped.txt"; echo ./uninstall.exe) | sort >"$work/expected.txt"
diff "$work/expected.txt" <(sort "$work/installed.txt") >"$work/install.diff" ||
  { fail "the installed files differ from the program folder (< missing, > extra):"; cat "$work/install.diff" >&2; }
shortcut="$drive/ProgramData/Microsoft/Windows/Start Menu/Programs/Kez Cards!.lnk"
[ -f "$shortcut" ] || fail "no Start-menu entry at $shortcut"
key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\KezCards'
reg=$(win reg query "$key" /reg:64 2>/dev/null | clean)
grep -q 'UninstallString.*C:\\Program Files\\Kez Cards\\uninstall.exe' <<<"$reg" ||
  fail "the uninstaller is not registered: $reg"
grep -q "DisplayVersion.*$version" <<<"$reg" || fail "the registered version is not $version: $reg"

exe="$installed/kez.exe"
echo "-- the installed kez.exe --version"
run "$exe" --version
[ "$run_rc" -eq 0 ] || fail "--version exited with $run_rc"
[ "$run_out" = "Kez Cards! $version" ] || fail "--version printed '$run_out'"

echo "-- the installed kez.exe --self-test"
WINEQT_QPA_PLATFORM=offscreen run "$exe" --self-test
printf '%s\n' "$run_out" | sed 's/^/   /'
[ "$run_rc" -eq 0 ] || fail "--self-test exited with $run_rc"
# Wine lets an administrator write into Program Files, so the data files stay beside the program.
grep -qxF 'program folder: C:/Program Files/Kez Cards' <<<"$run_out" || fail "--self-test names another program folder"
grep -qxF 'data folder: C:/Program Files/Kez Cards' <<<"$run_out" || fail "--self-test names another data folder"
grep -q '^missing:' <<<"$run_out" && fail "--self-test misses files"

echo "-- the installed kez.exe --demo 20 -platform offscreen"
run "$exe" --demo 20 -platform offscreen
printf '%s\n' "$run_out" | tail -n 3 | sed 's/^/   /'
[ "$run_rc" -eq 0 ] || fail "the demo exited with $run_rc"
[ "$(tail -n 1 <<<"$run_out" | grep -Ecx '20 games, 0 invariant violations, [0-9]+\.[0-9] s, resident memory [0-9]+\.[0-9] MB after game 1, [0-9]+\.[0-9] MB after game 20')" = 1 ] ||
  fail "the demo did not end with its summary line and no violation"

# --- The real window on the display ---------------------------------------------------------------
shoot() {
  local file=$1
  import -display "$display" -window root "$file" 2>>"$work/import.log" || { fail "no screenshot $file"; return; }
  local spread
  spread=$(identify -format '%[fx:standard_deviation]' "$file" 2>/dev/null || echo 0)
  awk -v s="$spread" 'BEGIN { exit !(s > 0.02) }' || fail "$file is blank (spread $spread)"
  echo "   $file"
}
echo "-- the real window: the start-up window, then the table during a demo"
win "$exe" >"$work/window.log" 2>&1 &
sleep 12
shoot "$build/windows-startup.png"
"$wineserver" -k; settle
win "$exe" --demo 200 >"$work/demo-window.log" 2>&1 &
sleep 25
shoot "$build/windows-table.png"
"$wineserver" -k; settle

# --- The uninstaller --------------------------------------------------------------------------------
# The data files the runs above wrote into the program folder are the player's.
(cd "$installed" && find . -type f | sort) | comm -13 "$work/expected.txt" - >"$work/player.txt"
[ -s "$work/player.txt" ] || fail "the runs above wrote no data file into the program folder"
echo "-- the uninstaller, silently (player's files: $(tr '\n' ' ' <"$work/player.txt"))"
win "$installed/uninstall.exe" /S
settle
while read -r file; do
  [ ! -e "$installed/$file" ] || fail "the uninstaller left $file"
done <"$work/shipped.txt"
[ ! -e "$installed/uninstall.exe" ] || fail "the uninstaller left itself"
while read -r file; do
  [ -f "$installed/$file" ] || fail "the uninstaller removed the player's $file"
done <"$work/player.txt"
[ ! -e "$shortcut" ] || fail "the Start-menu entry is still there"
win reg query "$key" /reg:64 >/dev/null 2>&1 && fail "the uninstaller is still registered"

# --- The portable archive ----------------------------------------------------------------------------
echo "-- the archive, from a folder named with a space and an umlaut"
portable="$drive/Spiele für mich"
mkdir -p "$portable"
unzip -q "$zip" -d "$portable"
name=$(basename "$zip" .zip)
WINEQT_QPA_PLATFORM=offscreen run "$portable/$name/kez.exe" --self-test
[ "$run_rc" -eq 0 ] || fail "the archive's self-test exited with $run_rc: $run_out"
grep -qxF "data folder: C:/Spiele für mich/$name" <<<"$run_out" || fail "the archive's data folder: $run_out"
grep -q '^missing:' <<<"$run_out" && fail "the archive's self-test misses files"
[ -f "$portable/$name/set.kez" ] || fail "the archive's self-test wrote no set.kez beside the program"

# --- The build's own tests under Wine ----------------------------------------------------------------
echo "-- the build's tests under Wine"
ctest --test-dir "$build" --output-on-failure -j "${KEZ_JOBS:-2}" || fail "the build's tests under Wine"

finish
