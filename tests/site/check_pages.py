#!/usr/bin/env python3
# Every page of the reference sites valid (html-validate) and every link and anchor resolving.
"""Writes the reference sites of the site checks' trees, validates every page with html-validate
(installed by the set-up test site.tools, or by `npm ci` in this folder) and follows every link and anchor of every page and every
record of the search index; on the newer forms tree, finds the docs, callbacks, groups and signatures.

Usage: check_pages.py TOMEWRIGHT WORK_DIR
"""

import concurrent.futures
import html
import html.parser
import os
import re
import shutil
import subprocess
import sys
import urllib.parse

import site_trees


class Page(html.parser.HTMLParser):
  def __init__(self):
    super().__init__(convert_charrefs=True)
    self.ids = set()
    self.links = []

  def handle_starttag(self, tag, attrs):
    for name, value in attrs:
      if name == "id":
        self.ids.add(value)
      if name in ("href", "src") and value is not None:
        self.links.append(value)


def check_links(site):
  """Problems with links, anchors and index records of one site."""
  pages = {}
  for name in sorted(os.listdir(site)):
    if name.endswith(".html") and os.path.isfile(os.path.join(site, name)):
      page = Page()
      with open(os.path.join(site, name), encoding="utf-8") as stream:
        page.feed(stream.read())
      pages[name] = page
  files = set(os.listdir(site))
  problems = []
  for name, page in pages.items():
    for link in page.links:
      parts = urllib.parse.urlsplit(link)
      if parts.scheme:
        continue
      target = urllib.parse.unquote(parts.path) or name
      if target not in files:
        problems.append("%s: %s leads to no file" % (name, link))
      elif parts.fragment and (target not in pages or urllib.parse.unquote(parts.fragment) not in pages[target].ids):
        problems.append("%s: %s leads to no anchor" % (name, link))
  index = site_trees.read_index(site)
  for record in index["e"]:
    page = index["p"][record[3]]
    if page not in pages or (record[4] and record[4] not in pages[page].ids):
      problems.append("index: %s leads to %s#%s, which is not there" % (record[1] or record[0], page, record[4]))
  return problems, len(pages), len(index["e"])


def site_order_key(name, after_dollar=False):
  """The site's order: names that begin with no ASCII letter first, then by bytes with ASCII letters folded;
  a variable by what follows its "$"."""
  if after_dollar and name.startswith("$"):
    name = name[1:]
  first_is_letter = bool(name) and name[0].isascii() and name[0].isalpha()
  return (1 if first_is_letter else 0, re.sub(r"[A-Z]", lambda m: m.group(0).lower(), name).encode("utf-8"))


def initial_of(name):
  return name[0].lower() if name and name[0].isascii() and name[0].isalpha() else "other"


ROW = re.compile(r'<h2 id="initial-([a-z]|other)">|<tr id="([^"]*)"><(?:th scope="row"|td)>(?:<a href="[^"]*">)?'
                 r'(?:<code>)?(.*?)(?:</code>)?(?:</a>)?</t[hd]>|(</table>)')


def check_order(site):
  """Problems with the order and the letters of the listings and class pages, and with the Problems page."""
  problems = []
  names = sorted(os.listdir(site))
  for name in names:
    if not name.endswith(".html"):
      continue
    with open(os.path.join(site, name), encoding="utf-8") as stream:
      text = stream.read()
    variables = name.startswith("variables")
    members = name.startswith("object-") or name.startswith("datablock-")
    if not (variables or members or name.startswith("functions")):
      continue
    initial = None
    previous = None
    for match in ROW.finditer(text):
      if match.group(1):
        initial = match.group(1)
        previous = None
        continue
      if match.group(4):
        previous = None
        continue
      shown = html.unescape(match.group(3))
      if "\ufffd" in shown:
        previous = None
        continue
      key = site_order_key(shown, after_dollar=variables)
      if previous is not None and key < previous[0]:
        problems.append("%s: %s comes after %s" % (name, shown, previous[1]))
      previous = (key, shown)
      if not members and initial != initial_of(shown[1:] if variables and shown.startswith("$") else shown):
        problems.append("%s: %s stands under the initial %s" % (name, shown, initial))
  with open(os.path.join(site, "index.html"), encoding="utf-8") as stream:
    overview = stream.read()
  if ("problems.html" in names) != ('href="problems.html"' in overview):
    problems.append("the overview links a Problems page only when there is one")
  return problems


