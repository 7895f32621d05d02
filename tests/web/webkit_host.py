#!/usr/bin/python3
"""A small WebKitGTK page host (the engine of iPad's browser) for the smoke run: it loads a
page in a real window, asks the page's driver (window.bajkolin.run) and taps with real X
input (xdotool), so the same load, tap and play checks run in WebKit as in Chromium.

    xvfb-run -a /usr/bin/python3 tests/web/webkit_host.py --root DIR [--fixture]

Exit 0 when the smoke run passes, 1 when it fails, 77 when WebKitGTK is not installed.
"""
import argparse
import json
import os
import pathlib
import subprocess
import sys
import tempfile
import time

try:
    import gi
    gi.require_version("Gtk", "3.0")
    gi.require_version("WebKit2", "4.1")
    from gi.repository import GLib, Gtk, WebKit2
except (ImportError, ValueError) as missing:
    print(f"skipped: WebKitGTK for Python not installed ({missing}; apt-get install gir1.2-webkit2-4.1)",
          file=sys.stderr)
    sys.exit(77)

REPO = pathlib.Path(__file__).resolve().parents[2]
# WebKitGTK builds JavaScriptCore with SharedArrayBuffer off even on a cross-origin-isolated
# page (Safari has it on there); the threaded build needs it, so the page host turns it on.
os.environ.setdefault("JSC_useSharedArrayBuffer", "1")


class PageHost:
    def __init__(self, width, height):
        self.window = Gtk.Window(title="Bajkolin in WebKit")
        self.window.set_default_size(width, height)
        settings = WebKit2.Settings()
        settings.set_enable_webaudio(True)
        settings.set_media_playback_requires_user_gesture(False)
        settings.set_enable_write_console_messages_to_stdout(True)
        self.view = WebKit2.WebView.new_with_settings(settings)
        self.window.add(self.view)
        self.window.show_all()

    def wait(self, done, what, limit=60.0):
        deadline = time.monotonic() + limit
        while not done():
            if time.monotonic() > deadline:
                raise TimeoutError(f"waited {limit:.0f} s for {what}")
            Gtk.main_iteration_do(False) if Gtk.events_pending() else GLib.usleep(5000)

    def load(self, url):
        finished = []
        handler = self.view.connect("load-changed",
                                    lambda _v, event: finished.append(1) if event == WebKit2.LoadEvent.FINISHED else None)
        self.view.load_uri(url)
        self.wait(lambda: finished, f"{url} to load")
        self.view.disconnect(handler)

    def call(self, body, args=None):
        """Runs an async JavaScript function body in the page; its result as a Python value."""
        result = []
        self.view.call_async_javascript_function(body, -1, GLib.Variant("a{sv}", args or {}), None, None, None,
                                                 lambda view, task: result.append(task))
        self.wait(lambda: result, "the page's answer")
        value = self.view.call_async_javascript_function_finish(result[0])
        return json.loads(value.to_json(0)) if value is not None and not value.is_undefined() else None

    def run(self, command):
        line = self.call("return await window.bajkolin.run(command);", {"command": GLib.Variant("s", command)})
        return json.loads(line) if line else None

    def wait_for_state(self, command, check, what, limit=60.0):
        deadline = time.monotonic() + limit
        while True:
            last = self.run(command)
            if check(last):
                return last
            if time.monotonic() > deadline:
                raise TimeoutError(f"waited for {what}; last {command!r}: {last}")
            for _ in range(5):
                Gtk.main_iteration_do(False) if Gtk.events_pending() else GLib.usleep(5000)

    def tap(self, x, y):
        """A real pointer click at page coordinates, through the X server."""
        origin = self.view.get_window().get_origin()
        subprocess.run(["xdotool", "mousemove", "--sync", str(origin.x + x), str(origin.y + y), "click", "1"], check=True)


