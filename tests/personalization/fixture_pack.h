#pragma once
// A small content pack for the personalisation tests: the catalogues of
// tests/fixtures/personalization, sixteen scripts laid out from the real word-slot table,
// and a short recording of its own length behind every resource path they name.

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/audio/sound_file.h"
#include "support/test_engine.h"

namespace bk::test {

class FixturePack {
public:
    // `shortenScript`: that script is cut one position short of its slot row.
    explicit FixturePack(int shortenScript = -1) : dir_(freshTempDir("perspack")) {
        namespace fs = std::filesystem;
        const fs::path src = fs::path(BAJKOLIN_SOURCE_DIR) / "tests/fixtures/personalization/catalogue";
        fs::copy(src, dir_ / "catalogue", fs::copy_options::recursive);
        fs::create_directories(dir_ / "catalogue/personalized");
        fs::copy_file(fs::path(BAJKOLIN_SOURCE_DIR) / "content/personalized/slots.json",
                      dir_ / "catalogue/personalized/slots.json", fs::copy_options::overwrite_existing);
        writeScripts(shortenScript);
        writeRecordings();
    }
    ~FixturePack() {
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }
    const std::filesystem::path& dir() const { return dir_; }

    static nlohmann::json readJson(const std::filesystem::path& file) {
        std::ifstream in(file);
        return nlohmann::json::parse(in);
    }
    static nlohmann::json slotTable() {
        return readJson(std::filesystem::path(BAJKOLIN_SOURCE_DIR) / "content/personalized/slots.json");
    }

private:
    static std::string two(int n) {
        std::string s = std::to_string(n);
        return s.size() < 2 ? s.insert(0, 1, '0') : s;
    }

    void writeScripts(int shortenScript) {
        const nlohmann::json rows = slotTable()["slots"];
        for (int k = 0; k < int(rows.size()); ++k) {
            std::set<int> slots;
            int last = 0;
            for (const auto& cell : rows[k]["words"]) {
                slots.insert(cell[0].get<int>());
                last = std::max(last, cell[0].get<int>());
            }
            // One narration segment after the last word, so every script ends in narration.
            int length = k == shortenScript ? last : last + 2;
            nlohmann::json clips = nlohmann::json::array();
            for (int i = 0; i < length; ++i) {
                clips.push_back(slots.count(i) ? "Pers/slot" : "Pers/" + two(k) + "/" + two(i));
            }
            nlohmann::json script = {{"name", "pers_" + two(k)}, {"genderType", (k + 1) % 2},
                                     {"audioClips", clips}, {"randomClips", randomClips(k)}};
            std::ofstream(dir_ / ("catalogue/personalized/" + two(k) + ".json")) << script.dump(1);
        }
    }

    // Story 1: a passage over narration (three alternatives) and one over its Dad.N slot at 3.
    // Story 2 lists a passage although its story is not changeable. Story 4 is changeable
    // with no passages.
    static nlohmann::json randomClips(int k) {
        auto alternatives = [k](int id, int count) {
            nlohmann::json list = nlohmann::json::array();
            for (int j = 0; j < count; ++j) list.push_back("Pers/" + two(k) + "/r" + std::to_string(id) + "_" + std::to_string(j));
            return nlohmann::json{{"Id", id}, {"randomAudioClips", list}};
        };
        if (k == 1) return {alternatives(0, 3), alternatives(3, 2)};
        if (k == 2) return {alternatives(0, 2)};
        return nlohmann::json::array();
    }

    void collectPaths(const nlohmann::json& j, std::set<std::string>& out) {
        if (j.is_string()) {
            const std::string s = j.get<std::string>();
            if (s.rfind("Words/", 0) == 0 || s.rfind("Pers/", 0) == 0) out.insert(s);
        } else if (j.is_structured()) {
            for (const auto& item : j) collectPaths(item, out);
        }
    }

    void writeRecordings() {
        std::set<std::string> paths;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(dir_ / "catalogue")) {
            if (entry.path().extension() == ".json") collectPaths(readJson(entry.path()), paths);
        }
        // Every recording gets its own length and a pattern of its own, so a joined clip
        // shows which parts went in and in which order.
        int frames = 300;
        for (const std::string& path : paths) {
            std::vector<float> samples(static_cast<std::size_t>(frames));
            for (int i = 0; i < frames; ++i) samples[std::size_t(i)] = float((i * 7 + frames) % 200 - 100) / 256.0f;
            const auto file = dir_ / "audio" / (path + ".flac");
            std::filesystem::create_directories(file.parent_path());
            std::string error;
            if (!writeFlac16(file, samples, 1, 48000, error)) throw std::runtime_error(error);
            frames += 3;
        }
    }

    std::filesystem::path dir_;
};

}  // namespace bk::test
