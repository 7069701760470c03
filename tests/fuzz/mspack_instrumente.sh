#!/usr/bin/env bash
# tests/fuzz/mspack_instrumente.sh CC
# Prints the prefix of a static libmspack built from Debian's source package
# of the installed version with CC, AddressSanitizer, UndefinedBehaviorSanitizer
# and the fuzzer's coverage, so that the harnesses and the sanitizers see
# inside the archive decoder as well as in the program. Built once per version
# and set of flags, in ${XDG_CACHE_HOME:-~/.cache}/zintara/fuzz/; later runs
# only print the prefix. The source comes through a private apt setup (its own
# sources list, lists and cache under that folder): the system's apt
# configuration, lists and caches are not touched. Messages go to stderr.
set -euo pipefail

cc=${1:?"usage : tests/fuzz/mspack_instrumente.sh CC"}
version=$(dpkg-query -W -f='${source:Version}' libmspack-dev 2>/dev/null || true)
if [ -z "$version" ]; then
  echo "libmspack-dev n'est pas installé : lancer scripts/setup.sh" >&2
  exit 1
fi
# The harnesses' own flags (cmake/ZintaraOptions.cmake), but with the
# undefined-behaviour checks recoverable: a report inside the library that
# the program cannot avoid is then suppressed by name (mspack_ubsan.supp)
# instead of stopping every run; any other still stops it (halt_on_error).
drapeaux="-O1 -g -fno-omit-frame-pointer -fsanitize=address,undefined -fsanitize-recover=undefined -fsanitize=fuzzer-no-link"
cle=$(printf '%s\n%s\n%s\n' "$version" "$("$cc" --version | head -1)" "$drapeaux" | sha256sum | cut -c1-12)
racine=${XDG_CACHE_HOME:-$HOME/.cache}/zintara/fuzz
prefixe=$racine/libmspack-$version-$cle
if [ -f "$prefixe/.complete" ]; then
  echo "$prefixe"
  exit 0
fi

echo "libmspack $version instrumentée : construction dans $prefixe" >&2
mkdir -p "$racine"
# One build at a time per cache; a second run waits for the first.
exec 9>"$racine/.verrou"
flock 9
if [ -f "$prefixe/.complete" ]; then
  echo "$prefixe"
  exit 0
fi

apt=$racine/apt
mkdir -p "$apt/lists/partial" "$apt/cache/archives/partial"
# The system's mirror and release, for source packages only.
miroir=$(sed -n 's/^URIs: *\([^ ]*\).*/\1/p' /etc/apt/sources.list.d/debian.sources 2>/dev/null | head -1)
miroir=${miroir:-http://deb.debian.org/debian}
. /etc/os-release
echo "deb-src [signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] $miroir $VERSION_CODENAME main" \
  >"$apt/sources.list"
options=(-o Dir::Etc::SourceList="$apt/sources.list" -o Dir::Etc::SourceParts=-
         -o Dir::State::Lists="$apt/lists" -o Dir::Cache="$apt/cache"
         -o Dir::Cache::pkgcache= -o Dir::Cache::srcpkgcache=)

travail=$(mktemp -d "$racine/travail.XXXXXX")
trap 'rm -rf "$travail"' EXIT
cd "$travail"
# The lists already fetched serve while they still offer this version.
if ! apt-get "${options[@]}" source --download-only "libmspack=$version" >journal 2>&1; then
  apt-get "${options[@]}" update >>journal 2>&1 || { cat journal >&2; exit 1; }
  apt-get "${options[@]}" source --download-only "libmspack=$version" >>journal 2>&1 \
    || { cat journal >&2; exit 1; }
fi
# The source stays beside the library: sanitizer reports point into it.
rm -rf "$prefixe"
mkdir -p "$prefixe"
dpkg-source -x ./libmspack_*.dsc "$prefixe/source" >>journal 2>&1 || { cat journal >&2; exit 1; }

cd "$prefixe/source"
CC=$cc CFLAGS="$drapeaux" LDFLAGS="-fsanitize=address,undefined" \
  ./configure --prefix="$prefixe" --disable-shared --enable-static >>"$travail/journal" 2>&1 \
  || { cat "$travail/journal" >&2; exit 1; }
make -j"$(nproc)" >>"$travail/journal" 2>&1 || { cat "$travail/journal" >&2; exit 1; }
make install >>"$travail/journal" 2>&1 || { cat "$travail/journal" >&2; exit 1; }
rm -f "$prefixe"/*.orig.tar.*
touch "$prefixe/.complete"
echo "$prefixe"
