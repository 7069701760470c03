#!/usr/bin/env bash
# Every check of the Windows build under Wine, for the CI stage and by hand,
# once the cross build folder is built (scripts/ builds it):
#   CROISE=build-win64/croise tests/windows/lancer.sh [LINUX_BUILD]
# 1. the whole test suite (tests.sh), 2. zintara-cli.exe against the Linux
# zintara-cli byte for byte (comparer_cli.sh), 3. the printed slips' layout
# (impression.sh), 4. the window and its pages under Xvfb (fenetre.sh),
# 5. the reduction engine's speed against Linux's (vitesse.sh).
# The Linux build (default build/) gives the programs compared with.
# Exit code: 0 when the first four pass; each part's figures are printed.
set -uo pipefail
ICI=$(cd "$(dirname "$0")" && pwd)
LINUX=${1:-$(cd "$ICI/../.." && pwd)/build}
echec=0
partie() {
  local nom=$1
  shift
  echo "=== $nom"
  local debut=$SECONDS
  "$@" || { echec=1; echo "ÉCHEC : $nom"; }
  echo "=== $nom : $((SECONDS - debut)) s"
}
partie "Tests sous Wine" "$ICI/tests.sh"
partie "zintara-cli.exe comparé à zintara-cli" "$ICI/comparer_cli.sh" "$LINUX"
partie "Impression comparée" "$ICI/impression.sh" "$LINUX"
partie "Fenêtre sous Xvfb" "$ICI/fenetre.sh" "$LINUX"
partie "Vitesse du moteur" "$ICI/vitesse.sh" "$LINUX" || true
exit $echec
