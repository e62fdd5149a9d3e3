"""Fails when a file includes a header of a layer that its own layer does not stand on."""

import os
import re
import sys

INCLUDE_ROOTS = ("", "Game/libs", "Game/Classes")


def main(source_dir, table):
    stands_on, layer_of = {}, {}
    with open(table, encoding="utf-8") as rows:
        for row in rows:
            layer, above, files = row.rstrip("\n").split("\t")
            stands_on[layer] = {layer}.union(*(stands_on[name] for name in above.split(";") if name))
            layer_of.update((file, layer) for file in files.split(";") if file.endswith((".h", ".cpp")))

    faults = []
    for file, layer in layer_of.items():
        roots = [os.path.dirname(file)] + [os.path.join(source_dir, root) for root in INCLUDE_ROOTS]
        with open(file, encoding="utf-8") as source:
            for name in re.findall(r'^\s*#\s*include\s*[<"]([^>"]+)[>"]', source.read(), re.MULTILINE):
                owners = {layer_of.get(os.path.normpath(os.path.join(root, name)), layer) for root in roots}
                for owner in owners - stands_on[layer]:
                    faults.append(f'{file}: error: layer {layer} includes "{name}" of layer {owner}')
    return "\n".join(faults) or None


if __name__ == "__main__":
    sys.exit(main(*sys.argv[1:]))
