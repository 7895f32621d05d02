// Joining a personalised story of 80 mono 48 kHz FLAC segments (about ten minutes in all).
// CombineAudioClips makes a clip that plays the parts back to back; what it costs now is
// what reading it costs: its samples read whole (GetData, for whoever asks) and the story
// played through the mixer as a sound device pulls it. Next to it the old path (every
// part decoded into one float buffer of the whole story), the bare decode + copy of the
// same samples into memory that is not zeroed first (the floor), and the tools a user
// would reach for (sox and ffmpeg's concat writing raw floats to /dev/null), all from the
// same files. bench/audio_join_compare.py turns the figures into ratios.

#include <benchmark/benchmark.h>
#include <sndfile.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "audio/CombineAudioClips.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/mixer.h"
#include "engine/audio/sample_buffer.h"
#include "engine/audio/sound_file.h"
#include "engine/log.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

constexpr int kSegments = 80;
constexpr std::int64_t kSegmentSamples = 48000 * 15 / 2;  // 7.5 s: 80 of them make 10 minutes

// Something with the shape of narration: voiced syllables (a wandering pitch with
// harmonics) under an envelope, short pauses, a little breath noise.
std::vector<float> speechLike(std::uint32_t seed) {
    std::mt19937 rng(seed);
    std::normal_distribution<float> noise(0.0f, 0.01f);
    std::uniform_real_distribution<float> pitch(90.0f, 260.0f);
    std::vector<float> v(static_cast<std::size_t>(kSegmentSamples));
    float phase = 0, f0 = pitch(rng);
    for (std::size_t i = 0; i < v.size(); ++i) {
        if (i % 9600 == 0) f0 = pitch(rng);  // a new syllable every 0.2 s
        float t = float(i % 9600) / 9600.0f;
        float envelope = t < 0.75f ? std::sin(3.14159f * t / 0.75f) : 0.0f;
        phase += 6.2831853f * f0 / 48000.0f;
        float voiced = 0.3f * std::sin(phase) + 0.15f * std::sin(2 * phase) + 0.08f * std::sin(3 * phase) +
                       0.04f * std::sin(5 * phase);
        v[i] = envelope * voiced + noise(rng);
    }
    return v;
}

struct Fixture {
    fs::path dir;
    std::vector<fs::path> files;
    std::vector<bk::AudioClipPtr> clips;  // headers only, as the catalogue holds them

    Fixture() {
        dir = fs::temp_directory_path() / "bajkolin-bench-join";
        fs::create_directories(dir);
        for (int i = 0; i < kSegments; ++i) {
            fs::path f = dir / ("seg_" + std::to_string(100 + i) + ".flac");
            if (!fs::exists(f)) {
                std::string error;
                if (!bk::writeFlac16(f, speechLike(std::uint32_t(i)), 1, 48000, error)) std::abort();
            }
            files.push_back(f);
            clips.push_back(bk::AudioClip::fromFile(f, f.stem().string()));
        }
        std::ofstream list(dir / "list.txt");
        for (const auto& f : files) list << "file '" << f.string() << "'\n";
    }
    std::int64_t totalSamples() const { return kSegmentSamples * kSegments; }
};

Fixture& fixture() {
    static Fixture f;
    return f;
}

// kB from /proc/self/status ("VmRSS:" now, "VmHWM:" the peak since the last reset).
long statusKb(const std::string& key) {
    std::ifstream status("/proc/self/status");
    std::string word;
    while (status >> word) {
        if (word == key) {
            long kb = 0;
            status >> kb;
            return kb;
        }
        status.ignore(1 << 12, '\n');
    }
    return -1;
}

// Starts the peak over from the present resident size.
void resetPeakRss() { std::ofstream("/proc/self/clear_refs") << "5"; }

// Runs a tool without a shell; true when it exited with 0.
bool run(const std::vector<std::string>& args) {
    std::vector<char*> argv;
    for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    int rc = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0) return false;
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

void setCounters(benchmark::State& state) {
    double seconds = double(fixture().totalSamples()) / 48000.0;
    state.counters["audio_s"] = seconds;
    state.SetBytesProcessed(state.iterations() * fixture().totalSamples() * std::int64_t(sizeof(float)));
}

// Runs `join` once per iteration; counts the peak resident memory it added.
template <class Join>
void measureJoin(benchmark::State& state, Join join) {
    bk::Log::setEcho(false);
    long peakExtraKb = 0;
    for (auto _ : state) {
        state.PauseTiming();
        resetPeakRss();
        const long before = statusKb("VmRSS:");
        state.ResumeTiming();
        if (!join()) state.SkipWithError("join failed");
        peakExtraKb = std::max(peakExtraKb, statusKb("VmHWM:") - before);
    }
    bk::Log::takeRecent();
    setCounters(state);
    state.counters["peak_extra_MB"] = double(peakExtraKb) / 1024.0;
}

