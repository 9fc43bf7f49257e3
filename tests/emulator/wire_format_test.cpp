// SPDX-License-Identifier: GPL-2.0-or-later
#include "device/wire_format.h"

#include <gtest/gtest.h>

#include "device/interface_name.h"

namespace varneqz {
namespace {

using Bytes = std::vector<std::uint8_t>;

TEST(WireFormat, GoldenBytes) {
    // A request is the operation, the report length in two bytes with the low one first, then the
    // report. Fixed bytes are needed here, as a round trip would also pass if both directions
    // shared the same mistake.
    EXPECT_EQ(encodeWireRequest({WireOperation::kSetFeature, {0x60, 0x02}}),
              (Bytes{0x01, 0x02, 0x00, 0x60, 0x02}));
    EXPECT_EQ(encodeWireRequest({WireOperation::kGetFeature, Bytes(0x101, 0)})[0], 0x02);
    // A length of 0x101 needs the high byte, which the short request above leaves at zero.
    EXPECT_EQ(encodeWireRequest({WireOperation::kGetFeature, Bytes(0x101, 0)})[2], 0x01);
    // A reply starts with the error in four bytes, low byte first, so 5B 06 00 00 is 0x065B. The
    // two length bytes follow.
    EXPECT_EQ(encodeWireReply({HidError::kFunctionFailed, {0x60, 0x01}}),
              (Bytes{0x5B, 0x06, 0x00, 0x00, 0x02, 0x00, 0x60, 0x01}));
    EXPECT_EQ(encodeWireReply({HidError::kOk, {}}), (Bytes{0, 0, 0, 0, 0, 0}));
}

TEST(WireFormat, RoundTrips) {
    // 1041 is 0x0411, so both length bytes are in use and differ; swapping them in one direction
    // would break the round trip.
    const WireRequest request{WireOperation::kGetFeature, Bytes(1041, 0x61)};
    const auto decoded = decodeWireRequest(encodeWireRequest(request));
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded->operation, request.operation);
    EXPECT_EQ(decoded->report, request.report);

