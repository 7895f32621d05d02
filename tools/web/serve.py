#!/usr/bin/env python3
"""Serves the web build (build/web/ by default) on http://127.0.0.1:8080.

The page runs WebAssembly threads, which need SharedArrayBuffer, which a browser gives only to
a cross-origin-isolated page: every answer carries the two isolation headers. Nothing is
cached, so a rebuild shows at the next reload.

    python3 tools/web/serve.py [--port N] [--root DIR] [--port-file FILE]

--port 0 takes a free port; --port-file writes the port taken (for the browser tests).
"""
import argparse
import functools
import http.server
import pathlib
import sys

ROOT = pathlib.Path(__file__).resolve().parents[2]

ISOLATION_HEADERS = {
    "Cross-Origin-Opener-Policy": "same-origin",
    "Cross-Origin-Embedder-Policy": "require-corp",
    "Cross-Origin-Resource-Policy": "same-origin",
}

TYPES = {
    ".wasm": "application/wasm",
    ".js": "text/javascript",
    ".mjs": "text/javascript",
    ".html": "text/html; charset=utf-8",
    ".css": "text/css",
    ".json": "application/json",
    ".data": "application/octet-stream",
    ".png": "image/png",
    ".jpg": "image/jpeg",
    ".svg": "image/svg+xml",
    ".ttf": "font/ttf",
    ".opus": "audio/ogg",
    ".ogg": "audio/ogg",
    ".wav": "audio/wav",
    ".flac": "audio/flac",
    ".webmanifest": "application/manifest+json",
}


class Handler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map, **TYPES}

    def end_headers(self):
        for name, value in ISOLATION_HEADERS.items():
            self.send_header(name, value)
        self.send_header("Cache-Control", "no-store")
        super().end_headers()

    def send_head(self):
        # No 304s: SimpleHTTPRequestHandler answers If-Modified-Since with a bare 304, and a
        # rebuild within the same second would then be missed.
        if "If-Modified-Since" in self.headers:
            del self.headers["If-Modified-Since"]
        return super().send_head()

    verbose = False

    def log_message(self, format, *args):
        if self.verbose or (args and str(args[1])[:1] in "45"):
            sys.stderr.write("serve: " + (format % args) + "\n")


def main(argv=None):
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--port", type=int, default=8080)
    parser.add_argument("--host", default="127.0.0.1")
    parser.add_argument("--root", default=str(ROOT / "build" / "web"))
    parser.add_argument("--port-file", help="write the port taken here once listening")
    parser.add_argument("--verbose", action="store_true", help="log every request, not only failures")
    args = parser.parse_args(argv)
    root = pathlib.Path(args.root)
    if not (root / "index.html").is_file():
        print(f"serve: no web build in {root} (build it with tools/setup.sh web)", file=sys.stderr)
        return 1
    Handler.verbose = args.verbose
    handler = functools.partial(Handler, directory=str(root))
    with http.server.ThreadingHTTPServer((args.host, args.port), handler) as server:
        port = server.server_address[1]
        if args.port_file:  # whole or not at all, for a reader polling it
            partial = pathlib.Path(args.port_file + ".part")
            partial.write_text(f"{port}\n")
            partial.replace(args.port_file)
        print(f"serve: {root} on http://{args.host}:{port}/", file=sys.stderr, flush=True)
        try:
            server.serve_forever()
        except KeyboardInterrupt:
            pass
    return 0


if __name__ == "__main__":
    sys.exit(main())
