// Console and standard-error lines held back: the lines performed while a
// hold is on are kept, in their order, instead of written, and written when
// their group is released. So outputs made ahead of their turn (pages
// written while the scan still runs) say what became of them where they
// would have said it in their turn.
//
// The three calls below are writes like any other: under the writer thread
// they are queued in their order among the lines and file steps, and take
// effect when the writer performs them; without it, at once. A hold thus
// takes exactly the lines made between its beginning and its end, the
// reports of the file steps made meanwhile included, wherever those are
// performed. Call them from the thread that makes the run's writes.
#pragma once

#include <cstddef>
#include <string_view>

// The groups lines can be held in.
constexpr std::size_t kHeldLineGroups = 2;

// Lines from now on, until endHeldLines, are held in `group` (below
// kHeldLineGroups), after those it holds already.
void beginHeldLines(std::size_t group);

// Lines from now on are written again.
void endHeldLines();

// Writes the lines `group` holds, in their order, as if they were made now,
// and empties the group.
void releaseHeldLines(std::size_t group);

// Forgets every held line and ends a hold that is on: a run that ends
// leaves nothing behind for the next.
void discardHeldLines();

// For the console and standard-error funnels, where a line is performed:
// takes the line into the group held, and returns true, when a hold is on.
// `line` is a console line with its line end, or a standard-error line
// without it.
enum class HeldChannel : char { Console, StandardError };
bool holdLine(HeldChannel channel, std::string_view line);
