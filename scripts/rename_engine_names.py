#!/usr/bin/env python3
"""Renames the engine's and the platform's C++ names that break their naming rule
(src/engine/.clang-tidy) and every use of them, so that the rename can be re-run after other
branches merge: running it again on renamed code changes nothing.

  scripts/rename_engine_names.py            # rename in src/ app/ tests/ bench/ fuzz/
  scripts/rename_engine_names.py --check    # list the files it would change, exit 1 if any
  scripts/rename_engine_names.py --parameters build   # then parameters and locals by clang-tidy

NAMES are members and methods that other code reaches (the game, the command, tests): each old
name is replaced as a whole word in C++ code, never inside a string literal (the names that
scene files, controller files and playtests read stay as they are) and never after `std::`;
outside src/engine and src/platform only where it is reached as a member (after `.`, `->` or
`::`), so that the game's and the command's own names of the same spelling stay.
LOCAL_NAMES are parameters and locals, renamed only inside the listed files, where the old name
means nothing else. --parameters renames the engine's and the platform's other parameters and
locals with clang-tidy's own fixes (they often share a name with a member, `layerMask`, so a
word-for-word rename would not do), given a build folder with compile_commands.json.
scripts/check_naming.sh shows what is left and is the verdict: --check alone also lists the files
where a parameter has a renamed member's spelling (`max_bytes`), which the whole-word pass turns
into the member's new name and --parameters turns back.
"""
import subprocess
import argparse
import pathlib
import re
import sys

ROOT = pathlib.Path(__file__).resolve().parent.parent
DIRS = ["src", "app", "tests", "bench", "fuzz"]
SUFFIXES = {".h", ".cpp", ".hpp", ".cc", ".inc"}

# Public data members: camelBack.
MEMBERS = """
built_at builtAt
layer_index layerIndex
next_memo nextMemo
overlap_memos overlapMemos
active_in_hierarchy activeInHierarchy
active_self activeSelf
adaptive_banners adaptiveBanners
age_restricted ageRestricted
allowed_schemes allowedSchemes
angular_parameter angularParameter
any_state anyState
awake_always awakeAlways
background_rgba backgroundRgba
body_list bodyList
by_index byIndex
by_source bySource
cache_dir cacheDir
changed_cols changedCols
cone_length coneLength
cos_slope cosSlope
crowd_capacity crowdCapacity
crowd_seconds crowdSeconds
damping_dt dampingDt
data_path dataPath
default_bool defaultBool
default_float defaultFloat
default_int defaultInt
default_state defaultState
dirty_bodies dirtyBodies
dirty_joints dirtyJoints
dirty_tiles dirtyTiles
do_not_sell doNotSell
echo_level echoLevel
error_code errorCode
exit_time exitTime
filter_count filterCount
filter_masks filterMasks
font_pixels fontPixels
full_name fullName
has_cone hasCone
has_exit_time hasExitTime
has_player hasPlayer
has_root_motion hasRootMotion
has_user_consent hasUserConsent
hit_triggers hitTriggers
http_code httpCode
in_world inWorld
is_list isList
is_reference isReference
layer_name layerName
lists_dirty listsDirty
load_seconds loadSeconds
max_bytes maxBytes
min_body_pixels minBodyPixels
moved_kinematic movedKinematic
name_prefix namePrefix
never_park neverPark
next_fresh nextFresh
next_seq nextSeq
next_sink nextSink
next_time nextTime
no_pairs noPairs
object_path objectPath
on_closed onClosed
on_commit onCommit
on_earned onEarned
on_load_failed onLoadFailed
on_loaded onLoaded
on_open_failed onOpenFailed
on_opened onOpened
on_prize_claimed onPrizeClaimed
origin_x originX
origin_y originY
panel_highlight panelHighlight
panel_scroll panelScroll
panel_swatches panelSwatches
panel_width panelWidth
parked_frame parkedFrame
pending_colliders pendingColliders
pending_fade pendingFade
pending_fade_normalised pendingFadeNormalised
pending_time pendingTime
persistent_data_path persistentDataPath
pickup_layer pickupLayer
pixels_per_metre pixelsPerMetre
player_forward playerForward
player_tags playerTags
position_flags positionFlags
prev_pairs prevPairs
prev_velocity prevVelocity
query_broadphase queryBroadphase
query_only queryOnly
query_only_layers queryOnlyLayers
query_tree_dirty queryTreeDirty
query_world queryWorld
reload_after_show reloadAfterShow
resume_point resumePoint
returns_routine returnsRoutine
reward_amount rewardAmount
reward_label rewardLabel
root_motion rootMotion
set_active setActive
show_paths showPaths
show_seconds showSeconds
show_triggers showTriggers
simulation_seconds simulationSeconds
speed_parameter speedParameter
suppress_messages suppressMessages
surface_default surfaceDefault
tile_world tileWorld
tiles_x tilesX
tiles_y tilesY
time_crowd timeCrowd
time_simulation timeSimulation
timeout_seconds timeoutSeconds
to_self toSelf
too_large tooLarge
tri_bounds triBounds
velocity_parameter velocityParameter
wait_seq waitSeq
"""

