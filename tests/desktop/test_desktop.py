"""The app as a desktop program: installed and moved, packed as a .deb, worked with keys in
its window and with the desktop's media controls over the session bus."""

import json
import os
import shutil
import subprocess
import tempfile
import time
import unittest
from pathlib import Path

BUILD = Path(os.environ["BAJKOLIN_BUILD_DIR"])
SOURCE = Path(os.environ["BAJKOLIN_SOURCE_DIR"])
BINARY = BUILD / "src" / "bajkolin"

# Opens the first classic story with the intro jingle off and plays it.
PLAY_FIRST_STORY = """wait 4.6
set DataManager.isIntroOptionActive false
set DataManager.isLockScreen false
call MainPanel.TabButton0Clicked
call MainPanel.ReturnButtonIndex 0
call MainPanel.OnButtonClickGoToStoryPanel
call StoryPanel.OnClickYellowPlayButton
wait 1.5
"""


def has(tool):
    return shutil.which(tool) is not None


def window_env(extra=None):
    env = dict(os.environ)
    env["SDL_AUDIODRIVER"] = "dummy"
    env.update(extra or {})
    return env


def window_command(args):
    return (["xvfb-run", "-a"] if not os.environ.get("DISPLAY") else []) + [str(BINARY)] + args


class Conversation:
    """The driver over a pipe: one command in, its line out."""

    def __init__(self, command, env, cwd=None):
        self.proc = subprocess.Popen(command, stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                                     stderr=subprocess.DEVNULL, text=True, env=env, cwd=cwd)

    def send(self, line):
        self.proc.stdin.write(line + "\n")
        self.proc.stdin.flush()

    def ask(self, line):
        self.send(line)
        return json.loads(self.proc.stdout.readline())

    def close(self):
        self.send("quit")
        self.proc.stdin.close()
        return self.proc.wait(timeout=60)


class Install(unittest.TestCase):
    def test_installed_tree_runs_from_anywhere_and_validates(self):
        with tempfile.TemporaryDirectory() as tmp:
            tmp = Path(tmp)
            env = dict(os.environ, DESTDIR=str(tmp / "stage"))
            subprocess.run(["cmake", "--install", str(BUILD), "--prefix", "/opt/bajkolin"], env=env,
                           check=True, stdout=subprocess.DEVNULL)
            prefix = tmp / "moved"
            shutil.move(str(tmp / "stage" / "opt" / "bajkolin"), prefix)
            share = prefix / "share"
            for path in ["bin/bajkolin", "share/bajkolin/layouts/Launch.json",
                         "share/applications/hr.bajkolin.Bajkolin.desktop",
                         "share/metainfo/hr.bajkolin.Bajkolin.metainfo.xml",
                         "share/icons/hicolor/scalable/apps/bajkolin.svg",
                         "share/icons/hicolor/48x48/apps/bajkolin.png",
                         "share/icons/hicolor/256x256/apps/bajkolin.png"]:
                self.assertTrue((prefix / path).exists(), path)
            self.assertFalse(list(share.glob("bajkolin/.content-cache*")))

            elsewhere = tmp / "cwd"
            elsewhere.mkdir()
            script = PLAY_FIRST_STORY + "state AudioManager.musicSource\n"
            run = subprocess.run([str(prefix / "bin" / "bajkolin"), "--headless", "--data", str(tmp / "data")],
                                 input=script, capture_output=True, text=True, cwd=elsewhere,
                                 env=dict(os.environ, XDG_DATA_DIRS="/nonexistent"), timeout=120)
            self.assertEqual(run.returncode, 0, run.stdout + run.stderr)
            player = json.loads(run.stdout.strip().splitlines()[-1])
            self.assertTrue(player["isPlaying"], player)
            self.assertTrue(player["clip"], player)

            if has("desktop-file-validate"):
                subprocess.run(["desktop-file-validate",
                                str(share / "applications" / "hr.bajkolin.Bajkolin.desktop")], check=True)
            if has("appstreamcli"):
                check = subprocess.run(["appstreamcli", "validate", "--no-net", "--explain",
                                        str(share / "metainfo" / "hr.bajkolin.Bajkolin.metainfo.xml")],
                                       capture_output=True, text=True)
                self.assertEqual(check.returncode, 0, check.stdout + check.stderr)


