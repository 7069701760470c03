#!/usr/bin/env bash
# tests/fuzz/lancer.sh [--configurer] SECONDES [LECTEUR...]
# Builds the fuzz harnesses with clang, libFuzzer, AddressSanitizer and
# UndefinedBehaviorSanitizer in their own folder (SANITIZER_BUILD_DIR,
# default build-sanitizers), against a libmspack built the same way
# (mspack_instrumente.sh, cached), and runs each reader's harness SECONDES seconds,
# one after the other. New inputs go to <folder>/corpus-travail/<lecteur>;
# an input that makes a harness fail is written to <folder>/trouvailles/.
# --configurer only configures the folder (for .ci/sanitizers.sh).
set -euo pipefail
cd "$(dirname "$0")/../.."

TOUS=(pro cdt grilles res ini http equipes cab registre)
DOSSIER=${SANITIZER_BUILD_DIR:-build-sanitizers}

configurer() {
  local cc cxx lanceur=()
  cc=$(command -v clang-14 || command -v clang || true)
  cxx=$(command -v clang++-14 || command -v clang++ || true)
  if [ -z "$cxx" ]; then
    echo "clang est introuvable : lancer scripts/setup.sh (paquets clang-14 et libclang-rt-14-dev)" >&2
    exit 1
  fi
  command -v ccache >/dev/null && lanceur=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
  local mspack
  mspack=$(tests/fuzz/mspack_instrumente.sh "$cc")
  CC=$cc CXX=$cxx cmake -S . -B "$DOSSIER" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DZINTARA_SANITIZE=ON -DZINTARA_FUZZ=ON -DZINTARA_MSPACK_PREFIXE="$mspack" "${lanceur[@]}" >/dev/null
}

if [ "${1:-}" = --configurer ]; then
  configurer
  exit 0
fi
duree=${1:?"usage : tests/fuzz/lancer.sh SECONDES [LECTEUR...]"}
shift
lecteurs=("$@")
choisis=${#lecteurs[@]}
((choisis)) || lecteurs=("${TOUS[@]}")

configurer
cmake --build "$DOSSIER" -j"$(nproc)" --target fuzz_harnais

mkdir -p "$DOSSIER/trouvailles"
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1:suppressions=$PWD/tests/fuzz/mspack_ubsan.supp}
echec=0
bilan=()
for l in "${lecteurs[@]}"; do
  if [ ! -x "$DOSSIER/bin/fuzz_$l" ]; then
    # A reader whose code is not in this tree yet has no harness.
    bilan+=("$l : pas de harnais dans cette construction")
    ((choisis)) && echec=1
    continue
  fi
  travail="$DOSSIER/corpus-travail/$l"
  mkdir -p "$travail"
  journal="$DOSSIER/fuzz_$l.log"
  echo "== $l : $duree s"
  if "$DOSSIER/bin/fuzz_$l" -max_total_time="$duree" -timeout=10 -print_final_stats=1 \
       -artifact_prefix="$DOSSIER/trouvailles/$l-" "$travail" "tests/fuzz/corpus/$l" >"$journal" 2>&1; then
    resultat="aucune trouvaille"
  else
    resultat="ÉCHEC, voir $journal et $DOSSIER/trouvailles/"
    echec=1
    tail -40 "$journal" >&2
  fi
  executions=$(sed -n 's/^stat::number_of_executed_units: *//p' "$journal" | tail -1)
  bilan+=("$l : $duree s, ${executions:-?} exécutions, $resultat")
done
printf '%s\n' "${bilan[@]}"
exit $echec
