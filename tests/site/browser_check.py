#!/usr/bin/env python3
# The reference site in a real browser: search, keyboard, accessibility, narrow screens, screenshots.
"""Drives Debian's chromium through chromedriver with Selenium over the reference sites:
  - the overview: "/" focuses the search box, a typed name is among the results, Enter (or a click)
    follows it, and the entry with its source location is on screen;
  - every record of the example's, the hostile tree's and the newer forms tree's sites, and a sample of a
    100,000-declaration tree's, is found by its name or Class::member; the words of summaries are found after
    every hit on a name;
  - axe-core inside the browser: no serious or critical violation on each kind of page, light and dark;
  - no page scrolls sideways at 360 px;
  - at 1,920 and 1,280 px: no name in a table breaks inside a word, no page scrolls sideways, and the content
    uses the width up to at least 90rem;
  - screenshots of the overview and of a class page into the artefacts directory;
  - reported, not asserted: milliseconds from the last keystroke to its results on the 100k tree.

Usage: browser_check.py TOMEWRIGHT WORK_DIR ARTEFACTS_DIR
"""

import os
import random
import re
import shutil
import statistics
import subprocess
import sys
import tempfile
import time
import urllib.parse

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
import site_trees  # noqa: E402

try:
  from selenium import webdriver
  from selenium.webdriver.chrome.service import Service
  from selenium.webdriver.common.by import By
  from selenium.common.exceptions import TimeoutException
  from selenium.webdriver.common.keys import Keys
  from selenium.webdriver.support.ui import WebDriverWait
except ImportError:
  # Debian's python3-selenium belongs to the system's interpreter, which may not be the first on PATH.
  system_python = "/usr/bin/python3"
  if os.path.realpath(sys.executable) != os.path.realpath(system_python) and os.access(system_python, os.X_OK):
    os.execv(system_python, [system_python] + sys.argv)
  site_trees.skip_or_fail("Selenium is not installed (Debian: apt-get install python3-selenium)")

TIMING_COUNT = 100000
SERIOUS = ("serious", "critical")


def file_url(path):
  return "file://" + urllib.parse.quote(os.path.abspath(path))


def start_browser(profile):
  chromium = os.environ.get("TOMEWRIGHT_CHROMIUM") or shutil.which("chromium") or shutil.which("chromium-browser")
  driver_path = os.environ.get("TOMEWRIGHT_CHROMEDRIVER") or shutil.which("chromedriver")
  if not chromium:
    site_trees.skip_or_fail("chromium is not on PATH (Debian: apt-get install chromium)")
  if not driver_path:
    site_trees.skip_or_fail("chromedriver is not on PATH (Debian: apt-get install chromium-driver)")
  options = webdriver.ChromeOptions()
  options.binary_location = chromium
  for flag in ("--headless=new", "--disable-gpu", "--disable-quic", "--no-first-run",
               "--disable-background-networking", "--disable-component-update", "--disable-sync",
               "--user-data-dir=" + profile, "--window-size=1280,900"):
    options.add_argument(flag)
  if hasattr(os, "geteuid") and os.geteuid() == 0:
    # Chromium refuses to start as root with its sandbox on.
    options.add_argument("--no-sandbox")
  return webdriver.Chrome(service=Service(executable_path=driver_path), options=options)


class Check:
  def __init__(self):
    self.failures = []

  def expect(self, ok, message):
    if not ok:
      self.failures.append(message)
      print("FAIL: " + message, flush=True)
    return ok


def wait_ready(driver):
  WebDriverWait(driver, 60).until(
      lambda d: d.execute_script("return document.documentElement.getAttribute('data-search-ready')") == "true")


def results(driver):
  return driver.execute_script(
      "return Array.from(document.querySelectorAll('#search-results a')).map(a => "
      "[a.querySelector('.result-name').textContent, a.getAttribute('href'), "
      "a.querySelector('.result-where').textContent]);")


def type_and_wait(driver, box, text):
  box.clear()
  box.send_keys(text)
  WebDriverWait(driver, 30).until(lambda d: d.find_element(By.ID, "search-status").text.endswith("found.") or
                                  d.find_element(By.ID, "search-status").text.startswith("No entry"))
  WebDriverWait(driver, 30).until(lambda d: box.get_attribute("value") == text)
  return results(driver)


