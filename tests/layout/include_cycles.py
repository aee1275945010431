#!/usr/bin/env python3
"""Holds the source tree to an order: no unit (a header with its source file) includes a header that, directly
or through others, includes the unit again, and no folder includes a header of a folder that includes one of its
own. Usage: include_cycles.py SRC"""
import os
import re
import sys

INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.MULTILINE)


def unit(path):
    """A header and its source file are one unit: "core/hub/devicehub"."""
    return os.path.splitext(path)[0]


def includes(src):
    """Each unit below src with the units of the tree it includes, and one include for each."""
    edges = {}
    for folder, _, files in os.walk(src):
        for name in files:
            if not name.endswith((".h", ".cpp")):
                continue
            path = os.path.relpath(os.path.join(folder, name), src)
            text = open(os.path.join(src, path), encoding="utf-8", errors="replace").read()
            included = edges.setdefault(unit(path), {})
            for header in INCLUDE.findall(text):
                if unit(header) != unit(path) and os.path.isfile(os.path.join(src, header)):
                    included.setdefault(unit(header), f"{path} includes {header}")
    return edges


def between_folders(file_edges):
    """Each folder with the other folders whose headers its files include, and one include for each."""
    edges = {}
    for path, headers in file_edges.items():
        here = os.path.dirname(path)
        for header, example in headers.items():
            there = os.path.dirname(header)
            if there != here:
                edges.setdefault(here, {}).setdefault(there, example)
    return edges


def cycles(edges):
    """The groups of folders that reach each other through their includes (Tarjan's strongly connected parts)."""
    index, low, stack, on_stack, groups = {}, {}, [], set(), []

    def visit(folder):
        index[folder] = low[folder] = len(index)
        stack.append(folder)
        on_stack.add(folder)
        for other in edges.get(folder, {}):
            if other not in index:
                visit(other)
                low[folder] = min(low[folder], low[other])
            elif other in on_stack:
                low[folder] = min(low[folder], index[other])
        if low[folder] == index[folder]:
            group = []
            while True:
                member = stack.pop()
                on_stack.discard(member)
                group.append(member)
                if member == folder:
                    break
            if len(group) > 1:
                groups.append(sorted(group))

    for folder in sorted(edges):
        if folder not in index:
            visit(folder)
    return groups


def report(what, edges):
    """Prints each cycle of edges with the includes that close it; the number of cycles."""
    groups = cycles(edges)
    for group in groups:
        print(f"these {what} include each other: " + ", ".join(group))
        for member in group:
            for other, example in sorted(edges.get(member, {}).items()):
                if other in group:
                    print("  " + example)
    print(f"{len(edges)} {what}, {len(groups)} cycles")
    return len(groups)


def main():
    file_edges = includes(sys.argv[1])
    found = report("units", file_edges) + report("folders", between_folders(file_edges))
    return 1 if found else 0


if __name__ == "__main__":
    sys.setrecursionlimit(10000)
    sys.exit(main())
