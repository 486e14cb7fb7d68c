#!/usr/bin/env bash
# Plays every screenshot script of tests/playtests/screens/ (all_screens.play and all_screens_ru.play walk through every
# place and screen, in English and in Russian) at 4:3, 16:9 and 21:9, side by side, with each screenshot weighed for
# what a player cannot read: texts and buttons over one another, texts cut off or shrunk too small (playtest
# --legible). Each run plays in a folder of its own under build/PRESET/legible/, where its pictures stay for a look;
# the faults of a failed run are shown.
#
# Usage: tests/ci/legible_screens.sh PRESET
set -euo pipefail
cd "$(dirname "$0")/../.."

preset=${1:?usage: $0 PRESET}
playtest=$PWD/build/$preset/bin/playtest
out=$PWD/build/$preset/legible
rm -rf "$out"
mkdir -p "$out"

runs=()
for script in tests/playtests/screens/*.play; do
  # Included by the Russian scripts, and no walk of its own.
  [[ $(basename "$script") == russian.play ]] && continue
  for size in 1024x768 1280x720 2560x1080; do runs+=("$script $size"); done
done

# Each line gives the script and the size after the playtest ($0), the output folder ($1) and the repository ($2).
printf '%s\n' "${runs[@]}" |
  xargs -P "$(nproc)" -L 1 bash -c '
    name=$(basename "$3" .play)
    folder="$1/$name-$4"
    mkdir -p "$folder/build"
    # A script with a folder of content of its own (skins_screens.play and skins/) plays with it laid over.
    overlay=$2/$(dirname "$3")/${name%_screens}
    content=()
    [[ -d $overlay ]] && content=(--content "$overlay")
    cd "$folder" && "$0" "$2/$3" --size "$4" --legible "${content[@]}" >out.txt 2>err.txt || echo "$3 $4"
  ' "$playtest" "$out" "$PWD" >"$out/failed"
failed=0
while read -r script size; do
  echo "FAILED: $script --size $size"
  grep -v -E '^(info|warning): ' "$out/$(basename "$script" .play)-$size/err.txt" | tail -20 | sed 's/^/  /'
  failed=$((failed + 1))
done <"$out/failed"
echo "legible screens: $((${#runs[@]} - failed)) passed, $failed failed"
[[ $failed -eq 0 ]]
