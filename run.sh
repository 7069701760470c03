#!/usr/bin/env bash
# Installs what is missing, builds, and starts Zintara.
set -euo pipefail
cd "$(dirname "$0")"
scripts/setup.sh
BIN=${BUILD_DIR:-build}/bin
if [ -x "$BIN/zintara" ]; then
  exec "$BIN/zintara" "$@"
else
  exec "$BIN/zintara-cli" --help
fi
