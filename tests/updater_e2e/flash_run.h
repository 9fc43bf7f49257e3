// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <sys/stat.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/packet_socket.h"
#include "profile/text.h"
#include "tests/device_e2e/emulator_process.h"
#include "tests/support/run_program.h"
#include "tests/support/temp_folder.h"
#include "tests/updater/image_builder.h"

namespace varneqz {

// A firmware update as a user runs it: varneqz-emu with its state folder, an image and its
// config.ini, and varneqz-cli flash, all in folders of their own.
class FlashRun {
public:
    FlashRun() { ::chmod(runtime_.path().c_str(), 0700); }

    // Starts varneqz-emu with these options and --state-dir; true once the socket of the
    // vendor collection of `product` takes connections.
    bool startMouse(std::vector<std::string> options, std::uint16_t product = kMouseProductId) {
        options.push_back("--state-dir");
        options.push_back(stateFolder().string());
        emu_.emplace(VARNEQZ_EMU, runtime_.path(), options);
        char name[32];
        std::snprintf(name, sizeof name, "3E5A-%04X-FF01-0002.sock", product);
        const auto socket = runtime_.path() / "varneqz" / "virtual" / name;
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (std::chrono::steady_clock::now() < end) {
            std::string error;
            if (PacketSocket::Connect(socket, error)) {
                return true;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return false;
    }
    int stopMouse() { return emu_ ? emu_->stop() : -1; }

    // Fw_<version>.fub with `data` (its header matching) and a config.ini that names it.
    void writeImage(const std::vector<std::uint8_t>& data, std::uint16_t version) {
        const std::string text = Utf8FromUtf16(VersionText(version));
        imageName_ = "Fw_" + text + ".fub";
        ImageFile image(data);
        image.version = version;
        const std::vector<std::uint8_t> bytes = image.bytes();
        std::ofstream(imageFile(), std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()),
                   static_cast<std::streamsize>(bytes.size()));
        std::ofstream(configFile())
            << "[Firmware]\r\nVersion=" << text << "\r\nName=" << imageName_ << "\r\n";
    }

    // What every program of this run finds in its environment besides the usual.
    std::map<std::string, std::string> environment() const {
        return {{"XDG_RUNTIME_DIR", runtime_.path().string()},
                {"XDG_CONFIG_HOME", (files_.path() / "config").string()}};
    }
    // A shell command line run with environment().
    ProgramResult program(const std::string& commandLine) {
        std::string variables;
        for (const auto& [name, value] : environment()) {
            variables += name + "='" + value + "' ";
        }
        return runProgram(variables + commandLine, scratch_.path());
    }
    ProgramResult cli(const std::string& arguments) {
        return program(std::string(VARNEQZ_CLI) + " " + arguments);
    }

    std::filesystem::path configFile() const { return files_.path() / "config.ini"; }
    std::filesystem::path imageFile() const { return files_.path() / imageName_; }
    std::filesystem::path stateFolder() const { return files_.path() / "state"; }
    std::filesystem::path logFile() const {
        return files_.path() / "config/Haldor/VARNE QZ/Log/VARNEQZLog.log";
    }
    std::string emulatorOutput() const { return readWholeFile(runtime_.path() / "emu.log"); }

private:
    TempFolder runtime_;
    TempFolder files_;
    TempFolder scratch_;
    std::string imageName_;
    std::optional<EmulatorProcess> emu_;
};

}  // namespace varneqz
