#!/bin/sh
# Races every Desert track for one and three laps, and one track of Jungle and of Chess, headless on a
# fresh data directory each, and checks what a finish must leave: exit 0, the race finished, "Coins" 500
# plus the reward of the place, the start and completion events in analytics.jsonl.
#
#     tools/race_checks.sh [build/release/tricircuit]
set -u
BIN=${1:-build/release/tricircuit}
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
failed=0
check() {  # scene env track laps
    dir="$WORK/$1$3-$4"
    "$BIN" --headless --scene "$1" --set IsTutorial=0 --set SelectedEnv="$2" --set "TrackLevel$2=$3" --set "Laps=$4" \
        --autopilot --until-finish --seconds 900 --data-dir "$dir/data" --report "$dir/r.json" > "$dir.log" 2>&1
    code=$?
    result=$(python3 - "$dir" "$2" "$3" "$code" <<'PY'
import json, sys
d, env, track, code = sys.argv[1], sys.argv[2], sys.argv[3], int(sys.argv[4])
r = json.load(open(d + "/r.json"))
race, prefs = r["race"], r["prefs"]
events = [json.loads(l)["event"] for l in open(d + "/data/analytics.jsonl")]
reward = {1: 300, 2: 200, 3: 100}.get(race["place"], 50)
ok = (code == 0 and race["finished"] and race["reward"] == reward and prefs["Coins"] == 500 + reward
      and prefs["LevelCounter"] == 1 and f"ModeNo_{env}_Level_{track}_Started" in events
      and f"ModeNo_{env}_Level_{track}_Completed" in events and r["log"]["error"] == 0)
print(("ok  " if ok else "FAIL") + f" place {race['place']} {race['finished_text']} coins {prefs.get('Coins')}"
      f" laps {race['laps']} lap times {[round(t, 1) for t in race['lap_times']]} exit {code}")
PY
)
    echo "$1 track $3, $4 lap(s): $result"
    case "$result" in ok*) ;; *) failed=1 ;; esac
}
for laps in 1 3; do
    for track in 0 1 2 3 4 5; do check Desert 1 "$track" "$laps"; done
done
check Jungle 2 1 1
check Chess 3 3 1
exit $failed
