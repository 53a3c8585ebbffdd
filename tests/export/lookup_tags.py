#!/usr/bin/env python3
"""Looks names up in the tags file of the export fixture with readtags.

  lookup_tags.py TOMEWRIGHT TREE WORK_DIR

Runs TOMEWRIGHT with OutputTags=1 on TREE (the fixture in tests/export/tree), writing into
WORK_DIR/out, then asks readtags for names, prefixes and names that must have no tag. readtags
searches a file that says it is sorted by bisection, so a line out of order is not found. Each tag's
file must be the path from WORK_DIR/out to the source file. Prints "SKIPPED: ..." and exits 0 when
readtags is missing.
"""

import os
import shutil
import subprocess
import sys

READTAGS = shutil.which("readtags")

# name -> every tag of that name: (file below the tree, line, kind, class or None)
EXPECTED = {
    "spin": [("console/functions.cc", 4, "function", None), ("console/functions.cc", 14, "function", None)],
    "caf\u00e9": [("console/functions.cc", 7, "function", None)],
    "bad\udcffname": [("console/functions.cc", 8, "function", None)],
    "path/name": [("console/functions.cc", 9, "function", None)],
    "$pref::Video::frameRate": [("console/variables.cpp", 4, "variable", None)],
    "$rate": [("console/variables.cpp", 5, "variable", None)],
    "Widget": [("game/widget.cc", 2, "object", None)],
    "speed": [("game/widget.cc", 6, "field", "Widget")],
    "mode": [("game/widget.cc", 7, "field", "Widget")],
    "stop": [("game/widget.cc", 11, "method", "Widget")],
    "WidgetData": [("game/data.cc", 2, "datablock", None)],
    "ScriptObject": [("game/data.cc", 3, "object", None)],
    "colors": [("game/data.cc", 7, "field", "WidgetData")],
    "reload": [("game/data.cc", 12, "method", "WidgetData")],
    "SimDataBlockEvent": [("net/events.cc", 2, "event", None)],
    "RemoteCommandEvent": [("net/events.cc", 3, "event", None)],
    "SampleEvent": [("net/events.cc", 4, "event", None)],
}
# A field of no class and a name that holds a carriage return have no tag.
ABSENT = ["orphan", "car\rriage", "Nowhere"]
PREFIXES = {"Wid": ["Widget", "WidgetData"], "S": ["SampleEvent", "ScriptObject", "SimDataBlockEvent"]}


def arg(text):
  return os.fsencode(text)


def lookup(tags, *options_and_name):
  """The tags readtags gives, each as (name, file, line, kind, class)."""
  command = [READTAGS, "-t", tags, "-e"] + [arg(a) for a in options_and_name]
  output = subprocess.run(command, check=True, stdout=subprocess.PIPE).stdout
  found = []
  for line in output.split(b"\n"):
    if not line:
      continue
    name, file, rest = line.split(b"\t", 2)
    # The address is the line number: LINE;" and the extension fields after it.
    address, *extensions = rest.split(b"\t")
    fields = {}
    for field in extensions:
      key, _, value = field.partition(b":")
      fields[key.decode()] = os.fsdecode(value)
    found.append((os.fsdecode(name), os.fsdecode(file), int(address[:-2]) if address.endswith(b';"') else -1, fields.get("kind"),
                  fields.get("class")))
  return found


def main():
  tool, tree, work_dir = sys.argv[1:4]
  if READTAGS is None:
    print("SKIPPED: readtags is missing; install Debian's universal-ctags")
    return 0
  if os.path.exists(work_dir):
    shutil.rmtree(work_dir)
  out_dir = os.path.join(work_dir, "out")
  os.makedirs(work_dir)
  with open(os.path.join(work_dir, "tomewright.cfg"), "w") as stream:
    stream.write("SOURCEDIR=%s\nDOCDIR=%s\nOutputHTML=0\nOutputTags=1\n" % (tree, out_dir))
  subprocess.run([tool], cwd=work_dir, check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
  tags = os.path.join(out_dir, "tags")
  prefix = os.path.relpath(os.path.realpath(tree), os.path.realpath(out_dir))

  results = {name: lookup(tags, "-", name) for name in EXPECTED}
  failures = []
  for name, tags_expected in EXPECTED.items():
    want = sorted((name, prefix + "/" + file, line, kind, owner)
                  for file, line, kind, owner in tags_expected)
    got = sorted(results[name])
    if got != want:
      failures.append("%r: readtags gives %r, expected %r" % (name, got, want))
  for name in ABSENT:
    got = lookup(tags, "-", name)
    if got:
      failures.append("%r should have no tag, readtags gives %r" % (name, got))
  for start, names in PREFIXES.items():
    got = sorted(tag[0] for tag in lookup(tags, "-p", "-", start))
    if got != names:
      failures.append("prefix %r: readtags gives %r, expected %r" % (start, got, names))
  pseudo = subprocess.run([READTAGS, "-t", tags, "-D"], check=True, stdout=subprocess.PIPE).stdout
  if b"!_TAG_FILE_SORTED\t1\t//" not in pseudo or b"!_TAG_PROGRAM_NAME\ttomewright\t//" not in pseudo:
    failures.append("pseudo tags: %r" % pseudo)
  for failure in failures:
    print(failure)
  if failures:
    return 1
  print("readtags found the %d names, none of the %d left out, %d prefixes"
        % (len(EXPECTED), len(ABSENT), len(PREFIXES)))
  return 0


if __name__ == "__main__":
  sys.exit(main())
