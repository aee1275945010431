#pragma once

namespace domila {

// Opens one of the program's own libraries: a program of this build tree the one built in it (builtPath), an
// installed program only the one installed beside it (pathFromProgram, relative to the program's folder).
// Returns the entry named entry, or null with the reason in the log.
[[nodiscard]] void *ownLibraryEntry(const char *builtPath, const char *pathFromProgram, const char *entry);

} // namespace domila
