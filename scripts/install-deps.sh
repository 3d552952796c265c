#!/usr/bin/env bash
# Installs the Debian 12 packages the program and its tests need, and the further ones named
# as arguments; does nothing when all are there.
set -euo pipefail
pkgs=("$@"
    cmake ninja-build g++ pkg-config
    # Links the test programs several times faster than the default linker.
    lld
    qt6-base-dev qt6-base-dev-tools qt6-qpa-plugins libqt6sql6-ibase
    # Qt's own dialogs (print, file, preview) in Hungarian.
    qt6-translations-l10n
    firebird3.0-server-core firebird3.0-server firebird3.0-utils libfbclient2 firebird-dev
    libxlsxwriter-dev libquazip1-qt6-dev libgcab-dev gcab
    poppler-utils fonts-dejavu-core fonts-liberation2 unzip
    # The import and notice tests read files as a real office program saves them, and
    # check what it reads from ours.
    libreoffice-calc-nogui libreoffice-writer-nogui
)
installed() {
    dpkg-query -W -f='${Status}' "$1" 2>/dev/null | grep -q "install ok installed"
}
missing=()
for p in "${pkgs[@]}"; do
    installed "$p" && continue
    # An office program with windows (installed to open the letters) does what its -nogui
    # variant does for the tests, and the two exclude each other: it stays.
    [[ "$p" == *-nogui ]] && installed "${p%-nogui}" && continue
    missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
SUDO=""
[ "$(id -u)" -ne 0 ] && SUDO="sudo"
echo "Installing: ${missing[*]}"
$SUDO apt-get update -qq
# The server package would start a system service; the program only needs its binaries.
echo 'exit 101' | $SUDO tee /usr/sbin/policy-rc.d.zembolite >/dev/null
if [ ! -e /usr/sbin/policy-rc.d ]; then
    $SUDO cp /usr/sbin/policy-rc.d.zembolite /usr/sbin/policy-rc.d
    $SUDO chmod +x /usr/sbin/policy-rc.d
    trap '$SUDO rm -f /usr/sbin/policy-rc.d' EXIT
fi
$SUDO rm -f /usr/sbin/policy-rc.d.zembolite
DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