# What the newer forms tree's pages must show: its docs read by their tags, its callbacks, its class description,
# its groups and its signatures, each as a page and a piece of its mark-up.
NEWER_EXPECTED = [
    ("functions.html", '<p class="signature"><code>S32 getCount(S32 index = 0)</code></p>'),
    ("functions.html", '<table class="doc-params">\n<thead><tr><th scope="col">Parameter</th>'
                       '<th scope="col">Description</th></tr></thead>\n<tbody>\n'
                       '<tr><th scope="row"><code>index</code></th><td>where to start</td></tr>\n</tbody>\n</table>\n'),
    ("functions.html", '<div><dt>Returns</dt><dd>the count</dd></div>'),
    ("functions.html", '<pre class="doc-example"><code>%n = getCount( 1 &lt; 2 );</code></pre>'),
    ("functions.html", '<div><dt>See also</dt><dd><a href="functions.html#f-getCount"><code>getCount</code></a>, '
                       '<a href="object-Widget.html#method-spin"><code>Widget::spin</code></a></dd></div>'),
    ("functions.html", '<p class="badges"><span class="badge">internal</span></p>'),
    ("functions.html", '<div><dt>Group</dt><dd><a href="groups.html#group-Gadgets">Gadgets</a></dd></div>'),
    ("object-Widget.html", '</span></h1>\n<div class="doc">\n<p class="doc-summary">A thing that spins.</p>\n'
                           '<p>Widgets turn when asked.</p>\n'),
    ("object-Widget.html", '<h2 id="callbacks">Callbacks</h2>'),
    ("object-Widget.html", '<tr id="callback-onSpun"><td>onSpun</td><td>void</td>'),
    ("object-Widget.html", '<p class="signature"><code>void onSpun(S32 turns)</code></p>'),
    ("object-Widget.html", '<p class="signature"><code>void spin(S32 turns, F32 speed = 1.0f)</code></p>'),
    ("object-Widget.html", '<a href="object-Widget.html#callback-onSpun"><code>onSpun</code></a>'),
    ("object-MathUtils.html", '<dt>Object type</dt><dd>STATIC</dd>'),
    ("object-MathUtils.html", '<p class="signature"><code>static F32 clamp(F32 value, F32 low = 0.0f, '
                              'F32 high = 1.0f)</code></p>'),
    ("callbacks.html", '<tr id="c-onStart"><th scope="row"><code>onStart</code></th><td><code>void</code></td>'),
    ("groups.html", '<h2 id="group-Gadgets"><code>Gadgets</code></h2>'),
    ("groups.html", '<tr><th scope="row"><a href="functions.html#f-getCount"><code>getCount</code></a></th>'
                    '<td>function</td></tr>\n'
                    '<tr><th scope="row"><a href="object-Widget.html"><code>Widget</code></a></th><td>object</td></tr>\n'
                    '<tr><th scope="row"><a href="object-Widget.html#callback-onSpun"><code>Widget::onSpun</code>'
                    '</a></th><td>callback</td></tr>\n'),
    ("index.html", '<a href="callbacks.html">Script callbacks</a></th><td>1</td>'),
    ("index.html", '<a href="groups.html">1 group</a>'),
    # Docs read as written: commands mid-line, the listed elements balanced, everything else text.
    ("object-GuiPanel.html", '<div class="doc">\n<p>()</p>\n<p class="doc-summary">Lays out its children.</p>\n'
                             '<div class="doc-text">Modes:\n<ol> <li>stacked </li><li><b>tiled</b></li>\n</ol>'
                             '<p>Unclosed <i>italics, a stray  and &lt;script&gt;alert(1)&lt;/script&gt;, '
                             '&lt;a href=&quot;x&quot;&gt;not a link&lt;/a&gt;.\nMail user@host or @George; \\n stays '
                             'text.</i></p></div>\n<p class="doc-par-title">Layout notes</p>\n'
                             '<p>See <code>layout()</code></p>\n<dl class="doc-tags">\n<div><dt>See also</dt><dd>'
                             '<a href="functions.html#f-getCount"><code>getCount</code></a></dd></div>\n</dl>\n</div>\n'),
    ("object-GuiPanel.html", '<div class="doc">\n<p>Adds a child to the selection.</p>\n<table class="doc-params">'),
    ("object-GuiPanel.html", '<tr><th scope="row"><code>index</code></th><td>which child</td></tr>\n</tbody>\n'
                             '</table>\n<dl class="doc-tags">\n<div><dt>Returns</dt><dd>nothing</dd></div>\n</dl>\n'
                             '<pre class="doc-example"><code>%p.addChildSelection( 1 &lt; 2 );</code></pre>\n'
                             '<p>After the example.</p>\n<pre class="doc-example"><code>x = &lt;b&gt;1&lt;/b&gt;;</code>'
                             '</pre>\n<dl class="doc-tags">\n<div><dt>Note</dt><dd>Kept.</dd></div>\n</dl>\n</div>\n'),
    ("object-GuiPanel.html", '<td>addChildSelection</td><td>void</td><td>Adds a child to the selection.</td>'),
    ("object-GuiPanel.html", '<p>The <code>bitmap</code> shown over the selected child.</p>'),
    ("index.html", '<title>Overview - Halcyne Engine 4.2 console reference for script authors and tool makers</title>'),
]


