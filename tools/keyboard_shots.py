#!/usr/bin/env python3
"""Retakes the pictures in docs/input/ in the real window on a virtual display, worked with real
X input (xdotool): the ring on a hidden story's cover, the window resized to 412x915, a name with
an emoji typed into a field (and the player at that size).

    tools/keyboard_shots.py BUILD_DIR
"""
import json
import os
import subprocess
import sys
import tempfile
import time
from pathlib import Path

TOP = Path(__file__).resolve().parent.parent
QUIET = ["set DataManager.isTutorialBeenPlayed true", "set DataManager.isNewStuffPanelShownOnce true",
         "set DataManager.isPresentBoxChecked true", "set DataManager.isBackgroudModeBoxChecked true", "wait 4.8"]


class App:
    def __init__(self, binary, display, data):
        env = dict(os.environ, DISPLAY=display, SDL_AUDIODRIVER="dummy")
        self.env = env
        self.proc = subprocess.Popen([str(binary), "--data", data, "--script", "-"], stdin=subprocess.PIPE,
                                     stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True, env=env)

    def send(self, line):
        self.proc.stdin.write(line + "\n")
        self.proc.stdin.flush()

    def ask(self, line):
        self.send(line)
        return json.loads(self.proc.stdout.readline())

    def settle(self, seconds=0.6):
        time.sleep(seconds)
        self.ask("state Platform.time")

    def x(self, *args):
        return subprocess.run(["xdotool", *args], capture_output=True, text=True, env=self.env, check=True,
                              timeout=30).stdout

    def shot(self, path):
        self.send('screenshot "%s"' % path)
        self.ask("state Platform.time")

    def close(self):
        self.send("quit")
        self.proc.stdin.close()
        self.proc.wait(timeout=60)


def main():
    build = Path(sys.argv[1]).resolve()
    out = TOP / "docs" / "input"
    out.mkdir(parents=True, exist_ok=True)
    read, write = os.pipe()
    xvfb = subprocess.Popen(["Xvfb", "-displayfd", str(write), "-screen", "0", "1280x1024x24", "-nolisten", "tcp"],
                            pass_fds=[write], stderr=subprocess.DEVNULL)
    os.close(write)
    with os.fdopen(read) as f:
        display = ":" + f.readline().strip()
    try:
        with tempfile.TemporaryDirectory() as data:
            app = App(build / "src" / "bajkolin", display, data)
            for line in QUIET:
                app.send(line)
            app.ask("state Platform.time")
            window = app.x("search", "--sync", "--name", "^Bajkolin$").split()[0]
            # Every classic story locked behind its cover, as before the last achievement.
            for k in range(4):
                app.send("set DataManager.storyTracksClassicStories.%d.isStoryHidden true" % k)
            app.send("call MainPanel.InitializeStoryElements")
            app.settle()
            for _ in range(40):
                app.x("key", "--window", window, "Tab")
                app.settle(0.15)
                ring = app.ask("state Platform.focusRing") or ""
                if ring.endswith("HiddenLock/ImageHolder/Button"):
                    break
            app.settle()
            app.shot(out / "hidden_tile_ring.png")
            app.x("key", "--window", window, "Escape")

            app.x("windowsize", window, "412", "915")
            app.settle(1.0)
            app.send("call MainPanel.ReturnButtonIndex 5")
            app.send("call MainPanel.OnButtonClickGoToStoryPanel")
            app.settle(1.5)
            app.shot(out / "player_412x915.png")
            app.send("call StoryPanel.BackToMainMenu")
            app.settle()
            app.send("call MainPanel.TabButton6Clicked")
            app.send("call MainPanel.ReturnButtonIndex 0")
            app.send("call MainPanel.OnButtonClickGoToBookPanel")
            app.send("call BookPanel.OnClickGoToOrderPage")
            app.settle(1.0)
            app.shot(out / "order_page_412x915.png")

            field = "BookPanel.deliveryInfoHolder/Button_Input0/InputField"
            for _ in range(40):
                app.x("key", "--window", window, "Tab")
                app.settle(0.1)
                if (app.ask("state Platform.focusRing") or "").endswith("Button_Input0/InputField"):
                    break
            app.x("type", "--window", window, "--delay", "80", "Mia 🌟🐻")
            app.settle(0.8)
            print("field:", app.ask("element " + field).get("text"))
            app.shot(out / "name_with_emoji.png")
            app.close()
    finally:
        xvfb.terminate()
        xvfb.wait(timeout=10)


if __name__ == "__main__":
    main()
