#!/usr/bin/env bash
# The plug-ins in a real host: Ardour (Debian's `ardour`, version 7), headless through its
# Lua session tool (`ardour7-lua`) on its Dummy backend, for the LV2 and the VST3. A session
# with one stereo track holding 3 s of noise bursts and clicks (48 kHz, 32-bit float) gets
# the plug-in inserted; the Lua (ardour/check.lua) saves each setting as a snapshot, which
# the export tool (`ardour7-export`) exports (32-bit float WAV), and ardour/check.py
# compares:
#   - without the plug-in, the export equals the input (Ardour's own path);
#   - with the plug-in active (defaults), the sound changes;
#   - with the plug-in deactivated as a processor (Ardour's bypass), the export equals the
#     input within 1e-6 once the first 40 ms have passed (Ardour's offset, if any, found
#     and printed), and the same with the bypass switch (`enable(false)`, the plug-in's
#     own bypass, which Ardour's bypass button uses);
#   - turned mid-stream, on a session of its own with a steady sine: the plug-in switched
#     off at 1 s and on again at 2 s while the export runs (by a Lua processor after it,
#     ardour/switch.lua), once by its active state and once by its bypass switch. What the
#     output does around each switch is printed (how long the way to the dry input takes,
#     its shape, the samples where it ends, the largest step between samples; how the
#     effect comes back: fading in or at once, carrying on or afresh); the check is that
#     the output is the input exactly (within 1e-6) from the end of that transition until
#     the switch back;
#   - with the factory preset "Neon Dust" loaded on the inserted plug-in (exported by that
#     running instance through Lua, and as a saved session by the export tool), the export
#     starts on the preset, with no glide from the defaults: over its first 2 ms it is at
#     most half as far from `zerizazu-render --preset "Neon Dust"` of the same input as the
#     export at the defaults is (a glide would leave it over 90 % as far). It cannot match
#     the render exactly: Ardour runs the instance before the export (2 s of export
#     pre-roll, and idle), so its LFO and other running state have moved on. The
#     renderer's own output after 2 s of silence is printed as the scale of that, and the
#     largest differences over 2 ms, 4000 samples and 100 ms for information.
# Loading a VST3 preset hangs in headless Ardour 7.3 (the plug-in's setComponentState calls
# the host's restartComponent, which blocks on a wait that the Lua tool never ends): the
# step has a time limit, the hang is reported (SKIP), and the preset file then goes in as
# the plug-in's state in the saved session, which Ardour hands over while loading it.
# Everything Ardour writes goes to a private HOME, removed at the end. A check to run by
# hand (three to eight minutes: Ardour's exports need retries now and then), not part of
# the test suite, and on an otherwise idle machine: with both cores busy, Ardour 7.3's
# export tool stalls three times running, or exports a whole session 2048 samples early,
# on its own path without the plug-in as much as with it (which the checks report):
#   scripts/check-ardour.sh [BUILD [VERSION]]   (default: build 7; KEEP=1 keeps the work folder)
# BUILD is a build folder with both plug-in formats and zerizazu-render; VERSION is
# Ardour's major version, which its programs' and folders' names carry.
set -euo pipefail
cd "$(dirname "$0")/.."
here="$PWD/scripts"
build="$(realpath "${1:-build}")"
version="${2:-7}"
ardour_lua="ardour$version-lua"
ardour_export="ardour$version-export"
ardour_lib="/usr/lib/ardour$version"
artefacts="$build/Zerizazu_artefacts/Release"
lv2_bundle="$artefacts/LV2/ZOZERAZ Zerizazu.lv2"
vst3_bundle="$artefacts/VST3/ZOZERAZ Zerizazu.vst3"
render="$build/tools/zerizazu-render"
vst3_presets="$build/vst3-presets"
preset="Neon Dust"
for needed in "$lv2_bundle/manifest.ttl" "$vst3_bundle" "$render" "$vst3_presets"; do
    [ -e "$needed" ] || { echo "missing: $needed" >&2; exit 2; }
done
command -v "$ardour_lua" >/dev/null || { echo "$ardour_lua not found (Debian package ardour)" >&2; exit 2; }

