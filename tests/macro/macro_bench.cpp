// SPDX-License-Identifier: GPL-2.0-or-later
#include <benchmark/benchmark.h>

#include "macro/macro_library.h"
#include "tests/support/temp_folder.h"

namespace varneqz {
namespace {

// A library of `count` macros with 20 events each, saved once into `folder`.
void fill(MacroLibrary& library, std::int64_t count) {
    for (std::int64_t i = 0; i < count; ++i) {
        const std::string name = "Macro " + std::to_string(i);
        // The name is plain ASCII, so widening it char by char gives valid UTF-16. Identifiers
        // start at 16, and SaveAfterOneChange relies on macro 16 being there.
        library.SelectMacro(static_cast<std::int32_t>(16 + i),
                            std::u16string(name.begin(), name.end()));
        for (int e = 0; e < 20; ++e) {
            library.InsertEvent(kEventKey, static_cast<std::int16_t>(0x41 + e % 26),
                                static_cast<std::uint8_t>(e % 2), 30, false);
        }
    }
}

// Saving again after one macro changed: one passing file, the rest compared and left alone.
void SaveAfterOneChange(benchmark::State& state) {
    TempFolder folder;
    MacroLibrary library;
    library.setFolder(folder.path() / "Macros");
    fill(library, state.range(0));
    // This first save runs before the timed loop, which leaves only repeated saves to be measured.
    library.SaveMacroLibrary();
    for (auto _ : state) {
        // fill() leaves the last macro current, so the first one is picked here. It exists
        // already, which is why the empty name has no effect.
        library.SelectMacro(16, u"");
        library.SetSelectedDelay(static_cast<std::int32_t>(state.iterations()));
        benchmark::DoNotOptimize(library.SaveMacroLibrary());
    }
}
BENCHMARK(SaveAfterOneChange)->Arg(10)->Arg(100)->Arg(300)->Unit(benchmark::kMillisecond);

void Load(benchmark::State& state) {
    TempFolder folder;
    {
        // The library that writes the files is gone before timing starts, so the loop can load
        // only from disk.
        MacroLibrary library;
        library.setFolder(folder.path() / "Macros");
        fill(library, state.range(0));
        library.SaveMacroLibrary();
    }
    for (auto _ : state) {
        // A new library for each pass makes the load start from nothing; building and destroying
        // it counts towards the measured time.
        MacroLibrary library;
        library.setFolder(folder.path() / "Macros");
        benchmark::DoNotOptimize(library.LoadMacroLibrary());
    }
}
BENCHMARK(Load)->Arg(10)->Arg(100)->Arg(300)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace varneqz
