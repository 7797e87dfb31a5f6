#!/usr/bin/env bash
# Adds a deb-src entry naming the same archive and suites as the machine's Debian entry, so
# that apt-get source can fetch Debian's source packages. Does nothing when one is there.
set -euo pipefail
sudo=""; [ "$(id -u)" -ne 0 ] && sudo=sudo
shopt -s nullglob
if grep -qsE '^\s*(deb-src|Types:.*deb-src)' /etc/apt/sources.list /etc/apt/sources.list.d/*.list \
     /etc/apt/sources.list.d/*.sources; then
  exit 0
fi
entry=""
if [ -f /etc/apt/sources.list.d/debian.sources ]; then
  # The first deb822 stanza whose archive is Debian's main one, with its type changed.
  entry=$(awk -v RS= '/URIs:[^\n]*\/debian(\n|$|[ \t])/ && !/security/ { print; exit }' \
            /etc/apt/sources.list.d/debian.sources | sed 's/^Types:.*/Types: deb-src/')
  [ -n "$entry" ] && echo "$entry" | $sudo tee /etc/apt/sources.list.d/kez-deb-src.sources >/dev/null
fi
if [ -z "$entry" ] && [ -f /etc/apt/sources.list ]; then
  grep -E '^\s*deb\s' /etc/apt/sources.list | grep -v security | sed 's/^\s*deb\s/deb-src /' \
    | $sudo tee /etc/apt/sources.list.d/kez-deb-src.list >/dev/null
fi
