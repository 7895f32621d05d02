#pragma once
// Every text of the word catalogues' sources (names in all their cases, descriptions): what
// the lists sort and search.

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace bk::test {

inline std::vector<std::string> CatalogueWordTexts() {
    std::vector<std::string> texts;
    const std::filesystem::path words = std::filesystem::path(BAJKOLIN_SOURCE_DIR) / "content/words";
    for (const auto& entry : std::filesystem::directory_iterator(words)) {
        std::ifstream in(entry.path());
        for (const auto& word : nlohmann::json::parse(in)) {
            for (const char* key : {"nominative", "genitive", "dative", "description"}) {
                if (word.contains(key) && word[key].is_string()) texts.push_back(word[key].get<std::string>());
            }
        }
    }
    return texts;
}

}  // namespace bk::test
