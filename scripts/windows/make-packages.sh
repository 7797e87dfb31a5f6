#!/usr/bin/env bash
# Makes the installer (NSIS) and the portable archive (zip) from a laid-out program folder.
#
#   make-packages.sh <program folder> <version> <output folder>
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
folder=$(cd "$1" && pwd)
version=$2
out=$(cd "$3" && pwd)
name=$(basename "$folder")
[ -f "$folder/kez.exe" ] || { echo "make-packages.sh: no kez.exe in $folder" >&2; exit 1; }

# Debian's MinGW runtime DLLs come with their symbols (libstdc++ alone is 24 MB of them); a
# player needs none.
find "$folder" -name '*.dll' -exec x86_64-w64-mingw32-strip --strip-unneeded {} +

# The files to install and to remove again, one line each; folders removed deepest first, and
# only when empty.
lists=$out/installer-lists
rm -rf "$lists"
mkdir -p "$lists"
(
  cd "$folder"
  find . -type d | sort | while read -r dir; do
    rel=${dir#./}
    files=$(find "$dir" -maxdepth 1 -type f | sort)
    [ -n "$files" ] || continue
    win=${rel//\//\\}
    [ "$rel" = "." ] && echo "SetOutPath \"\$INSTDIR\"" || echo "SetOutPath \"\$INSTDIR\\$win\""
    while read -r file; do echo "File \"$folder/${file#./}\""; done <<<"$files"
  done
) >"$lists/install.nsh"
(
  cd "$folder"
  find . -type f | sort | while read -r file; do
    rel=${file#./}
    echo "Delete \"\$INSTDIR\\${rel//\//\\}\""
  done
  find . -mindepth 1 -type d | sort -r | while read -r dir; do
    rel=${dir#./}
    echo "RMDir \"\$INSTDIR\\${rel//\//\\}\""
  done
) >"$lists/uninstall.nsh"

size_kb=$(du -sk "$folder" | cut -f1)
setup=$out/kez-cards-$version-setup.exe
rm -f "$setup"
makensis -V2 -DVERSION="$version" -DSTAGE="$folder" -DLISTS="$lists" -DICON="$out/windows/kez.ico" \
  -DSIZE_KB="$size_kb" -DOUTFILE="$setup" "$root/packaging/windows/installer.nsi"

# The archive unpacks into a folder of its own name, which runs from wherever it is put.
zip=$out/$name.zip
rm -f "$zip"
(cd "$(dirname "$folder")" && zip -q -9 -r "$zip" "$name")
