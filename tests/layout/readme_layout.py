#!/usr/bin/env python3
"""Holds the README's layout list to the build: every layer the build knows is listed, and every layer it
links is listed before it. Usage: readme_layout.py README.md BUILD/layers.txt"""
import re
import sys


def listed_layers(readme):
    """The `src/…` folders of the layout list, in their order."""
    text = open(readme, encoding="utf-8").read()
    section = text[text.index("The layout, lowest first"):]
    return re.findall(r"^- `src/([a-z/]+)`", section, flags=re.MULTILINE)


def built_layers(layers_file):
    """Each layer of the build with the layers it links."""
    uses = {}
    for line in open(layers_file, encoding="utf-8"):
        name, _, used = line.partition(":")
        uses.setdefault(name.strip(), []).extend(used.split())
    return uses


def main():
    order = listed_layers(sys.argv[1])
    uses = built_layers(sys.argv[2])
    problems = []
    for layer in sorted(set(uses) - set(order)):
        problems.append(f"the README does not list src/{layer}")
    for layer in order:
        if layer not in uses:
            problems.append(f"the README lists src/{layer}, which the build does not know")
            continue
        for used in uses[layer]:
            if used not in order or order.index(used) > order.index(layer):
                problems.append(f"src/{layer} uses src/{used}, which the README lists after it")
    for problem in problems:
        print(problem)
    print(f"{len(order)} layers listed, {len(problems)} problems")
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