// The joined clip's samples read whole, as GetData gives them to whoever asks.
void BM_CombineAndReadWhole(benchmark::State& state) {
    Fixture& f = fixture();
    measureJoin(state, [&f] {
        bk::AudioClipPtr joined = bk::CombineAudioClips("bench", f.clips);
        if (!joined || joined->samples() != f.totalSamples()) return false;
        bk::SampleBuffer all(std::size_t(joined->samples()));
        bool ok = joined->getData(all);
        benchmark::DoNotOptimize(all.data());
        return ok;
    });
}
BENCHMARK(BM_CombineAndReadWhole)->Unit(benchmark::kMillisecond)->UseRealTime();

// The joined clip heard: pulled through the mixer in 1024-frame blocks, the decoder thread
// filling the ring. Nothing of the story is held beyond the ring.
void BM_CombineAndPlayThroughMixer(benchmark::State& state) {
    Fixture& f = fixture();
    measureJoin(state, [&f] {
        bk::AudioClipPtr joined = bk::CombineAudioClips("bench", f.clips);
        if (!joined) return false;
        bk::Mixer mixer;
        mixer.setDeviceDriven(true);
        bk::AudioSource source(mixer);
        source.setClip(joined);
        source.play();
        std::vector<float> block(1024);
        std::int64_t pulled = 0;
        while (source.isPlaying()) {
            mixer.awaitDecoded(std::int64_t(block.size()));  // as a device: never ahead of the decoder
            mixer.mix(block);
            benchmark::DoNotOptimize(block.data());
            if ((pulled += 1024) % 1600 < 1024) mixer.advance(0);
        }
        return pulled >= f.totalSamples();
    });
}
BENCHMARK(BM_CombineAndPlayThroughMixer)->Unit(benchmark::kMillisecond)->UseRealTime();

// The old path: one float buffer of the whole story, every part decoded into it.
void BM_OldJoinIntoOneBuffer(benchmark::State& state) {
    Fixture& f = fixture();
    measureJoin(state, [&f] {
        bk::SampleBuffer joined(std::size_t(f.totalSamples()));
        std::size_t at = 0;
        bool ok = true;
        for (const bk::AudioClipPtr& clip : f.clips) {
            std::size_t count = std::size_t(clip->samples());
            ok &= clip->getData(std::span<float>(joined.data() + at, count), 0);
            at += count;
        }
        benchmark::DoNotOptimize(joined.data());
        return ok;
    });
}
BENCHMARK(BM_OldJoinIntoOneBuffer)->Unit(benchmark::kMillisecond)->UseRealTime();

// The floor: every file decoded into its own buffer with libsndfile, then copied on; no
// buffer is zeroed first.
void BM_BareDecodeAndCopy(benchmark::State& state) {
    Fixture& f = fixture();
    for (auto _ : state) {
        bk::SampleBuffer joined(std::size_t(f.totalSamples()));
        std::size_t at = 0;
        for (const auto& file : f.files) {
            SF_INFO info{};
            SNDFILE* sf = sf_open(file.c_str(), SFM_READ, &info);
            sf_command(sf, SFC_SET_NORM_FLOAT, nullptr, SF_TRUE);
            bk::SampleBuffer part(std::size_t(info.frames * info.channels));
            sf_readf_float(sf, part.data(), info.frames);
            sf_close(sf);
            std::memcpy(joined.data() + at, part.data(), part.size() * sizeof(float));
            at += part.size();
        }
        benchmark::DoNotOptimize(joined.data());
    }
    setCounters(state);
}
BENCHMARK(BM_BareDecodeAndCopy)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_SoxConcatToDevNull(benchmark::State& state) {
    Fixture& f = fixture();
    std::vector<std::string> args{"sox"};
    for (const auto& file : f.files) args.push_back(file.string());
    for (const char* a : {"-t", "raw", "-e", "floating-point", "-b", "32", "/dev/null"}) args.push_back(a);
    for (auto _ : state) {
        if (!run(args)) state.SkipWithError("sox is not available");
    }
    setCounters(state);
}
BENCHMARK(BM_SoxConcatToDevNull)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_FfmpegConcatToDevNull(benchmark::State& state) {
    Fixture& f = fixture();
    std::vector<std::string> args{"ffmpeg", "-nostdin", "-loglevel", "error", "-y", "-f", "concat",
                                  "-safe", "0", "-i", (f.dir / "list.txt").string(), "-f", "f32le",
                                  "-acodec", "pcm_f32le", "/dev/null"};
    for (auto _ : state) {
        if (!run(args)) state.SkipWithError("ffmpeg is not available");
    }
    setCounters(state);
}
BENCHMARK(BM_FfmpegConcatToDevNull)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