def entry_on_screen(driver, fragment):
  return driver.execute_script(
      "var e = document.getElementById(arguments[0]); if (!e) return null;"
      "var r = e.getBoundingClientRect();"
      "return {top: r.top, bottom: r.bottom, height: window.innerHeight, text: e.textContent};", fragment)


def check_search_and_follow(driver, check, site, artefacts):
  driver.get(file_url(os.path.join(site, "index.html")))
  driver.find_element(By.TAG_NAME, "body").send_keys("/")
  check.expect(driver.switch_to.active_element.get_attribute("id") == "search-box", "'/' focuses the search box")
  box = driver.find_element(By.ID, "search-box")
  found = type_and_wait(driver, box, "widget::SPIN")
  check.expect(found and found[0][0] == "Widget::spin", "Widget::spin leads the results of widget::SPIN: %r" %
               found[:3])
  if not found:
    return
  where = found[0][2]
  box.send_keys(Keys.ENTER)
  WebDriverWait(driver, 30).until(lambda d: "object-Widget.html" in d.current_url)
  fragment = urllib.parse.urlsplit(driver.current_url).fragment
  entry = entry_on_screen(driver, fragment)
  check.expect(entry is not None and 0 <= entry["top"] < entry["height"],
               "Enter opens the entry on screen: %s %r" % (driver.current_url, entry))
  check.expect(entry is not None and where in entry["text"] and "spin" in entry["text"],
               "the entry shows its name and its source %r" % where)

  # Arrow keys move the highlight; Enter opens the highlighted result.
  box = driver.find_element(By.ID, "search-box")
  found = type_and_wait(driver, box, "spin")
  check.expect(len(found) >= 2, "two entries are called spin: %r" % found)
  box.send_keys(Keys.ARROW_DOWN, Keys.ARROW_DOWN)
  highlighted = driver.execute_script(
      "var a = document.querySelector('#search-results li.active a'); return a && a.getAttribute('href');")
  check.expect(len(found) >= 2 and highlighted == found[1][1], "two arrow presses highlight the second result")
  box.send_keys(Keys.ENTER)
  if len(found) >= 2:
    target = found[1][1]
    WebDriverWait(driver, 30).until(lambda d: d.current_url.endswith(target))
    entry = entry_on_screen(driver, urllib.parse.urlsplit(target).fragment)
    check.expect(entry is not None and 0 <= entry["top"] < entry["height"], "the highlighted entry is on screen")

  # A click on a result from a class page.
  driver.get(file_url(os.path.join(site, "object-Widget.html")))
  box = driver.find_element(By.ID, "search-box")
  found = type_and_wait(driver, box, "echo")
  links = driver.find_elements(By.CSS_SELECTOR, "#search-results a")
  check.expect(bool(links) and "echo" in links[0].text, "echo is found from a class page")
  if links:
    links[0].click()
    WebDriverWait(driver, 30).until(lambda d: "functions.html" in d.current_url)
    entry = entry_on_screen(driver, urllib.parse.urlsplit(driver.current_url).fragment)
    check.expect(entry is not None and "console/console_functions.cc" in entry["text"],
                 "the clicked result shows echo with its source file")

  # Screenshots for people: the overview with results open, and a class page.
  driver.get(file_url(os.path.join(site, "index.html")))
  type_and_wait(driver, driver.find_element(By.ID, "search-box"), "wid")
  driver.save_screenshot(os.path.join(artefacts, "overview.png"))
  driver.get(file_url(os.path.join(site, "object-Widget.html")))
  driver.save_screenshot(os.path.join(artefacts, "class-page.png"))


def follow_link(driver, check, page, selector, page_name, what):
  """Clicks the first link of `selector` on `page`; gives the fragment of the page it opens, or None."""
  driver.get(file_url(page))
  links = driver.find_elements(By.CSS_SELECTOR, selector)
  check.expect(bool(links), "%s: a link %s" % (what, selector))
  if not links:
    return None
  links[0].click()
  try:
    WebDriverWait(driver, 30).until(lambda d: page_name in d.current_url)
  except Exception:
    check.expect(False, "%s: the link opens %s, not %s" % (what, page_name, driver.current_url))
    return None
  return urllib.parse.urlsplit(driver.current_url).fragment


