#!/usr/bin/env bash
# The plug-ins in a real host: Ardour 7 (Debian's `ardour`), headless through `ardour7-lua`
# on its Dummy backend, for the LV2 and the VST3. A session with one stereo track holding
# 3 s of noise bursts and clicks (48 kHz, 32-bit float) gets the plug-in inserted; the
# Lua saves each setting as a snapshot, which `ardour7-export` exports (32-bit float WAV):
#   - without the plug-in, the export equals the input (Ardour's own path);
#   - with the plug-in active (defaults), the sound changes;
#   - with the plug-in deactivated as a processor (Ardour's bypass), the export equals the
#     input within 1e-6 once the first 40 ms have passed (Ardour's offset, if any, found
#     and printed), and the same with the bypass switch (`enable(false)`, the plug-in's
#     own bypass, which Ardour's bypass button uses);
#   - with the factory preset "Neon Dust" loaded on the inserted plug-in (exported by that
#     running instance through Lua, and as a saved session by ardour7-export), the export
#     starts on the preset, with no glide from the defaults: over its first 2 ms it is at
#     most half as far from `zerizazu-render --preset "Neon Dust"` of the same input as the
#     export at the defaults is (a glide would leave it over 90 % as far). It cannot match
#     the render exactly: Ardour runs the instance before the export (2 s of export
#     pre-roll, and idle), so its LFO and other running state have moved on. The
#     renderer's own output after 2 s of silence is printed as the scale of that, and the
#     largest differences over 2 ms, 4000 samples and 100 ms for information.
# Loading a VST3 preset hangs in headless Ardour 7.3 (the plug-in's setComponentState calls
# the host's restartComponent, which blocks on a wait that ardour7-lua never ends): the
# step has a time limit, the hang is reported (SKIP), and the preset file then goes in as
# the plug-in's state in the saved session, which Ardour hands over while loading it.
# Everything Ardour writes goes to a private HOME, removed at the end. A check to run by
# hand (two to five minutes: Ardour's exports need retries now and then), not part of the
# test suite:
#   scripts/check-ardour.sh [BUILD]        (default: build; KEEP=1 keeps the work folder)
# BUILD is a build folder with both plug-in formats and zerizazu-render.
set -euo pipefail
cd "$(dirname "$0")/.."
build="$(realpath "${1:-build}")"
artefacts="$build/Zerizazu_artefacts/Release"
lv2_bundle="$artefacts/LV2/ZOZERAZ Zerizazu.lv2"
vst3_bundle="$artefacts/VST3/ZOZERAZ Zerizazu.vst3"
render="$build/tools/zerizazu-render"
vst3_presets="$build/vst3-presets"
preset="Neon Dust"
for needed in "$lv2_bundle/manifest.ttl" "$vst3_bundle" "$render" "$vst3_presets"; do
    [ -e "$needed" ] || { echo "missing: $needed" >&2; exit 2; }
done
command -v ardour7-lua >/dev/null || { echo "ardour7-lua not found (Debian package ardour)" >&2; exit 2; }

