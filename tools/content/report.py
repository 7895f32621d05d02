"""One-line messages about the sources, collected so the build can finish and then fail."""

import sys


class Report:
    """Prints warnings and errors as they come and remembers whether any error happened."""

    def __init__(self, stream=None, quiet=False):
        self.stream = stream or sys.stderr
        self.quiet = quiet
        self.errors = 0
        self.warnings = 0

    def error(self, where, message):
        self.errors += 1
        self._print("error", where, message)

    def warning(self, where, message):
        self.warnings += 1
        self._print("warning", where, message)

    def info(self, message):
        if not self.quiet:
            print(message, file=self.stream, flush=True)

    def _print(self, level, where, message):
        print(f"{where}: {level}: {message}", file=self.stream, flush=True)
