#pragma once

namespace domila {

// "Check for Updates…": reads the release feed off the main thread, then tells the user what it found
// in a small dialog whose "Open Release Page" button opens the release page in the browser.
void showUpdateCheck();

} // namespace domila
