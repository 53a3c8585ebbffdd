# The source trees the site checks run on, and the reference sites written from them.
"""Source trees for the site checks and the sites tomewright writes from them.

Trees: the bundled example, a hostile tree written here (mark-up, invalid UTF-8, duplicates,
names equal but for case, long names, members of undeclared classes), and trees of the benchmark's
generator (bench/generate_tree.py), large enough that the kind listings are cut into pages.
"""

import json
import os
import re
import shutil
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
REPO = os.path.dirname(os.path.dirname(HERE))

SKIP = 77

# The npm packages of the checks: where the set-up test site.tools installed them (TOMEWRIGHT_SITE_TOOLS,
# the build directory's site-tools/node_modules), else those of an `npm ci` in this folder.
NODE_MODULES = os.environ.get("TOMEWRIGHT_SITE_TOOLS") or os.path.join(HERE, "node_modules")
MISSING_PACKAGE = ("is not installed in %s: the test site.tools installs it (ctest, `make test`), "
                   "or run `npm ci` in tests/site" % NODE_MODULES)


def skip_or_fail(message):
  """A missing tool: under CI a failure, elsewhere a skip that says why."""
  if os.environ.get("CI"):
    print("FAILED: " + message, flush=True)
    sys.exit(1)
  print("SKIPPED: " + message, flush=True)
  sys.exit(SKIP)


HOSTILE_SOURCE = (
    b"ConsoleFunction(dup, void, 1, 1, \"first of two\")\n"
    b"ConsoleFunction(dup, void, 1, 1, \"second of two\")\n"
    b"ConsoleFunction(Dup, void, 1, 1, \"case\")\n"
    b"ConsoleFunction(a<b>&c, bool, 2, 3, \"a<b>&c(x < y && z)\")\n"
    b"ConsoleFunction(caf\xe9, void, 1, 1, \"latin-1 \xe9\")\n"
    b"ConsoleFunction(caf\xc3\xa9, void, 1, 1, \"utf-8 \xc3\xa9 \xe2\x82\xac\")\n"
    b"ConsoleFunction(9lives, void, 1, 1, \"digit\")\n"
    b"ConsoleFunction(" + b"long" * 60 + b", void, 1, 1, \"long\")\n"
    b"IMPLEMENT_CONOBJECT(Thing);\n"
    b"IMPLEMENT_CONOBJECT(thing);\n"
    b"IMPLEMENT_CO_NETOBJECT_V1(" + b"Long" * 60 + b"A);\n"
    b"IMPLEMENT_CO_NETOBJECT_V1(" + b"Long" * 60 + b"B);\n"
    b"IMPLEMENT_CO_DATABLOCK_V1(../../etc);\n"
    b"IMPLEMENT_CO_DATABLOCK_V1( Spaced Data );\n"
    b"IMPLEMENT_CO_CLIENTEVENT_V1(Ping\"Event);\n"
    b"addField(\"lost\", TypeS32, Offset(mLost, Nobody));\n"
    b"ConsoleMethod(Nobody, wander, void, 2, 2, \"n.wander()\")\n"
    b"ConsoleMethod(Nobody, wander, void, 2, 2, \"n.wander() again\")\n"
    b"ConsoleMethod(Thing, poke, void, 2, 2, \"t.poke(<x>)\")\n"
    b"addField(\"size\", TypeS32, Offset(mSize, Thing));\n"
    b"ConsoleMethod(../../etc, fire, void, 2, 2, \"datablock method\")\n"
    b"Con::addVariable(\"$a/b::c\", TypeS32, &gValue);\n"
    b"Con::addVariable(\"$pref::Net::port\", TypeS32, &gPort);\n")


