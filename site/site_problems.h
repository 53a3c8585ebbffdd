// The "Problems" page of the reference site, "problems.html": the run's
// diagnostics grouped by code, each with where it arose and its message.
#pragma once

#include "site/site_output.h"

// The page's file name.
inline constexpr const char* kProblemsPage = "problems.html";

// Writes the page when the run has diagnostics; with none, writes nothing.
void writeProblems(SiteOutput& site);