# Accessors: camelBack, as `activeSelf()` (a method that does work is CamelCase).
METHODS = """
app_open appOpen
app_services appServices
checkpoints_completed checkpointsCompleted
daily_reward dailyReward
free_tweens freeTweens
has_font hasFont
loads_requested loadsRequested
moved_aside_to movedAsideTo
object_count objectCount
pending_routines pendingRoutines
quit_requested quitRequested
renderer_name rendererName
rewarded_interstitial rewardedInterstitial
shows_requested showsRequested
simulated_constraints simulatedConstraints
simulated_objects simulatedObjects
store_status storeStatus
tracked_colliders trackedColliders
video_driver videoDriver
Collider_ Accepts
"""

# Parameters and locals: lower_case, renamed only in their files.
LOCAL_NAMES = {
    "src/engine/core/math.h": "x_ x  y_ y  z_ z  w_ w",
    "src/engine/physics/physics_build.cpp": "P p  R r",
    "src/engine/physics/physics_step.cpp": "P p  R r",
    "src/engine/render/painter.cpp": "kCandidates candidates",
}

# A C++ string or character literal (raw strings included), or a word.
TOKEN = re.compile(r'R"(?P<delim>[^(\s]*)\((?:.|\n)*?\)(?P=delim)"'
                   r'|"(?:[^"\\\n]|\\.)*"'
                   r"|'(?:[^'\\\n]|\\.)*'"
                   r"|(?P<word>\b[A-Za-z_][A-Za-z0-9_]*\b)")


def pairs(text):
    words = text.split()
    return dict(zip(words[::2], words[1::2]))


def rename(text, table, members_only):
    def sub(m):
        w = m.group("word")
        if w is None or w not in table:
            return m.group(0)
        before = text[max(0, m.start() - 5):m.start()]
        if before == "std::":
            return m.group(0)
        if members_only and not before.endswith((".", "->", "::")):
            return m.group(0)
        return table[w]
    return TOKEN.sub(sub, text)


PARAMETER_RULE = """{Checks: '-*,readability-identifier-naming',
HeaderFilterRegex: '.*/src/(engine|platform)/.*',
CheckOptions: [{key: readability-identifier-naming.ParameterCase, value: lower_case},
  {key: readability-identifier-naming.LocalVariableCase, value: lower_case},
  {key: readability-identifier-naming.LocalConstantCase, value: lower_case},
  {key: readability-identifier-naming.LocalConstantIgnoredRegexp, value: '^k[A-Z][a-zA-Z0-9]*$'}]}"""


def engine_files():
    return sorted(p for d in ("src/engine", "src/platform") for p in (ROOT / d).rglob("*")
                  if p.suffix in SUFFIXES and p.is_file())


def rename_parameters(build):
    """Renames with clang-tidy's fixes; returns the files they changed."""
    before = {p: p.read_text() for p in engine_files()}
    sources = [str(p) for p in before if p.suffix == ".cpp"]
    subprocess.call(["run-clang-tidy", "-p", build, "-quiet", "-fix", "-j", "3",
                     "-config", PARAMETER_RULE] + sources, cwd=ROOT,
                    stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    return [p.relative_to(ROOT).as_posix() for p, text in before.items()
            if p.read_text() != text]


def reformat(files):
    """A longer name can push a line past the limit: the changed files are formatted again."""
    if files and subprocess.call(["which", "clang-format"], stdout=subprocess.DEVNULL) == 0:
        subprocess.check_call(["clang-format", "-i"] + sorted(set(files)), cwd=ROOT)


def main():
    ap = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    ap.add_argument("--check", action="store_true", help="change nothing; list what would change")
    ap.add_argument("--parameters", metavar="BUILD", help="also rename parameters and locals")
    args = ap.parse_args()
    global_table = {**pairs(MEMBERS), **pairs(METHODS)}
    changed = []
    for d in DIRS:
        for path in sorted((ROOT / d).rglob("*")):
            if path.suffix not in SUFFIXES or not path.is_file():
                continue
            rel = path.relative_to(ROOT).as_posix()
            table = dict(global_table)
            table.update(pairs(LOCAL_NAMES.get(rel, "")))
            old = path.read_text()
            members_only = not rel.startswith(("src/engine/", "src/platform/"))
            new = rename(old, table, members_only)
            if new != old:
                changed.append(rel)
                if not args.check:
                    path.write_text(new)
    if args.parameters and not args.check:
        changed += rename_parameters(args.parameters)
    for rel in sorted(set(changed)):
        print(("would change " if args.check else "renamed in ") + rel)
    if not args.check:
        reformat(changed)
    return 1 if args.check and changed else 0


if __name__ == "__main__":
    sys.exit(main())
