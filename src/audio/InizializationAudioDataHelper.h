#pragma once
// Fixes profiles whose dream job does not fit the child's gender, once when the scene
// starts. (The rules that build the word catalogues from their recordings run when the
// content pack is built, not here.)

#include <string_view>

#include "engine/scene/component.h"

namespace bk {

class AudioDataManager;
class DataManager;

class InizializationAudioDataHelper final : public Component {
public:
    std::string_view typeName() const override { return "InizializationAudioDataHelper"; }
    void describe(Inspector& in) override;
    void start() override;

    // A boy with a girls' job gets job 25, a girl with a boys' job job 5. Only memory is
    // changed; the next save of the profiles writes it.
    void InitializeJobIndexes();

    static constexpr int kMaleFallbackJobId = 25;
    static constexpr int kFemaleFallbackJobId = 5;

    DataManager* dataManager = nullptr;
    AudioDataManager* audioDataManager = nullptr;
};

}  // namespace bk
