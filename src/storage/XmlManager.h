#pragma once
// The story-state files, the profiles file and the favourites file in the data folder.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/component.h"
#include "records/FavoriteList.h"
#include "records/StoryTrack.h"

namespace bk {

class SavedLists;

class XmlManager final : public Component {
public:
    std::string_view typeName() const override { return "XmlManager"; }
    void describe(Inspector& in) override;
    void start() override;

    // All seven story-state files, classic, world, original, youngest, personalised, Bible,
    // Greek, each replacing its file.
    void SaveXmlExternal();
    // Reads the story-state files that exist into the catalogue's run-time fields.
    void LoadXmlExternal();
    void SaveXmlProfilesList();
    // Replaces the profiles with the file's only when the whole file could be read.
    void LoadXMLProfilesList();
    void SaveXmlFavoriteList();
    // The file's records, or none for a missing file.
    std::vector<FavoriteList> LoadXMLFavoriteList();
    // The same, but null when the file exists and cannot be read (it is then moved aside),
    // so that the caller can keep the list it has.
    std::optional<std::vector<FavoriteList>> ReadFavoriteRecords();
    // Writes the favourites file with the entries whose mark is set, as the favourites tab
    // saves them after its rebuild, without changing the list. Nothing is written before
    // the list has been rebuilt from the file in this run.
    void SaveMarkedFavoriteList();

    // The data manager, which holds the lists; found on "ScriptsManager" when first needed.
    SavedLists* dataManager = nullptr;

private:
    // Reads a file that exists; an unreadable one is logged and moved aside.
    bool readStoryStateFile(std::string_view file, std::vector<StoryTrackPtr>& stories,
                            bool withFavorite);
    bool writeFile(std::string_view file, const std::string& bytes);
    SavedLists* data();
};

}  // namespace bk
