// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "device/hid_backend.h"

namespace varneqz {

// The messages between VirtualHidBackend and varneqz-emu, one per socket packet.
//
// Request: operation (1 byte: 1 set feature, 2 get feature), report length (2 bytes, little
// endian), the report. A get request carries the buffer the reply is read into, report id in
// byte 0, so the mouse knows which report and how long.
// Reply: error code (4 bytes, little endian; 0 is success), report length (2 bytes), the
// report: empty for a set, the filled buffer for a successful get.
enum class WireOperation : std::uint8_t { kSetFeature = 1, kGetFeature = 2 };

// Longest report either side accepts.
inline constexpr std::size_t kMaxWireReport = 4096;
inline constexpr std::size_t kWireRequestHeader = 3;
inline constexpr std::size_t kWireReplyHeader = 6;
inline constexpr std::size_t kMaxWireMessage = kWireReplyHeader + kMaxWireReport;

// Why a message is neither a request nor a reply.
enum class WireFault : std::uint8_t {
    kNone,
    kHeaderShort,       // the message ends inside its header
    kUnknownOperation,  // a request that neither sets nor gets a feature report
    kReportTooLong,     // the header announces more than kMaxWireReport bytes
    kLengthMismatch,    // the report after the header is not as long as the header says
    kEmptyReport,       // a request without a report
};

struct WireRequest {
    WireOperation operation = WireOperation::kSetFeature;
    std::vector<std::uint8_t> report;
};

struct WireReply {
    HidError error = HidError::kOk;
    std::vector<std::uint8_t> report;
};

std::vector<std::uint8_t> encodeWireRequest(const WireRequest& request);
std::vector<std::uint8_t> encodeWireReply(const WireReply& reply);
// Nothing unless the message is exactly one well-formed request or reply; `why`, when given,
// says what was wrong with it (kNone when nothing was).
std::optional<WireRequest> decodeWireRequest(std::span<const std::uint8_t> message,
                                             WireFault* why = nullptr);
std::optional<WireReply> decodeWireReply(std::span<const std::uint8_t> message,
                                         WireFault* why = nullptr);

}  // namespace varneqz
