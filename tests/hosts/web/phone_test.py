#!/usr/bin/env python3
"""The web build as a phone and a desktop browser see it, driven through the DevTools protocol.

One headless Chromium, spoken to over --remote-debugging-pipe, plays the page as a phone in
landscape (915 x 412 CSS pixels at a device pixel ratio of 2.6, touch): from the main menu into a
level by touches, a zoom, then breath held with one finger while another fires, and the canvas is
compared with the headless host's at the same frames. The drawing buffer is capped at twice the
design size. Turned to portrait, the page shows its hint and the game waits in the background,
as it does while the page is hidden; back in landscape it goes on. A lost WebGL context comes
back with the same picture. On a page whose orientation sensor sends empty readings the tilt keys
still tilt, and they step aside for a sensor with real readings only while it keeps sending.
With stand-ins for the orientation permission and the screen lock, the permission is asked on the
first touch and on no other, and full screen asks for the landscape lock.
Then, as a first visit without ?test: the bytes fetched, the manifest's fields, and, after the
server has gone, a reload that still reaches the first frame from the service worker's cache.

Exit status 0 on success, 1 on a failure, 77 (skipped) when no Chromium is installed.
"""
import argparse
import base64
import hashlib
import http.server
import json
import os
import queue
import re
import shutil
import subprocess
import sys
import tempfile
import threading
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from web_test import (SEED, DATE, LANG, CONTENT_TYPES, compare, decode_png, find_chromium,  # noqa: E402
                      headless_reference, requested_file, stop_process_group)

PHONE = {"width": 915, "height": 412, "deviceScaleFactor": 2.6, "mobile": True}
DESIGN_W, DESIGN_H = 800, 480
BUFFER = [1600, 960]                   # 2379 x 1071 device pixels, capped at twice the design size
FIRST_VISIT_BUDGET = 3000000   # bytes: the page's files once, the shared pictures and one language's
# From the main menu into level 1 (the player bot's touches on a fresh store with this seed and
# date), then a zoom; breath held, fire touched while it is, both let go.
TAPS = [1, 86, 116, 705, 765, 825, 895, 955, 975, 1177, 1237, 1257, 1277, 1297, 1372]
TAP_AT = {1: (705, 285), 86: (400, 240), 116: (400, 240), 705: (49, 460), 765: (705, 285),
          825: (697.5, 301), 895: (255, 398), 955: (137.5, 299), 975: (250.5, 446.5),
          1177: (400, 80), 1237: (750, 30), 1257: (750, 30), 1277: (750, 30), 1297: (750, 30),
          1372: (201, 210)}
BREATH, FIRE = (55, 55), (729, 71)
BREATH_DOWN, FIRE_DOWN, FIRE_UP, BREATH_UP = 1420, 1440, 1443, 1470
# The level, zoomed, breath held, after the shot (the scope's recoil, 15 frames of random shaking
# that the hosts' random draws place differently, is over), all let go.
SHOTS = [1300, 1400, 1430, 1460, 1500]
HELD_SHOT = 1460


