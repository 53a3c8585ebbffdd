// The search box of the reference site. The index comes in pieces, each a
// script that works from disk: the tables of pages and source files, and
// one piece per first character of a name (or of Class::member). A query
// waits only for the tables and the piece of its first character, which
// answer every name that equals or begins with it; the other pieces follow
// one at a time in the background for the names that hold it further in.
(function () {
  "use strict";
  var LIMIT = 100;
  // The words of the record kinds by number, then an enumeration's and a
  // value's (which are no record kinds), and the first characters
  // that have a piece of their own: both as the site writer has them.
  var KINDS = ["function", "object", "datablock", "event", "variable", "field", "method", "callback", "enum", "enumerator"];
  var KEYS = "0123456789abcdefghijklmnopqrstuvwxyz_$";
  var PIECES = [];
  for (var k = 0; k < KEYS.length; ++k) {
    PIECES.push(KEYS.charCodeAt(k).toString(16));
  }
  PIECES.push("other");

  var box = null;
  var list = null;
  var status = null;
  var tables = null;
  var pieces = {};
  var loadedPieces = 0;
  var requested = {};
  var backgroundAt = 0;
  var backgroundBusy = false;
  var failed = false;
  var waiting = null;
  var current = "";
  var shown = [];
  var active = -1;

  // ASCII letters only: the site folds no other character. A text of
  // ASCII alone takes the browser's own, faster, folding.
  var NOT_ASCII = /[^\x00-\x7f]/;
  function fold(text) {
    if (!NOT_ASCII.test(text)) {
      return text.toLowerCase();
    }
    return text.replace(/[A-Z]+/g, function (run) { return run.toLowerCase(); });
  }

  function pieceOf(query) {
    var at = query === "" ? -1 : KEYS.indexOf(query.charAt(0));
    return at < 0 ? "other" : PIECES[at];
  }

  function complete() {
    return tables !== null && loadedPieces === PIECES.length;
  }

  function loaded() {
    if (complete()) {
      document.documentElement.setAttribute("data-search-ready", "true");
    }
    if (waiting !== null && tables !== null && pieces[pieceOf(fold(waiting.trim()))] !== undefined) {
      var text = waiting;
      waiting = null;
      run(text, performance.now());
    } else if (complete() && current !== "") {
      // The names that hold the query further in are all known now.
      run(box.value, performance.now(), true);
    }
    if (tables !== null && waiting === null) {
      background();
    }
  }

  window.twSearchIndex = function (json) {
    tables = JSON.parse(json);
    loaded();
  };

  window.twSearchPiece = function (name, json) {
    if (pieces[name] !== undefined) {
      return;
    }
    var records = JSON.parse(json);
    var folded = new Array(records.length);
    var foldedQualified = new Array(records.length);
    var foldedSummary = new Array(records.length);
    for (var i = 0; i < records.length; ++i) {
      folded[i] = fold(records[i][0]);
      foldedQualified[i] = records[i][1] ? fold(records[i][1]) : "";
      foldedSummary[i] = records[i][7] === 0 ? fold(records[i][8]) : "";
    }
    pieces[name] = {e: records, folded: folded, qualified: foldedQualified, summary: foldedSummary};
    ++loadedPieces;
    loaded();
  };

  function request(src, done) {
    var script = document.createElement("script");
    script.src = src;
    script.onload = done;
    script.onerror = function () {
      failed = true;
      status.textContent = "The search index could not be loaded.";
      done();
    };
    document.head.appendChild(script);
  }

  function requestTables() {
    if (!requested.tables) {
      requested.tables = true;
      request("search-index.js", function () {});
    }
  }

  function requestPiece(name, done) {
    if (requested[name]) {
      return false;
    }
    requested[name] = true;
    request("search-index-" + name + ".js", done || function () {});
    return true;
  }

  // The pieces no query asked for, one after the other.
  function background() {
    if (backgroundBusy || failed) {
      return;
    }
    while (backgroundAt < PIECES.length) {
      var name = PIECES[backgroundAt++];
      backgroundBusy = requestPiece(name, function () {
        backgroundBusy = false;
        setTimeout(background, 0);
      });
      if (backgroundBusy) {
        return;
      }
    }
  }

  // Asks for what `query` needs first; the rest follows once it is there.
  function start(query) {
    requestTables();
    if (query !== "" && pieces[pieceOf(query)] === undefined) {
      requestPiece(pieceOf(query));
    } else if (tables !== null) {
      background();
    }
  }

  function hrefOf(entry) {
    var page = tables.p[entry[3]];
    return entry[4] ? page + "#" + entry[4] : page;
  }

  function whereOf(entry) {
    if (entry[5] < 0) {
      return "";
    }
    var file = tables.f[entry[5]];
    return entry[6] > 0 ? file + ":" + entry[6] : file;
  }

  function begins(text, query) {
    return text.lastIndexOf(query, 0) === 0;
  }

  // True when `text` holds `query` at the start of one of its words.
  function holdsWord(text, query) {
    for (var at = text.indexOf(query); at >= 0; at = text.indexOf(query, at + 1)) {
      if (at === 0 || !/[0-9a-z_]/.test(text.charAt(at - 1))) {
        return true;
      }
    }
    return false;
  }

  // The matches of `query` (folded) as records: every exact match, then
  // prefix matches, shortest first, then the names (or Class::member) that
  // hold it further in, piece by piece in their fixed order and each piece
  // in the index's order, then the records whose summary holds it at the
  // start of a word (and whose name does not hold it), in the same order, up
  // to LIMIT in all unless the exact matches alone are more. Exact and
  // prefix matches all stand in the query's own piece.
  function matches(query) {
    var exact = [];
    var prefix = [];
    var inside = [];
    var own = pieces[pieceOf(query)];
    for (var i = 0; i < own.e.length; ++i) {
      var name = own.folded[i];
      var qualified = own.qualified[i];
      if (name === query || qualified === query) {
        exact.push(i);
      } else if (begins(name, query) || (qualified && begins(qualified, query))) {
        prefix.push(i);
      }
    }
    function matchedLength(i) {
      return begins(own.folded[i], query) ? own.folded[i].length : own.qualified[i].length;
    }
    prefix.sort(function (a, b) { return matchedLength(a) - matchedLength(b) || a - b; });
    var found = exact.concat(prefix).map(function (i) { return own.e[i]; });
    for (var p = 0; p < PIECES.length && found.length + inside.length < LIMIT; ++p) {
      var piece = pieces[PIECES[p]];
      if (piece === undefined) {
        continue;
      }
      for (var j = 0; j < piece.e.length && found.length + inside.length < LIMIT; ++j) {
        // A member's copy under its Class::member is met in its own piece.
        if (piece.e[j][7] === 1) {
          continue;
        }
        var n = piece.folded[j];
        var q = piece.qualified[j];
        if ((n.indexOf(query) > 0 || q.indexOf(query) > 0) && !begins(n, query) && !(q && begins(q, query))) {
          inside.push(piece.e[j]);
        }
      }
    }
    var described = [];
    for (var d = 0; d < PIECES.length && found.length + inside.length + described.length < LIMIT; ++d) {
      var held = pieces[PIECES[d]];
      if (held === undefined) {
        continue;
      }
      for (var r = 0; r < held.e.length && found.length + inside.length + described.length < LIMIT; ++r) {
        if (held.summary[r] !== "" && holdsWord(held.summary[r], query) && held.folded[r].indexOf(query) < 0 &&
            held.qualified[r].indexOf(query) < 0) {
          described.push(held.e[r]);
        }
      }
    }
    return found.concat(inside, described).slice(0, Math.max(LIMIT, exact.length));
  }

  // The links the box would list for `text` once every piece is loaded,
  // for tests and the console; null before.
  window.twFind = function (text) {
    if (!complete()) {
      return null;
    }
    var query = fold(text.trim());
    return query === "" ? [] : matches(query).map(hrefOf);
  };

  function setActive(position) {
    if (active >= 0 && active < list.children.length) {
      list.children[active].classList.remove("active");
      list.children[active].removeAttribute("aria-current");
    }
    active = position;
    if (active >= 0 && active < list.children.length) {
      var item = list.children[active];
      item.classList.add("active");
      item.setAttribute("aria-current", "true");
      item.scrollIntoView({block: "nearest"});
    }
  }

  // Lists `found`; with `keep`, the result highlighted before stays so.
  function render(found, started, keep) {
    var kept = keep && active >= 0 && active < shown.length ? hrefOf(shown[active]) : null;
    list.textContent = "";
    shown = found;
    active = -1;
    var fragment = document.createDocumentFragment();
    for (var i = 0; i < found.length; ++i) {
      var entry = found[i];
      var item = document.createElement("li");
      var link = document.createElement("a");
      link.href = hrefOf(entry);
      var name = document.createElement("span");
      name.className = "result-name";
      name.textContent = entry[1] || entry[0];
      var kind = document.createElement("span");
      kind.className = "result-kind";
      // A record's mark (a constant's) stands before its kind.
      kind.textContent = (entry[7] === 0 && entry[9] ? entry[9] + " " : "") + KINDS[entry[2]];
      var where = document.createElement("span");
      where.className = "result-where";
      where.textContent = whereOf(entry);
      link.appendChild(name);
      link.appendChild(kind);
      link.appendChild(where);
      item.appendChild(link);
      fragment.appendChild(item);
    }
    list.appendChild(fragment);
    list.hidden = found.length === 0;
    status.textContent = found.length === 0 ? "No entry matches." :
        found.length === 1 ? "1 entry found." : found.length + " entries found.";
    var now = performance.now();
    list.setAttribute("data-search-ms", (now - started).toFixed(1));
    list.setAttribute("data-shown-at", now.toFixed(1));
    for (var k = 0; kept !== null && k < found.length; ++k) {
      if (hrefOf(found[k]) === kept) {
        setActive(k);
        break;
      }
    }
  }

  function run(text, started, keep) {
    var query = fold(text.trim());
    current = query;
    if (query === "") {
      list.textContent = "";
      list.hidden = true;
      shown = [];
      active = -1;
      status.textContent = "";
      return;
    }
    if (tables === null || pieces[pieceOf(query)] === undefined) {
      waiting = text;
      if (!failed) {
        status.textContent = "Loading the search index\u2026";
      }
      start(query);
      return;
    }
    var found = matches(query);
    if (keep && sameResults(found)) {
      return;
    }
    render(found, started, keep);
  }

  // True when `found` lists what the box shows already.
  function sameResults(found) {
    if (found.length !== shown.length) {
      return false;
    }
    for (var i = 0; i < found.length; ++i) {
      if (found[i] !== shown[i]) {
        return false;
      }
    }
    return true;
  }

  function inTextField(element) {
    if (!element) {
      return false;
    }
    var tag = element.tagName;
    return tag === "INPUT" || tag === "TEXTAREA" || tag === "SELECT" || element.isContentEditable;
  }

  function open(position) {
    if (position >= 0 && position < list.children.length) {
      window.location.href = list.children[position].querySelector("a").href;
    }
  }

  function begin() {
    box = document.getElementById("search-box");
    list = document.getElementById("search-results");
    status = document.getElementById("search-status");
    if (!box || !list || !status) {
      return;
    }
    box.addEventListener("focus", function () { start(fold(box.value.trim())); });
    box.addEventListener("input", function () { run(box.value, performance.now()); });
    box.addEventListener("keydown", function (event) {
      if (event.key === "ArrowDown") {
        event.preventDefault();
        if (list.children.length > 0) {
          setActive(active < list.children.length - 1 ? active + 1 : 0);
        }
      } else if (event.key === "ArrowUp") {
        event.preventDefault();
        if (list.children.length > 0) {
          setActive(active > 0 ? active - 1 : list.children.length - 1);
        }
      } else if (event.key === "Enter") {
        event.preventDefault();
        open(active >= 0 ? active : 0);
      } else if (event.key === "Escape") {
        box.value = "";
        run("", performance.now());
      }
    });
    document.addEventListener("keydown", function (event) {
      if (event.key === "/" && !event.ctrlKey && !event.metaKey && !event.altKey &&
          !inTextField(document.activeElement)) {
        event.preventDefault();
        box.focus();
      }
    });
  }

  if (document.readyState === "loading") {
    document.addEventListener("DOMContentLoaded", begin);
  } else {
    begin();
  }
})();
