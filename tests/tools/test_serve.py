"""The web build's server: isolation headers on every answer, the right types, no caching,
nothing outside its folder."""
import os
import pathlib
import subprocess
import sys
import tempfile
import time
import unittest
import urllib.error
import urllib.request

SERVE = pathlib.Path(__file__).resolve().parents[2] / "tools" / "web" / "serve.py"


class ServeTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.dir = tempfile.TemporaryDirectory()
        root = pathlib.Path(cls.dir.name) / "web"
        root.mkdir()
        (root / "index.html").write_text("<!doctype html><title>t</title>")
        (root / "bajkolin.wasm").write_bytes(b"\0asm\1\0\0\0")
        (root / "bajkolin.js").write_text("var x = 1;")
        (pathlib.Path(cls.dir.name) / "secret.txt").write_text("outside")
        port_file = pathlib.Path(cls.dir.name) / "port"
        cls.server = subprocess.Popen([sys.executable, str(SERVE), "--port", "0", "--root", str(root),
                                       "--port-file", str(port_file)], stderr=subprocess.DEVNULL)
        for _ in range(600):  # the server writes the file once it listens
            if port_file.exists() or cls.server.poll() is not None:
                break
            time.sleep(0.05)
        cls.base = f"http://127.0.0.1:{port_file.read_text().strip()}"

    @classmethod
    def tearDownClass(cls):
        cls.server.terminate()
        cls.server.wait()
        cls.dir.cleanup()

    def fetch(self, path, headers=None):
        request = urllib.request.Request(self.base + path, headers=headers or {})
        try:
            with urllib.request.urlopen(request) as answer:
                return answer.status, answer.headers, answer.read()
        except urllib.error.HTTPError as error:
            return error.code, error.headers, b""

    def test_types_and_headers(self):
        cases = [("/", "text/html"), ("/index.html", "text/html"),
                 ("/bajkolin.wasm", "application/wasm"), ("/bajkolin.js", "text/javascript")]
        for path, kind in cases:
            with self.subTest(path=path):
                status, headers, _ = self.fetch(path)
                self.assertEqual(status, 200)
                self.assertTrue(headers["Content-Type"].startswith(kind), headers["Content-Type"])
                self.assertEqual(headers["Cross-Origin-Opener-Policy"], "same-origin")
                self.assertEqual(headers["Cross-Origin-Embedder-Policy"], "require-corp")
                self.assertEqual(headers["Cache-Control"], "no-store")

    def test_a_rebuild_is_never_answered_not_modified(self):
        status, _, body = self.fetch("/bajkolin.js", {"If-Modified-Since": "Fri, 01 Jan 2100 00:00:00 GMT"})
        self.assertEqual((status, body), (200, b"var x = 1;"))

    def test_nothing_outside_the_folder(self):
        for path in ["/../secret.txt", "/%2e%2e/secret.txt", "/missing.wasm"]:
            with self.subTest(path=path):
                status, headers, body = self.fetch(path)
                self.assertEqual(status, 404)
                self.assertNotIn(b"outside", body)
                self.assertEqual(headers["Cross-Origin-Embedder-Policy"], "require-corp")


if __name__ == "__main__":
    unittest.main()
