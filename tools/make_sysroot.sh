#!/usr/bin/env bash
# make_sysroot.sh ARCHITECTURE FOLDER PACKAGE...
# Unpacks Debian packages of another architecture, with all they depend on, into FOLDER. Nothing is installed.
set -euo pipefail

architecture=$1
folder=$(realpath -m "$2")
shift 2
[[ $(cat "$folder/.packages" 2>/dev/null) != "$*" ]] || exit 0

echo "Unpacking the $architecture libraries into $folder"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/lists/partial" "$work/archives/partial"
touch "$work/status"
apt=(apt-get -qq -o "APT::Architecture=$architecture" -o "APT::Architectures=$architecture" -o "APT::Sandbox::User=$(id -un)"
    -o "Dir::State=$work" -o "Dir::State::status=$work/status" -o "Dir::Cache=$work" -o Debug::NoLocking=true)
"${apt[@]}" update
"${apt[@]}" install -y --download-only --no-install-recommends "$@"

rm -rf "$folder"
mkdir -p "$folder"
for archive in "$work"/archives/*.deb; do dpkg-deb --extract "$archive" "$folder"; done
# An absolute link would lead to this machine's own files.
find "$folder" -type l -lname '/*' | while read -r link; do
    target=$folder$(readlink "$link")
    [[ ! -f $target ]] || ln -sfr "$target" "$link"
done
echo "$*" >"$folder/.packages"
