#!/usr/bin/env python3
"""The web build in a real browser.

Serves build/web on the loopback address, opens it in headless Chromium (WebGL through SwiftShader)
with the page's test driver, plays the input script with a fixed seed, date and language, and
compares the canvas with the headless host's screenshots of the same frames. Then the driver
reloads the page: the save file must have come back from the browser's storage, the same as the
headless host's after the same input. The browser's console must show no error.

Exit status 0 on success, 1 on a failure, 77 (skipped) when no Chromium is installed.
"""
import argparse
import base64
import http.server
import json
import os
import signal
import shutil
import struct
import subprocess
import sys
import tempfile
import threading
import time
import urllib.parse
import zlib

SEED, DATE, LANG = 7, "2026-05-01", "en"
SHOTS = [30, 90, 120, 146, 300, 400, 900]   # holes coming in, settled, one more, play pressed, the wheel, its spin, its prize
RELOAD_FRAMES, RELOAD_SHOT = 60, 60
# The rasterisers differ a little at the edges of scaled pictures.
MAX_MEAN_DIFFERENCE = 1.5                  # per channel, 0..255
MAX_FAR_PIXELS = 0.005                     # share of pixels off by more than FAR in any channel
FAR = 40
MIN_LIVE_RATE, MAX_LIVE_RATE = 30, 62      # frames a second on its own: 60 are due, never more


