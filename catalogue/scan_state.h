// What a scan keeps besides the records it makes: the settings it reads and
// the declarations it holds back until member resolution.
#pragma once

#include <cstddef>
#include <vector>

#include "catalogue/entries.h"
#include "catalogue/entry_list.h"
#include "catalogue/run_settings.h"

// The scanner fills it while it walks the tree; member resolution empties
// the pending lists into the catalogue and reads the class heads.
struct ScanState {
  explicit ScanState(const RunSettings& runSettings) : settings(runSettings) {}

  // The run's settings, which outlive the scan.
  const RunSettings& settings;
  EntryList<FieldEntry> pendingFields;
  EntryList<MethodEntry> pendingMethods;
  // Callbacks of classes until member resolution.
  EntryList<CallbackEntry> pendingCallbacks;
  // Class descriptions until member resolution hands them to their class.
  EntryList<ClassDescription> pendingDescriptions;
  // With the newer forms read: every class head, in scan order.
  std::vector<ClassHead> classHeads;
  // While the newer forms are not read: how many lines of theirs the scan
  // met, and where the first stood.
  std::size_t unreadNewerForms = 0;
  SourceLocation firstUnreadNewerForm;
};