# A tree in the engine's newer binding forms: docs over several lines with their tags, a class description,
# a method and a callback of a class, a static class with a static method, and a global callback.
NEWER_SOURCE = (
    b"IMPLEMENT_CONOBJECT(Widget);\n"
    b"ConsoleDocClass( Widget,\n"
    b"   \"@brief A thing that spins.\\n\\n\"\n"
    b"   \"Widgets turn when asked.\\n\"\n"
    b"   \"@ingroup Gadgets\\n\" );\n"
    b"\n"
    b"DefineEngineMethod( Widget, spin, void, ( S32 turns, F32 speed ), ( 1.0f ),\n"
    b"   \"@brief Turns the widget.\\n\\n\"\n"
    b"   \"@param turns how many times\\n\"\n"
    b"   \"@param speed how fast\\n\"\n"
    b"   \"@see onSpun\\n\" )\n"
    b"{\n"
    b"}\n"
    b"\n"
    b"IMPLEMENT_CALLBACK( Widget, onSpun, void, ( S32 turns ), ( turns ),\n"
    b"   \"Called after a spin.\\n\"\n"
    b"   \"@ingroup Gadgets\" );\n"
    b"\n"
    b"DefineEngineFunction( getCount, S32, ( S32 index ), ( 0 ),\n"
    b"   \"@brief Counts widgets.\\n\\n\"\n"
    b"   \"@param index where to start\\n\"\n"
    b"   \"@return the count\\n\"\n"
    b"   \"@see getCount, Widget::spin\\n\"\n"
    b"   \"@tsexample\\n\"\n"
    b"   \"%n = getCount( 1 < 2 );\\n\"\n"
    b"   \"@endtsexample\\n\"\n"
    b"   \"@ingroup Gadgets\\n\"\n"
    b"   \"@internal\" )\n"
    b"{\n"
    b"   return 0;\n"
    b"}\n"
    b"\n"
    b"IMPLEMENT_STATIC_CLASS( MathUtils, , \"@brief Numbers.\" );\n"
    b"DefineEngineStaticMethod( MathUtils, clamp, F32, ( F32 value, F32 low, F32 high ), ( 0.0f, 1.0f ),\n"
    b"   \"@brief Clamps a value.\" )\n"
    b"{\n"
    b"   return value;\n"
    b"}\n"
    b"\n"
    b"IMPLEMENT_GLOBAL_CALLBACK( onStart, void, (), (),\n"
    b"   \"@brief Called when the game starts.\" );\n")


# Docs as engine trees write them: commands mid-line, inline commands, HTML lists, unbalanced and attribute-bearing
# mark-up, a script tag, examples that end mid-line; and the long names of a GUI class, for the layout checks.
PANEL_SOURCE = (
    b"IMPLEMENT_CONOBJECT(GuiPanel);\n"
    b"ConsoleDocClass( GuiPanel,\n"
    b"   \"()@brief Lays out its children.\\n\\n\"\n"
    b"   \"Modes:\\n<ol> <li>stacked <li><b>tiled</li>\\n</ol>\"\n"
    b"   \"<p>Unclosed <i>italics, a stray </b> and <script>alert(1)</script>, <a href=\\\"x\\\">not a link</a>.\\n\"\n"
    b"   \"Mail user@host or @George; \\\\n stays text.\\n\"\n"
    b"   \"@par Layout notes\\nSee <tt>layout()</tt> @sa getCount\\n\" );\n"
    b"\n"
    b"void GuiPanel::initPersistFields()\n"
    b"{\n"
    b"   addField( \"mouse_over_selected_child_bitmap\", TypeString, Offset( mMouseOverBitmap, GuiPanel ),\n"
    b"      \"The @c bitmap shown over the selected child.\" );\n"
    b"   addField( \"firstResponderAfterMouseDownEvent\", TypeBool, Offset( mFirstResponder, GuiPanel ),\n"
    b"      \"Whether it <b>takes</b> the focus.\" );\n"
    b"}\n"
    b"\n"
    b"DefineEngineMethod( GuiPanel, addChildSelection, void, ( S32 index ), ( 0 ),\n"
    b"   \"Adds a child to the selection.@param index which child @returns nothing \"\n"
    b"   \"@tsexample %p.addChildSelection( 1 < 2 ); @endtsexample After the example.\\n\"\n"
    b"   \"@code\\nx = <b>1</b>;\\n@endcode\\n@note Kept.\" )\n"
    b"{\n"
    b"}\n"
    b"\n"
    b"DefineEngineMethod( GuiPanel, getSelectedObjectCountOfTheFocusedWindow, S32, (), (),\n"
    b"   \"Counts the selected children of the window that has the keyboard focus.\" )\n"
    b"{\n"
    b"   return 0;\n"
    b"}\n"
    b"\n"
    b"DefineEngineFunction( getFirstResponderOfTheCanvasUnderTheMouse, const char*, ( const char* canvasName ), (),\n"
    b"   \"The control of @p canvasName that takes the keys.\" )\n"
    b"{\n"
    b"   return \"\";\n"
    b"}\n"
    b"\n"
    b"DefineEngineFunction( set_gui_profile_font_cache_directory, void, ( const char* directory ), (),\n"
    b"   \"Where font caches go.\" )\n"
    b"{\n"
    b"}\n")

