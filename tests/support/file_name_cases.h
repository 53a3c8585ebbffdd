// Source file names and whether the name test chooses each: the cases of
// the name test and of the walk that makes a file of each.
#pragma once

#include <string>
#include <vector>

struct NameCase {
  std::string name;
  bool chosen;
};

inline const std::vector<NameCase> kNameCases = {
    {"d3dgl.cc", false},   {"ad3dgl.cc", false},
    {"d3dglcpp", false},   {"d3dgl.h", true},
    {"d3dgl.cpp", true},   {"xd3dgl.c", true},
    {"widget.h", true},    {"widget.c", true},
    {"widget.cc", true},   {"widget.cpp", true},
    {"notacpp", true},     {"a.h", true},
    {"a.c", true},         {"cpp", true},
    {"acc", false},        {"abc", false},
    {"widget.H", false},   {"widget.C", false},
    {"widget.CPP", false}, {"widget.Cpp", false},
    {"widget.hpp", false}, {"widget.hh", false},
    {"widget.cxx", false}, {"widget.inl", false},
    {"widget.ch", false},  {"widget.cpp.txt", false},
    {"Makefile", false},   {"h", false},
    {"cc", false},
};
