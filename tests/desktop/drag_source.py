#!/usr/bin/python3
"""What a file manager offers when files are dragged out of it, cut down: a window whose
button drags the files named on the command line (text/uri-list, XDND). It prints
"ready" once shown and "dropped" when the drag has ended."""
import sys
from urllib.parse import quote

import gi

gi.require_version("Gdk", "3.0")
gi.require_version("Gtk", "3.0")
from gi.repository import Gdk, Gtk  # noqa: E402

uris = ["file://" + quote(path) for path in sys.argv[1:]]
window = Gtk.Window(title="drag source")
window.set_default_size(240, 120)
button = Gtk.Button(label="drag")
button.drag_source_set(Gdk.ModifierType.BUTTON1_MASK, [Gtk.TargetEntry.new("text/uri-list", 0, 0)],
                       Gdk.DragAction.COPY)
button.connect("drag-data-get", lambda _w, _c, data, _i, _t: data.set_uris(uris))
button.connect("drag-end", lambda *_: print("dropped", flush=True))
window.add(button)
window.connect("destroy", Gtk.main_quit)
window.connect("map-event", lambda *_: print("ready", flush=True))
window.show_all()
Gtk.main()
