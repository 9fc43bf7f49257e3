// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <vector>

#include "tests/updater/image_builder.h"

namespace varneqz::test {

// A folder set up as a user sets up the updater: the program, its skins, config.ini naming
// VARNE_QZ_Fw_1.23.fub and that image (FirmwareData). Returns the image's data.
inline std::vector<std::uint8_t> prepareUpdaterFolder(const std::filesystem::path& folder,
                                                      const std::filesystem::path& updater,
                                                      const std::filesystem::path& skins,
                                                      std::size_t imageSize,
                                                      std::uint16_t imageVersion) {
    std::filesystem::copy_file(updater, folder / "varne40-updater");
    std::filesystem::create_directory_symlink(skins, folder / "VARNEQZUpdater_Skins");
    std::vector<std::uint8_t> data = FirmwareData(imageSize, imageVersion);
    ImageFile image(data);
    image.version = imageVersion;
    const std::vector<std::uint8_t> bytes = image.bytes();
    std::ofstream(folder / "VARNE_QZ_Fw_1.23.fub", std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
    std::ofstream(folder / "config.ini")
        << "[Firmware]\r\nVersion=1.23\r\nName=VARNE_QZ_Fw_1.23.fub\r\n";
    return data;
}

}  // namespace varneqz::test
