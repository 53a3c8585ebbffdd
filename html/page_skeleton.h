// The lines every HTML page shares: head, heading, back link, rule and
// footer, and what a page file reports.
#pragma once

#include <string>
#include <string_view>

#include "platform/output_file.h"

// The font tag that opens every detail line, link line and section heading.
constexpr std::string_view kSmallFont = "<FONT FACE=\"arial\" SIZE=-1>";

// Head line: "<HTML><HEAD><TITLE>", `title` HTML-escaped,
// "</TITLE></HEAD><BODY BGCOLOR=\"white\">"; newline.
void writeHeadLine(OutputFile& out, std::string_view title);

// Heading line: "<B><FONT FACE=\"arial\" SIZE=+1><CENTER>", `label` as given,
// `name` HTML-escaped, "</CENTER></FONT></B>"; newline.
void writeHeadingLine(OutputFile& out, std::string_view label, std::string_view name = {});

// Back-link line: "<BR>", then the back link below.
void writeBackLinkLine(OutputFile& out, std::string_view target, std::string_view label);

// Back link without a leading "<BR>": "<a href=\"", `target`, "\">", `label`,
// "</a>"; newline. Target and label are the program's own texts.
void writeBackLink(OutputFile& out, std::string_view target, std::string_view label);

// Rule line "<BR><HR>", then the footer line that ends every page.
void writePageEnd(OutputFile& out);

// What page files report on the console: every page "Outfile write failed: "
// and its file name when its writing failed; an entry page also "Outfile
// creation failed" when it cannot be created (an index page stays silent).
extern const FileReport kEntryPageReport;
extern const FileReport kIndexPageReport;