# What the class tree's pages must show: chains, subclasses, inherited members linked to the ancestor's rows (a
# member hidden by a nearer class left out), the hierarchy, the enumeration and the links to it from types.
CLASSES_EXPECTED = [
    ("object-Gizmo.html", '</span></h1>\n<p class="inherits">Inherits: <a href="object-Widget.html">Widget</a> '
                          '\u2190 <a href="object-SimObject.html">SimObject</a> \u2190 ConsoleObject</p>\n'),
    ("object-Widget.html", '<p class="subclasses">Subclasses: <a href="object-Gizmo.html">Gizmo</a></p>\n'),
    ("object-Gizmo.html", '<tr id="field-mode"><td>mode</td><td><a href="enum-GizmoMode.html">'
                          'TYPEID&lt;GizmoMode&gt;()</a></td>'),
    ("object-Gizmo.html", '<p class="signature"><code>void setMode(<a href="enum-GizmoMode.html">GizmoMode</a> '
                          'mode)</code></p>'),
    ("object-Gizmo.html", '<h2 id="inherited">Inherited members</h2>\n<h3>From <a href="object-Widget.html">Widget'
                          '</a></h3>\n'),
    ("object-Gizmo.html", '<tr><td><a href="object-Widget.html#field-name">name</a></td><td>field</td>'
                          '<td>TypeString</td></tr>\n'
                          '<tr><td><a href="object-Widget.html#field-speed">speed</a></td><td>field</td>'
                          '<td>TypeF32</td></tr>\n'
                          '<tr><td><a href="object-Widget.html#method-spin">spin</a></td><td>method</td>'
                          '<td>void</td></tr>\n'),
    ("object-Gizmo.html", '<h3>From <a href="object-SimObject.html">SimObject</a></h3>\n'),
    ("object-Gizmo.html", '<tr><td><a href="object-SimObject.html#field-id">id</a></td><td>field</td>'
                          '<td>TypeS32</td></tr>\n'
                          '<tr><td><a href="object-SimObject.html#callback-onAdd">onAdd</a></td><td>callback</td>'
                          '<td>void</td></tr>\n'),
    ("object-Ping.html", '<p class="inherits">Inherits: <a href="object-Pong.html">Pong</a></p>'),
    ("hierarchy.html", '<li>ConsoleObject\n<ul>\n<li><a href="object-SimObject.html">SimObject</a>\n<ul>\n'
                       '<li><a href="object-Widget.html">Widget</a>\n<ul>\n'
                       '<li><a href="object-Gizmo.html">Gizmo</a></li>\n</ul></li>\n</ul></li>\n</ul></li>\n'),
    ("hierarchy.html", '<li><a href="object-Ping.html">Ping</a>\n<ul>\n<li><a href="object-Pong.html">Pong</a></li>'
                       '\n</ul></li>\n'),
    ("enums.html", '<a href="enum-GizmoMode.html"><code>GizmoMode</code></a></th><td>enumeration</td><td>2</td>'),
    ("enum-GizmoMode.html", '<tr id="value-Still"><th scope="row"><code>Still</code></th><td><code>Gizmo::Still'
                            '</code></td><td>Does not turn.</td></tr>\n'
                            '<tr id="value-Spin"><th scope="row"><code>Spin</code></th><td><code>Gizmo::Spin'
                            '</code></td><td></td></tr>\n'),
    ("index.html", '<a href="hierarchy.html">class hierarchy</a>'),
    ("index.html", '<a href="enums.html">1 enumeration</a>'),
    ("problems.html", 'parent-cycle'),
    ("unattached.html", '<td>lostMode</td><td><a href="enum-GizmoMode.html">GizmoMode</a></td>'),
]
# And what they must not: the member that a nearer class declares again.
CLASSES_ABSENT = [
    ("object-Gizmo.html", 'object-SimObject.html#field-name'),
]


