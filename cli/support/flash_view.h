// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "cli/support/flash_console.h"
#include "cli/support/interrupt_deferral.h"
#include "updater/updater_view.h"

namespace varneqz::cli {

// The updater's screens and steps as lines on standard error, and the transfer as a block
// counter. From the restart into the bootloader until the bootloader has checked the image,
// an interrupt is deferred: stopping then would leave the mouse without working firmware.
class FlashView final : public UpdaterView {
public:
    FlashView(FlashConsole& console, InterruptDeferral& deferral, std::filesystem::path logPath)
        : console_(console), deferral_(deferral), logPath_(std::move(logPath)) {}

    void showScreen(UpdaterScreen screen) override;
    void setUpdateState(UpdateState state) override { state_ = state; }
    // The window's position runs past 100 and stops short of it for small images; the
    // console counts blocks instead (blockSent).
    void setProgress(int) override {}
    void setMouseVersionText(const std::u16string& text) override;
    void setFileVersionText(const std::u16string& text) override;
    void noticeBootloaderSearch() override;
    void beginPhase(UpdatePhase phase) override;
    void blockSent(std::int32_t sent, std::int32_t count) override {
        console_.progress(sent, count);
    }

    UpdateState state() const { return state_; }
    bool upToDate() const { return lastScreen_ == UpdaterScreen::kFirmwareUpToDate; }
    const std::string& mouseVersion() const { return mouse_; }
    // True from the first block until the bootloader has taken the whole image.
    bool inBootloader() const {
        return phase_ == UpdatePhase::kSendingBlocks || phase_ == UpdatePhase::kVerifying;
    }

private:
    FlashConsole& console_;
    InterruptDeferral& deferral_;
    std::filesystem::path logPath_;
    std::string mouse_;
    std::string file_;
    UpdateState state_ = UpdateState::kNone;
    std::optional<UpdaterScreen> lastScreen_;
    UpdatePhase phase_ = UpdatePhase::kCheckingImage;
};

}  // namespace varneqz::cli
