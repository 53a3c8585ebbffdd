#!/usr/bin/env python3
# Generates synthetic engine source trees for the benchmark, reusing a tree that is already complete.
"""Synthetic engine source trees for the benchmark.

Shapes:
  decls N     N declarations of all eleven forms in files of about 500 lines, one declaration line in
              ten, members pointing at classes anywhere in the tree.
  real-like   3,600 files, about 40 MB, about 4,500 declarations of which half are addField.
  real-like-x10  ten real-like trees (seeds of their own) side by side: 36,000 files, about 400 MB.
  real-like-docs  the real-like tree with the documented forms added at the density of the engine
              tree that binds its console through them: per 1,400 files 379 ConsoleFunctionWithDocs,
              1,255 ConsoleMethodWithDocs and one ConsoleStaticMethodWithDocs, each below a /*! */ or
              /** */ comment block; 36 function groups, 9 classes registered with the
              IMPLEMENT_CONOBJECT_SCHEMA and _CHILDREN forms with 103 fields in their
              initPersistFields, 34 Con::addConstant and 72 DefineTSShapeConstructorMethod. Its
              real-like part is the real-like tree's, line for line.
  tiny        one small file with a few declarations.
  bigfile     the tiny tree's file followed by ordinary lines up to 50 MB.

A finished tree holds a ".tree-complete" marker (skipped by the walk, its name begins with a full
stop) with the generator version and parameters; a tree whose marker matches is reused as it is.
"""

import argparse
import json
import os
import random
import re
import shutil
import sys

GENERATOR_VERSION = 4

# Fractions of the twelve declaration shapes (Con::addCommand counts twice: function and method form).
SYNTHETIC_MIX = [
    ("function", 0.10),
    ("command_function", 0.04),
    ("conobject", 0.06),
    ("netobject", 0.04),
    ("datablock", 0.05),
    ("clientevent", 0.02),
    ("netevent", 0.02),
    ("serverevent", 0.02),
    ("field", 0.35),
    ("method", 0.16),
    ("command_method", 0.04),
    ("variable", 0.10),
]

# The real trees' density: half of the declarations are fields.
REAL_LIKE_MIX = [
    ("function", 0.10),
    ("command_function", 0.03),
    ("conobject", 0.07),
    ("netobject", 0.04),
    ("datablock", 0.04),
    ("clientevent", 0.01),
    ("netevent", 0.01),
    ("serverevent", 0.01),
    ("field", 0.50),
    ("method", 0.12),
    ("command_method", 0.02),
    ("variable", 0.05),
]

CLASS_SHAPES = {"conobject", "netobject", "datablock"}
MEMBER_SHAPES = {"field", "method", "command_method"}
PAGE_SHAPES = {"function", "command_function", "conobject", "netobject", "datablock", "clientevent",
               "netevent", "serverevent", "variable"}

WORDS = ["Spin", "Orbit", "Light", "Shape", "Sound", "Terrain", "Water", "Sky", "Player", "Vehicle",
         "Camera", "Trigger", "Marker", "Path", "Decal", "Particle", "Emitter", "Explosion", "Weapon",
         "Item", "Debris", "Splash", "Lightning", "Precipitation", "Fog", "Interior", "Mission", "Team",
         "Gui", "Control", "Button", "Slider", "Text", "Bitmap", "Canvas", "Profile", "Audio", "Stream"]
VERBS = ["get", "set", "find", "reset", "update", "apply", "clear", "load", "save", "toggle", "count",
         "add", "remove", "start", "stop", "play", "pause", "mount", "unmount", "scale"]
TYPES = ["TypeF32", "TypeS32", "TypeBool", "TypeString", "TypePoint3F", "TypeColorF", "TypeEnum",
         "TypeFilename", "TypeCaseString", "TypeS8", "TypeMatrixPosition"]
