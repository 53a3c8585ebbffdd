#!/usr/bin/env python3
"""Validates catalogue.json against the shipped schema with a real validator.

  validate_export.py TOMEWRIGHT SCHEMA WORK_DIR GENERATOR [--newer TREE]... [--document FILE]... TREE...

Runs TOMEWRIGHT with OutputJSON=1 and OutputTags=1 on each TREE, on each --newer TREE with
NewerForms=1 as well, and on a tree that GENERATOR (the benchmark's tree generator) makes, and
validates each export against SCHEMA (JSON Schema draft 2020-12), and each --document FILE (a
catalogue written by hand) too. On the first tree's export it then checks that the schema is exact:
the document with any key added to, or taken from, any of its objects, or with any text or number
made the other type, must be rejected; on each document likewise, but for the keys taken away (a
document holds optional members) and with true made false as well. Prints "SKIPPED: ..." and exits
0 when no jsonschema module is importable.
"""

import copy
import json
import os
import shutil
import subprocess
import sys

try:
  import jsonschema
except ImportError:
  print("SKIPPED: this Python (%s) cannot import jsonschema; install Debian's python3-jsonschema"
        % sys.executable)
  sys.exit(0)


def export_of(tool, tree, run_dir, newer_forms=False):
  """Runs the tool on `tree` from `run_dir`, output in run_dir/out; gives the parsed export."""
  if os.path.exists(run_dir):
    shutil.rmtree(run_dir)
  os.makedirs(run_dir)
  out_dir = os.path.join(run_dir, "out")
  with open(os.path.join(run_dir, "tomewright.cfg"), "w") as stream:
    stream.write("SOURCEDIR=%s\nDOCDIR=%s\nOutputHTML=0\nOutputJSON=1\nOutputTags=1\n" % (tree, out_dir))
    if newer_forms:
      stream.write("NewerForms=1\n")
  run = subprocess.run([tool], cwd=run_dir, stdout=subprocess.PIPE, stderr=subprocess.PIPE)
  if run.returncode != 0:
    sys.exit("tomewright exited with %d on %s:\n%s" % (run.returncode, tree, run.stderr.decode(errors="replace")))
  with open(os.path.join(out_dir, "catalogue.json"), "rb") as stream:
    return json.loads(stream.read().decode("utf-8"))


def mutations(node, path=(), removals=True):
  """Every document that differs from `node` by one added key, one removed key (unless `removals` is
  false), one text or number of the other type or one true made false, each with a description."""
  if isinstance(node, dict):
    extra = dict(node)
    extra["unexpected"] = 0
    yield path + ("+unexpected",), extra
    for key in node if removals else ():
      fewer = {k: v for k, v in node.items() if k != key}
      yield path + ("-" + key,), fewer
    for key, value in node.items():
      for where, changed in mutations(value, path + (key,), removals):
        replaced = dict(node)
        replaced[key] = changed
        yield where, replaced
  elif isinstance(node, list):
    for index, value in enumerate(node):
      for where, changed in mutations(value, path + (index,), removals):
        replaced = list(node)
        replaced[index] = changed
        yield where, replaced
  elif node is True:
    yield path + ("as false",), False
  elif isinstance(node, str):
    yield path + ("as number",), 0
  elif isinstance(node, int) and not isinstance(node, bool):
    yield path + ("as text",), str(node)


def main():
  tool, schema_path, work_dir, generator = sys.argv[1:5]
  trees = []
  newer_trees = []
  document_files = []
  rest = sys.argv[5:]
  while rest:
    if rest[0] in ("--newer", "--document") and len(rest) > 1:
      (newer_trees if rest[0] == "--newer" else document_files).append(rest[1])
      rest = rest[2:]
    else:
      trees.append(rest[0])
      rest = rest[1:]
  with open(schema_path) as stream:
    schema = json.load(stream)
  jsonschema.Draft202012Validator.check_schema(schema)
  validator = jsonschema.Draft202012Validator(schema)

  generated = os.path.join(work_dir, "generated-tree")
  if os.path.exists(generated):
    shutil.rmtree(generated)
  subprocess.run([sys.executable, generator, "decls", generated, "--count", "3000"], check=True,
                 stdout=subprocess.DEVNULL)
  documents = []
  runs = [(tree, False) for tree in trees + [generated]] + [(tree, True) for tree in newer_trees]
  for index, (tree, newer_forms) in enumerate(runs):
    document = export_of(tool, tree, os.path.join(work_dir, "run-%d" % index), newer_forms)
    documents.append((tree + (" with NewerForms=1" if newer_forms else ""), document))
  for path in document_files:
    with open(path, "rb") as stream:
      documents.append((path, json.loads(stream.read().decode("utf-8"))))
  for name, document in documents:
    errors = sorted(validator.iter_errors(document), key=lambda e: list(e.path))
    for error in errors[:10]:
      print("%s: %s at %s" % (name, error.message, "/".join(str(p) for p in error.path)))
    if errors:
      return 1
    records = sum(len(document[k]) for k in ("functions", "objects", "datablocks", "events", "variables"))
    print("%s: valid, %d records, %d diagnostics" % (name, records, len(document["diagnostics"])))

  # The newer forms' members: valid, and every key added or value of the other type rejected (their members
  # are optional, so removals are not tried).
  newer_tree = os.path.join(os.path.dirname(os.path.abspath(__file__)), "newer-tree")
  newer = export_of(tool, newer_tree, os.path.join(work_dir, "run-newer"), newer_forms=True)
  errors = sorted(validator.iter_errors(newer), key=lambda e: list(e.path))
  for error in errors[:10]:
    print("%s: %s at %s" % (newer_tree, error.message, "/".join(str(p) for p in error.path)))
  if errors:
    return 1
  if not newer.get("enums") or "parent" not in newer["objects"][0] or "parent" not in newer["datablocks"][0]:
    print("%s: the export lacks the enumerations or the parents" % newer_tree)
    return 1
  print("%s: valid, %d enumerations" % (newer_tree, len(newer["enums"])))
  for where, mutated in mutations(copy.deepcopy(newer)):
    if where[-1][0] != "-" and where[-1] != "as false" and validator.is_valid(mutated):
      print("the schema accepts a newer forms document changed at %s" % "/".join(str(p) for p in where))
      return 1

  # The first export holds only required members; a document written by hand holds optional ones.
  checked = [(documents[0][1], True)] + [(document, False) for _, document in documents[len(runs):]]
  accepted = []
  count = 0
  for document, removals in checked:
    for where, mutated in mutations(copy.deepcopy(document), removals=removals):
      count += 1
      if validator.is_valid(mutated):
        accepted.append("/".join(str(p) for p in where))
  for where in accepted[:20]:
    print("the schema accepts a document changed at %s" % where)
  if accepted:
    return 1
  print("the schema rejects all %d changed documents" % count)
  return 0


if __name__ == "__main__":
  sys.exit(main())