def check_classes(site):
  """Problems with the pages of the class tree."""
  problems = []
  for page, piece in CLASSES_EXPECTED:
    with open(os.path.join(site, page), encoding="utf-8") as stream:
      if piece not in stream.read():
        problems.append("%s does not show %r" % (page, piece))
  for page, piece in CLASSES_ABSENT:
    with open(os.path.join(site, page), encoding="utf-8") as stream:
      if piece in stream.read():
        problems.append("%s shows %r" % (page, piece))
  print("classes: %d of %d expected pieces wrong" % (len(problems), len(CLASSES_EXPECTED) + len(CLASSES_ABSENT)),
        flush=True)
  return problems


# What the documented forms tree's pages must show: signatures with their argument lists, the comment blocks
# as docs, the class registered with children and a schema with the field of its initPersistFields, the
# constant, and the function group with its description and members.
DOCUMENTED_EXPECTED = [
    ("functions.html", '<p class="signature"><code>ConsoleString getActiveScene()</code></p>'),
    ("functions.html", '<div><dt>Returns</dt><dd>the scene</dd></div>'),
    ("object-Scene.html", '<p class="signature"><code>ConsoleVoid add(SimObject object)</code></p>'),
    ("object-Scene.html", '<p class="signature"><code>static ConsoleInt count()</code></p>'),
    ("object-Scene.html", '<td>the object &lt;to add&gt;</td>'),
    ("object-Scene.html", '<tr id="field-gravity"><td>gravity</td><td>TypeF32</td>'),
    ("object-Scene.html", '<p>The pull of the scene.</p>'),
    ("variables.html", '<code>$Scene::Layers</code> <span class="badge">constant</span>'),
    ("groups.html", '<li><a href="#group-SceneFunctions"><code>SceneFunctions</code></a></li>'),
    ("groups.html", '<h2 id="group-SceneFunctions"><code>SceneFunctions</code></h2>\n<div class="doc">\n'
                    '<p>Functions that work on scenes.</p>'),
    ("groups.html", '<tr><th scope="row"><a href="functions.html#f-addMenu"><code>addMenu</code></a></th>'
                    '<td>function</td></tr>\n'
                    '<tr><th scope="row"><a href="functions.html#f-getActiveScene"><code>getActiveScene</code></a>'
                    '</th><td>function</td></tr>\n'),
]


