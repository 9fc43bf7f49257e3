/*
 * Turns requests and replies into flat byte messages and back. A message starts with an operation
 * byte (request) or a four-byte error (reply), followed by a two-byte length and the report, with
 * numbers low byte first. Both decoders go through reportAfter, which checks the framing before
 * they read the leading bytes, and both give nothing for a message that does not hold together.
 */
#include "emulator/wire_format.h"

namespace varneqz {

namespace {

// A length of 300 goes out as 0x2C, 0x01, which reportAfter reads back as 44 + 256.
void putLength(std::vector<std::uint8_t>& out, std::size_t length) {
    out.push_back(static_cast<std::uint8_t>(length));
    out.push_back(static_cast<std::uint8_t>(length >> 8));
}

// The report after a header whose last two bytes are its length; nothing when the length
// does not match the message or exceeds the limit.
std::optional<std::vector<std::uint8_t>> reportAfter(std::span<const std::uint8_t> message,
                                                     std::size_t header) {
    // Must come first: the length bytes are read from inside the header.
    if (message.size() < header) {
        return std::nullopt;
    }
    const std::size_t length = message[header - 2] | (message[header - 1] << 8);
    // The match is exact, so both a cut-off message and one with extra bytes are refused.
    if (length > kMaxWireReport || message.size() != header + length) {
        return std::nullopt;
    }
    const auto report = message.subspan(header);
    return std::vector<std::uint8_t>(report.begin(), report.end());
}

}  // namespace

std::vector<std::uint8_t> EncodeWireRequest(const WireRequest& request) {
    std::vector<std::uint8_t> out{static_cast<std::uint8_t>(request.operation)};
    putLength(out, request.report.size());
    out.insert(out.end(), request.report.begin(), request.report.end());
    return out;
}

std::vector<std::uint8_t> EncodeWireReply(const WireReply& reply) {
    std::vector<std::uint8_t> out;
    const auto error = static_cast<std::uint32_t>(reply.error);
    for (int shift = 0; shift < 32; shift += 8) {
        out.push_back(static_cast<std::uint8_t>(error >> shift));
    }
    putLength(out, reply.report.size());
    out.insert(out.end(), reply.report.begin(), reply.report.end());
    return out;
}

std::optional<WireRequest> DecodeWireRequest(std::span<const std::uint8_t> message) {
    auto report = reportAfter(message, kWireRequestHeader);
    // A request must carry a report, while DecodeWireReply accepts an empty one.
    if (!report || report->empty()) {
        return std::nullopt;
    }
    const auto operation = static_cast<WireOperation>(message[0]);
    if (operation != WireOperation::kSetFeature && operation != WireOperation::kGetFeature) {
        return std::nullopt;
    }
    return WireRequest{operation, std::move(*report)};
}

std::optional<WireReply> DecodeWireReply(std::span<const std::uint8_t> message) {
    auto report = reportAfter(message, kWireReplyHeader);
    if (!report) {
        return std::nullopt;
    }
    // The top byte is widened first: as an int, 0x80 or more would be shifted into the sign bit.
    const std::uint32_t error = message[0] | (message[1] << 8) | (message[2] << 16) |
                                (static_cast<std::uint32_t>(message[3]) << 24);
    return WireReply{static_cast<HidError>(error), std::move(*report)};
}

}  // namespace varneqz
