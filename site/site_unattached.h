// The page of the members whose owner names no class, under their owners.
#pragma once

#include "site/site_output.h"

void writeUnattachedListing(SiteOutput& site);
