// The listings of the classes and a page per class with its fields and
// methods.
#pragma once

#include "site/site_output.h"

void writeObjectPages(SiteOutput& site);
void writeDatablockPages(SiteOutput& site);
