#include "base/program_info.h"

#include <cstdio>

namespace varneqz {

std::string VersionLine(std::string_view program) {
    std::string line(program);
    line += " (VARNE QZ) ";
    // The version is plain ASCII, so each code unit is one character.
    for (const char16_t unit : std::u16string_view(kSoftwareVersionText)) {
        line += static_cast<char>(unit);
    }
    return line;
}

std::optional<int> AnswerHelpOrVersion(int argc, const char* const* argv, std::string_view program,
                                       std::string_view usage) {
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        if (argument == "--help" || argument == "-h") {
            std::fwrite(usage.data(), 1, usage.size(), stdout);
            return 0;
        }
        if (argument == "--version") {
            std::printf("%s\n", VersionLine(program).c_str());
            return 0;
        }
    }
    return std::nullopt;
}

}  // namespace varneqz
