"""Where a window is and how a drag between two of them goes, as xdotool sees them; shared by
the desktop tests and the scripts that retake the desktop pictures."""
import subprocess


def window_centre(name, env=None):
    """The screen point at the middle of the first window whose name matches."""
    def xdotool(*args):
        return subprocess.run(["xdotool", *args], capture_output=True, text=True, env=env, check=True,
                              timeout=30).stdout

    window = xdotool("search", "--sync", "--name", name).split()[0]
    g = dict(line.split("=") for line in xdotool("getwindowgeometry", "--shell", window).split())
    return int(g["X"]) + int(g["WIDTH"]) // 2, int(g["Y"]) + int(g["HEIGHT"]) // 2


def press_and_move(start, end, steps=20):
    """xdotool's words for pressing the left button at `start` and moving in steps to `end`, still
    held (a drag source wants motion to start its drag)."""
    (sx, sy), (tx, ty) = start, end
    words = ["mousemove", str(sx), str(sy), "sleep", "0.2", "mousedown", "1", "sleep", "0.2"]
    for k in range(1, steps + 1):
        words += ["mousemove", str(sx + (tx - sx) * k // steps), str(sy + (ty - sy) * k // steps), "sleep", "0.05"]
    return words