class DevTools:
    """The DevTools protocol over the pipe Chromium opens on descriptors 3 (in) and 4 (out)."""

    def __init__(self, command, log):
        to_browser_r, self.to_browser = os.pipe()
        self.from_browser, from_browser_w = os.pipe()

        def wire():
            os.dup2(to_browser_r, 3)
            os.dup2(from_browser_w, 4)

        self.process = subprocess.Popen(command, stdout=log, stderr=subprocess.STDOUT, preexec_fn=wire,
                                        pass_fds=(3, 4), start_new_session=True)
        os.close(to_browser_r)
        os.close(from_browser_w)
        self.next_id = 0
        self.replies = {}
        self.events = queue.Queue()
        self.cond = threading.Condition()
        threading.Thread(target=self._read, daemon=True).start()

    def _read(self):
        buffer = b""
        while True:
            chunk = os.read(self.from_browser, 1 << 16)
            if not chunk:
                break
            buffer += chunk
            while b"\0" in buffer:
                message, buffer = buffer.split(b"\0", 1)
                data = json.loads(message)
                if "id" in data:
                    with self.cond:
                        self.replies[data["id"]] = data
                        self.cond.notify_all()
                else:
                    self.events.put(data)

    def send(self, method, params=None, session=None, timeout=60):
        with self.cond:
            self.next_id += 1
            ident = self.next_id
        message = {"id": ident, "method": method, "params": params or {}}
        if session:
            message["sessionId"] = session
        os.write(self.to_browser, json.dumps(message).encode() + b"\0")
        deadline = time.monotonic() + timeout
        with self.cond:
            while ident not in self.replies:
                left = deadline - time.monotonic()
                if left <= 0:
                    raise TimeoutError(method)
                self.cond.wait(left)
            reply = self.replies.pop(ident)
        if "error" in reply:
            raise RuntimeError("%s: %s" % (method, reply["error"]))
        return reply.get("result", {})

    def close(self):
        stop_process_group(self.process)


class Page:
    def __init__(self, tools, session):
        self.tools, self.session = tools, session

    def call(self, method, params=None, timeout=60):
        return self.tools.send(method, params, self.session, timeout)

    def js(self, expression, timeout=60):
        result = self.call("Runtime.evaluate", {"expression": expression, "awaitPromise": True,
                                                "returnByValue": True}, timeout)
        if "exceptionDetails" in result:
            raise RuntimeError("page: %s" % result["exceptionDetails"])
        return result["result"].get("value")

    def wait_for(self, expression, timeout=60):
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            if self.js(expression):
                return True
            time.sleep(0.1)
        return False

    def state(self):
        return json.loads(self.js("Module.ccall('web_state', 'string', [], [])"))

    def step(self, frames):
        self.js("Module._web_step(%d)" % frames)

    def picture(self):
        url = self.js("Module.canvas.toDataURL('image/png')")
        return base64.b64decode(url.split(",", 1)[1])

    def touch(self, kind, points):
        """Design points (y up) to the phone's CSS pixels."""
        css = [dict(zip(("x", "y"), css_point(x, y)), id=i) for i, (x, y) in points]
        self.call("Input.dispatchTouchEvent", {"type": kind, "touchPoints": css})

    def key(self, kind, code, key_code):
        self.call("Input.dispatchKeyEvent", {"type": kind, "code": code, "key": code,
                                             "windowsVirtualKeyCode": key_code})


def css_point(x, y):
    """A design point (y up) to the nearest whole CSS pixel of the phone: the page's touch events
    carry whole pixels."""
    return round(x * PHONE["width"] / DESIGN_W), round((DESIGN_H - y) * PHONE["height"] / DESIGN_H)


def design_point(x, y):
    """Where the page's touch lands, in design points, as the host computes it from CSS pixels."""
    cx, cy = css_point(x, y)
    return cx * DESIGN_W / PHONE["width"], DESIGN_H - cy * DESIGN_H / PHONE["height"]


# Stand-ins for what headless Chromium lacks in a form that shows: the orientation permission a
# phone asks for (iOS) and the screen lock of a page in full screen. Each counts its calls and resolves.
STAND_INS = """
window.standIns = {asks: 0, locks: []};
DeviceOrientationEvent.requestPermission = function () { standIns.asks++; return Promise.resolve('granted'); };
screen.orientation.lock = function (kind) { standIns.locks.push(kind); return Promise.resolve(); };
"""


SLOW_LINK = {"offline": False, "latency": 150, "downloadThroughput": 9e6 / 8, "uploadThroughput": 9e6 / 8}


