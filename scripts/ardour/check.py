# The signals and comparisons of scripts/check-ardour.sh: its inputs, and what it
# measures in Ardour's exports (python3 check.py WHAT ARGUMENTS...).
import base64, math, random, re, struct, sys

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

def make_sine(path):
    # A steady 440 Hz sine at -12 dBFS on both channels, for the switch turned mid-stream.
    x = [0.25 * math.sin(2 * math.pi * 440 * i / RATE) for i in range(LENGTH)]
    write_wav(path, [x, list(x)])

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
    # An export shifted earlier than the render has no first 2 ms to compare, and one at
    # the defaults that equals the render none to measure against: a failure, not a pass.
    ratio = d2 / dd2 if lag >= 0 and dlag >= 0 and dd2 > 0 else float('inf')
    ok = ratio <= most
    print(f'{label}: offset {lag} samples; largest difference to zerizazu-render --preset: first 2 ms {d2:.3g}, '
          f'first 4000 samples {d4000:.3g}, first 100 ms {d100:.3g}; the export at the defaults '
          f'over the first 2 ms {dd2:.3g}, ratio {ratio:.2f} (at most {most:g}) {"PASS" if ok else "FAIL"}')
    return ok

PERIOD = RATE // 440 + 1       # samples: a window this long holds a peak of the sine

def envelope(d, end):
    # The largest |d| over the sine's period that ends at sample `end`, both channels.
    return max(abs(c[i]) for c in d for i in range(max(0, end - PERIOD), min(end, len(c))))

def switch(inp, exported, label, off_at, on_at):
    # The plug-in switched off once the export passed sample off_at, and on again once it
    # passed on_at (each at the start of a later cycle): how the output reaches the dry
    # input, how exactly it stays there, and how the effect comes back. d is the output
    # minus the input, the effect's own part; its envelope, the largest |d| over a period
    # of the sine, is given as a share of its mean over the 50 ms before the switch.
    ref, out = read_wav(inp), read_wav(exported)
    lag = find_lag(ref, out, (off_at + on_at) // 2, most=40)     # within half a period of the sine
    n = min(len(ref[0]), len(out[0]) - lag)
    d = [[out[c][i + lag] - ref[c][i] for i in range(n)] for c in range(len(ref))]
    dev = [max(abs(c[i]) for c in d) for i in range(n)]
    exact = 1e-6
    # The first sample of the dry stretch before the switch back, and the first after it.
    dry_from = next((i for i in range(on_at, off_at, -1) if dev[i - 1] > exact), off_at)
    back_at = next((i for i in range(dry_from, n) if dev[i] > exact), n)
    level = sum(envelope(d, i) for i in range(off_at - 50 * MS, off_at, PERIOD)) / len(range(off_at - 50 * MS, off_at, PERIOD))
    share = lambda i: envelope(d, i) / level
    fall_from = max((i for i in range(off_at - 30 * MS, dry_from + 1) if share(i) >= 0.9), default=off_at)
    after = max(dev[dry_from:back_at]) if back_at > dry_from else 0.0
    jump = lambda a, b: max(abs(out[c][i + lag] - out[c][i + lag - 1]) for c in range(len(out)) for i in range(a, b))
    step = ' in one step' if dev[dry_from - 1] > 0.5 * level else ''
    print(f'{label}: offset {lag} samples; the effect\'s part (output - input) at {level:.3g} before the switch '
          f'(the export passed sample {off_at}); from 90 % of that to the input exactly{step}: samples {fall_from} '
          f'to {dry_from}, {dry_from - fall_from} samples ({(dry_from - fall_from) / MS:.1f} ms)')
    print('    envelope every 5 ms from 10 ms before that: ' +
          ' '.join(f'{share(i):.2f}' for i in range(fall_from - 10 * MS, dry_from + 6 * MS, 5 * MS)))
    print('    samples where it ends (input/output, left): ' + ', '.join(
          f'{i}: {ref[0][i]:.5f}/{out[0][i + lag]:.5f}' for i in range(dry_from - 3, dry_from + 3)))
    print(f'    largest step between two samples over it {jump(fall_from, dry_from + 1):.4g} '
          f'(the sine\'s own largest step {2 * math.pi * 440 / RATE * 0.25:.4g})')
    print(f'    then the input exactly: largest |output - input| from sample {dry_from} to {back_at} '
          f'({(back_at - dry_from) / RATE:.3f} s): {after:.3g}')
    if back_at < n:
        settled = range(back_at + 100 * MS, min(n, back_at + 300 * MS), PERIOD)
        level_back = sum(envelope(d, i) for i in settled) / len(settled) / level
        rise = next((i for i in range(back_at + PERIOD, settled.stop) if share(i) >= 0.9 * level_back), settled.stop)
        print(f'    switched on again (the export passed sample {on_at}): the output leaves the input at sample '
              f'{back_at}{" in one step" if dev[back_at] > 0.5 * level else ""}, reaches 90 % of its new level '
              f'({level_back:.2f}) {(rise - back_at) / MS:.1f} ms later; envelope every 5 ms from there: ' +
              ' '.join(f'{share(i):.2f}' for i in range(back_at + PERIOD, min(n, back_at + 61 * MS), 5 * MS)))
        print(f'    largest step between two samples over its first 50 ms {jump(back_at, min(n, back_at + 50 * MS)):.4g}')
        # An instance that starts afresh builds its echoes up again as it did from the
        # export's start; one that carries on does not.
        steps = range(PERIOD, min(500 * MS, n - back_at), 25 * MS)
        fresh = max(abs(share(back_at + k) - share(k)) for k in steps)
        print(f'    its envelope every 25 ms over the first 0.5 s against the same from the export\'s start '
              f'(a fresh instance): largest difference {fresh:.2f}')
    ok = after <= exact and off_at <= dry_from <= off_at + 100 * MS and back_at >= on_at
    print(f'{label}: the input exactly from the end of the switch to the switch back {"PASS" if ok else "FAIL"}')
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
    elif what == 'make-sine':
        make_sine(*args)
    elif what == 'switch':
        sys.exit(0 if switch(args[0], args[1], args[2], int(args[3]), int(args[4])) else 1)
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
