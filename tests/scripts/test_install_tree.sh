#!/bin/bash
# Installs the build into a temporary prefix and checks what a user's system gets: the program,
# a desktop entry that desktop-file-validate accepts and GNOME's menu files under Games, the
# icon at each size of the hicolor theme with those pixel dimensions (none beyond the drawn
# 64 x 64), and a manual page that man shows without warnings.
# Usage: test_install_tree.sh <orvek-setup> <build-dir>
set -euo pipefail
build=$2
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT

cmake --install "$build" --prefix "$prefix" >/dev/null

fail=0
ok() { echo "ok   $*"; }
bad() {
    echo "FAIL $*"
    fail=1
}

program="$prefix/bin/orvek-setup"
if [ -x "$program" ] && [ "$(od -An -c -N4 "$program" | tr -d ' ')" = '177ELF' ]; then
    ok "bin/orvek-setup is an executable program"
else
    bad "bin/orvek-setup is missing or no executable program"
fi
if command -v readelf >/dev/null; then
    if readelf -d "$program" | grep -E 'RPATH|RUNPATH'; then
        bad "bin/orvek-setup searches libraries outside the system's folders"
    else
        ok "bin/orvek-setup loads its libraries from the system's folders only"
    fi
fi

entry="$prefix/share/applications/orvek-setup.desktop"
if [ ! -f "$entry" ]; then
    bad "share/applications/orvek-setup.desktop is missing"
else
    if ! command -v desktop-file-validate >/dev/null; then
        echo "SKIP desktop-file-validate is not installed"
    elif report=$(desktop-file-validate "$entry" 2>&1) && [ -z "$report" ]; then
        ok "desktop-file-validate accepts the entry without a remark"
    else
        bad "desktop-file-validate: $report"
    fi
    for line in 'Exec=orvek-setup' 'Icon=orvek-setup' 'Name=Orvek Setup' \
        'Name[zh_TW]=Orvek 安裝程式' 'Categories=Game;' 'Terminal=false'; do
        if grep -qxF "$line" "$entry"; then ok "entry has $line"; else bad "entry lacks $line"; fi
    done
fi

# Where GNOME's menu shows the entry and under which name, for one language: "<menu> | <name>".
menu_place() {
    PATH="$prefix/bin:$PATH" HOME="$prefix/home" XDG_DATA_HOME="$prefix/home/data" \
        XDG_CONFIG_HOME="$prefix/home/config" XDG_DATA_DIRS="$prefix/share:/usr/share" \
        LANGUAGE=$1 /usr/bin/python3 - <<'PYTHON'
import gi
gi.require_version("GMenu", "3.0")
from gi.repository import GMenu

tree = GMenu.Tree.new("gnome-applications.menu", GMenu.TreeFlags.NONE)
tree.load_sync()

def walk(directory, path):
    items = directory.iter()
    while (kind := items.next()) != GMenu.TreeItemType.INVALID:
        if kind == GMenu.TreeItemType.DIRECTORY:
            walk(items.get_directory(), path + [items.get_directory().get_menu_id()])
        elif kind == GMenu.TreeItemType.ENTRY and \
                items.get_entry().get_desktop_file_id() == "orvek-setup.desktop":
            print("/".join(path), "|", items.get_entry().get_app_info().get_name())

walk(tree.get_root_directory(), [])
PYTHON
}
if [ -f /etc/xdg/menus/gnome-applications.menu ] &&
    /usr/bin/python3 -c 'import gi; gi.require_version("GMenu", "3.0")' 2>/dev/null; then
    for row in 'en|Games | Orvek Setup' 'zh_TW|Games | Orvek 安裝程式'; do
        place=$(menu_place "${row%%|*}")
        if [ "$place" = "${row#*|}" ]; then
            ok "GNOME's menu shows it as $place (${row%%|*})"
        else
            bad "GNOME's menu shows it as '$place' (${row%%|*}), expected '${row#*|}'"
        fi
    done
else
    echo "SKIP GNOME's menu library is not installed (gnome-menus, gir1.2-gmenu-3.0, python3-gi)"
fi

# Prints "<width>x<height>" of a PNG file, read from its header, or "not a PNG".
png_size() {
    local signature
    signature=$(od -An -tx1 -N8 "$1" | tr -d ' \n')
    if [ "$signature" != 89504e470d0a1a0a ]; then
        echo "not a PNG"
        return
    fi
    od -An -tu1 -j16 -N8 "$1" |
        awk '{ printf "%dx%d\n", (($1 * 256 + $2) * 256 + $3) * 256 + $4, (($5 * 256 + $6) * 256 + $7) * 256 + $8 }'
}

theme="$prefix/share/icons/hicolor"
expected_sizes="16x16 22x22 24x24 32x32 48x48 64x64"
for size in $expected_sizes; do
    icon="$theme/$size/apps/orvek-setup.png"
    if [ ! -f "$icon" ]; then
        bad "icon $size is missing"
    elif [ "$(png_size "$icon")" = "$size" ]; then
        ok "icon $size is a PNG of $size pixels"
    else
        bad "icon $size is $(png_size "$icon")"
    fi
done
installed_sizes=$(cd "$theme" && find . -name orvek-setup.png | cut -d/ -f2 | sort -n | tr '\n' ' ')
if [ "$installed_sizes" = "$expected_sizes " ]; then
    ok "no icon size beyond those"
else
    bad "icon sizes installed: $installed_sizes"
fi

page="$prefix/share/man/man1/orvek-setup.1.gz"
if [ ! -f "$page" ]; then
    bad "share/man/man1/orvek-setup.1.gz is missing"
elif ! command -v man >/dev/null; then
    echo "SKIP man is not installed"
else
    # In the C locale too: a page that needs UTF-8 to render warns there.
    for locale in C.UTF-8 C; do
        if warnings=$(LC_ALL=$locale MANWIDTH=80 man --warnings -l "$page" 2>&1 >/dev/null) &&
            [ -z "$warnings" ]; then
            ok "man -l shows the page without warnings ($locale)"
        else
            bad "man -l ($locale): $warnings"
        fi
    done
    text=$(LC_ALL=C MANWIDTH=80 man -l "$page" 2>/dev/null)
    for word in 'orvek-setup [MEDIUM]' --help --version --uninstall --yes /proc/self/mountinfo \
        iso9660 udf /run/media/ WINEPREFIX XDG_CONFIG_HOME XDG_DATA_HOME HKEY_LOCAL_MACHINE.ini \
        'EXIT STATUS'; do
        if grep -qF -- "$word" <<<"$text"; then ok "page mentions $word"; else bad "page lacks $word"; fi
    done
    version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
    if grep -qE "^orvek-setup ${version//./\\.} " <<<"$text"; then
        ok "page footer names the project's version $version"
    else
        bad "page footer does not name the project's version $version"
    fi
    if command -v lexgrog >/dev/null; then
        if whatis=$(lexgrog "$page") && grep -qF '"orvek-setup - ' <<<"$whatis"; then
            ok "mandb can index the NAME line"
        else
            bad "lexgrog: $whatis"
        fi
    fi
fi
exit $fail
