#!/usr/bin/env bash
# The built program from the outside: its command line, answered without a display, and where
# it keeps its data files. A copy of the program folder is made read-only and the program run
# as an ordinary user, as on an installed system; the super-user would write anyway.
#
#   program_test.sh <build folder holding kez and its files>
set -euo pipefail
build=$(cd "$1" && pwd)
work=$(mktemp -d)
trap 'chmod -R u+w "$work" 2>/dev/null; rm -rf "$work"' EXIT
chmod 755 "$work"
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

# --- The command line, with no display at all ---------------------------------------------
bare() { env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$build/kez" "$@"; }
out=$(bare --version) || fail "--version exit code $?"
[ "$out" = "Kez Cards! 1.0.7" ] || fail "--version printed '$out'"
out=$(bare --help) || fail "--help exit code $?"
grep -q -- "--seed <n>" <<<"$out" || fail "--help does not tell --seed: $out"
grep -q "otherwise in:" <<<"$out" || fail "--help does not tell where the data files go: $out"
set +e
err=$(bare --bogus 2>&1 >/dev/null); rc=$?
set -e
[ "$rc" -eq 2 ] || fail "--bogus exit code $rc, not 2"
grep -q "Unknown option 'bogus'" <<<"$err" || fail "--bogus said '$err'"

# --- Where the data files go ----------------------------------------------------------------
# A copy of the program folder: the executable with its pictures, cursors and manual.
copyProgram() {
  mkdir -p "$1"
  cp "$build/kez" "$build"/*.jpg "$build"/*.png "$build"/*.cur "$build/kez_manual.chm" "$1/"
}
mkdir -p "$work/elsewhere" "$work/home"
runSelfTest() {  # program folder, data home; then the command to run as
  local program=$1 dataHome=$2
  shift 2
  (cd "$work/elsewhere" && "$@" env QT_QPA_PLATFORM=offscreen HOME="$work/home" XDG_DATA_HOME="$dataHome" \
      XDG_RUNTIME_DIR= XDG_CONFIG_HOME="$work/home/.config" XDG_CACHE_HOME="$work/home/.cache" \
      "$program/kez" --self-test 2>"$work/stderr")
}

# A program folder that can be written keeps the files beside the program, as a copy carried
# on a stick does; the user's folder is not made.
copyProgram "$work/portable"
out=$(runSelfTest "$work/portable" "$work/data-portable") || fail "self-test in a writable folder: $out $(cat "$work/stderr")"
grep -qx "data folder: $work/portable" <<<"$out" || fail "writable folder: $out"
[ -f "$work/portable/set.kez" ] || fail "writable folder: no set.kez beside the program"
[ ! -e "$work/data-portable/kez-cards" ] || fail "writable folder: the user's folder was made"

# A read-only program folder, run by an ordinary user: the files go to the user's folder,
# which is made on first use.
copyProgram "$work/installed"
chmod -R a-w "$work/installed"
runAs=()
if [ "$(id -u)" -eq 0 ]; then
  chown -R 65534:65534 "$work/home" "$work/elsewhere"
  mkdir -p "$work/data" && chown 65534:65534 "$work/data"
  runAs=(setpriv --reuid=65534 --regid=65534 --clear-groups)
else
  mkdir -p "$work/data"
fi
out=$(runSelfTest "$work/installed" "$work/data" "${runAs[@]}") || fail "self-test, read-only folder: $out $(cat "$work/stderr")"
grep -qx "data folder: $work/data/kez-cards" <<<"$out" || fail "read-only folder: $out"
grep -q "^missing:" <<<"$out" && fail "read-only folder: files not found: $out"
[ -f "$work/data/kez-cards/set.kez" ] || fail "read-only folder: no set.kez in the user's folder"
[ "$(stat -c %s "$work/data/kez-cards/set.kez" 2>/dev/null)" = 128 ] || fail "read-only folder: set.kez is not one record"
ls "$work/installed" | grep -qE '\.(kez|up|tmp)$' && fail "read-only folder: a data file appeared beside the program"

[ "$failures" -eq 0 ] || exit 1
echo "program test passed"
