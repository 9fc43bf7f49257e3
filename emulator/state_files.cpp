#include "emulator/state_files.h"

#include <algorithm>
#include <fstream>

namespace varneqz {

namespace {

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
    if (in.bad() || in.peek() != std::ifstream::traits_type::eof()) {
        return std::nullopt;
    }
    return bytes;
}

}  // namespace

bool WriteFileAtomically(const std::filesystem::path& path, const std::string& bytes) {
    std::filesystem::path temporary = path;
    temporary += ".tmp";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        out.flush();
        if (!out) {
            std::error_code ignored;
            std::filesystem::remove(temporary, ignored);
            return false;
        }
    }
    std::error_code error;
    std::filesystem::rename(temporary, path, error);
    if (error) {
        std::filesystem::remove(temporary, error);
        return false;
    }
    return true;
}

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
    if (firmware && !firmware->empty() && firmware->size() % kBlockSize == 0) {
        state.firmware.assign(firmware->begin(), firmware->end());
        state.firmwareVersion = firmwareVersionOf(state.firmware);
    }
}

bool StateFiles::write(const MouseState& state) {
    bool ok = true;
    for (std::size_t slot = 0; slot < kMouseProfileCount; ++slot) {
        const auto& image = state.profiles[slot];
        if (!image || writtenProfiles_[slot] == image) {
            continue;
        }
        if (WriteFileAtomically(profilePath(folder_, slot),
                                std::string(image->begin(), image->end()))) {
            writtenProfiles_[slot] = image;
        } else {
            ok = false;
        }
    }
    if (!state.firmware.empty() && state.firmware != writtenFirmware_) {
        if (WriteFileAtomically(firmwarePath(folder_),
                                std::string(state.firmware.begin(), state.firmware.end()))) {
            writtenFirmware_ = state.firmware;
        } else {
            ok = false;
        }
    }
    const std::string json = StateJson(state);
    if (writtenJson_ != json) {
        if (WriteFileAtomically(folder_ / "state.json", json)) {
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
