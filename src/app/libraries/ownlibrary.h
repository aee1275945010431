#pragma once

#include <QString>

namespace domila {

// One of the program's own libraries and the entry the program calls in it.
struct OwnLibrary {
    // The library built in this build tree, which the programs of this build tree open.
    const char *builtPath;
    // An installed program's library, relative to the program's folder.
    const char *pathFromProgram;
    const char *entry;
};

struct LibraryEntry {
    void *address = nullptr;
    // Why there is no address: the library's path and what the loader said.
    QString failure;
};

// Opens the library and finds its entry; a library without the entry is closed again.
[[nodiscard]] LibraryEntry ownLibraryEntry(const OwnLibrary &library);

} // namespace domila
