// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/xcb_xinput_devices.h"

#include <xcb/xcb.h>
#include <xcb/xinput.h>

#include <cstdlib>
#include <cstring>

namespace varneqz {

namespace {

// A reply that xcb allocated, freed with it.
template <typename Reply>
using ReplyPointer = std::unique_ptr<Reply, decltype(&std::free)>;

// Deduces the reply type so that callers can write auto. A null reply, which is how xcb reports a
// failed request, becomes an empty pointer that tests false.
template <typename Reply>
ReplyPointer<Reply> owned(Reply* reply) {
    return ReplyPointer<Reply>(reply, &std::free);
}

// The longest property read, in 32-bit units; libinput's properties are a few items long.
constexpr std::uint32_t kLongestProperty = 64;

// Guards loadItem and storeItem, which treat every width other than 8 and 16 as 32 bits.
bool knownFormat(int format) {
    return format == 8 || format == 16 || format == 32;
}

// Items travel in this client's byte order, each `format` bits wide.
std::uint32_t loadItem(const std::uint8_t* at, int format) {
    if (format == 8) {
        return *at;
    }
    if (format == 16) {
        // Copied rather than read through a cast pointer, because the address is a plain byte
        // pointer with no promised alignment for wider types.
        std::uint16_t half = 0;
        std::memcpy(&half, at, sizeof half);
        return half;
    }
    std::uint32_t item = 0;
    std::memcpy(&item, at, sizeof item);
    return item;
}

// The reverse of loadItem. Only the low bits that fit the format are kept: 0x1234 stored with
// format 8 leaves 0x34.
void storeItem(std::uint8_t* at, int format, std::uint32_t item) {
    if (format == 8) {
        *at = static_cast<std::uint8_t>(item);
    } else if (format == 16) {
        const auto half = static_cast<std::uint16_t>(item);
        std::memcpy(at, &half, sizeof half);
    } else {
        std::memcpy(at, &item, sizeof item);
    }
}

// Each call sends its requests and waits for the replies, so it costs at least one round trip.
// Callers deal in names, while the protocol deals in atoms: atom() translates on the way out and
// atomName() on the way back. Nothing is cached between calls.
class XcbXInputDevices final : public XInputDevices {
public:
    explicit XcbXInputDevices(xcb_connection_t* connection) : connection_(connection) {}

    std::vector<int> pointers() override {
        std::vector<int> ids;
        // With a null error argument xcb drops the error and just returns no reply. A failed query
        // therefore gives an empty list, the same as a server without physical pointers.
        auto reply = owned(xcb_input_xi_query_device_reply(
            connection_, xcb_input_xi_query_device(connection_, XCB_INPUT_DEVICE_ALL), nullptr));
        if (!reply) {
            return ids;
        }
        for (auto it = xcb_input_xi_query_device_infos_iterator(reply.get()); it.rem > 0;
             xcb_input_xi_device_info_next(&it)) {
            // The query covers all devices. A slave pointer is one attached to a master pointer;
            // masters, keyboards and floating devices are passed over.
            if (it.data->type == XCB_INPUT_DEVICE_TYPE_SLAVE_POINTER) {
                ids.push_back(it.data->deviceid);
            }
        }
        return ids;
    }

    std::optional<DeviceProperty> property(int device, const std::string& name) override {
        // Only an existing atom is asked for: a name the server has never seen cannot be a
        // property of any device, and a mere read should not create it.
        const xcb_atom_t atom = this->atom(name, true);
        if (atom == XCB_ATOM_NONE) {
            return std::nullopt;
        }
        // The zero after the device keeps the property from being deleted by the read. Any type is
        // accepted, and reading starts at offset 0.
        auto reply = owned(xcb_input_xi_get_property_reply(
            connection_,
            xcb_input_xi_get_property(connection_, static_cast<xcb_input_device_id_t>(device), 0,
                                      atom, XCB_ATOM_ANY, 0, kLongestProperty),
            nullptr));
        // The server answers with type None when the device lacks the property. Bytes left over
        // mean a value longer than kLongestProperty units (64 * 4 = 256 bytes), which is refused
        // rather than returned cut short.
        if (!reply || reply->type == XCB_ATOM_NONE || reply->bytes_after != 0) {
            return std::nullopt;
        }
        // Never read past what the reply holds (its length counts 32-bit units).
        if (!knownFormat(reply->format) ||
            std::size_t{reply->num_items} * reply->format / 8 > std::size_t{reply->length} * 4) {
            // For example, 3 items of 16 bits need 6 bytes: a length of 2 units (8 bytes) holds
            // them, a length of 1 (4 bytes) ends here.
            return std::nullopt;
        }
        // Naming the type takes another round trip; if that fails, the type is left empty but the
        // items are still returned.
        DeviceProperty value{atomName(reply->type), reply->format, {}};
        const auto* items =
            static_cast<const std::uint8_t*>(xcb_input_xi_get_property_items(reply.get()));
        for (std::uint32_t i = 0; i < reply->num_items; ++i) {
            // Multiplying before dividing gives the byte offset: item 3 at 16 bits starts at 3 *
            // 16 / 8 = 6.
            value.items.push_back(loadItem(items + i * reply->format / 8, reply->format));
        }
        return value;
    }