class Package(unittest.TestCase):
    def test_deb_holds_the_app_and_computed_dependencies(self):
        with tempfile.TemporaryDirectory() as out:
            subprocess.run(["cpack", "-G", "DEB", "-B", out], cwd=BUILD, check=True, stdout=subprocess.DEVNULL)
            debs = list(Path(out).glob("bajkolin_*.deb"))
            self.assertEqual(len(debs), 1, list(Path(out).iterdir()))
            contents = subprocess.run(["dpkg-deb", "-c", str(debs[0])], capture_output=True, text=True,
                                      check=True).stdout
            for path in ["./usr/bin/bajkolin", "./usr/share/bajkolin/layouts/Launch.json",
                         "./usr/share/applications/hr.bajkolin.Bajkolin.desktop",
                         "./usr/share/metainfo/hr.bajkolin.Bajkolin.metainfo.xml",
                         "./usr/share/icons/hicolor/128x128/apps/bajkolin.png"]:
                self.assertIn(path, contents)
            depends = subprocess.run(["dpkg-deb", "-f", str(debs[0]), "Depends"], capture_output=True,
                                     text=True, check=True).stdout
            print("Depends:", depends.strip())
            for library in ["libsdl2-2.0-0", "libsdl2-ttf-2.0-0", "libsndfile1", "libpugixml1v5", "libc6"]:
                self.assertIn(library, depends)
            self.assertIn("fonts-dejavu-core", depends)


@unittest.skipUnless(has("xvfb-run") or os.environ.get("DISPLAY"), "no display and no xvfb-run")
class WindowKeys(unittest.TestCase):
    def test_keys_work_the_player_through_sdl_events(self):
        with tempfile.TemporaryDirectory() as tmp:
            talk = Conversation(window_command(["--data", tmp, "--script", "-"]), window_env())
            try:
                for line in PLAY_FIRST_STORY.splitlines():
                    talk.send(line)
                self.assertTrue(talk.ask("state AudioManager.musicSource")["isPlaying"])
                talk.send("key Space")
                talk.send("wait 0.3")
                self.assertFalse(talk.ask("state AudioManager.musicSource")["isPlaying"])
                talk.send("key Space")
                talk.send("wait 0.3")
                self.assertTrue(talk.ask("state AudioManager.musicSource")["isPlaying"])
                talk.send("key AudioNext")
                talk.send("wait 0.3")
                self.assertEqual(talk.ask("state DataManager.storyOrderId"), 1)
                talk.send("key Escape")
                talk.send("wait 0.3")
                self.assertFalse(talk.ask("element StoryPanel")["visible"])
                self.assertTrue(talk.ask("element MainPanel")["visible"])
            finally:
                self.assertEqual(talk.close(), 0)

    def test_window_keeps_its_size_between_runs(self):
        with tempfile.TemporaryDirectory() as tmp:
            first = subprocess.run(window_command(["--data", tmp, "--script", "-"]), input="wait 0.5\nquit\n",
                                   capture_output=True, text=True, env=window_env(), timeout=60)
            self.assertEqual(first.returncode, 0, first.stdout)
            kept = json.loads((Path(tmp) / "window.json").read_text())
            self.assertGreaterEqual(kept["width"], 180)
            self.assertGreaterEqual(kept["height"], 320)
            self.assertFalse(kept["fullscreen"])


