#pragma once
// Recordings made by ffmpeg in the test: a speech-like signal (pink noise at a syllable
// rhythm, in a voice's band) between stretches of silence, brought to a chosen loudness, and ffmpeg's own
// reading of loudness and true peak of a file.

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <regex>
#include <string>

namespace bk::test {

inline std::string runOutput(const std::string& cmd, int* status = nullptr) {
    std::string out;
    FILE* p = popen((cmd + " 2>&1").c_str(), "r");
    if (!p) return out;
    std::array<char, 4096> buf;
    while (std::size_t n = std::fread(buf.data(), 1, buf.size(), p)) out.append(buf.data(), n);
    int rc = pclose(p);
    if (status) *status = WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
    return out;
}

struct Loudness {
    double lufs = NAN, truePeak = NAN;
};

// ffmpeg's ebur128 filter over the whole file.
inline Loudness measureWithFfmpeg(const std::filesystem::path& file) {
    std::string out = runOutput("ffmpeg -nostats -hide_banner -i " + file.string() +
                                " -af ebur128=peak=true -f null -");
    Loudness l;
    std::smatch m;
    auto summary = out.substr(std::min(out.size(), out.rfind("Summary:")));
    if (std::regex_search(summary, m, std::regex(R"(I:\s+(-?[0-9.]+|-inf) LUFS)"))) l.lufs = std::stod(m[1]);
    if (std::regex_search(summary, m, std::regex(R"(Peak:\s+(-?[0-9.]+|-inf) dBFS)"))) l.truePeak = std::stod(m[1]);
    return l;
}

// Silence, `soundSeconds` of speech-like sound, silence; at `lufs`, in the format the
// extension and ffmpeg `codec` arguments say. `clip` drives the sound into 0 dBFS first.
struct FixtureRecipe {
    double lead = 0.6, sound = 2.0, tail = 1.0;
    double lufs = -23;
    int rate = 48000, channels = 1;
    std::string codec;  // extra ffmpeg output arguments
    bool clip = false;
};

inline void makeFixture(const std::filesystem::path& out, const FixtureRecipe& s) {
    auto base = out.parent_path() / (out.stem().string() + "-base.wav");
    char graph[512];
    std::snprintf(graph, sizeof graph,
                  "anoisesrc=color=pink:seed=7:duration=%g:amplitude=0.5:sample_rate=48000,"
                  "tremolo=f=4:d=0.8,lowpass=f=6000,lowpass=f=6000,adelay=%d:all=1,apad=pad_dur=%g%s",
                  s.sound, int(s.lead * 1000), s.tail, s.clip ? ",volume=20dB,aeval=clip(val(0)\\,-1\\,1)" : "");
    int rc = 0;
    runOutput("ffmpeg -y -hide_banner -f lavfi -i \"" + std::string(graph) + "\" -c:a pcm_f32le " + base.string(), &rc);
    ASSERT_EQ(rc, 0) << "ffmpeg could not make " << base;
    Loudness measured = measureWithFfmpeg(base);
    ASSERT_TRUE(std::isfinite(measured.lufs));
    // A clipped fixture keeps its peaks at full scale: it is as loud as clipping makes it.
    double gain = s.clip ? 0 : s.lufs - measured.lufs;
    char args[256];
    std::snprintf(args, sizeof args, " -af volume=%.3fdB -ar %d -ac %d ", gain, s.rate, s.channels);
    runOutput("ffmpeg -y -hide_banner -i " + base.string() + args + s.codec + " " + out.string(), &rc);
    ASSERT_EQ(rc, 0) << "ffmpeg could not make " << out;
    std::filesystem::remove(base);
}

}  // namespace bk::test
