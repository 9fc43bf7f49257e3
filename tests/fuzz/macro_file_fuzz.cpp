// SPDX-License-Identifier: GPL-2.0-or-later
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "macro/macro_file.h"

// Any bytes as a .macro file: the reader either loads a whole macro or leaves it exactly as it
// was, and a loaded macro, written out and read again, comes back the same.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace varneqz;
    DataStream stream;
    stream.Assign(data, size);
    CMacro macro;
    macro.name = u"sentinel";
    macro.id = 99;
    const CMacro before = macro;
    if (!readMacro(stream, macro)) {
        if (!(macro == before)) {
            std::abort();
        }
        return 0;
    }
    DataStream written = DataStream::ForWriting();
    writeMacro(macro, written);
    DataStream reread;
    reread.Assign(written.data(), static_cast<std::size_t>(written.length()));
    CMacro again = before;
    if (!readMacro(reread, again) || !(again == macro) || reread.remaining() != 0) {
        std::abort();
    }
    return 0;
}
