#!/usr/bin/env python3
"""Checks that the source imports only downwards, and that the content build has no import loop.

    python3 tools/check_layers.py           the include edges between the folders of src/ and
                                            between the engine's own layers, then any edge that
                                            runs upward or sideways; exit 1 if any
    python3 tools/check_layers.py --dot     the same edges as a Graphviz graph

The order of the layers is the one ARCHITECTURE.md explains.
"""

import argparse
import re
import sys
from collections import Counter
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent

# Lowest first; a folder may include itself and any folder before it.
LAYERS = ["engine", "records", "storage", "model", "audio", "common", "services", "screens", "app"]

# The engine's own layers, lowest first: "core" is the files directly in src/engine/.
ENGINE_LAYERS = ["core", "audio", "scene", "ui", "render", "backends"]

INCLUDE = re.compile(r'^\s*#\s*include\s+"([a-z_]+)/', re.MULTILINE)
ENGINE_INCLUDE = re.compile(r'^\s*#\s*include\s+"engine/([^"]+)"', re.MULTILINE)
RELATIVE_IMPORT = re.compile(r"^\s*from\s+\.(\w*)\s+import\s+([\w, ]+)", re.MULTILINE)


def include_edges(src):
    """(from folder, to folder) -> number of include lines, between top-level folders of src."""
    edges = Counter()
    for path in sorted(src.rglob("*")):
        if path.suffix not in (".h", ".cpp") or not path.is_file():
            continue
        origin = path.relative_to(src).parts[0]
        for target in INCLUDE.findall(path.read_text(encoding="utf-8")):
            if target != origin:
                edges[(origin, target)] += 1
    return edges


def engine_layer(relative):
    """The engine layer of a path inside src/engine/ ("render/shapes.h" -> "render")."""
    parts = Path(relative).parts
    return parts[0] if len(parts) > 1 else "core"


def engine_edges(src):
    """(from, to) -> number of include lines, between the engine's own layers."""
    edges = Counter()
    engine = src / "engine"
    for path in sorted(engine.rglob("*")):
        if path.suffix not in (".h", ".cpp") or not path.is_file():
            continue
        origin = engine_layer(path.relative_to(engine))
        for target in map(engine_layer, ENGINE_INCLUDE.findall(path.read_text(encoding="utf-8"))):
            if target != origin:
                edges[(f"engine/{origin}", f"engine/{target}")] += 1
    return edges


def wrong_edges(edges, layers=LAYERS, prefix=""):
    """Edges that point up the layers, or touch a folder that has no place in them."""
    out = []
    for (origin, target), count in sorted(edges.items()):
        low, high = origin.removeprefix(prefix), target.removeprefix(prefix)
        if low not in layers or high not in layers:
            out.append(f"{origin} -> {target}: folder not in the layer list")
        elif layers.index(high) > layers.index(low):
            out.append(f"{origin} -> {target}: includes a layer above it ({count} lines)")
    return out


def module_imports(package):
    """module -> the sibling modules it imports relatively (from .x import, from . import x)."""
    names = {p.stem for p in package.glob("*.py")}
    graph = {}
    for path in sorted(package.glob("*.py")):
        targets = set()
        for module, imported in RELATIVE_IMPORT.findall(path.read_text(encoding="utf-8")):
            if module:
                targets.add(module)
            else:
                targets.update(n.strip() for n in imported.split(",") if n.strip() in names)
        graph[path.stem] = sorted(t for t in targets if t in names)
    return graph


def import_cycles(graph):
    """One cycle per strongly tied group of modules, found without recursion."""
    cycles, done = [], set()
    for start in sorted(graph):
        if start in done:
            continue
        # Depth-first walk with an explicit stack of (module, next child position).
        stack, on_path = [(start, 0)], {start}
        while stack:
            module, i = stack[-1]
            children = graph.get(module, [])
            if i == len(children):
                stack.pop()
                on_path.discard(module)
                done.add(module)
                continue
            stack[-1] = (module, i + 1)
            child = children[i]
            if child in on_path:
                path = [m for m, _ in stack]
                cycles.append(path[path.index(child):] + [child])
            elif child not in done:
                stack.append((child, 0))
                on_path.add(child)
    return cycles


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--dot", action="store_true", help="print the folder graph for Graphviz")
    parser.add_argument("--root", type=Path, default=ROOT, help="the repository (default: this one)")
    args = parser.parse_args()

    edges = include_edges(args.root / "src")
    inner = engine_edges(args.root / "src")
    if args.dot:
        print("digraph layers {")
        for (origin, target), count in sorted(edges.items()) + sorted(inner.items()):
            print(f'  "{origin}" -> "{target}" [label="{count}"];')
        print("}")
        return 0

    for (origin, target), count in sorted(edges.items()) + sorted(inner.items()):
        print(f"{origin:>15} -> {target:<15} {count}")
    problems = wrong_edges(edges) + wrong_edges(inner, ENGINE_LAYERS, "engine/")
    for cycle in import_cycles(module_imports(args.root / "tools" / "content")):
        problems.append("tools/content import loop: " + " -> ".join(cycle))
    for problem in problems:
        print("error: " + problem, file=sys.stderr)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
