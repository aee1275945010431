#include "core/actions/reloadsignal.h"

#include "core/model/uuid.h"
#include "core/storage/sharedcontainer.h"

namespace domila {

std::filesystem::path reloadStampPath()
{
    return sharedContainer() / "reload";
}

void requestReload() noexcept
{
    try {
        // A fresh value each time, so a watcher sees a change even within one clock tick.
        writeFileAtomically(reloadStampPath(), Uuid::random().toString() + "\n",
                            std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    } catch (...) {
        // Widgets then refresh at their next scheduled reload.
    }
}

} // namespace domila
