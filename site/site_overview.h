// The overview of the reference site, "index.html": what the scan found,
// by kind, and what the run noted.
#pragma once

#include "site/site_output.h"

void writeOverview(SiteOutput& site);
