// SPDX-License-Identifier: GPL-2.0-or-later
// GSettings with its keyfile backend in a private config folder: no dconf, no D-Bus, and the
// settings read back from the file GSettings wrote. GSettings reads GSETTINGS_BACKEND
// (set by CTest) and the config folder once per process, so one folder serves every test.
#include "platform/gnome_pointer_settings.h"

#include <gio/gio.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "tests/support/temp_folder.h"

namespace varneqz {
namespace {

using R = HostSettingResult;

class GnomePointerSettingsTest : public testing::Test {
protected:
    static void SetUpTestSuite() {
        config_ = new TempFolder;
        ::setenv("XDG_CONFIG_HOME", config_->path().c_str(), 1);
    }
    static void TearDownTestSuite() {
        delete config_;
        config_ = nullptr;
    }

    // The value GSettings wrote for `key` of `path`, as GVariant text; empty when none.
    static std::string written(const char* group, const char* key) {
        const std::string file = (config_->path() / "glib-2.0" / "settings" / "keyfile").string();
        std::unique_ptr<GKeyFile, decltype(&g_key_file_free)> keyfile(g_key_file_new(),
                                                                      &g_key_file_free);
        if (!g_key_file_load_from_file(keyfile.get(), file.c_str(), G_KEY_FILE_NONE, nullptr)) {
            return {};
        }
        gchar* value = g_key_file_get_value(keyfile.get(), group, key, nullptr);
        const std::string text = value != nullptr ? value : "";
        g_free(value);
        return text;
    }

    static TempFolder* config_;
};

TempFolder* GnomePointerSettingsTest::config_ = nullptr;

constexpr char kMouse[] = "org/gnome/desktop/peripherals/mouse";

TEST_F(GnomePointerSettingsTest, WritesDoubleClickSpeedAndProfile) {
    struct Case {
        const char* name;
        HostPointerValues values;
        const char* doubleClick;
        double speed;
        const char* profile;
    };
    const Case cases[] = {
        {"slowest, without acceleration", {1400, 2, 3u, 0}, "1400", -0.8, "'flat'"},
        {"fastest, strongest acceleration",
         {200, 20, kWheelScrollPage, 3},
         "200",
         1.0,
         "'adaptive'"},
        {"middle speed, mild acceleration", {800, 10, std::nullopt, 1}, "800", 0.0, "'adaptive'"},
    };
    GnomePointerSettings settings;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const HostPointerReport report = settings.apply(c.values);
        EXPECT_EQ(report.doubleClick, R::kApplied);
        EXPECT_EQ(report.speed, R::kApplied);
        EXPECT_EQ(report.wheelLines, R::kNotSupported);
        EXPECT_EQ(report.acceleration, R::kApplied);
        EXPECT_EQ(written(kMouse, "double-click"), c.doubleClick);
        EXPECT_DOUBLE_EQ(std::stod(written(kMouse, "speed")), c.speed);
        EXPECT_EQ(written(kMouse, "accel-profile"), c.profile);
    }
}

TEST_F(GnomePointerSettingsTest, KeysTheSchemaLacksAreNotSupported) {
    // The touchpad's schema has a speed and a profile but no double-click time.
    GnomePointerSettings settings("org.gnome.desktop.peripherals.touchpad");
    const HostPointerReport report = settings.apply({500, 14, 3u, 0});
    EXPECT_EQ(report.doubleClick, R::kNotSupported);
    EXPECT_EQ(report.speed, R::kApplied);
    EXPECT_EQ(report.acceleration, R::kApplied);
    EXPECT_DOUBLE_EQ(std::stod(written("org/gnome/desktop/peripherals/touchpad", "speed")), 0.4);
    EXPECT_EQ(written("org/gnome/desktop/peripherals/touchpad", "double-click"), "");
}

TEST_F(GnomePointerSettingsTest, AMissingSchemaIsNotSupportedAndChangesNothing) {
    GnomePointerSettings settings("org.example.no.such.mouse");
    const HostPointerReport report = settings.apply({500, 14, 3u, 2});
    EXPECT_EQ(report.doubleClick, R::kNotSupported);
    EXPECT_EQ(report.speed, R::kNotSupported);
    EXPECT_EQ(report.wheelLines, R::kNotSupported);
    EXPECT_EQ(report.acceleration, R::kNotSupported);
    EXPECT_EQ(written("org/example/no/such/mouse", "speed"), "");
}

}  // namespace
}  // namespace varneqz
