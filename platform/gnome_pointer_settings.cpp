// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/gnome_pointer_settings.h"

#include <gio/gio.h>

#include "platform/host_pointer_mapping.h"

namespace varneqz {

// The installed schema and the settings object over it; both empty when the schema is not
// installed.
struct GnomePointerSettings::Schema {
    GSettingsSchema* schema = nullptr;
    GSettings* settings = nullptr;

    ~Schema() {
        if (settings != nullptr) {
            g_object_unref(settings);
        }
        if (schema != nullptr) {
            g_settings_schema_unref(schema);
        }
    }

    // Writes `value` (floating: always consumed) to `key` when the schema has that key with
    // the value's type and the value lies in its range.
    HostSettingResult set(const char* key, GVariant* value) const {
        g_variant_ref_sink(value);
        HostSettingResult result = HostSettingResult::kNotSupported;
        if (settings != nullptr && g_settings_schema_has_key(schema, key)) {
            GSettingsSchemaKey* schemaKey = g_settings_schema_get_key(schema, key);
            if (g_variant_type_equal(g_settings_schema_key_get_value_type(schemaKey),
                                     g_variant_get_type(value)) &&
                g_settings_schema_key_range_check(schemaKey, value)) {
                result = g_settings_set_value(settings, key, value) ? HostSettingResult::kApplied
                                                                    : HostSettingResult::kFailed;
            }
            g_settings_schema_key_unref(schemaKey);
        }
        g_variant_unref(value);
        return result;
    }
};

GnomePointerSettings::GnomePointerSettings(const std::string& schemaId)
    : schema_(std::make_unique<Schema>()) {
    GSettingsSchemaSource* source = g_settings_schema_source_get_default();
    if (source == nullptr) {
        return;
    }
    schema_->schema = g_settings_schema_source_lookup(source, schemaId.c_str(), TRUE);
    // A schema without a path of its own cannot be opened without one either.
    if (schema_->schema != nullptr && g_settings_schema_get_path(schema_->schema) != nullptr) {
        schema_->settings = g_settings_new_full(schema_->schema, nullptr, nullptr);
    }
}

GnomePointerSettings::~GnomePointerSettings() = default;

HostPointerReport GnomePointerSettings::apply(const HostPointerValues& values) {
    HostPointerReport report;
    report.doubleClick = schema_->set("double-click", g_variant_new_int32(values.doubleClickMs));
    report.speed = schema_->set("speed", g_variant_new_double(libinputSpeed(values.mouseSpeed)));
    report.acceleration = schema_->set(
        "accel-profile", g_variant_new_string(values.accelerationLevel == 0 ? "flat" : "adaptive"));
    if (schema_->settings != nullptr) {
        // Written settings may wait in the backend; the desktop should have them now.
        g_settings_sync();
    }
    return report;
}

}  // namespace varneqz