RETURNS = ["void", "S32", "F32", "bool", "const char *"]
LOREM = ("lorem ipsum dolor sit amet consectetur adipiscing elit sed do eiusmod tempor incididunt ut "
         "labore et dolore magna aliqua ut enim ad minim veniam quis nostrud exercitation ullamco laboris "
         "nisi ut aliquip ex ea commodo consequat duis aute irure dolor in reprehenderit").split()


def ident(rng, capital=False):
  word = rng.choice(WORDS)
  verb = rng.choice(VERBS)
  return (word + verb.capitalize()) if capital else (verb + word)


def ordinary_pool(rng, size=4000):
  """Lines of ordinary C++ with near misses: nothing here is a declaration by the first-token rule."""
  lines = []
  templates = [
      lambda: "",
      lambda: "{",
      lambda: "}",
      lambda: "   }",
      lambda: "   {",
      lambda: "   return %s;" % rng.choice(["true", "false", "0", "NULL", "m" + ident(rng, True)]),
      lambda: "   %s = %s(%s, %d);" % ("m" + ident(rng, True), ident(rng), ident(rng), rng.randint(0, 99)),
      lambda: "   if (%s && %s > %d)" % ("m" + ident(rng, True), ident(rng), rng.randint(0, 9)),
      lambda: "   for (S32 i = 0; i < %s.size(); i++)" % ("m" + ident(rng, True)),
      lambda: "      %s[i]->%s();" % ("m" + ident(rng, True), ident(rng)),
      lambda: "   F32 %s = mClampF(%s, 0.0f, 1.0f);" % (ident(rng), ident(rng)),
      lambda: "   Con::printf(\"%s: %%d\", %s);" % (ident(rng), ident(rng)),
      lambda: "   Con::errorf(ConsoleLogEntry::General, \"%s failed\");" % ident(rng),
      lambda: "   ConsoleObject::%s();" % ident(rng),
      lambda: "   AssertFatal(%s != NULL, \"%s: no object\");" % (ident(rng), ident(rng, True)),
      lambda: "   auto %s = %s->%s();" % (ident(rng), ident(rng), ident(rng)),
      lambda: "bool %s::%s(%s* %s)" % (ident(rng, True), ident(rng), ident(rng, True), ident(rng)),
      lambda: "void %s::%s()" % (ident(rng, True), ident(rng)),
      lambda: "   Parent::%s();" % ident(rng),
      lambda: "   %s->%s(%s, %s);" % (ident(rng), ident(rng), ident(rng), ident(rng)),
      lambda: "\t%s += %s * dt;" % ("m" + ident(rng, True), ident(rng)),
      lambda: "      break;",
      lambda: "   case %s:" % ident(rng, True),
      lambda: "   default:",
      lambda: "   // %s" % " ".join(rng.sample(LOREM, rng.randint(4, 10))),
      lambda: " * %s" % " ".join(rng.sample(LOREM, rng.randint(4, 10))),
      lambda: "   const char* %s = \"%s\";" % (ident(rng), " ".join(rng.sample(LOREM, rng.randint(3, 8)))),
      lambda: ");",
      lambda: "   mask |= %sMask;" % ident(rng, True),
  ]
  near_misses = [
      lambda: "   addFieldValue(\"%s\", %d);" % (ident(rng), rng.randint(0, 9)),
      lambda: "   addFieldGroup(\"%s\");" % ident(rng, True),
      lambda: "   Con::addCommandAlias(\"%s\", \"%s\");" % (ident(rng), ident(rng)),
      lambda: "   Con::addVariableNotify(\"$pref::%s\", %s);" % (ident(rng, True), ident(rng)),
      lambda: "   // addField(\"%s\", %s, ...) is registered by the parent class." % (
          ident(rng), rng.choice(TYPES)),
      lambda: "// ConsoleFunction %s is declared with the other console commands." % ident(rng),
      lambda: " * ConsoleMethod(%s, %s) takes the object first." % (ident(rng, True), ident(rng)),
      lambda: "/* IMPLEMENT_CONOBJECT(%s) lives in the platform file. */" % ident(rng, True),
      lambda: "#define IMPLEMENT_CO_NETOBJECT_V1_%s(className) \\" % ident(rng, True).upper(),
      lambda: "#include \"%s/%s.h\"" % (rng.choice(WORDS).lower(), ident(rng)),
      lambda: "static void addField%s(const char* name);" % ident(rng, True),
      lambda: "void %s::addField(const char* name, S32 type, S32 offset)" % ident(rng, True),
      lambda: "   ConsoleFunctionHeader(%s);" % ident(rng),
      lambda: "   IMPLEMENT_CONOBJECT_CHILD(%s);" % ident(rng, True),
      lambda: "   ConsoleMethodEx(%s, %s, void, 2, 2, \"\");" % (ident(rng, True), ident(rng)),
  ]
  # One ordinary line in ten is a near miss: a keyword that is not the first token, or a longer name.
  for _ in range(size):
    lines.append(rng.choice(near_misses if rng.random() < 0.1 else templates)())
  # A few lines longer than one 255-character piece, so that long lines are cut.
  for _ in range(size // 200):
    words = " ".join(rng.choice(LOREM) for _ in range(rng.randint(60, 120)))
    lines.append("   static const char* k%s = \"%s\";" % (ident(rng, True), words))
  return lines


class Names:
  """Unique names: a running number keeps every name apart."""

  def __init__(self, rng):
    self.rng = rng
    self.counter = 0

  def next(self, capital):
    self.counter += 1
    return "%s%d" % (ident(self.rng, capital), self.counter)


def shapes_for(rng, mix, count):
  names = [name for name, _ in mix]
  weights = [weight for _, weight in mix]
  shapes = rng.choices(names, weights=weights, k=count)
  # Every shape appears at least once, whatever the mix draws.
  for i, name in enumerate(names):
    if i < count:
      shapes[i] = name
  rng.shuffle(shapes)
  return shapes


def declaration_lines(rng, shapes):
  """One source line per shape; members name classes drawn from the whole tree."""
  names = Names(rng)
  class_of = {}
  lines = [None] * len(shapes)
  classes = []
  for i, shape in enumerate(shapes):
    if shape in CLASS_SHAPES:
      name = names.next(True) + ("Data" if shape == "datablock" else "")
      class_of[i] = name
      classes.append(name)
  if not classes:
    classes.append("UnknownClass")
  for i, shape in enumerate(shapes):
    indent = rng.choice(["", "", "   ", "\t"])
    if shape in MEMBER_SHAPES:
      # One member in a hundred names no class at all and is dropped by member resolution.
      owner = rng.choice(classes) if rng.random() >= 0.01 else "Missing%d" % i
    if shape == "function":
      name = names.next(False)
      lines[i] = "ConsoleFunction(%s, %s, %d, %d, \"%s(%s, count)\")" % (
          name, rng.choice(RETURNS), rng.randint(1, 3), rng.randint(3, 8), name, ident(rng))
    elif shape == "command_function":
      name = names.next(False)
      lines[i] = "%sCon::addCommand(\"%s\", c%s, \"%s(%s)\", %d, %d);" % (
          indent, name, name[0].upper() + name[1:], name, ident(rng), rng.randint(1, 2), rng.randint(2, 5))
    elif shape == "conobject":
      lines[i] = rng.choice(["IMPLEMENT_CONOBJECT(%s);", "IMPLEMENT_CONOBJECT( %s );"]) % class_of[i]
    elif shape == "netobject":
      lines[i] = rng.choice(["IMPLEMENT_CO_NETOBJECT_V1(%s);",
                             "IMPLEMENT_CO_NETOBJECT_V1( %s );"]) % class_of[i]
    elif shape == "datablock":
      lines[i] = "%sIMPLEMENT_CO_DATABLOCK_V1(%s);" % (indent, class_of[i])
    elif shape in ("clientevent", "netevent", "serverevent"):
      keyword = {"clientevent": "IMPLEMENT_CO_CLIENTEVENT_V1", "netevent": "IMPLEMENT_CO_NETEVENT_V1",
                 "serverevent": "IMPLEMENT_CO_SERVEREVENT_V1"}[shape]
      lines[i] = "%s%s(%sEvent);" % (indent, keyword, names.next(True))
    elif shape == "field":
      name = names.next(False)
      line = "   addField(\"%s\", %s, Offset(m%s, %s)" % (name, rng.choice(TYPES), name, owner)
      optional = rng.random()
      if optional < 0.15:
        line += ", %d" % rng.randint(2, 8)
      elif optional < 0.25:
        line += ", 1, &%sTable" % name
      lines[i] = line + ");"
    elif shape == "method":
      name = names.next(False)
      lines[i] = rng.choice(["ConsoleMethod(%s, %s, %s, %d, %d, \"obj.%s(%s)\")",
                             "ConsoleMethod( %s, %s, %s, %d, %d, \"obj.%s(%s)\" )"]) % (
          owner, name, rng.choice(RETURNS), rng.randint(2, 3), rng.randint(3, 6), name, ident(rng))
    elif shape == "command_method":
      name = names.next(False)
      lines[i] = "%sCon::addCommand(\"%s\", \"%s\", c%s%s, \"obj.%s()\", %d, %d);" % (
          indent, owner, name, owner, name, name, rng.randint(2, 3), rng.randint(3, 4))
    elif shape == "variable":
      name = names.next(True)
      lines[i] = "%sCon::addVariable(\"$pref::%s::%s\", %s, &g%s);" % (
          indent, rng.choice(WORDS), name, rng.choice(TYPES), name)
  return lines


def directory_names(count, fanout, rng):
  """Relative directory paths for `count` leaf directories, `fanout` children per level."""
  depth = 1
  while fanout ** depth < count:
    depth += 1
  paths = []
  for index in range(count):
    parts = []
    rest = index
    for _ in range(depth):
      parts.append(rest % fanout)
      rest //= fanout
    parts.reverse()
    paths.append(os.path.join(*["%s%d" % (WORDS[(p * 7 + level) % len(WORDS)].lower(), p)
                                for level, p in enumerate(parts)]))
  return paths


# Files the walk never reads: rejected names, and names or directories beginning with a full stop.
UNCHOSEN_NAMES = ["notes.txt", "build.hpp", "inline.inl", "README.md", "platform_d3dgl.cc", ".hidden.cpp",
                  "SHOUT.CPP", "helper.cxx"]


class TreeWriter:
  def __init__(self, root, rng):
    self.root = root
    self.rng = rng
    self.chosen_files = 0
    self.chosen_bytes = 0
    self.lines = 0

  def write_file(self, relative, lines, crlf):
    ending = "\r\n" if crlf else "\n"
    text = ending.join(lines) + ending
    data = text.encode("utf-8")
    path = os.path.join(self.root, relative)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as out:
      out.write(data)
    self.chosen_files += 1
    self.chosen_bytes += len(data)
    self.lines += len(lines)

  def write_unchosen(self, directory, pool):
    name = self.rng.choice(UNCHOSEN_NAMES)
    path = os.path.join(self.root, directory, name)
    with open(path, "w") as out:
      out.write("\n".join(self.rng.choices(pool, k=40)) + "\n")
      out.write("IMPLEMENT_CONOBJECT(NeverRead%d);\n" % self.rng.randint(0, 10 ** 9))


def file_name(rng, index):
  stem = ident(rng)
  ending = rng.choices([".cc", ".cpp", ".h", ".c", "cpp"], weights=[40, 30, 25, 4, 1])[0]
  return "%s_%d%s" % (stem, index, ending)


def fill_file(rng, pool, declarations, line_count):
  lines = rng.choices(pool, k=max(line_count, len(declarations) + 1))
  lines[0] = "// Generated engine source for the benchmark."
  positions = rng.sample(range(1, len(lines)), k=len(declarations))
  for position, line in zip(positions, declarations):
    lines[position] = line
  return lines


# The documented forms per 1,400 files, and the other forms of the engine trees that NewerForms reads,
# as many as one engine tree holds.
DOCUMENTED_PER_1400_FILES = {"function": 379, "method": 1255, "static": 1}
FUNCTION_GROUPS = 36
SCHEMA_CLASS_FORMS = ["IMPLEMENT_CONOBJECT_SCHEMA(%s, %sSchema);", "IMPLEMENT_CONOBJECT_CHILDREN(%s);",
                      "IMPLEMENT_CONOBJECT_CHILDREN_SCHEMA(%s, %sSchema);"] * 3
SCHEMA_CLASS_FIELDS = 103
CONSTANTS = 34
SHAPE_CONSTRUCTOR_METHODS = 72
# The first words of the lines that declare a record (or a function group), for the tree's count.
DECLARING = ("ConsoleFunctionWithDocs(", "ConsoleMethodWithDocs(", "ConsoleStaticMethodWithDocs(",
             "ConsoleFunctionGroupBegin(", "ConsoleFunction(", "IMPLEMENT_CONOBJECT", "addField(",
             "addProtectedField(", "Con::addConstant(", "DefineTSShapeConstructorMethod(")
DOCUMENTED_RETURNS = ["ConsoleVoid", "ConsoleString", "ConsoleInt", "ConsoleFloat", "ConsoleBool"]
DOCUMENTED_ARGUMENTS = ["()", "(Scene scene)", "(float x, float y)", "( funcName, [args ... ]?)",
                        "(bool enabled = true)", "(string name, [int index])"]


def lorem(rng, low, high):
  return " ".join(rng.sample(LOREM, rng.randint(low, high)))


def comment_block(rng, name):
  """The comment block above a documented form, in the styles such trees use."""
  summary = "%s %s." % (name, lorem(rng, 4, 9))
  rest = [lorem(rng, 5, 12) for _ in range(rng.randint(0, 3))]
  rest += ["@param %s %s" % (ident(rng), lorem(rng, 3, 6)) for _ in range(rng.randint(0, 2))]
  if rng.random() < 0.5:
    rest.append("@return %s" % lorem(rng, 3, 6))
  style = rng.random()
  if style < 0.15 or not rest:
    lines = ["/*! %s */" % summary]
  elif style < 0.6:
    lines = ["/*! " + summary] + ["    " + line for line in rest] + ["*/"]
  else:
    lines = ["/**", " * " + summary] + [" * " + line for line in rest] + [" */"]
  return lines + ([""] if rng.random() < 0.1 else [])


def documented_block(rng, keyword, owner, name):
  """A documented function or method with its comment block and body."""
  head = "%s(%s%s, %s, %d, %d," % (keyword, owner + ", " if owner else "", name,
                                   rng.choice(DOCUMENTED_RETURNS), rng.randint(1, 3), rng.randint(3, 6))
  arguments = rng.choice(DOCUMENTED_ARGUMENTS)
  lines = [head, "   %s)" % arguments] if rng.random() < 0.2 else [head + " " + arguments + ")"]
  return comment_block(rng, name) + lines + ["{", "   %s->%s();" % (ident(rng), ident(rng)), "}"]


def documented_blocks(rng, file_count, classes):
  """The blocks of the documented forms and the others that NewerForms reads, each a list of lines
  that stands whole in one file, with the first line of each declaration they hold."""
  names = Names(rng)
  names.counter = 10 ** 6  # apart from the real-like part's names
  blocks = []
  keyword_lines = []

  def add(lines):
    blocks.append(lines)
    keyword_lines.extend(line for line in lines if line.lstrip().startswith(DECLARING))

  schema_classes = ["%sObject%d" % (WORDS[(i * 5) % len(WORDS)], i) for i in range(len(SCHEMA_CLASS_FORMS))]
  fields = [SCHEMA_CLASS_FIELDS // len(schema_classes)] * len(schema_classes)
  fields[0] += SCHEMA_CLASS_FIELDS - sum(fields)
  for form, name, count in zip(SCHEMA_CLASS_FORMS, schema_classes, fields):
    body = []
    for i in range(count):
      field = names.next(False)
      if i % 2 == 0:
        body.append("   addField(\"%s\", %s, Offset(m%s, %s), \"%s\");" % (
            field, rng.choice(TYPES), field, name, lorem(rng, 3, 6)))
      else:
        body.append("   addProtectedField(\"%s\", %s, %s, &set%s, &defaultProtectedGetFn, \"%s\");" % (
            field, rng.choice(TYPES), rng.choice(["NULL", "0"]), field, lorem(rng, 3, 6)))
    add([form % ((name,) * form.count("%s")), "", "void %s::initPersistFields()" % name, "{"] + body +
        ["   Parent::initPersistFields();", "}"])

  # Four methods in ten belong to those classes, most of them to the first two (the scene object and
  # the GUI control of the engine tree); the others to classes anywhere in the tree.
  schema_owners = schema_classes[:2] * 3 + schema_classes

  def method_owner():
    return rng.choice(schema_owners if rng.random() < 0.4 or not classes else classes)

  counts = {kind: round(per * file_count / 1400) or 1 for kind, per in DOCUMENTED_PER_1400_FILES.items()}
  functions = [documented_block(rng, "ConsoleFunctionWithDocs", "", names.next(False))
               for _ in range(counts["function"])]
  # Function groups take some of the functions, a classic ConsoleFunction now and then among them.
  at = 0
  for group in range(FUNCTION_GROUPS):
    name = "%sFunctions%d" % (rng.choice(WORDS), group)
    taken = functions[at:at + rng.randint(2, 6)]
    at += len(taken)
    members = [line for function in taken for line in function]
    if rng.random() < 0.3:
      classic = names.next(False)
      members.append("ConsoleFunction(%s, void, 1, 3, \"(string %s, int count) %s\")" % (
          classic, ident(rng), lorem(rng, 3, 6)))
    begin = "ConsoleFunctionGroupBegin( %s, \"%s.\");" % (name, lorem(rng, 4, 10))
    add([begin, ""] + members + ["ConsoleFunctionGroupEnd( %s );" % name])
  for function in functions[at:]:
    add(function)
  for _ in range(counts["method"]):
    add(documented_block(rng, "ConsoleMethodWithDocs", method_owner(), names.next(False)))
  for _ in range(counts["static"]):
    add(documented_block(rng, "ConsoleStaticMethodWithDocs", rng.choice(schema_classes), names.next(False)))

  constants = []
  for i in range(CONSTANTS):
    name = names.next(True)
    line = "   Con::addConstant(\"$TypeMasks::%s\", TypeS32, &g%sMask" % (name, name)
    constants.append(line + (", \"%s.\");" % lorem(rng, 3, 8) if i % 3 else ");"))
  for start in range(0, CONSTANTS, 9):
    add(["void init%sConstants()" % names.next(True), "{"] + constants[start:start + 9] + ["}"])

  add(["IMPLEMENT_CONOBJECT(TSShapeConstructor);"])
  for _ in range(SHAPE_CONSTRUCTOR_METHODS):
    name = names.next(False)
    if rng.random() < 0.5:
      head = "DefineTSShapeConstructorMethod( %s, S32, (), (), (), 0," % name
    else:
      head = ("DefineTSShapeConstructorMethod( %s, bool, ( const char* name, S32 index ), ( 0 ), "
              "( name, index ), false," % name)
    add([head, "   \"%s.\\n\"" % lorem(rng, 4, 9), "   \"@return %s\\n\" )" % lorem(rng, 3, 6), "{",
         "   return %s;" % rng.choice(["0", "false", "mShape->nodes.size()"]), "}"])
  rng.shuffle(blocks)
  return blocks, keyword_lines


def insert_blocks(rng, lines, blocks):
  """`lines` with each of `blocks` inserted whole between two of them (never before the first)."""
  positions = sorted(rng.choices(range(1, len(lines) + 1), k=len(blocks)))
  out = []
  taken = 0
  for position, block in zip(positions, blocks):
    out.extend(lines[taken:position])
    out.extend(block)
    taken = position
  out.extend(lines[taken:])
  return out


CLASS_LINE = re.compile(r"IMPLEMENT_(?:CONOBJECT|CO_NETOBJECT_V1)\( ?(\w+) ?\);")


def generate_spread(root, rng, shapes_count, mix, file_count, lines_per_file, target_bytes, documented=None):
  """A tree of `file_count` files (or one per 50 declarations); with `documented`, a generator of
  its own, the documented forms' blocks go into its files too, which leaves `rng`'s draws, and so
  every other line of the tree, as they are without them."""
  pool = ordinary_pool(rng)
  declarations = declaration_lines(rng, shapes_for(rng, mix, shapes_count))
  if file_count is None:
    file_count = max(1, (shapes_count + 49) // 50)
  writer = TreeWriter(root, rng)
  # File lengths: about 500 lines each for the synthetic trees; for the real-like tree, uneven
  # lengths scaled to the target size.
  if target_bytes is None:
    lengths = [lines_per_file] * file_count
  else:
    average_line = sum(len(line) + 1 for line in pool) / len(pool)
    weights = [rng.lognormvariate(0.0, 0.9) for _ in range(file_count)]
    total_lines = target_bytes / average_line
    scale = total_lines / sum(weights)
    lengths = [max(20, int(w * scale)) for w in weights]
  total_lines = sum(lengths)
  # Declarations go to the files in proportion to their lengths.
  cuts = []
  running = 0
  for length in lengths:
    running += length
    cuts.append(round(running * len(declarations) / total_lines))
  directories = directory_names(max(1, (file_count + 19) // 20), 10, rng)
  placed = [[] for _ in range(file_count)]
  extra_declarations = []
  if documented is not None:
    classes = [match.group(1) for match in map(CLASS_LINE.match, declarations) if match]
    blocks, extra_declarations = documented_blocks(documented, file_count, classes)
    for block, index in zip(blocks, documented.choices(range(file_count), weights=lengths, k=len(blocks))):
      placed[index].append(block)
  start = 0
  for index in range(file_count):
    directory = directories[index * len(directories) // file_count]
    mine = declarations[start:cuts[index]]
    start = cuts[index]
    lines = fill_file(rng, pool, mine, lengths[index])
    if placed[index]:
      lines = insert_blocks(documented, lines, placed[index])
    writer.write_file(os.path.join(directory, file_name(rng, index)), lines, rng.random() < 0.1)
    if index % 20 == 0:
      writer.write_unchosen(directory, pool)
  # A directory the walk must leave out, with files that would otherwise be chosen.
  hidden = os.path.join(root, ".cache")
  os.makedirs(hidden, exist_ok=True)
  with open(os.path.join(hidden, "skipped.cpp"), "w") as out:
    out.write("IMPLEMENT_CONOBJECT(HiddenObject);\n")
  return writer, declarations + extra_declarations


def tiny_lines(rng):
  pool = ordinary_pool(random.Random(7), size=400)
  declarations = declaration_lines(random.Random(11), [name for name, _ in SYNTHETIC_MIX] * 2)
  return fill_file(random.Random(13), pool, declarations, 240), declarations


def generate_tiny(root, rng):
  writer = TreeWriter(root, rng)
  lines, declarations = tiny_lines(rng)
  writer.write_file(os.path.join("engine", "tiny.cpp"), lines, False)
  return writer, declarations


def generate_bigfile(root, rng, size):
  """The tiny tree's file followed by ordinary lines (and some long ones) up to `size` bytes."""
  writer = TreeWriter(root, rng)
  lines, declarations = tiny_lines(rng)
  pool = ordinary_pool(rng)
  path = os.path.join(root, "engine", "tiny.cpp")
  os.makedirs(os.path.dirname(path), exist_ok=True)
  written = 0
  count = 0
  with open(path, "wb") as out:
    head = ("\n".join(lines) + "\n").encode("utf-8")
    out.write(head)
    written += len(head)
    count += len(lines)
    while written < size:
      chunk = ("\n".join(rng.choices(pool, k=20000)) + "\n").encode("utf-8")
      chunk = chunk[:size - written]
      out.write(chunk)
      written += len(chunk)
      count += chunk.count(b"\n")
  writer.chosen_files = 1
  writer.chosen_bytes = written
  writer.lines = count
  return writer, declarations


def main():
  parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
  parser.add_argument("shape", choices=["decls", "real-like", "real-like-x10", "real-like-docs", "tiny", "bigfile"])
  parser.add_argument("directory", help="the tree's root, created (or reused when complete)")
  parser.add_argument("--count", type=int, default=10000, help="declarations, for the decls shape")
  parser.add_argument("--seed", type=int, default=1)
  args = parser.parse_args()

  parameters = {"version": GENERATOR_VERSION, "shape": args.shape, "seed": args.seed}
  if args.shape == "decls":
    parameters["count"] = args.count
  marker = os.path.join(args.directory, ".tree-complete")
  if os.path.exists(marker):
    with open(marker) as stream:
      try:
        recorded = json.load(stream)
      except ValueError:
        recorded = {}
    if recorded.get("parameters") == parameters:
      print("reusing %s" % args.directory)
      return 0
  if os.path.exists(args.directory):
    shutil.rmtree(args.directory)
  building = args.directory + ".partial"
  if os.path.exists(building):
    shutil.rmtree(building)
  os.makedirs(building)
  rng = random.Random(args.seed)
  if args.shape == "decls":
    writer, declarations = generate_spread(building, rng, args.count, SYNTHETIC_MIX, None, 500, None)
  elif args.shape == "real-like":
    writer, declarations = generate_spread(building, rng, 4500, REAL_LIKE_MIX, 3600, None, 40 * 1000 * 1000)
  elif args.shape == "real-like-docs":
    writer, declarations = generate_spread(building, rng, 4500, REAL_LIKE_MIX, 3600, None, 40 * 1000 * 1000,
                                           random.Random("documented-%d" % args.seed))
  elif args.shape == "real-like-x10":
    # Ten real-like trees side by side, each from a seed of its own, so that their entries (and so
    # their pages) are not one tree's ten times over.
    writer, declarations = TreeWriter(building, rng), []
    for copy in range(10):
      part, found = generate_spread(os.path.join(building, "copy%d" % copy), random.Random(args.seed * 100 + copy),
                                    4500, REAL_LIKE_MIX, 3600, None, 40 * 1000 * 1000)
      writer.chosen_files += part.chosen_files
      writer.chosen_bytes += part.chosen_bytes
      writer.lines += part.lines
      declarations += found
  elif args.shape == "tiny":
    writer, declarations = generate_tiny(building, rng)
  else:
    writer, declarations = generate_bigfile(building, rng, 50 * 1000 * 1000)
  summary = {
      "parameters": parameters,
      "chosen_files": writer.chosen_files,
      "chosen_bytes": writer.chosen_bytes,
      "lines": writer.lines,
      "declarations": len(declarations),
  }
  with open(os.path.join(building, ".tree-complete"), "w") as stream:
    json.dump(summary, stream)
  os.rename(building, args.directory)
  print("generated %s: %d files, %d bytes, %d lines, %d declarations" % (
      args.directory, writer.chosen_files, writer.chosen_bytes, writer.lines, len(declarations)))
  return 0


if __name__ == "__main__":
  sys.exit(main())