def check_class_links(driver, check, site):
  """On the class tree: an inherited member's link lands on the ancestor's row, on screen, and a field's type
  leads to its enumeration's page."""
  gizmo = os.path.join(site, "object-Gizmo.html")
  fragment = follow_link(driver, check, gizmo, "section[aria-labelledby='inherited'] a[href$='#method-spin']",
                         "object-Widget.html", "an inherited method")
  if fragment is not None:
    entry = entry_on_screen(driver, fragment)
    check.expect(fragment == "method-spin" and entry is not None and 0 <= entry["top"] < entry["height"] and
                 entry["text"].startswith("spin"),
                 "the inherited method's link lands on Widget's row of spin, on screen: %r %r" % (fragment, entry))
  fragment = follow_link(driver, check, gizmo, "#field-mode a", "enum-GizmoMode.html", "a field's enumeration type")
  if fragment is not None:
    heading = driver.find_element(By.TAG_NAME, "h1").text
    values = [e.text for e in driver.find_elements(By.CSS_SELECTOR, "#values ~ table tbody th")]
    check.expect(heading.startswith("GizmoMode") and values == ["Still", "Spin"],
                 "the field's type opens the page of GizmoMode with its values: %r %r" % (heading, values))


def index_records(site):
  data = site_trees.read_index(site)
  return data, [(r[1] or r[0], data["p"][r[3]] + ("#" + r[4] if r[4] else "")) for r in data["e"]]


def check_findable(driver, check, site, sample=None):
  """Each record (or a sample) is among the results of its own name."""
  driver.get(file_url(os.path.join(site, "index.html")))
  driver.find_element(By.ID, "search-box").click()
  wait_ready(driver)
  _, records = index_records(site)
  if sample is not None:
    records = random.Random(15).sample(records, min(sample, len(records)))
  missing = driver.execute_script(
      "var missing = []; for (var r of arguments[0]) { var found = window.twFind(r[0]);"
      "if (found.indexOf(r[1]) < 0) missing.push(r); } return missing;", records)
  check.expect(not missing, "%s: %d of %d records found by their names; missing %r" % (
      os.path.basename(os.path.dirname(os.path.dirname(site))), len(records) - len(missing), len(records),
      missing[:5]))
  print("findable: %d records of %s" % (len(records), site), flush=True)


def check_summary_search(driver, check, site):
  """On the newer forms tree: the words of summaries are found, after every hit on a name."""
  driver.get(file_url(os.path.join(site, "index.html")))
  box = driver.find_element(By.ID, "search-box")
  box.click()
  wait_ready(driver)
  cases = [
      ("widgets", ["functions.html#f-getCount"]),
      # The method's name first; then the summaries that hold "spin" at a word's start, piece by piece.
      ("spin", ["object-Widget.html#method-spin", "object-Widget.html#callback-onSpun", "object-Widget.html"]),
      ("a value", ["object-MathUtils.html#method-clamp"]),
      # A summary is the doc's first brief, without its command.
      ("lays", ["object-GuiPanel.html"]),
      ("brief", []),
  ]
  for query, expected in cases:
    found = driver.execute_script("return window.twFind(arguments[0]);", query)
    check.expect(found == expected, "%r finds %r, not %r" % (query, expected, found))
  shown = type_and_wait(driver, box, "widgets")
  check.expect([link for _, link, _ in shown] == ["functions.html#f-getCount"],
               "typing widgets lists getCount by its summary: %r" % shown)


def run_axe(driver, check, url, axe_source, scheme):
  driver.execute_cdp_cmd("Emulation.setEmulatedMedia",
                         {"features": [{"name": "prefers-color-scheme", "value": scheme}]})
  driver.get(url)
  box = driver.find_element(By.ID, "search-box")
  # With results open, so that they are checked too.
  box.send_keys("a")
  WebDriverWait(driver, 30).until(lambda d: d.find_element(By.ID, "search-status").text != "" and
                                  not d.find_element(By.ID, "search-status").text.startswith("Loading"))
  driver.execute_script(axe_source)
  report = driver.execute_async_script(
      "var done = arguments[arguments.length - 1];"
      "axe.run(document).then(r => done(r.violations.map(v => [v.id, v.impact, v.nodes.length, v.help])),"
      " e => done([['axe-error', 'critical', 0, String(e)]]));")
  serious = [v for v in report if v[1] in SERIOUS]
  check.expect(not serious, "axe on %s (%s): %r" % (url, scheme, serious))
  return report