# A site title longer than any title length rule would like: it is never cut.
NEWER_SITE_TITLE = "Halcyne Engine 4.2 console reference for script authors and tool makers"


# A tree of the other engine's documented forms: comment blocks above the declarations, a function group, a
# class registered with children and a schema and its fields, a static method, a constant, a classic function
# whose usage literal is its doc.
DOCUMENTED_SOURCE = (
    b"IMPLEMENT_CONOBJECT_CHILDREN_SCHEMA( Scene, SceneSchema );\n"
    b"\n"
    b"void Scene::initPersistFields()\n"
    b"{\n"
    b"   addField( \"gravity\", TypeF32, NULL, \"The pull of the scene.\" );\n"
    b"}\n"
    b"\n"
    b"ConsoleFunctionGroupBegin( SceneFunctions, \"Functions that work on scenes.\" );\n"
    b"\n"
    b"/*! Gives the active scene.\n"
    b"    @return the scene\n"
    b"*/\n"
    b"ConsoleFunctionWithDocs( getActiveScene, ConsoleString, 1, 1, () )\n"
    b"{\n"
    b"   return \"\";\n"
    b"}\n"
    b"\n"
    b"ConsoleFunction( addMenu, void, 4, 4, \"(string name, int idNum) Adds a popup menu.\" )\n"
    b"{\n"
    b"}\n"
    b"\n"
    b"ConsoleFunctionGroupEnd( SceneFunctions );\n"
    b"\n"
    b"/*!\n"
    b" * Adds an object to the scene.\n"
    b" * @param object the object <to add>\n"
    b" */\n"
    b"ConsoleMethodWithDocs( Scene, add, ConsoleVoid, 3, 3, (SimObject object) )\n"
    b"{\n"
    b"}\n"
    b"\n"
    b"/** Counts the scenes. */\n"
    b"ConsoleStaticMethodWithDocs( Scene, count, ConsoleInt, 2, 2, () )\n"
    b"{\n"
    b"   return 0;\n"
    b"}\n"
    b"\n"
    b"void registerScene()\n"
    b"{\n"
    b"   Con::addConstant( \"$Scene::Layers\", TypeS32, &gLayers, \"How many layers a scene has.\" );\n"
    b"}\n")


def write_documented_tree(root):
  os.makedirs(os.path.join(root, "2d"), exist_ok=True)
  with open(os.path.join(root, "2d", "scene.cc"), "wb") as stream:
    stream.write(DOCUMENTED_SOURCE)
  return root


# A tree of class heads and an enumeration, read with the newer forms: a chain of three registered classes under
# one that is not registered, a field and a member hidden by a nearer class, a cycle of two, and an enumeration
# that a field and a parameter take.
CLASSES_HEADER = (
    b"class SimObject : public ConsoleObject {\n"
    b"   typedef ConsoleObject Parent;\n"
    b"};\n"
    b"class Widget : public SimObject {\n"
    b"};\n"
    b"class Gizmo final\n"
    b"   : public virtual Widget, public Spinner\n"
    b"{\n"
    b"   typedef Widget Parent;\n"
    b"};\n"
    b"class Ping : public Pong {};\n"
    b"class Pong : public Ping {};\n")

