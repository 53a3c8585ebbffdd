// Which files of the tree the walk scans, told by their names alone.
#pragma once

#include <string_view>

// The name test: rejects names whose last eight characters begin with
// "d3dgl", then chooses names ending in ".h", ".c", ".cc" or "cpp".
bool isChosenFileName(std::string_view name);
