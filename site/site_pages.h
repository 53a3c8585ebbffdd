// The frame every page of the reference site shares and the blocks its
// entries are shown in.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "catalogue/catalogue.h"
#include "catalogue/run_settings.h"

class SiteOutput;

// The name the site goes by when the settings give it none.
inline constexpr std::string_view kDefaultSiteName = "Halcyne console reference";

// The SiteTitle setting, or kDefaultSiteName when it is empty.
std::string_view siteNameOf(const RunSettings& settings);

// The top of a page up to the opening of its main landmark: document type,
// language, character set, viewport, title (`title` and the site's name
// escaped, each cut when long), the one stylesheet, the search script, the
// skip link, the banner with the site's name, its navigation and the search
// box.
void beginSitePage(std::string& out, std::string_view siteName, std::string_view title);

// Closes the main landmark, writes the footer and ends the document.
void endSitePage(std::string& out);

// One fact of an entry: a "<div><dt>label</dt><dd>" ... "</dd></div>" pair;
// `value` is source text, escaped and shown as code when `asCode`.
void appendFact(std::string& out, std::string_view label, std::string_view value, bool asCode);

// The "Source" fact, whose value is appendSourceLink's.
void appendSourceFact(std::string& out, const SiteOutput& site, const SourceLocation& source);

// The file relative to the scan root and ":line" (when the line is known),
// as a link made from the SourceLink template when there is
// one; "unknown" for a record read from no file.
void appendSourceLink(std::string& out, const SiteOutput& site, const SourceLocation& source);

// The text of a source location as the site shows it: "file:line", or the
// file alone when its line is not known.
std::string sourceText(const Catalogue& catalogue, const SourceLocation& source);

// The arguments of a function or method: "min N, max M", or "min N, no
// limit" when the maximum is 0, which the engine reads as any number.
std::string argumentsText(int32_t minArgs, int32_t maxArgs);
