// SPDX-License-Identifier: GPL-2.0-or-later
// Journeys through varneqz as a user takes them, each checked from outside: what the virtual
// mouse stored, the program's files, the desktop's settings and the screen.
#include <array>
#include <cstdio>

#include "skin/slider_scale.h"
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
// controls, the page and the header's line on the mouse's state, the page's background
// outside the page's controls.
bool showsPage(const QImage& shot, const Page& page) {
    const WindowLayout& main = MainWindowLayout();
    const QImage mainPicture = skinPicture(main.pictures.backgroundFile());
    QImage mainOnly = shot.copy();
    for (const Rect& place : {kPageRect, kMouseStateLinePlace}) {
        for (int y = place.y; y < place.bottom(); ++y) {
            for (int x = place.x; x < place.right(); ++x) {
                mainOnly.setPixel(x, y, mainPicture.pixel(x, y));
            }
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
    // The virtual mouse, then the program with its window.
    void startWithMouse(const std::vector<std::string>& mouseArguments = {}) {
        ASSERT_TRUE(display_.started());
        mouse_ = startMouse(mouseArguments);
        ASSERT_TRUE(mouse_);
        program_ = startProgramWindow();
        ASSERT_FALSE(window_.empty()) << readWholeFile(log("program"));
    }

    // Shows `page` and keeps its screenshot; whether the window came to show it.
    bool visit(const Page& page) {
        return clickUntil([&] { clickMain(page.tab); },
                          [&] { return showsPage(shoot(page.name), page); });
    }

    bool holdsAllImages() const { return profileImage(4).size() == 2048; }

    // On the macro page: a new macro named `name`, recording. The new-name field and the
    // recorder take the keys the window has.
    void recordNewMacro(const std::string& name) {
        ASSERT_TRUE(visit(kPages[3]));
        onDisplay("xdotool windowfocus --sync " + window_);
        clickControl(MacroSettingsLayout(), macro_page::kNewMacro);
        onDisplay("xdotool type --delay 50 " + name);
        onDisplay("xdotool key Return");
        clickControl(MacroSettingsLayout(), macro_page::kStartRecord);
    }

    // The image varneqz-cli makes of a profile file as profile `number` (1-5).
    std::string cliImage(const std::filesystem::path& profile, int number) {
        const std::filesystem::path out = files_.path() / "cli.bin";
        const ProgramResult made =
            runProgram(std::string(VARNEQZ_CLI) + " profile image '" + profile.string() +
                           "' --slot " + std::to_string(number) + " --out '" + out.string() + "'",
                       files_.path());
        EXPECT_EQ(made.exitCode, 0) << made.err;
        return readWholeFile(out);
    }

    std::unique_ptr<EmulatorProcess> mouse_;
    std::unique_ptr<SpawnedProcess> program_;
};

TEST_F(Journey, FirstStartShowsTheFivePagesAndApplyStoresTheDefaults) {
    ASSERT_NO_FATAL_FAILURE(startWithMouse());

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

    ASSERT_TRUE(apply([&] { return holdsAllImages(); })) << mouseLog();
    for (int k = 1; k <= 5; ++k) {
        ASSERT_TRUE(std::filesystem::exists(profileFile(k))) << k;
        EXPECT_EQ(profileImage(k - 1), cliImage(profileFile(k), k)) << k;
    }
    EXPECT_TRUE(std::filesystem::exists(macroFolder() / "macroList.dat"));
    EXPECT_TRUE(waitUntil([&] {
        return stateJson().find("\"activeProfile\": 0,") != std::string::npos;
    })) << stateJson();
    const std::string settings = readWholeFile(keyfile());
    for (const char* line : {"\ndouble-click=800\n", "\nspeed=0.0\n", "\naccel-profile='flat'\n"}) {
        EXPECT_NE(settings.find(line), std::string::npos) << line << settings;
    }
    EXPECT_EQ(program_->stop(), 0);
}

// Button entry n (1-7) of an image.
std::string buttonEntry(const std::string& image, int n) {
    return image.size() == 2048 ? image.substr(101 + 7 * (n - 1), 7) : std::string();
}

// Bytes 23-48 of an image: the four lighting zones (red, green, blue, effect), zone 4 three times.
std::string zoneBytes(const std::string& image) {
    return image.size() == 2048 ? image.substr(23, 26) : std::string();
}

TEST_F(Journey, ARedSwatchReachesTheLightingZonesAndResetBringsBackTheDefaults) {
    ASSERT_NO_FATAL_FAILURE(startWithMouse());
    ASSERT_TRUE(apply([&] { return holdsAllImages(); })) << mouseLog();
    std::vector<std::string> images;
    std::vector<std::string> files;
    for (int k = 1; k <= 5; ++k) {
        images.push_back(profileImage(k - 1));
        files.push_back(readWholeFile(profileFile(k)));
    }

    ASSERT_TRUE(visit(kPages[2]));
    clickControl(ColourSettingsLayout(), colour_page::kSwatch11);
    shoot("red");
    // "ON": the wheel and logo zones red, the two further zones keep their cyan; solid effect.
    const std::string red(
        "\xFF\x00\x00\x01"
        "\xFF\x00\x00\x01"
        "\x00\x00"
        "\x00\xFF\xFF\x01"
        "\x00\xFF\xFF\x01\x00\xFF\xFF\x01\x00\xFF\xFF\x01",
        26);
    ASSERT_TRUE(apply([&] { return zoneBytes(profileImage(0)) == red; }))
        << testing::PrintToString(zoneBytes(profileImage(0)));
    EXPECT_EQ(profileImage(0).substr(0, 23), images[0].substr(0, 23));
    EXPECT_EQ(profileImage(0).substr(49), images[0].substr(49));
    EXPECT_NE(readWholeFile(profileFile(1)), files[0]);

    for (int k = 2; k <= 5; ++k) {
        std::filesystem::remove(profileFile(k));
    }
    std::string warning;
    ASSERT_TRUE(clickUntil([&] { clickMain(main_window::kResetToDefault); },
                           [&] { return !(warning = popup(0ms)).empty(); }));
    shoot("reset-warning", warning);
    const Rect ok = PopupLayout(PopupMode::ResetWarn).find(popup::kOk)->rect;
    clickAt(warning, {ok.x + ok.width / 2, ok.y + ok.height / 2});
    ASSERT_TRUE(waitUntil([&] { return profileImage(0) == images[0]; })) << mouseLog();
    for (int k = 1; k <= 5; ++k) {
        EXPECT_EQ(profileImage(k - 1), images[k - 1]) << k;
        EXPECT_TRUE(waitUntil([&] { return readWholeFile(profileFile(k)) == files[k - 1]; })) << k;
    }
    shoot("reset");
    EXPECT_EQ(program_->stop(), 0);
}

TEST_F(Journey, TheMouseOwnProfileButtonIsFollowedOnlyWhileTheWindowIsActive) {
    ASSERT_NO_FATAL_FAILURE(startWithMouse());
    clickMain(main_window::kProfile3);
    ASSERT_TRUE(apply([&] {
        return stateJson().find("\"activeProfile\": 2,") != std::string::npos;
    })) << stateJson();

    // A profile button looks selected or not; a change of its look is a change of selection.
    const auto buttonLook = [&](int id) {
        const Rect rect = MainWindowLayout().find(id)->rect;
        return shoot("profiles").copy(rect.x, rect.y, rect.width, rect.height);
    };
    const QImage profile3Selected = buttonLook(main_window::kProfile3);
    const QImage profile4Plain = buttonLook(main_window::kProfile4);
    const QImage profile5Plain = buttonLook(main_window::kProfile5);

    onDisplay("xdotool windowfocus --sync " + window_);
    mouse_->pressProfileButton();
    // The time runs from the mouse's own switch, which its state file shows.
    ASSERT_TRUE(waitUntil([&] {
        return stateJson().find("\"activeProfile\": 3,") != std::string::npos;
    })) << stateJson();
    const auto pressed = SteadyTime::now();
    // The window asks the mouse every 2 s, so a switch can take that long, then the query and
    // a repaint. A screenshot that begins 2.5 s or more after the press and still shows the
    // old look proves the switch late, however long the screenshot itself takes.
    auto lastPlainShot = pressed;
    EXPECT_TRUE(waitUntil(
        [&] {
            const auto shot = SteadyTime::now();
            const bool switched = buttonLook(main_window::kProfile4) != profile4Plain;
            if (!switched) {
                lastPlainShot = shot;
            }
            return switched;
        },
        5s));
    EXPECT_LT(lastPlainShot - pressed, 2500ms);
    EXPECT_NE(buttonLook(main_window::kProfile3), profile3Selected);
    shoot("followed");

    SpawnedProcess other({"/usr/bin/xmessage", "another window"}, environment(), log("other"));
    const std::string otherWindow = firstWindow(
        [&] { return onDisplay("xdotool search --onlyvisible --name '^xmessage$'").out; });
    ASSERT_FALSE(otherWindow.empty());
    onDisplay("xdotool windowfocus --sync " + otherWindow);
    mouse_->pressProfileButton();
    ASSERT_TRUE(waitUntil([&] {
        return stateJson().find("\"activeProfile\": 4,") != std::string::npos;
    })) << stateJson();
    EXPECT_FALSE(
        waitUntil([&] { return buttonLook(main_window::kProfile5) != profile5Plain; }, 2500ms));
    EXPECT_EQ(program_->stop(), 0);
}

TEST_F(Journey, AKeyCapturedForFunction4ReachesButtonEntry4) {
    ASSERT_NO_FATAL_FAILURE(startWithMouse());

    std::string menu;
    ASSERT_TRUE(clickUntil([&] { clickControl(MouseSettingsLayout(), mouse_page::kFunction4); },
                           [&] { return !(menu = openMenu()).empty(); }));
    shoot("menu", menu);
    clickMenuItem(menu, 7, 9);
    const std::string capture = popup();
    ASSERT_FALSE(capture.empty());
    onDisplay("xdotool key Shift_R");
    shoot("captured", capture);
    clickPopupButton(capture, PopupMode::AssignKey, popup::kOk);
    ASSERT_TRUE(waitUntil([&] { return popup(0ms).empty(); }));
    shoot("assigned");

    // Right Shift: a single key (class 2) with its keyboard usage E5.
    const std::string entry4("\x02\xE5\x00\x00\x00\x00\x0F", 7);
    EXPECT_TRUE(apply([&] { return buttonEntry(profileImage(0), 4) == entry4; }))
        << testing::PrintToString(buttonEntry(profileImage(0), 4));
    EXPECT_EQ(program_->stop(), 0);
}

TEST_F(Journey, ARecordedMacroOnFunction5ReachesTheImageWithItsStream) {
    ASSERT_NO_FATAL_FAILURE(startWithMouse());
    ASSERT_NO_FATAL_FAILURE(recordNewMacro("Jump"));
    onDisplay("xdotool type --delay 100 ab");
    shoot("recorded");
    clickControl(MacroSettingsLayout(), macro_page::kStopRecord);

    ASSERT_TRUE(visit(kPages[0]));
    // The slot shows the macro's name once it is assigned.
    const Rect slot = MouseSettingsLayout()
                          .find(mouse_page::kFunction5)
                          ->rect.translated(kPageRect.x, kPageRect.y);
    const auto slotLook = [&] {
        return shoot("mouse").copy(slot.x, slot.y, slot.width, slot.height);
    };
    const QImage unassigned = slotLook();
    // A slow program may take a click on a sub-menu that is still being laid out: the choice
    // is made again until the slot shows it.
    bool assigned = false;
    for (int attempt = 0; attempt < 3 && !assigned; ++attempt) {
        onDisplay("xdotool key Escape");
        std::string menu;
        ASSERT_TRUE(clickUntil([&] { clickControl(MouseSettingsLayout(), mouse_page::kFunction5); },
                               [&] { return !(menu = openMenu()).empty(); }));
        // Hovering "Assign record macro" opens its sub-menu of the one macro.
        clickMenuItem(menu, 8, 9);
        std::string macros;
        ASSERT_TRUE(waitUntil([&] { return (macros = openMenu()) != menu && !macros.empty(); }));
        shoot("macro-menu", macros);
        clickMenuItem(macros, 1, 1);
        assigned = waitUntil([&] { return openMenu().empty() && slotLook() != unassigned; }, 3s);
    }
    ASSERT_TRUE(assigned);

    // A macro button (class 3) whose macro has releases, its stream at 800 with 4 events.
    const std::string entry5("\x03\x00\x20\x03\x04\x00\x0F", 7);
    ASSERT_TRUE(apply([&] { return buttonEntry(profileImage(0), 5) == entry5; }))
        << testing::PrintToString(buttonEntry(profileImage(0), 5));
    const std::string image = profileImage(0);
    // Each event: kind 1 (key), the key's keyboard usage (a 04, b 05), press 0 or release 1;
    // then its delay. Seven 0 bytes end the stream.
    const std::array<std::string, 4> events{
        std::string("\x01\x04\x00\x00", 4), std::string("\x01\x04\x00\x01", 4),
        std::string("\x01\x05\x00\x00", 4), std::string("\x01\x05\x00\x01", 4)};
    for (std::size_t i = 0; i < events.size(); ++i) {
        EXPECT_EQ(image.substr(800 + 7 * i, 4), events[i]) << i;
    }
    EXPECT_EQ(image.substr(828, 7), std::string(7, '\0'));
    // The file: the name as 4 UTF-16 units, the identifier, the view rectangle, then 4 events.
    const std::string file = readWholeFile(macroFolder() / "Jump.macro");
    ASSERT_GE(file.size(), 36u);
    EXPECT_EQ(file.substr(0, 12), std::string("\x04\x00\x00\x00J\x00u\x00m\x00p\x00", 12));
    EXPECT_EQ(file.substr(32, 4), std::string("\x04\x00\x00\x00", 4));
    EXPECT_EQ(program_->stop(), 0);
}

// X11 repeats a held key while it is down (after 660 ms, 25 times a second on Xvfb), as
// release and press pairs that Qt does not always mark as repeats; each hold must still be one
// press and one release in the macro.
TEST_F(Journey, AKeyHeldWhileRecordingIsOnePressAndOneRelease) {
    ASSERT_NO_FATAL_FAILURE(startWithMouse());
    ASSERT_NO_FATAL_FAILURE(recordNewMacro("Hold"));
    constexpr int kHolds = 20;
    for (int hold = 0; hold < kHolds; ++hold) {
        onDisplay("xdotool keydown a sleep 1 keyup a sleep 0.1");
    }
    clickControl(MacroSettingsLayout(), macro_page::kStopRecord);
    const std::filesystem::path file = macroFolder() / "Hold.macro";
    ASSERT_TRUE(apply([&] { return std::filesystem::exists(file); }));
    // The name "Hold" as 4 UTF-16 units, the identifier and the view rectangle take 32 bytes;
    // then the count and 32 bytes for each event: kind, key code (16 bits), press 0 or
    // release 1, ...
    const std::string bytes = readWholeFile(file);
    ASSERT_GE(bytes.size(), 36u);
    const auto byteAt = [&](std::size_t offset) {
        return static_cast<unsigned char>(bytes[offset]);
    };
    const std::size_t count = byteAt(32) | byteAt(33) << 8;
    ASSERT_EQ(count, 2u * kHolds);
    ASSERT_EQ(bytes.size(), 36 + 32 * count);
    for (std::size_t event = 0; event < count; ++event) {
        const std::size_t at = 36 + 32 * event;
        EXPECT_EQ(byteAt(at + 1), 0x41) << event;
        EXPECT_EQ(byteAt(at + 3), event % 2) << event;
    }
    EXPECT_EQ(program_->stop(), 0);
}

// The 16-bit little-endian value at `offset` of an image; -1 for no image.
int imageWord(const std::string& image, std::size_t offset) {
    return image.size() == 2048 ? static_cast<unsigned char>(image[offset]) |
                                      static_cast<unsigned char>(image[offset + 1]) << 8
                                : -1;
}

TEST_F(Journey, SensorStepLiftOffAndSurfaceQualityReachTheMouseAndThePage) {
    ASSERT_NO_FATAL_FAILURE(startWithMouse({"--surface-quality", "30"}));
    ASSERT_TRUE(visit(kPages[1]));
    const WindowLayout& sensor = SensorLayout();
    // The middle of a slider's thumb when it shows `value`, in the window.
    const auto thumbAt = [&](int slider, std::u16string_view thumb, ValueRange range, int value) {
        const Rect track = sensor.find(slider)->rect;
        return pageOrigin() +
               QPoint(track.x +
                          sliderThumbCentre(track.width, skinPicture(thumb).width(), value, range),
                      track.y + track.height / 2);
    };

    // Step 2 from 1600 to 3200 on the X slider; with X and Y together, Y follows.
    const ValueRange resolution{50, 7000};
    drag(thumbAt(sensor_page::kXResolution, u"Slider1.bmp", resolution, 1600),
         thumbAt(sensor_page::kXResolution, u"Slider1.bmp", resolution, 3200));
    // Lift-off 20, which Save stores in the mouse at once.
    clickAt(window_, thumbAt(sensor_page::kLiftOffDistance, u"Slider_Normal.bmp", {1, 32}, 20));
    clickControl(sensor, sensor_page::kSave);
    EXPECT_TRUE(waitUntil([&] {
        return stateJson().find("\"liftOffSaved\": 20,") != std::string::npos;
    })) << stateJson();
    shoot("set");

    const std::string instructions =
        popupOpenedBy([&] { clickControl(sensor, sensor_page::kAnalyzeSurface); });
    ASSERT_FALSE(instructions.empty());
    shoot("analysis-1", instructions);
    const std::string measuring =
        popupOpenedBy([&] { clickPopupButton(instructions, PopupMode::SensorSQAT1, popup::kOk); });
    ASSERT_FALSE(measuring.empty());
    shoot("analysis-2", measuring);
    // The last step opens by itself after the ten seconds of the countdown.
    const std::string finished = popupOpenedBy([] {}, 20s);
    ASSERT_FALSE(finished.empty());
    shoot("analysis-3", finished);
    // Each step covers the one that opened it, which stays open beneath.
    const auto placeOf = [&](const std::string& window) {
        const std::map<std::string, int> geometry =
            geometryOf(onDisplay("xdotool getwindowgeometry --shell " + window).out);
        return QRect(geometry.at("X"), geometry.at("Y"), geometry.at("WIDTH"),
                     geometry.at("HEIGHT"));
    };
    EXPECT_EQ(placeOf(measuring), placeOf(instructions));
    EXPECT_EQ(placeOf(finished), placeOf(measuring));
    clickPopupButton(finished, PopupMode::SensorSQAT3, popup::kOk);
    ASSERT_TRUE(waitUntil([&] { return popups().empty(); }));
    // A raw quality of 30 is level 5, which shows the picture of 50 %.
    const Rect quality =
        sensor.find(sensor_page::kQualityPicture)->rect.translated(kPageRect.x, kPageRect.y);
    EXPECT_TRUE(waitUntil([&] {
        return samePixels(
            shoot("analysed").copy(quality.x, quality.y, quality.width, quality.height),
            skinPicture(u"50.bmp"));
    }));

    // Step 2's X and Y, then the lift-off distance, in the image of profile 1.
    ASSERT_TRUE(apply([&] { return imageWord(profileImage(0), 61) == 3200; }))
        << imageWord(profileImage(0), 61);
    EXPECT_EQ(imageWord(profileImage(0), 63), 3200);
    EXPECT_EQ(profileImage(0)[70], 20);
    EXPECT_EQ(program_->stop(), 0);
}

// A mouse that refuses what it is sent, or stays busy longer than the program waits.
class UnwillingMouse : public Journey,
                       public testing::WithParamInterface<std::vector<std::string>> {};

TEST_P(UnwillingMouse, ApplySaysSoAndTheMouseStoresNoImage) {
    ASSERT_NO_FATAL_FAILURE(startWithMouse(GetParam()));
    std::string message;
    ASSERT_TRUE(apply([&] { return !(message = popup(0ms)).empty(); })) << mouseLog();
    EXPECT_EQ(titleOf(message), "VARNE QZ");
    shoot(GetParam()[0].substr(2), message);
    for (int slot = 0; slot < 5; ++slot) {
        EXPECT_FALSE(
            std::filesystem::exists(mouseState() / ("profile-" + std::to_string(slot) + ".bin")))
            << slot;
    }
    EXPECT_TRUE(std::filesystem::exists(profileFile(5)));
    // Each message closes with its OK button, bottom right; the program goes on.
    for (int shown = 0; !message.empty() && shown < 3; ++shown, message = popup(1s)) {
        EXPECT_TRUE(closeMessage(message));
    }
    EXPECT_TRUE(message.empty());
    EXPECT_EQ(program_->stop(), 0);
}

INSTANTIATE_TEST_SUITE_P(Journey, UnwillingMouse,
                         testing::Values(std::vector<std::string>{"--refuse-sends", "5"},
                                         std::vector<std::string>{"--busy-replies", "3"}));

// The same settings made with the keyboard alone and with the pointer: profile 1's button 4 on
// "Profile switch up", report rate 500, DPI step 2 at the top of its range, the name "Keys",
// then Apply. The mouse receives the same images either way. (Profile 1 stays current: the
// window follows the mouse's own profile while it is in front.)
TEST_F(Journey, TheKeyboardAloneConfiguresAndAppliesWhatThePointerDoes) {
    const auto storedImages = [&] {
        // The mouse's state folder numbers its five images from 0.
        std::array<std::string, 5> images;
        for (int slot = 0; slot < 5; ++slot) {
            images[static_cast<std::size_t>(slot)] = profileImage(slot);
        }
        return images;
    };
    const auto keys = [&](const std::string& names, int times = 1) {
        for (int i = 0; i < times; ++i) {
            onDisplay("xdotool key --delay 30 " + names);
        }
    };
    const auto renamedAndApplied = [&] {
        return profileImage(0).find("Keys") != std::string::npos && holdsAllImages() &&
               !applyShowsWork();
    };

    // The keyboard: the window comes up with the focus on its first control, the mouse page's
    // button; the Tab order is page buttons, each profile's menu and button, the page, Reset,
    // language, OK, Apply, Cancel.
    ASSERT_NO_FATAL_FAILURE(startWithMouse());
    onDisplay("xdotool windowfocus --sync " + window_);
    keys("Tab", 4 + 10 + 4);  // the page buttons, the profiles, slots 1-4
    keys("space Down Return");
    keys("Tab", 5 + 7 + 3);  // slots 5-9, the seven badges, rates 125, 250 and 500
    keys("space");
    shoot("keyboard-mouse-page");
    keys("ctrl+Next");  // the sensor page, its button focused
    // The page buttons after it, the profiles, "Set X and Y separately", "Enable Defined mode",
    // then X's first and second thumb, which goes to the top.
    keys("Tab", 3 + 10 + 2 + 2);
    keys("End");
    shoot("keyboard-sensor-page");
    keys("ctrl+Prior");
    keys("Tab", 5);  // profile 1's menu
    const std::string rename = popupOpenedBy([&] { keys("space Return"); });
    ASSERT_FALSE(rename.empty());
    shoot("keyboard-rename", rename);
    onDisplay("xdotool key ctrl+a");
    onDisplay("xdotool type --delay 50 Keys");
    keys("Return");
    ASSERT_TRUE(waitUntil([&] { return popups().empty(); }));
    // Without a window manager nothing gives the window the keyboard back when the dialog goes.
    onDisplay("xdotool windowfocus --sync " + window_);
    keys("shift+Tab", 7);  // back through the page buttons to Cancel, then Apply
    keys("space");
    ASSERT_TRUE(waitUntil(renamedAndApplied, 20s)) << stateJson();
    const std::array<std::string, 5> byKeyboard = storedImages();
    program_.reset();
    mouse_.reset();

    // The pointer, on a fresh start.
    std::filesystem::rename(config(), files_.path() / "config-keyboard");
    std::filesystem::rename(mouseState(), files_.path() / "mouse-keyboard");
    std::filesystem::create_directories(config());
    ASSERT_NO_FATAL_FAILURE(startWithMouse());
    const WindowLayout& mousePage = MouseSettingsLayout();
    clickControl(mousePage, mouse_page::kFunction4);
    const std::string slotMenu = firstWindow([&] { return openMenu(); });
    ASSERT_FALSE(slotMenu.empty());
    clickMenuItem(slotMenu, 2, 9);
    clickControl(mousePage, mouse_page::kRate500);
    ASSERT_TRUE(visit(kPages[1]));
    const Rect track = SensorLayout().find(sensor_page::kXResolution)->rect;
    const int thumb = skinPicture(u"Slider1.bmp").width();
    const auto thumbAt = [&](int value) {
        return pageOrigin() +
               QPoint(track.x + sliderThumbCentre(track.width, thumb, value, ValueRange{50, 7000}),
                      track.y + track.height / 2);
    };
    drag(thumbAt(1600), thumbAt(7000) + QPoint(thumb, 0));
    clickMain(main_window::kProfileMenu1);
    const std::string profileMenu = firstWindow([&] { return openMenu(); });
    ASSERT_FALSE(profileMenu.empty());
    const std::string renameByPointer = popupOpenedBy([&] { clickMenuItem(profileMenu, 1, 5); });
    ASSERT_FALSE(renameByPointer.empty());
    onDisplay("xdotool key ctrl+a");
    onDisplay("xdotool type --delay 50 Keys");
    onDisplay("xdotool key Return");
    ASSERT_TRUE(waitUntil([&] { return popups().empty(); }));
    ASSERT_TRUE(apply(renamedAndApplied));

    const std::array<std::string, 5> byPointer = storedImages();
    for (std::size_t k = 0; k < byPointer.size(); ++k) {
        EXPECT_EQ(byKeyboard[k].size(), 2048u) << "profile " << k + 1;
        EXPECT_TRUE(byKeyboard[k] == byPointer[k]) << "profile " << k + 1;
    }
    // What the keys changed reached the mouse: besides its name (bytes 1-15), profile 1 differs
    // from the default profile 2 in the button, the report rate and the DPI step at least.
    std::size_t changed = 0;
    for (std::size_t at = 16; at < byKeyboard[0].size() && at < byKeyboard[1].size(); ++at) {
        changed += byKeyboard[0][at] != byKeyboard[1][at] ? 1 : 0;
    }
    EXPECT_GE(changed, 3u);
}

}  // namespace
}  // namespace varneqz