def check_accessibility(driver, check, pages, axe_path):
  with open(axe_path, encoding="utf-8") as stream:
    axe_source = stream.read()
  checked = 0
  for page in pages:
    for scheme in ("light", "dark"):
      others = run_axe(driver, check, file_url(page), axe_source, scheme)
      checked += 1
      minor = [v[0] for v in others if v[1] not in SERIOUS]
      if minor:
        print("axe, minor or moderate on %s (%s): %s" % (os.path.basename(page), scheme, ", ".join(minor)))
  driver.execute_cdp_cmd("Emulation.setEmulatedMedia", {"features": []})
  print("axe: %d page renderings checked" % checked, flush=True)


def check_narrow(driver, check, pages):
  driver.set_window_size(360, 740)
  for page in pages:
    driver.get(file_url(page))
    widths = driver.execute_script("return [document.documentElement.scrollWidth, window.innerWidth];")
    check.expect(widths[0] <= widths[1], "%s fits 360 px: scroll width %d, window %d" % (
        os.path.basename(page), widths[0], widths[1]))
  driver.set_window_size(1280, 900)


# The places where a line breaks inside a word (between two ASCII letters or digits) in the given elements' text,
# found from where each character is laid out; `mid_word_breaks(elements)` returns [element text, position].
MID_WORD_BREAKS = """
window.midWordBreaks = function (elements) {
  var found = [];
  var word = /[A-Za-z0-9]/;
  elements.forEach(function (element) {
    var walker = document.createTreeWalker(element, NodeFilter.SHOW_TEXT);
    var previous = null;
    var text = "";
    for (var node = walker.nextNode(); node; node = walker.nextNode()) {
      for (var i = 0; i < node.data.length; i++) {
        var range = document.createRange();
        range.setStart(node, i);
        range.setEnd(node, i + 1);
        var rects = range.getClientRects();
        if (!rects.length) continue;
        var c = node.data[i];
        if (previous && rects[0].top > previous.top + 1 && word.test(previous.c) && word.test(c)) {
          found.push([element.textContent, text.length]);
        }
        previous = {top: rects[0].top, c: c};
        text += c;
      }
    }
  });
  return found;
};
"""


def check_layout(driver, check, pages, fitting):
  """At 1,920 and 1,280 px: no name of a row table (its first two columns, the entry's name and its type or kind)
  breaks inside a word, no page scrolls sideways, the pages in `fitting` need no table to scroll either, and at
  1,920 px the content is at least 90rem wide."""
  for width, height in ((1920, 1080), (1280, 900)):
    driver.set_window_size(width, height)
    for page in pages:
      driver.get(file_url(page))
      driver.execute_script(MID_WORD_BREAKS)
      name = "%s at %d px" % (os.path.relpath(page, os.path.dirname(os.path.dirname(os.path.dirname(page)))), width)
      broken = driver.execute_script(
          "return midWordBreaks(Array.from(document.querySelectorAll("
          "'.table-box > table > tbody > tr:not(.details) > :nth-child(-n+2)')));")
      check.expect(not broken, "%s: names broken inside a word: %r" % (name, broken[:5]))
      widths = driver.execute_script(
          "return [document.documentElement.scrollWidth, document.documentElement.clientWidth,"
          "Array.from(document.querySelectorAll('.table-box')).filter(b => b.scrollWidth > b.clientWidth).length,"
          "document.querySelector('main').clientWidth,"
          "parseFloat(getComputedStyle(document.documentElement).fontSize)];")
      check.expect(widths[0] <= widths[1], "%s scrolls sideways: %d in %d" % (name, widths[0], widths[1]))
      if page in fitting:
        check.expect(widths[2] == 0, "%s: %d tables scroll sideways" % (name, widths[2]))
      if width == 1920:
        check.expect(widths[3] >= 90 * widths[4], "%s: the content is %d px wide, less than 90rem" % (name, widths[3]))
  # The measure itself finds a name broken inside a word.
  broken = driver.execute_script(
      MID_WORD_BREAKS + "var box = document.createElement('div'); box.textContent = 'addChildSelection';"
      "box.style.width = '4ch'; box.style.overflowWrap = 'anywhere'; document.body.appendChild(box);"
      "return midWordBreaks([box]);")
  check.expect(len(broken) >= 2, "a name squeezed into 4ch is found broken inside words: %r" % broken)
  driver.set_window_size(1280, 900)
  print("layout: %d pages at 1,920 and 1,280 px" % len(pages), flush=True)


