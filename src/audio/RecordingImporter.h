#pragma once
// Runs the processing of recordings on one worker thread, one after another: a second
// import while one runs waits in the queue. The main thread polls takeFinished() every
// frame and commits what came out. The worker is joined when the importer goes.

#include <condition_variable>
#include <deque>
#include <filesystem>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <thread>

#include "audio/RecordingProcessor.h"

namespace bk {

class RecordingImporter {
public:
    struct Job {
        std::filesystem::path source, destination;
        std::string id;
    };
    struct Finished {
        Job job;
        ProcessedRecording result;
    };

    RecordingImporter() = default;
    ~RecordingImporter();
    RecordingImporter(const RecordingImporter&) = delete;
    RecordingImporter& operator=(const RecordingImporter&) = delete;

    void enqueue(Job job);
    // Stops the recording being processed (it comes out as cancelled) and drops the queue.
    void cancelAll();
    std::optional<Finished> takeFinished();

    // What the progress bar shows.
    bool busy() const;
    float fraction() const { return progress_.fraction; }
    std::size_t waiting() const;
    // Ids of jobs not yet taken back, so new ones do not reuse them.
    std::set<std::string> reservedIds() const;

private:
    void run();
    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<Job> queue_;
    std::deque<Finished> finished_;
    std::optional<Job> current_;
    ImportProgress progress_;
    bool stopping_ = false;
    std::thread worker_;
};

}  // namespace bk
