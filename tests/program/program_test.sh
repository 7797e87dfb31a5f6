#!/usr/bin/env bash
# The built program from the outside: its command line, answered without a display, and where
# it keeps its data files. A copy of the program folder is made read-only and the program run
# as an ordinary user, as on an installed system; the super-user would write anyway.
#
#   program_test.sh <build folder holding kez and its files>
set -uo pipefail
build=$(cd "$1" && pwd)
source "$(dirname "$0")/../install/common.sh"
work=$(mktemp -d)
trap 'chmod -R u+w "$work" 2>/dev/null; rm -rf "$work"' EXIT
chmod 755 "$work"

# --- The command line, with no display at all ---------------------------------------------
# The system's language is English unless a check says otherwise: with no --language the
# game speaks the system's language.
bareIn() {
  local locale=$1
  shift
  env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM -u LANGUAGE LC_ALL="$locale" "$build/kez" "$@"
}
bare() { bareIn C.UTF-8 "$@"; }
out=$(bare --version) || fail "--version exit code $?"
[ "$out" = "Kez Cards! 1.0.7" ] || fail "--version printed '$out'"
out=$(bare --help) || fail "--help exit code $?"
grep -q -- "--seed <n>" <<<"$out" || fail "--help does not tell --seed: $out"
grep -q "otherwise in:" <<<"$out" || fail "--help does not tell where the data files go: $out"
rc=0
err=$(bare --bogus 2>&1 >/dev/null) || rc=$?
[ "$rc" -eq 2 ] || fail "--bogus exit code $rc, not 2"
grep -q "Unknown option 'bogus'" <<<"$err" || fail "--bogus said '$err'"

# --- The language -----------------------------------------------------------------------------
# Asked for, German reaches the help, Qt's own parts of it too; a language the game does not
# ship is a mistake like any other. Without the option a German system gets German.
# Each row: the system's locale | the options | the exit code | what the output must hold
# (stdout, or stderr for a mistake): "German help", "English help", "=" and the whole output,
# or a text it contains.
while IFS='|' read -r locale options want expect; do
  rc=0
  if [ "$want" -eq 0 ]; then
    out=$(bareIn "$locale" $options 2>/dev/null) || rc=$?
  else
    out=$(bareIn "$locale" $options 2>&1 >/dev/null) || rc=$?
  fi
  [ "$rc" -eq "$want" ] || fail "$options on $locale: exit code $rc, not $want"
  case $expect in
    "German help")
      grep -q "^Aufruf: .*kez \[Optionen\]" <<<"$out" && grep -q "^Dateien:" <<<"$out" &&
        grep -q "Zeigt diese Hilfe an." <<<"$out" || fail "$options on $locale is not German: $out" ;;
    "English help") grep -q "^Files:" <<<"$out" || fail "$options on $locale is not English: $out" ;;
    =*) [ "$out" = "${expect#=}" ] || fail "$options on $locale printed '$out'" ;;
    *) grep -qF "$expect" <<<"$out" || fail "$options on $locale said '$out'" ;;
  esac
done <<'CASES'
C.UTF-8|--language de --help|0|German help
C.UTF-8|--language=de --version|0|=Kez Cards! 1.0.7
C.UTF-8|--language xx|2|no language 'xx'
C.UTF-8|--language de --bogus|2|Unbekannte Option 'bogus'
de_AT.UTF-8|--help|0|German help
de_DE.UTF-8|--language en --help|0|English help
fr_FR.UTF-8|--help|0|English help
CASES

# --- Where the data files go ----------------------------------------------------------------
# A copy of the program folder: the executable with its pictures, cursors, manual and sounds.
copyProgram() {
  mkdir -p "$1"
  cp "$build/kez" "$build"/*.jpg "$build"/*.png "$build"/*.cur "$build"/*.qm "$build"/*.wav "$build/kez_manual.chm" "$1/"
}

# A program folder that can be written keeps the files beside the program, as a copy carried
# on a stick does; the user's folder is not made.
copyProgram "$work/portable"
data_home=$work/data-portable
run_self_test "$work/portable/kez" >/dev/null
[ "$self_test_rc" -eq 0 ] || fail "self-test in a writable folder: $self_test_output"
grep -qx "data folder: $work/portable" <<<"$self_test_output" || fail "writable folder: $self_test_output"
[ -f "$work/portable/set.kez" ] || fail "writable folder: no set.kez beside the program"
[ ! -e "$data_home/kez-cards" ] || fail "writable folder: the user's folder was made"

# A read-only program folder, run by an ordinary user: the files go to the user's folder,
# which is made on first use.
copyProgram "$work/installed"
chmod -R a-w "$work/installed"
data_home=$work/data
mkdir -p "$data_home" "$work/home"
runAs=()
if [ "$(id -u)" -eq 0 ]; then
  chown 65534:65534 "$data_home" "$work/home"
  runAs=(setpriv --reuid=65534 --regid=65534 --clear-groups)
fi
run_self_test "$work/installed/kez" "${runAs[@]}" >/dev/null
[ "$self_test_rc" -eq 0 ] || fail "self-test, read-only folder: $self_test_output"
grep -qx "data folder: $data_home/kez-cards" <<<"$self_test_output" || fail "read-only folder: $self_test_output"
[ "$(stat -c %s "$data_home/kez-cards/set.kez" 2>/dev/null)" = 128 ] ||
  fail "read-only folder: no 128-byte set.kez in the user's folder"
ls "$work/installed" | grep -qE '\.(kez|up|tmp)$' && fail "read-only folder: a data file appeared beside the program"

# --- Demo games through the real window -----------------------------------------------------
# Whole games at full speed in the portable copy: the engine's invariants and a level footprint
# after every game, and nothing of the person's new-game choices stored.
printf 'NGSet kept' | dd of="$work/portable/NGSet.kez" bs=128 conv=sync status=none
before=$(md5sum <"$work/portable/NGSet.kez")
demo_rc=0
demo_out=$(cd "$work/cwd" && env QT_QPA_PLATFORM=offscreen HOME="$work/home" XDG_DATA_HOME="$work/data-portable" \
  timeout 300 "$work/portable/kez" --demo 20 --seed 7 2>/dev/null) || demo_rc=$?
[ "$demo_rc" -eq 0 ] || fail "--demo 20 exit code $demo_rc: $demo_out"
last=$(tail -n 1 <<<"$demo_out")
grep -qE '^20 games, 0 invariant violations, [0-9]+\.[0-9] s, resident memory [0-9]+\.[0-9] MB after game 1, [0-9]+\.[0-9] MB after game 20$' <<<"$last" ||
  fail "--demo 20 ended with '$last'"
grep -qE '^live objects after every game: ([0-9]+) to \1 ' <<<"$demo_out" || fail "--demo 20: objects not level: $demo_out"
grep -qE '^timers running between games: at most 0$' <<<"$demo_out" || fail "--demo 20: a timer ran between games: $demo_out"
[ "$(md5sum <"$work/portable/NGSet.kez")" = "$before" ] || fail "--demo 20 wrote the new-game record"

finish