def check_pieces(site, name, expected):
  """Problems with the pages of a tree whose pages must show the `expected` pieces."""
  problems = []
  for page, piece in expected:
    with open(os.path.join(site, page), encoding="utf-8") as stream:
      if piece not in stream.read():
        problems.append("%s does not show %r" % (page, piece))
  print("%s: %d of %d expected pieces missing" % (name, len(problems), len(expected)), flush=True)
  return problems


# What the compared tree's site must show, written from the two versions of its source.
CHANGES_EXPECTED = [
    ("index.html", '<p>Against the earlier catalogue: <a href="changes.html">3 added, 3 removed, 4 changed</a>.</p>'),
    ("changes.html", '<h2 id="removed">Removed (3)</h2>'),
    ("changes.html", '<tr><td>object</td><td><code>Gizmo</code></td><td><span class="source">engine.cpp:7</span>'
                     '</td></tr>'),
    ("changes.html", '<h2 id="changed">Changed (4)</h2>'),
    ("changes.html", '<tr><td>function</td><td><a href="functions.html#f-echo"><code>echo</code></a></td><td><ul>'
                     '<li><code>returnType</code>: <code>void</code> \u2192 <code>S32</code></li>'
                     '<li><code>maxArgs</code>: <code>2</code> \u2192 <code>3</code></li></ul></td>'
                     '<td><span class="source">engine.cpp:1</span></td></tr>'),
    ("changes.html", '<li><code>parameters</code>: <code>(S32 index = 0)</code> \u2192 '
                     '<code>(S32 index, const char* tag = &quot;&lt;b&gt;&quot;)</code></li>'),
    ("changes.html", '<h2 id="added">Added (3)</h2>'),
    ("changes.html", '<tr><td>field</td><td><a href="object-Widget.html#field-size"><code>Widget::size</code></a>'
                     '</td><td><span class="source">engine.cpp:5</span></td></tr>'),
]


def check_changes(site):
  """Problems with the compared tree's Changes page and its link."""
  problems = []
  for page, piece in CHANGES_EXPECTED:
    with open(os.path.join(site, page), encoding="utf-8") as stream:
      if piece not in stream.read():
        problems.append("%s does not show %r" % (page, piece))
  print("changes: %d of %d expected pieces missing" % (len(problems), len(CHANGES_EXPECTED)), flush=True)
  return problems


def run_tool(tool, tree, out):
  config = os.path.join(out, "tomewright.cfg")
  with open(config, "w") as stream:
    stream.write("SOURCEDIR=%s\nDOCDIR=%s\nOutputHTML=0\nOutputSite=1\n" % (tree, os.path.join(out, "doc")))
  subprocess.run([tool, "x", "-cfg", config], check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                 cwd=out)
  return os.path.join(out, "doc", "site")


