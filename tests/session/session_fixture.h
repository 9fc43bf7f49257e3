// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <cstdlib>
#include <string>
#include <vector>

#include "macro/macro_file.h"
#include "macro/macro_library.h"
#include "session/configuration_session.h"
#include "tests/device/device_fixture.h"
#include "tests/session/recording_host_settings.h"
#include "tests/support/temp_folder.h"

namespace varneqz {

// A page that shows one 16-bit field of the profile; every call is logged with the page's
// name, so tests see what was stored and loaded, and in which order.
class FakePage final : public SettingsPage {
public:
    FakePage(std::string name, std::int16_t ProfileRecord::*field, std::vector<std::string>& log)
        : name_(std::move(name)), field_(field), log_(log) {}

    void Initialise() override { log_.push_back(name_ + ".init"); }
    void LoadFromProfile(const ProfileRecord& record) override {
        value = record.*field_;
        log_.push_back(name_ + ".load");
    }
    void SaveToProfile(ProfileRecord& record) override {
        record.*field_ = value;
        log_.push_back(name_ + ".save");
    }
    void pagesLoaded() override { log_.push_back(name_ + ".loaded"); }

    // What the page's control shows.
    std::int16_t value = 0;

private:
    std::string name_;
    std::int16_t ProfileRecord::*field_;
    std::vector<std::string>& log_;
};

// The session with its files in a temporary configuration folder, the virtual mouse on
// virtual time and three fake pages (mouse: report rate, sensor: X step 1, colour: wheel
// lines).
class SessionFixture {
public:
    SessionFixture() { ::setenv("XDG_CONFIG_HOME", temp_.path().c_str(), 1); }
    ~SessionFixture() { ::unsetenv("XDG_CONFIG_HOME"); }

    ConfigurationSession& session() {
        if (!session_) {
            session_.emplace(device.link, host);
            session_->addPages(pages_);
            log.clear();
        }
        return *session_;
    }

    const std::filesystem::path& folder() const { return temp_.path(); }
    // The image the virtual mouse holds for a slot, if it received one.
    const std::optional<ProfileImage>& storedImage(std::size_t slot) const {
        return device.mouse.state().profiles[slot];
    }

    std::vector<std::string> log;
    FakePage mousePage{"mouse", &ProfileRecord::reportRate, log};
    FakePage sensorPage{"sensor", &ProfileRecord::stepX1, log};
    FakePage colourPage{"colour", &ProfileRecord::wheelLines, log};
    DeviceFixture device;
    RecordingHostSettings host;

private:
    TempFolder temp_;
    const JoiningPage pages_[3] = {{PageId::kMouse, &mousePage},
                                   {PageId::kSensor, &sensorPage},
                                   {PageId::kColour, &colourPage}};
    std::optional<ConfigurationSession> session_;
};

}  // namespace varneqz
