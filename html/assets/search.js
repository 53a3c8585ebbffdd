// The search box of the reference site: loads the prebuilt index on first
// use and lists matching entries as links while the user types.
(function () {
  "use strict";
  var LIMIT = 100;
  var KINDS = ["function", "object", "datablock", "event", "variable", "field", "method"];
  var box = null;
  var list = null;
  var status = null;
  var data = null;
  var folded = null;
  var foldedQualified = null;
  var requested = false;
  var waiting = null;
  var shown = [];
  var active = -1;

  // ASCII letters only: the site folds no other character.
  function fold(text) {
    return text.replace(/[A-Z]+/g, function (run) { return run.toLowerCase(); });
  }

  window.twSearchIndex = function (index) {
    data = index;
    folded = new Array(index.e.length);
    foldedQualified = new Array(index.e.length);
    for (var i = 0; i < index.e.length; ++i) {
      folded[i] = fold(index.e[i][0]);
      foldedQualified[i] = index.e[i][1] ? fold(index.e[i][1]) : "";
    }
    document.documentElement.setAttribute("data-search-ready", "true");
    if (waiting !== null) {
      var query = waiting;
      waiting = null;
      run(query, performance.now());
    }
  };

  function requestIndex() {
    if (requested) {
      return;
    }
    requested = true;
    var script = document.createElement("script");
    script.src = "search-index.js";
    script.onerror = function () {
      status.textContent = "The search index could not be loaded.";
    };
    document.head.appendChild(script);
  }

  function hrefOf(entry) {
    var page = data.p[entry[3]];
    return entry[4] ? page + "#" + entry[4] : page;
  }

  function whereOf(entry) {
    if (entry[5] < 0) {
      return "";
    }
    var file = data.f[entry[5]];
    return entry[6] > 0 ? file + ":" + entry[6] : file;
  }

  // Indices of the matches of `query` (folded): every exact match, then
  // prefix matches, shortest first, then substring matches in index order
  // (each kind sorted by name), up to LIMIT in
  // all unless the exact matches alone are more.
  function matches(query) {
    var exact = [];
    var prefix = [];
    var inside = [];
    for (var i = 0; i < folded.length; ++i) {
      var name = folded[i];
      var qualified = foldedQualified[i];
      if (name === query || qualified === query) {
        exact.push(i);
      } else if (name.lastIndexOf(query, 0) === 0 || (qualified && qualified.lastIndexOf(query, 0) === 0)) {
        prefix.push(i);
      } else if (inside.length < LIMIT && (name.indexOf(query) >= 0 || qualified.indexOf(query) >= 0)) {
        inside.push(i);
      }
    }
    // The shorter the name (or Class::member) that begins with the query,
    // the closer the match.
    function matchedLength(i) {
      return folded[i].lastIndexOf(query, 0) === 0 ? folded[i].length : foldedQualified[i].length;
    }
    prefix.sort(function (a, b) { return matchedLength(a) - matchedLength(b) || a - b; });
    var all = exact.concat(prefix, inside);
    return all.slice(0, Math.max(LIMIT, exact.length));
  }

  // The links the box would list for `text`, for tests and the console.
  window.twFind = function (text) {
    if (data === null) {
      return null;
    }
    return matches(fold(text.trim())).map(function (i) { return hrefOf(data.e[i]); });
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

  function render(found, started) {
    list.textContent = "";
    shown = found;
    active = -1;
    var fragment = document.createDocumentFragment();
    for (var i = 0; i < found.length; ++i) {
      var entry = data.e[found[i]];
      var item = document.createElement("li");
      var link = document.createElement("a");
      link.href = hrefOf(entry);
      var name = document.createElement("span");
      name.className = "result-name";
      name.textContent = entry[1] || entry[0];
      var kind = document.createElement("span");
      kind.className = "result-kind";
      kind.textContent = KINDS[entry[2]];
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
    list.setAttribute("data-search-ms", (performance.now() - started).toFixed(1));
  }

  function run(text, started) {
    var query = fold(text.trim());
    if (query === "") {
      list.textContent = "";
      list.hidden = true;
      shown = [];
      active = -1;
      status.textContent = "";
      return;
    }
    if (data === null) {
      waiting = text;
      status.textContent = "Loading the search index\u2026";
      requestIndex();
      return;
    }
    render(matches(query), started);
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

  function start() {
    box = document.getElementById("search-box");
    list = document.getElementById("search-results");
    status = document.getElementById("search-status");
    if (!box || !list || !status) {
      return;
    }
    box.addEventListener("focus", requestIndex);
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
    document.addEventListener("DOMContentLoaded", start);
  } else {
    start();
  }
})();
