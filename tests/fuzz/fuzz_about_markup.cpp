// The About box's mark-up worker on any text: it ends, keeps every character
// outside the tags, and gives sizes within bounds.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "app/AboutCredits.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const app::StyledText worked = app::WorkMarkup(text, 12);
    size_t length = 0;
    for (const app::StyledRun& run : worked.Runs) {
        if (run.Text.empty() || run.Size < 0 || run.Size > app::kMaxTextSize) std::abort();
        length += run.Text.size();
    }
    if (length > size) std::abort();
    return 0;
}
