#!/usr/bin/env bash
# The Debian package: the files it holds and where, the packages it needs (every library its programs link
# and every QML module they import, with the modules those import), no maintainer scripts, valid desktop
# files; then apt installs it, the installed programs run on a small desktop, and apt removes it again.
# Usage: check_package.sh PATH/TO/domila_VERSION_ARCH.deb
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
top=$(cd "$here/../.." && pwd)
deb=$(realpath "$1")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
status=0
fail() { echo "package: $*"; status=1; }

dpkg-deb -x "$deb" "$work/root"
dpkg-deb -e "$deb" "$work/control"
(cd "$work/root" && find . ! -type d | sed 's|^\.||' | sort) > "$work/files"
depends=$(dpkg-deb -f "$deb" Depends | tr ',|' '\n\n' | sed 's/([^)]*)//; s/^ *//; s/ *$//')
needs() { grep -qx "$1" <<<"$depends"; }

check_files() {
  local wanted
  for wanted in /usr/bin/domila /usr/bin/domila-widgets /usr/bin/domilactl \
    /usr/share/applications/domila.desktop /usr/share/applications/domila-url-handler.desktop \
    /etc/xdg/autostart/domila-widgets.desktop /usr/share/icons/hicolor/scalable/apps/domila.svg \
    /usr/share/man/man1/domila.1.gz /usr/share/man/man1/domila-widgets.1.gz /usr/share/man/man1/domilactl.1.gz; do
    grep -qx "$wanted" "$work/files" || fail "it does not hold $wanted"
  done
  grep -q '^/usr/lib/.*domila/player/libdomila-player\.so$' "$work/files" || fail "it does not hold the camera player"
  grep -q '^/usr/lib/.*domila/windows/libdomila-windows\.so$' "$work/files" || fail "it does not hold the tray program's windows"
  local stray
  stray=$(grep -vE '^/usr/(bin|lib|share)/|^/etc/xdg/autostart/' "$work/files" || true)
  [ -z "$stray" ] || fail "it puts files outside /usr and the autostart folder: $stray"
  ! grep -q '^/usr/local/' "$work/files" || fail "it puts files under /usr/local"
}

# The program finds the libraries it opens when first needed at the places compiled into it, relative to
# its own folder; it links neither them nor what they bring (Qt Quick, libmpv).
check_opened_libraries() {
  local library relative
  for library in libdomila-player.so libdomila-windows.so; do
    relative=$( (strings -a "$work/root/usr/bin/domila" | grep -o "\.\./.*$library\$" || true) | sed -n 1p)
    [ -f "$work/root/usr/bin/$relative" ] || fail "domila looks for $library at $relative, which the package does not hold there"
  done
  ! objdump -p "$work/root/usr/bin/domila" | grep -E 'NEEDED +lib(Qt6Quick|Qt6Qml|mpv|domila)' \
    || fail "domila links what it should open only when a window or a camera needs it"
}

package_of() { { dpkg -S "$1" 2>/dev/null || true; } | sed -n '1s/:.*//p'; }

# The libraries a program links, and those it opens by name when first needed.
libraries_of() {
  objdump -p "$1" | awk '$1 == "NEEDED" { print $2 }'
  strings -a "$1" | grep -E '^lib[A-Za-z0-9_+-]+\.so\.[0-9]+$' || true
}

check_library_depends() {
  local program library path package
  while read -r program; do
    while read -r library; do
      path=$(ldconfig -p | awk -v lib="$library" '$1 == lib && !found { print $NF; found = 1 }')
      [ -n "$path" ] || { fail "$program needs $library, which this machine lacks"; continue; }
      package=$(package_of "$path")
      [ -n "$package" ] || package=$(package_of "$(realpath "$path")")
      needs "$package" || fail "$program needs $library from $package, which the package does not depend on"
    done < <(libraries_of "$work/root$program")
  done < <(cd "$work/root" && find . -type f -perm -u+x -o -type f -name '*.so' | sed 's|^\.||')
}

