#!/usr/bin/env python3
"""Pictures of the family's backup in the real window under Xvfb: the backup row, the gate
passed with the real mouse (left held, right pressed, left let go), the restore summary with
its two choices, and a refused file's line.

usage: docs/settings/backup_shots.py BUILD_DIR   (writes backup_*.png beside this script)
"""
import os
import shutil
import subprocess
import sys
import tempfile
import time

here = os.path.dirname(os.path.abspath(__file__))
build = os.path.abspath(sys.argv[1])
display = ":73"


def xdo(*args):
    subprocess.run(["xdotool", *args], env={**os.environ, "DISPLAY": display}, check=True)


def main():
    tmp = tempfile.mkdtemp()
    docs, data = os.path.join(tmp, "Dokumenti"), os.path.join(tmp, "data")
    os.makedirs(docs)
    # A family worth keeping: two children and a grandmother's recording.
    import json
    names = {n["name"]: n["id"] for n in json.load(open(os.path.join(build, "pack", "catalogue", "words", "names.json")))}
    os.makedirs(data)
    tags = "".join(f"    <{t}>0</{t}>\n" for t in ["HairIndex", "HappyThoughtIndex", "SportIndex", "ToyIndex",
                                                     "FoodIndex", "MomIndex", "DadIndex", "FriendNameIndex"])
    with open(os.path.join(data, "profilesList.xml"), "w") as f:
        f.write('<?xml version="1.0" encoding="utf-8"?>\n<data-set>\n')
        for gender, name in ((1, "Ana"), (0, "Marko")):
            f.write(f"  <record>\n    <GenderType>{gender}</GenderType>\n    <NameIndex>{names[name]}</NameIndex>\n"
                    f"{tags}  </record>\n")
        f.write("</data-set>\n")
    tone = os.path.join(tmp, "Baka čita.wav")
    subprocess.run(["sox", "-n", "-r", "48000", "-c", "1", tone, "synth", "8", "pinknoise", "vol", "0.2"], check=True)
    subprocess.run([os.path.join(build, "src", "bajkolin"), "--data", data, "--import", tone], check=True,
                   stdout=subprocess.DEVNULL)
    xvfb = subprocess.Popen(["Xvfb", display, "-screen", "0", "900x1300x24", "-nolisten", "tcp"])
    time.sleep(1)
    env = {**os.environ, "DISPLAY": display, "XDG_DOCUMENTS_DIR": docs, "SDL_AUDIODRIVER": "dummy"}
    app = subprocess.Popen([os.path.join(build, "src", "bajkolin"), "--data", data, "--content",
                            os.path.join(build, "pack"), "--script", "-"],
                           stdin=subprocess.PIPE, stdout=subprocess.DEVNULL, text=True, env=env)

    def say(command):
        app.stdin.write(command + "\n")
        app.stdin.flush()

    def gate():
        time.sleep(1.5)  # the gate arms a second after it shows
        win = subprocess.run(["xdotool", "search", "--sync", "--name", "Bajkolin"], capture_output=True, text=True,
                             env=env).stdout.split()[0]
        xdo("windowfocus", "--sync", win)
        xdo("mousemove", "--window", win, "300", "500")
        for step in (("mousedown", "1"), ("mousedown", "3"), ("mouseup", "1"), ("mouseup", "3")):
            time.sleep(0.2)  # a frame or more apart, as hands are
            xdo(*step)
        time.sleep(1.5)

    time.sleep(6)
    say("set DataManager.isIntroOptionActive false")
    say("tap MainPanel.settingsButton")
    say("wait 1")
    say('wheel 540 1400 40')
    time.sleep(4)  # the list settles
    # The first click after the window got focus is lost: one on the title, which does nothing.
    win = subprocess.run(["xdotool", "search", "--sync", "--name", "Bajkolin"], capture_output=True, text=True,
                         env=env).stdout.split()[0]
    xdo("mousemove", "--window", win, "300", "60")
    xdo("click", "1")
    time.sleep(0.5)
    say("screenshot " + os.path.join(here, "backup_row_desktop.png"))
    say("wait 0.5")
    say('tap "ProfilePanel.optionsPanel/Scroll View/Viewport/Content/OptionsHolder/Backup/SaveBackup"')
    gate()
    say("wait 1")
    say("screenshot " + os.path.join(here, "backup_saved_desktop.png"))
    say('tap "ProfilePanel.optionsPanel/Scroll View/Viewport/Content/OptionsHolder/Backup/RestoreBackup"')
    gate()
    say("wait 1")
    say("screenshot " + os.path.join(here, "backup_restore_summary_desktop.png"))
    say("tap \"BackupPanel.restorePanel/Card/Button_Close\"")
    for f in os.listdir(docs):
        os.remove(os.path.join(docs, f))
    with open(os.path.join(docs, "Bajkolin-2027-01-05.bajkolin"), "w") as f:
        f.write("Ovo nije kopija.")
    say('tap "ProfilePanel.optionsPanel/Scroll View/Viewport/Content/OptionsHolder/Backup/RestoreBackup"')
    gate()
    say("wait 1")
    say("screenshot " + os.path.join(here, "backup_refused_desktop.png"))
    say("quit")
    app.wait(timeout=20)
    xvfb.terminate()
    shutil.rmtree(tmp, ignore_errors=True)


if __name__ == "__main__":
    main()
