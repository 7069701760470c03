#!/usr/bin/env bash
# The reduction engine's speed under Wine against the Linux build, in one run:
# bench_reduction of both builds one after the other, each measure's ratio
# Windows / Linux (above 1: slower under Wine).
#   tests/windows/vitesse.sh [LINUX_BUILD]
set -euo pipefail
source "$(dirname "$0")/environnement.sh"
LINUX=$(cd "${1:-$RACINE/build}" && pwd)/bin/bench_reduction
TRAVAIL=$(mktemp -d)
trap 'rm -rf "$TRAVAIL"' EXIT
debut=$(date +%s.%N)
"$LINUX" >"$TRAVAIL/linux.txt"
milieu=$(date +%s.%N)
"$WINE" "$CROISE/bin/bench_reduction.exe" | tr -d '\r' >"$TRAVAIL/windows.txt"
fin=$(date +%s.%N)
# "13 triples, guarantee 12: whole run 0.089 s" and "reference 0.587 s".
mesures() {
  sed -n -e 's/^\(13 triples, guarantee [0-9]*\): whole run \([0-9.]*\) s.*/\1, whole run|\2/p' \
         -e 's/^\([0-9]* triples, guarantee [0-9]*\): fast \([0-9.]*\) s, reference \([0-9.]*\) s.*/\1, fast|\2\n\1, reference|\3/p' \
         -e 's/^13 triples: generation + filter, best of 5: \([0-9.]*\) s/13 triples, generation + filter|\1/p' "$1"
}
join -t'|' <(mesures "$TRAVAIL/linux.txt" | sort) <(mesures "$TRAVAIL/windows.txt" | sort) |
  awk -F'|' '{ printf "%-40s Linux %8.4f s  Wine %8.4f s  rapport %.2f\n", $1, $2, $3, $3 / $2 }'
awk -v a="$debut" -v b="$milieu" -v c="$fin" \
  'BEGIN { printf "%-40s Linux %8.2f s  Wine %8.2f s  rapport %.2f\n", "bench_reduction entier", b - a, c - b, (c - b) / (b - a) }'
