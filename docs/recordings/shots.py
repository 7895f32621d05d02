#!/usr/bin/env python3
"""Retakes the pictures of docs/recordings/ (the own recordings category), holding a
conversation with the headless app over a pipe, since the import runs on its own thread on
the real clock. usage: docs/recordings/shots.py BUILD_DIR
"""
import json
import os
import subprocess
import sys
import tempfile

SIZES = {"phone": "1080x1920@420", "desktop": "1920x1080@96"}
RECORDINGS = [("Bakina Crvenkapica", "Covers/classic_03", 3), ("Laku noć od tate", "Covers/youngest_01", 3),
              ("Djed pjeva uspavanku", "Covers/world_02", 3)]


class App:
    def __init__(self, binary, data, screen, env):
        self.p = subprocess.Popen([binary, "--headless", "--data", data, "--seed", "3", "--screen", screen],
                                  stdin=subprocess.PIPE, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True,
                                  env=env)

    def run(self, command):
        self.p.stdin.write(command + "\n")
        self.p.stdin.flush()

    def ask(self, query):
        self.run(query)
        return json.loads(self.p.stdout.readline())

    def frames_until(self, query, done):
        while True:
            self.run("frames 1")
            value = self.ask(query)
            if done(value):
                return value

    def close(self):
        self.run("quit")
        self.p.wait()


def make_voice(path, seconds):
    subprocess.run(["ffmpeg", "-y", "-loglevel", "error", "-f", "lavfi", "-i",
                    f"anoisesrc=color=pink:seed=3:duration={seconds}:amplitude=0.2,tremolo=f=4:d=0.8,"
                    "lowpass=f=5000", path], check=True)


def main():
    build = sys.argv[1]
    binary = os.path.join(build, "src", "bajkolin")
    out = os.path.dirname(os.path.abspath(__file__))
    with tempfile.TemporaryDirectory() as tmp:
        voices = []
        for k, (_, _, seconds) in enumerate(RECORDINGS):
            voices.append(os.path.join(tmp, f"voice{k}.wav"))
            make_voice(voices[-1], seconds)
        long_voice = os.path.join(tmp, "long.wav")
        make_voice(long_voice, 1200)
        # The record screen captures through SDL's disk driver from this raw file.
        microphone = os.path.join(tmp, "microphone.f32")
        subprocess.run(["ffmpeg", "-y", "-loglevel", "error", "-i", voices[0], "-ar", "48000", "-ac", "1",
                        "-f", "f32le", microphone], check=True)
        env = dict(os.environ, SDL_AUDIODRIVER="disk", SDL_DISKAUDIOFILEIN=microphone)
        for size, screen in SIZES.items():
            app = App(binary, os.path.join(tmp, "data-" + size), screen, env)
            for line in ["frames 2", "set DataManager.isTutorialBeenPlayed true",
                         "set DataManager.isNewStuffPanelShownOnce true", "set DataManager.isPresentBoxChecked true",
                         "set DataManager.isBackgroudModeBoxChecked true", "wait 6",
                         "call MainPanel.TabButton10Clicked", "frames 5"]:
                app.run(line)
            app.run(f"screenshot {out}/empty_{size}.png")
            for k, ((title, cover, _), voice) in enumerate(zip(RECORDINGS, voices)):
                app.run(f'call OwnRecordingsManager.ImportFile "{voice}"')
                app.frames_until("call OwnRecordingsManager.IsFormPending", lambda v: v is True)
                app.run("frames 2")
                if k == 0:
                    app.run(f"screenshot {out}/form_{size}.png")
                app.run(f'text MainPanel.ownRecordingFormTitle "{title}"')
                app.run(f'set MainPanel.chosenOwnCover "{cover}"')
                app.run("call MainPanel.OnClickSaveOwnRecording")
            app.run("frames 5")
            app.run(f"screenshot {out}/three_recordings_{size}.png")
            app.run(f'call OwnRecordingsManager.ImportFile "{long_voice}"')
            app.frames_until("state OwnRecordingsManager.importProgress", lambda v: v > 0.35)
            app.run("frames 1")
            app.run(f"screenshot {out}/import_progress_{size}.png")
            app.run("call MainPanel.OnClickCancelOwnImport")
            app.run("frames 3")
            # Behind the gate: two fingers, the first lifted.
            app.run("call MainPanel.OnClickRecordOwnRecording")
            for line in ["wait 1", "touch down 0 300 900", "touch down 1 700 900", "frames 2", "touch up 0",
                         "frames 1", "touch up 1", "frames 1"]:
                app.run(line)
            app.frames_until("state OwnRecordingsManager.recordingSeconds", lambda v: v > 1.5)
            app.run("frames 1")
            app.run(f"screenshot {out}/record_{size}.png")
            app.run("call MainPanel.OnClickCancelRecording")
            app.close()


if __name__ == "__main__":
    main()