work="$(mktemp -d)"
# KEEP=1 keeps the sessions, exports and Ardour's output for a look after a failure.
if [ "${KEEP:-}" = 1 ]; then trap 'echo "kept: $work"' EXIT; else trap 'rm -rf "$work"' EXIT; fi
# Ardour's configuration, plug-in cache and Lua history go to this HOME; Glib takes the
# XDG folders from the environment when they are set, so they are set too.
export HOME="$work/home"
export XDG_CONFIG_HOME="$HOME/.config" XDG_CACHE_HOME="$HOME/.cache" XDG_DATA_HOME="$HOME/.local/share"
config="$XDG_CONFIG_HOME/ardour$version"
mkdir -p "$HOME/.vst3/presets" "$config/export" "$config/scripts" "$work/lv2"
# No X display: without DISPLAY the plug-ins' framework connects to ":0", which may be
# another run's server (and Xlib ends the process when that server goes away).
export DISPLAY=":none"
# LV2_PATH replaces lilv's default folders: Ardour sees this LV2 and no other.
ln -s "$lv2_bundle" "$work/lv2/"
export LV2_PATH="$work/lv2"
# Ardour looks for VST3s in ~/.vst3 and for their presets in ~/.vst3/presets/<vendor>/<name>.
ln -s "$vst3_bundle" "$HOME/.vst3/"
for vendor in "$vst3_presets"/*/; do ln -s "${vendor%/}" "$HOME/.vst3/presets/"; done

# An export format of Ardour's own (32-bit float WAV at the session's rate, no dither, no
# normalising), found by SimpleExport through its preset in the user's export folder.
cp "$here/ardour/export/"* "$config/export/"
export_preset_id="$(sed -n 's/^<ExportPreset id="\([^"]*\)".*/\1/p' "$here/ardour/export/check-float.preset")"
# The processor that switches the plug-in off and on during an export, among the user's scripts.
cp "$here/ardour/switch.lua" "$config/scripts/"
lua="$here/ardour/check.lua"
py="$here/ardour/check.py"

length=$(( 3 * 48000 ))
python3 "$py" make-input "$work/input.wav"
python3 "$py" make-sine "$work/sine.wav"
"$render" --quiet --preset "$preset" --bits 32f --tail 0 "$work/input.wav" "$work/rendered.wav"
# The scale of the differences that a plug-in's history alone makes (Ardour runs it for its
# export pre-roll and while idle before an export): the renderer after 2 s of silence.
python3 "$py" pad "$work/input.wav" "$work/padded.wav" 2
"$render" --quiet --preset "$preset" --bits 32f --tail 0 "$work/padded.wav" "$work/rendered-padded.wav"
python3 "$py" history "$work/rendered.wav" "$work/rendered-padded.wav" 2

failed=0
check() { "$@" || failed=1; }
show_log() { tr '\r' '\n' <"$1" | grep -v 'call slot\|call-slot\|^$' | sed 's/^/    | /' | tail -n 12; }

# ardour_step STEP SECONDS [ARGUMENTS...]: one Lua tool run on $session for $format with a time limit;
# its output is kept in $out/STEP.log. Done when the Lua printed STEP-DONE; 124 when it ran
# out of time. (The subshell keeps the shell's note of a crash in the log.)
ardour_step() {
    local step="$1" seconds="$2" status=0
    shift 2
    ( timeout -k 5 "$seconds" "$ardour_lua" "$lua" "$step" "$session" "$format" "$preset" "$out" \
        "$length" "$export_preset_id" "$@"; exit $? ) >"$out/$step.log" 2>&1 </dev/null || status=$?
    grep -q '^STEP-DONE' "$out/$step.log" && return 0
    [ "$status" = 124 ] || [ "$status" = 137 ] && return 124
    return 1
}

# export_snapshot SNAPSHOT: the export tool's export of a saved snapshot of $session into
# $out/SNAPSHOT.wav. Ardour 7.3's export corrupts its heap now and then (it crashes after
# writing the file, or once wrote samples of 4e13), and now and then never starts (a
# deadlock between Session::start_audio_export and the butler; a 3 s export takes about
# 5 s): an export counts when the file holds the whole range in plausible samples, and a
# failed one is tried up to three times.
export_snapshot() {
    local snapshot="$1" attempt
    for attempt in 1 2 3; do
        rm -f "$out/$snapshot.wav"
        ( timeout -k 5 30 "$ardour_export" -b float -o "$out/$snapshot.wav" "$session" "$snapshot"; exit $? ) \
            >"$out/export-$snapshot.log" 2>&1 </dev/null || true
        python3 "$py" complete "$out/$snapshot.wav" && return 0
    done
    show_log "$out/export-$snapshot.log"; echo "$format: $ardour_export of $snapshot failed FAIL"; failed=1
    return 1
}

# measure_switch: the plug-in switched off at 1 s and on again at 2 s during the export of a
# session of its own with a steady sine, once by its active state and once by its bypass
# switch; what the output does around each switch is printed.
switch_off=48000 switch_on=96000
measure_switch() {
    local session="$work/$format/sine" out="$work/$format/sine-out" snapshot
    mkdir -p "$out"
    if ! ardour_step make 120; then
        show_log "$out/make.log"; echo "$format: cannot make the sine session FAIL"; failed=1; return
    fi
    mapfile -t sources < <(sed -n 's/^SOURCE //p' "$out/make.log")
    python3 "$py" split "$work/sine.wav" "${sources[@]}"
    python3 "$py" session-range "$session/check.ardour"
    if ! ardour_step switch 120 "$switch_off" "$switch_on"; then
        show_log "$out/switch.log"; echo "$format: the plug-in and the switch could not be inserted FAIL"; failed=1; return
    fi
    export_snapshot switch-active && check python3 "$py" switch "$work/sine.wav" "$out/switch-active.wav" \
        "$format: deactivated and activated again (Ardour's processor switch)" "$switch_off" "$switch_on"
    export_snapshot switch-bypass && check python3 "$py" switch "$work/sine.wav" "$out/switch-bypass.wav" \
        "$format: its bypass switch off and on again (enable)" "$switch_off" "$switch_on"
}