work="$(mktemp -d)"
# KEEP=1 keeps the sessions, exports and Ardour's output for a look after a failure.
if [ "${KEEP:-}" = 1 ]; then trap 'echo "kept: $work"' EXIT; else trap 'rm -rf "$work"' EXIT; fi
# Ardour's configuration, plug-in cache and Lua history go to this HOME; Glib takes the
# XDG folders from the environment when they are set, so they are set too.
export HOME="$work/home"
export XDG_CONFIG_HOME="$HOME/.config" XDG_CACHE_HOME="$HOME/.cache" XDG_DATA_HOME="$HOME/.local/share"
mkdir -p "$HOME/.vst3/presets" "$XDG_CONFIG_HOME/ardour7/export" "$work/lv2"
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
# normalising), found by SimpleExport through this preset in the user's export folder.
export_preset_id="3c0e7b8e-6a43-4d0e-9a55-0c2f5e1f7a02"
cat >"$XDG_CONFIG_HOME/ardour7/export/check-float.format" <<'EOF'
<?xml version="1.0" encoding="UTF-8"?>
<ExportFormatSpecification name="Check WAV float" id="3c0e7b8e-6a43-4d0e-9a55-0c2f5e1f7a01" with-cue="false" with-toc="false" with-mp4chaps="false" command="" analyse="false" soundcloud-upload="false">
  <Encoding id="F_WAV" type="T_Sndfile" extension="wav" name="WAV" has-sample-format="true" channel-limit="256"/>
  <SampleRate rate="SR_Session"/>
  <SRCQuality quality="SRC_SincBest"/>
  <EncodingOptions>
    <Option name="sample-format" value="SF_Float"/>
    <Option name="dithering" value="D_None"/>
    <Option name="tag-metadata" value="false"/>
    <Option name="tag-support" value="false"/>
    <Option name="broadcast-info" value="false"/>
  </EncodingOptions>
  <Processing>
    <Normalize enabled="false" loudness="no" dbfs="0" lufs="-23" dbtp="-1"/>
    <Silence>
      <Start><Trim enabled="false"/><Add enabled="false"><Duration format="Timecode" hours="0" minutes="0" seconds="0" frames="0"/></Add></Start>
      <End><Trim enabled="false"/><Add enabled="false"><Duration format="Timecode" hours="0" minutes="0" seconds="0" frames="0"/></Add></End>
    </Silence>
  </Processing>
</ExportFormatSpecification>
EOF
cat >"$XDG_CONFIG_HOME/ardour7/export/check-float.preset" <<EOF
<?xml version="1.0" encoding="UTF-8"?>
<ExportPreset id="$export_preset_id" name="Check WAV float">
  <ExportFormat id="3c0e7b8e-6a43-4d0e-9a55-0c2f5e1f7a01"/>
  <ExportFilename>
    <Folder relative="1" path="export"/>
    <Field name="label" enabled="0"/>
    <Field name="session" enabled="0"/>
    <Field name="snapshot" enabled="0"/>
    <Field name="timespan" enabled="1"/>
    <Field name="revision" enabled="0"/>
    <Field name="time" enabled="0" value="T_None"/>
    <Field name="date" enabled="0" value="D_None"/>
  </ExportFilename>
</ExportPreset>
EOF

# ---------------------------------------------------------------- the Lua for ardour7-lua
# One file, several steps (arg[1]). Each step saves what it made as a snapshot of the
# session, for ardour7-export; each prints "STEP-DONE" and leaves by os.exit, because
# ardour7-lua can crash while tearing a session down.
cat >"$work/check.lua" <<'EOF'
local step, dir, format, preset, outdir, length, export_preset = arg[1], arg[2], arg[3], arg[4], arg[5], tonumber(arg[6]), arg[7]

-- Lines reach the log even when Ardour crashes later.
local function say(line)
  print(line)
  io.stdout:flush()
end

local function save(snapshot)
  Session:save_state(snapshot, false, false, false, false, false)
  say("SAVED " .. snapshot)
end

local function insert_plugin(track)
  local found
  local want = (format == "LV2") and ARDOUR.PluginType.LV2 or ARDOUR.PluginType.VST3
  for p in ARDOUR.LuaAPI.list_plugins():iter() do
    if p.type == want and string.find(p.name, "Zerizazu", 1, true) then found = p end
  end
  assert(found, "Ardour does not list the " .. format .. " plug-in")
  say("PLUGIN " .. found.name .. " " .. found.unique_id)
  local proc = ARDOUR.LuaAPI.new_plugin(Session, found.unique_id, found.type, "")
  assert(not proc:isnil(), "cannot instantiate the plug-in")
  assert(track:add_processor_by_index(proc, 0, nil, true) == 0, "cannot insert the plug-in")
  say("LATENCY " .. proc:signal_latency())
  return proc
end

