#!/usr/bin/env bash
# The sanitizer pass of CI. In their own folder (build-sanitizers), clang
# builds the libraries without windows, their tests and the fuzz harnesses
# with AddressSanitizer and UndefinedBehaviorSanitizer (libmspack too, from
# Debian's source, cached: tests/fuzz/mspack_instrumente.sh); the engine, format,
# system, settings and net tests and the corpus replays run under the
# sanitizers, then each harness fuzzes FUZZ_SECONDES seconds (30 by default).
set -euo pipefail
cd "$(dirname "$0")/.."
export SANITIZER_BUILD_DIR=${SANITIZER_BUILD_DIR:-build-sanitizers}
export QT_QPA_PLATFORM=offscreen
if [ -z "${XDG_RUNTIME_DIR:-}" ]; then
  # A private runtime folder for the windows' tests, gone when the run ends.
  XDG_RUNTIME_DIR=$(mktemp -d)
  trap 'rm -rf "$XDG_RUNTIME_DIR"' EXIT
fi
export XDG_RUNTIME_DIR
chmod 700 "$XDG_RUNTIME_DIR"

TESTS=(test_pronostics test_generation_filtre test_reduction test_pipeline test_verification
       test_chances test_orientation test_optimisation test_meilleures_chances test_decompte
       test_formats test_gains test_systemes test_tzuinifiles test_fichierutilisateur
       test_fichiersysteme test_dossierdonnees test_fichierreglages
       test_net_protocole test_net_client test_net_document)

debut=$SECONDS
tests/fuzz/lancer.sh --configurer
cmake --build "$SANITIZER_BUILD_DIR" -j"$(nproc)" --target "${TESTS[@]}" fuzz_harnais
echo "Construction sous sanitizers : $((SECONDS - debut)) s"

filtre="^($(IFS='|'; echo "${TESTS[*]}")|fuzz_.*)\$"
ctest --test-dir "$SANITIZER_BUILD_DIR" --output-on-failure -j"$(nproc)" -R "$filtre"
echo "Tests sous sanitizers : $((SECONDS - debut)) s depuis le début"

tests/fuzz/lancer.sh "${FUZZ_SECONDES:-30}"
echo "Passe sanitizers complète : $((SECONDS - debut)) s"