CLASSES_SOURCE = (
    b"IMPLEMENT_CONOBJECT(SimObject);\n"
    b"IMPLEMENT_CONOBJECT(Widget);\n"
    b"IMPLEMENT_CONOBJECT(Gizmo);\n"
    b"IMPLEMENT_CONOBJECT(Ping);\n"
    b"IMPLEMENT_CONOBJECT(Pong);\n"
    b"ImplementEnumType( GizmoMode,\n"
    b"   \"@brief How a gizmo turns.\\n\\n\"\n"
    b"   \"It turns or it does not.\" )\n"
    b"   { Gizmo::Still, \"Still\", \"Does not turn.\" },\n"
    b"   { Gizmo::Spin, \"Spin\" },\n"
    b"EndImplementEnumType;\n"
    b"void SimObject::initPersistFields()\n"
    b"{\n"
    b"   addField(\"name\", TypeString, Offset(mName, SimObject), \"The name.\");\n"
    b"   addField(\"id\", TypeS32, Offset(mId, SimObject), \"The id.\");\n"
    b"}\n"
    b"void Widget::initPersistFields()\n"
    b"{\n"
    b"   addField(\"name\", TypeString, Offset(mName, Widget), \"The widget's name.\");\n"
    b"   addField(\"speed\", TypeF32, Offset(mSpeed, Widget), \"How fast.\");\n"
    b"}\n"
    b"void Gizmo::initPersistFields()\n"
    b"{\n"
    b"   addField(\"mode\", TYPEID< GizmoMode >(), Offset(mMode, Gizmo), \"The mode.\");\n"
    b"}\n"
    b"DefineEngineMethod( Widget, spin, void, ( S32 turns ), ( 1 ), \"Turns the widget.\" )\n"
    b"{\n"
    b"}\n"
    b"DefineEngineMethod( Gizmo, setMode, void, ( GizmoMode mode ), (), \"Sets the mode.\" )\n"
    b"{\n"
    b"}\n"
    b"IMPLEMENT_CALLBACK( SimObject, onAdd, void, (), (), \"Called when added.\" );\n"
    b"addField(\"lostMode\", GizmoMode, Offset(mLost, Nowhere), \"Of no class.\");\n")


def write_classes_tree(root):
  os.makedirs(os.path.join(root, "gadgets"), exist_ok=True)
  with open(os.path.join(root, "gadgets", "gizmo.h"), "wb") as stream:
    stream.write(CLASSES_HEADER)
  with open(os.path.join(root, "gadgets", "gizmo.cpp"), "wb") as stream:
    stream.write(CLASSES_SOURCE)
  return root


def write_newer_tree(root):
  os.makedirs(os.path.join(root, "gadgets"), exist_ok=True)
  with open(os.path.join(root, "gadgets", "widget.cpp"), "wb") as stream:
    stream.write(NEWER_SOURCE)
  with open(os.path.join(root, "gadgets", "panel.cpp"), "wb") as stream:
    stream.write(PANEL_SOURCE)
  return root


def write_hostile_tree(root):
  os.makedirs(os.path.join(root, "odd dir"), exist_ok=True)
  with open(os.path.join(root, "odd dir", "hostile #1.cpp"), "wb") as stream:
    stream.write(HOSTILE_SOURCE)
  return root


def generated_tree(work, count):
  target = os.path.join(work, "tree-%d" % count)
  subprocess.run([sys.executable, os.path.join(REPO, "bench", "generate_tree.py"), "decls", target, "--count",
                  str(count)], check=True, stdout=subprocess.DEVNULL)
  return target


def write_site(tool, tree, out, source_link=True, newer_forms=False, site_title=None, extra=""):
  """Runs tomewright on `tree` with only the reference site on (and the newer forms read when asked, the site
  title when given, and the configuration lines `extra`); returns the site's directory."""
  # What an earlier run left would be checked with the new site.
  shutil.rmtree(os.path.join(out, "doc"), ignore_errors=True)
  os.makedirs(out, exist_ok=True)
  config = os.path.join(out, "tomewright.cfg")
  with open(config, "w") as stream:
    stream.write("SOURCEDIR=%s\nDOCDIR=%s\nOutputHTML=0\nOutputSite=1\n" % (tree, os.path.join(out, "doc")))
    if source_link:
      stream.write("SourceLink=https://example.org/engine/blob/main/{file}#L{line}\n")
    if newer_forms:
      stream.write("NewerForms=1\n")
    if site_title:
      stream.write("SiteTitle=%s\n" % site_title)
    stream.write(extra)
  subprocess.run([tool, "x", "-cfg", config], check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                 cwd=out)
  return os.path.join(out, "doc", "site")