if step == "make" then
  -- ardour7-lua cannot import a file: a bounce of the empty track makes a 2-channel region
  -- with its files in the session, which the shell then replaces with the input's channels.
  assert(create_session(dir, "check", 48000), "cannot create the session")
  local track = Session:new_audio_track(2, 2, nil, 1, "In", ARDOUR.PresentationInfo.max_order, ARDOUR.TrackMode.Normal, true):front()
  local region = track:bounce_range(0, length, ARDOUR.InterThreadInfo(), ARDOUR.LuaAPI.nil_proc(), false, "input")
  assert(not region:isnil(), "bounce failed")
  -- A region fades its ends in and out (64 samples) by default.
  local ar = region:to_audioregion()
  ar:set_fade_in_active(false)
  ar:set_fade_out_active(false)
  track:playlist():add_region(region, Temporal.timepos_t(0), 1, false)
  for i = 0, ar:n_channels() - 1 do say("SOURCE " .. region:source(i):to_filesource():path()) end
  -- ardour7-export exports the session range, which Lua cannot make: a range marker over
  -- the region, which the shell turns into the session range.
  Session:locations():add_range(Temporal.timepos_t(0), Temporal.timepos_t(length))
  save("check")
  say("EXPORT-PREROLL " .. ARDOUR.config():get_export_preroll())

elseif step == "bypass" then
  assert(load_session(dir, "check"), "cannot load the session")
  local proc = insert_plugin(Session:route_by_name("In"):to_track())
  save("active")
  proc:deactivate()
  say("ACTIVE-AFTER-DEACTIVATE " .. tostring(proc:active()))
  save("deactivated")
  proc:activate()
  proc:to_insert():enable(false)
  say("ENABLED-AFTER-DISABLE " .. tostring(proc:to_insert():enabled()))
  save("disabled")

