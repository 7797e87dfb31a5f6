#!/usr/bin/env bash
# cmake --install into a fresh prefix: the program folder holds exactly the executable and the
# build's assets, the launcher and the desktop's files are in place, and the installed program
# finds everything from another working folder. Then a file is removed, and the program must
# notice: proof that it reads the installed folder and that the check above can fail.
#
#   install_test.sh <build-folder> <program-files-list> <version> <app-id> <icon-size>...
set -uo pipefail
build=$1 expected=$2 version=$3 app_id=$4
shift 4
icon_sizes=("$@")
source "$(dirname "$0")/common.sh"
skip_unless_present file

work=$(mktemp -d "${TMPDIR:-/tmp}/kez-install-test.XXXXXX")
trap 'rm -rf "$work"' EXIT
prefix=$work/prefix

if ! "${KEZ_CMAKE:-cmake}" --install "$build" --prefix "$prefix" >"$work/install.log" 2>&1; then
  cat "$work/install.log" >&2
  fail "cmake --install failed"
  finish
fi

program_dir=$prefix/opt/kez-cards
check_folder_contents "$program_dir" "$expected"
[ -e "$prefix/lib/kez-cards" ] && fail "a prefix other than /usr must not get lib/kez-cards"
[ -x "$program_dir/kez" ] || fail "$program_dir/kez is not executable"

launcher=$prefix/bin/kez
if [ ! -L "$launcher" ]; then
  fail "$launcher is not a symbolic link"
else
  target=$(readlink "$launcher")
  [[ $target == /* ]] && fail "$launcher points to the absolute path $target"
  [ "$(readlink -f "$launcher")" = "$(readlink -f "$program_dir/kez")" ] ||
    fail "$launcher resolves to $(readlink -f "$launcher"), not the program"
fi

for file in "share/applications/$app_id.desktop" "share/metainfo/$app_id.metainfo.xml" \
            share/man/man6/kez.6 share/doc/kez-cards/copyright share/doc/kez-cards/changelog.gz; do
  [ -s "$prefix/$file" ] || fail "$file is missing or empty"
done
grep -qF "Kez Cards! $version" "$prefix/share/man/man6/kez.6" ||
  fail "the manual page does not carry version $version"
grep -qF "<release version=\"$version\"" "$prefix/share/metainfo/$app_id.metainfo.xml" ||
  fail "the metadata's release is not $version"
for size in "${icon_sizes[@]}"; do
  icon=$prefix/share/icons/hicolor/${size}x${size}/apps/$app_id.png
  kind=$(file -b "$icon" 2>&1)
  [[ $kind == "PNG image data, $size x $size, "* ]] || fail "$icon: $kind"
done

version_output=$(cd "$work" && QT_QPA_PLATFORM=offscreen timeout 60 "$launcher" --version 2>&1)
[ "$version_output" = "Kez Cards! $version" ] ||
  fail "kez --version printed '$version_output', expected 'Kez Cards! $version'"

check_self_test "$launcher" "$(readlink -f "$program_dir")"

rm "$program_dir/kez_manual.chm" "$program_dir/no.cur"
run_self_test "$launcher"
[ "$self_test_rc" -eq 1 ] || fail "with two files removed, --self-test exited with $self_test_rc, not 1"
for file in kez_manual.chm no.cur; do
  # The contract leaves open whether the name comes with its folder.
  grep -qE "^missing: (.*/)?${file//./\\.}\$" <<<"$self_test_output" ||
    fail "--self-test does not report $file missing"
done

finish