# Each module named by an import or a qmldir's import/depends line, with the modules it brings in.
qml_modules_used() {
  local qml=/usr/lib/$(dpkg-architecture -qDEB_HOST_MULTIARCH)/qt6/qml
  local -A seen=()
  local queue module dir
  mapfile -t queue < <(grep -rhoE '^import (Qt[A-Za-z0-9.]*)' "$top/src" --include='*.qml' | awk '{ print $2 }' | sort -u)
  while [ ${#queue[@]} -gt 0 ]; do
    module=${queue[0]}
    queue=("${queue[@]:1}")
    [ -z "${seen[$module]:-}" ] || continue
    seen[$module]=1
    dir="$qml/${module//.//}"
    echo "$module $dir/qmldir"
    [ -f "$dir/qmldir" ] || continue
    mapfile -t -O ${#queue[@]} queue < <(awk '$1 == "depends" || $1 == "import" { print $2 }' "$dir/qmldir" | grep -v '^auto$' || true)
  done
}

check_qml_depends() {
  local module qmldir package
  while read -r module qmldir; do
    [ -f "$qmldir" ] || { fail "the QML module $module is not installed here"; continue; }
    package=$(package_of "$qmldir")
    needs "$package" || fail "the programs import $module from $package, which the package does not depend on"
  done < <(qml_modules_used)
}

check_runtime_depends() {
  needs avahi-daemon || fail "it does not depend on avahi-daemon"
  needs gnome-keyring || fail "it does not depend on a Secret Service (gnome-keyring or another)"
}

check_control() {
  local scripts
  scripts=$(ls "$work/control" | grep -vxE 'control|md5sums|conffiles' || true)
  [ -z "$scripts" ] || fail "it has maintainer scripts: $scripts"
  grep -qx /etc/xdg/autostart/domila-widgets.desktop "$work/control/conffiles" 2>/dev/null \
    || fail "the autostart entry in /etc is not a conffile"
  [ "$(dpkg-deb -f "$deb" Package)" = domila ] || fail "it is not called domila"
  [ -n "$(dpkg-deb -f "$deb" Maintainer)" ] || fail "it names no maintainer"
}

check_desktop_files() {
  local file
  while read -r file; do
    desktop-file-validate "$work/root$file" || fail "$file is not a valid desktop file"
  done < <(grep '\.desktop$' "$work/files")
}

# apt installs the package, the installed programs run, and apt removes every file again.
check_install() {
  local sudo=()
  [ "$(id -u)" -eq 0 ] || sudo=(sudo)
  if dpkg-query -W -f='${Status}' domila 2>/dev/null | grep -q 'install ok installed'; then
    fail "a domila package is already installed here: its installation cannot be tried"
    return
  fi
  DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends "$deb" >/dev/null \
    || { fail "apt could not install it"; return; }
  check_installed_programs
  DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get purge -y -qq domila >/dev/null || fail "apt could not remove it"
  local left
  left=$(while read -r file; do [ ! -e "$file" ] || echo "$file"; done < "$work/files")
  [ -z "$left" ] || fail "removing it left: $left"
}

check_installed_programs() {
  local version
  version=$(dpkg-deb -f "$deb" Version)
  for program in domila domila-widgets domilactl; do
    "/usr/bin/$program" --version | grep -qF "$version" || fail "$program --version does not print $version"
  done
  [ "$(man -w domilactl)" = /usr/share/man/man1/domilactl.1.gz ] || fail "man does not find domilactl(1)"
  MANPAGER=cat man domilactl 2>/dev/null | grep -q 'toggle-power' || fail "man domilactl does not show the page"
  "$top/tests/e2e/panel_e2e.sh" /usr/bin/domila || fail "the installed tray program did not show its panel"
  "$top/tests/e2e/widgets_e2e.sh" /usr/bin/domila-widgets /usr/bin/domilactl || fail "the installed widget host did not work"
}

check_files
check_opened_libraries
check_library_depends
check_qml_depends
check_runtime_depends
check_control
check_desktop_files
check_install
[ $status -eq 0 ] && echo "package $(basename "$deb"): ok"
exit $status
