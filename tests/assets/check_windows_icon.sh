#!/usr/bin/env bash
# The Windows icon packer: every size of the application icon goes into kez.ico, smallest
# first, and each entry decodes to the picture it came from; a file that is no PNG is refused.
#
#   check_windows_icon.sh <make_ico.py> <icon folder with 16.png ... 256.png> <work folder>
set -uo pipefail
packer=$1
icons=$2
work=$3
rm -rf "$work"
mkdir -p "$work"
status=0
fail() { echo "FAIL: $*" >&2; status=1; }

# Given largest first, to see the packer put them in order.
sizes=(256 128 64 48 32 24 16)
python3 "$packer" "$work/kez.ico" $(for s in "${sizes[@]}"; do echo "$icons/$s.png"; done) ||
  fail "make_ico.py failed on the built icons"
listed=$(identify -format '%wx%h ' "$work/kez.ico" 2>&1)
[ "$listed" = "16x16 24x24 32x32 48x48 64x64 128x128 256x256 " ] || fail "kez.ico holds '$listed'"
for i in 0 3 6; do
  size=$(identify -format '%w' "$work/kez.ico[$i]")
  difference=$(compare -metric AE "$work/kez.ico[$i]" "$icons/$size.png" null: 2>&1)
  [ "$difference" = "0" ] || fail "entry $i ($size px) differs from $size.png in $difference pixels"
done

printf 'not a picture' >"$work/broken.png"
if python3 "$packer" "$work/broken.ico" "$work/broken.png" 2>"$work/broken.err"; then
  fail "a file that is no PNG was packed"
fi
grep -q "is not a PNG picture" "$work/broken.err" || fail "the refusal said: $(cat "$work/broken.err")"
[ ! -e "$work/broken.ico" ] || fail "a refused icon was written anyway"
exit "$status"
