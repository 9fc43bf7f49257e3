// Journeys through varneqz as a user takes them, each checked from outside: what the virtual
// mouse stored, the program's files, the desktop's settings and the screen.
#include <array>
#include <cstdio>

#include "tests/app_e2e/program_fixture.h"

namespace varneqz {
namespace {

struct Page {
    const char* name;
    int tab;
    const WindowLayout& (*layout)();
};

constexpr std::array<Page, 5> kPages{{
    {"mouse", main_window::kMouseSettingsTab, MouseSettingsLayout},
    {"sensor", main_window::kSensorTab, SensorLayout},
    {"colour", main_window::kColourSettingsTab, ColourSettingsLayout},
    {"macros", main_window::kMacroSettingsTab, MacroSettingsLayout},
    {"support", main_window::kSupportTab, SupportLayout},
}};

const QRect kWholePage(0, 0, kPageRect.width, kPageRect.height);

// Whether a screenshot of the main window shows `page`: the main picture outside the window's
// controls and the page, the page's background outside the page's controls.
bool showsPage(const QImage& shot, const Page& page) {
    const WindowLayout& main = MainWindowLayout();
    const QImage mainPicture = skinPicture(main.pictures.backgroundFile());
    const QRect pageArea(kPageRect.x, kPageRect.y, kPageRect.width, kPageRect.height);
    QImage mainOnly = shot.copy();
    for (int y = pageArea.top(); y <= pageArea.bottom(); ++y) {
        for (int x = pageArea.left(); x <= pageArea.right(); ++x) {
            mainOnly.setPixel(x, y, mainPicture.pixel(x, y));
        }
    }
    const WindowLayout& layout = page.layout();
    return shot.size() == QSize(main.size.width, main.size.height) &&
           showsOutsideControls(mainOnly, mainPicture, {}, main, mainOnly.rect()) &&
           showsOutsideControls(shot, skinPicture(layout.pictures.backgroundFile()),
                                {kPageRect.x, kPageRect.y}, layout, kWholePage);
}

class Journey : public ProgramEndToEnd {
protected:
    // Shows `page` and keeps its screenshot; whether the window came to show it.
    bool visit(const Page& page) {
        clickMain(page.tab);
        return waitUntil([&] { return showsPage(shoot(page.name), page); }, 5s);
    }

    // Clicks Apply and waits until the mouse holds all five images again.
    bool apply() {
        for (int slot = 0; slot < 5; ++slot) {
            std::filesystem::remove(mouseState() / ("profile-" + std::to_string(slot) + ".bin"));
        }
        clickMain(main_window::kApply);
        return waitUntil([&] { return profileImage(4).size() == 2048; });
    }

    // The image varneqz-cli makes of a profile file for a slot.
    std::string cliImage(const std::filesystem::path& profile, int slot) {
        const std::filesystem::path out = files_.path() / "cli.bin";
        const ProgramResult made =
            runProgram(std::string(VARNEQZ_CLI) + " profile image '" + profile.string() +
                           "' --slot " + std::to_string(slot) + " --out '" + out.string() + "'",
                       files_.path());
        EXPECT_EQ(made.exitCode, 0) << made.err;
        return readWholeFile(out);
    }
};

TEST_F(Journey, FirstStartShowsTheFivePagesAndApplyStoresTheDefaults) {
    ASSERT_TRUE(display_.started());
    const auto mouse = startMouse();
    ASSERT_TRUE(mouse);
    const auto program = startProgramWindow();
    ASSERT_FALSE(window_.empty()) << readWholeFile(log("program"));

    const std::map<std::string, int> placed =
        geometryOf(onDisplay("xdotool getwindowgeometry --shell " + window_).out);
    EXPECT_EQ(placed.at("WIDTH"), 800);
    EXPECT_EQ(placed.at("HEIGHT"), 600);
    // No title bar or border: the window's Motif hints say that they give the decorations
    // (flag 2) and that there are none.
    const std::string hints = onDisplay("xprop -id " + window_ + " _MOTIF_WM_HINTS").out;
    unsigned flags = 1;
    unsigned functions = 1;
    unsigned decorations = 1;
    ASSERT_EQ(std::sscanf(hints.c_str(), "_MOTIF_WM_HINTS(_MOTIF_WM_HINTS) = %x, %x, %x", &flags,
                          &functions, &decorations),
              3)
        << hints;
    EXPECT_NE(flags & 2u, 0u);
    EXPECT_EQ(decorations, 0u);

    ASSERT_TRUE(waitUntil([&] { return showsPage(shoot("mouse"), kPages[0]); }, 5s));
    for (std::size_t i = 1; i < kPages.size(); ++i) {
        EXPECT_TRUE(visit(kPages[i])) << kPages[i].name;
    }
    ASSERT_TRUE(visit(kPages[0]));

    ASSERT_TRUE(apply()) << mouseLog();
    for (int k = 1; k <= 5; ++k) {
        ASSERT_TRUE(std::filesystem::exists(profileFile(k))) << k;
        EXPECT_EQ(profileImage(k - 1), cliImage(profileFile(k), k - 1)) << k;
    }
    EXPECT_TRUE(std::filesystem::exists(macroFolder() / "macroList.dat"));
    EXPECT_TRUE(waitUntil([&] { return stateJson().find("\"activeProfile\": 0,") != std::string::npos; }))
        << stateJson();
    const std::string settings = readWholeFile(keyfile());
    for (const char* line : {"\ndouble-click=800\n", "\nspeed=0.0\n", "\naccel-profile='flat'\n"}) {
        EXPECT_NE(settings.find(line), std::string::npos) << line << settings;
    }
    EXPECT_EQ(program->stop(), 0);
}

}  // namespace
}  // namespace varneqz
