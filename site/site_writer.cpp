// The reference site's run order: the static files and the search index
// first, then each kind's listing with its pages, the unattached members,
// the overview and the problems, and the index's tables last.
#include "site/site_writer.h"

#include "catalogue/file_failure_lines.h"
#include "platform/console.h"
#include "platform/directory_handle.h"
#include "platform/output_file.h"
#include "platform/standard_error.h"
#include "platform/write_queue.h"
#include "site/site_assets.h"
#include "site/site_changes.h"
#include "site/site_class_pages.h"
#include "site/site_classes.h"
#include "site/site_details.h"
#include "site/site_kind_pages.h"
#include "site/site_output.h"
#include "site/site_overview.h"
#include "site/site_problems.h"
#include "site/site_unattached.h"

bool writeSite(const Catalogue& catalogue, const RunSettings& settings) {
  consoleLine("Writing site");
  // A directory that cannot be made is reported once, with its own reason;
  // the files that would have gone into it are not tried.
  // The directory is made after the files handed to the writer so far, so
  // that a run's file calls come in one order.
  awaitQueuedWrites();
  DirectoryHandle directory;
  const Status made = directory.openMade(outputDirectory(), kSiteDirectory);
  if (!made.ok()) {
    errorLine("cannot create the reference site's directory " + std::string(kSiteDirectory) + ": " +
              made.reason());
    consoleLine(kCreationFailedLine);
    return false;
  }
  const std::uint64_t firstFile = outputFilesOpened();
  SiteOutput site(catalogue, settings, directory);
  site.openIndex();
  site.writeFile("style.css", kSiteStyle);
  site.writeFile("search.js", kSiteScript);
  writeFunctionListing(site);
  writeObjectPages(site);
  writeDatablockPages(site);
  writeEventListing(site);
  writeVariableListing(site);
  writeCallbackListing(site);
  writeUnattachedListing(site);
  writeGroups(site);
  if (site.settings().newerForms) {
    writeHierarchy(site);
    writeEnumPages(site);
  }
  writeChangesPage(site);
  writeOverview(site);
  writeProblems(site);
  const bool ok = site.finish();
  // Said once for the whole site, whichever of its files failed; under the
  // writer thread only the queue knows by then.
  consoleLineIfFilesFailedSince(firstFile, kCreationFailedLine);
  return !outputFilesFailedSince(firstFile) && ok;
}
