// The listings of the kinds without pages of their own: functions, events
// and variables, each entry shown in full on its listing.
#pragma once

#include "site/site_output.h"

void writeFunctionListing(SiteOutput& site);
void writeEventListing(SiteOutput& site);
void writeVariableListing(SiteOutput& site);

// The global script callbacks' listing; nothing when there are none.
void writeCallbackListing(SiteOutput& site);
