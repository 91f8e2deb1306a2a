#!/usr/bin/env bash
# play_tour.sh FOLDER COMMAND...
# Plays tour.txt with COMMAND, which is "marchland play PACKAGE", and leaves the tour's pictures in FOLDER.
# Fails on any warning or error.
set -euo pipefail

tour=$(dirname "$0")/tour.txt
mkdir -p "$1"
folder=$(realpath "$1")
game=("${@:2}" --headless --fixed-step 0.1 --input "$tour")
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

# A run ends in one picture, so each picture takes a run of its own.
take_picture() {
    local frame=$1 name=$2
    "${game[@]}" --data "$scratch/$name" --frames "$frame" --screenshot "$folder/$name.png" \
        >/dev/null 2>"$scratch/$name.errors" || echo "The run to frame $frame failed." >>"$scratch/$name.errors"
}

names=()
while read -r frame name; do
    take_picture "$frame" "$name" &
    names+=("$name")
done < <(sed -n 's/^# \([0-9]*\) picture /\1 /p' "$tour")
wait

for name in "${names[@]}"; do
    if [[ -s $scratch/$name.errors ]]; then
        cat "$scratch/$name.errors" >&2
        exit 1
    fi
    echo "A picture of the $name: $folder/$name.png"
done
