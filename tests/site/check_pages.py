#!/usr/bin/env python3
# Every page of the reference sites valid (html-validate) and every link and anchor resolving.
"""Writes the reference sites of the site checks' trees, validates every page with html-validate
(installed by `npm ci` in this folder) and follows every link and anchor of every page and every
record of the search index.

Usage: check_pages.py TOMEWRIGHT WORK_DIR
"""

import concurrent.futures
import html.parser
import os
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
    if name.endswith(".html"):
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


def main():
  tool, work = sys.argv[1], sys.argv[2]
  validator = os.path.join(site_trees.HERE, "node_modules", ".bin", "html-validate")
  if not os.access(validator, os.X_OK):
    site_trees.skip_or_fail("html-validate is not installed: run `npm ci` in tests/site")
  failed = False
  for name, site in site_trees.sites(tool, work).items():
    problems, page_count, record_count = check_links(site)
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
  print("1 passed, 0 failed" if not failed else "0 passed, 1 failed")
  return 1 if failed else 0


if __name__ == "__main__":
  sys.exit(main())
