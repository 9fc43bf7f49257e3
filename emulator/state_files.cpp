#include "emulator/state_files.h"

#include <fstream>
#include <iterator>

namespace varneqz {

namespace {

std::filesystem::path profilePath(const std::filesystem::path& folder, std::size_t slot) {
    return folder / ("profile-" + std::to_string(slot) + ".bin");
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

void StateFiles::loadProfiles(MouseState& state) const {
    for (std::size_t slot = 0; slot < kMouseProfileCount; ++slot) {
        std::ifstream in(profilePath(folder_, slot), std::ios::binary);
        ProfileImage image{};
        in.read(reinterpret_cast<char*>(image.data()), static_cast<std::streamsize>(image.size()));
        if (in.gcount() == static_cast<std::streamsize>(image.size()) &&
            in.peek() == std::ifstream::traits_type::eof()) {
            state.profiles[slot] = image;
        }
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