def first_search(driver, site, name):
  """Opens the overview, types `name` into the box at once right after the load event, and waits for
  its results: milliseconds from the load event and from the start of the navigation to them, or None
  when its results do not appear."""
  driver.get(file_url(os.path.join(site, "index.html")))
  driver.execute_script(
      "var box = document.getElementById('search-box'); box.focus(); box.value = arguments[0];"
      "box.dispatchEvent(new Event('input'));", name)
  try:
    WebDriverWait(driver, 30).until(lambda d: name in [r[0] for r in results(d)])
  except TimeoutException:
    return None
  shown_at, load_end = driver.execute_script(
      "return [parseFloat(document.getElementById('search-results').getAttribute('data-shown-at')),"
      "performance.getEntriesByType('navigation')[0].loadEventEnd];")
  return shown_at - load_end, shown_at


def time_search(driver, check, site):
  """The first search right after a page's load on the 100k tree, and later keystrokes."""
  data, records = index_records(site)
  names = [name for name, _ in random.Random(7).sample(records, 12)]
  after_load = []
  from_start = []
  for name in names[:6]:
    timing = first_search(driver, site, name)
    if not check.expect(timing is not None, "%s typed right after the load shows its results" % name):
      return
    after_load.append(timing[0])
    from_start.append(timing[1])
  print("first search on the %d-record index of the 100k tree, an exact name typed right after the load event: "
        "results %.0f ms after the load event (%.0f ms after the navigation began) the first time; over %d "
        "loads median %.0f ms (%.0f ms), max %.0f ms (%.0f ms)" % (
            len(data["e"]), after_load[0], from_start[0], len(after_load), statistics.median(after_load),
            statistics.median(from_start), max(after_load), max(from_start)), flush=True)

  driver.get(file_url(os.path.join(site, "index.html")))
  box = driver.find_element(By.ID, "search-box")
  started = time.perf_counter()
  box.click()
  wait_ready(driver)
  load_ms = (time.perf_counter() - started) * 1000
  round_trip = []
  in_page = []
  for name in names:
    box.clear()
    box.send_keys(name[:-1])
    WebDriverWait(driver, 30).until(lambda d: d.find_element(By.ID, "search-status").text.endswith("found."))
    driver.execute_script("document.getElementById('search-results').removeAttribute('data-search-ms');")
    started = time.perf_counter()
    box.send_keys(name[-1])
    WebDriverWait(driver, 30).until(
        lambda d: d.find_element(By.ID, "search-results").get_attribute("data-search-ms") is not None)
    round_trip.append((time.perf_counter() - started) * 1000)
    in_page.append(float(driver.find_element(By.ID, "search-results").get_attribute("data-search-ms")))
    shown = [r[0] for r in results(driver)]
    check.expect(name in shown, "%s is among its own results on the 100k tree" % name)
  print("later keystrokes on the 100k tree: every piece loaded %.0f ms after the box was clicked; from the last "
        "keystroke to its results, median %.1f ms (max %.1f) through WebDriver, %.1f ms (max %.1f) inside the "
        "page" % (load_ms, statistics.median(round_trip), max(round_trip), statistics.median(in_page),
                  max(in_page)), flush=True)