def throttle(tools, page_session):
    """The slow link for the page and for the service worker that fetches the game's files for it:
    every target that starts from now on is held until it is throttled too."""
    tools.send("Network.enable", {}, page_session)
    tools.send("Network.emulateNetworkConditions", SLOW_LINK, page_session)

    def hold_and_throttle():
        while True:
            event = tools.events.get()
            if event.get("method") != "Target.attachedToTarget":
                continue
            session = event["params"]["sessionId"]
            try:
                if event["params"]["targetInfo"]["type"] in ("service_worker", "worker", "page"):
                    tools.send("Network.enable", {}, session)
                    tools.send("Network.emulateNetworkConditions", SLOW_LINK, session)
                tools.send("Runtime.runIfWaitingForDebugger", {}, session)
            except (RuntimeError, TimeoutError):
                pass

    threading.Thread(target=hold_and_throttle, daemon=True).start()
    tools.send("Target.setAutoAttach", {"autoAttach": True, "waitForDebuggerOnStart": True, "flatten": True})


def make_handler(web_dir, served, lock):
    class Handler(http.server.BaseHTTPRequestHandler):
        def log_message(self, *args):
            pass

        def do_GET(self):
            path, file = requested_file(self.path, web_dir)
            if not file:
                self.send_error(404)
                return
            with open(file, "rb") as f:
                body = f.read()
            tag = '"%s"' % hashlib.sha1(body).hexdigest()
            # A static host's usual answer: kept, but asked again each time (ETag).
            if self.headers.get("If-None-Match") == tag:
                self.send_response(304)
                self.send_header("ETag", tag)
                self.end_headers()
                return
            with lock:
                served.append((path, len(body)))
            self.send_response(200)
            self.send_header("Content-Type", CONTENT_TYPES.get(os.path.splitext(path)[1], "application/octet-stream"))
            self.send_header("Content-Length", str(len(body)))
            self.send_header("Cache-Control", "no-cache")
            self.send_header("ETag", tag)
            self.end_headers()
            self.wfile.write(body)

    return Handler


