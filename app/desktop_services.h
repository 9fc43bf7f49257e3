// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <QWidget>

#include "pages/page_host.h"

namespace varneqz {

// The page services on the desktop's own dialogs and browser.

// Message boxes in the skins' dark look, titled "VARNE QZ", over `parent`.
class MessageBoxes final : public MessagePresenter {
public:
    explicit MessageBoxes(QWidget* parent) : parent_(parent) {}
    void showMessage(const std::u16string& text) override;
    bool confirm(const std::u16string& text) override;

private:
    QWidget* parent_;
};

// QFileDialog. The save dialog asks before it overwrites the chosen file.
class DesktopFileDialogs final : public FileDialogs {
public:
    explicit DesktopFileDialogs(QWidget* parent) : parent_(parent) {}
    std::optional<std::filesystem::path> saveFile(const std::filesystem::path& proposal,
                                                  const std::u16string& filter) override;
    std::optional<std::filesystem::path> openFile(const std::filesystem::path& folder,
                                                  const std::u16string& filter) override;

private:
    QWidget* parent_;
};

// QDesktopServices::openUrl, which hands the address to the desktop and returns at once.
class DesktopLinkLauncher final : public LinkLauncher {
public:
    void openLink(const std::string& address) override;
};

}  // namespace varneqz
