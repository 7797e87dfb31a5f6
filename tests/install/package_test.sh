#!/usr/bin/env bash
# The Debian package: cpack builds it into the test's own folder, lintian finds no error in
# it, its control fields and contents are as meant, and the program extracted from it finds
# its pictures, cursors and manual.
#
#   package_test.sh <build-folder> <program-files-list> <version> <app-id>
set -uo pipefail
build=$1 expected=$2 version=$3 app_id=$4
source "$(dirname "$0")/common.sh"
skip_unless_present "${KEZ_CPACK:-cpack}" dpkg-deb dpkg-shlibdeps lintian desktop-file-validate appstreamcli file

work=$(mktemp -d "${TMPDIR:-/tmp}/kez-package-test.XXXXXX")
trap 'rm -rf "$work"' EXIT

if ! "${KEZ_CPACK:-cpack}" -G DEB --config "$build/CPackConfig.cmake" -B "$work/out" >"$work/cpack.log" 2>&1; then
  cat "$work/cpack.log" >&2
  fail "cpack failed"
  finish
fi
debs=("$work"/out/kez-cards_*.deb)
if [ ${#debs[@]} -ne 1 ] || [ ! -f "${debs[0]}" ]; then
  fail "cpack made no single kez-cards_*.deb: ${debs[*]}"
  finish
fi
deb=${debs[0]}
echo "package: $(basename "$deb")"

field() { dpkg-deb -f "$deb" "$1"; }
[ "$(field Package)" = kez-cards ] || fail "Package: $(field Package)"
[ "$(field Version)" = "$version" ] || fail "Version: $(field Version), expected $version"
[ "$(field Section)" = games ] || fail "Section: $(field Section)"
depends=$(field Depends)
echo "Depends: $depends"
# The plugins Qt loads at run time, and libraries only dpkg-shlibdeps can have found.
for package in qt6-qpa-plugins libqt6gui6 libqt6widgets6 libchm1 libc6; do
  [[ ", $depends," == *", $package"[\ ,]* ]] || fail "Depends lacks $package"
done

# lintian's own exit code is not trusted alone: any error line fails the test.
lintian_rc=0
lintian --fail-on error "$deb" >"$work/lintian.log" 2>&1 || lintian_rc=$?
echo "lintian (exit $lintian_rc):"
cat "$work/lintian.log"
grep -q '^E: ' "$work/lintian.log" && fail "lintian reports errors"
[ "$lintian_rc" -eq 0 ] || fail "lintian exited with $lintian_rc"

root=$work/root
dpkg-deb -x "$deb" "$root"
program_dir=$root/usr/lib/kez-cards
[ -e "$root/opt" ] && fail "the package installs into /opt"
check_folder_contents "$program_dir" "$expected"
[ -e "$root/usr/bin" ] && fail "the package has /usr/bin: a game's command belongs in /usr/games"
[ "$(readlink "$root/usr/games/kez")" = ../lib/kez-cards/kez ] ||
  fail "/usr/games/kez points to '$(readlink "$root/usr/games/kez")', not ../lib/kez-cards/kez"
kind=$(file -b "$program_dir/kez")
[[ $kind == *", stripped"* ]] || fail "the executable is not stripped: $kind"
for file in "usr/share/man/man6/kez.6.gz" usr/share/doc/kez-cards/changelog.gz; do
  gzip -t "$root/$file" 2>/dev/null || fail "$file is missing or not gzip"
done
grep -q '^License: proprietary$' "$root/usr/share/doc/kez-cards/copyright" ||
  fail "the copyright file states no licence"

desktop-file-validate "$root/usr/share/applications/$app_id.desktop" || fail "desktop-file-validate failed"
appstreamcli validate --no-net "$root/usr/share/metainfo/$app_id.metainfo.xml" || fail "appstreamcli validate failed"

check_self_test "$root/usr/games/kez" "$(readlink -f "$program_dir")"

finish
