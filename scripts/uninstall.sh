#!/usr/bin/env bash
# Removes what `make install` put under $DESTDIR$PREFIX, and nothing else.
set -euo pipefail
PREFIX=${PREFIX:-/usr/local}
if [ -z "$PREFIX" ] || [ "$PREFIX" = "/" ]; then
  echo "uninstall: refusing PREFIX \"$PREFIX\"" >&2
  exit 2
fi
ROOT="${DESTDIR:-}$PREFIX"
removed=0
for f in "$ROOT/bin/inkstrike" "$ROOT/share/applications/inkstrike.desktop" \
         "$ROOT/share/icons/hicolor/scalable/apps/inkstrike.svg"; do
  if [ -e "$f" ]; then rm -f -- "$f"; removed=$((removed + 1)); fi
done
if [ -d "$ROOT/share/inkstrike" ]; then rm -rf -- "$ROOT/share/inkstrike"; removed=$((removed + 1)); fi
if command -v update-desktop-database >/dev/null 2>&1 && [ -d "$ROOT/share/applications" ]; then
  update-desktop-database -q "$ROOT/share/applications" 2>/dev/null || true
fi
echo "uninstall: removed $removed item(s) from $ROOT"