def check_stale_pages(tool, work):
  """A second run after a rename removes the old class page and nothing that its list may not remove."""
  problems = []
  out = os.path.join(work, "stale")
  shutil.rmtree(out, ignore_errors=True)
  tree = site_trees.write_hostile_tree(os.path.join(out, "src"))
  site = run_tool(tool, tree, out)
  with open(os.path.join(site, ".files"), encoding="utf-8") as stream:
    listed = stream.read()
  if not listed.endswith("\n") or set(listed.split("\n")[:-1]) != set(os.listdir(site)) - {".files"}:
    problems.append(".files does not list exactly the site's other files, one per line")
  source = os.path.join(tree, "odd dir", "hostile #1.cpp")
  with open(source, "rb") as stream:
    text = stream.read()
  with open(source, "wb") as stream:
    stream.write(text.replace(b"IMPLEMENT_CONOBJECT(Thing);", b"IMPLEMENT_CONOBJECT(Gizmo);"))
  # What the list may name but the run may never remove.
  with open(os.path.join(out, "doc", "x"), "w") as stream:
    stream.write("beside the site")
  with open(os.path.join(out, "outside.html"), "w") as stream:
    stream.write("elsewhere")
  os.makedirs(os.path.join(site, "trapdir.html"))
  with open(os.path.join(site, "trapdir.html", "inside.html"), "w") as stream:
    stream.write("inside")
  os.symlink(os.path.join(out, "outside.html"), os.path.join(site, "link.html"))
  with open(os.path.join(site, ".files"), "a", encoding="utf-8") as stream:
    stream.write("../x\n%s\ntrapdir.html\nlink.html\n" % os.path.join(out, "outside.html"))
  run_tool(tool, tree, out)
  expectations = [
      (not os.path.exists(os.path.join(site, "object-Thing.html")), "the renamed class's page is gone"),
      (os.path.exists(os.path.join(site, "object-Gizmo.html")), "the new class has its page"),
      (os.path.exists(os.path.join(out, "doc", "x")), "../x is left alone"),
      (os.path.exists(os.path.join(out, "outside.html")), "what a listed link leads to stays"),
      (not os.path.lexists(os.path.join(site, "link.html")), "a listed link itself goes"),
      (os.path.exists(os.path.join(site, "trapdir.html", "inside.html")), "a listed directory stays"),
  ]
  problems += ["stale pages: " + message for ok, message in expectations if not ok]
  link_problems, _, _ = check_links(site)
  problems += link_problems
  print("stale pages: %d problems" % len(problems), flush=True)
  return problems


def main():
  tool, work = sys.argv[1], sys.argv[2]
  validator = os.path.join(site_trees.NODE_MODULES, ".bin", "html-validate")
  if not os.access(validator, os.X_OK):
    site_trees.skip_or_fail("html-validate " + site_trees.MISSING_PACKAGE)
  failed = False
  for name, site in site_trees.sites(tool, work).items():
    problems, page_count, record_count = check_links(site)
    order = check_order(site)
    print("%s: %d problems of order, letters or the Problems page" % (name, len(order)), flush=True)
    problems += order
    if name == "newer":
      problems += check_pieces(site, "newer forms", NEWER_EXPECTED)
    if name == "documented":
      problems += check_pieces(site, "documented forms", DOCUMENTED_EXPECTED)
    if name == "classes":
      problems += check_classes(site)
    if name == "changes":
      problems += check_changes(site)
    for problem in problems[:50]:
      print(problem)
    print("%s: %d pages, %d index records, %d broken links or anchors" % (name, page_count, record_count,
                                                                         len(problems)), flush=True)
    failed = failed or bool(problems)
    pages = sorted(os.path.join(site, n) for n in os.listdir(site) if n.endswith(".html"))
    # In batches, so that no command line grows past the system's limit, a few at a time.
    batches = [pages[start:start + 200] for start in range(0, len(pages), 200)]
    config = os.path.join(site_trees.HERE, ".htmlvalidate.json")
    with concurrent.futures.ThreadPoolExecutor(max_workers=min(4, os.cpu_count() or 1)) as pool:
      results = list(pool.map(lambda batch: subprocess.run([validator, "--config", config] + batch,
                                                           capture_output=True, text=True), batches))
    invalid = [result for result in results if result.returncode != 0]
    for result in invalid:
      print(result.stdout[-20000:] + result.stderr[-5000:])
    failed = failed or bool(invalid)
    print("%s: html-validate over %d pages: %s" % (name, len(pages), "errors" if invalid else "no errors"),
          flush=True)
  stale = [] if os.name == "nt" else check_stale_pages(tool, work)
  for problem in stale:
    print(problem)
  failed = failed or bool(stale)
  print("1 passed, 0 failed" if not failed else "0 passed, 1 failed")
  return 1 if failed else 0


if __name__ == "__main__":
  sys.exit(main())