def decode_png(data):
    """RGBA rows of an 8-bit, non-interlaced PNG (grey, RGB or RGBA, with or without alpha)."""
    assert data[:8] == b"\x89PNG\r\n\x1a\n", "not a PNG"
    pos, idat, header = 8, b"", None
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        pos += 12 + length
        if kind == b"IHDR":
            header = struct.unpack(">IIBBBBB", body)
        elif kind == b"IDAT":
            idat += body
        elif kind == b"IEND":
            break
    width, height, depth, colour, _, _, interlace = header
    channels = {0: 1, 2: 3, 4: 2, 6: 4}[colour]
    assert depth == 8 and interlace == 0, "only 8-bit, non-interlaced PNGs"
    raw = zlib.decompress(idat)
    stride = width * channels
    rows, previous, at = [], bytearray(stride), 0
    for _ in range(height):
        kind, line = raw[at], bytearray(raw[at + 1:at + 1 + stride])
        at += 1 + stride
        for i in range(stride):
            a = line[i - channels] if i >= channels else 0
            b = previous[i]
            c = previous[i - channels] if i >= channels else 0
            if kind == 1:
                line[i] = (line[i] + a) & 255
            elif kind == 2:
                line[i] = (line[i] + b) & 255
            elif kind == 3:
                line[i] = (line[i] + (a + b) // 2) & 255
            elif kind == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        rows.append(bytes(line))
        previous = line
    rgba = bytearray()
    for line in rows:
        for x in range(width):
            px = line[x * channels:(x + 1) * channels]
            if channels == 1:
                rgba += bytes((px[0], px[0], px[0], 255))
            elif channels == 2:
                rgba += bytes((px[0], px[0], px[0], px[1]))
            elif channels == 3:
                rgba += px + b"\xff"
            else:
                rgba += px
    return width, height, bytes(rgba)


def compare(browser, reference):
    """(None when the pictures match within the tolerance, else what is wrong; how far apart)."""
    bw, bh, bp = browser
    rw, rh, rp = reference
    if (bw, bh) != (rw, rh):
        return "size %dx%d, the headless host's is %dx%d" % (bw, bh, rw, rh), ""
    total, far = 0, 0
    for i in range(0, len(bp), 4):
        d = max(abs(bp[i] - rp[i]), abs(bp[i + 1] - rp[i + 1]), abs(bp[i + 2] - rp[i + 2]))
        total += abs(bp[i] - rp[i]) + abs(bp[i + 1] - rp[i + 1]) + abs(bp[i + 2] - rp[i + 2])
        if d > FAR:
            far += 1
    pixels = bw * bh
    mean = total / (pixels * 3)
    distance = "mean difference %.2f, %d pixels (%.2f%%) far off" % (mean, far, 100.0 * far / pixels)
    if mean > MAX_MEAN_DIFFERENCE or far > MAX_FAR_PIXELS * pixels:
        return distance, distance
    return None, distance


def stop_process_group(process):
    """Ends a process started in a session of its own, with every process of its group."""
    for sig, wait in ((signal.SIGTERM, 10), (signal.SIGKILL, None)):
        try:
            os.killpg(process.pid, sig)
        except ProcessLookupError:
            break
        try:
            process.wait(wait)
            if sig == signal.SIGTERM:
                # The main process has gone; make sure its helpers have too.
                try:
                    os.killpg(process.pid, signal.SIGKILL)
                except ProcessLookupError:
                    pass
            break
        except subprocess.TimeoutExpired:
            continue


def find_chromium():
    for name in ("chromium-headless-shell", "chromium"):
        path = shutil.which(name)
        if path:
            return path
    return None


class Results:
    def __init__(self):
        self.lock = threading.Lock()
        self.shots = {}          # (phase, frame) -> PNG bytes
        self.logs = []           # (phase, kind, text)
        self.saves = {}          # (phase, "start" | "end") -> text
        self.done = {}           # phase -> report
        self.served = {}         # path -> bytes served


CONTENT_TYPES = {".html": "text/html", ".js": "text/javascript", ".wasm": "application/wasm",
                 ".data": "application/octet-stream", ".script": "text/plain", ".png": "image/png",
                 ".webmanifest": "application/manifest+json"}


def requested_file(request_path, web_dir, files=None):
    """(the address's path, the file that serves it or None): "/" is the page, nothing above web_dir."""
    path = urllib.parse.urlparse(request_path).path
    if path == "/":
        path = "/index.html"
    file = (files or {}).get(path) or os.path.join(web_dir, path.lstrip("/"))
    return path, (file if "/.." not in path and os.path.isfile(file) else None)


def make_handler(web_dir, test_dir, results):
    files = {
        "/driver.js": os.path.join(test_dir, "driver.js"),
        "/start.script": os.path.join(test_dir, "start.script"),
    }
    types = CONTENT_TYPES

    class Handler(http.server.BaseHTTPRequestHandler):
        def log_message(self, *args):
            pass

        def do_GET(self):
            path, file = requested_file(self.path, web_dir, files)
            if not file:
                self.send_error(404)
                with results.lock:
                    results.logs.append(("server", "error", "404 for " + path))
                return
            with open(file, "rb") as f:
                body = f.read()
            with results.lock:
                results.served[path] = len(body)
            self.send_response(200)
            self.send_header("Content-Type", types.get(os.path.splitext(path)[1], "application/octet-stream"))
            self.send_header("Content-Length", str(len(body)))
            self.send_header("Cache-Control", "no-store")
            self.end_headers()
            self.wfile.write(body)

        def do_POST(self):
            url = urllib.parse.urlparse(self.path)
            query = dict(urllib.parse.parse_qsl(url.query))
            body = self.rfile.read(int(self.headers.get("Content-Length", 0)))
            phase = query.get("phase", "?")
            with results.lock:
                if url.path == "/shot":
                    results.shots[(phase, int(query["frame"]))] = base64.b64decode(body.split(b",", 1)[1])
                elif url.path == "/log":
                    results.logs.append((phase, query.get("kind", "?"), body.decode("utf-8", "replace")))
                elif url.path == "/save-at-start":
                    results.saves[(phase, "start")] = body.decode("utf-8")
                elif url.path == "/save-at-end":
                    results.saves[(phase, "end")] = body.decode("utf-8")
                elif url.path == "/done":
                    results.done[phase] = json.loads(body)
            self.send_response(204)
            self.end_headers()

    return Handler


def headless_reference(sniper, res, script, frames, shots, data_dir, out_dir, tag, extra=()):
    args = [sniper, "--headless", "--seed", str(SEED), "--date", DATE, "--lang", LANG, "--res", res,
            "--data-dir", data_dir, "--frames", str(frames), "--audio", "silent"] + list(extra)
    if script:
        args += ["--script", script]
    pictures = {}
    for f in shots:
        pictures[f] = os.path.join(out_dir, "%s-headless-%d.png" % (tag, f))
        args += ["--screenshot-at", str(f), pictures[f]]
    subprocess.run(args, check=True, stdout=subprocess.DEVNULL)
    return pictures


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--web-dir", required=True)
    parser.add_argument("--sniper", required=True, help="the native build's sniper, for the reference pictures")
    parser.add_argument("--res", required=True)
    parser.add_argument("--out", required=True, help="where the pictures of both hosts go")
    parser.add_argument("--timeout", type=float, default=180)
    options = parser.parse_args()
    test_dir = os.path.dirname(os.path.abspath(__file__))

    chromium = find_chromium()
    if not chromium:
        print("SKIPPED: no chromium-headless-shell or chromium here; scripts/deps.sh installs it")
        return 77
    for need in (os.path.join(options.web_dir, "sniper.wasm"), options.sniper):
        if not os.path.exists(need):
            print("FAILED: %s is missing (build the default and the web preset first)" % need)
            return 1

    os.makedirs(options.out, exist_ok=True)
    work = tempfile.mkdtemp(prefix="sniper-web-test-")
    try:
        script = os.path.join(test_dir, "start.script")
        ref_data = os.path.join(work, "data")
        last = max(SHOTS)
        reference = headless_reference(options.sniper, options.res, script, last, SHOTS, ref_data, options.out, "run")
        with open(os.path.join(ref_data, "settings.txt")) as f:
            reference_save = f.read()
        reload_reference = headless_reference(options.sniper, options.res, None, RELOAD_FRAMES, [RELOAD_SHOT],
                                              ref_data, options.out, "reload")

        results = Results()
        server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), make_handler(options.web_dir, test_dir, results))
        threading.Thread(target=server.serve_forever, daemon=True).start()
        base = "http://127.0.0.1:%d/" % server.server_address[1]
        common = "driver=driver.js&test&seed=%d&date=%s&lang=%s" % (SEED, DATE, LANG)
        live_url = base + "index.html?driver=driver.js&phase=live"
        reload_url = base + "index.html?%s&phase=reload&frames=%d&shots=%d&then=%s" % (
            common, RELOAD_FRAMES, RELOAD_SHOT, urllib.parse.quote(live_url, safe=""))
        run_url = base + "index.html?%s&phase=run&script=start.script&frames=%d&shots=%s&then=%s" % (
            common, last, ",".join(map(str, SHOTS)), urllib.parse.quote(reload_url, safe=""))
        print("serving %s" % base)

        flags = ["--headless", "--use-gl=angle", "--use-angle=swiftshader", "--enable-unsafe-swiftshader", "--disable-quic",
                 "--no-first-run", "--disable-background-networking", "--disable-component-update",
                 "--disable-sync", "--user-data-dir=" + os.path.join(work, "profile"), "--window-size=800,480",
                 "--hide-scrollbars", "--autoplay-policy=no-user-gesture-required", "--enable-logging=stderr",
                 "--lang=en-US"]
        if os.geteuid() == 0:
            flags.append("--no-sandbox")   # Chromium's sandbox refuses to run as root
        log_path = os.path.join(options.out, "chromium.log")
        started = time.monotonic()
        with open(log_path, "wb") as log:
            # A session of its own, so that the browser's helper processes (zygote, GPU) go with it.
            browser = subprocess.Popen([chromium] + flags + [run_url], stdout=log, stderr=subprocess.STDOUT,
                                       start_new_session=True)
            try:
                while time.monotonic() - started < options.timeout and "live" not in results.done:
                    if browser.poll() is not None:
                        break
                    time.sleep(0.2)
            finally:
                stop_process_group(browser)
        server.shutdown()
        elapsed = time.monotonic() - started

        failures = []
        for phase in ("run", "reload", "live"):
            if phase not in results.done:
                failures.append("the %s phase did not finish within %.0f s (see %s)" % (phase, options.timeout, log_path))
        with open(log_path, "rb") as f:
            console_errors = [line for line in f.read().decode("utf-8", "replace").splitlines()
                              if ":ERROR:CONSOLE" in line or "Uncaught" in line]
        for phase, kind, text in results.logs:
            if kind == "error":
                failures.append("console error (%s): %s" % (phase, text))
            else:
                print("console %s (%s): %s" % (kind, phase, text))
        failures += ["browser log: " + line for line in console_errors]

        def check_shot(phase, frame, reference_file):
            png = results.shots.get((phase, frame))
            if png is None:
                failures.append("no picture of frame %d (%s)" % (frame, phase))
                return
            path = os.path.join(options.out, "%s-browser-%d.png" % (phase, frame))
            with open(path, "wb") as f:
                f.write(png)
            with open(reference_file, "rb") as f:
                wrong, distance = compare(decode_png(png), decode_png(f.read()))
            print("frame %d (%s): %s" % (frame, phase, distance))
            if wrong:
                failures.append("frame %d (%s) differs from the headless host's: %s (%s)" % (frame, phase, wrong, path))

        if "run" in results.done:
            for frame in SHOTS:
                check_shot("run", frame, reference[frame])
            if results.saves.get(("run", "start")) == reference_save:
                failures.append("the scripted start saved nothing new, so the reload would prove nothing")
            if results.saves.get(("run", "end")) != reference_save:
                failures.append("the page's save file differs from the headless host's after the same input")
        if "reload" in results.done:
            if not reference_save or results.saves.get(("reload", "start")) != reference_save:
                failures.append("the save file did not survive the reload")
            check_shot("reload", RELOAD_SHOT, reload_reference[RELOAD_SHOT])

        live = results.done.get("live", {})
        if live and (live.get("testMode") or not MIN_LIVE_RATE <= live.get("framesPerSecond", 0) <= MAX_LIVE_RATE):
            failures.append("on its own the page ran %.1f frames a second" % live.get("framesPerSecond", 0))
        sizes = {name: os.path.getsize(os.path.join(options.web_dir, name))
                 for name in ("index.html", "sniper.js", "sniper.wasm", "sniper-shared.data", "sniper-%s.data" % LANG)}
        for phase, what in (("live", "playing"), ("run", "under the test driver")):
            first = results.done.get(phase, {}).get("firstFrameMs")
            print("first frame of the main menu, %s: %s ms after navigation" % (what, "%.0f" % first if first else "?"))
        if live:
            print("frames a second on its own in headless Chromium: %.1f, on %.1f animation frames a second"
                  % (live["framesPerSecond"], live["animationFramesPerSecond"]))
        print("download: " + ", ".join("%s %.1f KiB" % (n, s / 1024.0) for n, s in sizes.items()) +
              ", total %.1f MiB" % (sum(sizes.values()) / 1048576.0))
        print("browser run took %.1f s" % elapsed)
        if failures:
            print("FAILED:\n  " + "\n  ".join(failures))
            return 1
        print("passed: %d pictures match the headless host's, the save survived the reload, the page runs on its own" % (len(SHOTS) + 1))
        return 0
    finally:
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main())
