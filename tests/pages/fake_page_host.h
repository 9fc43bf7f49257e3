// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "base/clock.h"
#include "device/device_link.h"
#include "emulator/virtual_mouse.h"
#include "emulator/virtual_mouse_backend.h"
#include "macro/macro_library.h"
#include "pages/page_host.h"
#include "skin/skin_pictures.h"
#include "tests/app/page_service_fakes.h"

namespace varneqz::test {

// The main window as a page sees it, with the virtual mouse on virtual time and the skin the
// build drew; it remembers what the pages asked of it.
class FakePageHost final : public PageHost {
public:
    FakePageHost() = default;
    // With a mouse that starts from `state` (the surface it measures, say).
    explicit FakePageHost(MouseState state) : mouse(std::move(state), &time) {}

    DeviceLink& deviceLink() override { return link; }
    Clock& clock() override { return time; }
    ProfileRecord& currentProfile() override { return profile; }
    MacroLibrary& macroLibrary() override { return library; }
    std::vector<MacroMenuRow> macroRows() override { return rows; }
    void storeAndReloadMousePage() override { ++mousePageReloads; }
    void renameProfile(std::size_t index, const std::u16string& name) override {
        renamed.emplace_back(index, name);
    }
    void relayMenuVisibility(qintptr value) override { menuVisibility.push_back(value); }
    const SkinPictureList& skinPictures() override { return pictures(); }
    MessagePresenter& messages() override { return shownMessages; }
    FileDialogs& fileDialogs() override { return dialogs; }
    LinkLauncher& links() override { return openedLinks; }

    static const SkinPictureList& pictures() {
        static const SkinPictureList list(QStringLiteral(VARNEQZ_SKINS));
        return list;
    }

    VirtualClock time;
    VirtualMouse mouse{{}, &time};
    VirtualMouseBackend backend{mouse};
    DeviceLink link{backend, time};
    ProfileRecord profile = CreateDefaultProfile();
    MacroLibrary library;
    std::vector<MacroMenuRow> rows;
    int mousePageReloads = 0;
    std::vector<std::pair<std::size_t, std::u16string>> renamed;
    std::vector<qintptr> menuVisibility;
    RecordingMessages shownMessages;
    ScriptedFileDialogs dialogs;
    RecordingLinks openedLinks;
};

}  // namespace varneqz::test
