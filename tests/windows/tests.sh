#!/usr/bin/env bash
# The whole CTest suite of the Windows build, each program under Wine.
#   tests/windows/tests.sh [CTEST OPTIONS]
# Prints CTest's summary, then every case skipped under Windows with its reason.
set -euo pipefail
source "$(dirname "$0")/environnement.sh"
cmake -DCMAKE_CROSSCOMPILING_EMULATOR="$RACINE/tests/windows/emulateur.sh" "$CROISE" >/dev/null
cmake --build "$CROISE" -j"$(nproc)" >/dev/null
# Offscreen windows read their fonts only from this folder: the sans-serif
# family alone, the one Linux's font configuration gives, so that texts are
# measured as there.
POLICES=$CROISE/polices-essai
mkdir -p "$POLICES"
cp /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf /usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf "$POLICES"/
export QT_QPA_FONTDIR=$(winpath "$POLICES")
code=0
ctest --test-dir "$CROISE" --output-on-failure -j"$(nproc)" "$@" || code=$?
journal=$CROISE/Testing/Temporary/LastTest.log
if [ -f "$journal" ]; then
  # GoogleTest states the reason on the line before "[  SKIPPED ]", QtTest
  # on its "SKIP" line.
  echo "Cas sautés sous Windows, avec leur raison :"
  awk '/: Skipped$/ { getline raison; attente = raison; next }
       /^\[  SKIPPED \] [^ ]+ \(/ && attente != "" { sub(/ \(.*/, "", $4); print "  " $4 " : " attente; attente = "" }
       /^SKIP   : / { sub(/^SKIP   : /, ""); print "  " $0 }
       /^[a-z_]+ skipped: / { sub(/ skipped: /, " : "); print "  " $0 }' "$journal" | sort -u
fi
exit $code
