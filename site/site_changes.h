// The reference site's page of what changed since an earlier catalogue,
// "changes.html", written when the run compared with one.
#pragma once

#include <string>

#include "catalogue/api_changes.h"
#include "site/site_output.h"

inline constexpr char kChangesPage[] = "changes.html";

// The three counts of the report as the site words them: "A added, R
// removed, C changed".
std::string changeCountsText(const ApiChanges& changes);

// Writes changes.html: the sections Removed, Changed (each change as
// "member: old → new") and Added, each entry linked to its page where the
// site has one, and "none" for an empty section. Writes nothing when the run
// made no comparison.
void writeChangesPage(SiteOutput& site);
