// Scanning source text from memory, as the walk scans a file, for tests.
#pragma once

#include <string>
#include <vector>

#include "catalogue/catalogue.h"
#include "catalogue/member_resolution.h"
#include "catalogue/run_settings.h"
#include "catalogue/scan_state.h"
#include "scanner/source_reader.h"
#include "scanner/source_scan.h"
#include "tests/support/test_util.h"

// The settings the scanner's tests scan with: the newer forms on unless
// asked otherwise.
inline RunSettings scanSettings(bool newerForms = true) {
  RunSettings settings;
  settings.newerForms = newerForms;
  return settings;
}

// Scans `bytes` as the file "a.cc", the catalogue's only source file, with
// the settings of `scan`.
inline void scanText(Catalogue& catalogue, ScanState& scan, const std::string& bytes) {
  catalogue.sourceFiles = {"a.cc"};
  SourceReader reader;
  reader.openMemory(bytes);
  scanSource(catalogue, scan, reader, 0);
}

// Writes `bytes` to "a.cc" in `dir` and scans that file as the walk reads a
// file, into `catalogue` with the settings of `scan`. False when the file cannot
// be opened.
inline bool scanWrittenFile(Catalogue& catalogue, ScanState& scan, const ScopedTempDir& dir,
                            const std::string& bytes) {
  writeFile(dir / "a.cc", bytes);
  catalogue.sourceFiles = {"a.cc"};
  SourceReader reader;
  if (!reader.open((dir / "a.cc").c_str())) {
    return false;
  }
  scanSource(catalogue, scan, reader, 0);
  return true;
}

// Every kind of record the newer forms add to an object, with a member of
// each output member, line by line.
inline const char kNewerFormsSample[] =
    "IMPLEMENT_CONOBJECT(Widget);\n"                                                           // 1
    "ConsoleDocClass(Widget, \"@brief A widget.\\nIt spins.\");\n"                             // 2
    "addGroup(\"Motion\");\n"                                                                  // 3
    "addField(\"speed\", TypeF32, Offset(mSpeed, Widget), \"How fast.\");\n"                   // 4
    "endGroup(\"Motion\");\n"                                                                  // 5
    "DefineEngineMethod(Widget, spin, S32, (S32 turns, F32 speed), (1.5f), \"Spins it.\");\n"  // 6
    "DefineEngineStaticMethod(Widget, make, Widget*, (), (), \"\");\n"                         // 7
    "IMPLEMENT_CALLBACK(Widget, onSpin, void, (S32 turns), (turns), \"After a spin.\");\n"     // 8
    "IMPLEMENT_GLOBAL_CALLBACK(onStart, bool, (), (), \"\");\n"                                // 9
    "DefineEngineStringlyVariadicFunction(echo, void, 2, 0, \"Echoes.\\nMore.\");\n"           // 10
    "Con::addVariable(\"$rate\", TypeF32, &gRate, \"The rate.\");\n";                          // 11

// The sample scanned with the settings of `scan` (the newer forms on), its
// members attached.
inline void scanNewerFormsSample(Catalogue& catalogue, ScanState& scan) {
  scanText(catalogue, scan, kNewerFormsSample);
  attachFields(catalogue, scan);
  attachMethods(catalogue, scan);
  attachCallbacks(catalogue, scan);
  attachDescriptions(catalogue, scan);
}
