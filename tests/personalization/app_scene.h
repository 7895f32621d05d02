/*
 * Builds a "Main" scene whose "ScriptsManager" object carries the data, audio and personalisation
 * managers, then starts it on a TestEngine. Tests reach the managers through plain pointers,
 * switch the child with activate(), and observe the result through loadedRecordings() and
 * logHas(). The components must all be attached before the scene is handed to the engine.
 */
#pragma once
// The managers' object with the components personalisation needs, over a fixture pack.

#include <memory>
#include <optional>
#include <set>
#include <string>

#include "audio/AudioDataManager.h"
#include "audio/AudioManager.h"
#include "audio/InizializationAudioDataHelper.h"
#include "audio/PersonalizedStoriesManager.h"
#include "engine/scene/element.h"
#include "engine/log.h"
#include "model/DataManager.h"
#include "support/test_engine.h"

namespace bk::test {

// The manager pointers do not own anything: the components belong to the scene's element, so they
// must not be used once that scene is gone.
struct AppScene {
    explicit AppScene(const std::filesystem::path& pack, std::optional<std::uint64_t> seed = std::nullopt)
        : te(pack, "pers") {
        // The seed goes in before te.start(), so it is already in place when the managers start;
        // without one the platform's own setting is left alone.
        if (seed) {
            te.platform.seeded = true;
            te.platform.seed = *seed;
        }
        auto scene = te.makeScene("Main");
        auto object = std::make_unique<Element>("ScriptsManager");
        data = add<DataManager>(*object);
        audio = add<AudioManager>(*object);
        words = add<AudioDataManager>(*object);
        helper = add<InizializationAudioDataHelper>(*object);
        stories = add<PersonalizedStoriesManager>(*object);
        scene->root().addChild(std::move(object));
        te.start(std::move(scene));
    }

    template <class T>
    static T* add(Element& e) {
        // addComponent() returns a less specific pointer; the cast back is valid because the
        // object was created as T on this very line.
        return static_cast<T*>(e.addComponent(std::make_unique<T>()));
    }

    void activate(int profile) {
        // Unloading happens while the index still names the old child; the index then moves, and
        // the load picks up the new child's words.
        words->UnloadAudioData();
        data->activeProfileIndex = profile;
        words->LoadAudioData();
    }

    // Every catalogue and script recording that holds its samples now.
    std::set<std::string> loadedRecordings() const {
        // Being a set, it lists a recording used in several places once, under its clip name.
        std::set<std::string> out;
        // A clip may be null, as with a name that has no genitive recording, so that is tested
        // before loaded().
        auto add = [&out](const AudioClipPtr& c) {
            if (c && c->loaded()) out.insert(c->name());
        };
        for (auto& n : words->names) {
            add(n.nameNominativeAudioClip);
            add(n.nameGenitiveAudioClip);
            add(n.nameDativeAudioClip);
        }
        for (auto& e : words->hair) add(e.hairAudioClip);
        for (auto& e : words->thoughts) add(e.thoughtAudioClip);
        for (auto& e : words->sports) add(e.sportAudioClip);
        for (auto& e : words->toys) add(e.toyAudioClip);
        for (auto& e : words->foods) add(e.foodAudioClip);
        for (auto& e : words->jobs) add(e.jobAudioClip);
        for (auto& e : words->eyeColors) add(e.eyeColorAudioClip);
        for (auto& s : words->personalizedStoryTracks) {
            for (auto& c : s.audioClips) add(c);
            // A script holds fixed clips and also groups of alternatives, and both have to be
            // walked to see all it keeps loaded.
            for (auto& p : s.randomClips) {
                for (auto& c : p.randomAudioClips) add(c);
            }
        }
        return out;
    }

    TestEngine te;
    DataManager* data = nullptr;
    AudioManager* audio = nullptr;
    AudioDataManager* words = nullptr;
    InizializationAudioDataHelper* helper = nullptr;
    PersonalizedStoriesManager* stories = nullptr;
};

// Level and text must match on the same line; the caller passes lines it has already taken from
// the log.
inline bool logHas(const std::vector<Log::Line>& lines, LogLevel level, const std::string& part) {
    for (const auto& l : lines) {
        if (l.level == level && l.text.find(part) != std::string::npos) return true;
    }
    return false;
}

}  // namespace bk::test
