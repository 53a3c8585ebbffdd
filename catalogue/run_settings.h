// The run's settings: what the configuration file asked for, read once
// before the scan and only read after it.
#pragma once

#include <string>

// The driver fills these from the configuration file; the scan and the
// writers are given them read-only.
struct RunSettings {
  bool doHTML = true;
  bool doTXT = false;
  bool doJSON = false;
  bool doTags = false;
  bool doSite = false;
  bool warnings = true;  // diagnostics on standard error
  bool warningsAsErrors = false;
  bool newerForms = false;  // read the engine's newer binding forms too
  std::string sourceDir;
  std::string docDir;      // empty while no DOCDIR was given
  std::string sourceLink;  // empty while no SourceLink was given
  std::string siteTitle;   // the reference site's name; empty while no SiteTitle was given

  // An earlier catalogue.json to compare with; empty while no CompareWith was given.
  std::string compareWith;
  // Removals and changes that the comparison found fail the run.
  bool changesAsErrors = false;
};