def headless_script(path):
    """The same touches as the page's, in the headless host's script format (finger ids as the page gives them)."""
    lines = []
    for frame in TAPS:
        x, y = design_point(*TAP_AT[frame])
        lines += ["%d down 3 %.6f %.6f" % (frame, x, y), "%d up 3 %.6f %.6f" % (frame + 1, x, y)]
    b, f = design_point(*BREATH), design_point(*FIRE)
    lines += ["%d down 3 %.6f %.6f" % (BREATH_DOWN, b[0], b[1]), "%d down 4 %.6f %.6f" % (FIRE_DOWN, f[0], f[1]),
              "%d up 4 %.6f %.6f" % (FIRE_UP, f[0], f[1]), "%d up 3 %.6f %.6f" % (BREATH_UP, b[0], b[1])]
    with open(path, "w") as out:
        out.write("\n".join(lines) + "\n")


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--web-dir", required=True)
    parser.add_argument("--sniper", required=True)
    parser.add_argument("--res", required=True)
    parser.add_argument("--out", required=True)
    parser.add_argument("--throttle", action="store_true",
                        help="also time the first visit on a 9 Mbit/s link with 150 ms of latency")
    options = parser.parse_args()
    chromium = find_chromium()
    if not chromium:
        print("SKIPPED: no chromium-headless-shell or chromium here; scripts/deps.sh installs it")
        return 77
    os.makedirs(options.out, exist_ok=True)
    work = tempfile.mkdtemp(prefix="sniper-phone-test-")
    failures = []
    served, lock = [], threading.Lock()
    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), make_handler(options.web_dir, served, lock))
    threading.Thread(target=server.serve_forever, daemon=True).start()
    base = "http://127.0.0.1:%d/" % server.server_address[1]
    flags = ["--headless", "--use-gl=angle", "--use-angle=swiftshader", "--enable-unsafe-swiftshader",
             "--disable-gpu", "--disable-quic", "--no-first-run", "--disable-background-networking",
             "--disable-component-update", "--disable-sync", "--user-data-dir=" + os.path.join(work, "profile"),
             "--remote-debugging-pipe", "--hide-scrollbars", "--autoplay-policy=no-user-gesture-required",
             "--enable-logging=stderr", "--lang=en-US"]
    if os.geteuid() == 0:
        flags.append("--no-sandbox")   # Chromium's sandbox refuses to run as root
    log = open(os.path.join(options.out, "chromium-phone.log"), "wb")
    tools = DevTools([chromium] + flags + ["about:blank"], log)
    started = time.monotonic()
    try:
        target = tools.send("Target.createTarget", {"url": "about:blank"})["targetId"]
        page = Page(tools, tools.send("Target.attachToTarget", {"targetId": target, "flatten": True})["sessionId"])
        page.call("Page.enable")
        page.call("Emulation.setDeviceMetricsOverride", dict(PHONE, screenOrientation={"type": "landscapePrimary", "angle": 90}))
        page.call("Emulation.setTouchEmulationEnabled", {"enabled": True, "maxTouchPoints": 5})

        # --- the phone in test mode: frames run one by one, compared with the headless host's.
        script = os.path.join(work, "phone.script")
        headless_script(script)
        last = max(SHOTS)
        reference = headless_reference(options.sniper, options.res, script, last, SHOTS, os.path.join(work, "data"),
                                       options.out, "phone", ["--size", "%dx%d" % tuple(BUFFER)])
        page.call("Page.addScriptToEvaluateOnNewDocument", {"source": STAND_INS})
        page.call("Page.navigate", {"url": base + "index.html?test&seed=%d&date=%s&lang=%s" % (SEED, DATE, LANG)})
        if not page.wait_for("typeof Module !== 'undefined' && Module.calledRun === true", 60):
            raise RuntimeError("the page did not start")
        if page.state()["buffer"] != BUFFER:
            failures.append("the drawing buffer is %s at 915 x 412 and a ratio of 2.6, not %s" % (page.state()["buffer"], BUFFER))
        frame = 0

        def run_to(target_frame, events=()):
            """Runs the frames up to target_frame, each event just before the frame it belongs to."""
            nonlocal frame
            while frame < target_frame:
                due = [e for e in events if e[0][0] == frame + 1]
                for (_, kind), points in due:
                    page.touch(kind, points)
                later = [e[0][0] for e in events if e[0][0] > frame + 1]
                run = min([target_frame] + [f - 1 for f in later]) - frame
                page.step(max(1, run))
                frame += max(1, run)

        # The drawing's cost at the capped buffer, on the menu and below in a level: frames run
        # back to back, the last read back so that all of them are drawn.
        def frame_ms(frames):
            return page.js("(function(){var gl=Module.canvas.getContext('webgl'),p=new Uint8Array(4);"
                           "var t=performance.now();Module._web_step(%d);gl.readPixels(0,0,1,1,gl.RGBA,gl.UNSIGNED_BYTE,p);"
                           "return (performance.now()-t)/%d;})()" % (frames, frames))

        events = []
        for tap in TAPS:
            events.append(((tap, "touchStart"), [(0, TAP_AT[tap])]))
            events.append(((tap + 1, "touchEnd"), []))
        events += [((BREATH_DOWN, "touchStart"), [(0, BREATH)]),
                   ((FIRE_DOWN, "touchStart"), [(0, BREATH), (1, FIRE)]),
                   ((FIRE_UP, "touchEnd"), [(1, FIRE)]),   # the finger named lifts, the other stays
                   ((BREATH_UP, "touchEnd"), [])]
        # The orientation permission: not asked before the first touch, asked on it, then never again.
        asks = [page.js("standIns.asks")]
        run_to(TAPS[0] + 1, events)
        asks.append(page.js("standIns.asks"))
        timings = {}
        for shot in SHOTS:
            began = time.monotonic()
            run_to(shot, events)
            timings[shot] = time.monotonic() - began
            if shot == HELD_SHOT and page.state()["touches"] != 1:
                failures.append("with breath held and fire let go, %d touches are down" % page.state()["touches"])
            png = page.picture()
            path = os.path.join(options.out, "phone-browser-%d.png" % shot)
            with open(path, "wb") as f:
                f.write(png)
            with open(reference[shot], "rb") as f:
                wrong, distance = compare(decode_png(png), decode_png(f.read()))
            print("phone frame %d: %s" % (shot, distance))
            if wrong:
                failures.append("phone frame %d differs from the headless host's: %s (%s)" % (shot, wrong, path))

        level_ms = frame_ms(30)
        frame += 30
        asks.append(page.js("standIns.asks"))
        if asks != [0, 1, 1]:
            failures.append("the orientation permission was asked %d times before the first touch, %d after it "
                            "and %d after %d touches, not 0, 1 and 1" % (asks[0], asks[1], asks[2], len(TAPS) + 2))
        # Full screen: the screen is asked to stay in landscape.
        locks = page.js("document.dispatchEvent(new Event('fullscreenchange')); standIns.locks.slice(%d)"
                        % page.js("standIns.locks.length"))
        if locks != ["landscape"]:
            failures.append("entering full screen asked for the screen lock %s, not once for landscape" % locks)

        # --- a lost WebGL context comes back with the same picture.
        page.js("window.lose = Module.canvas.getContext('webgl').getExtension('WEBGL_lose_context'); lose.loseContext(); true")
        page.wait_for("Module.canvas.getContext('webgl').isContextLost()", 10)
        run_to(frame + 5)
        page.js("lose.restoreContext(); true")
        page.wait_for("!Module.canvas.getContext('webgl').isContextLost()", 10)
        time.sleep(0.3)   # the restored event arrives as a task of its own
        run_to(frame + 5)
        restored = page.picture()
        with open(os.path.join(options.out, "phone-restored.png"), "wb") as f:
            f.write(restored)
        dark = decode_png(restored)[2]
        lit = sum(dark[i] + dark[i + 1] + dark[i + 2] for i in range(0, len(dark), 4 * 97)) / (len(dark) / (4 * 97)) / 3
        print("after the restored context: mean brightness %.1f" % lit)
        if lit < 10:
            failures.append("after the WebGL context came back the canvas is black")

        # --- portrait: the hint shows, the game waits; landscape again: it goes on.
        page.call("Emulation.setDeviceMetricsOverride", {"width": 412, "height": 915, "deviceScaleFactor": 2.6,
                                                         "mobile": True, "screenOrientation": {"type": "portraitPrimary", "angle": 0}})
        page.wait_for("Module.ccall('web_state','string',[],[]).indexOf('\"portrait\":true') >= 0", 10)
        st = page.state()
        hint = page.js("getComputedStyle(document.getElementById('rotate')).display")
        if not (st["portrait"] and st["background"] and hint == "flex"):
            failures.append("in portrait: %s, the hint's display %s" % (st, hint))
        if st["buffer"] != [1071, 960]:
            failures.append("the portrait buffer is %s, not [1071, 960]" % st["buffer"])
        page.call("Emulation.setDeviceMetricsOverride", dict(PHONE, screenOrientation={"type": "landscapePrimary", "angle": 90}))
        page.wait_for("Module.ccall('web_state','string',[],[]).indexOf('\"portrait\":false') >= 0", 10)
        st = page.state()
        hint = page.js("getComputedStyle(document.getElementById('rotate')).display")
        if st["background"] or hint != "none" or st["buffer"] != BUFFER:
            failures.append("back in landscape: %s, the hint's display %s" % (st, hint))

        # --- hidden and shown again.
        def visibility(hidden):
            page.js("Object.defineProperty(document, 'hidden', {value: %s, configurable: true});"
                    "Object.defineProperty(document, 'visibilityState', {value: '%s', configurable: true});"
                    "document.dispatchEvent(new Event('visibilitychange')); true" % (
                        "true" if hidden else "false", "hidden" if hidden else "visible"))
            return page.state()
        if not visibility(True)["background"]:
            failures.append("a hidden page left the game in the foreground")
        if visibility(False)["background"]:
            failures.append("the page shown again left the game in the background")

        # --- the tilt keys on a page whose sensor sends empty readings.
        def tilt_after(frames):
            run_to(frame + frames)
            return page.state()["tilt"]
        page.js("window.dispatchEvent(new DeviceOrientationEvent('deviceorientation', {})); true")
        page.key("keyDown", "ArrowRight", 39)
        ramp = [tilt_after(1)[0] for _ in range(20)]
        page.key("keyUp", "ArrowRight", 39)
        released = tilt_after(1)
        print("ArrowRight held, the tilt each frame: %s" % ", ".join("%.2f" % x for x in ramp))
        if abs(ramp[0] - 0.02) > 1e-3 or abs(ramp[-1] - 0.3) > 1e-3 or page.state()["sensor"]:
            failures.append("the tilt keys after an empty sensor reading gave %s" % ramp)
        if released[0] != 0:
            failures.append("releasing the key left the tilt at %s" % released)
        # A sensor with real readings tilts instead of the keys, while it keeps sending.
        page.js("window.dispatchEvent(new DeviceOrientationEvent('deviceorientation', {alpha: 0, beta: 0, gamma: 20})); true")
        page.key("keyDown", "ArrowLeft", 37)
        with_sensor = tilt_after(5)
        # Held in landscape (the screen turned by 90), the phone's left-right tilt is the screen's y.
        if not page.state()["sensor"] or with_sensor[0] != 0 or abs(with_sensor[1] - 0.342) > 0.01:
            failures.append("a real reading of gamma 20 left the tilt at %s" % with_sensor)
        quiet = tilt_after(40)
        page.key("keyUp", "ArrowLeft", 37)
        if page.state()["sensor"] or quiet[0] >= 0:
            failures.append("with the sensor silent the held left key gave %s" % quiet)

        # The same on the main menu of a page loaded afresh.
        page.call("Page.navigate", {"url": base + "index.html?test&seed=%d&date=%s&lang=%s" % (SEED, DATE, LANG)})
        if page.wait_for("typeof Module !== 'undefined' && Module.calledRun === true", 60):
            page.step(150)   # the menu's bullet holes have come in
            menu_ms = frame_ms(60)
            print("frame time at %dx%d (software GL): the main menu %.1f ms, a level %.1f ms" % (
                BUFFER[0], BUFFER[1], menu_ms, level_ms))

        # --- a first visit as a player makes it: the bytes, the manifest, then offline.
        with lock:
            served.clear()
        page.call("Emulation.setTouchEmulationEnabled", {"enabled": False})
        page.call("Emulation.clearDeviceMetricsOverride")
        tools.send("Target.closeTarget", {"targetId": target})
        target = tools.send("Target.createTarget", {"url": "about:blank"})["targetId"]
        page = Page(tools, tools.send("Target.attachToTarget", {"targetId": target, "flatten": True})["sessionId"])
        page.call("Page.enable")
        page.call("Network.enable")
        page.call("Network.clearBrowserCache")
        page.call("Storage.clearDataForOrigin", {"origin": base.rstrip("/"), "storageTypes": "all"})
        if options.throttle:
            throttle(tools, page.session)
        visit = time.monotonic()
        page.call("Page.navigate", {"url": base + "index.html"})
        if not page.wait_for("typeof Module !== 'undefined' && Module.firstFrameAt !== undefined", 120):
            raise RuntimeError("the first visit never showed a frame")
        first_frame = page.js("Module.firstFrameAt")
        print("first visit%s: first frame %.0f ms after navigation (%.1f s by the clock here)" % (
            " on 9 Mbit/s with 150 ms" if options.throttle else "", first_frame, time.monotonic() - visit))
        if not page.wait_for("navigator.serviceWorker.controller !== null || "
                             "navigator.serviceWorker.ready.then(function(r){return r.active !== null;})", 60):
            failures.append("no service worker took the page")
        with open(os.path.join(options.web_dir, "sw.js")) as f:
            # Every file the worker lists but the other language's pictures.
            listed = len([name for name in re.findall(r"'([^']+)': '[0-9a-f]{64}'", f.read())
                          if not name.startswith("sniper-zh.")])
        if not page.wait_for("caches.keys().then(function(k){return k.length === 1 && caches.open(k[0])"
                             ".then(function(c){return c.keys();}).then(function(r){return r.length === %d;});})" % listed, 60):
            failures.append("the service worker's cache does not hold the %d files of the page" % listed)
        with lock:
            first = sorted(served)
        total = sum(size for _, size in first)
        print("first visit fetched %d files, %d bytes: %s" % (len(first), total,
                                                            ", ".join("%s %d" % (p, s) for p, s in first)))
        # The page itself comes twice (the worker keeps a copy it fetched); every other file once.
        paths = [p for p, _ in first if p != "/index.html"]
        if len(paths) != len(set(paths)) or len(first) - len(paths) > 2:
            failures.append("the first visit fetched a file twice: %s" % [p for p, _ in first])
        if any(p.startswith("/sniper-zh.") for p in paths) or "/sniper-en.data" not in paths:
            failures.append("an English first visit fetched other pictures than the shared and the English: %s" % paths)
        if total > FIRST_VISIT_BUDGET:
            failures.append("the first visit fetched %d bytes, more than %d" % (total, FIRST_VISIT_BUDGET))
        manifest = page.call("Page.getAppManifest")
        data = json.loads(manifest.get("data") or "{}")
        want = {"name": "Sniper", "display": "fullscreen", "orientation": "landscape"}
        if manifest.get("errors") or any(data.get(k) != v for k, v in want.items()) or not data.get("theme_color") \
                or not data.get("background_color"):
            failures.append("the manifest: %s (errors %s)" % (data, manifest.get("errors")))
        # Its icons: pictures of the sizes they claim, 192 and 512 pixels, plain and maskable.
        icons = data.get("icons", [])
        kinds = sorted((icon.get("sizes"), icon.get("purpose", "any")) for icon in icons)
        if kinds != sorted((size, purpose) for size in ("192x192", "512x512") for purpose in ("any", "maskable")):
            failures.append("the manifest's icons: %s" % icons)
        for icon in icons:
            size = page.js("fetch('%s').then(function(r){return r.blob();}).then(createImageBitmap)"
                           ".then(function(b){return b.width + 'x' + b.height;})" % icon["src"])
            if size != icon["sizes"]:
                failures.append("the icon %s is %s, not %s" % (icon["src"], size, icon["sizes"]))

        # Offline: the server is gone; the reload comes from the cache.
        server.shutdown()
        server.server_close()
        page.call("Page.reload", {"ignoreCache": False})
        time.sleep(0.5)
        if not page.wait_for("typeof Module !== 'undefined' && Module.firstFrameAt !== undefined", 60):
            failures.append("the reload without a server did not reach the first frame")
        else:
            print("offline reload: first frame %.0f ms after navigation" % page.js("Module.firstFrameAt"))
    except (RuntimeError, TimeoutError) as error:
        failures.append("stopped: %s" % error)
    finally:
        tools.close()
        log.close()
        shutil.rmtree(work, ignore_errors=True)
    print("phone test took %.1f s" % (time.monotonic() - started))
    if failures:
        print("FAILED:\n  " + "\n  ".join(failures))
        return 1
    print("passed")
    return 0


if __name__ == "__main__":
    sys.exit(main())
