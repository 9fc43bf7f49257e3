#include "device/wire_format.h"

#include "base/little_endian.h"

namespace varneqz {

namespace {

template <class T>
void append(std::vector<std::uint8_t>& out, T value) {
    const auto bytes = leBytes(value);
    out.insert(out.end(), bytes.begin(), bytes.end());
}

// The header's length field and the report after it.
void appendReport(std::vector<std::uint8_t>& out, const std::vector<std::uint8_t>& report) {
    append(out, static_cast<std::uint16_t>(report.size()));
    out.insert(out.end(), report.begin(), report.end());
}

// The report after a header whose last two bytes are its length; nothing when the length
// does not match the message or exceeds the limit.
std::optional<std::vector<std::uint8_t>> reportAfter(std::span<const std::uint8_t> message,
                                                     std::size_t header) {
    const std::optional<std::uint16_t> length = readLe<std::uint16_t>(message, header - 2);
    if (!length || *length > kMaxWireReport || message.size() != header + *length) {
        return std::nullopt;
    }
    const auto report = message.subspan(header);
    return std::vector<std::uint8_t>(report.begin(), report.end());
}

}  // namespace

std::vector<std::uint8_t> encodeWireRequest(const WireRequest& request) {
    std::vector<std::uint8_t> out{static_cast<std::uint8_t>(request.operation)};
    appendReport(out, request.report);
    return out;
}

std::vector<std::uint8_t> encodeWireReply(const WireReply& reply) {
    std::vector<std::uint8_t> out;
    append(out, static_cast<std::uint32_t>(reply.error));
    appendReport(out, reply.report);
    return out;
}

std::optional<WireRequest> decodeWireRequest(std::span<const std::uint8_t> message) {
    auto report = reportAfter(message, kWireRequestHeader);
    if (!report || report->empty()) {
        return std::nullopt;
    }
    const auto operation = static_cast<WireOperation>(message[0]);
    if (operation != WireOperation::kSetFeature && operation != WireOperation::kGetFeature) {
        return std::nullopt;
    }
    return WireRequest{operation, std::move(*report)};
}

std::optional<WireReply> decodeWireReply(std::span<const std::uint8_t> message) {
    const std::optional<std::uint32_t> error = readLe<std::uint32_t>(message, 0);
    auto report = reportAfter(message, kWireReplyHeader);
    if (!error || !report) {
        return std::nullopt;
    }
    return WireReply{static_cast<HidError>(*error), std::move(*report)};
}

}  // namespace varneqz