for format in LV2 VST3; do
    session="$work/$format/session"
    out="$work/$format/out"
    mkdir -p "$out"
    # Ardour takes a VST3 only from its scanner's cache, which a newer binary makes stale:
    # scanned right before use.
    if [ "$format" = VST3 ] && ! LD_LIBRARY_PATH="$ardour_lib" timeout 120 "$ardour_lib/ardour-vst3-scanner" \
            "$HOME/.vst3/$(basename "$vst3_bundle")" >"$out/vst3-scan.log" 2>&1; then
        show_log "$out/vst3-scan.log"; echo "VST3: Ardour's VST3 scanner failed FAIL"; failed=1; continue
    fi
    if ! ardour_step make 120; then
        show_log "$out/make.log"; echo "$format: cannot make the session FAIL"; failed=1; continue
    fi
    mapfile -t sources < <(sed -n 's/^SOURCE //p' "$out/make.log")
    python3 "$py" split "$work/input.wav" "${sources[@]}"
    python3 "$py" session-range "$session/check.ardour"
    preroll="$(sed -n 's/^EXPORT-PREROLL //p' "$out/make.log")"

    if ! ardour_step bypass 120; then
        show_log "$out/bypass.log"; echo "$format: the plug-in could not be inserted and set FAIL"; failed=1; continue
    fi
    echo "$format: Ardour's plug-in latency $(sed -n 's/^LATENCY //p' "$out/bypass.log"), export pre-roll ${preroll} s"
    export_snapshot check && check python3 "$py" bypass "$work/input.wav" "$out/check.wav" \
        "$format: export without the plug-in (Ardour's own path)" 1e-6
    export_snapshot active && check python3 "$py" changes "$work/input.wav" "$out/active.wav" \
        "$format: plug-in active at its defaults, the sound changes" 1e-3
    export_snapshot deactivated && check python3 "$py" bypass "$work/input.wav" "$out/deactivated.wav" \
        "$format: plug-in deactivated (Ardour's bypass)" 1e-6
    export_snapshot disabled && check python3 "$py" bypass "$work/input.wav" "$out/disabled.wav" \
        "$format: plug-in's bypass switch (enable(false))" 1e-6
    measure_switch
    [ -f "$out/active.wav" ] || continue

    # The export at the end of this step can stall as the export tool's can: the step is
    # run again then, but not after a hung preset load.
    for attempt in 1 2 3; do
        status=0
        ardour_step preset 60 || status=$?
        grep -q '^LOADED ' "$out/preset.log" || break
        python3 "$py" complete "$out/preset-live.wav" && break
    done
    echo "$format: presets Ardour lists: $(sed -n 's/^PRESETS //p' "$out/preset.log")"
    if grep -q '^SAVED preset$' "$out/preset.log"; then
        if python3 "$py" complete "$out/preset-live.wav"; then
            check python3 "$py" preset "$work/rendered.wav" "$out/preset-live.wav" "$out/active.wav" \
                "$format: preset \"$preset\" loaded on the inserted plug-in, exported by that instance" 0.5
        else
            show_log "$out/preset.log"; echo "$format: the export after loading the preset failed FAIL"; failed=1
        fi
        export_snapshot preset && check python3 "$py" preset "$work/rendered.wav" "$out/preset.wav" "$out/active.wav" \
            "$format: that session saved, then exported by $ardour_export" 0.5
    elif [ "$status" = 124 ] && grep -q '^LOADING ' "$out/preset.log" && ! grep -q '^LOADED ' "$out/preset.log"; then
        echo "$format: load_preset of \"$preset\" hangs headless (no answer in 60 s: Ardour 7.3's restartComponent blocks without its GUI) SKIP"
        # Instead: the saved session with the plug-in at its defaults, the preset file as
        # the plug-in's state; Ardour hands it over while loading the session.
        preset_file="$(find -L "$HOME/.vst3/presets" -name "$preset.vstpreset" | head -n 1)"
        python3 "$py" vst3-session "$session/defaults.ardour" "$preset_file" "$session/preset.ardour"
        export_snapshot preset && check python3 "$py" preset "$work/rendered.wav" "$out/preset.wav" "$out/active.wav" \
            "$format: the preset's file as the plug-in's state in the saved session, exported by $ardour_export" 0.5
    else
        show_log "$out/preset.log"; echo "$format: the preset could not be loaded FAIL"; failed=1
    fi
done

if [ "$failed" = 0 ]; then echo "all checks PASS"; else echo "some checks FAIL"; fi
exit "$failed"