    // Any code the other side sends comes through, named or not.
    const WireReply reply{static_cast<HidError>(0xDEADBEEF), Bytes(64, 7)};
    const auto back = decodeWireReply(encodeWireReply(reply));
    ASSERT_TRUE(back);
    EXPECT_EQ(back->error, reply.error);
    EXPECT_EQ(back->report, reply.report);
}

TEST(WireFormat, RejectsMalformedRequests) {
    for (const Bytes& message : {
             Bytes{}, Bytes{0x01, 0x00}, Bytes{0x01, 0x00, 0x00},  // empty report
             Bytes{0x03, 0x01, 0x00, 0x60},                        // unknown operation
             Bytes{0x00, 0x01, 0x00, 0x60},
             Bytes{0x01, 0x02, 0x00, 0x60},        // shorter than its length
             Bytes{0x01, 0x01, 0x00, 0x60, 0x00},  // longer than its length
         }) {
        EXPECT_FALSE(decodeWireRequest(message)) << message.size();
    }
    // The length bytes 01 10 give 0x1001, or 4097. The message really has that many bytes, so it
    // is refused for its size and not for a mismatch.
    Bytes tooLong{0x01, 0x01, 0x10};  // 4097 bytes announced and given
    tooLong.resize(3 + 4097, 0);
    EXPECT_FALSE(decodeWireRequest(tooLong));
}

// The header takes six bytes. The cases are nothing at all, five bytes, one byte announced but
// absent, and one byte present but not announced.
TEST(WireFormat, RejectsMalformedReplies) {
    for (const Bytes& message :
         {Bytes{}, Bytes{0, 0, 0, 0, 0}, Bytes{0, 0, 0, 0, 1, 0}, Bytes{0, 0, 0, 0, 0, 0, 9}}) {
        EXPECT_FALSE(decodeWireReply(message)) << message.size();
    }
}

// Each malformed message is refused for its own fault, so a check that fires for the wrong
// reason (or a fault another check hides) shows.
TEST(WireFormat, NamesWhatIsWrongWithARequest) {
    struct Case {
        const char* name;
        Bytes message;
        WireFault fault;
    };
    Bytes tooLong{0x02, 0x01, 0x10};
    tooLong.resize(3 + 4097, 0);
    for (const Case& c : {
             Case{"a whole set request", {0x01, 0x01, 0x00, 0x60}, WireFault::kNone},
             Case{"a whole get request", {0x02, 0x01, 0x00, 0x60}, WireFault::kNone},
             Case{"nothing", {}, WireFault::kHeaderShort},
             Case{"half a header", {0x01, 0x01}, WireFault::kHeaderShort},
             Case{"operation 0", {0x00, 0x01, 0x00, 0x60}, WireFault::kUnknownOperation},
             Case{"operation 3", {0x03, 0x01, 0x00, 0x60}, WireFault::kUnknownOperation},
             Case{"a report of 4097 bytes", tooLong, WireFault::kReportTooLong},
             Case{"a report shorter than its length",
                  {0x01, 0x02, 0x00, 0x60},
                  WireFault::kLengthMismatch},
             Case{"a report longer than its length",
                  {0x01, 0x01, 0x00, 0x60, 0x00},
                  WireFault::kLengthMismatch},
             Case{"a report of no bytes", {0x01, 0x00, 0x00}, WireFault::kEmptyReport},
         }) {
        // Starts as a fault that only the last case expects. A decoder that left it untouched,
        // even on success, would fail all the others.
        WireFault why = WireFault::kEmptyReport;
        EXPECT_EQ(decodeWireRequest(c.message, &why).has_value(), c.fault == WireFault::kNone)
            << c.name;
        EXPECT_EQ(why, c.fault) << c.name;
    }
}

TEST(WireFormat, NamesWhatIsWrongWithAReply) {
    struct Case {
        const char* name;
        Bytes message;
        WireFault fault;
    };
    // In a reply the length is in bytes 4 and 5, after the error, so the header to add is 6 bytes
    // and not 3.
    Bytes tooLong{0, 0, 0, 0, 0x01, 0x10};
    tooLong.resize(6 + 4097, 0);
    for (const Case& c : {
             // A reply may be without a report, while a request with an empty one is refused as
             // kEmptyReport.
             Case{"a reply without a report", {0, 0, 0, 0, 0, 0}, WireFault::kNone},
             Case{
                 "a reply with its report", {0x5B, 0x06, 0, 0, 0x01, 0x00, 0x60}, WireFault::kNone},
             Case{"a header one byte short", {0, 0, 0, 0, 0}, WireFault::kHeaderShort},
             Case{"a report of 4097 bytes", tooLong, WireFault::kReportTooLong},
             Case{"a report shorter than its length",
                  {0, 0, 0, 0, 0x01, 0x00},
                  WireFault::kLengthMismatch},
             Case{"a report longer than its length",
                  {0, 0, 0, 0, 0x00, 0x00, 0x09},
                  WireFault::kLengthMismatch},
         }) {
        // No reply case expects this fault, so each one proves that the decoder set the value
        // itself.
        WireFault why = WireFault::kEmptyReport;
        EXPECT_EQ(decodeWireReply(c.message, &why).has_value(), c.fault == WireFault::kNone)
            << c.name;
        EXPECT_EQ(why, c.fault) << c.name;
    }
}

TEST(InterfaceName, FormatAndParse) {
    const HidInterfaceInfo info{"", 0x3E5A, 0x2C41, 0xFF01, 0x0002};
    EXPECT_EQ(InterfaceName(info), "3E5A-2C41-FF01-0002");
    // The path is empty in `info`, so parsing must fill in the four numbers and leave the path
    // empty.
    EXPECT_EQ(ParseInterfaceName("3E5A-2C41-FF01-0002"), info);
    // Small values keep their leading zeros: each field has exactly four digits.
    EXPECT_EQ(ParseInterfaceName("0000-FFFF-0001-000A"),
              (HidInterfaceInfo{"", 0, 0xFFFF, 1, 0x000A}));
    // The format is strict: four upper-case hex digits per field, hyphens between them and nothing
    // after. A last field of three or five digits, a lower-case letter or an added suffix is
    // refused, so an interface has just one valid name.
    for (const char* bad : {"", "3E5A-2C41-FF01-002", "3E5A-2C41-FF01-00020", "3e5a-2C41-FF01-0002",
                            "3E5A_2C41-FF01-0002", "3E5A-2C41-FF01-000G", "../../etc/passwd",
                            "3E5A-2C41-FF01-0002.sock"}) {
        EXPECT_FALSE(ParseInterfaceName(bad)) << bad;
    }
}

}  // namespace
}  // namespace varneqz
