#pragma once
// The own recordings while the app runs: their list as stories of their own category, the
// import worker with its queue, and the form that names a processed recording before it is
// stored. Screens call it; it knows no screen.

#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "audio/OwnRecordings.h"
#include "audio/RecordingImporter.h"
#include "audio/VoiceRecorder.h"
#include "engine/scene/component.h"
#include "records/StoryTrack.h"

namespace bk {

class DataManager;

class OwnRecordingsManager final : public Component {
public:
    std::string_view typeName() const override { return "OwnRecordingsManager"; }
    void describe(Inspector& in) override;
    void awake() override;
    void update(float dt) override;

    // ---- Adding -------------------------------------------------------------------------
    // Queues a file (a second one waits for the first); the form opens when it is processed.
    void ImportFile(std::string path);
    void CancelImport();
    // The processed recording waiting for its title and cover.
    bool IsFormPending() const { return form_.has_value(); }
    void SaveImported(std::string title, std::string cover);
    void CancelImported();

    // ---- Recording in the app ------------------------------------------------------------
    void StartRecording();
    void PauseOrResumeRecording();
    // Ends the recording and hands it to the import (then the form opens as for a file).
    void StopRecording();
    void CancelRecording();
    bool isRecording = false;
    bool isRecordingPaused = false;
    float recordingSeconds = 0;
    float recordingLevel = 0;

    // ---- Managing (index k of the list) ---------------------------------------------------
    void RenameRecording(int k, std::string title);
    void SetRecordingCover(int k, std::string cover);
    void DeleteRecording(int k);
    void SetRecordingFavorite(int k, bool favorite);

    // What the screens show.
    bool isImporting = false;
    float importProgress = 0;
    int importsWaiting = 0;
    std::string formTitle;        // pre-filled from the tags or the file name
    std::string lastImportMessage;  // Croatian, for the screen; empty when all went well
    int revision = 0;             // grows whenever the list changed
    std::vector<std::string> covers;

    OwnRecordings* recordings() { return recordings_.get(); }

private:
    void RebuildStories();
    void RepointFavorites(const std::vector<StoryTrackPtr>& before);
    void TakeFinished();
    void Report(ImportProblem problem, const std::string& detail, const std::string& source);

    DataManager* dataManager_ = nullptr;
    std::unique_ptr<OwnRecordings> recordings_;
    std::vector<std::string> storyIds_;  // the recording of each story the data manager holds
    std::unique_ptr<RecordingImporter> importer_;
    std::optional<RecordingImporter::Finished> form_;
    VoiceRecorder recorder_;
    std::set<std::string> recordedSources_;  // temporaries of the recorder, removed once used
    int recordings_made_ = 0;
    void RecorderFrame();
    void ForgetSource(const std::filesystem::path& source);
};

// What the screen says about a problem, in Croatian.
std::string ImportProblemMessage(ImportProblem problem);

}  // namespace bk
