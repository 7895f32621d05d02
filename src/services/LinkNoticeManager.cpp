#include "services/LinkNoticeManager.h"

#include "common/Notices.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene.h"

namespace bk {

std::string_view LinkNoticeManager::NoticeFor(const Services::OpenFailure& failure) {
    using Kind = Services::OpenFailure::Kind;
    switch (failure.kind) {
        case Kind::NoOpener: return failure.mail ? kNoOpenerMailNotice : kNoOpenerNotice;
        case Kind::OpenerFailed: return failure.mail ? kOpenerFailedMailNotice : kOpenerFailedNotice;
        case Kind::Refused: break;
    }
    return kLinkRefusedNotice;
}

void LinkNoticeManager::update(float) {
    auto failures = engine().platform().services.takeOpenFailures();
    // One notice at a time: the latest failure is the one the parent just asked for.
    if (!failures.empty()) ShowNoticeOnShownScreen(scene(), NoticeFor(failures.back()));
}

}  // namespace bk