@unittest.skipUnless(has("dbus-run-session") and has("gdbus"), "no D-Bus tools")
@unittest.skipUnless(has("xvfb-run") or os.environ.get("DISPLAY"), "no display and no xvfb-run")
class MediaControls(unittest.TestCase):
    def test_media_controls_over_the_session_bus(self):
        if not os.environ.get("BAJKOLIN_IN_BUS"):
            env = dict(os.environ, BAJKOLIN_IN_BUS="1")
            run = subprocess.run(["dbus-run-session", "--", "python3", "-m", "unittest", "-v",
                                  "test_desktop.MediaControls"], cwd=Path(__file__).parent, env=env,
                                 capture_output=True, text=True, timeout=180)
            self.assertEqual(run.returncode, 0, run.stdout + run.stderr)
            return
        with tempfile.TemporaryDirectory() as tmp:
            talk = self.talk = Conversation(window_command(["--data", tmp, "--script", "-"]), window_env())
            try:
                talk.send("wait 4.6")
                talk.ask("state Platform.time")  # the driver has got this far
                self.assertEqual(self.gdbus_names().count("org.mpris.MediaPlayer2.bajkolin"), 0,
                                 "only while the player is shown")
                for line in PLAY_FIRST_STORY.splitlines()[1:]:
                    talk.send(line)
                talk.ask("state Platform.time")
                self.assertIn("org.mpris.MediaPlayer2.bajkolin", self.gdbus_names())
                metadata = self.gdbus("org.freedesktop.DBus.Properties.Get", "org.mpris.MediaPlayer2.Player",
                                      "Metadata")
                story = talk.ask("element StoryPanel.titleText")["text"]
                self.assertIn(story, metadata)
                self.assertIn("Playing", self.gdbus("org.freedesktop.DBus.Properties.Get",
                                                    "org.mpris.MediaPlayer2.Player", "PlaybackStatus"))
                self.gdbus("org.mpris.MediaPlayer2.Player.PlayPause")
                self.assertFalse(talk.ask("state AudioManager.musicSource")["isPlaying"])
                self.assertIn("Paused", self.gdbus("org.freedesktop.DBus.Properties.Get",
                                                   "org.mpris.MediaPlayer2.Player", "PlaybackStatus"))
                self.gdbus("org.mpris.MediaPlayer2.Player.Next")
                self.assertEqual(talk.ask("state DataManager.storyOrderId"), 1)
            finally:
                self.assertEqual(talk.close(), 0)

    def gdbus(self, method, *args):
        # The app answers between its frames: keep it running frames meanwhile.
        self.talk.send("wait 1.5")
        command = ["gdbus", "call", "--session", "--dest", "org.mpris.MediaPlayer2.bajkolin", "--object-path",
                   "/org/mpris/MediaPlayer2", "--method", method, *args]
        run = subprocess.run(command, capture_output=True, text=True, timeout=30)
        self.talk.ask("state Platform.time")
        self.assertEqual(run.returncode, 0, run.stderr)
        return run.stdout

    def gdbus_names(self):
        for _ in range(10):
            names = subprocess.run(["gdbus", "call", "--session", "--dest", "org.freedesktop.DBus",
                                    "--object-path", "/org/freedesktop/DBus", "--method",
                                    "org.freedesktop.DBus.ListNames"], capture_output=True, text=True).stdout
            if "bajkolin" in names:
                return names
            time.sleep(0.2)
        return names


@unittest.skipUnless(has("xvfb-run") and has("xdotool"), "no xvfb-run or no xdotool")
class WindowShape(unittest.TestCase):
    """The window opens at three quarters of the screen's height in a phone's shape; dragged
    to a landscape shape, the main list takes more columns at once, and a still window paints
    nothing in either shape."""

    def x_tool(self, *args):
        env = dict(os.environ, DISPLAY=self.display, XAUTHORITY=self.xauth)
        return subprocess.run(["xdotool", *args], capture_output=True, text=True, env=env, timeout=30).stdout

    def columns(self, talk):
        first = talk.ask("element MainPanel.childrenObjectsInSv0[0]")["rect"]
        rects = [talk.ask("element MainPanel.childrenObjectsInSv0[%d]" % k)["rect"] for k in range(8)]
        return sum(1 for r in rects if r and abs(r[1] - first[1]) < 1)

    def painted_while_still(self, talk):
        before = talk.ask("state Platform.framesPainted")
        talk.send("wait 1")
        return talk.ask("state Platform.framesPainted") - before

    def test_resizing_reflows_the_list_without_a_restart(self):
        with tempfile.TemporaryDirectory() as tmp:
            # The virtual display's name and key, for xdotool beside the app.
            wrapper = 'echo "$DISPLAY $XAUTHORITY" > "%s/display"; exec "$0" "$@"' % tmp
            command = ["xvfb-run", "-a", "-s", "-screen 0 1920x1080x24", "sh", "-c", wrapper, str(BINARY),
                       "--data", tmp, "--script", "-"]
            talk = Conversation(command, window_env())
            try:
                # The intro's bar is skipped: the main screen comes at the next frames.
                for line in ["set DataManager.isTutorialBeenPlayed true", "set IntroPanel.timer 4.5", "wait 0.3",
                             "call MainPanel.OnClickCloseNewStuffPanel",
                             "call MainPanel.OnClickClosePresentBoxPopoutPanel",
                             "call MainPanel.OnClickCloseBackgroundPopoutPopoutPanel", "wait 0.5"]:
                    talk.send(line)
                talk.ask("state Platform.frame")  # the window is up and resting
                self.display, self.xauth = (Path(tmp) / "display").read_text().split()
                window = self.x_tool("search", "--name", "^Bajkolin$").split()[0]
                self.assertIn("455x810", self.x_tool("getwindowgeometry", window))
                self.assertEqual(self.columns(talk), 2)
                self.assertEqual(self.painted_while_still(talk), 0)

                self.x_tool("windowsize", window, "1400", "800")
                talk.send("wait 0.5")
                self.assertIn("1400x800", self.x_tool("getwindowgeometry", window))
                self.assertEqual(self.columns(talk), 6)
                self.assertEqual(self.painted_while_still(talk), 0)
            finally:
                self.assertEqual(talk.close(), 0)


if __name__ == "__main__":
    unittest.main()
