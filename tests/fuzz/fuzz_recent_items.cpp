// The recent-items reader on any bytes: it never reads past the end, and what
// it reads writes out and reads back the same.
#include <cstdint>
#include <cstdlib>
#include <span>

#include "app/RecentItems.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const fw::FolderItem base = fw::FolderItem::FromPath("/nonexistent-velmoran/app/velmoran");
    RecentItems::List list;
    list.Deserialise(std::span<const uint8_t>(data, size), base);
    if (list.Count() > static_cast<int>(size / 5)) std::abort();  // a record takes at least 5 bytes
    RecentItems::List again;
    again.Deserialise(list.Serialise(base), base);
    if (again.Items() != list.Items()) std::abort();
    return 0;
}