    bool setProperty(int device, const std::string& name, const DeviceProperty& value) override {
        // Both atoms are created when missing, so None here means that the request itself failed.
        const xcb_atom_t property = atom(name, false);
        const xcb_atom_t type = atom(value.type, false);
        if (property == XCB_ATOM_NONE || type == XCB_ATOM_NONE || !knownFormat(value.format)) {
            return false;
        }
        // xcb sends the items padded to whole 32-bit units and reads the padding from here.
        const std::size_t size = value.items.size() * static_cast<std::size_t>(value.format) / 8;
        // Rounded up to a multiple of 4 and zero-filled: 3 items of 8 bits take 3 bytes and get a
        // buffer of 4, 5 items of 16 bits take 10 and get 12.
        std::vector<std::uint8_t> bytes((size + 3) / 4 * 4);
        for (std::size_t i = 0; i < value.items.size(); ++i) {
            storeItem(bytes.data() + i * static_cast<std::size_t>(value.format) / 8, value.format,
                      value.items[i]);
        }
        // Waits for the server's answer, so a refusal is known before returning. The length passed
        // counts items, not bytes, and leaves the padding out.
        xcb_generic_error_t* error = xcb_request_check(
            connection_,
            xcb_input_xi_change_property_checked(
                connection_, static_cast<xcb_input_device_id_t>(device), XCB_PROP_MODE_REPLACE,
                static_cast<std::uint8_t>(value.format), property, type,
                static_cast<std::uint32_t>(value.items.size()), bytes.data()));
        const bool refused = error != nullptr;
        std::free(error);
        return !refused;
    }

private:
    // The atom of `name`; none when `existing` and the server has no such atom yet.
    xcb_atom_t atom(const std::string& name, bool existing) {
        auto reply = owned(xcb_intern_atom_reply(
            connection_,
            xcb_intern_atom(connection_, existing ? 1 : 0, static_cast<std::uint16_t>(name.size()),
                            name.c_str()),
            nullptr));
        // A failed request and an unknown name both end as None, so callers have one value to
        // test.
        return reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
    }

    // The name in the reply is not null-terminated, hence the explicit length. A failed request
    // gives an empty string.
    std::string atomName(xcb_atom_t atom) {
        auto reply = owned(
            xcb_get_atom_name_reply(connection_, xcb_get_atom_name(connection_, atom), nullptr));
        if (!reply) {
            return {};
        }
        return std::string(xcb_get_atom_name_name(reply.get()),
                           static_cast<std::size_t>(xcb_get_atom_name_name_length(reply.get())));
    }

    xcb_connection_t* connection_;
};

}  // namespace

std::unique_ptr<XInputDevices> openXInputDevices(xcb_connection_t* connection) {
    // This reply belongs to xcb's own cache and must not be freed, so it is not wrapped in
    // owned().
    const xcb_query_extension_reply_t* extension =
        xcb_get_extension_data(connection, &xcb_input_id);
    if (extension == nullptr || extension->present == 0) {
        return nullptr;
    }
    // The server answers XInput 2 requests only after the client said which version it speaks.
    auto version = owned(xcb_input_xi_query_version_reply(
        connection, xcb_input_xi_query_version(connection, 2, 0), nullptr));
    // The server answers with the version it will speak, which can be lower than the 2.0 asked
    // for.
    if (!version || version->major_version < 2) {
        return nullptr;
    }
    return std::make_unique<XcbXInputDevices>(connection);
}

}  // namespace varneqz
