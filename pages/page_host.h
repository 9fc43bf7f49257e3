// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <QtGlobal>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "session/settings_page.h"

namespace varneqz {

class Clock;
class DeviceLink;
class MacroLibrary;
class SkinPictureList;

// Message boxes titled "VARNE QZ".
class MessagePresenter {
public:
    virtual ~MessagePresenter() = default;
    // A box with an OK button.
    virtual void showMessage(const std::u16string& text) = 0;
    // A box with Yes and No; true for Yes.
    virtual bool confirm(const std::u16string& text) = 0;
};

// The desktop's file dialogs. Both give nothing when the user cancels.
class FileDialogs {
public:
    virtual ~FileDialogs() = default;
    virtual std::optional<std::filesystem::path> saveFile(const std::filesystem::path& proposal,
                                                          const std::u16string& filter) = 0;
    virtual std::optional<std::filesystem::path> openFile(const std::filesystem::path& folder,
                                                          const std::u16string& filter) = 0;
};

// Opens a web address in the user's browser; returns at once.
class LinkLauncher {
public:
    virtual ~LinkLauncher() = default;
    virtual void openLink(const std::string& address) = 0;
};

// The support page's firmware version label, which the window rewrites when the mouse comes
// and goes.
class FirmwareDisplay {
public:
    virtual ~FirmwareDisplay() = default;
    virtual void setFirmwareText(const std::u16string& text) = 0;
};

// A macro of the library as the mouse page's menus offer it.
struct MacroMenuRow {
    std::int32_t id = 0;
    std::u16string name;

    bool operator==(const MacroMenuRow&) const = default;
};

// What the pages reach of the main window; pages know nothing else of it.
class PageHost {
public:
    virtual ~PageHost() = default;

    virtual DeviceLink& deviceLink() = 0;
    virtual Clock& clock() = 0;
    virtual ProfileRecord& currentProfile() = 0;
    virtual MacroLibrary& macroLibrary() = 0;
    // The library's macros in order, for the mouse page's macro sub-menus.
    virtual std::vector<MacroMenuRow> macroRows() = 0;
    // A macro was deleted: the mouse page saves into the current profile and loads from it
    // again, so buttons that used the macro fall back.
    virtual void storeAndReloadMousePage() = 0;
    // Profile `index` (0-4) gets a new name; its button shows it.
    virtual void renameProfile(std::size_t index, const std::u16string& name) = 0;
    // A page's menu is about to show (1) or has hidden (0): the window stays on top meanwhile.
    virtual void relayMenuVisibility(qintptr value) = 0;
    virtual const SkinPictureList& skinPictures() = 0;
    virtual MessagePresenter& messages() = 0;
    virtual FileDialogs& fileDialogs() = 0;
    virtual LinkLauncher& links() = 0;
};

}  // namespace varneqz
