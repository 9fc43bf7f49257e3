// SPDX-License-Identifier: GPL-2.0-or-later
#include <sys/signalfd.h>
#include <unistd.h>

#include <csignal>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "base/program_info.h"
#include "device/device_commands.h"
#include "emulator/app/emulator_options.h"
#include "emulator/app/socket_bridge.h"
#include "emulator/bootloader_firmware.h"
#include "emulator/normal_firmware.h"
#include "emulator/state_files.h"
#include "emulator/virtual_mouse.h"
#include "platform/runtime_folder.h"

namespace {

// Turns the command line into a running virtual mouse: the options give a starting MouseState,
// saved files may update it, a VirtualMouse is built on the result, and a SocketBridge serves it
// until SIGINT or SIGTERM ends the loop. The saved state has to be loaded before the mouse is
// built from it. Signals are blocked before the bridge creates its sockets, so an interrupt cannot
// end the program with socket files left behind. Failures after parsing exit with 1 through
// fail().
int fail(const std::string& message) {
    std::fprintf(stderr, "varneqz-emu: %s\n", message.c_str());
    return 1;
}

// SIGINT and SIGTERM arrive as readable data on the returned descriptor instead of ending the
// program, so the sockets are removed on the way out; SIGUSR1, the mouse's own profile button,
// arrives there too.
int watchedSignals() {
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGINT);
    sigaddset(&signals, SIGTERM);
    sigaddset(&signals, SIGUSR1);
    // signalfd delivers only signals left pending. Unblocked, each of these three would take its
    // default action, which ends the process.
    if (sigprocmask(SIG_BLOCK, &signals, nullptr) != 0) {
        return -1;
    }
    return signalfd(-1, &signals, SFD_CLOEXEC);
}

}  // namespace

int main(int argc, char** argv) {
    using namespace varneqz;
    std::string error;
    const auto options =
        ParseEmulatorOptions(std::vector<std::string>(argv + 1, argv + argc), error);
    if (!options) {
        std::fprintf(stderr, "varneqz-emu: %s\n%s", error.c_str(), kEmulatorUsage);
        // The conventional exit code for wrong usage (EX_USAGE), which a script can tell from the
        // 1 of a failed start.
        return 64;
    }
    if (options->help) {
        std::fputs(kEmulatorUsage, stdout);
        return 0;
    }
    if (options->version) {
        std::printf("%s\n", VersionLine("varneqz-emu").c_str());
        return 0;
    }

    MouseState state = options->state;
    std::optional<StateFiles> stateFiles;
    if (options->stateFolder) {
        std::error_code created;
        std::filesystem::create_directories(*options->stateFolder, created);
        // The error code decides, not the return value: create_directories() also returns false
        // when the folder already exists, which is fine here.
        if (created) {
            return fail(options->stateFolder->string() + ": " + created.message());
        }
        stateFiles.emplace(*options->stateFolder);
        stateFiles->load(state);
    }
    SteadyClock clock;
    // Picks the personality the mouse starts with. The busy count goes to the normal firmware
    // only; the bootloader takes its own from BootloaderFaults::notReadyReads.
    VirtualMouse mouse(state, &clock, [&](PersonalityHost& host) -> std::unique_ptr<Personality> {
        if (options->bootloader) {
            return std::make_unique<BootloaderFirmware>(host);
        }
        auto firmware = std::make_unique<NormalFirmware>(host);
        firmware->setBusyReadsPerCommand(options->busyReplies);
        return firmware;
    });
    mouse.setRestartDelayMs(options->restartDelayMs);
    mouse.setBootloaderFaults(options->bootloaderFaults);
    if (options->refusedSendError) {
        mouse.refuseSends(*options->refusedSendError, SIZE_MAX);
    }
    if (stateFiles) {
        // A failed write is reported and the mouse runs on. The direct call below writes the
        // starting state before any change happens.
        auto save = [&](const MouseState& now) {
            if (!stateFiles->write(now)) {
                std::fprintf(stderr, "varneqz-emu: cannot write the state in %s\n",
                             options->stateFolder->c_str());
            }
        };
        mouse.setStateObserver(save);
        save(mouse.state());
    }

    const auto folder = CreateVirtualDeviceFolder(error);
    if (!folder) {
        return fail(error);
    }
    const int signalFd = watchedSignals();
    if (signalFd < 0) {
        return fail("cannot watch for SIGINT, SIGTERM and SIGUSR1");
    }
    SocketBridge bridge(mouse, *folder);
    if (!bridge.start(error)) {
        return fail(error);
    }
    std::printf("varneqz-emu: virtual VARNE QZ mouse, firmware %s, active profile %d%s, in %s\n",
                FormatFirmwareVersion(state.firmwareVersion).c_str(), state.activeProfile + 1,
                options->bootloader ? ", in its bootloader" : "", folder->c_str());
    // Output to a pipe is buffered in full, so without the flush a program waiting for this line
    // would not see it while the bridge runs.
    std::fflush(stdout);
    // Takes one signal per call; if more are pending the descriptor stays readable and the bridge
    // calls again. A failed or short read keeps the bridge running, and whatever is not SIGUSR1
    // must be SIGINT or SIGTERM.
    const auto onSignal = [&] {
        signalfd_siginfo signal{};
        if (::read(signalFd, &signal, sizeof signal) != sizeof signal) {
            return true;
        }
        if (signal.ssi_signo != SIGUSR1) {
            return false;
        }
        mouse.pressProfileButton();
        return true;
    };
    if (!bridge.run(signalFd, onSignal, error)) {
        return fail(error);
    }
    return 0;
}
