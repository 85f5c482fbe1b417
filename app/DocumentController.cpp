/*
 * Numbers the document windows and keeps each one's name, file and change count.
 */
#include "app/DocumentController.h"

#include <algorithm>
#include <limits>

namespace DocumentController {

int32_t NextDocumentNumber() {
    // At the largest int32_t the counter stays put instead of overflowing.
    if (mDocumentCount < std::numeric_limits<int32_t>::max()) ++mDocumentCount;
    return mDocumentCount;
}

}  // namespace DocumentController

namespace app {

std::string UntitledTitle(int32_t number) { return std::string(kUntitledDocument) + std::to_string(number); }

DocumentWindowState::DocumentWindowState(const fw::FolderItem& file,
                                         const std::function<void(const fw::FolderItem&)>& loadDocument)
    : mNumber(DocumentController::NextDocumentNumber()) {
    mDocumentName = UntitledTitle(mNumber);
    if (!file.IsNil()) {
        mFile = file;
        mDocumentName = mFile.DisplayName();
        // While this is set, UpdateChangeCount returns at once, so changes made by loading are not
        // counted; it must be cleared before the reset below.
        mLoadingDocument = true;
        if (loadDocument) loadDocument(mFile);
        mLoadingDocument = false;
        UpdateChangeCount(0);
    }
}

void DocumentWindowState::ForgetFile() {
    mFile = fw::FolderItem();
    mDocumentName = UntitledTitle(mNumber);
}

void DocumentWindowState::UpdateChangeCount(int32_t n) {
    if (mLoadingDocument) return;
    if (n == 0) {
        mChangeCount = 0;
    } else {
        // Added in 64 bits so that the sum cannot overflow before it is clamped: 2147483647 plus 1
        // stays 2147483647.
        const int64_t sum = int64_t(mChangeCount) + n;
        mChangeCount = static_cast<int32_t>(
            std::clamp<int64_t>(sum, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
    }
    mIsEdited = mChangeCount != 0;
}

}  // namespace app
