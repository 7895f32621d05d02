"""The app as a desktop program: installed and moved, packed as a .deb, worked with keys in
its window and with the desktop's media controls over the session bus."""

import hashlib
import json
import os
import re
import select
import shutil
import subprocess
import tempfile
import time
import unittest
from pathlib import Path

from x_pointer import press_and_move, window_centre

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
            for path in ["bin/bajkolin", "share/bajkolin/layouts/Launch.json", "share/man/man1/bajkolin.1.gz",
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

            # The metainfo's screenshots (when the build names their address) are the gallery's files.
            shots = re.findall(r'"([a-z_]+/[a-z_]+\.png)[|]', (SOURCE / "cmake" / "Metainfo.cmake").read_text())
            self.assertTrue(shots)
            for shot in shots:
                self.assertTrue((SOURCE / "docs" / shot).is_file(), shot)

            if has("desktop-file-validate"):
                subprocess.run(["desktop-file-validate",
                                str(share / "applications" / "hr.bajkolin.Bajkolin.desktop")], check=True)
            if has("appstreamcli"):
                check = subprocess.run(["appstreamcli", "validate", "--pedantic", "--no-net", "--explain",
                                        str(share / "metainfo" / "hr.bajkolin.Bajkolin.metainfo.xml")],
                                       capture_output=True, text=True)
                self.assertEqual(check.returncode, 0, check.stdout + check.stderr)


class Package(unittest.TestCase):
    def test_two_debs_the_program_and_its_pack_that_lintian_accepts(self):
        with tempfile.TemporaryDirectory() as out:
            subprocess.run(["cpack", "-G", "DEB", "-B", out], cwd=BUILD, check=True, stdout=subprocess.DEVNULL)
            app, = Path(out).glob("bajkolin_*_amd64.deb") or Path(out).glob("bajkolin_*.deb")
            data, = Path(out).glob("bajkolin-data_*_all.deb")
            field = lambda deb, name: subprocess.run(["dpkg-deb", "-f", str(deb), name], capture_output=True,
                                                     text=True, check=True).stdout.strip()
            contents = lambda deb: subprocess.run(["dpkg-deb", "-c", str(deb)], capture_output=True, text=True,
                                                  check=True).stdout
            app_files, data_files = contents(app), contents(data)
            for path in ["./usr/bin/bajkolin", "./usr/share/applications/hr.bajkolin.Bajkolin.desktop",
                         "./usr/share/metainfo/hr.bajkolin.Bajkolin.metainfo.xml",
                         "./usr/share/icons/hicolor/128x128/apps/bajkolin.png", "./usr/share/man/man1/bajkolin.1.gz",
                         "./usr/share/doc/bajkolin/copyright", "./usr/share/doc/bajkolin/changelog.Debian.gz"]:
                self.assertIn(path, app_files)
            self.assertNotIn("./usr/share/bajkolin/", app_files)
            for path in ["./usr/share/bajkolin/layouts/Launch.json", "./usr/share/doc/bajkolin-data/copyright",
                         "./usr/share/doc/bajkolin-data/changelog.Debian.gz"]:
                self.assertIn(path, data_files)
            self.assertNotIn("./usr/bin/", data_files)
            self.assertEqual(field(data, "Architecture"), "all")

            version = field(app, "Version")
            depends = field(app, "Depends")
            print("Depends:", depends)
            self.assertIn("bajkolin-data (= %s)" % version, depends)
            for library in ["libsdl2-2.0-0", "libsdl2-ttf-2.0-0", "libsndfile1", "libpugixml1v5", "libc6",
                            "fonts-dejavu-core"]:
                self.assertIn(library, depends)
            self.assertEqual(field(app, "Recommends"), "")
            self.assertNotIn("xdg-utils", depends, "its recommendations would bring perl, mesa and llvm")
            self.assertEqual(field(app, "Suggests"),
                             "xdg-utils, xdg-desktop-portal, xdg-desktop-portal-gtk | xdg-desktop-portal-backend")
            self.assertEqual(field(data, "Depends"), "")

            if has("lintian") and not os.environ.get("BAJKOLIN_NO_LINTIAN"):
                run = subprocess.run(["lintian", "--fail-on", "error,warning", str(app), str(data)],
                                     capture_output=True, text=True)
                print(run.stdout)
                self.assertEqual(run.returncode, 0, run.stdout + run.stderr)
                self.assertNotRegex(run.stdout, r"(?m)^[EW]: ")

    def test_two_packagings_of_one_commit_are_byte_identical(self):
        env = {k: v for k, v in os.environ.items() if k != "SOURCE_DATE_EPOCH"}
        sums = []
        with tempfile.TemporaryDirectory() as first, tempfile.TemporaryDirectory() as second:
            for out in (first, second):
                subprocess.run(["cpack", "-G", "DEB", "-B", out], cwd=BUILD, check=True, env=env,
                               stdout=subprocess.DEVNULL)
                debs = sorted(Path(out).glob("*.deb"))
                self.assertEqual(len(debs), 2, debs)
                sums.append({deb.name: hashlib.sha256(deb.read_bytes()).hexdigest() for deb in debs})
                time.sleep(1.1)  # a second later: a time stamped by the run would differ
            self.assertEqual(sums[0], sums[1])
            data, = Path(first).glob("bajkolin-data_*_all.deb")
            description = subprocess.run(["dpkg-deb", "-f", str(data), "Description"], capture_output=True,
                                         text=True, check=True).stdout
            self.assertIn("Ogg Opus", description)
            self.assertIn("only four short sound effects", description)
            listing = subprocess.run(["dpkg-deb", "-c", str(data)], capture_output=True, text=True,
                                     check=True).stdout
            self.assertIn("2026-12-24 12:00", listing, "the files dated by the changelog")
        manual = subprocess.run(["zcat", str(BUILD / "packaging" / "doc" / "bajkolin.1.gz")], capture_output=True,
                                text=True, check=True).stdout
        self.assertIn('.TH BAJKOLIN "1" "December 2026"', manual, "dated by the changelog, not the build")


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


@unittest.skipUnless(all(has(t) for t in ["xvfb-run", "openbox", "xdotool", "xprop"]),
                     "no virtual display with a window manager")
class UnderAWindowManager(unittest.TestCase):
    """A real window manager puts a title bar above the window: its place must not creep."""

    def setUp(self):
        self.env = window_env()
        self.wm = None
        if os.environ.get("BAJKOLIN_IN_XVFB"):
            self.wm = subprocess.Popen(["openbox"], env=self.env, stdout=subprocess.DEVNULL,
                                       stderr=subprocess.DEVNULL)
            time.sleep(0.5)

    def tearDown(self):
        if self.wm:
            self.wm.terminate()
            self.wm.wait(timeout=10)

    def test_place_is_kept_and_the_window_carries_the_app_icon(self):
        if not os.environ.get("BAJKOLIN_IN_XVFB"):
            # A display of its own, as the other window tests get theirs.
            env = dict(os.environ, BAJKOLIN_IN_XVFB="1")
            run = subprocess.run(["xvfb-run", "-a", "-s", "-screen 0 1600x1200x24", "python3", "-m", "unittest",
                                  "-v", "test_desktop.UnderAWindowManager"], cwd=Path(__file__).parent, env=env,
                                 capture_output=True, text=True, timeout=120)
            self.assertEqual(run.returncode, 0, run.stdout + run.stderr)
            return
        with tempfile.TemporaryDirectory() as tmp:
            kept = Path(tmp) / "window.json"
            kept.write_text('{"x": 300, "y": 200, "width": 360, "height": 640, "fullscreen": false}')
            for run in range(3):
                talk = Conversation([str(BINARY), "--data", tmp, "--script", "-"], self.env)
                talk.ask("state Platform.time")
                talk.send("wait 0.5")
                talk.ask("state Platform.time")
                if run == 0:
                    search = subprocess.run(["xdotool", "search", "--sync", "--name", "^Bajkolin$"], env=self.env,
                                            capture_output=True, text=True, timeout=20)
                    self.assertTrue(search.stdout.split(), search.stderr)
                    window = search.stdout.split()[0]
                    icon = subprocess.run(["xprop", "-id", window, "_NET_WM_ICON"], env=self.env,
                                          capture_output=True, text=True, timeout=20).stdout
                    self.assertIn("Icon (128 x 128)", icon)
                self.assertEqual(talk.close(), 0)
                place = json.loads(kept.read_text())
                self.assertEqual((place["x"], place["y"]), (300, 200), "run %d" % run)


QUIET_MAIN = """set DataManager.isTutorialBeenPlayed true
set DataManager.isNewStuffPanelShownOnce true
set DataManager.isPresentBoxChecked true
set DataManager.isBackgroudModeBoxChecked true
wait 4.8
"""


class VirtualDisplay:
    """An Xvfb of its own, so that xdotool and the app meet on one display."""

    def __enter__(self):
        read, write = os.pipe()
        self.proc = subprocess.Popen(["Xvfb", "-displayfd", str(write), "-screen", "0", "1280x1024x24", "-nolisten",
                                      "tcp"], pass_fds=[write], stderr=subprocess.DEVNULL)
        os.close(write)
        with os.fdopen(read) as f:
            self.display = ":" + f.readline().strip()
        return self

    def __exit__(self, *exc):
        self.proc.terminate()
        self.proc.wait(timeout=10)


@unittest.skipUnless(has("Xvfb") and has("xdotool") and has("xclip"), "no Xvfb, xdotool or xclip")
class WindowPointer(unittest.TestCase):
    """Real X events through the window: the wheel over the gap between the main list's two
    columns scrolls it, and Ctrl+V pastes the X clipboard into a field. The driver keeps the
    window running while it waits for the next line."""

    def setUp(self):
        self.screen = VirtualDisplay().__enter__()
        self.env = window_env({"DISPLAY": self.screen.display})
        self.tmp = tempfile.TemporaryDirectory()
        self.talk = Conversation([str(BINARY), "--data", self.tmp.name, "--script", "-"], self.env)
        for line in QUIET_MAIN.splitlines():
            self.talk.send(line)
        self.talk.ask("state Platform.time")
        self.window = self.xdotool("search", "--sync", "--name", "^Bajkolin$").split()[0]
        geometry = self.xdotool("getwindowgeometry", "--shell", self.window)
        size = dict(line.split("=") for line in geometry.split())
        canvas = self.talk.ask("element MainPanel")["rect"]
        self.scale = int(size["WIDTH"]) / canvas[2]

    def tearDown(self):
        try:
            self.assertEqual(self.talk.close(), 0)
        finally:
            self.talk.proc.stdout.close()
            self.tmp.cleanup()
            self.screen.__exit__(None, None, None)

    def xdotool(self, *args):
        return subprocess.run(["xdotool", *args], capture_output=True, text=True, env=self.env, check=True,
                              timeout=30).stdout

    def point(self, x, y):
        """Moves the X pointer over canvas point (x, y) of the window."""
        self.xdotool("mousemove", "--window", self.window, str(int(x * self.scale)), str(int(y * self.scale)))

    def settle(self, seconds=0.6):
        # Real time passes for the window while the driver waits for its next line.
        time.sleep(seconds)
        self.talk.ask("state Platform.time")

    def test_the_wheel_over_the_gap_between_the_columns_scrolls_the_list(self):
        first = self.talk.ask("element MainPanel.childrenObjectsInSv0[0]/Button")["rect"]
        second = self.talk.ask("element MainPanel.childrenObjectsInSv0[1]/Button")["rect"]
        self.assertAlmostEqual(first[1], second[1], msg="two tiles side by side")
        gap_x = (first[0] + first[2] + second[0]) / 2
        self.assertGreater(second[0] - (first[0] + first[2]), 4, "a gap between the columns")
        self.point(gap_x, first[1] + first[3] / 2)
        self.settle(0.3)
        for _ in range(3):
            self.xdotool("click", "--window", self.window, "5")  # a notch down
        self.settle()
        moved = self.talk.ask("element MainPanel.childrenObjectsInSv0[0]/Button")["rect"]
        self.assertLess(moved[1], first[1] - 100, (first, moved))
        print("wheel: tile 0 moved from y", first[1], "to", moved[1])

    def test_ctrl_v_pastes_the_x_clipboard_into_a_field(self):
        # xclip stays behind to serve the selection until the display goes.
        subprocess.run(["xclip", "-selection", "clipboard"], input="Ilica 1\n10000 Zagreb", text=True,
                       env=self.env, check=True, timeout=10, stderr=subprocess.DEVNULL)
        for line in ["call MainPanel.TabButton6Clicked", "call MainPanel.ReturnButtonIndex 0",
                     "call MainPanel.OnButtonClickGoToBookPanel", "call BookPanel.OnClickGoToOrderPage"]:
            self.talk.send(line)
        self.settle()
        field = "BookPanel.deliveryInfoHolder/Button_Input1/InputField"
        rect = self.talk.ask("element " + field)["rect"]
        self.point(rect[0] + rect[2] / 2, rect[1] + rect[3] / 2)
        self.xdotool("click", "--window", self.window, "1")
        self.settle(0.3)
        self.xdotool("key", "--window", self.window, "ctrl+v")
        self.settle()
        self.assertEqual(self.talk.ask("element " + field)["text"], "Ilica 1 10000 Zagreb")

    def test_a_share_at_the_desk_puts_the_text_on_the_clipboard_for_every_x_client(self):
        self.talk.send("call ShareManager.Share")
        self.settle()
        picture = Path(self.tmp.name) / "cache" / "shared_img.png"
        self.assertTrue(picture.is_file(), "a name without spaces")
        notice = self.talk.ask("element MainPanel/Notice")
        self.assertTrue(notice["visible"], notice)
        self.assertIn(str(picture), notice["text"])
        self.assertIn("međuspremnik", notice["text"])
        text = self.talk.ask("state ShareManager.shareText")

        def paste(target):
            # xclip waits for the answer, which the window gives between its frames.
            run = subprocess.Popen(["xclip", "-selection", "clipboard", "-t", target, "-o"], env=self.env,
                                   stdout=subprocess.PIPE, stderr=subprocess.PIPE)
            self.settle(0.5)
            out, err = run.communicate(timeout=20)
            self.assertEqual(run.returncode, 0, err)
            return out

        offered = paste("TARGETS").decode().split()
        for target in ("UTF8_STRING", "STRING", "TEXT"):
            self.assertIn(target, offered)
        self.assertEqual(paste("UTF8_STRING").decode(), text)
        self.assertEqual(paste("TEXT").decode(), text)
        # Latin-1, as X defines STRING: the Croatian letters it lacks lose their marks.
        self.assertEqual(paste("STRING").decode("latin-1"), text.replace("š", "s").replace("č", "c"))


def line_within(proc, seconds):
    """The next line the process prints, or "" if none comes in time."""
    ready, _, _ = select.select([proc.stdout], [], [], seconds)
    return proc.stdout.readline().strip() if ready else ""


def gtk_for_python():
    probe = ["/usr/bin/python3", "-c", "import gi; gi.require_version('Gtk', '3.0')"]
    return os.path.exists(probe[0]) and subprocess.run(probe, capture_output=True).returncode == 0


@unittest.skipUnless(has("Xvfb") and has("xdotool") and has("ffmpeg") and gtk_for_python(),
                     "no Xvfb, xdotool, ffmpeg or GTK for Python")
class WindowDrop(unittest.TestCase):
    """Files dragged out of another program (a GTK drag source, as a file manager's) and
    dropped onto the window with the X pointer come in as own recordings, names with spaces
    and letters beyond ASCII included."""

    def test_dropped_files_are_imported_one_after_the_other(self):
        with VirtualDisplay() as screen, tempfile.TemporaryDirectory() as tmp:
            env = window_env({"DISPLAY": screen.display})
            files = [os.path.join(tmp, name) for name in ("Bakina priča.wav", "laku noć.wav")]
            for path in files:
                subprocess.run(["ffmpeg", "-loglevel", "error", "-f", "lavfi", "-i",
                                "anoisesrc=color=pink:seed=5:duration=2:amplitude=0.2,tremolo=f=4:d=0.8", path],
                               check=True, timeout=60)
            talk = Conversation([str(BINARY), "--data", os.path.join(tmp, "data"), "--script", "-"], env)
            source = subprocess.Popen(["/usr/bin/python3", str(SOURCE / "tests" / "desktop" / "drag_source.py"),
                                       *files], stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True, env=env)
            try:
                for line in QUIET_MAIN.splitlines() + ["call MainPanel.TabButton10Clicked"]:
                    talk.send(line)
                talk.ask("state Platform.time")
                self.assertEqual(line_within(source, 30), "ready")
                self.drag(env, "^drag source$", "^Bajkolin$")
                self.assertEqual(line_within(source, 30), "dropped")
                titles = []
                for _ in range(2):
                    titles.append(self.next_form_title(talk))
                    talk.send("call MainPanel.OnClickSaveOwnRecording")
                self.assertEqual(titles, ["Bakina priča", "laku noć"])
                talk.ask("state Platform.time")
                index = Path(tmp, "data", "recordings", "index.json")
                stored = [r["title"] for r in json.loads(index.read_text(encoding="utf-8"))["recordings"]]
                self.assertEqual(stored, titles)
            finally:
                source.terminate()
                source.wait(timeout=10)
                self.assertEqual(talk.close(), 0)
                talk.proc.stdout.close()

    @staticmethod
    def drag(env, source_name, target_name):
        """Presses on the middle of one window, moves in steps to the middle of the other, lets go."""
        words = press_and_move(window_centre(source_name, env), window_centre(target_name, env))
        subprocess.run(["xdotool", *words, "sleep", "0.3", "mouseup", "1"], env=env, check=True, timeout=60)

    @staticmethod
    def next_form_title(talk):
        deadline = time.monotonic() + 60
        while not talk.ask("call OwnRecordingsManager.IsFormPending") and time.monotonic() < deadline:
            time.sleep(0.2)
        talk.ask("state Platform.time")
        return talk.ask("element MainPanel.ownRecordingFormTitle")["text"]


@unittest.skipUnless(has("dbus-run-session") and has("gdbus"), "no D-Bus tools")
@unittest.skipUnless(has("xvfb-run") or os.environ.get("DISPLAY"), "no display and no xvfb-run")
class MediaControls(unittest.TestCase):
    def test_media_controls_over_the_session_bus(self):
        if not os.environ.get("BAJKOLIN_IN_BUS"):
            env = dict(os.environ, BAJKOLIN_IN_BUS="1")
            self.in_own_bus()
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

    def test_a_second_window_start_hands_over_to_the_first(self):
        if not os.environ.get("BAJKOLIN_IN_BUS"):
            self.in_own_bus()
            return
        with tempfile.TemporaryDirectory() as tmp:
            talk = Conversation(window_command(["--data", tmp, "--script", "-"]), window_env())
            try:
                talk.send("wait 1")
                talk.ask("state Platform.time")
                second = subprocess.Popen(window_command(["--data", tmp]), env=window_env(),
                                          stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
                # The first answers between its frames.
                for _ in range(20):
                    if second.poll() is not None:
                        break
                    talk.send("wait 0.5")
                    talk.ask("state Platform.time")
                said = second.communicate(timeout=30)[1]
                self.assertEqual(second.returncode, 0, said)
                self.assertEqual(said.count("\n"), 1, said)
                self.assertIn("its window is brought to the front", said)
                log = talk.ask("log")
                self.assertTrue(any("handed over" in line for line in log), log)
            finally:
                self.assertEqual(talk.close(), 0)

    def in_own_bus(self):
        env = dict(os.environ, BAJKOLIN_IN_BUS="1")
        run = subprocess.run(["dbus-run-session", "--", "python3", "-m", "unittest", "-v",
                              "test_desktop.MediaControls." + self._testMethodName], cwd=Path(__file__).parent,
                             env=env, capture_output=True, text=True, timeout=180)
        self.assertEqual(run.returncode, 0, run.stdout + run.stderr)

    def test_position_seek_stop_and_volume_within_the_ceiling(self):
        if not os.environ.get("BAJKOLIN_IN_BUS"):
            self.in_own_bus()
            return
        with tempfile.TemporaryDirectory() as tmp:
            # A parent's ceiling of 60 %.
            (Path(tmp) / "preferences.json").write_text('{"volumeCeiling": 60}')
            self.settle = 1.0  # enough for a client to start on a busy machine
            talk = self.talk = Conversation(window_command(["--data", tmp, "--script", "-"]), window_env())
            try:
                for line in PLAY_FIRST_STORY.splitlines():
                    talk.send(line)
                talk.ask("state Platform.time")
                self.gdbus_names()
                self.assertEqual(self.player_property("DesktopEntry", "org.mpris.MediaPlayer2"),
                                 "'hr.bajkolin.Bajkolin'")
                self.assertEqual(self.player_property("CanSeek"), "true")
                # Read when asked: between the story's time before the call and after it.
                before = self.story_time()
                position = self.position()
                self.assertGreater(position, 1.0)
                self.assertTrue(before - 0.1 <= position <= self.story_time() + 0.1, (before, position))

                track = self.player_property("Metadata").split("'mpris:trackid': <objectpath '")[1].split("'")[0]
                with self.seeked_signals() as seeks:
                    # The window plays on the real clock: after a jump the story is at most the
                    # time since the call past the place it jumped to.
                    start = time.monotonic()
                    self.gdbus("org.mpris.MediaPlayer2.Player.SetPosition", track, "20000000")
                    self.assertTrue(20.0 <= self.story_time() <= 20.1 + time.monotonic() - start)
                    self.gdbus("org.mpris.MediaPlayer2.Player.SetPosition", "/hr/bajkolin/Bajkolin/story/0", "0")
                    self.assertGreater(self.story_time(), 19.0, "a stale track id is ignored")
                    before, start = self.story_time(), time.monotonic()
                    self.gdbus("org.mpris.MediaPlayer2.Player.Seek", "-10000000")
                    self.assertTrue(before - 10.1 <= self.story_time() <= before - 9.9 + time.monotonic() - start)
                self.assertEqual(len(seeks), 2, seeks)
                self.assertAlmostEqual(seeks[0], 20.0, delta=0.2)

                if has("playerctl"):
                    start = time.monotonic()
                    self.playerctl("position", "30")
                    self.assertTrue(30.0 <= self.story_time() <= 30.1 + time.monotonic() - start)
                    before = self.story_time()
                    position = float(self.playerctl("position"))
                    self.assertTrue(before - 0.1 <= position <= self.story_time() + 0.1, (before, position))
                    self.playerctl("stop")
                    self.assertEqual(self.story_time(), 0.0)
                    self.assertFalse(talk.ask("state AudioManager.musicSource")["isPlaying"])
                    self.assertEqual(self.playerctl("status"), "Stopped")
                    self.assertAlmostEqual(float(self.playerctl("position")), 0.0, delta=0.01)
                    self.playerctl("play")
                    self.assertTrue(talk.ask("state AudioManager.musicSource")["isPlaying"])
                    self.assertLess(self.story_time(), 3.0, "play after stop starts from the beginning")

                self.assertAlmostEqual(float(self.player_property("Volume")), 0.6, places=5)
                self.set_volume(1.0)
                self.assertAlmostEqual(float(self.player_property("Volume")), 0.6, places=5,
                                       msg="never above the ceiling")
                self.set_volume(0.25)
                self.assertAlmostEqual(float(self.player_property("Volume")), 0.25, places=5)
            finally:
                self.assertEqual(talk.close(), 0)

    def test_status_rate_the_intro_and_a_second_app(self):
        if not os.environ.get("BAJKOLIN_IN_BUS"):
            self.in_own_bus()
            return
        with tempfile.TemporaryDirectory() as tmp, tempfile.TemporaryDirectory() as other:
            self.settle = 1.0
            talk = self.talk = Conversation(window_command(["--data", tmp, "--script", "-"]), window_env())
            try:
                # The player shown, nothing played yet; the intro jingle on.
                for line in ["wait 4.6", "set DataManager.isLockScreen false", "call MainPanel.TabButton0Clicked",
                             "call MainPanel.ReturnButtonIndex 0", "call MainPanel.OnButtonClickGoToStoryPanel",
                             "wait 0.5"]:
                    talk.send(line)
                talk.ask("state Platform.time")
                self.gdbus_names()
                cases = [
                    ("before the first play", "PlaybackStatus", "'Stopped'"),
                    ("the rate", "Rate", "1.0"),
                    ("the lowest rate", "MinimumRate", "1.0"),
                    ("the highest rate", "MaximumRate", "1.0"),
                ]
                for what, name, expected in cases:
                    self.assertEqual(self.player_property(name), expected, what)
                self.gdbus("org.freedesktop.DBus.Properties.Set", "org.mpris.MediaPlayer2.Player", "Rate", "<2.0>")
                self.assertEqual(self.player_property("Rate"), "1.0", "another rate is taken and ignored")
                self.gdbus("org.freedesktop.DBus.Properties.Set", "org.mpris.MediaPlayer2.Player", "Rate", "<1.0>")
                self.assertEqual(self.player_property("Rate"), "1.0")

                # While the jingle plays the story is shown already, with its own length.
                talk.send("call StoryPanel.OnClickYellowPlayButton")
                self.assertTrue(talk.ask("state AudioManager.introStartedPlaying"))
                metadata = self.player_property("Metadata")
                story = talk.ask("element StoryPanel.titleText")["text"]
                self.assertIn(story, metadata)
                length = int(metadata.split("'mpris:length': <int64 ")[1].split(">")[0]) / 1e6
                self.assertEqual(self.player_property("PlaybackStatus"), "'Playing'")
                self.assertTrue(talk.ask("state AudioManager.introStartedPlaying"), "still the jingle")
                while talk.ask("state AudioManager.introStartedPlaying"):
                    talk.send("wait 0.5")
                self.assertAlmostEqual(length, talk.ask("state AudioManager.musicClipMaxLength"), delta=0.01)
                self.assertGreater(length, 10.0, "not the jingle's 4.9 s")

                # A second app on another data folder takes a name of its own.
                if not has("playerctl"):
                    return
                second = self.second = Conversation(window_command(["--data", other, "--script", "-"]),
                                                    window_env())
                try:
                    for line in PLAY_FIRST_STORY.splitlines():
                        second.send(line)
                    second.ask("state Platform.time")
                    talk.send("wait 1")
                    listed = subprocess.run(["playerctl", "-l"], capture_output=True, text=True, timeout=30).stdout
                    talk.ask("state Platform.time")
                    players = sorted(listed.split())
                    self.assertEqual(len(players), 2, listed)
                    self.assertEqual(players[0], "bajkolin")
                    self.assertRegex(players[1], r"^bajkolin\.instance[0-9]+$")
                finally:
                    self.assertEqual(second.close(), 0)
            finally:
                self.assertEqual(talk.close(), 0)

    def story_time(self):
        return self.talk.ask("state AudioManager.musicSource")["time"]

    def position(self):
        return int(self.player_property("Position").split()[-1]) / 1e6

    def player_property(self, name, interface="org.mpris.MediaPlayer2.Player"):
        out = self.gdbus("org.freedesktop.DBus.Properties.Get", interface, name).strip()
        # (<VALUE>,) with a type word before numbers
        value = out[2:-3]
        return value.split(" ", 1)[1] if value.split(" ", 1)[0] in ("int64", "double") else value

    def set_volume(self, volume):
        self.gdbus("org.freedesktop.DBus.Properties.Set", "org.mpris.MediaPlayer2.Player", "Volume",
                   "<%f>" % volume)

    def playerctl(self, *args):
        self.talk.send("wait %s" % self.settle)
        run = subprocess.run(["playerctl", "--player=bajkolin", *args], capture_output=True, text=True,
                             timeout=30)
        self.talk.ask("state Platform.time")
        self.assertEqual(run.returncode, 0, run.stderr)
        return run.stdout.strip()

    class seeked_signals:
        """The positions (seconds) of the Seeked signals sent while inside the block."""

        def __enter__(self):
            self.monitor = subprocess.Popen(["gdbus", "monitor", "--session", "--dest",
                                             "org.mpris.MediaPlayer2.bajkolin"], stdout=subprocess.PIPE, text=True)
            time.sleep(0.3)
            self.seeks = []
            return self.seeks

        def __exit__(self, *exc):
            time.sleep(0.3)
            self.monitor.terminate()
            out = self.monitor.communicate(timeout=10)[0]
            for line in out.splitlines():
                if ".Player.Seeked (" in line:
                    self.seeks.append(int(line.split("(")[-1].split(",")[0].split()[-1]) / 1e6)
            return False

    # How long the app runs frames around each call (it answers between its frames).
    settle = 1.5

    def gdbus(self, method, *args):
        # The app answers between its frames: keep it running frames meanwhile.
        self.talk.send("wait %s" % self.settle)
        command = ["gdbus", "call", "--session", "--dest", "org.mpris.MediaPlayer2.bajkolin", "--object-path",
                   "/org/mpris/MediaPlayer2", "--method", method, "--", *args]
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


BESIDE = """import gi
gi.require_version("Gtk", "3.0")
from gi.repository import Gtk
w = Gtk.Window(title="Beside")
w.set_default_size(240, 240)
w.move(900, 100)
w.connect("destroy", Gtk.main_quit)
w.show_all()
Gtk.main()
"""


@unittest.skipUnless(has("Xvfb") and has("xdotool") and has("openbox") and gtk_for_python(),
                     "no Xvfb, xdotool, openbox or GTK for Python")
class FirstClick(unittest.TestCase):
    """Under a window manager, with another program's window in front: the click that brings
    the app's window to the front also works the tab it lands on, each time."""

    def test_the_click_that_focuses_the_window_works_the_tab_under_it(self):
        with VirtualDisplay() as screen, tempfile.TemporaryDirectory() as tmp:
            env = window_env({"DISPLAY": screen.display})
            wm = subprocess.Popen(["openbox"], env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            beside = subprocess.Popen(["/usr/bin/python3", "-c", BESIDE], env=env, stderr=subprocess.DEVNULL)
            talk = Conversation([str(BINARY), "--data", tmp, "--script", "-"], env)
            try:
                def xdotool(*args):
                    return subprocess.run(["xdotool", *args], capture_output=True, text=True, env=env, check=True,
                                          timeout=30).stdout
                for line in QUIET_MAIN.splitlines():
                    talk.send(line)
                talk.ask("state Platform.time")
                app = xdotool("search", "--sync", "--name", "^Bajkolin$").split()[0]
                other = xdotool("search", "--sync", "--name", "^Beside$").split()[0]
                g = dict(line.split("=") for line in xdotool("getwindowgeometry", "--shell", app).split())
                scale = int(g["WIDTH"]) / talk.ask("element MainPanel")["rect"][2]
                took = 0
                for tab in (1, 2, 5, 0):
                    xdotool("windowactivate", "--sync", other)
                    time.sleep(0.3)
                    self.assertEqual(xdotool("getwindowfocus").strip(), other, "the other window has the focus")
                    shown_before = talk.ask("element MainPanel/Lists/List%d" % tab).get("visible")
                    r = talk.ask("element MainPanel/TabBar/Tab%d" % tab)["rect"]
                    x, y = int(g["X"]) + int((r[0] + r[2] / 2) * scale), int(g["Y"]) + int((r[1] + r[3] / 2) * scale)
                    xdotool("mousemove", str(x), str(y), "sleep", "0.2", "click", "1")
                    time.sleep(0.6)
                    talk.ask("state Platform.time")
                    if not shown_before and talk.ask("element MainPanel/Lists/List%d" % tab).get("visible"):
                        took += 1
                self.assertEqual(took, 4, "every first click took")
            finally:
                self.assertEqual(talk.close(), 0)
                talk.proc.stdout.close()
                beside.terminate()
                beside.wait(timeout=10)
                wm.terminate()
                wm.wait(timeout=10)


if __name__ == "__main__":
    unittest.main()
