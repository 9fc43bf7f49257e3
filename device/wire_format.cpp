// SPDX-License-Identifier: GPL-2.0-or-later
#include "device/wire_format.h"

#include "base/little_endian.h"
#include "device/report_layout.h"

namespace varneqz {

namespace {

// Encodes and decodes the request and reply messages, which share one shape: a small header
// holding the report's length, then the report. Encoding builds the common part first and then
// fills in the operation or the error code. Decoding looks for a fault first and reads the
// remaining header field and the report only when there is none. The offsets below serve both
// directions, so the two sides stay in step.
constexpr std::size_t kOperationOffset = 0;
constexpr std::size_t kRequestLengthOffset = 1;
constexpr std::size_t kErrorOffset = 0;
constexpr std::size_t kReplyLengthOffset = 4;

constexpr ReportField kRequestHeaderFields[]{
    {"operation", kOperationOffset, 1},
    {"report length", kRequestLengthOffset, 2},
};
static_assert(layoutHolds(kRequestHeaderFields, kWireRequestHeader));

constexpr ReportField kReplyHeaderFields[]{
    {"error code", kErrorOffset, 4},
    {"report length", kReplyLengthOffset, 2},
};
static_assert(layoutHolds(kReplyHeaderFields, kWireReplyHeader));

// A header of `header` bytes with the report's length at `lengthOffset`, and the report.
std::vector<std::uint8_t> headerAndReport(std::size_t header, std::size_t lengthOffset,
                                          const std::vector<std::uint8_t>& report) {
    // The header starts as zeros; the caller fills in the operation or error code afterwards. The
    // length field has two bytes, so the report must stay within kMaxWireReport, the limit the
    // decoders enforce.
    std::vector<std::uint8_t> out(header, 0);
    writeLe(out, lengthOffset, static_cast<std::uint16_t>(report.size()));
    out.insert(out.end(), report.begin(), report.end());
    return out;
}

// What is wrong with the report after a header of `header` bytes whose length field is at
// `lengthOffset`: its length exceeds the limit or does not match the message.
WireFault reportFault(std::span<const std::uint8_t> message, std::size_t header,
                      std::size_t lengthOffset) {
    if (message.size() < header) {
        return WireFault::kHeaderShort;
    }
    // The tables keep the length field inside the header, so it is there to read.
    const std::uint16_t length = readLe<std::uint16_t>(message, lengthOffset).value_or(0);
    // The limit is checked before the match, so a header that announces 5000 bytes is reported as
    // too long even when fewer follow.
    if (length > kMaxWireReport) {
        return WireFault::kReportTooLong;
    }
    // Both missing and surplus bytes are faults: a request that announces 5 bytes must be exactly
    // 3 + 5 = 8 long.
    return message.size() == header + length ? WireFault::kNone : WireFault::kLengthMismatch;
}

bool knownOperation(std::uint8_t operation) {
    return operation == static_cast<std::uint8_t>(WireOperation::kSetFeature) ||
           operation == static_cast<std::uint8_t>(WireOperation::kGetFeature);
}

WireFault requestFault(std::span<const std::uint8_t> message) {
    // reportFault checks this too, but the operation byte is read before that call, and an empty
    // message has none.
    if (message.size() < kWireRequestHeader) {
        return WireFault::kHeaderShort;
    }
    if (!knownOperation(message[kOperationOffset])) {
        return WireFault::kUnknownOperation;
    }
    const WireFault fault = reportFault(message, kWireRequestHeader, kRequestLengthOffset);
    if (fault != WireFault::kNone) {
        return fault;
    }
    // The length matched, so a message the size of its header has an empty report. This is a fault
    // in requests alone; replies may be empty.
    return message.size() == kWireRequestHeader ? WireFault::kEmptyReport : WireFault::kNone;
}

std::vector<std::uint8_t> reportAfter(std::span<const std::uint8_t> message, std::size_t header) {
    // subspan needs a message at least as long as the header, so the decoders call this only after
    // the fault check.
    const auto report = message.subspan(header);
    return {report.begin(), report.end()};
}

// The decoders call this on success too, so a caller's variable is set to kNone and keeps no older
// fault.
void tell(WireFault* why, WireFault fault) {
    if (why != nullptr) {
        *why = fault;
    }
}

}  // namespace

std::vector<std::uint8_t> encodeWireRequest(const WireRequest& request) {
    std::vector<std::uint8_t> out =
        headerAndReport(kWireRequestHeader, kRequestLengthOffset, request.report);
    writeLe(out, kOperationOffset, static_cast<std::uint8_t>(request.operation));
    return out;
}

std::vector<std::uint8_t> encodeWireReply(const WireReply& reply) {
    std::vector<std::uint8_t> out =
        headerAndReport(kWireReplyHeader, kReplyLengthOffset, reply.report);
    writeLe(out, kErrorOffset, static_cast<std::uint32_t>(reply.error));
    return out;
}

std::optional<WireRequest> decodeWireRequest(std::span<const std::uint8_t> message,
                                             WireFault* why) {
    const WireFault fault = requestFault(message);
    tell(why, fault);
    if (fault != WireFault::kNone) {
        return std::nullopt;
    }
    // knownOperation accepted this byte, so the cast gives a named enumerator.
    return WireRequest{static_cast<WireOperation>(message[kOperationOffset]),
                       reportAfter(message, kWireRequestHeader)};
}

std::optional<WireReply> decodeWireReply(std::span<const std::uint8_t> message, WireFault* why) {
    const WireFault fault = reportFault(message, kWireReplyHeader, kReplyLengthOffset);
    tell(why, fault);
    if (fault != WireFault::kNone) {
        return std::nullopt;
    }
    // The header is whole here, so the error code is there to read.
    const std::uint32_t error = readLe<std::uint32_t>(message, kErrorOffset).value_or(0);
    // The error code is passed on as received; no value of it is a fault.
    return WireReply{static_cast<HidError>(error), reportAfter(message, kWireReplyHeader)};
}

}  // namespace varneqz
