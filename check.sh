#!/usr/bin/env bash
# Installs what is missing, builds, and runs the whole test suite.
set -euo pipefail
cd "$(dirname "$0")"
case "${1:-}" in
  -h|--help)
    cat <<'AIDE'
./check.sh [OPTIONS DE CTEST]
    Installe ce qui manque, construit, puis lance toute la suite de tests
    (par exemple ./check.sh -R fuzz_ pour ne rejouer que les corpus).
./check.sh --fuzz SECONDES [LECTEUR...]
    Construit les harnais de fuzzing avec clang, libFuzzer, ASan et UBSan
    (dossier build-sanitizers) et lance chacun SECONDES secondes, l'un après
    l'autre. Lecteurs : pro cdt grilles res ini http equipes cab registre (tous par
    défaut). Pour fuzzer plus longtemps, donner plus de secondes :
    ./check.sh --fuzz 3600 pro
    Une entrée qui fait échouer un harnais est écrite dans
    build-sanitizers/trouvailles/. Pour la garder dans le corpus rejoué par
    la suite de tests : la réduire (build-sanitizers/bin/fuzz_LECTEUR
    -minimize_crash=1 -runs=10000 FICHIER), la copier sous un nom qui dit ce
    qu'elle montre dans tests/fuzz/corpus/LECTEUR/, corriger le lecteur, puis
    ./check.sh -R fuzz_LECTEUR.
AIDE
    exit 0 ;;
  --fuzz)
    shift
    exec tests/fuzz/lancer.sh "$@" ;;
esac
scripts/setup.sh
export QT_QPA_PLATFORM=offscreen
if [ -z "${XDG_RUNTIME_DIR:-}" ]; then
  # A private runtime folder for the windows' tests, gone when the run ends.
  XDG_RUNTIME_DIR=$(mktemp -d)
  trap 'rm -rf "$XDG_RUNTIME_DIR"' EXIT
fi
export XDG_RUNTIME_DIR
chmod 700 "$XDG_RUNTIME_DIR"
ctest --test-dir "${BUILD_DIR:-build}" --output-on-failure -j"$(nproc)" "$@"