def start_server(root):
    folder = tempfile.mkdtemp(prefix="bajkolin-webkit-")
    port_file = pathlib.Path(folder) / "port"
    server = subprocess.Popen([sys.executable if "python" in sys.executable else "python3",
                               str(REPO / "tools/web/serve.py"), "--port", "0", "--root", str(root),
                               "--port-file", str(port_file)])
    deadline = time.monotonic() + 30
    while not port_file.exists():
        if server.poll() is not None or time.monotonic() > deadline:
            raise RuntimeError("serve.py did not start")
        time.sleep(0.02)
    return server, f"http://127.0.0.1:{port_file.read_text().strip()}/"


def smoke_fixture(host, url):
    host.load(url)
    state = host.run("state page")
    print("webkit fixture:", state)
    if state.get("wasm") is not True or state.get("isolated") is not True or state.get("sharedMemory") != "function":
        raise AssertionError(f"not isolated, no SharedArrayBuffer or no WebAssembly streaming: {state}")
    host.tap(100, 100)
    host.wait_for_state("state page", lambda s: s.get("clicks", 0) >= 1, "the tap to reach the page")
    return state


def smoke_app(host, url):
    """Load, tap the first story tile, tap play: the mixer's position moves on."""
    host.load(url)
    if not host.call("return typeof window.bajkolin === 'object';"):
        print("skipped: the page has no automation driver (window.bajkolin)", file=sys.stderr)
        return 77
    host.call("await window.bajkolin.ready; return true;")
    for setting in ("isIntroOptionActive false", "isLockScreen false", "isTutorialBeenPlayed true",
                    "isNewStuffPanelShownOnce true", "isPresentBoxChecked true", "isBackgroudModeBoxChecked true"):
        host.run("set DataManager." + setting)
    host.wait_for_state("element MainPanel", lambda e: e and e.get("visible"), "the main screen", 120)
    host.wait_for_state("element MainPanel.childrenObjectsInSv0[0]/Button/Title", lambda e: e and e.get("text"),
                        "the stories to be listed", 120)

    # Layout units to window pixels, from the main screen that spans the whole canvas.
    scale = host.view.get_allocated_width() / host.run("element MainPanel")["rect"][2]

    def tap(name):
        element = host.wait_for_state(f"element {name}", lambda e: e and e.get("visible") and e.get("interactable", True), name)
        x, y, w, h = element["rect"]
        host.tap(int((x + w / 2) * scale), int((y + h / 2) * scale))

    tap("MainPanel.childrenObjectsInSv0[0]/Button")
    host.wait_for_state("element StoryPanel", lambda e: e.get("visible"), "the player")
    tap("StoryPanel.yellowPlayButton")
    first = host.wait_for_state("state AudioManager.musicSource", lambda m: m.get("isPlaying"), "the story to play")
    host.wait_for_state("state AudioManager.musicSource", lambda m: m["time"] > first["time"] + 0.5,
                        "the story's position to move on")
    print("webkit smoke: played to", host.run("state AudioManager.musicSource")["time"])


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--root", default=str(REPO / "build/web"))
    parser.add_argument("--fixture", action="store_true", help="the harness's fixture page instead of the app")
    args = parser.parse_args()
    root = pathlib.Path(REPO / "tests/web/fixture" if args.fixture else args.root)
    if not (root / "index.html").is_file():
        print(f"skipped: no web build in {root}", file=sys.stderr)
        return 77
    if not os.environ.get("DISPLAY"):
        print("webkit_host needs an X display (run it under xvfb-run -a)", file=sys.stderr)
        return 1
    server, url = start_server(root)
    try:
        host = PageHost(1024, 768)
        if (smoke_fixture if args.fixture else smoke_app)(host, url) == 77:
            return 77
        print("ok webkit smoke")
        return 0
    except (AssertionError, TimeoutError, KeyError, TypeError, GLib.Error) as failure:
        print(f"FAILED webkit smoke: {failure}", file=sys.stderr)
        return 1
    finally:
        server.terminate()
        server.wait()


if __name__ == "__main__":
    sys.exit(main())