# Two versions of one tree, written by hand for the comparison's checks.
CHANGES_TREES = os.path.join(REPO, "tests", "export", "changes")


def write_changes_site(tool, work):
  """The site of the newer version of the comparison's tree, compared with the older one's catalogue."""
  out = os.path.join(work, "changes")
  old_doc = os.path.join(out, "old-doc")
  shutil.rmtree(old_doc, ignore_errors=True)
  os.makedirs(out, exist_ok=True)
  config = os.path.join(out, "old.cfg")
  with open(config, "w") as stream:
    stream.write("SOURCEDIR=%s\nDOCDIR=%s\nOutputHTML=0\nOutputJSON=1\nNewerForms=1\n" % (
        os.path.join(CHANGES_TREES, "old"), old_doc))
  subprocess.run([tool, "x", "-cfg", config], check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                 cwd=out)
  return write_site(tool, os.path.join(CHANGES_TREES, "new"), out, newer_forms=True,
                    extra="CompareWith=%s\n" % os.path.join(old_doc, "catalogue.json"))


def sites(tool, work, generated_count=20000):
  """The example's, the hostile tree's, the newer forms tree's, the documented forms tree's, the class tree's, the
  compared tree's and a generated tree's sites, by name."""
  result = {}
  result["example"] = write_site(tool, os.path.join(REPO, "examples", "engine"), os.path.join(work, "example"))
  hostile = write_hostile_tree(os.path.join(work, "hostile-src"))
  result["hostile"] = write_site(tool, hostile, os.path.join(work, "hostile"), source_link=False)
  newer = write_newer_tree(os.path.join(work, "newer-src"))
  result["newer"] = write_site(tool, newer, os.path.join(work, "newer"), source_link=False, newer_forms=True,
                               site_title=NEWER_SITE_TITLE)
  documented = write_documented_tree(os.path.join(work, "documented-src"))
  result["documented"] = write_site(tool, documented, os.path.join(work, "documented"), source_link=False,
                                    newer_forms=True)
  classes = write_classes_tree(os.path.join(work, "classes-src"))
  result["classes"] = write_site(tool, classes, os.path.join(work, "classes"), source_link=False, newer_forms=True)
  result["changes"] = write_changes_site(tool, work)
  if generated_count:
    tree = generated_tree(work, generated_count)
    result["generated"] = write_site(tool, tree, os.path.join(work, "generated"))
  return result


def quoted_json(text, opening):
  """The JSON of a script that is one call `opening` + '...' + ");", its string's escapes undone."""
  closing = "');\n"
  if not (text.startswith(opening + "'") and text.endswith(closing)):
    raise ValueError("not one call of %s with a quoted string" % opening)
  quoted = text[len(opening) + 1:-len(closing)]
  if re.search(r"(?<!\\)(?:\\\\)*'", quoted):
    raise ValueError("an unescaped quote in the string of %s" % opening)
  return json.loads(re.sub(r"\\(.)", lambda m: "\n" if m.group(1) == "n" else m.group(1), quoted, flags=re.S))


def read_index(site):
  """The search index of a site as one table: its own records ("e", each once, the copies of members
  under their Class::member left out), the page names ("p") and the source files ("f")."""
  with open(os.path.join(site, "search-index.js"), encoding="utf-8") as stream:
    index = quoted_json(stream.read(), "twSearchIndex(")
  index["e"] = []
  for name in sorted(os.listdir(site)):
    piece = re.fullmatch(r"search-index-([0-9a-f]{2}|other)\.js", name)
    if not piece:
      continue
    with open(os.path.join(site, name), encoding="utf-8") as stream:
      records = quoted_json(stream.read(), 'twSearchPiece("%s",' % piece.group(1))
    # A member's copy under its Class::member ends with 1; an own record has 7 members, or 9 with 0 and its
    # summary.
    index["e"].extend(record for record in records if len(record) == 7 or record[7] == 0)
  return index
