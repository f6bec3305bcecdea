#!/usr/bin/env bash
# Installs the Debian packages the build needs, as root or through sudo; does nothing when all
# are present, and says in one line what to install when it can do neither.
set -euo pipefail
# Packages named as arguments are wanted too (scripts/fuzz.sh asks for clang). The main dialog's
# screenshot test measures its captions in DejaVu Sans, the font Qt draws them in here. The notes
# are set in Liberation Sans, loaded from the files of fonts-liberation2 (docs/notes.md). The tests
# run a second time under a French locale, which `locales` builds. The threaded OpenBLAS lets the
# factorisation of a large stiffness matrix use the free cores. Qt's own texts (the buttons of
# message boxes) come in French from the distribution's translations of Qt.
packages=(build-essential cmake ninja-build pkg-config libpugixml-dev libgtest-dev libgmock-dev
          libbenchmark-dev qt6-base-dev libeigen3-dev libspectra-dev libsuitesparse-dev libopenblas0-pthread qt6-translations-l10n libpng-dev libgif-dev poppler-utils unzip
          fonts-dejavu-core fonts-liberation2 locales "$@")
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
french_missing() { ! locale -a 2>/dev/null | grep -qix 'fr_FR.utf8'; }
[ ${#missing[@]} -eq 0 ] && ! french_missing && exit 0
sudo=""
if [ "$(id -u)" -ne 0 ]; then
  if ! command -v sudo >/dev/null 2>&1; then
    echo "Missing Debian packages or the fr_FR.UTF-8 locale; as root, run: apt-get install ${missing[*]} locales && localedef -i fr_FR -f UTF-8 fr_FR.UTF-8" >&2
    exit 1
  fi
  sudo="sudo"
fi
export DEBIAN_FRONTEND=noninteractive
if [ ${#missing[@]} -gt 0 ]; then
  $sudo apt-get update -qq
  $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
if french_missing; then $sudo localedef -i fr_FR -f UTF-8 fr_FR.UTF-8; fi
