// SPDX-License-Identifier: GPL-2.0-or-later
#include "emulator/state_files.h"

#include <algorithm>
#include <fstream>

#include "base/atomic_file.h"

namespace varneqz {

namespace {

// Keeps a mouse's state on disk between runs: load() fills a MouseState from the binary files, and
// write() saves them again beside a JSON summary. load() takes a file only when its size fits and
// otherwise leaves the state's own value alone. write() compares each part with the copy it last
// wrote successfully, so an unchanged part is skipped and a failed one is tried again on the next
// call. load() does not set those copies, so the first write() after it writes the loaded parts
// once more.
std::filesystem::path profilePath(const std::filesystem::path& folder, std::size_t slot) {
    return folder / ("profile-" + std::to_string(slot) + ".bin");
}

std::filesystem::path firmwarePath(const std::filesystem::path& folder) {
    return folder / "firmware.bin";
}

// The whole file when it holds at most `limit` bytes; else nothing.
std::optional<std::string> readSmallFile(const std::filesystem::path& path, std::size_t limit) {
    std::ifstream in(path, std::ios::binary);
    std::string bytes(limit, '\0');
    in.read(bytes.data(), static_cast<std::streamsize>(limit));
    bytes.resize(static_cast<std::size_t>(in.gcount()));
    // Reading fewer than `limit` bytes sets only the eof and fail bits, so a short file passes. A
    // file that cannot be opened also passes, as an empty string, which is why callers must check
    // the size. One byte beyond `limit` makes peek() return it, and the file is rejected.
    if (in.bad() || in.peek() != std::ifstream::traits_type::eof()) {
        return std::nullopt;
    }
    return bytes;
}

}  // namespace

void StateFiles::load(MouseState& state) const {
    for (std::size_t slot = 0; slot < kMouseProfileCount; ++slot) {
        const auto bytes = readSmallFile(profilePath(folder_, slot), kProfileImageSize);
        if (bytes && bytes->size() == kProfileImageSize) {
            ProfileImage image{};
            std::copy(bytes->begin(), bytes->end(), image.begin());
            state.profiles[slot] = image;
        }
    }
    const auto firmware = readSmallFile(firmwarePath(folder_), kMaxBlocks * kBlockSize);
    // Zero is a multiple of the block size too, so the empty result of a missing file needs its
    // own check.
    if (firmware && !firmware->empty() && firmware->size() % kBlockSize == 0) {
        state.firmware.assign(firmware->begin(), firmware->end());
        state.firmwareVersion = firmwareVersionOf(state.firmware);
    }
}

bool StateFiles::write(const MouseState& state) {
    bool ok = true;
    for (std::size_t slot = 0; slot < kMouseProfileCount; ++slot) {
        const auto& image = state.profiles[slot];
        // An empty slot is skipped, which leaves a file already there untouched.
        if (!image || writtenProfiles_[slot] == image) {
            continue;
        }
        if (writeFileAtomically(profilePath(folder_, slot), *image)) {
            writtenProfiles_[slot] = image;
        } else {
            ok = false;
        }
    }
    if (!state.firmware.empty() && state.firmware != writtenFirmware_) {
        if (writeFileAtomically(firmwarePath(folder_), state.firmware)) {
            writtenFirmware_ = state.firmware;
        } else {
            ok = false;
        }
    }
    const std::string json = StateJson(state);
    // Before the first successful write writtenJson_ holds nothing, which differs from any text,
    // so the file is then written.
    if (writtenJson_ != json) {
        if (writeFileAtomically(
                folder_ / "state.json",
                {reinterpret_cast<const std::uint8_t*>(json.data()), json.size()})) {
            writtenJson_ = json;
        } else {
            ok = false;
        }
    }
    return ok;
}

std::string StateFiles::StateJson(const MouseState& state) {
    const std::string liftOff =
        state.liftOffSaved ? std::to_string(*state.liftOffSaved) : std::string("null");
    return "{\n"
           "  \"firmwareVersion\": " +
           std::to_string(state.firmwareVersion) + ",\n" +
           "  \"activeProfile\": " + std::to_string(state.activeProfile) + ",\n" +
           "  \"liftOffSaved\": " + liftOff + ",\n" +
           "  \"surfaceQuality\": " + std::to_string(state.surfaceQuality) + "\n}\n";
}

}  // namespace varneqz