elseif step == "preset" then
  assert(load_session(dir, "check"), "cannot load the session")
  local proc = insert_plugin(Session:route_by_name("In"):to_track())
  local plugin = proc:to_insert():plugin(0)
  local labels = {}
  for p in plugin:get_info():get_presets():iter() do labels[#labels + 1] = p.label end
  say("PRESETS " .. table.concat(labels, ", "))
  local ps = plugin:preset_by_label(preset)
  assert(ps and ps.valid, "no preset " .. preset)
  -- The plug-in at its defaults: where the VST3's preset state goes if loading hangs.
  save("defaults")
  say("LOADING " .. ps.uri)
  assert(plugin:load_preset(ps), "load_preset failed")
  say("LOADED " .. plugin:last_preset().label)
  save("preset")
  -- Exported here too, by the running instance the preset was loaded on, with Ardour's
  -- export from Lua (SimpleExport): once, as the last thing, because Ardour 7.3's export
  -- graph corrupts the heap when it is torn down (the file is complete by then).
  local e = Session:simple_export()
  assert(e:set_preset(export_preset), "export preset not found")
  e:set_folder(outdir)
  e:set_range(0, length)
  e:set_name("preset-live")
  say("EXPORTING preset-live")
  assert(e:run_export(), "export failed")
end
say("STEP-DONE")
os.exit(0)
EOF

# ---------------------------------------------------------------- signals and comparisons
cat >"$work/check.py" <<'EOF'
import base64, random, re, struct, sys

RATE = 48000
LENGTH = 3 * RATE
SKIP = RATE * 40 // 1000        # the plug-in's glide

def read_wav(path):
    with open(path, 'rb') as f:
        data = f.read()
    if data[:4] != b'RIFF' or data[8:12] != b'WAVE':
        sys.exit(f'{path}: not a WAV file')
    pos, fmt, frames = 12, None, b''
    while pos + 8 <= len(data):
        cid, size = data[pos:pos + 4], struct.unpack('<I', data[pos + 4:pos + 8])[0]
        body = data[pos + 8:pos + 8 + size]
        if cid == b'fmt ':
            tag, channels, rate = struct.unpack('<HHI', body[:8])
            bits = struct.unpack('<H', body[14:16])[0]
            if tag == 0xFFFE:           # WAVE_FORMAT_EXTENSIBLE: the sub-format's tag
                tag = struct.unpack('<H', body[24:26])[0]
            fmt = (tag, channels, rate, bits)
        elif cid == b'data':
            frames = body
        pos += 8 + size + (size & 1)
    tag, channels, rate, bits = fmt
    if (tag, bits, rate) != (3, 32, RATE):
        sys.exit(f'{path}: not 32-bit float at {RATE} Hz (format {tag}, {bits} bits, {rate} Hz)')
    values = struct.unpack(f'<{len(frames) // 4}f', frames[:len(frames) // 4 * 4])
    return [values[c::channels] for c in range(channels)]

def write_wav(path, channels):
    n = len(channels[0])
    body = struct.pack(f'<{n * len(channels)}f', *[channels[c][i] for i in range(n) for c in range(len(channels))])
    fmt = struct.pack('<HHIIHH', 3, len(channels), RATE, RATE * 4 * len(channels), 4 * len(channels), 32)
    with open(path, 'wb') as f:
        f.write(b'RIFF' + struct.pack('<I', 4 + 8 + len(fmt) + 8 + len(body)) + b'WAVE')
        f.write(b'fmt ' + struct.pack('<I', len(fmt)) + fmt + b'data' + struct.pack('<I', len(body)) + body)

def make_input(path):
    # Quiet noise throughout (so every stretch can be aligned), louder bursts of 30 ms
    # every 250 ms from the first sample on, and a click every 0.5 s; the channels differ.
    out = []
    for c in range(2):
        rng = random.Random(17 + c)
        x = [rng.uniform(-0.05, 0.05) for _ in range(LENGTH)]
        for start in range(c * 600, LENGTH, RATE // 4):
            for i in range(start, min(start + RATE * 30 // 1000, LENGTH)):
                x[i] += rng.uniform(-0.4, 0.4)
        for i in range(RATE // 8 + c * 100, LENGTH, RATE // 2):
            x[i] = 0.8 if c == 0 else -0.8
        out.append(x)
    write_wav(path, out)

def split(path, *outs):
    channels = read_wav(path)
    for c, out in enumerate(outs):
        write_wav(out, [channels[c]])

def max_diff(a, b, lag, start, end):
    # Largest |a[i] - b[i + lag]| over i in [start, end), both channels.
    worst = 0.0
    for ca, cb in zip(a, b):
        for i in range(max(start, -lag), min(end, len(ca), len(cb) - lag)):
            d = abs(ca[i] - cb[i + lag])
            if d > worst:
                worst = d
    return worst

def find_lag(ref, out, start, span=1200, most=2048):
    # The offset of out against ref: the lag where a stretch after the glide fits best
    # (a short stretch picks candidates, a longer one decides).
    r, o = ref[0], out[0]
    def err(lag, n):
        return sum(abs(r[i] - o[i + lag]) for i in range(start, start + n))
    lags = [lag for lag in range(-most, most + 1) if 0 <= start + lag and start + lag + span <= len(o)]
    candidates = sorted(lags, key=lambda lag: err(lag, 64))[:8]
    return min(candidates, key=lambda lag: err(lag, span))

def bypass(inp, exported, label, limit):
    ref, out = read_wav(inp), read_wav(exported)
    lag = find_lag(ref, out, 20000)
    end = min(len(ref[0]), len(out[0]) - lag)
    d, d0 = max_diff(ref, out, lag, SKIP, end), max_diff(ref, out, lag, 0, end)
    ok = d <= limit
    print(f'{label}: offset {lag} samples; largest difference to the input after 40 ms '
          f'{d:.3g} (limit {limit:g}; from the first sample {d0:.3g}) {"PASS" if ok else "FAIL"}')
    return ok

def changes(inp, exported, label, least):
    ref, out = read_wav(inp), read_wav(exported)
    lag = find_lag(ref, out, 20000)
    d = max_diff(ref, out, lag, SKIP, min(len(ref[0]), len(out[0]) - lag))
    ok = d >= least
    print(f'{label}: offset {lag} samples; largest difference to the input after 40 ms {d:.3g} '
          f'(at least {least:g}) {"PASS" if ok else "FAIL"}')
    return ok

MS = RATE // 1000

def pad(inp, out, seconds):
    write_wav(out, [[0.0] * int(float(seconds) * RATE) + list(x) for x in read_wav(inp)])

def history(rendered, padded, seconds):
    # What a history alone changes: the renderer's output for the same input after some
    # silence, against its output from a fresh start.
    ref, n = read_wav(rendered), int(float(seconds) * RATE)
    out = [x[n:] for x in read_wav(padded)]
    print(f'zerizazu-render itself, the input after {seconds} s of silence against a fresh start '
          f'(its LFO and running state moved on): largest difference over the first 2 ms '
          f'{max_diff(ref, out, 0, 0, 2 * MS):.3g}, first 100 ms {max_diff(ref, out, 0, 0, 100 * MS):.3g}')

def preset(rendered, exported, defaults, label, most):
    ref, out, dflt = read_wav(rendered), read_wav(exported), read_wav(defaults)
    # Aligned as the bypass exports are, in case Ardour shifts this export.
    lag, dlag = find_lag(ref, out, 20000), find_lag(ref, dflt, 20000)
    d2, d4000, d100 = (max_diff(ref, out, lag, 0, n) for n in (2 * MS, 4000, 100 * MS))
    dd2 = max_diff(ref, dflt, dlag, 0, 2 * MS)
    # A glide from the defaults would leave the first 2 ms about as far from the preset as
    # the defaults are (over 90 % of the way); the instance's history leaves up to about a
    # fifth (the renderer after 0.4 to 6.7 s of silence: 0.04 to 0.21).
    ratio = d2 / dd2
    ok = ratio <= most
    print(f'{label}: offset {lag} samples; largest difference to zerizazu-render --preset: first 2 ms {d2:.3g}, '
          f'first 4000 samples {d4000:.3g}, first 100 ms {d100:.3g}; the export at the defaults '
          f'over the first 2 ms {dd2:.3g}, ratio {ratio:.2f} (at most {most:g}) {"PASS" if ok else "FAIL"}')
    return ok

def complete(path):
    # A whole export: the file reads, and holds the whole range on two channels, in
    # samples that audio can have (a broken export once held values like 4e13).
    try:
        channels = read_wav(path)
    except (Exception, SystemExit):
        return False
    return (len(channels) == 2 and len(channels[0]) == LENGTH
            and all(abs(x) <= 4.0 for c in channels for x in c))

def session_range(path):
    # The one range marker (made by the Lua) becomes the session range.
    with open(path) as f:
        text = f.read()
    text, n = re.subn(r'<Location ([^>]*)name="[^"]*"([^>]*)flags="IsRangeMarker"',
                      r'<Location \1name="session"\2flags="IsSessionRange"', text)
    if n != 1:
        sys.exit(f'{path}: {n} range markers, not one')
    with open(path, 'w') as f:
        f.write(text)

def vst3_session(src, preset_file, dst):
    # Ardour keeps a VST3's state in the session as a <chunk> in the same form as a
    # .vstpreset file (it loads both with the same call): the preset's bytes as the chunk.
    with open(src) as f:
        text = f.read()
    with open(preset_file, 'rb') as f:
        chunk = base64.b64encode(f.read()).decode()
    text, n = re.subn(r'<chunk>[^<]*</chunk>', lambda m: f'<chunk>{chunk}</chunk>', text)
    if n != 1:
        sys.exit(f'{src}: {n} VST3 state chunks, not one')
    with open(dst, 'w') as f:
        f.write(text)

if __name__ == '__main__':
    what, args = sys.argv[1], sys.argv[2:]
    if what == 'make-input':
        make_input(*args)
    elif what == 'split':
        split(*args)
    elif what == 'bypass':
        sys.exit(0 if bypass(args[0], args[1], args[2], float(args[3])) else 1)
    elif what == 'changes':
        sys.exit(0 if changes(args[0], args[1], args[2], float(args[3])) else 1)
    elif what == 'preset':
        sys.exit(0 if preset(args[0], args[1], args[2], args[3], float(args[4])) else 1)
    elif what == 'complete':
        sys.exit(0 if complete(*args) else 1)
    elif what == 'session-range':
        session_range(*args)
    elif what == 'pad':
        pad(*args)
    elif what == 'history':
        history(*args)
    elif what == 'vst3-session':
        vst3_session(*args)
EOF

length=$(( 3 * 48000 ))
python3 "$work/check.py" make-input "$work/input.wav"
"$render" --quiet --preset "$preset" --bits 32f --tail 0 "$work/input.wav" "$work/rendered.wav"
# The scale of the differences that a plug-in's history alone makes (Ardour runs it for its
# export pre-roll and while idle before an export): the renderer after 2 s of silence.
python3 "$work/check.py" pad "$work/input.wav" "$work/padded.wav" 2
"$render" --quiet --preset "$preset" --bits 32f --tail 0 "$work/padded.wav" "$work/rendered-padded.wav"
python3 "$work/check.py" history "$work/rendered.wav" "$work/rendered-padded.wav" 2

failed=0
check() { "$@" || failed=1; }
show_log() { tr '\r' '\n' <"$1" | grep -v 'call slot\|call-slot\|^$' | sed 's/^/    | /' | tail -n 12; }

# ardour_step STEP SECONDS: one ardour7-lua run on $session for $format with a time limit;
# its output is kept in $out/STEP.log. Done when the Lua printed STEP-DONE; 124 when it ran
# out of time. (The subshell keeps the shell's note of a crash in the log.)
ardour_step() {
    local step="$1" seconds="$2" status=0
    ( timeout -k 5 "$seconds" ardour7-lua "$work/check.lua" "$step" "$session" "$format" "$preset" "$out" \
        "$length" "$export_preset_id"; exit $? ) >"$out/$step.log" 2>&1 </dev/null || status=$?
    grep -q '^STEP-DONE' "$out/$step.log" && return 0
    [ "$status" = 124 ] || [ "$status" = 137 ] && return 124
    return 1
}

# export_snapshot SNAPSHOT: ardour7-export of a saved snapshot of $session into
# $out/SNAPSHOT.wav. Ardour 7.3's export corrupts its heap now and then (it crashes after
# writing the file, or once wrote samples of 4e13), and now and then never starts (a
# deadlock between Session::start_audio_export and the butler; a 3 s export takes about
# 5 s): an export counts when the file holds the whole range in plausible samples, and a
# failed one is tried up to three times.
export_snapshot() {
    local snapshot="$1" attempt
    for attempt in 1 2 3; do
        rm -f "$out/$snapshot.wav"
        ( timeout -k 5 30 ardour7-export -b float -o "$out/$snapshot.wav" "$session" "$snapshot"; exit $? ) \
            >"$out/export-$snapshot.log" 2>&1 </dev/null || true
        python3 "$work/check.py" complete "$out/$snapshot.wav" && return 0
    done
    show_log "$out/export-$snapshot.log"; echo "$format: ardour7-export of $snapshot failed FAIL"; failed=1
    return 1
}

for format in LV2 VST3; do
    session="$work/$format/session"
    out="$work/$format/out"
    mkdir -p "$out"
    # Ardour takes a VST3 only from its scanner's cache, which a newer binary makes stale:
    # scanned right before use.
    if [ "$format" = VST3 ] && ! LD_LIBRARY_PATH=/usr/lib/ardour7 timeout 120 /usr/lib/ardour7/ardour-vst3-scanner \
            "$HOME/.vst3/$(basename "$vst3_bundle")" >"$out/vst3-scan.log" 2>&1; then
        show_log "$out/vst3-scan.log"; echo "VST3: Ardour's VST3 scanner failed FAIL"; failed=1; continue
    fi
    if ! ardour_step make 120; then
        show_log "$out/make.log"; echo "$format: cannot make the session FAIL"; failed=1; continue
    fi
    mapfile -t sources < <(sed -n 's/^SOURCE //p' "$out/make.log")
    python3 "$work/check.py" split "$work/input.wav" "${sources[@]}"
    python3 "$work/check.py" session-range "$session/check.ardour"
    preroll="$(sed -n 's/^EXPORT-PREROLL //p' "$out/make.log")"

    if ! ardour_step bypass 120; then
        show_log "$out/bypass.log"; echo "$format: the plug-in could not be inserted and set FAIL"; failed=1; continue
    fi
    echo "$format: Ardour's plug-in latency $(sed -n 's/^LATENCY //p' "$out/bypass.log"), export pre-roll ${preroll} s"
    export_snapshot check && check python3 "$work/check.py" bypass "$work/input.wav" "$out/check.wav" \
        "$format: export without the plug-in (Ardour's own path)" 1e-6
    export_snapshot active && check python3 "$work/check.py" changes "$work/input.wav" "$out/active.wav" \
        "$format: plug-in active at its defaults, the sound changes" 1e-3
    export_snapshot deactivated && check python3 "$work/check.py" bypass "$work/input.wav" "$out/deactivated.wav" \
        "$format: plug-in deactivated (Ardour's bypass)" 1e-6
    export_snapshot disabled && check python3 "$work/check.py" bypass "$work/input.wav" "$out/disabled.wav" \
        "$format: plug-in's bypass switch (enable(false))" 1e-6
    [ -f "$out/active.wav" ] || continue

    # The export at the end of this step can stall as ardour7-export's can: the step is
    # run again then, but not after a hung preset load.
    for attempt in 1 2 3; do
        status=0
        ardour_step preset 60 || status=$?
        grep -q '^LOADED ' "$out/preset.log" || break
        python3 "$work/check.py" complete "$out/preset-live.wav" && break
    done
    echo "$format: presets Ardour lists: $(sed -n 's/^PRESETS //p' "$out/preset.log")"
    if grep -q '^SAVED preset$' "$out/preset.log"; then
        if python3 "$work/check.py" complete "$out/preset-live.wav"; then
            check python3 "$work/check.py" preset "$work/rendered.wav" "$out/preset-live.wav" "$out/active.wav" \
                "$format: preset \"$preset\" loaded on the inserted plug-in, exported by that instance" 0.5
        else
            show_log "$out/preset.log"; echo "$format: the export after loading the preset failed FAIL"; failed=1
        fi
        export_snapshot preset && check python3 "$work/check.py" preset "$work/rendered.wav" "$out/preset.wav" "$out/active.wav" \
            "$format: that session saved, then exported by ardour7-export" 0.5
    elif [ "$status" = 124 ] && grep -q '^LOADING ' "$out/preset.log" && ! grep -q '^LOADED ' "$out/preset.log"; then
        echo "$format: load_preset of \"$preset\" hangs headless (no answer in 60 s: Ardour 7.3's restartComponent blocks without its GUI) SKIP"
        # Instead: the saved session with the plug-in at its defaults, the preset file as
        # the plug-in's state; Ardour hands it over while loading the session.
        preset_file="$(find -L "$HOME/.vst3/presets" -name "$preset.vstpreset" | head -n 1)"
        python3 "$work/check.py" vst3-session "$session/defaults.ardour" "$preset_file" "$session/preset.ardour"
        export_snapshot preset && check python3 "$work/check.py" preset "$work/rendered.wav" "$out/preset.wav" "$out/active.wav" \
            "$format: the preset's file as the plug-in's state in the saved session, exported by ardour7-export" 0.5
    else
        show_log "$out/preset.log"; echo "$format: the preset could not be loaded FAIL"; failed=1
    fi
done

if [ "$failed" = 0 ]; then echo "all checks PASS"; else echo "some checks FAIL"; fi
exit "$failed"