def main():
  tool, work, artefacts = sys.argv[1], sys.argv[2], sys.argv[3]
  axe_path = os.path.join(site_trees.NODE_MODULES, "axe-core", "axe.min.js")
  if not os.path.exists(axe_path):
    site_trees.skip_or_fail("axe-core " + site_trees.MISSING_PACKAGE)
  os.makedirs(artefacts, exist_ok=True)
  sites = site_trees.sites(tool, work, generated_count=0)
  big = site_trees.write_site(tool, site_trees.generated_tree(work, TIMING_COUNT), os.path.join(work, "100k"))
  check = Check()
  profile = tempfile.mkdtemp(prefix="tomewright-chromium-")
  driver = start_browser(profile)
  try:
    check_search_and_follow(driver, check, sites["example"], artefacts)
    check_findable(driver, check, sites["example"])
    check_findable(driver, check, sites["hostile"])
    check_findable(driver, check, sites["newer"])
    check_summary_search(driver, check, sites["newer"])
    check_findable(driver, check, sites["documented"])
    check_findable(driver, check, sites["classes"])
    check_class_links(driver, check, sites["classes"])
    driver.get(file_url(os.path.join(sites["newer"], "object-Widget.html")))
    driver.save_screenshot(os.path.join(artefacts, "class-page-newer-forms.png"))
    driver.get(file_url(os.path.join(sites["changes"], "changes.html")))
    check.expect(driver.find_element(By.ID, "changed").text == "Changed (4)", "the Changes page shows its sections")
    driver.save_screenshot(os.path.join(artefacts, "changes-page.png"))
    check_findable(driver, check, big, sample=300)
    example = sites["example"]
    hostile = sites["hostile"]
    kinds = [os.path.join(example, name) for name in ("index.html", "functions.html", "objects.html",
                                                     "object-Widget.html", "datablock-WidgetData.html",
                                                     "events.html", "variables.html", "unattached.html")]
    odd = [os.path.join(hostile, name) for name in sorted(os.listdir(hostile)) if name.startswith("object-")][:1]
    odd += [os.path.join(hostile, "problems.html")]
    newer = [os.path.join(sites["newer"], name) for name in ("functions.html", "object-Widget.html",
                                                            "object-GuiPanel.html", "object-MathUtils.html",
                                                            "callbacks.html", "groups.html")]
    newer += [os.path.join(sites["documented"], name) for name in ("functions.html", "object-Scene.html",
                                                                  "variables.html", "groups.html")]
    newer += [os.path.join(sites["classes"], name) for name in ("object-Gizmo.html", "hierarchy.html", "enums.html",
                                                                "enum-GizmoMode.html")]
    changes = [os.path.join(sites["changes"], name) for name in ("index.html", "changes.html")]
    initial_pages = sorted(name for name in os.listdir(big) if re.fullmatch(r"functions-[a-z]\.html", name))
    numbered = sorted(name for name in os.listdir(big) if re.fullmatch(r"[a-z]+-([a-z]|other)-\d+\.html", name))
    cut = [os.path.join(big, name) for name in ["functions.html"] + initial_pages[:1] + numbered[:1]
           if os.path.exists(os.path.join(big, name))]
    check.expect(len(cut) == 3, "the 100k tree has a hub, an initial page and a numbered page: %r" % cut)
    check_accessibility(driver, check, kinds + odd + newer + changes + cut, axe_path)
    check_narrow(driver, check, kinds + newer + changes + cut)
    wide = [os.path.join(sites["newer"], name) for name in ("object-GuiPanel.html", "functions.html", "objects.html",
                                                           "variables.html", "object-Widget.html")]
    wide += [os.path.join(hostile, name) for name in ("functions.html", "objects.html", "variables.html")]
    # The hostile tree's names of 240 letters may make their tables scroll, in their boxes.
    fitting = [page for page in kinds + wide + cut[-1:] if not page.startswith(hostile)]
    check_layout(driver, check, kinds + wide + cut[-1:], fitting)
    time_search(driver, check, big)
  finally:
    driver.quit()
    shutil.rmtree(profile, ignore_errors=True)
  print("screenshots in %s" % artefacts)
  if check.failures:
    print("0 passed, 1 failed")
    return 1
  print("1 passed, 0 failed")
  return 0


if __name__ == "__main__":
  sys.exit(main())
