// The static files of the reference site, built into the program from
// site/assets.
#pragma once

#include <string_view>

// The one stylesheet every page links: "style.css".
extern const std::string_view kSiteStyle;
// The search box's script: "search.js".
extern const std::string_view kSiteScript;
