// Cost of the profile form's name list with the real catalogue: opening it (one row per name,
// the mark and the gender filter) and typing a letter into its search.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <sstream>

#include "app/app.h"
#include "real_pack_app.h"
#include "engine/scene/element.h"
#include "engine/scene/scene.h"
#include "model/DataManager.h"
#include "screens/profile_form/NewProfilePanel.h"

namespace {

// The edit flag and the profile index are set before the form is activated, so whatever it does on
// being shown already sees them. Without a form the pointer stays null, which the benchmarks test
// before they start timing.
struct OpenForm : bk::bench::RealPackApp {
    bk::NewProfilePanel* form = nullptr;

    OpenForm() : RealPackApp("profile-form") {
        auto* dm = find<bk::DataManager>();
        form = find<bk::NewProfilePanel>();
        if (!dm || !form) return;
        dm->isEditProfile = true;
        dm->editProfileIndex = 0;
        form->element().setActive(true);
        form->ReturnButtonIndex(0);
    }
};

void BM_OpenChildNameList(benchmark::State& state) {
    OpenForm s;
    if (!s.form) {
        state.SkipWithError("no profile form");
        return;
    }
    for (auto _ : state) {
        s.form->OnClickButtonSetActiveEntityPanel();
        // Only the opening is timed. Counting rows, closing the list and collecting garbage happen
        // with the clock stopped; no frames run in this loop, so the collection is called by hand.
        state.PauseTiming();
        state.counters["rows"] = static_cast<double>(s.form->childrenObjectsInSv.size());
        s.form->OnClickCloseEntityListPanel();
        s.app->engine().scene()->collectGarbage();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_OpenChildNameList)->Unit(benchmark::kMillisecond);

void BM_TypeALetterInNameSearch(benchmark::State& state) {
    OpenForm s;
    if (!s.form) {
        state.SkipWithError("no profile form");
        return;
    }
    s.form->OnClickButtonSetActiveEntityPanel();
    bool typed = false;
    for (auto _ : state) {
        // The text alternates, "m" on the first pass, so each call gets a different search from
        // the one before. The reported time is therefore an average over both texts.
        typed = !typed;
        s.form->inputField->input->text = typed ? "m" : "";
        s.form->OnChangeValueInputFieldSeachingNames();
    }
    state.counters["rows"] = static_cast<double>(s.form->childrenObjectsInSv.size());
}
BENCHMARK(BM_TypeALetterInNameSearch)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
