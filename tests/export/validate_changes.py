#!/usr/bin/env python3
"""The comparison with an earlier catalogue, end to end on two versions of a small tree.

  validate_changes.py TOMEWRIGHT SCHEMA WORK_DIR TREES_DIR

TREES_DIR holds old/ and new/, two versions of one tree written by hand. Runs TOMEWRIGHT on old/
with OutputJSON=1, then on new/ with CompareWith naming that catalogue, and checks the
standard-error line, changes.json (its content, and against SCHEMA, which must be exact), the
reference site's page and the overview's link, the exit status with ChangesAsErrors on and off, a
comparison that finds nothing or additions only, and every bad CompareWith file: its error line,
exit status 1, no changes.json and no changes.html, every other output written. Prints "SKIPPED:
..." and exits 0 when no jsonschema module is importable.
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

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from validate_export import mutations  # noqa: E402

FAILURES = []


def expect(ok, message):
  if not ok:
    FAILURES.append(message)
    print("FAILED: " + message, flush=True)
  return ok


def run(tool, work, tree, doc, extra=""):
  """Runs the tool from `work` on `tree` with its output in `doc` (relative to the tree) and the lines
  `extra`; gives the exit status and standard error."""
  config = os.path.join(work, "tomewright.cfg")
  with open(config, "w") as stream:
    stream.write("SOURCEDIR=%s\nDOCDIR=%s\nOutputHTML=0\nOutputJSON=1\nNewerForms=1\n%s" % (tree, doc, extra))
  done = subprocess.run([tool], cwd=work, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
  return done.returncode, done.stderr.decode("utf-8", errors="replace")


def source(line):
  return {"file": "engine.cpp", "line": line}


def expected_changes(old_root, new_root):
  """What the two versions of the tree differ by, written from their sources."""
  generator = "tomewright " + VERSION
  return {
      "format": 1,
      "generator": generator,
      "old": {"generator": generator, "root": old_root},
      "new": {"generator": generator, "root": new_root},
      "added": [
          {"kind": "datablock", "name": "WidgetData", "source": source(8)},
          {"kind": "function", "name": "newOnly", "source": source(2)},
          {"kind": "field", "name": "size", "class": "Widget", "source": source(5)},
      ],
      "removed": [
          # Gizmo's method goes with its class and is not listed of its own.
          {"kind": "object", "name": "Gizmo", "source": source(7)},
          {"kind": "function", "name": "oldOnly", "source": source(2)},
          {"kind": "field", "name": "mode", "class": "Widget", "source": source(5)},
      ],
      "changed": [
          {"kind": "object", "name": "Widget", "source": source(3),
           "changes": [{"member": "kind", "old": "CONOBJECT", "new": "NETOBJECT"}]},
          {"kind": "function", "name": "echo", "source": source(1),
           "changes": [{"member": "returnType", "old": "void", "new": "S32"},
                       {"member": "maxArgs", "old": 2, "new": 3}]},
          # One parameter more, with a default: the console counts one argument more either way.
          {"kind": "function", "name": "getCount", "source": source(9),
           "changes": [{"member": "parameters", "old": [{"type": "S32", "name": "index", "default": "0"}],
                        "new": [{"type": "S32", "name": "index"},
                                {"type": "const char*", "name": "tag", "default": "\"<b>\""}]},
                       {"member": "minArgs", "old": 1, "new": 2},
                       {"member": "maxArgs", "old": 2, "new": 3}]},
          {"kind": "field", "name": "speed", "class": "Widget", "source": source(4),
           "changes": [{"member": "type", "old": "TypeF32", "new": "TypeS32"}]},
      ],
  }


def read_json(path):
  with open(path, "rb") as stream:
    return json.loads(stream.read().decode("utf-8"))


def read_text(path):
  with open(path, encoding="utf-8") as stream:
    return stream.read()


def check_schema_is_exact(validator, document):
  """The schema rejects the report with any key added or taken away, or any text or number made the
  other type, but for the compared values themselves, which may be of any type."""
  accepted = []
  count = 0
  for where, mutated in mutations(copy.deepcopy(document)):
    if len(where) >= 5 and where[0] == "changed" and where[2] == "changes" and where[4] in ("old", "new"):
      continue
    count += 1
    if validator.is_valid(mutated):
      accepted.append("/".join(str(p) for p in where))
  expect(not accepted, "the schema accepts reports changed at %s" % accepted[:10])
  print("the schema rejects all %d changed reports" % count, flush=True)


def main():
  global VERSION
  tool, schema_path, work, trees = [os.path.abspath(arg) for arg in sys.argv[1:5]]
  VERSION = sys.argv[5] if len(sys.argv) > 5 else "0.1.0"
  with open(schema_path) as stream:
    schema = json.load(stream)
  jsonschema.Draft202012Validator.check_schema(schema)
  validator = jsonschema.Draft202012Validator(schema)

  if os.path.exists(work):
    shutil.rmtree(work)
  os.makedirs(work)
  old_tree = os.path.join(work, "old")
  new_tree = os.path.join(work, "new")
  shutil.copytree(os.path.join(trees, "old"), old_tree)
  shutil.copytree(os.path.join(trees, "new"), new_tree)
  old_doc = os.path.join(work, "old-doc")
  new_doc = os.path.join(work, "new-doc")

  status, errors = run(tool, work, old_tree, "../old-doc")
  expect(status == 0 and errors == "", "the earlier version's run: %d, %r" % (status, errors))

  # Without CompareWith nothing of the comparison appears.
  status, errors = run(tool, work, new_tree, "../new-doc", "OutputSite=1\n")
  expect(status == 0 and errors == "", "a run without CompareWith: %d, %r" % (status, errors))
  expect(not os.path.exists(os.path.join(new_doc, "changes.json")), "no changes.json without CompareWith")
  expect(not os.path.exists(os.path.join(new_doc, "site", "changes.html")), "no changes.html without CompareWith")
  expect("changes.html" not in read_text(os.path.join(new_doc, "site", "index.html")),
         "no link to changes.html without CompareWith")

  # The path is resolved from the scan root, as DOCDIR is.
  compare = "CompareWith=../old-doc/catalogue.json\nOutputSite=1\n"
  line = "tomewright: compared with ../old-doc/catalogue.json: 3 added, 3 removed, 4 changed\n"
  expected = expected_changes(os.path.realpath(old_tree), os.path.realpath(new_tree))
  for gate, gate_status in (("", 0), ("ChangesAsErrors=0\n", 0), ("ChangesAsErrors=1\n", 1)):
    status, errors = run(tool, work, new_tree, "../new-doc", compare + gate)
    expect(status == gate_status, "exit status %d with %r, not %d" % (status, gate, gate_status))
    expect(errors == line, "standard error with %r: %r" % (gate, errors))
    report = read_json(os.path.join(new_doc, "changes.json"))
    expect(report == expected, "changes.json with %r:\n%s" % (gate, json.dumps(report, indent=1)))
    schema_errors = [error.message for error in validator.iter_errors(report)]
    expect(not schema_errors, "changes.json against its schema: %r" % schema_errors[:5])
    expect(os.path.exists(os.path.join(new_doc, "catalogue.json")), "catalogue.json beside changes.json")
  check_schema_is_exact(validator, expected)

  page = read_text(os.path.join(new_doc, "site", "changes.html"))
  overview = read_text(os.path.join(new_doc, "site", "index.html"))
  expect('<a href="changes.html">3 added, 3 removed, 4 changed</a>' in overview,
         "the overview links changes.html with the three counts")
  positions = [page.find(heading) for heading in ('id="removed">Removed (3)', 'id="changed">Changed (4)',
                                                  'id="added">Added (3)')]
  expect(-1 not in positions and positions == sorted(positions), "the sections in order: %r" % positions)
  expect("<code>returnType</code>: <code>void</code> \u2192 <code>S32</code>" in page,
         "a change as member: old \u2192 new")
  expect("<code>(S32 index, const char* tag = &quot;&lt;b&gt;&quot;)</code>" in page, "the values escaped")
  expect("<b>" not in page, "no value unescaped")
  expect('<a href="object-Widget.html#field-size"><code>Widget::size</code></a>' in page,
         "an added member linked to its row")
  expect("<code>Gizmo</code>" in page and 'href="object-Gizmo.html"' not in page,
         "a removed class is not linked")

  # A comparison that finds nothing, with the gate on, and its page's empty sections.
  status, errors = run(tool, work, new_tree, "../new-doc",
                       "CompareWith=%s\nChangesAsErrors=1\nOutputSite=1\n" % os.path.join(new_doc, "catalogue.json"))
  expect(status == 0, "nothing changed with ChangesAsErrors=1: exit %d" % status)
  expect(errors == "tomewright: compared with %s: 0 added, 0 removed, 0 changed\n"
         % os.path.join(new_doc, "catalogue.json"), "nothing changed: %r" % errors)
  page = read_text(os.path.join(new_doc, "site", "changes.html"))
  expect(page.count("<p>none</p>") == 3, "every empty section says none")

  # Additions alone never fail the run; an earlier catalogue without lists compares as empty.
  empty = os.path.join(work, "empty.json")
  with open(empty, "w") as stream:
    stream.write('{"format":"tomewright-catalogue","version":1}')
  status, errors = run(tool, work, new_tree, "../new-doc", "CompareWith=%s\nChangesAsErrors=1\n" % empty)
  expect(status == 0, "additions alone with ChangesAsErrors=1: exit %d" % status)
  expect(errors == "tomewright: compared with %s: 6 added, 0 removed, 0 changed\n" % empty,
         "additions alone: %r" % errors)
  expect(validator.is_valid(read_json(os.path.join(new_doc, "changes.json"))), "the additions' report is valid")

  # Bad input: the error line, status 1, no report and no page (not even an earlier run's), the rest as usual.
  not_json = os.path.join(work, "not.json")
  with open(not_json, "w") as stream:
    stream.write("spin(1, 2)\n")
  wrong_format = os.path.join(work, "format2.json")
  with open(wrong_format, "w") as stream:
    stream.write('{"format":"tomewright-catalogue","version":2,"functions":[]}')
  listed = os.path.join(work, "list.json")
  with open(listed, "w") as stream:
    stream.write('[{"format":1}]')
  bad = [
      ("missing.json", "No such file or directory"),
      ("..", "Is a directory"),
      (not_json, "not a catalogue of format 1"),
      (wrong_format, "not a catalogue of format 1"),
      (listed, "not a catalogue of format 1"),
  ]
  for path, reason in bad:
    status, errors = run(tool, work, new_tree, "../new-doc", "CompareWith=%s\nOutputSite=1\nOutputTags=1\n" % path)
    expect(status == 1, "%s: exit %d" % (path, status))
    expect(errors == "tomewright: error: cannot compare with %s: %s\n" % (path, reason), "%s: %r" % (path, errors))
    expect(not os.path.exists(os.path.join(new_doc, "changes.json")), "%s: no changes.json" % path)
    expect(not os.path.exists(os.path.join(new_doc, "site", "changes.html")), "%s: no changes.html" % path)
    expect(all(os.path.exists(os.path.join(new_doc, name)) for name in ("catalogue.json", "tags", "site/index.html")),
           "%s: the other outputs written" % path)

  print("1 passed, 0 failed" if not FAILURES else "0 passed, 1 failed")
  return 1 if FAILURES else 0


if __name__ == "__main__":
  sys.exit(main())
