/*
 * Brings in recordings, from the microphone or from files, and shows the stored ones as story
 * tracks. awake() must run first, as it loads the list and makes the importer. Each frame update()
 * queues dropped files, polls the recorder and, with no form open, takes one finished import,
 * which opens the form unless it failed; SaveImported() or CancelImported() closes it and lets the
 * next through. A stopped recording goes through the same import as a chosen file. A stored change
 * rebuilds the stories, except a heart, which is set in place.
 */
#include "audio/OwnRecordingsManager.h"

#include <algorithm>
#include <cstdio>

#include "engine/audio/audio_clip.h"
#include "engine/scene/engine.h"
#include "engine/log.h"
#include "engine/platform.h"
#include "engine/scene/scene.h"
#include "model/DataManager.h"

namespace bk {

namespace {
std::string minutesText(double seconds) {
    // Rounded to the nearest second before it is split: 59.6 becomes 60 and shows as 1:00.
    int s = int(seconds + 0.5);
    char buf[32];
    std::snprintf(buf, sizeof buf, "%d:%02d", s / 60, s % 60);
    return buf;
}
}  // namespace

std::string ImportProblemMessage(ImportProblem problem) {
    switch (problem) {
        case ImportProblem::None: return "";
        case ImportProblem::NotFound: return "Datoteka nije pronađena.";
        case ImportProblem::NotAudio: return "Ova datoteka nije snimka koju aplikacija može pročitati (WAV, FLAC, Ogg, Opus ili MP3).";
        case ImportProblem::Damaged: return "Snimka je oštećena i ne može se pročitati do kraja.";
        case ImportProblem::TooShort: return "Snimka je kraća od jedne sekunde.";
        case ImportProblem::TooLong: return "Snimka je dulja od tri sata.";
        case ImportProblem::Silent: return "U snimci se ništa ne čuje.";
        case ImportProblem::DiskFull: return "Na disku nema mjesta. Ništa nije izgubljeno; oslobodite mjesto i pokušajte ponovno.";
        case ImportProblem::WriteFailed: return "Snimka se nije mogla spremiti. Ništa nije izgubljeno.";
        case ImportProblem::Cancelled: return "Dodavanje je prekinuto.";
    }
    return "";
}

void OwnRecordingsManager::describe(Inspector& in) {
    in.field("isImporting", isImporting)
        .field("importProgress", importProgress)
        .field("importsWaiting", importsWaiting)
        .field("formTitle", formTitle)
        .field("lastImportMessage", lastImportMessage)
        .field("revision", revision);
    in.field("isRecording", isRecording)
        .field("isRecordingPaused", isRecordingPaused)
        .field("recordingSeconds", recordingSeconds)
        .field("recordingLevel", recordingLevel);
    in.op("StartRecording", &OwnRecordingsManager::StartRecording);
    in.op("PauseOrResumeRecording", &OwnRecordingsManager::PauseOrResumeRecording);
    in.op("StopRecording", &OwnRecordingsManager::StopRecording);
    in.op("CancelRecording", &OwnRecordingsManager::CancelRecording);
    in.op("ImportFile", &OwnRecordingsManager::ImportFile);
    in.op("CancelImport", &OwnRecordingsManager::CancelImport);
    in.op("IsFormPending", &OwnRecordingsManager::IsFormPending);
    in.op("SaveImported", &OwnRecordingsManager::SaveImported);
    in.op("CancelImported", &OwnRecordingsManager::CancelImported);
    in.op("RenameRecording", &OwnRecordingsManager::RenameRecording);
    in.op("SetRecordingCover", &OwnRecordingsManager::SetRecordingCover);
    in.op("DeleteRecording", &OwnRecordingsManager::DeleteRecording);
    in.op("SetRecordingFavorite", &OwnRecordingsManager::SetRecordingFavorite);
}

void OwnRecordingsManager::awake() {
    dataManager_ = scene().findOn<DataManager>("ScriptsManager");
    recordings_ = std::make_unique<OwnRecordings>(engine().platform().files);
    recordings_->load();
    covers = coverChoices(engine().platform().resources.packDir());
    importer_ = std::make_unique<RecordingImporter>();
    RebuildStories();
}

void OwnRecordingsManager::RebuildStories() {
    ++revision;
    if (!dataManager_) return;
    auto& stories = dataManager_->storyTracksOwnRecordings;
    // The old stories stay alive in `before`, as RepointFavorites() finds them by pointer. clear()
    // follows because a moved-from vector has no promised content.
    std::vector<StoryTrackPtr> before = std::move(stories);
    stories.clear();
    const auto& list = recordings_->list();
    for (std::size_t k = 0; k < list.size(); ++k) {
        auto s = std::make_shared<StoryTrack>();
        // The id is the position in the list, so it shifts on a deletion: with the recording at 1
        // gone, the one at 2 becomes 1.
        s->id = int(k);
        s->orderId = int(k);
        s->storyType = TrackType::OwnRecording;
        s->storyName = list[k].title;
        s->storyImage = list[k].cover;
        s->shortComment = "Naša snimka · " + minutesText(list[k].seconds);
        s->description = "Dodana " + list[k].date.substr(0, 10) + ".";
        s->analyticsName = "own_recording";
        s->isStoryFavorited = list[k].favorite;
        s->audioClip = AudioClip::fromFile(recordings_->fileOf(list[k].id), list[k].id, AudioClip::Holding::Streamed);
        stories.push_back(std::move(s));
    }
    // Must come before storyIds_ is refilled: it still needs the ids that belong to the positions
    // in `before`.
    RepointFavorites(before);
    storyIds_.clear();
    for (const auto& r : list) storyIds_.push_back(r.id);
}

// The favourites list holds the stories of the list before; each takes the new story of its
// recording, in the same place, or leaves when the recording is gone.
void OwnRecordingsManager::RepointFavorites(const std::vector<StoryTrackPtr>& before) {
    auto& favorites = dataManager_->storyTracksFavoriteStories;
    const auto& list = recordings_->list();
    for (auto it = favorites.begin(); it != favorites.end();) {
        auto old = std::find(before.begin(), before.end(), *it);
        std::size_t k = std::size_t(old - before.begin());
        // A favourite that is not among the old recordings, such as a story of the catalogue,
        // keeps its place untouched.
        if (old == before.end() || k >= storyIds_.size()) {
            ++it;
            continue;
        }
        // The id carries over from the old position to the new one: a story at 2 whose id was r5
        // takes the new story at 1 when r5 now stands there.
        auto now = std::find_if(list.begin(), list.end(), [&](const OwnRecording& r) { return r.id == storyIds_[k]; });
        if (now == list.end()) {
            it = favorites.erase(it);
            continue;
        }
        *it = dataManager_->storyTracksOwnRecordings[std::size_t(now - list.begin())];
        ++it;
    }
}

void OwnRecordingsManager::update(float) {
    if (!importer_) return;
    for (const auto& path : engine().platform().takeDroppedFiles()) ImportFile(path);
    RecorderFrame();
    // While a form is open the next finished import waits in the importer; taking it would replace
    // the result the form is about.
    if (!form_) TakeFinished();
    isImporting = importer_->busy();
    importProgress = importer_->fraction();
    importsWaiting = int(importer_->waiting());
}

void OwnRecordingsManager::ImportFile(std::string path) {
    if (!importer_) return;
    // Queued imports have no entry yet, and the one in the form has already left the importer, so
    // both kinds of id are reserved here. With r4 the highest stored, r5 queued and r6 in the
    // form, the new one gets r7; otherwise two imports could share a file.
    auto reserved = importer_->reservedIds();
    if (form_) reserved.insert(form_->job.id);
    std::string id = recordings_->newId(reserved);
    Log::info("Own recordings: importing " + path);
    lastImportMessage.clear();
    importer_->enqueue({path, recordings_->fileOf(id), id});
    isImporting = true;
}

void OwnRecordingsManager::CancelImport() {
    if (importer_) importer_->cancelAll();
}

void OwnRecordingsManager::TakeFinished() {
    auto finished = importer_->takeFinished();
    if (!finished) return;
    bool recorded = recordedSources_.count(finished->job.source.string()) > 0;
    if (finished->result.problem != ImportProblem::None) {
        Report(finished->result.problem, finished->result.detail, finished->job.source.string());
        ForgetSource(finished->job.source);
        return;
    }
    // A recording of our own is named by its UTC day, as its file name is only a counter; an
    // imported file by its title tag or, without one, its file name.
    if (recorded) formTitle = "Naša snimka " + OwnRecordings::nowUtc().substr(0, 10);
    else if (finished->result.titleTag.empty()) formTitle = OwnRecordings::titleFromFileName(finished->job.source);
    else formTitle = OwnRecordings::cleanTitle(finished->result.titleTag);
    form_ = std::move(finished);
}

void OwnRecordingsManager::Report(ImportProblem problem, const std::string& detail, const std::string& source) {
    // A cancel is the parent's own doing: nothing to tell.
    if (problem == ImportProblem::Cancelled) {
        Log::info("Own recordings: import of " + source + " cancelled");
        return;
    }
    lastImportMessage = ImportProblemMessage(problem);
    Log::warning("Own recordings: " + source + " not stored: " + describeProblem(problem) + " (" + detail + ")");
}

void OwnRecordingsManager::SaveImported(std::string title, std::string cover) {
    if (!form_) return;
    if (OwnRecordings::cleanTitle(title).empty()) title = formTitle;
    // A cover outside the pack's list becomes the first one, or none when the pack has no covers.
    if (std::find(covers.begin(), covers.end(), cover) == covers.end()) cover = covers.empty() ? "" : covers.front();
    std::string error;
    if (!recordings_->add(form_->result, form_->job.id, title, cover, error)) {
        Report(ImportProblem::WriteFailed, error, form_->job.source.string());
    } else {
        Log::info("Own recordings: stored \"" + OwnRecordings::cleanTitle(title) + "\"");
    }
    ForgetSource(form_->job.source);
    form_.reset();
    RebuildStories();
}

void OwnRecordingsManager::CancelImported() {
    // The processed file was only a temporary; it goes with the result.
    if (form_) ForgetSource(form_->job.source);
    form_.reset();
    lastImportMessage.clear();
}

void OwnRecordingsManager::RenameRecording(int k, std::string title) {
    const auto& list = recordings_->list();
    // k is a position in the current list; one out of range, as from a view not yet rebuilt, is
    // ignored.
    if (k < 0 || k >= int(list.size())) return;
    if (recordings_->rename(std::string(list[std::size_t(k)].id), title)) RebuildStories();
}

void OwnRecordingsManager::SetRecordingCover(int k, std::string cover) {
    const auto& list = recordings_->list();
    if (k < 0 || k >= int(list.size())) return;
    // Only a picture of the pack's covers, never a path from outside.
    if (std::find(covers.begin(), covers.end(), cover) == covers.end()) {
        Log::warning("Own recordings: no cover " + cover);
        return;
    }
    if (recordings_->setCover(std::string(list[std::size_t(k)].id), cover)) RebuildStories();
}

void OwnRecordingsManager::SetRecordingFavorite(int k, bool favorite) {
    const auto& list = recordings_->list();
    if (k < 0 || k >= int(list.size())) return;
    // Nothing shown changes unless the index was saved, so the heart matches what is stored.
    if (!recordings_->setFavorite(std::string(list[std::size_t(k)].id), favorite)) return;
    // In place: the player may hold this story while its heart is pressed.
    if (dataManager_ && k < int(dataManager_->storyTracksOwnRecordings.size())) {
        const StoryTrackPtr& story = dataManager_->storyTracksOwnRecordings[std::size_t(k)];
        story->isStoryFavorited = favorite;
        // Like a story of the catalogue: at the end of the favourites when hearted; un-hearted,
        // it leaves them when the tab is built again.
        auto& favorites = dataManager_->storyTracksFavoriteStories;
        // The search keeps a story from standing twice: un-hearting leaves it in the list, and a
        // second heart would add it again.
        if (favorite && std::find(favorites.begin(), favorites.end(), story) == favorites.end()) {
            favorites.push_back(story);
        }
    }
    ++revision;
}

void OwnRecordingsManager::DeleteRecording(int k) {
    const auto& list = recordings_->list();
    if (k < 0 || k >= int(list.size())) return;
    // The rebuild also drops the recording from the favourites and moves later positions down by
    // one.
    if (recordings_->remove(std::string(list[std::size_t(k)].id))) RebuildStories();
}

void OwnRecordingsManager::StartRecording() {
    if (recorder_.recording()) return;
    std::string error;
    // The counter gives each recording of a run its own file, so a new one does not write over one
    // still waiting to be imported.
    auto file = engine().platform().files.cacheDir() / ("recording-" + std::to_string(++recordings_made_) + ".wav");
    if (!recorder_.start(file, error)) {
        Log::warning("Own recordings: cannot record: " + error);
        lastImportMessage = "Nema mikrofona: aplikacija ne nalazi uređaj za snimanje.";
        return;
    }
    Log::info("Own recordings: recording");
    lastImportMessage.clear();
    isRecording = true;
    isRecordingPaused = false;
}

void OwnRecordingsManager::PauseOrResumeRecording() {
    if (!recorder_.recording()) return;
    recorder_.pause(!recorder_.paused());
    // Asked of the recorder instead of flipped here, so the field follows its real state.
    isRecordingPaused = recorder_.paused();
}

void OwnRecordingsManager::RecorderFrame() {
    if (!recorder_.recording()) return;
    std::string error;
    if (!recorder_.poll(error)) {
        Log::error("Own recordings: the recording could not be written: " + error);
        lastImportMessage = ImportProblemMessage(ImportProblem::DiskFull);
        isRecording = false;
        return;
    }
    recordingSeconds = float(recorder_.seconds());
    recordingLevel = recorder_.level();
    // At the limit the recording ends as if stopped by hand, so what was said goes on to the
    // import.
    if (recorder_.reachedLimit()) StopRecording();
}

void OwnRecordingsManager::StopRecording() {
    if (!recorder_.recording()) return;
    std::filesystem::path file = recorder_.stop();
    isRecording = isRecordingPaused = false;
    recordingLevel = 0;
    if (file.empty()) return;
    // The path marks the file as our own: TakeFinished() picks its title by it, and ForgetSource()
    // deletes only files noted here.
    recordedSources_.insert(file.string());
    ImportFile(file.string());
}

void OwnRecordingsManager::CancelRecording() {
    recorder_.discard();
    isRecording = isRecordingPaused = false;
    recordingSeconds = recordingLevel = 0;
}

void OwnRecordingsManager::ForgetSource(const std::filesystem::path& source) {
    // erase() returns 0 for a path that was not recorded here, so a file the family chose or
    // dropped in is left where it is.
    if (!recordedSources_.erase(source.string())) return;
    std::error_code ec;
    std::filesystem::remove(source, ec);
}

}  // namespace bk
