// Mixing cost: one second of output (48 000 frames, in the device's 1024-frame blocks) with
// five players active, on the calling thread (one core).

#include <benchmark/benchmark.h>

#include <array>
#include <cmath>
#include <memory>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/mixer.h"

namespace {

bk::AudioClipPtr tone(int frequency, float hz) {
    bk::AudioClip::Samples s(std::size_t(frequency) * 10);
    for (std::size_t i = 0; i < s.size(); ++i) s[i] = 0.1f * std::sin(6.2831853f * hz * float(i) / float(frequency));
    return bk::AudioClip::create("tone", std::move(s), 1, frequency);
}

void mixOneSecond(benchmark::State& state, int clipRate, bool fading) {
    bk::Mixer mixer;
    mixer.setDeviceDriven(true);
    std::array<std::unique_ptr<bk::AudioSource>, 5> players;
    for (int i = 0; i < 5; ++i) {
        players[i] = std::make_unique<bk::AudioSource>(mixer);
        players[i]->setClip(tone(clipRate, 220.0f * float(i + 1)));
        players[i]->setLoop(true);
        players[i]->play();
    }
    std::vector<float> block(1024);
    for (auto _ : state) {
        if (fading) {
            // Each second starts with a jump: every player fades its tail out and fades in again.
            for (auto& p : players) p->setTime(1.0f);
        }
        for (int done = 0; done < 48000; done += 1024) {
            mixer.mix(block);
            benchmark::DoNotOptimize(block.data());
        }
        mixer.advance(0);
    }
    state.counters["output_s_per_s"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}

void BM_MixFivePlayers(benchmark::State& state) { mixOneSecond(state, 48000, false); }
BENCHMARK(BM_MixFivePlayers)->Unit(benchmark::kMicrosecond);

// Clips at another rate go through the interpolating path.
void BM_MixFivePlayersResampling(benchmark::State& state) { mixOneSecond(state, 44100, false); }
BENCHMARK(BM_MixFivePlayersResampling)->Unit(benchmark::kMicrosecond);

void BM_MixFivePlayersWithJumps(benchmark::State& state) { mixOneSecond(state, 48000, true); }
BENCHMARK(BM_MixFivePlayersWithJumps)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
