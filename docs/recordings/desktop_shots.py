#!/usr/bin/env python3
"""Retakes the two pictures of own recordings that need a desktop: the desktop's file chooser
opened by "+ Dodaj snimku" (through the real XDG desktop portal and its GTK backend,
xdg-desktop-portal-gtk, which must be installed), and a file dragged from another program onto
the window. Real X input throughout (xdotool); it starts its own Xvfb, window manager and
session bus. usage: docs/recordings/desktop_shots.py BUILD_DIR
"""
import os
import subprocess
import sys
import tempfile
import time

SIZE = "1600x1000"
HERE = os.path.dirname(os.path.abspath(__file__))
DESKTOP_TESTS = os.path.join(HERE, "..", "..", "tests", "desktop")
DRAG_SOURCE = os.path.join(DESKTOP_TESTS, "drag_source.py")
sys.path.insert(0, DESKTOP_TESTS)
from x_pointer import press_and_move, window_centre  # noqa: E402
QUIET = ["set DataManager.isTutorialBeenPlayed true", "set DataManager.isNewStuffPanelShownOnce true",
         "set DataManager.isPresentBoxChecked true", "set DataManager.isBackgroudModeBoxChecked true", "wait 6",
         "call MainPanel.TabButton10Clicked"]


def grab(name):
    subprocess.run(["ffmpeg", "-loglevel", "error", "-y", "-f", "x11grab", "-video_size", SIZE, "-i",
                    os.environ["DISPLAY"], "-frames:v", "1", os.path.join(HERE, name)], check=True)


def xdotool(*args):
    return subprocess.run(["xdotool", *args], capture_output=True, text=True, check=True).stdout


class App:
    def __init__(self, build, data):
        self.p = subprocess.Popen([os.path.join(build, "src", "bajkolin"), "--data", data, "--seed", "3",
                                   "--script", "-"], stdin=subprocess.PIPE, stdout=subprocess.DEVNULL,
                                  stderr=subprocess.DEVNULL, text=True, env=dict(os.environ, SDL_AUDIODRIVER="dummy"))
        for line in QUIET:
            self.say(line)
        time.sleep(7)

    def say(self, line):
        self.p.stdin.write(line + "\n")
        self.p.stdin.flush()

    def close(self):
        self.say("quit")
        self.p.stdin.close()
        self.p.wait(timeout=30)


def chooser(build, tmp, voice):
    app = App(build, os.path.join(tmp, "data-chooser"))
    app.say("call MainPanel.OnClickAddOwnRecording")
    time.sleep(1)
    # The gate at a desk: hold the left button, press the right one, let go of the left.
    x, y = window_centre("^Bajkolin$")
    xdotool("mousemove", str(x), str(y - 60), "mousedown", "1", "sleep", "0.3", "mousedown", "3", "sleep", "0.3",
            "mouseup", "1", "sleep", "0.2", "mouseup", "3")
    window = xdotool("search", "--sync", "--name", "^Dodaj snimku$").split()[-1]
    time.sleep(2)
    xdotool("windowactivate", "--sync", window, "key", "ctrl+l", "sleep", "0.3", "type", "--delay", "20", voice)
    time.sleep(1)
    grab("portal_chooser_desktop.png")
    xdotool("key", "Return")
    time.sleep(5)
    app.close()


def drop(build, tmp, voice):
    app = App(build, os.path.join(tmp, "data-drop"))
    source = subprocess.Popen(["/usr/bin/python3", DRAG_SOURCE, voice], stdout=subprocess.DEVNULL)
    time.sleep(2)
    xdotool(*press_and_move(window_centre("^drag source$"), window_centre("^Bajkolin$")))
    time.sleep(0.5)
    grab("drop_onto_window_desktop.png")
    xdotool("mouseup", "1")
    time.sleep(5)
    source.terminate()
    app.close()


def main():
    if os.environ.get("BAJKOLIN_DESKTOP_SESSION") != "1":
        # An X server, a window manager and a session bus of our own, then this script again.
        xvfb = subprocess.Popen(["Xvfb", ":97", "-screen", "0", SIZE + "x24", "-nolisten", "tcp"],
                                stderr=subprocess.DEVNULL)
        time.sleep(1)
        env = dict(os.environ, DISPLAY=":97", XDG_CURRENT_DESKTOP="GNOME", BAJKOLIN_DESKTOP_SESSION="1")
        wm = subprocess.Popen(["openbox"], env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        try:
            sys.exit(subprocess.run(["dbus-run-session", "--", sys.executable, *sys.argv], env=env).returncode)
        finally:
            wm.terminate()
            xvfb.terminate()
    build = os.path.abspath(sys.argv[1])
    with tempfile.TemporaryDirectory() as tmp:
        voice = os.path.join(tmp, "Bakina Crvenkapica.mp3")
        subprocess.run(["ffmpeg", "-y", "-loglevel", "error", "-f", "lavfi", "-i",
                        "anoisesrc=color=pink:seed=3:duration=20:amplitude=0.2,tremolo=f=4:d=0.8", voice], check=True)
        chooser(build, tmp, voice)
        drop(build, tmp, voice)


if __name__ == "__main__":
    main()
