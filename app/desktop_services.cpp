// SPDX-License-Identifier: GPL-2.0-or-later
#include "app/desktop_services.h"

#include <QDesktopServices>
#include <QFileDialog>
#include <QUrl>

#include "skin/message_box_look.h"

namespace varneqz {

namespace {

// Serves the window's requests for message boxes, file dialogs and links through Qt, converting
// UTF-16 texts and filesystem paths to QString on the way in and a chosen file back to a path. The
// file dialogs return only when the user has answered.
const QString kMessageTitle = QStringLiteral("VARNE QZ");

QString toQString(const std::u16string& text) {
    return QString::fromStdU16String(text);
}

QString toQString(const std::filesystem::path& path) {
    return QString::fromStdString(path.string());
}

// Qt's file dialogs return an empty string when the user cancels. It becomes nullopt here, so a
// caller cannot take it for a path.
std::optional<std::filesystem::path> chosenPath(const QString& chosen) {
    if (chosen.isEmpty()) {
        return std::nullopt;
    }
    return std::filesystem::path(chosen.toStdString());
}

}  // namespace

void MessageBoxes::showMessage(const std::u16string& text) {
    execMessageBox(QMessageBox::Information, kMessageTitle, toQString(text), QMessageBox::Ok,
                   parent_);
}

bool MessageBoxes::confirm(const std::u16string& text) {
    // Only Yes counts as consent; any other result of the box is a refusal.
    return execMessageBox(QMessageBox::Question, kMessageTitle, toQString(text),
                          QMessageBox::Yes | QMessageBox::No, parent_) == QMessageBox::Yes;
}

std::optional<std::filesystem::path> DesktopFileDialogs::saveFile(
    const std::filesystem::path& proposal, const std::u16string& filter) {
    return chosenPath(
        QFileDialog::getSaveFileName(parent_, QString(), toQString(proposal), toQString(filter)));
}

std::optional<std::filesystem::path> DesktopFileDialogs::openFile(
    const std::filesystem::path& folder, const std::u16string& filter) {
    return chosenPath(
        QFileDialog::getOpenFileName(parent_, QString(), toQString(folder), toQString(filter)));
}

void DesktopLinkLauncher::openLink(const std::string& address) {
    QDesktopServices::openUrl(QUrl(QString::fromStdString(address)));
}

}  // namespace varneqz
